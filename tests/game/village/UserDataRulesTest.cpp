/*
 * Checks the village's rules through direct calls on UserData: popularity, town points, arrivals,
 * collisions, the magic pot, presents and the shop. Popularity works over time:
 * AddTownPopularPoint only queues a change, Update_addTPP counts the ticks and applies it when it
 * is due, and the new value may then bring a bonus from popularBonus_. The other rules answer at
 * once from the records and the date that a test has set, so those must be filled in before the
 * call.
 */
#include <gmock/gmock.h>

#include <set>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/PopularBonus.h"
#include "game/data/WindowItem.h"
#include "game/village/BareVillage.h"

namespace {

using testing::ElementsAre;
using VillageRules = BareVillage;

TEST_F(VillageRules, PopularityChangesAfterTheDelayOfItsSource) {
    game.popularBonus_ = MakeTable<PopularBonus>(0);
    // The popularity starts at 50. The two changes from TPPID_CHARA fall due at tick 10, and this
    // one at tick 25, although it was queued first: -45 + 30 = -15.
    village.AddTownPopularPoint(30, true, UserData::TPPID_TENANT_BUILD);
    village.AddTownPopularPoint(-200, true, UserData::TPPID_CHARA);
    village.AddTownPopularPoint(5, false, UserData::TPPID_CHARA);
    // The ticks add up over the calls, so the checks below look at ticks 9, 10, 24 and 25.
    const auto after = [&](int ticks) {
        while (ticks-- > 0) village.Update_addTPP();
        return village.townPopuarPoint_;
    };
    EXPECT_EQ(after(9), 50);
    EXPECT_EQ(after(1), -45) << "the loss stops at -50, and the gain comes after it";
    EXPECT_EQ(after(14), -45);
    EXPECT_EQ(after(1), -15);
    EXPECT_TRUE(village.addTPPList_.IsEmpty());
    ASSERT_EQ(UserData::effBtmBar.Size(), 1);
    // 30 - 200 = -170: the amounts asked for are shown, not the 100 points really lost, and the 5
    // was queued without being shown.
    EXPECT_EQ(UserData::effBtmBar[0], (FixedArray{0, 3, -170})) << "the two that show have merged";
}

TEST_F(VillageRules, ABonusThatQueuesAChangeDisturbsNoOther) {
    game.save_->strs = {u"Testvale"};
    game.popularBonus_ = MakeTable<PopularBonus>(2);
    for (const Ref<PopularBonus>& bonus : game.popularBonus_) bonus->termValue_ = 100;
    // This script queues 7 more points while Update_addTPP is still at work on the queue, which
    // must not upset the 1 point that is waiting there.
    game.popularBonus_[0]->execsScript_ = {{EventData::SCR_TOWNPOPULAR, 7}};
    game.popularBonus_[1]->execsScript_ = EventScript(0);
    village.AddTownPopularPoint(60, false, UserData::TPPID_CHARA);
    village.AddTownPopularPoint(1, false, UserData::TPPID_TENANT_BUILD);

    // At tick 10 the popularity is 50 + 60 = 110, enough for both bonuses, yet only the first may
    // come.
    for (int tick = 0; tick < 10; ++tick) village.Update_addTPP();
    EXPECT_EQ(game.popularBonus_[0]->state_, PopularBonus::STATE_FINDED);
    EXPECT_EQ(game.popularBonus_[1]->state_, PopularBonus::STATE_UNFINDED) << "one bonus for each change";
    EXPECT_TRUE(village.townPopularBarLock_);

    for (int tick = 0; tick < 20; ++tick) village.Update_addTPP();
    // Each change counts once; a lost or repeated one would show in the sum.
    EXPECT_EQ(village.townPopuarPoint_, 50 + 60 + 1 + 7);
    EXPECT_EQ(game.popularBonus_[1]->state_, PopularBonus::STATE_FINDED);
}

// A bonus comes, with its news, as soon as the popularity reaches its value, not only past it.
TEST_F(VillageRules, ABonusComesAtExactlyItsPopularity) {
    game.save_->strs = {u"Testvale"};
    game.popularBonus_ = MakeTable<PopularBonus>(1);
    const Ref<PopularBonus> bonus = game.popularBonus_[0];
    bonus->termValue_ = 100;
    bonus->execsScript_ = EventScript(0);
    struct Case {
        int add, popularity;
        bool comes;
    };
    village.townPopuarPoint_ = 90;
    // The cases build on each other: 90 + 9 = 99 falls one short, and 1 more reaches the value.
    // The change is applied at once, so no ticks are needed.
    for (const Case c : {Case{9, 99, false}, Case{1, 100, true}}) {
        SCOPED_TRACE(c.popularity);
        village.AddTownPopularPointNow(c.add, false);
        ASSERT_EQ(village.townPopuarPoint_, c.popularity);
        EXPECT_EQ(bonus->state_, c.comes ? PopularBonus::STATE_FINDED : PopularBonus::STATE_UNFINDED);
        EXPECT_EQ(bonus->new_, c.comes);
        EXPECT_EQ(village.townPopularBarLock_, c.comes) << "the news holds the bar while it shows";
    }
}

// Town points are spent and earned within 0 and 999; a price above what is left takes what is left.
TEST_F(VillageRules, TownPointsStayWithinTheirRange) {
    struct Case {
        int before, add, after;
    };
    // Each case runs twice, as an addition and as a subtraction of the opposite amount, and both
    // must stop at the same limits: 997 + 5 gives 999, 10 - 20 gives 0.
    for (const Case c : {Case{997, 5, 999}, {10, -20, 0}, {10, -10, 0}, {0, -1, 0}, {500, -499, 1}, {0, 999, 999}}) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.add);
        village.townPoint_ = c.before;
        village.AddTownPoint(c.add);
        EXPECT_EQ(village.townPoint_, c.after);
        village.townPoint_ = c.before;
        village.SubTownPoint(-c.add);
        EXPECT_EQ(village.townPoint_, c.after);
    }
    village.townPoint_ = 10;
    // A price equal to all that is left can still be paid.
    EXPECT_TRUE(village.ChPayTownPoint(10));
    EXPECT_FALSE(village.ChPayTownPoint(11));
}

TEST_F(VillageRules, ThoseAwayTheLongestArriveFirst) {
    game.characterData_ = MakeTable<CharacterData>(6);
    // No fresh record is ready to arrive, and the answer is then -1 instead of an id.
    EXPECT_EQ(UserData::GetAppearCharaId(), -1);

    // Adventurers 4 and 5 have been away the longest, but 4 has not been found yet and 5 is
    // already in the village. That leaves 1 and 2, tied at 5 months, and either may be drawn.
    const FixedArray<int, 6> monthsAway = {3, 5, 5, 1, 9, 9};
    for (const Ref<CharacterData>& adventurer : game.characterData_) {
        adventurer->townOutMonth_ = monthsAway[adventurer->id_];
        adventurer->state_ = adventurer->id_ == 4 ? CharacterData::STATE_UNFINDED : CharacterData::STATE_FINDED;
    }
    const Ref<Character2> present = New<Character2>();
    present->charaDataId_ = 5;
    game.humans_.AddElement(present);

    std::set<int> arrivals;
    for (int i = 0; i < 50; ++i) arrivals.insert(UserData::GetAppearCharaId());
    EXPECT_THAT(arrivals, ElementsAre(1, 2));
}

TEST_F(VillageRules, FightersArePushedOutOfEachOther) {
    UserData::SetCollisionPos();
    EXPECT_EQ(UserData::GetCollisionData(UserData::COLLISIONID_PLAYER_BATTLE), (FixedArray{-30, 30, 30, 30}));

    struct Case {
        const char* what;
        Vector3D from;
        int cellsApart;
        bool giant;
        Vector3D to;
    };
    // The mover is put 30 from the other along the axis on which they are further apart, and 15
    // along the other axis. In the first case the differences are 10 in x and -5 in z, so it lands
    // at x 0 + 30 and z 5 - 15 = -10. A giant of size 3 pushes by 40 and 20. Without any
    // difference in x there is no side to choose, and the mover returns to old_pos.
    for (const Case& c : {
             Case{"along x", {10, 0, 0}, 0, false, {30, 0, -10}},
             {"along z", {-5, 0, 15}, 1, false, {-15, 0, 35}},
             {"out of a giant", {10, 0, 0}, 0, true, {40, 0, -15}},
             {"in line: back to where it was", {0, 0, 9}, 0, false, {70, 0, 80}},
             {"clear of the other", {31, 0, 0}, 0, false, {31, 0, 0}},
             {"in cells far apart", {10, 0, 0}, 2, false, {10, 0, 0}},
         }) {
        SCOPED_TRACE(c.what);
        const Ref<Character2> mover = New<Character2>();
        mover->pos_ = c.from;
        mover->old_pos = {70, 0, 80};
        // Neighbouring cells still collide, as the second case shows; two cells apart, the
        // positions are not compared.
        mover->address_ = {c.cellsApart, 0};
        const Ref<Character2> other = New<Character2>();
        other->pos_ = {0, 0, 5};
        if (c.giant) {
            other->objType_ = Character2::OBJTYPE_MONSTER;
            other->objSize_ = 3;
        }
        UserData::Collision_proc(mover, other);
        EXPECT_EQ(mover->pos_, c.to);
        // Only the first argument is moved, so the order of the two matters.
        EXPECT_EQ(other->pos_, Vector3D(0, 0, 5));
    }
}

TEST_F(VillageRules, ThePotDigestsOneMaterialAWeek) {
    village.mpotParam_[UserData::MPOTP_MATERIAL] = 3;
    village.mpotParam_[UserData::MPOTP_M1_ADD] = 2;
    // Weeks are counted through, with 4 to a month and 48 to a year: month 11, week 3 of year 0 is
    // 11 x 4 + 3 = 47, and the next year starts at 48.
    village.mpotParam_[UserData::MPOTP_LASTSEE] = 47;
    struct Case {
        int year, month, week, digested;
    };
    // After one week a third of the gain is still less than 1.
    for (const Case c : {Case{0, 11, 2, 0}, {0, 11, 3, 0}, {1, 0, 0, 0}, {1, 0, 1, 2}, {1, 5, 0, 3}}) {
        SetDate(c.year, c.month, c.week);
        EXPECT_EQ(village.IsOpenMPotDevelWindow(), c.digested) << c.year << '/' << c.month << '/' << c.week;
    }

    // One week has passed without a whole point of gain. If opening the window noted the week now,
    // a player who looks in every week would never receive the gain.
    SetDate(1, 0, 0);
    const auto before = village.mpotParam_;
    village.OpenMPotDevelWindow();
    EXPECT_EQ(village.mpotParam_, before) << "the weeks go on counting";
}

TEST_F(VillageRules, ARecipeNeedsEveryElement) {
    const Ref<MagicPotRecipe> recipe = New<MagicPotRecipe>();
    recipe->mpotParam_ = {5, 0, 0, 2};
    // Plenty of one element does not make up for another: M4 is one short, so the recipe is
    // refused.
    village.mpotParam_[UserData::MPOTP_M1] = 900;
    village.mpotParam_[UserData::MPOTP_M4] = 1;
    EXPECT_FALSE(village.ChPayMagicPotPoint(recipe));
    village.mpotParam_[UserData::MPOTP_M4] = 2;
    // This call only asks; the points go in SubMagicPotPoint, once: 900 - 5 = 895 and 2 - 2 = 0.
    ASSERT_TRUE(village.ChPayMagicPotPoint(recipe));
    village.SubMagicPotPoint(recipe);
    EXPECT_EQ(village.mpotParam_[UserData::MPOTP_M1], 895);
    EXPECT_EQ(village.mpotParam_[UserData::MPOTP_M4], 0);
}

TEST_F(VillageRules, TheLastItemGivenAwayLeavesItsList) {
    game.itemData_ = MakeTable<ItemData>(2);
    game.itemData_[1]->haveNum_ = 2;
    WindowList list = {game.itemData_[0], game.itemData_[1]};
    // Each call gives away one, so the first leaves 1 in hand and the item listed. Only the item
    // given is looked at: item 0 stays in the list with none in hand.
    UserData::PresentItem(game.itemData_[1], list);
    EXPECT_EQ(list.Size(), 2);
    UserData::PresentItem(game.itemData_[1], list);
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(list[0].As<ItemData>()->id_, 0);
}

// An item reaches the shop once the village has the rank that the table gives it, and is new there; one without a
// rank never does.
TEST_F(VillageRules, TheShopStocksAnItemFromItsRankOn) {
    game.itemData_ = MakeTable<ItemData>(3);
    for (const int id : {0, 1, 2}) {
        // The -1 has to be told apart from a rank, since every village rank is above it and a
        // plain comparison would stock the item from the start.
        game.itemData_[id]->rankShop_ = FixedArray{2, 3, -1}[id];
        game.itemData_[id]->stockMax_ = 10;
    }
    const auto stocks = [&] {
        std::vector<int> rest;
        for (const Ref<ItemData>& item : game.itemData_) rest.push_back(item->restNum_);
        return rest;
    };
    village.nowRank_ = 1;
    village.StockShopItem();
    EXPECT_THAT(stocks(), ElementsAre(0, 0, 0));
    village.nowRank_ = 2;
    village.StockShopItem();
    // The amount itself is left open; only the arrival of some stock is asked for.
    EXPECT_GT(game.itemData_[0]->restNum_, 0);
    EXPECT_TRUE(game.itemData_[0]->new_);
    EXPECT_EQ(game.itemData_[1]->restNum_, 0);
    village.nowRank_ = 3;
    village.StockShopItem();
    EXPECT_GT(game.itemData_[1]->restNum_, 0);
    EXPECT_EQ(game.itemData_[2]->restNum_, 0);
}

TEST(VillagePresents, ScoreAndGains) {
    EXPECT_EQ(UserData::GetUpParamEva(1, 3, 0, 0), 72);
    EXPECT_EQ(UserData::GetUpParamEva(5, 1, 0, 2), 10) << "a step down counts only for its type";
    EXPECT_EQ(UserData::GetUpParamEva(0, 9, 0, 0), 100);
    EXPECT_EQ(UserData::GetUpParamEva_Item(1, 3), 37);
    EXPECT_EQ(UserData::GetUpParamEva_Item(-1, 12), 50);

    struct Case {
        int score, satisfaction, effort, tier;
    };
    // The gains and the tier have separate limits: 24 and 25 both give a satisfaction of 3, but
    // the tier rises from 0 to 1 between them.
    for (const Case c :
         {Case{0, 2, 0, 0}, {24, 3, 0, 0}, {25, 3, 0, 1}, {34, 4, 1, 1}, {70, 6, 3, 2}, {100, 9, 6, 2}}) {
        EXPECT_EQ(UserData::GetUpParamutUpAndNicoNico(c.score), (FixedArray{c.satisfaction, c.effort})) << c.score;
        EXPECT_EQ(UserData::GetUpParamIndex(c.score), c.tier) << c.score;
    }
}

}  // namespace
