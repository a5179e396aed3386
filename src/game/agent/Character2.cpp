// An agent's life cycle: its records, its hit points and its changes of state.
#include "game/agent/Character2.h"

#include <algorithm>

#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/TenantData.h"
#include "game/world/GameUtil.h"
#include "game/world/ListSteps.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

// Sets up an agent, keeps its hit points together with the bar that shows them, and moves it
// between states. A change of state empties the command queue first and then starts the pose or
// queues the commands of the new state, so callers add their own commands afterwards. The states
// of ordinary movement are also remembered in moveState_, which lets an interrupted agent return
// to them. Init leaves the hit points, job and weapon alone, so these have to be set separately.
void Character2::Init(int objType, int objIndex, int charaDataId) {
    objType_ = objType;
    uid_ = objIndex;
    charaDataId_ = charaDataId;
    animeIndex_ = direct_ = seb_ = 0;
    state_ = STATE_GOTENANT;
    stateCnt_ = coliState_ = coliBallState_ = cntUseTenant_ = 0;
    flag_ = FLG_ANIME;
    haveObj_ = HAVEOBJ_NONE;
    flg_tmepBoss = false;
}

// Looks only at the adventurers, so a monster may hold the same uid.
int Character2::GetHumanUniqueId() {
    return FirstFreeUid(App().humans_);
}

int Character2::GetMonsterUniqueId() {
    return FirstFreeUid(App().monsters_);
}

// charaDataId_ indexes this table for an adventurer and monsterData_ for a monster, so check the
// kind before asking for either record.
const Ref<CharacterData>& Character2::GetCharacterData() const {
    return App().characterData_[charaDataId_];
}

const Ref<MonsterData>& Character2::GetMonsterData() const {
    return App().monsterData_[charaDataId_];
}

const Ref<JobData>& Character2::GetJobData() const {
    return App().jobData_[jobId_];
}

const Ref<WeaponData>& Character2::GetWeaponData() const {
    return App().weaponData_[weaponId_];
}

bool Character2::JoinsQuest() const {
    return GetCharacterData()->Check(CharacterData::FLAG_JOINQUEST);
}

// Uses the true value, not the one the bar still shows. A downed adventurer counts as 0 whatever
// is stored; no SEB_M_ pose shares that number, so monsters are unaffected.
int Character2::GetHp() const {
    return seb_ == SEB_H_DOWN ? 0 : powerBar_[PB_AFTER];
}

void Character2::SetHp(int hp) {
    powerBar_[PB_NOW] = powerBar_[PB_PRI] = powerBar_[PB_AFTER] = hp;
}

int Character2::GetHpMax() const {
    if (IsHuman()) return GetCharacterData()->GetMaxHp();
    return IsMonster() ? ScaleStrength(GetMonsterData()->hp_) : 0;
}

// A change during a running one first snaps the bar to the earlier result. From 100, a hit of 30
// and then one of 20 make the bar restart at 70 and run to 50. Only gains are limited here; damage
// can take the stored value below zero.
void Character2::StartPowerBar(int addValue) {
    powerBar_[PB_ADDVALUE] = addValue;
    powerBar_[PB_FLG] = 1;
    powerBar_[PB_CNT] = 0;
    // Has to come before the addition, while PB_AFTER still holds the old hit points.
    powerBar_[PB_NOW] = powerBar_[PB_PRI] = powerBar_[PB_AFTER];
    powerBar_[PB_AFTER] += addValue;
    if (addValue >= 1) powerBar_[PB_AFTER] = std::min(powerBar_[PB_AFTER], GetHpMax());
}

// The bar shows the old value, runs to the new one, and shows that. A gain that was cut at the maximum keeps its pace,
// so it gets there sooner.
void Character2::Update_powerBar() {
    if (powerBar_[PB_FLG] != 1) return;
    const bool isDamage = powerBar_[PB_ADDVALUE] < 0;
    const auto& time = isDamage ? PB_ANIME_TIME_DAMAGE : PB_ANIME_TIME_RECOVER;
    const int tick = powerBar_[PB_CNT]++;
    if (tick >= time[0] && tick < time[1]) {
        const int from = powerBar_[PB_PRI];
        // At 90 of 100, a gain of 30 aims for 120, and the limit below stops the bar at 100 about
        // a third of the way.
        const int to = isDamage ? powerBar_[PB_AFTER] : from + powerBar_[PB_ADDVALUE];
        // The run covers ticks 10 to 19, so it is scaled to end at 19; scaled to 20 it would stop
        // just short of the target.
        const int shown = GameUtil::RateConvert(tick, time[0], time[1] - 1, from, to, true);
        powerBar_[PB_NOW] = isDamage ? shown : std::min(shown, powerBar_[PB_AFTER]);
    }
    // Compares the raised counter, so the bar finishes on the 30th call.
    if (powerBar_[PB_CNT] >= GameUtil::GetLast(time)) powerBar_[PB_FLG] = 0;
}

void Character2::ChangeState(int next_state) {
    if (IsHuman() && next_state != STATE_BATTLE && next_state != STATE_BATTLE_PREPARE) maa_ = nullptr;
    // Battles, rescues and other interruptions stay out of moveState_, or ChangeMoveState would
    // lead back into them.
    if (next_state == STATE_GOTENANT || next_state == STATE_OUTWALK || next_state == STATE_MONSTER_ACT) {
        moveState_ = next_state;
    }
    state_ = next_state;
    stateCnt_ = stateValue_ = animeIndex_ = 0;
    // Has to precede the switch, whose cases may fill the queue again.
    ClearScript();

    switch (next_state) {
        case STATE_GOTENANT:
        case STATE_OUTWALK:
        case STATE_HUMAN_GOITEM:
        case STATE_HUMAN_GETITEM:
        case STATE_HUMAN_GORESCUE: return StartSeb(SEB_H_WALK);
        case STATE_BATTLE: return FlagOff(FLG_CHARGE);
        case STATE_HUMAN_DOWN: return StartSeb(SEB_H_DOWN);
        case STATE_HUMAN_WIN: return Celebrate();
        case STATE_BATTLE_PREPARE: return PrepareForBattle();
        case STATE_MONSTER_DIE:
            // It dies where its lunge has taken it.
            if (seb_ == SEB_M_CHARGE || seb_ == SEB_M_CHARGE2) pos_ = monsterChargePos_;
            // Replaces seb_, so the test for a lunge has to come first.
            return StartSeb(SEB_M_DIE);
    }
}

// At an inn the adventurer goes home instead of cheering. Elsewhere the jump's speed is queued
// behind the first wait, so that it starts together with the pose. The walking pose returns after
// 14 ticks, before the 24 of the jump animation are over.
void Character2::Celebrate() {
    const Ref<Tenant> facility = GetUsingTenant();
    if (facility && facility->GetTenantData()->role_ == TenantData::ROLE_INN) return GoHome();

    FlagOff(FLG_AURA);
    AddCommandWait(5);
    AddCommandSetJAMPGLADVY();
    AddCommandChangeSeb(SEB_H_JAMPGLAD);
    AddCommandWait(JAMPGLAD_TIME);
    AddCommandChangeSeb(SEB_H_WALK);
}

void Character2::PrepareForBattle() {
    ResetActNum();
    StartSeb(SEB_H_WALK);
    AddCommandOutWalk(WALKMODE_ENEMYAREA);
    CharacterData::Aura_chStart(CharacterData::AURA_START_BATTLE, RefOf(*this));
}

// The state's counters run on, and an agent that was on a route keeps it.
void Character2::ChangeMoveState(int /*from*/) {
    // Set directly, because ChangeState would reset the counters.
    state_ = moveState_;
    ClearScript();
    StartSeb(SEB_H_WALK);
    if (IsHuman()) maa_ = nullptr;

    if (state_ == STATE_OUTWALK) AddCommandOutWalk(WALKMODE_NORMAL);
    // Monsters of other kinds get no new command here.
    if (state_ == STATE_MONSTER_ACT && actType_ == MonsterData::ACTTYPE_NORMAL) AddCommandOutWalkMonster();
}

// Without the reset, the new animation would begin at the tick the old one had reached.
void Character2::StartSeb(int seb) {
    seb_ = seb;
    sebCnt_ = 0;
}

// Drops what it is doing and asks for a new destination.
void Character2::SetOff(int goMode) {
    // The reverse order would wipe the queued command.
    ChangeState(STATE_GOTENANT);
    AddCommandGoTenant(goMode);
}

// Unlike SetOff, this leaves STATE_MONSTER_ACT in moveState_, so the monster resumes that state
// after a fight.
void Character2::MarchOnTown() {
    ChangeState(STATE_MONSTER_ACT);
    AddCommandGoTenant(GOMODE_MONSTER_GOTOWN);
}
