// A dungeon run. Nobody walks inside: each member has a progress that grows in every tick, and the treasures and
// monsters lie at percentages of the whole.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/form/sub/SubForm.h"
#include "game/world/GameUtil.h"
#include "game/world/ItemObj.h"
#include "game/world/ListSteps.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// In progress units.
constexpr int LEADER_SPEED = 10;
constexpr int PUSH_SPEED = 3;  // the leader's gain for each member who queues behind
constexpr int FOLLOWER_SPEED = 20;
constexpr int SPACING = 300;

// In ticks.
constexpr int STRIKE_INTERVAL = 25;
constexpr int GIVEUP_TIME = 20;
constexpr int OBJECT_TIME = 40;  // for which a beaten monster fades, or a treasure is opened
constexpr int EXP_DELAY = 20;

constexpr int EXP_PER_LEVEL = 5;

// The counter restarts because it runs in every state: an object met after 100 ticks in
// OBJSTATE_NORMAL would otherwise be past OBJECT_TIME at once, with no time to fade or open.
void ChangeObjectState(const Array<int>& object, int state) {
    object[UserData::DP_STATE] = state;
    object[UserData::DP_STATECNT] = 0;
}

// Compares percentages, not progress units. Members who are giving up do not count, so they
// neither strike nor are held.
bool HasReached(const Character2& member, const Array<int>& object) {
    return member.dungeonState_ == Character2::DUNGEONSTATE_SEARCH &&
           member.dungeonProgressEva_ >= object[UserData::DP_EVENT_CNT];
}

// Undoes the step that AdvanceParty took in this tick, so that has to run first. The percentage
// keeps its advanced value, and the next tick steps and checks again.
void HoldBack(Character2& member) {
    member.dungeonProgress_ = member.dungeonProgressPri_;
}

void RemoveQuestsWithoutDungeon(Int2 demolished) {
    auto& quests = App().quests_;
    for (int i = quests.Size() - 1; i >= 0; --i) {
        const Ref<Quest> quest = quests[i];
        if (quest->GetQuestData()->type_ != QuestData::TYPE_DUNGEON) continue;
        if (!quest->dungeon_ || quest->dungeon_->baseAddress_ == demolished) quests.RemoveElementAt(i);
    }
}

// Goes by the quest's party list, not by who is still inside, and gives each member found the full
// amount.
void RewardParty(int exp) {
    for (const int charaDataId : Village().joinQuestList_) {
        const Ref<Character2> member = FindAdventurer(charaDataId);
        if (!member) continue;
        GrantExp(*member, EXP_DELAY, exp);
        member->FlagOff(Character2::FLG_AURA);
    }
}

WindowList ListTreasures(const Tenant& dungeon) {
    WindowList treasures;
    for (const Array<int>& object : dungeon.dungeonObjList_) {
        if (object[UserData::DP_MODE] != UserData::OBJMODE_TREASURE) continue;
        treasures.AddElement(Array<int>{object[UserData::DP_ITEM_TYPE], object[UserData::DP_ITEM_DATA]});
    }
    return treasures;
}

void WinDungeonQuest(const Ref<Quest>& quest, Int2 anchor) {
    const Ref<QuestData> questData = quest->GetQuestData();
    const int exp = quest->treasureLv_ * EXP_PER_LEVEL;
    RewardParty(exp);

    const Ref<SubForm> report = ShowQuestResult(quest, SubForm::TYPE_QUEST_FINISH_DUNGEON, exp);
    // Reads the dungeon's objects, so it comes before the dungeon is torn down and the quest
    // cleared.
    report->ary1 = ListTreasures(*quest->dungeon_);
    App().Push(report);
    App().ExecEvent(AppData::EVENT_QUEST_FINISH2);
    Village().townPopuarPointStock_ += questData->upTownPopular_;

    TenantData::DestructTenant(anchor, true);
    Quest::ClearQuest(questData);
    Quest::EndSelectQuest();
    ExecEventOnce(AppData::EVENT_NEWS_FIRST_DUNGEON);
    ExecEventOnce(AppData::EVENT_FIRST_DUNGEON_END);
}

}  // namespace

// Measures against the selected quest's dungeon, whichever tenant calls: 3000 of 12000 is 25.
// Without such a quest the result is 0.
int Tenant::GetDungeonSearchRate(int value) {
    const Ref<Quest>& quest = Village().selectQuest_;
    if (!quest || !quest->dungeon_) return 0;
    return GameUtil::RateConvert(value, 0, quest->dungeon_->dungeonCntMax_, 0, 100, true);
}

// Does not add the member to tenantUserList_. The remark depends on that list still being empty
// when the first one enters a dungeon without progress.
void Tenant::EnterDungeon(const Ref<Character2>& human) {
    human->dungeonProgress_ = human->dungeonProgressPri_ = human->dungeonProgressEva_ = 0;
    human->GetCharacterData()->SetDungeonChargeNum(human);
    human->dungeonState_ = Character2::DUNGEONSTATE_SEARCH;
    human->dungeonStateCnt_ = 0;
    if (tenantUserList_.IsEmpty() && dungeonCnt_ == 0) RemarkOnDungeon(*human);
}

// A long dungeon with only one kind of object before its final treasure is worth a word, in one of two wordings.
void Tenant::RemarkOnDungeon(const Character2& firstToEnter) const {
    // The final treasure is left out of the count and of the search below, so at least six objects
    // are needed. The check also keeps end() - 1 valid there.
    if (dungeonObjList_.Size() - 1 < 5) return;
    const auto remarkIfWithout = [&](int mode, int event) {
        const auto& objects = dungeonObjList_.List();
        const auto isOfMode = [mode](const Array<int>& object) { return object[UserData::DP_MODE] == mode; };
        if (std::any_of(objects.begin(), objects.end() - 1, isOfMode)) return;
        if (const Ref<SubForm> talk = App().ExecEvent(event + GameUtil::Random(2))) {
            talk->humanCharaType_ = SubForm::TALK_TYPE_CHARA;
            talk->humanCharaIndex_ = firstToEnter.GetCharacterData()->id_;
        }
    };
    remarkIfWithout(UserData::OBJMODE_MONSTER, AppData::EVENT_DUNGEON_ONLY_TRESURE1);
    remarkIfWithout(UserData::OBJMODE_TREASURE, AppData::EVENT_DUNGEON_ONLY_MONSTER1);
}

bool Tenant::HasPartyInDungeon() const {
    // The list is the cheaper read: the record is read only for a facility that holds somebody.
    return !tenantUserList_.IsEmpty() && App().tenantData_[tenantDataId_]->role_ == TenantData::ROLE_DUNGEON;
}

// The order matters: the steps come first, then the spacing, which also renews the followers'
// percentages, and only then the objects, which test those percentages and may take a step back.
void Tenant::UpdateDungeon() {
    if (!HasPartyInDungeon()) return;

    const int furthest = AdvanceParty();
    KeepPartyApart();
    // The dungeon remembers the furthest point: a new party that starts at 0, or a tick in which
    // nobody moves, does not lower it.
    dungeonCnt_ = std::max(dungeonCnt_, furthest);
    UpdateDungeonObjects();
    if (dungeonCnt_ >= dungeonCntMax_) ReleaseParty();
    dungeonProgressEvaPri_ = dungeonProgressEva_;
    dungeonProgressEva_ = GameUtil::RateConvert(dungeonCnt_, 0, dungeonCntMax_, 0, 100, true);
}

// Returns the furthest progress of those who moved.
int Tenant::AdvanceParty() {
    int leaderSpeed = LEADER_SPEED;
    // The flags are from the last tick's KeepPartyApart. Counting stops at the first member not
    // queued, so only an unbroken queue pushes: with two behind, the leader makes 10 + 2 * 3 = 16,
    // or 32 on known ground.
    for (int i = 1; i < tenantUserList_.Size() && tenantUserList_[i]->dungeonFrontChara; ++i) leaderSpeed += PUSH_SPEED;
    for (const Ref<Character2>& member : tenantUserList_) member->dungeonFrontChara = false;

    int furthest = 0;
    bool anyLeft = false;
    for (int i = tenantUserList_.Size() - 1; i >= 0; --i) {
        const Ref<Character2> member = tenantUserList_[i];
        ++member->dungeonStateCnt_;
        if (member->dungeonState_ == Character2::DUNGEONSTATE_GIVEUP && member->dungeonStateCnt_ >= GIVEUP_TIME) {
            member->SetDungeonOutParabolaParam(baseAddress_);
            anyLeft = true;
        } else if (member->dungeonState_ == Character2::DUNGEONSTATE_SEARCH) {
            const bool onKnownGround = member->dungeonProgress_ < dungeonCnt_;
            member->dungeonProgressPri_ = member->dungeonProgress_;
            // The first in the list leads, at double speed while behind dungeonCnt_. Followers run
            // at a fixed 20 until the spacing stops them.
            member->dungeonProgress_ += i > 0 ? FOLLOWER_SPEED : onKnownGround ? 2 * leaderSpeed : leaderSpeed;
            member->dungeonProgressEva_ = GetDungeonSearchRate(member->dungeonProgress_);
            furthest = std::max(furthest, member->dungeonProgress_);
        }
    }
    // Furthest first, since index 0 is taken as the leader and KeepPartyApart measures each member
    // against the one before.
    if (anyLeft) ExchangeSort(tenantUserList_, [](const Ref<Character2>& member) { return -member->dungeonProgress_; });
    return furthest;
}

// Runs from front to back, so each limit uses a position already corrected. With the leader at
// 1000, a second at 850 goes back to 700 and a third at 650 to 400. Behind a leader at 10 the
// limit is -290, so followers start one after the other.
void Tenant::KeepPartyApart() {
    for (int i = 1; i < tenantUserList_.Size(); ++i) {
        Character2& member = *tenantUserList_[i];
        const int limit = tenantUserList_[i - 1]->dungeonProgress_ - SPACING;
        if (member.dungeonProgress_ > limit) {
            member.dungeonProgress_ = limit;
            member.dungeonFrontChara = true;
        }
        member.dungeonProgressEva_ = GetDungeonSearchRate(member.dungeonProgress_);
    }
}

void Tenant::UpdateDungeonObjects() {
    const int searched = GetDungeonSearchRate(dungeonCnt_);
    for (int i = dungeonObjList_.Size() - 1; i >= 0; --i) {
        const Array<int> object = dungeonObjList_[i];
        const bool isTimeUp = ++object[UserData::DP_STATECNT] >= OBJECT_TIME;
        switch (object[UserData::DP_STATE]) {
            case UserData::OBJSTATE_NORMAL:
                // Tests the furthest point reached so far, perhaps by an earlier party; whether a
                // present member stands at a monster is left to HasReached.
                if (searched >= object[UserData::DP_EVENT_CNT]) MeetDungeonObject(object);
                break;
            case UserData::OBJSTATE_FADEOUT:
                if (isTimeUp) dungeonObjList_.RemoveElementAt(i);
                break;
            case UserData::OBJSTATE_ITEM_OPEN1:
                for (const Ref<Character2>& member : tenantUserList_) {
                    if (HasReached(*member, object)) HoldBack(*member);
                }
                if (isTimeUp) ChangeObjectState(object, UserData::OBJSTATE_ITEM_OPEN2);
                break;
            default: break;
        }
    }
}

// A monster comes here in each tick until it is beaten, a treasure once, because it leaves
// OBJSTATE_NORMAL; the item is granted as the opening starts.
void Tenant::MeetDungeonObject(const Array<int>& object) {
    if (object[UserData::DP_MODE] == UserData::OBJMODE_MONSTER) {
        FightDungeonMonster(object);
    } else if (object[UserData::DP_MODE] == UserData::OBJMODE_TREASURE) {
        ChangeObjectState(object, UserData::OBJSTATE_ITEM_OPEN1);
        ItemObj::Proc_getTreasure2(object[UserData::DP_ITEM_TYPE], object[UserData::DP_ITEM_DATA]);
    }
}

// All who have reached the monster strike together, even when fewer blows would do.
void Tenant::FightDungeonMonster(const Array<int>& monster) {
    const bool isStrike = stateCnt_ % STRIKE_INTERVAL == 0;
    for (int i = tenantUserList_.Size() - 1; i >= 0; --i) {
        const Ref<Character2> member = tenantUserList_[i];
        if (!HasReached(*member, monster)) continue;
        if (isStrike) {
            --member->dungeonChargeNum_;
            --monster[UserData::DP_MONSTER_HP];
            UserData::SetDungeonBarChargeEff(member);
        }
        // Tested after each blow, from the rear forward. With 2 hit points and three members on
        // their last charge, the rearmost leaves 1 and gives up, the next leaves 0 and walks on
        // without a charge, and the leader still strikes.
        if (monster[UserData::DP_MONSTER_HP] < 1) {
            ChangeObjectState(monster, UserData::OBJSTATE_FADEOUT);
        } else if (!isStrike || member->dungeonChargeNum_ > 0) {
            HoldBack(*member);
        } else {
            member->dungeonState_ = Character2::DUNGEONSTATE_GIVEUP;
            member->dungeonStateCnt_ = 0;
        }
    }
}

// They come out one after the other.
void Tenant::ReleaseParty() {
    ChangeState(STATE_FADEOUT);
    for (int i = 0; i < tenantUserList_.Size(); ++i) {
        Character2& member = *tenantUserList_[i];
        member.FlagOff(Character2::FLG_NOTDISP);
        member.ChangeState(Character2::STATE_GOTENANT);
        // In list order the waits are 0, 5, 10 and so on; each is queued before the command to
        // leave.
        member.AddCommandWait(i * 5);
        member.AddCommandGoTenant(Character2::GOMODE_FREE);
    }
}

// With no quest selected the dungeon is demolished without reward, along with the dungeon quests
// that pointed to it; a monster quest merely ends its selection; otherwise the party has won.
void Tenant::CloseDungeon() {
    if (stateCnt_ < GameUtil::GetLast(AppData::EFF_SATSMOKEDEST_TIME)) return;
    const Int2 anchor = mapchips_[0]->address_;
    const Ref<Quest> quest = Village().selectQuest_;
    if (!quest) {
        TenantData::DestructTenant(anchor, false);
        RemoveQuestsWithoutDungeon(anchor);
    } else if (quest->GetQuestData()->type_ == QuestData::TYPE_MONSTER) {
        Quest::EndSelectQuest();
    } else {
        WinDungeonQuest(quest, anchor);
    }
}
