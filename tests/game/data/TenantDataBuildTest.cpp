/*
 * Tests building, demolishing, paving and moving on a real grid of cells. The fixture adds a map
 * of plain ground to the game's records, and the helpers shorten the calls into TenantData, which
 * works on static state: the grid, the town's bounds and the starting point of a road. Tests place
 * buildings, then read the cells, the neighbours' bonuses and the village's list to see what a
 * change did to its surroundings.
 */
#include <gmock/gmock.h>

#include "RecordFixture.h"
#include "game/data/MapchipData.h"
#include "game/form/GameForm.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"

using testing::ElementsAre;

namespace {

// Bare ground of 12 by 12 cells; the town is the cells from 2 to 9 on both axes.
class TenantDataBuildTest : public RecordTest {
protected:
    static constexpr int SIZE = 12;

    TenantDataBuildTest() {
        app.mapchipData_ = ParseAll<MapchipData>({u"0|Chip|-1|0|0|0|0"});
        app.frmGame_ = New<GameForm>();
        app.map_ = New<Map>();
        app.map_->mapPlainValue_ = NewArray2<uint8_t>(SIZE, SIZE);
        // These static handles would otherwise still point to the records of an earlier test, as
        // the tables are parsed anew each time.
        TenantData::tenantData_plain = app.tenantData_[GROUND];
        TenantData::tenantData_road = app.tenantData_[ROAD];
        Map::MAPCHIP_WNUM = Map::MAPCHIP_HNUM = SIZE;
        Map::MAPCHIP_SPOS = NewArray2<Int2>(SIZE, SIZE);
        // The corners lie one cell outside the town: between 1 and 10, not counting either, are
        // the cells 2 to 9.
        Map::TOWN_ADDRESS = {Map::Rect{{1, 10}, {10, 1}}};
        app.mapchip_ = NewArray2<Ref<Mapchip>>(SIZE, SIZE);
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // The grid is indexed by row first, while Mapchip, Int2 and CellAt take x first.
                app.mapchip_[y][x] = New<Mapchip>(x, y);
                app.mapchip_[y][x]->BuildRoad(GROUND);
            }
        }
    }
    // The grid is static state of Map and would outlive the records that its cells refer to.
    ~TenantDataBuildTest() override { Map::DropGrid(); }

    // Takes the facility before the address, the reverse of TenantData::Build. The last true marks
    // a building placed by the player, which can go through construction.
    static Ref<Tenant> Build(Facility facility, Int2 address, int inversion = 0) {
        return TenantData::Build(address, facility, inversion, true, true);
    }
    // Paving takes two calls: the first stores the starting cell in static state, the second runs
    // from there to `to` and returns the number of cells newly laid.
    static int Pave(Int2 from, Int2 to, Facility surface = ROAD) {
        TenantData::BuildRoadFirstSelect(from);
        return TenantData::BuildRoad(to, surface);
    }
    static bool IsRoad(int x, int y) { return Map::CellAt(x, y).state_ == Mapchip::STATE_ROAD; }
};

TEST_F(TenantDataBuildTest, ABuildingCoversItsFootprintAndLeavesItWhole) {
    // With the inversion of 1 the armoury covers (4,5) and (5,5), so it extends to the left of its
    // address and not down to (5,6).
    const auto armoury = Build(ARMOURY, {5, 5}, 1);
    EXPECT_EQ(Map::CellAt(4, 5).tenant_, armoury);
    EXPECT_EQ(Map::CellAt(5, 6).tenant_, nullptr);
    EXPECT_THAT((FixedArray{Map::CellAt(4, 5).mapchipFrame_, Map::CellAt(5, 5).mapchipFrame_}), ElementsAre(1, 3));
    EXPECT_EQ(armoury->state_, Tenant::STATE_NORMAL);

    app.frmGame_->flg_allDraw = false;
    // The cell below is bare, so nothing is demolished and no redraw is asked for. The next call
    // names a cell other than the building's address and still takes down the whole building.
    TenantData::DestructTenant({5, 6}, false);
    EXPECT_FALSE(app.frmGame_->flg_allDraw);
    TenantData::DestructTenant({4, 5}, false);
    EXPECT_TRUE(app.frmGame_->flg_allDraw);
    EXPECT_EQ(Map::CellAt(5, 5).state_, Mapchip::STATE_PLAIN);
    EXPECT_TRUE(village.tenantList_.IsEmpty());
}

TEST_F(TenantDataBuildTest, OnlyThePlayersBuildingGoesThroughConstruction) {
    EXPECT_EQ(Build(SHOP, {3, 3})->state_, Tenant::STATE_BUILD);
    EXPECT_EQ(TenantData::Build({6, 6}, SHOP, 0, true, false)->state_, Tenant::STATE_NORMAL);
}

TEST_F(TenantDataBuildTest, ARoadRunsAlongTheLongerAxisAndSkipsWhatStands) {
    Build(FLOWERS, {4, 3});
    // Four columns against two rows, so the road runs along row 3 from x = 6 to 2. That is five
    // cells, less the one with the flowers.
    EXPECT_EQ(Pave({6, 3}, {2, 5}), 4);
    EXPECT_TRUE(IsRoad(2, 3));
    // Two cells either way. The road runs down column 6 from y = 3 to 5, and as (6,3) is paved
    // already, only two are new.
    EXPECT_EQ(Pave({6, 3}, {8, 5}), 2) << "a tie runs down the column";
    EXPECT_TRUE(IsRoad(6, 5));

    TenantData::DestructRoadFirstSelect({3, 3});
    // The far end lies off the map and the run simply stops. Of the cells from x = 3 on, 3, 5 and
    // 6 are road; the flowers at 4 are passed over and stay.
    EXPECT_EQ(TenantData::DestructRoad({40, 3}), 3);
    EXPECT_TRUE(IsRoad(2, 3));
    EXPECT_NE(Map::CellAt(4, 3).tenant_, nullptr);
}

TEST_F(TenantDataBuildTest, NoKindOfRoadLeavesTheTown) {
    // Row 8 and row 9 are laid and the town ends there. Toward the left it is the same with x = 3
    // and x = 2.
    EXPECT_EQ(Pave({3, 8}, {3, 20}, BOARDWALK), 2);
    EXPECT_EQ(Pave({3, 4}, {-5, 4}, BOARDWALK), 2);
    EXPECT_FALSE(IsRoad(3, 10));

    TenantData::BuildRoadFirstSelect({5, 8});
    // With the last argument true the town's bounds don't apply, and the result fits the rows 8 to
    // 11, up to the edge of the grid.
    EXPECT_EQ(TenantData::BuildRoad({5, 20}, ROAD, false, true), 4);
}

TEST_F(TenantDataBuildTest, EachNeighbourRaisesAShopOnceAndEachRoadCellAddsCharm) {
    const auto hall = Build(HALL, {5, 5});  // x from 4 to 5, y from 5 to 6
    Build(FLOWERS, {6, 5});
    Build(FLOWERS, {6, 7});
    Build(FLOWERS, {8, 5});
    // Flowers give the hall 5 on the price and 3 on charm. Those at (6,5) and, diagonally, (6,7)
    // count once each, however many of the hall's cells they touch; those at (8,5) are too far
    // off. That makes 10 and 6.
    EXPECT_THAT(hall->bonusValue_, ElementsAre(10, 0, 6));
    EXPECT_EQ(hall->tenantBonusList_.Size(), 2);
    EXPECT_THAT(Build(SHOP, {3, 5})->bonusValue_, ElementsAre(0, 4, 0));

    hall->tenantFukidashi.RemoveAllElements();
    // Recomputing the bonuses with nothing changed must not announce anything. The list is emptied
    // first, because the building above may have left entries in it.
    TenantData::UpdateTenantAroundBonus(true);
    EXPECT_TRUE(hall->tenantFukidashi.IsEmpty());

    Pave({2, 4}, {9, 4});
    TenantData::DestructTenant({6, 7}, true);
    // One bed of flowers is left, with 5 and 3. The road on row 4 touches the hall with the four
    // cells from x = 3 to 6, corners included, at 2 charm each. The price bonus fell from 10 to 5
    // and charm rose from 6 to 11, hence one message down and one up.
    EXPECT_THAT(hall->bonusValue_, ElementsAre(5, 0, 3 + 4 * 2));
    EXPECT_THAT(hall->tenantFukidashi.List(),
                ElementsAre(Int2{Tenant::TF_TYPE_DOWN_PRICE, 0}, Int2{Tenant::TF_TYPE_UP_CHARM, 0}));
}

TEST_F(TenantDataBuildTest, AMovedBuildingKeepsItsIdentity) {
    // The order matters: the first step keeps what has to survive, then the old building goes, the
    // new one is built, and the last step hands the kept data over. The old object stays readable
    // after it is demolished because the caller's Ref still holds it.
    const auto move = [](const Ref<Tenant>& tenant, Int2 to) {
        TenantData::ProcMoveTenant1(tenant);
        TenantData::DestructTenant(tenant->baseAddress_, false);
        const auto moved = Build(static_cast<Facility>(tenant->tenantDataId_), to);
        TenantData::ProcMoveTenant2(moved);
        return moved;
    };
    const auto neighbour = Build(SHOP, {8, 8});
    Build(FLOWERS, {2, 2});
    const auto flowers = Build(FLOWERS, {4, 2});
    flowers->records_[11] = {30, 40};
    TenantData::DestructTenant({2, 2}, false);

    const auto moved = move(flowers, {7, 8});
    EXPECT_EQ(moved->uid_, flowers->uid_);
    EXPECT_THAT(moved->records_[11], ElementsAre(30, 40));
    // The neighbour's bonus entry names the kind and the old building's tenantUId_, so the moved
    // building goes by the number it had before.
    EXPECT_THAT(neighbour->tenantBonusList_.List(), ElementsAre(Int2{FLOWERS, flowers->tenantUId_}));

    const auto house = Build(HOUSE, {3, 3});
    TenantData::SetMyHomeParam(house, bo);
    // The level is set after the resident has moved in, since SetMyHomeParam fills the array.
    // After the move only the address in it has changed, to (5,6).
    bo->myHouse_[CharacterData::MHP_HOUSELV] = 1;
    EXPECT_EQ(move(house, {5, 6})->myHomeCharaDataId_, bo->id_);
    EXPECT_THAT(bo->myHouse_, ElementsAre(5, 6, CharacterData::MYHOME_STATE_HAVE, 1));
}

}  // namespace
