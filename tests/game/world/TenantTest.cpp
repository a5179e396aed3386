/*
 * Checks a facility's timers, ids and accounts. The first tests use a bare Tenant, and the others
 * need the small village map for its data tables, its cells and the saved month. Several results
 * are worked out by ChangeState on entering a state, so the inputs are set before it is called.
 */
#include "game/world/Tenant.h"

#include <gtest/gtest.h>

#include "game/main/SmallMapFixture.h"

using testing::ElementsAre;

namespace {

TEST(Tenant, ShowsItsBalloonsOneAfterAnother) {
    Tenant shop;
    shop.RegistFukidashi(Tenant::TF_TYPE_EQUIP_STOCK);
    // A type already waiting is not added again: the stock balloon is shown for 60 ticks in all.
    shop.RegistFukidashi(Tenant::TF_TYPE_EQUIP_STOCK);
    // Position 0 puts this one ahead of the waiting balloon.
    shop.RegistFukidashi(Tenant::TF_TYPE_OPEN, 0);
    for (const auto& [type, ticks] :
         {std::pair{Tenant::TF_TYPE_OPEN, 44}, std::pair{Tenant::TF_TYPE_EQUIP_STOCK, 60}}) {
        for (int tick = 0; tick < ticks; ++tick) {
            // The second number counts updates from 0. The 44th update removes the opening
            // balloon, and the next one starts at 0.
            ASSERT_EQ(shop.tenantFukidashi.FirstElement(), (Int2{type, tick}));
            shop.Update_fukidashi();
        }
    }
    EXPECT_TRUE(shop.tenantFukidashi.IsEmpty());
}

TEST(Tenant, ArmsADungeonRunByItsTreasureLevel) {
    // Each level above 1 adds 1200: level 2 gives 9600 + 1200 = 10800 and level 9 gives 9600 + 8 *
    // 1200 = 19200. Level 0 counts as 1, and level 12 gets no more than level 9.
    for (const auto& [level, length] : {std::pair{0, 9600}, {1, 9600}, {2, 10800}, {9, 19200}, {12, 19200}}) {
        Tenant dungeon;
        dungeon.treasureLv_ = level;
        dungeon.dungeonCnt_ = 500;
        dungeon.ChangeState(Tenant::STATE_NORMAL);
        EXPECT_EQ(dungeon.dungeonCntMax_, length) << level;
        EXPECT_EQ(dungeon.dungeonCnt_, 0);
    }
}

using TenantInVillageTest = SmallMapTest;

TEST_F(TenantInVillageTest, BuildersShortenTheConstructionToATenth) {
    app.jobData_[PORTER]->jobBonusType_ = JobData::JBTYPE_BUILDER;
    // With everyone in the builders' job, the number of characters found is the number of
    // builders.
    for (const Ref<CharacterData>& chara : app.characterData_) chara->jobId_ = PORTER;
    // Each builder takes off 30 percent, down to 10 percent at the least, and fractions are
    // dropped: 95 * 40 / 100 = 38, and 9 * 10 / 100 = 0.
    for (const auto& [time, builders, expected] :
         {std::tuple{100, 0, 100}, {100, 1, 70}, {100, 2, 40}, {100, 3, 10}, {100, 4, 10}, {9, 4, 0}, {95, 2, 38}}) {
        for (int i = 0; i < app.characterData_.Length(); ++i) {
            app.characterData_[i]->state_ = i < builders ? BaseData::STATE_FINDED : BaseData::STATE_UNFINDED;
        }
        app.tenantData_[SHOP]->buildTime_ = time;
        Tenant site;
        site.tenantDataId_ = SHOP;
        site.ChangeState(Tenant::STATE_BUILD);
        EXPECT_EQ(site.buildTime_, expected) << time << " with " << builders;
    }
}

TEST_F(TenantInVillageTest, TakesTheSmallestFreeIdsAndCountsEachKindApart) {
    // Asking for an id does not reserve it, so the first shop still gets this one.
    const int first = Tenant::GetUniqueId();
    const Ref<Tenant> shop1 = Build(SHOP, {4, 4});
    const Ref<Tenant> shop2 = Build(SHOP, {6, 4});
    const Ref<Tenant> flowers = Build(FLOWERS, {8, 4});
    EXPECT_THAT((std::vector{shop1->uid_, shop2->uid_, flowers->uid_}), ElementsAre(first, first + 1, first + 2));
    EXPECT_THAT((std::vector{shop1->tenantUId_, shop2->tenantUId_, flowers->tenantUId_}), ElementsAre(0, 1, 0));

    TenantData::DestructTenant({4, 4}, false);
    const Ref<Tenant> shop3 = Build(SHOP, {10, 4});
    // Both numbers of the demolished shop are free again and are taken before higher ones.
    EXPECT_EQ(shop3->uid_, first);
    EXPECT_EQ(shop3->tenantUId_, 0);
}

TEST_F(TenantInVillageTest, CountsTheIncomeOfTheYearSoFar) {
    const Ref<Tenant> shop = Build(SHOP, {4, 4});
    for (const int month : {0, 1, 2}) {
        // Money is booked under the saved month, so the month has to be set before each entry.
        SaveInt(AppData::SAVEI_MONTH) = month;
        shop->RecordAddMoney(100 * (month + 1));
        shop->RecordSubMoney(10);
    }
    SaveInt(AppData::SAVEI_MONTH) = 1;
    // Month 2 already has entries, but the sum stops at the current month.
    EXPECT_EQ(shop->GetRecordIncome(), 100 + 200 - 20);
    SaveInt(AppData::SAVEI_MONTH) = 11;
    EXPECT_EQ(shop->GetRecordIncome(), 600 - 30);
    shop->RecordReset();
    EXPECT_EQ(shop->GetRecordIncome(), 0);
}

}  // namespace
