// The command queue. A command is an opcode with the arguments of its builder, in that order.
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

namespace {

// The second argument of a wait.
constexpr int WAIT_SHOWN = 0;
constexpr int WAIT_HIDDEN = 1;

// How far a cannon shoots, in rows.
constexpr int CANNON_RANGE_MIN = 7;
// Random stays below its argument, so the range runs from 7 + 0 to 7 + 3 rows.
constexpr int CANNON_RANGE_SPREAD = 4;

// The sparkle and the change of weapons share their midpoint.
constexpr int SPARKLE_WAIT =
    GameUtil::GetLast(Character2::EFF_CHANGEWEAPON_TIME) / 2 - GameUtil::GetLast(Character2::EFF_RECOVER2_TIME) / 2;

// The second test relies on the numeric order of the opcodes. A new opcode placed between these
// two becomes a timed one, and without its own case in RunTimedCommand it would be run as a wait.
bool TakesTime(int opcode) {
    return opcode == Character2::SCR_MOVE_GOALPOS || opcode == Character2::SCR_WAIT ||
           (opcode >= Character2::SCR_HUMAN_CHARGE && opcode <= Character2::SCR_MONSTER_CHARGE);
}

}  // namespace

// One call is one tick. Commands run on until one needs more time, the queue is empty or the agent
// leaves; only the last returns true. With flag off, wait 2, flag on, the first call clears the
// flag and takes the wait to 1. The second ends the wait, sets the flag and goes straight on to
// whatever follows.
bool Character2::Script() {
    Run run = Run::NEXT;
    while (run == Run::NEXT && !script_.IsEmpty()) run = RunCommand(script_.FirstElement());
    return run == Run::LEAVE_WORLD;
}

// An instant command leaves the queue before it acts, since it may clear the queue and fill it anew.
Character2::Run Character2::RunCommand(const Array<int>& command) {
    const int opcode = command[0];
    // The opcodes must lie between these two bounds. One outside them stays at the head and holds
    // up the queue until it is cleared.
    if (opcode < SCR_MOVE_GOALPOS || opcode > SCR_ITEMOPEN) return Run::STOP;
    if (TakesTime(opcode)) {
        // An unfinished command keeps its place at the head, so the next tick continues it.
        if (!RunTimedCommand(command)) return Run::STOP;
        script_.RemoveElement(command);
        return Run::NEXT;
    }

    script_.RemoveElementAt(0);
    if (opcode == SCR_GOTENANT) return RunGoTenant(command[1]);
    if (opcode == SCR_RETURN_TOWN) {
        if (IsHuman()) GetCharacterData()->comeBackMonth_ = 1;
        // Leaving ends the loop in Script at once, so commands queued behind this one do not run.
        return Run::LEAVE_WORLD;
    }
    RunInstantCommand(command);
    return Run::NEXT;
}

// One tick of it; true when it is complete.
bool Character2::RunTimedCommand(const Array<int>& command) {
    switch (command[0]) {
        // The goal counts as reached when the collision boxes touch, not when the positions are
        // equal. While FLG_MOVESTOP holds the agent in place short of the goal, the command simply
        // stays in the queue.
        case SCR_MOVE_GOALPOS: return Proc_move({static_cast<float>(command[1]), 0, static_cast<float>(command[2])});
        case SCR_HUMAN_CHARGE: return Proc_humanCharge();
        case SCR_HUMAN_MAGIC: return Proc_humanMagic();
        case SCR_HUMAN_RECOVER: return Proc_humanRecover();
        case SCR_MONSTER_CHARGE: return Proc_monsterCharge();
        default: return RunWait(command);
    }
}

// The opcodes that are not listed do nothing.
void Character2::RunInstantCommand(const Array<int>& command) {
    switch (command[0]) {
        case SCR_CHANGE_STATE: return ChangeState(command[1]);
        case SCR_CHANGE_DIRECT: direct_ = command[1]; return;
        // This replaces the whole set of flags, where the next two cases change only the given
        // bits.
        case SCR_FLAG: flag_ = command[1]; return;
        case SCR_FLAG_ON: return FlagOn(command[1]);
        case SCR_FLAG_OFF: return FlagOff(command[1]);
        case SCR_OUTWALK: return SetOutWalk(command[1]);
        case SCR_OUTWALK_MONSTER: return SetOutWalkMonster();
        case SCR_MONSTER_BOSSAROUND: return SetMoveBossAround();
        case SCR_CAHRAFUKIDASHI: return Regist_charaFukidashi(command[1], command[2]);
        case SCR_SETPARABOLADATA: return AimCannon();
        case SCR_FINISHTENANTUSE: return Proc_finishTenantUse();
        case SCR_CHANGE_WEAPON: return CharacterData::SetWeapon(RefOf(*this), GetCharacterData(), command[1]);
        case SCR_EFFECT_CHANGEARMOUR: return AddEffectgetArmour(command[1], command[2]);
        case SCR_JAMPGLADVY: v_.y_ = JAMPGLAD_VY; return;
        case SCR_ITEMOPEN: return PlaySeHere(AppData::RESSOUND_SND_SE_KIRAN1);
        case SCR_CHANGE_ARMOUR:
            return CharacterData::SetArmour(RefOf(*this), GetCharacterData(), command[1], command[2]);
        // The index is reset first, so that the new seb does not begin at a position left over
        // from the old one.
        case SCR_CHANGE_SEB: animeIndex_ = 0; return StartSeb(command[1]);
        case SCR_CAHRA_EFTUSE:
            AddEffectCharaEfTenantUse(command[1], command[2], command[3]);
            // The value is added in this same tick; the wait in command[1] goes only to the
            // effect.
            return GetCharacterData()->AddTUseValue(command[2], command[3]);
        case SCR_TENANTUSE:
            // The tenant is looked up when the command runs, not when it is queued, so a goal cell
            // without one is passed over.
            if (const Ref<Tenant> goal = Map::CellAt(GetGoalAddress()).tenant_) goal->AddTenantUseHuman(RefOf(*this));
            return;
        case SCR_SETPOSY:
            pos_.y_ = static_cast<float>(command[1]);
            nonGravityCnt_ = command[2];
            return;
        case SCR_EFFECT_RECOVER:
            AddRecover(command[1], RefOf(*this));
            return AddEffectRecover1(screen_pos_[0], screen_pos_[1]);
        case SCR_EFFECT_CHANGEWEAPON:
            AddEffectChangeWeapon(command[1], command[2]);
            return AddEffectRecover2(SPARKLE_WAIT, 0, 0);
    }
}

// The count runs down in the command itself, so a saved wait resumes where it stood.
bool Character2::RunWait(const Array<int>& command) {
    // The flag is set again in every tick of the wait and is not cleared at its end. The agent
    // stays hidden until something else clears it.
    if (command[2] == WAIT_HIDDEN) FlagOn(FLG_NOTDISP);
    // A wait of 3 counts 2, 1, 0 and ends in its third tick. Waits of 1, 0 or less end in the
    // first.
    return --command[1] <= 0;
}

// With a route the commands behind this one stay, and the state's counters run on. Without one the agent goes home;
// an adventurer who cannot keeps trying, with a pause, for as long as it stands on walkable ground.
Character2::Run Character2::RunGoTenant(int goMode) {
    if (SetGoTenant(goMode)) {
        state_ = STATE_GOTENANT;
        return Run::STOP;
    }
    if (IsMonster() && Check(FLG_GOHOME)) return Run::LEAVE_WORLD;
    // This test comes before the flag is set below, so the balloon does not appear at the failure
    // that sets the flag, but only at a later one.
    if (Check(FLG_GOHOME_NOTRETURN)) {
        Regist_charaFukidashi(CF_ID_NOTRETURN);
        if (Check(FLG_NON_MOVEAREA)) return Run::LEAVE_WORLD;
    }
    if (Check(FLG_GOHOME)) {
        FlagOn(FLG_GOHOME_NOTRETURN);
        FlagOff(FLG_MOVESTOP | FLG_ANIME);
    }
    GoHome();
    return Run::NEXT;
}

// Aims along the agent's column toward lower rows: from row 20 a range of 8 gives row 12. Dividing
// the distance by CANNON_TIME gives the ground speed that covers it in that many ticks. Only goal
// and speed are set here; the position is not touched.
void Character2::AimCannon() {
    const int range = CANNON_RANGE_MIN + GameUtil::Random(CANNON_RANGE_SPREAD);
    goalPos_ = Map::GetGlobalPosFromAddress(address_[0], address_[1] - range);
    v_.Set((goalPos_.x_ - pos_.x_) / CANNON_TIME, CANNON_VY, (goalPos_.z_ - pos_.z_) / CANNON_TIME);
}

// Returns a null array when the queue is empty, so test the result before reading an opcode from
// it.
Array<int> Character2::GetFirstScript() const {
    return script_.IsEmpty() ? nullptr : script_.FirstElement();
}

// This also drops a timed command that is only partly done.
void Character2::ClearScript() {
    script_.RemoveAllElements();
}

// Commands are appended and run in the order in which they were added. The builders below make a
// new array for each call, which matters because RunWait changes its command in place.
void Character2::AddCommand(const Array<int>& script) {
    script_.AddElement(script);
}

void Character2::AddCommandWait(int wait, bool flg_disp) {
    AddCommand({SCR_WAIT, wait, flg_disp ? WAIT_SHOWN : WAIT_HIDDEN});
}

// Afterwards FLG_ANIME is on, even if it was off before. If the queue is cleared during the wait,
// the last command is lost and the flag stays off.
void Character2::AddCommandWaitStop(int wait) {
    AddCommandFlagOff(FLG_ANIME);
    AddCommandWait(wait);
    AddCommandFlagOn(FLG_ANIME);
}

void Character2::AddCommandMoveGoalPos(int goalPos_x, int goalPos_z) {
    AddCommand({SCR_MOVE_GOALPOS, goalPos_x, goalPos_z});
}

void Character2::AddCommandChangeState(int state) {
    AddCommand({SCR_CHANGE_STATE, state});
}

void Character2::AddCommandChangeSeb(int seb) {
    AddCommand({SCR_CHANGE_SEB, seb});
}

void Character2::AddCommandChangeDirect(int direct) {
    AddCommand({SCR_CHANGE_DIRECT, direct});
}

void Character2::AddCommandFlag(int flag) {
    AddCommand({SCR_FLAG, flag});
}

void Character2::AddCommandFlagOn(int bits) {
    AddCommand({SCR_FLAG_ON, bits});
}

void Character2::AddCommandFlagOff(int bits) {
    AddCommand({SCR_FLAG_OFF, bits});
}

// The route is searched for only when the command is reached, so the outcome depends on the
// agent's place and flags at that time.
void Character2::AddCommandGoTenant(int mode) {
    AddCommand({SCR_GOTENANT, mode});
}

void Character2::AddCommandGoOutTown() {
    AddCommand({SCR_GOOUTTOWN});
}

void Character2::AddCommandOutWalk(int walkMode) {
    AddCommand({SCR_OUTWALK, walkMode});
}

void Character2::AddCommandOutWalk_toPlace() {
    AddCommand({SCR_OUTWALK_TOPLACE});
}

void Character2::AddCommandOutWalkMonster() {
    AddCommand({SCR_OUTWALK_MONSTER});
}

void Character2::AddCommandMonsterBossAround() {
    AddCommand({SCR_MONSTER_BOSSAROUND});
}

void Character2::AddCommandHumanCharge() {
    AddCommand({SCR_HUMAN_CHARGE});
}

void Character2::AddCommandHumanMagic() {
    AddCommand({SCR_HUMAN_MAGIC});
}

void Character2::AddCommandHumanRecover() {
    AddCommand({SCR_HUMAN_RECOVER});
}

void Character2::AddCommandMonsterCharge() {
    AddCommand({SCR_MONSTER_CHARGE});
}

void Character2::AddCommandCharaFukidashi(int charaFukidashiId, int wait) {
    AddCommand({SCR_CAHRAFUKIDASHI, charaFukidashiId, wait});
}

void Character2::AddCommandEfTenantUse(int wait, int efTenantUseType, int efTenantUseValue) {
    AddCommand({SCR_CAHRA_EFTUSE, wait, efTenantUseType, efTenantUseValue});
}

void Character2::AddCommandGetRankUpPoint(int rankUpActId) {
    AddCommand({SCR_GETRANKUPPOINT, rankUpActId});
}

void Character2::AddCommandTenantUse() {
    AddCommand({SCR_TENANTUSE});
}

void Character2::AddCommandSetPosY(int posy, int cnt) {
    AddCommand({SCR_SETPOSY, posy, cnt});
}

// Takes no arguments, because AimCannon works out goal and speed from where the agent stands when
// the command runs.
void Character2::AddCommandSetParabolaData() {
    AddCommand({SCR_SETPARABOLADATA});
}

void Character2::AddCommandFinishTenantUse() {
    AddCommand({SCR_FINISHTENANTUSE});
}

void Character2::AddCommandRecoverEffect(int recover) {
    AddCommand({SCR_EFFECT_RECOVER, recover});
}

// Queue this last, since the agent leaves the world here.
void Character2::AddCommandReturnTown() {
    AddCommand({SCR_RETURN_TOWN});
}

// This only shows the effect. The weapon itself changes through AddCommandChangeWeapon, which has
// to be queued separately.
void Character2::AddCommandChangeWeaponEffect(int now_weaponId, int next_weaponId) {
    AddCommand({SCR_EFFECT_CHANGEWEAPON, now_weaponId, next_weaponId});
}

void Character2::AddCommandChangeWeapon(int nextWeaponId) {
    AddCommand({SCR_CHANGE_WEAPON, nextWeaponId});
}

void Character2::AddCommandChangeArmourEffect(int effId, int next_armourId) {
    AddCommand({SCR_EFFECT_CHANGEARMOUR, effId, next_armourId});
}

void Character2::AddCommandChangeArmour(int slot, int next_armourId) {
    AddCommand({SCR_CHANGE_ARMOUR, slot, next_armourId});
}

void Character2::AddCommandGetNicoValue(int frame) {
    AddCommand({SCR_GETNICOVALUE, frame});
}

// Sets only the vertical speed; the speed along the ground is kept.
void Character2::AddCommandSetJAMPGLADVY() {
    AddCommand({SCR_JAMPGLADVY});
}

void Character2::AddCommandItemOpenSe() {
    AddCommand({SCR_ITEMOPEN});
}
