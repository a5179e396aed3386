/*
 * Drives the build mode of the game screen as a player would: choose a mode and a facility, put
 * the camera on a cell and press select. The outcome is read from the static state of TenantData,
 * the cells of the map, the money and the count of events run. Roads take two confirmations, one
 * for each end, and a move takes one for the building and one for its new place.
 */
#include "GameScreenFixture.h"

namespace {

class BuildModeTest : public GameScreenTest {
protected:
    void Choose(int mode, int facility) {
        TenantData::tenantBuildId = facility;
        TenantData::ChangeTBMode(mode);
        screen.ChangeState(GameForm::STATE_BUILD);
    }
    void Confirm(Int2 address) {
        // The cell under the camera is the one that select acts on, so it is set before the key is
        // handled. The second DecideKeyState, with no new click, ends the press so that it does
        // not reach a later step.
        Camera::camera_address = address;
        Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
        Canvas::GetInstance().DecideKeyState();
        screen._update(0);
        Canvas::GetInstance().DecideKeyState();
    }
};

// A facility, an object of the map or an item-collection place already stands on the cell.
TEST_F(BuildModeTest, RefusesWhatCannotBeBuilt) {
    Build(SHOP, {5, 5});
    Choose(TenantData::TBMODE_B_TENANT, SHOP);
    Confirm({5, 5});
    EXPECT_EQ(TenantData::tbmode_helpMsg, u"建設物があります");
    Map::CellAt(8, 5).state_ = Mapchip::STATE_MAPCHIPOBJ;
    Map::CellAt(10, 5).state_ = Mapchip::STATE_ITEMCOLLECT;
    for (const Int2 taken : {Int2{8, 5}, Int2{10, 5}}) {
        SCOPED_TRACE(testing::Message() << taken[0] << ", " << taken[1]);
        // Both cells give the same message as the shop did, so it is emptied to show that this
        // call wrote it.
        TenantData::tbmode_helpMsg = u"";
        EXPECT_FALSE(screen.ChBuild(taken, TenantData::TBMODE_B_TENANT, true));
        EXPECT_EQ(TenantData::tbmode_helpMsg, u"建設物があります");
    }
    Confirm({0, 0});
    EXPECT_EQ(TenantData::tbmode_helpMsg, u"街内を選択してください");
    EXPECT_EQ(Money(), 5000);

    // One short of the price: the event for lack of money runs and the cell stays empty, which
    // FacilityAt reports as -1.
    Money() = shop->GetBuildCost() - 1;
    Confirm({6, 6});
    EXPECT_EQ(Runs(AppData::EVENT_NONE_MONEY), 1);
    EXPECT_EQ(FacilityAt(6, 6), -1);
}

TEST_F(BuildModeTest, ARoadCanLeadIntoDebtAndIsRemovedForNothing) {
    Money() = 10;
    Choose(TenantData::TBMODE_B_ROAD1, ROAD);
    Confirm({4, 5});
    // The second end lies a row lower, yet (7, 5) becomes road. The stretch costs 40 with 10 in
    // hand, which leaves -30.
    Confirm({7, 6});
    EXPECT_EQ(Money(), -30);
    EXPECT_EQ(Map::CellAt(7, 5).state_, Mapchip::STATE_ROAD);

    Choose(TenantData::TBMODE_D_TENANT, ROAD);
    Confirm({5, 5});
    Confirm({7, 5});
    EXPECT_EQ(Money(), -30);
    EXPECT_EQ(Map::CellAt(4, 5).state_, Mapchip::STATE_ROAD);
    EXPECT_EQ(Map::CellAt(7, 5).state_, Mapchip::STATE_PLAIN);
}

// An overlap with the old place is refused without a word, also where another of the new cells, one checked before
// the overlapping one, holds a building.
TEST_F(BuildModeTest, AMoveCostsItsFeeAndMayNotOverlapTheOldPlace) {
    Build(HALL, {5, 5});  // on (4, 5) to (5, 6)
    Build(SHOP, {3, 5});
    Choose(TenantData::TBMODE_M_TENANT1, GROUND);
    Confirm({5, 5});
    const String prompt = TenantData::tbmode_helpMsg;
    // From (6, 5) the hall would cover (5, 5) to (6, 6), from (4, 4) it would cover (3, 4) to (4,
    // 5), where the shop holds (3, 5).
    for (const Int2 overlapping : {Int2{6, 5}, Int2{4, 4}}) {
        SCOPED_TRACE(testing::Message() << overlapping[0] << ", " << overlapping[1]);
        Confirm(overlapping);
        EXPECT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_M_TENANT2);
        EXPECT_EQ(TenantData::tbmode_helpMsg, prompt);
        EXPECT_EQ(TenantData::tbmode_helpMsgCnt, 0);
        EXPECT_EQ(FacilityAt(5, 5), HALL);
        EXPECT_EQ(Money(), 5000);
    }

    // The fee is 300, and the mode returns to picking a building.
    Confirm({9, 7});
    EXPECT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_M_TENANT1);
    EXPECT_EQ(Money(), 4700);
    EXPECT_EQ(FacilityAt(5, 5), -1);
    EXPECT_EQ(FacilityAt(9, 7), HALL);
}

}  // namespace
