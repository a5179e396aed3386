// The deciding half of an agent's tick: one step of its state machine.
#include <algorithm>
#include <limits>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/TenantData.h"
#include "game/world/GameUtil.h"
#include "game/world/ItemObj.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// In ticks.
constexpr int PUSHED_BACK_LIMIT = 150;  // of battle steps that were taken back
constexpr int CELEBRATION_TIME = 44;
constexpr int TREASURE_TIME = 65;
constexpr int CANNON_CRY_TIME = 15;
constexpr int CANNON_END_TIME = 70;
constexpr int ROAMING_TIME = 1500;
constexpr int RAID_TIME = 500;
constexpr int NEST_LOOKOUT_PERIOD = 100;
constexpr int SHORTEST_OUTING = 500;
constexpr int LONGEST_OUTING = 1200;

// How far an adventurer notices things, in cells.
constexpr int SIGHT = 2;
constexpr int NEST_SIGHT = 3;

constexpr int STIR_UP_RATE = 13;    // per mille in each tick of a stroll
constexpr int RETREAT_HEALTH = 25;  // percent

// In world units.
constexpr float HOP_HEIGHT = 20;
constexpr float CARRY_HEIGHT = 16;
constexpr float BOX_DISTANCE = 20;

constexpr int FACING_BOX = 2;

bool IsWalkingFreeHanded(const Character2& agent) {
    return agent.IsHuman() && !agent.IsCarrying() &&
           (agent.state_ == Character2::STATE_GOTENANT || agent.state_ == Character2::STATE_OUTWALK);
}

bool IsNestInSight(Int2 address) {
    return std::ranges::any_of(App().monsterAppearAreas_.List(), [address](const Ref<MAA>& nest) {
        return GameUtil::IsWithin(nest->address_, address, NEST_SIGHT);
    });
}

// Compares the place and the uid, not the reference: an agent may still hold a nest that has left
// the list, and another nest may have come up in the same cell.
bool IsInWorld(const MAA& nest) {
    return std::ranges::any_of(App().monsterAppearAreas_.List(), [&nest](const Ref<MAA>& other) {
        return other->address_ == nest.address_ && other->uid_ == nest.uid_;
    });
}

}  // namespace

// The result is true only from a finished route or a finished death; the other states return
// false. The two searches may change the state before the switch, so the new state has its first
// step in this same tick.
bool Character2::Control() {
    E_LINE = 0;
    SetFirstParam();
    UpdateSearchRescue();
    UpdateSearchItem();

    switch (state_) {
        case STATE_GOTENANT: return Proc_moveRoute();
        case STATE_MONSTER_DIE: return ControlDying();
        case STATE_BATTLE: ControlBattle(); break;
        case STATE_BATTLE_PREPARE: ControlBattlePrepare(); break;
        case STATE_HUMAN_DOWN: ControlDown(); break;
        case STATE_OUTWALK: ControlOutWalk(); break;
        case STATE_MONSTER_APPEAR:
        case STATE_MONSTER_APPEAR2: ControlAppear(); break;
        case STATE_HUMAN_GOITEM: ControlGoItem(); break;
        case STATE_HUMAN_GETITEM: ControlGetItem(); break;
        case STATE_HUMAN_GORESCUE: ControlGoRescue(); break;
        case STATE_RESCUED: ControlRescued(); break;
        case STATE_TENANTUSE: ControlTenantUse(); break;
        case STATE_PARABOLA_AUTOMOVE: ControlCannonFlight(); break;
        case STATE_DUNGEONOUT: ControlDungeonOut(); break;
        // Its wish to leave is ignored: a quest's monster that went by itself would count as beaten.
        case STATE_MONSTER_ACT: Proc_monsterAct(); break;
        case STATE_HUMAN_WIN:
            if (stateCnt_ >= CELEBRATION_TIME) ChangeMoveState(state_);
            break;
    }
    return false;
}

void Character2::SetFirstParam() {
    notBattleStartReason = 0;
    FlagOn(FLG_ANIME);
    old_pos = pos_;
    isRecoverChara_ = powerBar_[PB_AFTER] < GetHpMax() / 2;
    isInTown_ = Map::IsInTown(address_);
    isInMoveArea[0] = ChIsInMoveArea();
    // An agent that is pushed back again and again gives its state up. The count has to go back to
    // zero, or the state would be changed anew in each tick.
    if (cancelMoveAreaCnt_ >= PUSHED_BACK_LIMIT) {
        ChangeMoveState(state_);
        cancelMoveAreaCnt_ = 0;
    }
    if (data_nockBackDamage_ > 0) --data_nockBackDamage_;

    nearEnemy_ = GetNearEnemy2();
    // With no enemy the distance is the largest float, so a test for being near fails without a
    // look at nearEnemy_.
    nearEnemyDis_ = nearEnemy_ ? nearEnemy_->temp_dis : std::numeric_limits<float>::max();
    if (!nearEnemy_) FlagOff(FLG_BATTLEINGROUP);
    UpdateRescueLink();
}

// A rescue ends when this side goes home or the other has let go.
void Character2::UpdateRescueLink() {
    if (Check(FLG_GOHOME)) haveObj_ = HAVEOBJ_NONE;
    // The link holds while this side is not going home and the other still has a partner. The side
    // that goes home clears its own pointer, and the other finds that out in its next tick; each
    // then gets full health and the walking animation.
    if (!rescueChara_ || (!Check(FLG_GOHOME) && rescueChara_->rescueChara_)) return;
    rescueChara_ = nullptr;
    haveObj_ = HAVEOBJ_NONE;
    SetHp(GetHpMax());
    StartSeb(SEB_H_WALK);
}

void Character2::UpdateSearchRescue() {
    if (!IsWalkingFreeHanded(*this) || !Village().isExistInn_ || JoinsQuest()) return;
    const auto needsHelp = [this](const Ref<Character2>& other) {
        return other->state_ == STATE_HUMAN_DOWN && other->isInTown_ == isInTown_ && !IsEnemyArea(other->address_) &&
               GameUtil::IsWithin(other->address_, address_, SIGHT);
    };
    if (std::ranges::any_of(App().humans_.List(), needsHelp)) ChangeState(STATE_HUMAN_GORESCUE);
}

void Character2::UpdateSearchItem() {
    // Rescue was looked for first and takes the agent out of the two walking states, so treasure
    // comes second.
    if (!IsWalkingFreeHanded(*this) || isInTown_) return;
    const auto isInSight = [this](const Ref<ItemObj>& box) {
        return box->state_ == ItemObj::STATE_TRESUREBOX && GameUtil::IsWithin(box->address_, address_, SIGHT);
    };
    if (std::ranges::any_of(App().itemObjs_.List(), isInSight)) ChangeState(STATE_HUMAN_GOITEM);
}

void Character2::ControlBattle() {
    ++lastChargeFrame_;
    // A fight restarts the nest's count, so the count can grow only over a stretch in which none
    // of its monsters is in battle.
    if (IsMonster() && maa_) maa_->withdrawalCnt_ = 0;
    if (IsCharging()) return;

    if (isInMoveArea[0] && !ChBattleEnd()) Proc_battleAct();
    else if (IsMonster()) ChangeMoveState(state_);
    else ChangeState(STATE_BATTLE_PREPARE);
}

void Character2::ControlBattlePrepare() {
    if (ChBattleStart()) return ChangeState(STATE_BATTLE);

    const bool isOnBattlefield = !Map::IsInMap(address_) || IsEnemyArea(address_);
    // Waiting goes on as long as the nest exists and the agent stands on enemy ground or off the
    // map; a nest that is gone or an order to go home ends it.
    if (isOnBattlefield && maa_ && IsInWorld(*maa_) && !Check(FLG_GOHOME)) return;
    maa_ = nullptr;
    ChangeMoveState(state_);
}

void Character2::ControlDown() {
    Regist_charaFukidashi(CF_ID_DOWING);
    // Integer division gives 0 for a maximum below DOWN_TIME, hence the floor of 1. It also drops
    // the remainder, so health is set to full at the end: if DOWN_TIME were 100, a maximum of 250
    // would gain 2 a tick and 200 in all.
    AddRecoverDown(RefOf(*this), std::max(1, GetHpMax() / DOWN_TIME));
    if (stateCnt_ < DOWN_TIME) return;

    Regist_charaFukidashi(CF_ID_DOWN_RETURN);
    SetHp(GetHpMax());
    ChangeMoveState(state_);
}

bool Character2::ControlDying() {
    monsterChargePos_.y_ = GameUtil::GetParabolaValue(HOP_HEIGHT, MONSTER_DIE_ANIME[0], stateCnt_);
    if (stateCnt_ < MONSTER_DIE_ANIME[0]) return false;

    // The monster stays in the nest's list until its last hop is over. Of the state values, 0 pays
    // the bounty and 1 leaves just a puff of smoke.
    if (maa_) maa_->monsterList_.RemoveElement(RefOf(*this));
    if (stateValue_ == 1) App().AddEffectSatSmoke(AppData::EFF_SATSMOKE02, 0, screen_pos_[0], screen_pos_[1]);
    if (stateValue_ == 0) PayBounty();
    return true;
}

// This kill already counts for the size of the bounty.
void Character2::PayBounty() {
    MAA::AddMyExp(RefOf(*this));
    const Ref<MonsterData> kind = GetMonsterData();
    ++kind->dieCnt_month_;
    ++kind->dieCnt_total_;

    const int money = kind->GetDropMoney();
    App().AddEffectSatSmoke(AppData::EFF_SATSMOKE01, 0, screen_pos_[0], screen_pos_[1]);
    App().AddEffectMoneyMonsterUp(screen_pos_[0], screen_pos_[1], money, 2);
    App().AddEffectCoin(screen_pos_[0], screen_pos_[1], 2);
    App().AddMoney(money, UserData::RECORD_ID_MONSTER);
    PlaySeHere(AppData::RESSOUND_SND_SE_04);
}

void Character2::ControlOutWalk() {
    Regist_charaFukidashi(CF_ID_SEARCH);
    // The order ranks the wishes: a quest comes before a fight, a fight before taking a rescued
    // one to the inn, and that before nests and tiredness.
    if (Village().IsSelectQuest() && JoinsQuest()) return SetOff(GOMODE_SELECTDUNGEON);
    if (ChBattlePrepareStart()) {
        Regist_charaFukidashi(CF_ID_BATTLESTART_A);
        return ChangeState(STATE_BATTLE_PREPARE);
    }
    if (rescueChara_) {
        ResetRouteData();
        return SetOff(GOMODE_INN);
    }

    if (cntOutWalk_ % NEST_LOOKOUT_PERIOD == 0 && IsNestInSight(address_)) SetOff(GOMODE_FREE_OUT);
    if (IsTiredOfWalking()) SetOff(GOMODE_FREE);
    Update_appearMonster();
}

// Health and effort count alike for how long an adventurer stays out.
bool Character2::IsTiredOfWalking() const {
    const int health = GameUtil::RateConvert(GetHp(), 0, GetHpMax(), 0, 100, true);
    const int stamina = (health + std::clamp(GetCharacterData()->putUp_, 0, 100)) / 2;
    // Poor health ends the outing at once. Otherwise health 60 and effort 100 give a stamina of
    // 80, and 500 + 700 * 80 / 100 = 1060 ticks.
    return health < RETREAT_HEALTH ||
           cntOutWalk_ >= GameUtil::RateConvert(stamina, 0, 100, SHORTEST_OUTING, LONGEST_OUTING, true);
}

void Character2::Update_appearMonster() {
    if (Map::IsInTown(GetGoalAddress()) || address_[1] < Map::TownRect()[1][1]) return;
    // ControlOutWalk calls this after SetOff may have changed the state, and then the rate is 0.
    // At 13 per mille a stroll of 500 ticks has about six or seven hits.
    const int rate = state_ == STATE_OUTWALK ? STIR_UP_RATE : 0;
    if (GameUtil::Random(1000) < rate && App().monsters_.Size() < UserData::MONSTER_MAX) {
        MAA::AppearMonsterFromHuman(RefOf(*this));
    }
}

// The monster hops out of the dust shortly before that settles.
void Character2::ControlAppear() {
    constexpr int END = GameUtil::GetLast(AppData::EFF_SATSMOKE_TIME);
    // The hop ends MONSTE_APPEAR_JAMPTIME_WAIT ticks before END, so the monster is on the ground
    // again when its state changes.
    constexpr int HOP = END - MONSTE_APPEAR_JAMPTIME - MONSTE_APPEAR_JAMPTIME_WAIT;
    const float height = GameUtil::GetParabolaValue(HOP_HEIGHT, MONSTE_APPEAR_JAMPTIME, stateCnt_ - HOP);
    monsterChargePos_.Set(pos_.x_, height, pos_.z_);
    if (stateCnt_ == END - 8) App().AddEffectSatSmoke(AppData::EFF_SATSMOKE02, 0, screen_pos_[0], screen_pos_[1]);
    if (stateCnt_ < END) return;

    FlagOff(FLG_NOTDISP);
    ExecEventOnce(AppData::EVENT_FIRST_BATTLE);
    if (actType_ == MonsterData::ACTTYPE_NORMAL) {
        ChangeState(STATE_MONSTER_ACT);
        AddCommandOutWalkMonster();
    } else if (actType_ == MonsterData::ACTTYPE_GOTOWN) {
        MarchOnTown();
    }
}

// True when the monster has nothing left to do.
bool Character2::Proc_monsterAct() {
    if (actType_ == MonsterData::ACTTYPE_NORMAL) {
        if (!ChBattleStart()) return cntOutWalk_ >= ROAMING_TIME;
        ChangeState(STATE_BATTLE);
    } else if (actType_ == MonsterData::ACTTYPE_GOTOWN) {
        if (Proc_moveRoute()) return true;
        if (cntInTownWalk_ >= RAID_TIME) GoHome();
    }
    return false;
}

void Character2::ControlGoItem() {
    if (ChBattlePrepareStart()) {
        Regist_charaFukidashi(CF_ID_BATTLESTART_A);
        return ChangeState(STATE_BATTLE_PREPARE);
    }
    const Ref<ItemObj> box = GetNearItem();
    if (!box || IsCarrying()) ChangeMoveState(state_);
    else if (Touches(box->pos_, UserData::COLLISIONID_PLAYER)) OpenTreasure(*box);
    else Move(box->pos_);
}

void Character2::OpenTreasure(ItemObj& box) {
    // UpdateSearchItem looks for STATE_TRESUREBOX, so from here on this box draws no other
    // adventurer out of its walk.
    box.ChangeState(ItemObj::STATE_DISCOVER);
    // The box moves to a fixed spot beside the finder, so one facing fits from whatever side it
    // was reached.
    box.pos_.x_ = pos_.x_ - BOX_DISTANCE;
    box.pos_.z_ = pos_.z_ - BOX_DISTANCE;
    direct_ = FACING_BOX;
    ChangeState(STATE_HUMAN_GETITEM);

    const Array<int>& reach = HUMAN_ANIME[SEB_H_BUY];
    AddCommandFlagOn(FLG_MOVESTOP);
    AddCommandFlagOff(FLG_ANIME);
    AddCommandWait(10);
    AddCommandChangeSeb(SEB_H_BUY);
    AddCommandFlagOn(FLG_ANIME);
    AddCommandWait(reach[0]);
    AddCommandItemOpenSe();
    // Both entries of reach count from the start of the animation, so only the difference is left
    // to wait: {8, 20} would give 8 and then 12.
    AddCommandWait(reach[1] - reach[0]);
    AddCommandChangeSeb(SEB_H_WALK);
    AddCommandFlagOff(FLG_ANIME);
    AddCommandWait(30);
    AddCommandFlagOff(FLG_MOVESTOP);
    AddCommandFlagOn(FLG_ANIME);
}

void Character2::ControlGetItem() {
    // The waits queued by OpenTreasure add up to 40 + reach[1]. The two flags are set here as
    // well, so the agent can walk on even if the queue is cut short.
    if (stateCnt_ < TREASURE_TIME) return;
    FlagOff(FLG_MOVESTOP);
    FlagOn(FLG_ANIME);
    ResetRouteData();
    SetOff(GOMODE_FREE);
}

void Character2::ControlGoRescue() {
    const Ref<Character2> downed = GetNearDownChara();
    if (!downed || IsCarrying() || !Village().isExistInn_) return ChangeMoveState(state_);
    if (!Touches(downed->pos_, UserData::COLLISIONID_MOVEPOINT)) return Move(downed->pos_);

    downed->ChangeState(STATE_RESCUED);
    // Both pointers are set in the same tick. With one missing, UpdateRescueLink would take the
    // rescue for ended and clear the other.
    downed->rescueChara_ = RefOf(*this);
    rescueChara_ = downed;
    haveObj_ = HAVEOBJ_DOWNCHARA;
    ResetRouteData();
    SetOff(GOMODE_INN);
    Regist_charaFukidashi(CF_ID_GET_RESCUE);
    UserData::PlaySeMain(AppData::RESSOUND_SND_06DECIDE, camera_pos);
}

void Character2::ControlRescued() {
    if (!rescueChara_ || !App().humans_.Contains(rescueChara_)) return GoHome();
    pos_ = rescueChara_->pos_;
    pos_.y_ += CARRY_HEIGHT;
}

// At an inn the bar fills just in time for the end of the stay.
void Character2::ControlTenantUse() {
    const Ref<Tenant> facility = GetUsingTenant();
    if (!facility) return GoHome();
    // The test is for equality, so the bar is started once. A stay of 300 with a recovery of 60
    // would start it at tick 240.
    if (facility->GetTenantData()->role_ == TenantData::ROLE_INN &&
        stateCnt_ == TenantData::INN_USETIME - TenantData::INN_RECOVERTIME) {
        StartPowerBar(GetHpMax());
    }
}

void Character2::ControlCannonFlight() {
    pos_.Add(v_.x_, 0, v_.z_);
    if (stateCnt_ == CANNON_CRY_TIME) Regist_charaFukidashi(CF_ID_USE_CANNON);
    if (stateCnt_ == CANNON_TIME) Land();
    if (stateCnt_ < CANNON_END_TIME) return;

    if (IsMonster()) {
        // Whatever it did before, a monster that lands this way raids the town from now on.
        actType_ = MonsterData::ACTTYPE_GOTOWN;
        return MarchOnTown();
    }
    ChangeState(STATE_GOTENANT);
    if (Map::IsInTown(address_)) AddCommandGoTenant(GOMODE_FREE);
}

// The adventurer lies down with a route ready for when it gets up.
void Character2::ControlDungeonOut() {
    pos_.Add(v_.x_, 0, v_.z_);
    if (stateCnt_ < DUNGEONOUT_TIME) return;
    Land();
    ChangeState(STATE_GOTENANT);
    SetGoTenant(GOMODE_FREE);
    // From here ControlDown takes over: it heals the agent and sends it off after DOWN_TIME.
    ChangeState(STATE_HUMAN_DOWN);
}

void Character2::Land() {
    pos_.y_ = 0;
    // ControlCannonFlight goes on adding v_ until CANNON_END_TIME, so a speed left over would
    // slide the agent along the ground.
    v_ = {};
    AddEffectSatSmoke(EFF_SATSMOKE02, 0, screen_pos_[0], screen_pos_[1]);
}
