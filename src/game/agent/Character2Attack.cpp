// An adventurer's weapon attack and a monster's lunge, tick by tick.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/WeaponData.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/MissibleObj.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

constexpr int FULL_SKILL_DEXTERITY = 500;
constexpr int SWING_OVERLAP = 5;  // the ticks by which a swing is cut short when another follows
constexpr int ACTION_REST_TIME = 10;

// What luck does to the number of swings: a chance in percent and a change, each with a draw of its own.
constexpr Table<int, 4, 2> SWING_LUCK = {{10, 2}, {50, 1}, {30, -1}, {10, -2}};

// The phases of the two lunges, by the ticks at which they end.
constexpr auto& QUICK_LUNGE = Character2::MONSTER_CHARGE_ANIME2;  // winds up, out, back, rests
constexpr auto& SLOW_LUNGE = Character2::MONSTER_CHARGE_ANIME;    // hops, waits, out, back, rests

// A motion on one axis, `tick` ticks into the `time` that it takes.
using Motion = float (*)(float from, float to, int tick, int time);

float Brake(float from, float to, int tick, int time) {
    const auto t = static_cast<float>(tick);
    return from + t * GameUtil::SetVStop(to - from, time) + GameUtil::SetAStop(to - from, time) * t * (t + 1) / 2;
}

float Glide(float from, float to, int tick, int time) {
    return GameUtil::RateConvert(static_cast<float>(tick), 0.0f, static_cast<float>(time), from, to, true);
}

// The monster sets out at the tick `start`, turns at `turn` and is back at `end`.
Vector3D GetLungePos(const Character2& monster, Motion motion, int start, int turn, int end) {
    const int tick = monster.sebCnt_;
    if (tick < start || tick >= end) return monster.pos_;

    const bool isOut = tick < turn;
    const Vector3D& from = isOut ? monster.pos_ : monster.goalPos_;
    const Vector3D& to = isOut ? monster.goalPos_ : monster.pos_;
    const int t = tick - (isOut ? start : turn);
    const int time = isOut ? turn - start : end - turn;
    const float height = isOut ? Character2::MONSTER_CHARGE_MOTION_PY1[t] : Character2::MONSTER_CHARGE_MOTION_PY2[t];
    return {motion(from.x_, to.x_, t, time), height, motion(from.z_, to.z_, t, time)};
}

}  // namespace

void Character2::SetCharge(const Ref<Character2>& enemy) {
    AddActNum();
    actInfo_ = ACTINFO_WEAPON;
    chargeRoll_ = true;
    BeginAction();

    if (IsMonster()) {
        chargeMiss_ = GameUtil::Random(100) < MISS_RATE;
        AimLunge(*enemy);
        AddCommandChangeSeb(SEB_M_CHARGE2);
        AddCommandMonsterCharge();
    } else {
        Regist_charaFukidashi(CF_ID_CHARGE);
        Face(*enemy);
        PlanSwings();
        AddCommandChangeSeb(WeaponData::WEAPON_CHARGE_SEB[GetWeaponData()->chargeType_]);
        AddCommandHumanCharge();
    }
    QueueActionEnd();
}

// No new decision is made from here to the last command of QueueActionEnd.
void Character2::BeginAction() {
    ClearScript();
    FlagOn(FLG_CHARGE);
}

void Character2::QueueActionEnd() {
    AddCommandChangeSeb(SEB_H_WALK);
    AddCommandWait(ACTION_REST_TIME);
    AddCommandFlagOff(FLG_CHARGE);
}

// A lunge stops short of the enemy. At one who stands on the very same spot, it is a hop.
void Character2::AimLunge(const Character2& enemy) {
    const float distance = GameUtil::GetGroundDistance(pos_, enemy.pos_);
    const float length = std::max(distance - static_cast<float>(MonsterData::MONSTER_CHARGE_SPACE), distance * 0.25f);
    goalPos_.x_ = GameUtil::RateConvert(length, 0.0f, distance, pos_.x_, enemy.pos_.x_, false);
    goalPos_.z_ = GameUtil::RateConvert(length, 0.0f, distance, pos_.z_, enemy.pos_.z_, false);
    direct_ = GetDirect(screen_pos_, Camera::ConvertGlobalToScreen(goalPos_));
}

// Dexterity decides how many swings the attack has, and whether it misses.
void Character2::PlanSwings() {
    const Ref<CharacterData> adventurer = GetCharacterData();
    const Ref<WeaponData> weapon = adventurer->GetWeapon();
    const int skill =
        GameUtil::RateConvert(adventurer->baseParam_[CharacterData::BP_DEX], 0, FULL_SKILL_DEXTERITY, 0, 100, true);

    int swings = GameUtil::RateConvert(skill, 0, 100, 1, weapon->chargeNumMax_, true);
    for (const Int2& luck : SWING_LUCK) {
        if (GameUtil::Random(100) < luck[0]) swings += luck[1];
    }
    swings = CharacterData::Aura_getEffect(CharacterData::AURA_EF_CHARGENUM, std::max(swings, 1), RefOf(*this));

    const int missRate = GameUtil::RateConvert(skill, 0, 100, weapon->missRateMin_, weapon->missRateMax_, true);
    chargeMiss_ = GameUtil::Random(100) < missRate;
    chargeLoopNum_ = 0;
    chargeLoopMax_ = chargeMiss_ ? 1 : swings;
}

// Every swing after the first plays at double speed.
bool Character2::Proc_humanCharge() {
    if (chargeLoopNum_ > 0) ++sebCnt_;
    const Ref<WeaponData> weapon = GetWeaponData();
    const Array<int>& steps = HUMAN_ANIME[seb_];

    const Int2 window = WeaponData::WEAPON_CHARGEROLL_TIME[weapon->chargeType_];
    if (chargeRoll_ && sebCnt_ >= window[0] && sebCnt_ <= window[1]) {
        const Ref<Character2> target = GetNearEnemy2();
        if (target && target->temp_dis < static_cast<float>(weapon->length_)) Strike(target);
    }
    if (weapon->chargeType_ == WeaponData::TYPE_BOW && sebCnt_ == steps[0]) {
        const Ref<Character2> target = GetNearEnemy2();
        if (!target) return false;
        Face(*target);
        MissibleObj::RegistMissibleObj(MissibleObj::TYPE_ARROW, RefOf(*this), target);
    }

    if (chargeLoopNum_ >= chargeLoopMax_ - 1) return sebCnt_ >= GameUtil::GetLast(steps);
    if (sebCnt_ >= GameUtil::GetLast(steps) - SWING_OVERLAP) {
        sebCnt_ = 0;
        ++chargeLoopNum_;
        chargeRoll_ = true;
    }
    return false;
}

// Spends the present swing on the target; false for a miss.
bool Character2::Strike(const Ref<Character2>& target) {
    const Ref<Character2> self = RefOf(*this);
    chargeRoll_ = false;
    if (!AddDamage(self, target, GetDamage(self, target))) return false;
    UserData::StartHitEffect(pos_, target->pos_, target);
    return true;
}

bool Character2::Proc_monsterCharge() {
    if (IsInChargeJudge()) {
        const Ref<Character2> victim = FindLungeVictim();
        if (victim && Strike(victim)) victim->Regist_charaFukidashi(CF_ID_YARARE);
    }
    SetMonsterMotionParam();
    return IsInSebEnd();
}

// The one that it was after, or else any fighter in its way.
Ref<Character2> Character2::FindLungeVictim() const {
    const auto isInReach = [this](const Ref<Character2>& human) {
        const auto reach = static_cast<float>(MonsterData::MONSTER_CHARGE_LENGTH[objSize_]);
        return GameUtil::GetGroundDistance(monsterChargePos_, human->pos_) < reach;
    };
    if (nearEnemy_ && isInReach(nearEnemy_) && App().humans_.Contains(nearEnemy_)) return nearEnemy_;
    for (const Ref<Character2>& human : App().humans_) {
        if (IsInFightArea2(human, address2_) && isInReach(human)) return human;
    }
    return nullptr;
}

// The monster itself stays put: only the point at which it is drawn, and from which it reaches, travels.
void Character2::SetMonsterMotionParam() {
    if (seb_ == SEB_M_CHARGE2) {
        monsterChargePos_ = GetLungePos(*this, Brake, QUICK_LUNGE[0], QUICK_LUNGE[1], QUICK_LUNGE[2]);
    } else if (seb_ == SEB_M_CHARGE) {
        monsterChargePos_ = GetLungePos(*this, Glide, SLOW_LUNGE[1], SLOW_LUNGE[2], SLOW_LUNGE[3]);
        if (sebCnt_ >= SLOW_LUNGE[0]) return;
        monsterChargePos_.y_ = static_cast<float>(ToInt(GameUtil::GetParabolaValue(20, SLOW_LUNGE[0], sebCnt_)));
    }
}

// From the lunge's far end until it is back.
bool Character2::IsInChargeJudge() const {
    if (!IsMonster() || !chargeRoll_) return false;
    if (seb_ == SEB_M_CHARGE2) return sebCnt_ >= QUICK_LUNGE[1] && sebCnt_ <= QUICK_LUNGE[2];
    return seb_ == SEB_M_CHARGE && sebCnt_ >= SLOW_LUNGE[2] && sebCnt_ <= SLOW_LUNGE[3];
}

bool Character2::IsInSebEnd() const {
    if (!IsMonster()) return false;
    if (seb_ == SEB_M_CHARGE2) return sebCnt_ >= GameUtil::GetLast(QUICK_LUNGE);
    return seb_ == SEB_M_CHARGE && sebCnt_ >= GameUtil::GetLast(SLOW_LUNGE);
}
