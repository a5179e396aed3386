/*
 * Checks which quests a village offers, what treasures they hide, how a party and a running hunt
 * are rated, and how the quest rank is dated. Most tests fill just the tables that their question
 * reads and call UserData directly; the last one starts a whole game, because generating a quest
 * needs a map with room for it. Many answers are drawn at random, so the tests draw repeatedly and
 * judge the set or the count of the results.
 */
#include <gmock/gmock.h>

#include <set>

#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/data/WeaponData.h"
#include "game/village/BareVillage.h"
#include "game/world/MAA.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "support/game/GameHarness.h"

namespace {

using testing::ElementsAre;

class VillageQuests : public BareVillage {
protected:
    // Collects the different ids from a hundred draws, so a quest that comes up only now and then
    // is seen too.
    std::set<int> Offers(int type) {
        std::set<int> ids;
        for (int i = 0; i < 100; ++i) ids.insert(village.GetStartQuest(type)->id_);
        return ids;
    }
};

TEST_F(VillageQuests, OffersTheRanksBossAndThenTheOneBeatenLeast) {
    game.monsterData_ = MakeTable<MonsterData>(3);
    game.questData_ = MakeTable<QuestData>(3);
    for (const Ref<QuestData>& quest : game.questData_) {
        quest->type_ = QuestData::TYPE_MONSTER;
        quest->flag_ = QuestData::FLAG_QUEST_BOSS;
        // Quest, rank and boss share one number, so the id that is offered tells both the rank and
        // the monster behind it.
        quest->appearRank_ = quest->monster_bossData_ = quest->id_;
    }
    village.questPoint_ = UserData::QUEST_BOSS;
    village.questRank_ = 2;
    EXPECT_THAT(Offers(QuestData::TYPE_MONSTER), ElementsAre(2));

    // With all three beaten, the rank no longer decides: monsters 1 and 2 have one defeat each
    // against two for monster 0, and quest 1 wins although the village is at rank 2.
    game.monsterData_[0]->dieCnt_total_ = 2;
    game.monsterData_[1]->dieCnt_total_ = game.monsterData_[2]->dieCnt_total_ = 1;
    EXPECT_THAT(Offers(QuestData::TYPE_MONSTER), ElementsAre(1)) << "the earlier wins a tie";
    village.questRank_ = 5;
    EXPECT_THAT(Offers(QuestData::TYPE_MONSTER), ElementsAre(1)) << "a rank without a boss";
}

TEST_F(VillageQuests, OffersARareDungeonOnlyAfterOrdinaryOnes) {
    game.questData_ = MakeTable<QuestData>(4);
    game.questData_[1]->flag_ = QuestData::FLAG_QUEST_RARE_DUNGEON;
    // Above the village's rank, so quest 3 stays out of the draws below.
    game.questData_[3]->appearRank_ = 1;
    // A hundred draws do not bring the rare quest 1, so drawing alone does not make it due; the
    // count set to 7 below does, and that draw puts it back to 0.
    EXPECT_THAT(Offers(QuestData::TYPE_DUNGEON), ElementsAre(0, 2));

    village.questDungeonCnt_ = 7;
    EXPECT_EQ(village.GetStartQuest(QuestData::TYPE_DUNGEON)->id_, 1);
    EXPECT_EQ(village.questDungeonCnt_, 0);

    // No quest in the table appears at rank 2, and those of lower ranks do not stand in, so there
    // is nothing to draw from.
    village.questRank_ = 2;
    EXPECT_THROW(village.GetStartQuest(QuestData::TYPE_DUNGEON), InvalidOperationException);
}

TEST_F(VillageQuests, HidesEachPieceOnceAndTheBestAtTheEnd) {
    game.itemData_ = MakeTable<ItemData>(1);
    game.itemData_[0]->flag_ = ItemData::FLAG_QUEST;
    game.armourData_ = MakeTable<ArmourData>(0);
    game.accessoryData_ = MakeTable<AccessoryData>(0);
    game.weaponData_ = MakeTable<WeaponData>(4);
    for (const Ref<WeaponData>& weapon : game.weaponData_) {
        weapon->flag_ = WeaponData::FLAG_QUEST;
        weapon->rankQuest_ = weapon->id_;
    }
    // Already found, so weapon 0 must not be hidden again.
    game.weaponData_[0]->state_ = WeaponData::STATE_FINDED;
    WeaponData::initQuestWeapon = game.weaponData_[3];
    const auto weapon = [](int id) { return Int2{UserData::GETID_WEAPON, id}; };

    // The first dungeon gives initQuestWeapon, even though its rank of 3 is above the level 1
    // asked for.
    EXPECT_EQ(village.GetQuestItemList(1, 1)[0], weapon(3)) << "the very first dungeon";

    // One quest done ends the rule for the first dungeon, and the ordinary choice applies.
    village.questNum_ = 1;
    int rareEndings = 0;
    for (int dungeon = 0; dungeon < 100; ++dungeon) {
        const Array<Int2> treasures = village.GetQuestItemList(1, 60);
        const bool rareEnding = treasures[59] == weapon(2);
        rareEndings += rareEnding;
        ASSERT_EQ(std::ranges::count(treasures, weapon(1)), 1);
        // This accounts for all 60 places: weapon 1 takes one, weapon 2 may take the last, and the
        // item fills the other 58 or 59. Neither weapon 0 nor weapon 3 can therefore have turned
        // up.
        ASSERT_EQ(std::ranges::count(treasures, Int2{UserData::GETID_ITEM, 0}), rareEnding ? 58 : 59);
    }
    // The better piece at the end is left to chance, so only a lower bound is asked for.
    EXPECT_GT(rareEndings, 85);
}

TEST_F(VillageQuests, RatesAPartyByItsSizeAndLevels) {
    game.characterData_ = MakeTable<CharacterData>(1);
    const Ref<QuestData> quest = New<QuestData>();
    struct Case {
        int members, levelsEach, type, difficulty, comment;
    };
    // The difficulty counts in hundreds against the party's score. In the fifth case 15 + 14 = 29,
    // and 29 - 8 = 21 gives comment 4; the sixth leaves 29 - 7 = 22 and gives 5. The first two
    // cases lie either side of another limit, and a dungeon answers 6 where a hunt with the same
    // numbers answers 0.
    for (const Case c : {
             Case{2, 5, QuestData::TYPE_MONSTER, 599, 1},
             {2, 5, QuestData::TYPE_MONSTER, 600, 0},
             {2, 5, QuestData::TYPE_DUNGEON, 600, 6},
             {4, 2, QuestData::TYPE_MONSTER, 200, 2},   // 30 * 16 / 100 - 2
             {6, 10, QuestData::TYPE_MONSTER, 800, 4},  // (30 * 50 + 70 * 20) / 100 - 8
             {6, 10, QuestData::TYPE_MONSTER, 700, 5},
             {12, 99, QuestData::TYPE_MONSTER, 16200, 3},  // both scores at their limits: 170 - 162
         }) {
        // The one character in the table joins as often as the case has members, so a single
        // record sets the levels of the whole party.
        village.joinQuestList_.List().assign(c.members, 0);
        // The levels are split over two entries, 5 as 1 + 4, so a rating that reads only one of
        // them fails.
        game.characterData_[0]->lv_ = {1, c.levelsEach - 1};
        quest->type_ = c.type;
        quest->evaQuest_ = c.difficulty;
        EXPECT_EQ(village.GetQuestJoinCommentIndex(quest), c.comment) << c.members << " against " << c.difficulty;
    }
}

TEST_F(VillageQuests, RatesAHuntByTheMonstersLeft) {
    const Ref<QuestData> hunt = New<QuestData>();
    hunt->type_ = QuestData::TYPE_MONSTER;
    hunt->monster_num_ = 11;
    const Ref<Quest> quest = New<Quest>();
    EXPECT_EQ(UserData::GetQuestContinueCommentIndex(nullptr, hunt), 3);
    // Both the quest and its maa_ may be null: without a quest the answer is 3, with a quest that
    // has no maa_ yet it is 4.
    EXPECT_EQ(UserData::GetQuestContinueCommentIndex(quest, hunt), 4);

    quest->maa_ = New<MAA>();
    quest->maa_->appearNumSum_ = 10;
    // The comment rises with the monsters still alive, here out of an appearNumSum_ of 10; 7 and 8
    // lie either side of the last limit.
    for (const auto& [alive, comment] : {std::pair{1, 0}, {2, 1}, {4, 2}, {7, 3}, {8, 4}}) {
        quest->maa_->appearNum_ = alive;
        EXPECT_EQ(UserData::GetQuestContinueCommentIndex(quest, hunt), comment) << alive << " alive";
    }
}

TEST_F(VillageQuests, DatesTheLastRankWithoutLeavingIt) {
    SetDate(9, 4, 0);
    village.questRank_ = UserData::QUESTRANK_MAX - 1;
    // This call climbs to the last rank and dates entry 4; the second one finds the village
    // already there, keeps the rank and dates entry 5.
    village.UpQuestRank();
    SetDate(10, 2, 0);
    village.UpQuestRank();
    EXPECT_EQ(village.questRank_, UserData::QUESTRANK_MAX);
    EXPECT_EQ(village.tpClear_[UserData::TPCLEAR_QRANK][4], (Int2{9, 4}));
    EXPECT_EQ(village.tpClear_[UserData::TPCLEAR_QRANK][5], (Int2{10, 2}));
}

// A rare dungeon hides its treasures one level better than an ordinary one drawn alike, up to the best level; the
// party's experience follows the level.
TEST(VillageQuestsInPlay, ARareDungeonIsOneTreasureLevelBetter) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    UserData& village = play.Village();
    Ref<QuestData> dungeon;
    for (const Ref<QuestData>& quest : play.App().questData_) {
        if (!dungeon && quest->type_ == QuestData::TYPE_DUNGEON && !quest->Check(QuestData::FLAG_QUEST_RARE_DUNGEON))
            dungeon = quest;
    }
    ASSERT_TRUE(dungeon);
    const int flag = dungeon->flag_;
    // The level is drawn first: with one seed both kinds draw alike, wherever on the map each then finds room.
    const auto level = [&](bool rare, int64_t seed) {
        dungeon->flag_ = rare ? flag | QuestData::FLAG_QUEST_RARE_DUNGEON : flag;
        GameUtil::random.SetSeed(seed);
        const Ref<Quest> quest = village.GenerateQuest(QuestData::TYPE_DUNGEON, dungeon);
        // Stands for a map on which the quest found no place, which the search for a seed below
        // passes over.
        if (!quest) return -1;
        EXPECT_EQ(quest->dungeon_->treasureLv_, quest->treasureLv_);
        return quest->treasureLv_;
    };
    struct Case {
        int ranks, luck;
        bool best;  // whether the ordinary dungeon is already at the best level
    };
    // The first case leaves a level free above the ordinary dungeon; the second, with high ranks
    // and luck, starts at the best level, where a rare one cannot gain.
    for (const Case c : {Case{0, 0, false}, Case{5, 30, true}}) {
        SCOPED_TRACE(c.ranks);
        village.nowRank_ = village.questRank_ = c.ranks;
        for (const Ref<CharacterData>& adventurer : play.App().characterData_) {
            adventurer->baseParam_[CharacterData::BP_LUCK] = c.luck;
        }
        // Tries seeds until the ordinary dungeon finds room. The seed that worked is kept, as the
        // rare dungeon must draw from the same one to be comparable.
        int64_t seed = 0;
        int ordinary = -1;
        while (ordinary < 0 && seed < 100) ordinary = level(false, ++seed);
        ASSERT_GE(ordinary, 0) << "no room for a dungeon";
        EXPECT_EQ(ordinary == QuestData::TREASURELV_MAX, c.best);
        EXPECT_EQ(level(true, seed), c.best ? ordinary : ordinary + 1);
    }
    dungeon->flag_ = flag;
}

}  // namespace
