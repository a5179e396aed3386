// Where nests may open, what a cleared quest books, how a facility opens, and how a treasure box is opened.
#include <set>
#include <utility>

#include "game/agent/AgentFixture.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/WeaponData.h"
#include "game/form/GameForm.h"
#include "game/main/PopupMessage.h"
#include "game/world/ItemObj.h"
#include "game/world/Quest.h"

using testing::ElementsAre;

namespace {

class WorldRules : public AgentTest {
protected:
    // The base fixture leaves no form in place, so one is made here, and the grub is marked as
    // found and allowed to appear.
    WorldRules() {
        app.frmGame_ = New<GameForm>();
        app.monsterData_[GRUB]->state_ = MonsterData::STATE_FINDED;
        app.monsterData_[GRUB]->isAppearWindow_ = true;
    }

    // Gives the kinds in the order in which the messages were queued, so a test can check order
    // and number at once.
    std::vector<int> Popups() const {
        std::vector<int> kinds;
        for (const Ref<PopupMessage>& popup : app.popupMessages_) kinds.push_back(popup->kind);
        return kinds;
    }
};

// The town's fence runs round columns 1 to 10 of rows 1 to 6.
TEST_F(WorldRules, ANestOpensOnlyAwayFromTheTownAndOtherNests) {
    struct Case {
        const char* what;
        int maType;
        Int2 address;
        int refusal;  // -1 when it opens
    };
    // The cases build on one another, because a nest that opens stays. The one at (5, 8) is what
    // refuses (9, 12), four cells off both ways, and the quest's at (7, 10), two cells off both
    // ways. For (10, 14) a distance of five columns is enough, and for a quest's nest at (2, 14)
    // three are.
    for (const Case& c : {
             Case{"below the fence", MAA::MATYPE_NORMAL, {5, 7}, 0},
             Case{"a row further", MAA::MATYPE_NORMAL, {5, 8}, -1},
             Case{"beside the fence, with open ground above", MAA::MATYPE_NORMAL, {11, 1}, -1},
             Case{"four cells from a nest both ways", MAA::MATYPE_NORMAL, {9, 12}, 1},
             Case{"five columns from a nest", MAA::MATYPE_NORMAL, {10, 14}, -1},
             Case{"a quest's, two cells from a nest", MAA::MATYPE_QUEST, {7, 10}, 2},
             Case{"a quest's, three cells from a nest", MAA::MATYPE_QUEST, {2, 14}, -1},
         }) {
        SCOPED_TRACE(c.what);
        // The code of the last refusal is static and is not cleared by a success, so it is reset
        // before each attempt.
        MAA::GMAB_ERROR_LINE = -1;
        const Ref<MAA> nest = MAA::GenerateMonsterAppearBox(c.maType, c.address);
        EXPECT_EQ(MAA::GMAB_ERROR_LINE, c.refusal);
        EXPECT_EQ(nest != nullptr, c.refusal == -1);
    }
    EXPECT_EQ(app.monsters_.Size(), 3) << "one monster each early in the first year, none for a quest";
    // Four of the seven cases opened, the quest's nest last, hence index 3.
    EXPECT_EQ(app.monsterAppearAreas_[3]->state_, MAA::STATE_QUEST);

    // The fourth monster fills the world for ordinary nests.
    AddMonster({0, 15});
    MAA::GMAB_ERROR_LINE = -1;
    // This place is also too near the nest at (5, 8), yet no refusal code is set: the number of
    // monsters is tested before the distance.
    EXPECT_FALSE(MAA::GenerateMonsterAppearBox(MAA::MATYPE_NORMAL, {3, 10})) << "the world is full";
    EXPECT_EQ(MAA::GMAB_ERROR_LINE, -1);
    // A quest's nest opens in spite of the full world.
    EXPECT_TRUE(MAA::GenerateMonsterAppearBox(MAA::MATYPE_QUEST, {0, 8}));
}

TEST_F(WorldRules, AClearedQuestBooksItsPointsAndTheOmensItPasses) {
    app.questData_ = {New<QuestData>(), New<QuestData>()};
    app.questData_[1]->id_ = 1;
    app.questData_[1]->type_ = QuestData::TYPE_MONSTER;
    struct Case {
        int questDataId, before, after;
        std::vector<int> popups;
    };
    // Quest 1, of the monster type, brings 100 points and quest 0 brings 50. An omen shows when
    // the points pass its mark, and reaching 300 exactly is enough. Going from 480 to 530 passes
    // the last mark, but 500 to 600 does not, so a mark already reached is not announced again.
    for (const Case& c : {Case{1, 200, 300, {UserData::PUPID_BOSS_APPEAR1}}, Case{1, 299, 399, {29}},
                          Case{0, 399, 449, {30}}, Case{0, 480, 530, {31}}, Case{1, 500, 600, {}}}) {
        SCOPED_TRACE(c.before);
        // Leaves just the messages of the current case to compare.
        app.popupMessages_.RemoveAllElements();
        village.questPoint_ = c.before;
        Quest::ClearQuest(app.questData_[c.questDataId]);
        EXPECT_EQ(village.questPoint_, c.after);
        EXPECT_EQ(Popups(), c.popups);
    }
    // Quest 0 was cleared twice and quest 1 three times. The five together make questNum_, and the
    // dungeon count takes the two of quest 0.
    EXPECT_THAT((std::vector{village.questNum_, village.questDungeonCnt_, app.questData_[1]->clearNum_}),
                ElementsAre(5, 2, 3));

    app.questData_[1]->flag_ = QuestData::FLAG_QUEST_BOSS;
    // Having the boss quest on offer is what stops the points for the ordinary quest cleared next.
    const Ref<Quest> boss = Quest::GenerateQuest(app.questData_[1], {0, 0});
    Quest::ClearQuest(app.questData_[0]);
    EXPECT_EQ(village.questPoint_, 600) << "no points while a boss is on offer";
    // Clearing the boss raises the rank and again adds no points.
    Quest::ClearQuest(app.questData_[1]);
    EXPECT_EQ(village.questRank_, 1);
    EXPECT_EQ(village.questPoint_, 600);

    village.selectQuest_ = boss;
    // Ann is marked as taking part, so that ending the quest has a flag to clear.
    ann->flag_ |= CharacterData::FLAG_JOINQUEST;
    Quest::EndSelectQuest();
    EXPECT_TRUE(app.quests_.IsEmpty());
    EXPECT_FALSE(ann->Check(CharacterData::FLAG_JOINQUEST));
}

// A dropped box may hold any item whose level has come, known or not, but only equipment not found yet.
TEST_F(WorldRules, ABoxHoldsKnownItemsButOnlyEquipmentNotFoundYet) {
    app.itemData_ = {New<ItemData>(), New<ItemData>()};
    app.itemData_[1]->id_ = 1;
    for (const Ref<ItemData>& item : app.itemData_) {
        item->flag_ = ItemData::FLAG_QUEST;
        item->rankQuest_ = 0;
        item->state_ = ItemData::STATE_FINDED;
    }
    for (const Ref<WeaponData>& weapon : app.weaponData_) {
        weapon->flag_ = WeaponData::FLAG_QUEST;
        weapon->rankQuest_ = 0;
        // Weapon 0 is known and the others are not, which gives one weapon that must not drop and
        // at least one that may.
        weapon->state_ = weapon->id_ == 0 ? WeaponData::STATE_FINDED : WeaponData::STATE_UNFINDED;
    }
    // Without the quest flag neither armour nor accessories can be drawn, which leaves the draws
    // to items and weapons.
    for (const Ref<ArmourData>& armour : app.armourData_) armour->flag_ = 0;
    for (const Ref<AccessoryData>& accessory : app.accessoryData_) accessory->flag_ = 0;
    ASSERT_GT(app.weaponData_.Length(), 1);

    const Ref<C> finder = AddHuman({5, 10});
    const Ref<C> fallen = AddMonster({5, 10});
    std::set<std::pair<int, int>> dropped;
    // The contents are drawn at random. With so few kinds to choose from, 500 drops make it very
    // unlikely that a permitted one is missed.
    for (int drop = 0; drop < 500; ++drop) {
        // A null result means that nothing was dropped, and it does not count.
        if (const Ref<ItemObj> box = ItemObj::RegistDropItem3_here(finder, fallen))
            dropped.emplace(box->treasureType_, box->treasureDataId_);
    }
    app.itemObjs_.RemoveAllElements();
    EXPECT_TRUE(dropped.contains({ItemObj::TREASURE_ITEM, 0})) << "an item that the village knows";
    EXPECT_FALSE(dropped.contains({ItemObj::TREASURE_WEAPON, 0})) << "a weapon that it has found";
    EXPECT_TRUE(dropped.contains({ItemObj::TREASURE_WEAPON, 1}));
}

TEST_F(WorldRules, AFinishedBuildingOpensWithItsOwnEvents) {
    shop->flag_ |= TenantData::FLAG_ROOT_MAGIC;
    app.tenantData_[FLOWERS]->type_ = TenantData::TYPE_RESIDENT;
    const auto open = [&](Facility kind) {
        const Ref<Tenant> tenant = AddFacility(kind, {3, 3});
        tenant->state_ = Tenant::STATE_BUILD;
        // With no building time left, a single Update completes the facility.
        tenant->buildTime_ = 0;
        tenant->Update();
        EXPECT_EQ(tenant->state_, Tenant::STATE_NORMAL);
        return tenant;
    };
    // Answers in the order of the events given, true for each that has run.
    const auto ran = [&](std::initializer_list<int> events) {
        std::vector<bool> seen;
        for (const int event : events) seen.push_back(app.CheckAlreadyEvent(event));
        return seen;
    };

    // The house has to open first: the event for the town's popularity must still be unseen here,
    // and the shop sets it off below.
    const Ref<Tenant> house = open(FLOWERS);
    EXPECT_TRUE(house->tenantFukidashi.IsEmpty());
    EXPECT_THAT(ran({AppData::EVENT_TOWONPOPULAR, AppData::EVENT_FIRST_BUILD_RESIDENT}), ElementsAre(false, true));

    EXPECT_EQ(open(SHOP)->tenantFukidashi[0], (Int2{Tenant::TF_TYPE_OPEN, 0}));
    // The shop carries the magic flag alone, so the school and museum events stay unseen.
    EXPECT_THAT(ran({AppData::EVENT_TOWONPOPULAR, AppData::EVENT_TENANT_ASE_MAGIC, AppData::EVENT_NEWS_BUILD_MAGIC,
                     AppData::EVENT_TENANT_ASE_SCHOOL, AppData::EVENT_NEWS_BUILD_MUSEUM}),
                ElementsAre(true, true, true, false, false));
    // A second shop with the same flag must not repeat the event.
    open(SHOP);
    EXPECT_EQ(app.eventNum_[AppData::EVENT_TENANT_ASE_MAGIC], 1) << "once in a game";
}

// A box grants its treasure once its lid is open; a dungeon grants at once, and tells of the first weapon.
TEST_F(WorldRules, ATreasureIsGrantedOnceAndTheBoxGoes) {
    const Ref<ItemObj> box = New<ItemObj>();
    box->treasureType_ = ItemObj::TREASURE_ACCESSORY;
    box->ChangeState(ItemObj::STATE_DISCOVER);
    // Runs one update fewer than the first entry of DISCOVER_ANIME. The update after the loop is
    // the one that grants the treasure, and it still returns false because the box remains for a
    // while.
    for (int tick = 1; tick < ItemObj::DISCOVER_ANIME[0]; ++tick) ASSERT_FALSE(box->Update());
    EXPECT_NE(app.accessoryData_[0]->state_, AccessoryData::STATE_FINDED);
    EXPECT_FALSE(box->Update());
    EXPECT_EQ(app.accessoryData_[0]->state_, AccessoryData::STATE_FINDED);
    EXPECT_THAT(Popups(), ElementsAre(UserData::PUPID_GET_ARMOUR)) << "an accessory is announced as armour";
    // Starts at the number of updates made so far. The call that returns true ends the loop
    // uncounted, so the total is ticks + 1, which must equal the last entry of the table.
    int ticks = ItemObj::DISCOVER_ANIME[0];
    while (!box->Update()) ++ticks;
    EXPECT_EQ(ticks + 1, GameUtil::GetLast(ItemObj::DISCOVER_ANIME));

    box->treasureType_ = ItemObj::TREASURE_WEAPON;
    // Granting from a box leaves the first-weapon event alone, and so the next call can still show
    // that the dungeon's way of granting sets it off.
    box->Proc_getTreasure();
    EXPECT_FALSE(app.CheckAlreadyEvent(AppData::EVENT_FIRST_WEAPON));
    ItemObj::Proc_getTreasure2(ItemObj::TREASURE_WEAPON, 1);
    EXPECT_TRUE(app.CheckAlreadyEvent(AppData::EVENT_FIRST_WEAPON));
    EXPECT_EQ(app.weaponData_[1]->state_, WeaponData::STATE_FINDED);
}

}  // namespace
