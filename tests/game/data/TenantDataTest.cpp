/*
 * Covers the rules of facilities that need no map: parameters by level, stock, prices, items,
 * popularity, residents and the town's rank. Tests work on the shared facility records and, where
 * the count of standing buildings matters, add Tenant objects to the village's list through
 * Enlist. Several results are read from static members of TenantData and RankUpTerm, which hold
 * the outcome of the latest call only and must be read before the next one.
 */
#include <gmock/gmock.h>

#include "RecordFixture.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "game/data/RankUpTerm.h"
#include "game/world/Tenant.h"

using testing::ElementsAre;

namespace {

// Keeps the tests free of a grid by listing buildings in the village without placing them.
class TenantDataTest : public RecordTest {
protected:
    // In the village's list, but on no map.
    Ref<Tenant> Enlist(Facility facility) {
        // Only the facility is filled in. A test that needs an address or a bonus sets it on the
        // returned object, which is the one in the list.
        const auto tenant = New<Tenant>();
        tenant->tenantDataId_ = facility;
        village.tenantList_.AddElement(tenant);
        return tenant;
    }
};

TEST_F(TenantDataTest, ParametersFollowTheLevelAndAreCapped) {
    EXPECT_THAT(shop->tenantParam_, ElementsAre(100, 10, 5, 20));
    shop->SetLv(3);
    // Level 3 lies halfway through the ranges in the shop's row: 100 to 300 gives 200, 10 to 50
    // gives 30, and 5 to 10 gives 7 with the fraction dropped.
    EXPECT_THAT(shop->tenantParam_, ElementsAre(200, 30, 7, 40));
    // 200 + 1000 stops at 600, and 40 - 62 = -22 stops at -10. The extra amounts aren't kept: the
    // next SetLv starts from the level again.
    shop->UpdateTenantParam({1000, 0, 0, -62});
    EXPECT_THAT(shop->tenantParam_, ElementsAre(600, 30, 7, -10));

    // Outside the levels of play the ends of the ranges hold, for the uses needed as well.
    shop->SetLv(0);
    EXPECT_THAT(shop->tenantParam_, ElementsAre(100, 10, 5, 20));
    EXPECT_EQ(shop->GetNextLvUpNum(), 10);
    shop->SetLv(7);
    EXPECT_THAT(shop->tenantParam_, ElementsAre(300, 50, 10, 60));
    EXPECT_EQ(shop->GetNextLvUpNum(), 50);
}

TEST_F(TenantDataTest, TheStockStaysBetween0And99) {
    const auto& flowers = app.tenantData_[FLOWERS];
    // Releasing from an empty stock changes neither the count nor the state.
    TenantData::ReleaseTenant(FLOWERS);
    EXPECT_EQ(flowers->haveNum_, 0);
    EXPECT_EQ(flowers->state_, TenantData::STATE_UNFINDED);

    TenantData::GetTenant(FLOWERS);
    EXPECT_THAT((FixedArray{flowers->haveNum_, flowers->state_}), ElementsAre(1, TenantData::STATE_HAVE));
    EXPECT_TRUE(flowers->new_);
    // The stock is set to its limit directly, and one more building leaves it there.
    flowers->haveNum_ = 99;
    TenantData::GetTenant(FLOWERS);
    EXPECT_EQ(flowers->haveNum_, 99);
}

TEST_F(TenantDataTest, AnAdventurerRaisesPricesFromTheMomentTheyAreFound) {
    shop->flag_ |= TenantData::FLAG_ROOT_BOW | TenantData::FLAG_ROOT_CASTLE | TenantData::FLAG_JB_SALE;
    shop->tenantParamTUseUp_[TenantData::TP_PRICE] = 9;
    bo->ChangeState(CharacterData::STATE_FINDED);
    // The test asks for no update itself. The price has to be refreshed by the time ChangeState
    // returns, so that the first question already gets the new value. The second adventurer, a
    // trader, brings it a tenth higher, from 130 to 143.
    EXPECT_EQ(shop->GetTenantParam(TenantData::TP_PRICE), 130);
    app.characterData_[2]->ChangeState(CharacterData::STATE_FINDED);
    EXPECT_EQ(shop->GetTenantParam(TenantData::TP_PRICE), 143);
}

TEST_F(TenantDataTest, FarmersCheapenDecorations) {
    EXPECT_EQ(app.tenantData_[FLOWERS]->GetBuildCost(), 1000);
    // Each of the first three farmers takes a quarter of the full 1000 off. The fourth changes
    // nothing, so building never becomes free.
    const FixedArray costs{750, 500, 250, 250};
    for (int i = 0; i < costs.Length(); ++i) {
        // The job is set before the adventurer is found, so that the change of state already
        // counts a farmer.
        CharacterData::SetJob(app.characterData_[i], FARMER);
        app.characterData_[i]->ChangeState(CharacterData::STATE_FINDED);
        EXPECT_EQ(app.tenantData_[FLOWERS]->GetBuildCost(), costs[i]);
    }
    // The discount is for decorations; the shop still costs its 500.
    EXPECT_EQ(shop->GetBuildCost(), 500);
}

TEST_F(TenantDataTest, UsesEarnALevelAndTheSurplusCarriesOver) {
    for (int i = 0; i < 9; ++i) shop->AddTenantUserNum();
    EXPECT_FALSE(shop->isLvUp_);
    shop->AddTenantUserNum();
    EXPECT_TRUE(shop->isLvUp_);
    // The eleventh use comes while the level-up is still waiting, and it must not be lost.
    shop->AddTenantUserNum();

    TenantData::SetTenantLvUpParam(shop, Enlist(SHOP));
    // 11 uses less the 10 needed leave 1 toward the next level, which needs 20.
    EXPECT_THAT((FixedArray{shop->lv_, shop->tenantUserNum_, shop->GetNextLvUpNum()}), ElementsAre(2, 1, 20));
    // The last row holds the gains from level 1 to 2: the price goes from 100 to 150, the next
    // value from 10 to 20, and the third from 5 to 6.
    EXPECT_THAT(TenantData::tenantItemParam[2], ElementsAre(50, 10, 1));

    shop->SetLv(TenantData::TENANTLV_MAX);
    shop->LvUp();
    EXPECT_EQ(shop->lv_, TenantData::TENANTLV_MAX);
    app.tenantData_[HALL]->AddTenantUserNum();
    // The hall's row has 0 and 0 where the shop's has its 10 and 50 needed uses. A need of zero
    // means no levels at all, not one that is met at the first use.
    EXPECT_FALSE(app.tenantData_[HALL]->isLvUp_);
}

TEST_F(TenantDataTest, AnItemCountsHalfOrDoubleAndIsKeptBehindTheCap) {
    const auto tenant = Enlist(SHOP);
    // Returns the row of gains as shown to the player, which can be less than what the record
    // keeps.
    const auto give = [&](int category, FixedArray<int, 3> gains) {
        const auto item = New<ItemData>();
        item->type2_ = category;
        item->tenantItemUp_ = gains;
        TenantData::SetTenantItemParam(shop, item, tenant);
        return TenantData::tenantItemParam[2];
    };
    // The same item counts in full, by half or double, depending on its category. Halves are
    // dropped, so 3 and 1 become 1 and 0.
    EXPECT_THAT(give(0, {3, 1, 0}), ElementsAre(3, 1, 0));
    EXPECT_THAT(give(1, {3, 1, 0}), ElementsAre(1, 0, 0));
    EXPECT_THAT(give(2, {3, 1, 0}), ElementsAre(6, 2, 0));
    EXPECT_EQ(TenantData::tenantItemCombi, TenantData::TICOMBI_SUCCESS);

    // The neighbours' bonus already brings charm to its cap, so the item's 4 show as 0.
    tenant->bonusValue_[TenantData::TP_CHARM] = 16;
    EXPECT_THAT(give(0, {0, 0, 4}), ElementsAre(0, 0, 0));
    EXPECT_EQ(TenantData::tenantItemCombi, TenantData::TICOMBI_ALL0);
    // The record adds up the three items above, 3 + 1 + 6 = 10 and 1 + 0 + 2 = 3, and keeps the 4
    // charm that had no visible effect.
    EXPECT_THAT(shop->tenantParamTUseUp_, ElementsAre(10, 3, 4, 0));

    // Far behind the cap, a gain stops where the record's 16 bits do, so that a save brings it back as it was.
    shop->tenantParamTUseUp_[TenantData::TP_PRICE] = TenantData::TUSEUP_MAX - 1;
    give(0, {3, 1, 0});
    ByteArrayOutputStream saved;
    shop->Serialize(saved);
    // Cleared so that the values checked below can only have come from the saved bytes.
    shop->tenantParamTUseUp_.Fill(0);
    ByteArrayInputStream loaded(saved.ToByteArray());
    shop->Deserialize(loaded);
    EXPECT_THAT(shop->tenantParamTUseUp_, ElementsAre(TenantData::TUSEUP_MAX, 4, 4, 0));
}

TEST_F(TenantDataTest, EachBuildingOfAKindAddsHalfThePopularityUntilNextMonth) {
    const auto gainOf = [&](Facility facility) {
        const auto tenant = Enlist(facility);
        TenantData::SetBuildTownPopular(tenant, app.tenantData_[facility]);
        return tenant->build_townPopular;
    };
    TenantData::UpdateTownPopular();
    // The gain halves with each further shop and drops the fraction, 5 to 2 and 2 to 1, but
    // doesn't fall below 1. The house, which starts from 0, is not lifted to 1. Kinds are counted
    // separately, so the flowers start at their full 30.
    for (const int gain : {20, 10, 5, 2, 1, 1}) EXPECT_EQ(gainOf(SHOP), gain);
    EXPECT_EQ(gainOf(FLOWERS), 30);
    EXPECT_EQ(gainOf(HOUSE), 0);
    TenantData::UpdateTownPopular();
    EXPECT_EQ(gainOf(SHOP), 20);

    // Entry 1 of the list is the second shop, which brought 10. Demolishing it takes back what
    // that building gave, not the 20 of the first.
    TenantData::SetDestructTownPopular(village.tenantList_[1]);
    EXPECT_EQ(village.addTPPList_[0][UserData::TPP_ADD], -10);
}

TEST_F(TenantDataTest, NewEquipmentIsAnnouncedOverItsOwnShops) {
    const auto armoury = Enlist(ARMOURY);
    const auto other = Enlist(SHOP);
    // The armoury deals in weapons here, whatever its name suggests: new armour leaves it silent,
    // and the sword below gives it one message.
    app.armourData_[0]->ChangeState(ArmourData::STATE_FINDED);
    EXPECT_TRUE(armoury->tenantFukidashi.IsEmpty());
    app.weaponData_[1]->ChangeState(WeaponData::STATE_FINDED);
    EXPECT_EQ(armoury->tenantFukidashi.Size(), 1);
    EXPECT_TRUE(other->tenantFukidashi.IsEmpty());
}

TEST_F(TenantDataTest, AHouseReturnsToTheStockOnceWhenItsResidentLeaves) {
    TenantData::tenantData_myhomes = {app.tenantData_[HOUSE]};
    Vector<Ref<CharacterData>> hopeful;
    // Both have the same value, yet only Ann is listed, because Bo hasn't been found.
    ann->niconicoValue_ = bo->niconicoValue_ = 50;
    TenantData::EnumerateMyHomeChara(hopeful);
    EXPECT_THAT(hopeful.List(), ElementsAre(ann));

    const auto house = Enlist(HOUSE);
    // The address has to be set before the resident moves in, as SetMyHomeParam copies it into the
    // adventurer's record.
    house->baseAddress_ = {3, 4};
    TenantData::SetMyHomeParam(house, ann);
    EXPECT_THAT(ann->myHouse_, ElementsAre(3, 4, CharacterData::MYHOME_STATE_HAVE, 0));

    TenantData::RemoveMyHomeParam(house);
    // The second call finds no resident and must not return another house to the stock, so the
    // count below is 1.
    TenantData::RemoveMyHomeParam(house);
    EXPECT_THAT(ann->myHouse_, ElementsAre(0, 0, CharacterData::MYHOME_STATE_NOTHAVE, 0));
    EXPECT_EQ(app.tenantData_[HOUSE]->haveNum_, 1);
    EXPECT_EQ(app.tenantData_[HOUSE]->state_, TenantData::STATE_HAVE);
    // Being without a house isn't enough to be listed again. The call also empties the list it is
    // given, which still held Ann.
    TenantData::EnumerateMyHomeChara(hopeful);
    EXPECT_TRUE(hopeful.IsEmpty());
}

TEST_F(TenantDataTest, ARankNeedsAllFourTerms) {
    app.rankUpTerm_ = ParseAll<RankUpTerm>({u"0|Hamlet|0&1&2&3|500&2&1&3|0", u"1|Three terms|4&5&6|0&0&0|0"});
    // Exactly the 500 that the first term asks for, so reaching a value is enough. Three of the
    // terms hold now, and the flowers added below complete the fourth.
    village.monthSellTop = 500;
    for (const Facility facility : {SHOP, HALL, HOUSE}) Enlist(facility);
    EXPECT_FALSE(RankUpTerm::ChRankUpTerm(0));
    EXPECT_THAT(RankUpTerm::rankUpTerm_ch, ElementsAre(true, true, true, false));

    Enlist(FLOWERS);
    EXPECT_TRUE(RankUpTerm::ChRankUpTerm(0));
    // At the highest rank there is nothing left to reach, so no row is looked up and the answer is
    // no.
    EXPECT_FALSE(RankUpTerm::ChRankUpTerm(RankUpTerm::RANK_MAX));
    EXPECT_THAT(RankUpTerm::rankUpTerm_value, ElementsAre(500, 2, 1, 0));
    // The second row lists only three terms. It can't be met, since a missing fourth doesn't count
    // as fulfilled.
    EXPECT_FALSE(RankUpTerm::ChRankUpTerm(1));
}

TEST_F(TenantDataTest, ARankUpIsCelebratedAndDated) {
    app.save_->ints[AppData::SAVEI_YEAR] = 7;
    app.save_->ints[AppData::SAVEI_MONTH] = 2;
    village.nowRank_ = 4;
    RankUpTerm::UpRank(true);
    // A repeated call must not raise the rank again or set off the next event: the rank goes from
    // 4 to 5 and stays there.
    RankUpTerm::UpRank(true);
    EXPECT_EQ(village.nowRank_, 5);
    // The entry is indexed by the rank before the rise, 4, and holds the year and month from the
    // save's integers.
    EXPECT_THAT(village.tpClear_[UserData::TPCLEAR_TRANK][4], ElementsAre(7, 2));
    EXPECT_EQ(app.eventNum_[AppData::EVENT_RANKUP1 + 4], 1);
    EXPECT_EQ(app.eventNum_[AppData::EVENT_RANKUP1 + 5], 0);
}

TEST(BuildCursor, APassingMessageLastsTwentyFrames) {
    // The mode is set first, because its standing text is what comes back once the passing message
    // has run out. Both are static, so no fixture is needed.
    TenantData::ChangeTBMode(TenantData::TBMODE_B_ROAD2);
    TenantData::SetHelpMsg(u"passing");
    // 19 updates leave the message up, and the twentieth, below, replaces it.
    for (int frame = 0; frame < 19; ++frame) TenantData::UpdateHelpMsg();
    EXPECT_EQ(TenantData::tbmode_helpMsg, u"passing");
    TenantData::UpdateHelpMsg();
    EXPECT_EQ(TenantData::tbmode_helpMsg, u"どこまで敷きますか");
}

}  // namespace
