/*
 * Runs the clock of a fight, one tick for each call of Update from the nest. Halfway through a
 * turn the adventurers get their charge times; at its end the members without FLG_BATTLEINGROUP
 * are dropped, and the monsters get theirs unless a side is empty, which ends the fight.
 * MAA::GenerateMAAGroupFromChara fills the two lists and flags the charger. A save holds the
 * members as numbers, which Deserialize2 turns into links once the agents exist.
 */
#include "game/world/MAAGroup.h"

#include "game/agent/Character2.h"
#include "game/world/GameUtil.h"
#include "game/world/ListSteps.h"
#include "game/world/SaveFields.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

using Side = Vector<Ref<Character2>>;

// One after the other, and closer together when the side is too large for its window.
void DealChargeTimes(const Side& side, int delay) {
    const int start = MAAGroup::CHARGETIME_START + delay;
    const int end = MAAGroup::CHARGETIME_END + delay;
    // Seven members need 21 of the 22 ticks and get 10, 13 and so on up to 28. Eight would need
    // 24, so they are spread over the window in proportion. An agent listed twice keeps the later
    // time.
    const bool fits = side.Size() * MAAGroup::CHARGE_WAIT <= end - start;
    for (int i = 0; i < side.Size(); ++i) {
        side[i]->chargeTime_ =
            fits ? start + MAAGroup::CHARGE_WAIT * i : GameUtil::RateConvert(i, 0, side.Size(), start, end, true);
    }
}

int DrawPolicy(const Character2& monster) {
    const auto& rates = monster.Check(Character2::FLG_BOSS) ? Character2::MAP_RATE_BOSS : Character2::MAP_RATE;
    return GameUtil::DrawByCumulativeRate(rates);
}

Side ResolveMembers(const Side& agents, const Array<int>& uids) {
    Side members;
    for (const int uid : uids) {
        // Numbers that no agent has are skipped. The order is kept, as it decides who strikes
        // first.
        if (const Ref<Character2> member = FindByUid(agents, uid)) members.AddElement(member);
    }
    return members;
}

}  // namespace

void MAAGroup::ChangeState(int nextState) {
    state_ = nextState;
    stateCnt_ = 0;
}

// Each side is dealt its strikes while the other side has the turn.
bool MAAGroup::Update() {
    if (++stateCnt_ == oneTernTime_ / 2) {
        tern_ = 1 - tern_;
        SetChargeTimeHuman();
    }
    if (stateCnt_ < oneTernTime_) return false;

    stateCnt_ = 0;
    escapeTernCnt_ = (escapeTernCnt_ + 1) % ESCAPETERN_CYCLE;
    // A turn of another length therefore lasts only once.
    oneTernTime_ = ONETERN_TIME;
    // Must precede the test for an empty side, or members who have left would keep the fight
    // going.
    Update_target();
    if (humanList_.IsEmpty() || monsterList_.IsEmpty()) {
        Release();
        return true;
    }
    SetChargeTimeMonster();
    return false;
}

void MAAGroup::SetChargeTimeHuman() {
    DealChargeTimes(humanList_, 0);
}

void MAAGroup::SetChargeTimeMonster() {
    // Half a turn is 40 ticks, so the monsters' window runs from 50 to 72.
    DealChargeTimes(monsterList_, ONETERN_TIME / 2);
    for (const Ref<Character2>& monster : monsterList_) {
        monster->monsterActPolicy_ = monsterList_.Size() == 1 ? Character2::MACTPOLICY_M_C : DrawPolicy(*monster);
    }
}

void MAAGroup::Update_target() {
    const auto hasLeft = [](const Ref<Character2>& member) { return !member->Check(Character2::FLG_BATTLEINGROUP); };
    std::erase_if(humanList_.List(), hasLeft);
    std::erase_if(monsterList_.List(), hasLeft);
}

void MAAGroup::Release() {
    for (Side* side : {&humanList_, &monsterList_}) {
        // The flags go first, while the lists still lead to the members.
        for (const Ref<Character2>& member : *side) member->FlagOff(Character2::FLG_BATTLEINGROUP);
        side->RemoveAllElements();
    }
}

void MAAGroup::Serialize(OutputStream& os) const {
    WriteUids(os, humanList_);
    WriteUids(os, monsterList_);
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteInt(os, stateCnt_);
    StreamUtil::WriteShort(os, tern_);
    StreamUtil::WriteInt(os, escapeTernCnt_);
    StreamUtil::WriteInt(os, oneTernTime_);
}

void MAAGroup::Deserialize(InputStream& stream) {
    loadData_humanList_ = ReadUids(stream);
    loadData_monsterList_ = ReadUids(stream);
    state_ = StreamUtil::ReadShort(stream);
    stateCnt_ = StreamUtil::ReadInt(stream);
    tern_ = StreamUtil::ReadShort(stream);
    escapeTernCnt_ = StreamUtil::ReadInt(stream);
    oneTernTime_ = StreamUtil::ReadInt(stream);
}

void MAAGroup::Deserialize2() {
    humanList_ = ResolveMembers(App().humans_, loadData_humanList_);
    monsterList_ = ResolveMembers(App().monsters_, loadData_monsterList_);
}
