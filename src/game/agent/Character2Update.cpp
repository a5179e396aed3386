// The moving half of an agent's tick, and the tests that take a stuck agent out of the world.
#include <limits>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/world/Camera.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// How many ticks in a row an agent may be so.
constexpr int FROZEN_LIMIT = 200;
constexpr int AT_ENTRANCE_LIMIT = 100;
constexpr int LEAVING_AT_ENTRANCE_LIMIT = 30;
constexpr int WITHOUT_ROUTE_LIMIT = 60;
constexpr int NEARLY_HOME_LIMIT = 10;
constexpr int ASTRAY_LIMIT = 30;

void CountTick(int& counter) {
    counter = (counter + 1) % std::numeric_limits<int>::max();
}

// Counts the ticks in a row for which a condition holds; true from the limit on.
bool HasLasted(bool condition, int& ticks, int limit) {
    ticks = condition ? ticks + 1 : 0;
    return ticks >= limit;
}

float GravityIn(int state) {
    switch (state) {
        case Character2::STATE_DUNGEONOUT: return Character2::DUNGEONOUT_GRAVITY;
        case Character2::STATE_PARABOLA_AUTOMOVE: return Character2::CANNON_GRAVITY;
        case Character2::STATE_HUMAN_WIN: return Character2::GRAVITY_JAMPGALD;
        default: return Character2::GRAVITY;
    }
}

}  // namespace

bool Character2::Update() {
    UpdateTimers();
    if (haveObj_ == HAVEOBJ_DOWNCHARA) Regist_charaFukidashi(CF_ID_RESCUE);
    if (Script()) return true;

    if (Map::IsInTown(address_)) CountTick(cntInTownWalk_);
    else if (state_ != STATE_GOTENANT) ++cntOutWalk_;

    if (nonGravityCnt_ > 0) {
        --nonGravityCnt_;
    } else if (state_ != STATE_RESCUED) {
        Fall();
        KeepInMoveArea();
    }
    UpdateAddress();

    if (HasLasted(Check(FLG_MOVESTOP) || !Check(FLG_ANIME), moveStopCnt_, FROZEN_LIMIT)) GoHome();
    if (HasLingered()) return true;
    if (IsMonster() && !maa_ && state_ != STATE_MONSTER_DIE) return true;
    SendHomeIfAstray();
    return false;
}

void Character2::UpdateTimers() {
    CountTick(animeIndex_);
    CountTick(sebCnt_);
    CountTick(stateCnt_);
    if (damageCnt > 0) --damageCnt;
    UpdateEffect();
    UpdateEffDamage();
    Update_powerBar();
    if (IsHuman()) GetCharacterData()->UpdateStockExp(RefOf(*this));
}

void Character2::Fall() {
    v_.y_ += GravityIn(state_);
    pos_.y_ += v_.y_;
    if (pos_.y_ < 0) pos_.y_ = v_.y_ = 0;
}

// A battle step that left the area is taken back.
void Character2::KeepInMoveArea() {
    isInMoveArea[1] = ChIsInMoveArea();
    if (state_ != STATE_BATTLE || Check(FLG_NON_MOVEAREA)) return;
    if (isInMoveArea[1]) {
        cancelMoveAreaCnt_ = 0;
        return;
    }
    actInfo_ = ACTINFO_MOVE_CANCEL_BATTLE;
    pos_.x_ = old_pos.x_;
    pos_.z_ = old_pos.z_;
    ++cancelMoveAreaCnt_;
}

// Only a move along both axes of the screen turns the agent.
void Character2::UpdateAddress() {
    old_screen_pos_ = screen_pos_;
    address_ = Camera::ConvertGlobalToAddress(pos_);
    address2_ = Camera::ConvertGlobalToAddress2(pos_);
    screen_pos_ = Camera::ConvertGlobalToScreen(pos_);
    if (state_ != STATE_DUNGEONOUT && screen_pos_[0] != old_screen_pos_[0] && screen_pos_[1] != old_screen_pos_[1]) {
        direct_ = GetDirect(old_screen_pos_, screen_pos_);
    }
}

bool Character2::HasLingered() {
    const Array<Int2>& entrances = App().map_->appearPoint_;
    const bool isAtEntrance = address_ == entrances[0] || address_ == entrances[1];
    const int entranceLimit = Check(FLG_GOHOME | FLG_GOHOME_NOTRETURN) ? LEAVING_AT_ENTRANCE_LIMIT : AT_ENTRANCE_LIMIT;
    const bool isOnRoute = state_ == STATE_GOTENANT;
    return HasLasted(isAtEntrance, entrance_time_, entranceLimit) ||
           HasLasted(isOnRoute && routeData_.IsEmpty(), goHomeStopCnt2_, WITHOUT_ROUTE_LIMIT) ||
           HasLasted(isOnRoute && Check(FLG_GOHOME) && routeData_.Size() <= 1, goHomeStopCnt3_, NEARLY_HOME_LIMIT);
}

void Character2::SendHomeIfAstray() {
    if (!HasLasted(!isInMoveArea[0] && !Check(FLG_NON_MOVEAREA), isInMoveAreaFalseCnt_, ASTRAY_LIMIT)) return;
    // A boss that was jostled out of its battle goes back in: its leaving would count as the party's victory.
    if (Check(FLG_BOSS) && maa_) {
        pos_ = Map::GetGlobalPosFromAddress(maa_->address_);
        isInMoveAreaFalseCnt_ = 0;
        return;
    }
    ResetRouteData();
    GoHome();
    FlagOn(FLG_NON_MOVEAREA);
    if (GetHp() == 0) SetHp(1);
    StartSeb(SEB_H_WALK);
}

// Heard only while the agent is in view.
void Character2::PlaySeHere(int se) {
    camera_pos = Camera::ConvertScreenToCamera(screen_pos_);
    UserData::PlaySeMain(se, camera_pos);
}
