/*
 * Checks step costs, routes and candidate cells on grids drawn as pictures or made at random. The
 * results of a search stay in the grid's own cells (cost, done and from), so one RouteSearch can
 * search and another can read the route afterwards. Search_main needs ClearNodeData first and then
 * a start cell of cost 0, while RouteSearchMain prepares the cells itself. The town's rectangle
 * and index are static, so the tests that depend on a town set both.
 */
#include "game/world/RouteSearch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/agent/Character2.h"
#include "game/village/UserData.h"
#include "game/world/ListSteps.h"
#include "game/world/Map.h"
#include "support/game/RouteMaps.h"

namespace {

using testing::ElementsAre;
// Doubles as the limit of an unrestricted search.
constexpr int UNREACHED = RouteSearch::UNREACHED;

std::vector<int> CostsFrom(const MapchipGrid& grid, Int2 start, int limitCost = UNREACHED) {
    RouteSearch routes(grid);
    routes.ClearNodeData();
    // The grid is indexed by row and then column, while start is (x, y). This must follow
    // ClearNodeData, which resets the costs.
    grid[start[1]][start[0]]->cost = 0;
    routes.Search_main(limitCost);
    std::vector<int> costs;
    ForEachCell(grid, [&](const Mapchip& cell) { costs.push_back(cell.cost); });
    return costs;
}

TEST(RouteSearch, PricesAStepByTheCellLeftAndTheAxis) {
    // Sideways, leaving '=' costs 5 and leaving '.' costs 50, so the fourth cell costs 10 + 50 =
    // 60. Downwards the prices are 7 and 70: 14 + 70 = 84.
    EXPECT_THAT(CostsFrom(GridFromPicture({"==.=E="}), {0, 0}), ElementsAre(0, 5, 10, 60, 65, 70));
    EXPECT_THAT(CostsFrom(GridFromPicture({"=", "=", ".", "="}), {0, 0}), ElementsAre(0, 7, 14, 84));
}

TEST(RouteSearch, LeavesOnlyTheFacilityThatItStartsIn) {
    // The second S is entered at 5 + 5 = 10 but not left again, so the last cell stays unreached.
    EXPECT_THAT(CostsFrom(GridFromPicture({"=SS=S="}), {2, 0}), ElementsAre(UNREACHED, UNREACHED, 0, 5, 10, UNREACHED));
    EXPECT_THAT(CostsFrom(GridFromPicture({"=#="}), {0, 0}), ElementsAre(0, UNREACHED, UNREACHED));
    EXPECT_THAT(CostsFrom(GridFromPicture({"=#="}), {1, 0}), ElementsAre(UNREACHED, 0, UNREACHED));
}

TEST(RouteSearch, ExpandsCellsUpToTheLimit) {
    // The cell at exactly 100 is still expanded and gives its neighbour 150; that one is over the
    // limit and goes no further.
    EXPECT_THAT(CostsFrom(GridFromPicture({"....."}), {0, 0}, 100), ElementsAre(0, 50, 100, 150, UNREACHED));
}

TEST(RouteSearch, HandsOverTheRouteWithoutItsStart) {
    const MapchipGrid grid = GridFromPicture({"=.S#=", "===#="});
    // Called for the costs and links that it leaves in the cells; the returned list is not needed.
    CostsFrom(grid, {0, 0});
    RouteSearch routes(grid);

    const Ref<Character2> walker = New<Character2>();
    EXPECT_TRUE(routes.SetRouteData(walker, grid[0][0], grid[0][0]));
    EXPECT_TRUE(walker->routeData_.IsEmpty());
    // The way round by the lower row costs 7 + 5 + 5 + 7 = 24, against 5 + 50 = 55 straight across
    // the '.' cell.
    EXPECT_TRUE(routes.SetRouteData(walker, grid[0][0], grid[0][2]));
    EXPECT_THAT(walker->routeData_.List(), ElementsAre(Int2{0, 1}, Int2{1, 1}, Int2{2, 1}, Int2{2, 0}));
    EXPECT_FALSE(routes.SetRouteData(walker, grid[0][0], grid[0][4]));
}

TEST(ExchangeSort, BreaksTiesByItsOwnSteps) {
    using Entry = std::pair<int, char>;
    const auto order = [](Vector<Entry> entries) {
        ExchangeSort(entries, [](const Entry& entry) { return entry.first; });
        std::string names;
        for (const Entry& entry : entries) names += entry.second;
        return names;
    };
    // The result is the input with a and c exchanged, which carries c past its equal b. A stable
    // sort would give "bca", so it cannot stand in for this one.
    EXPECT_EQ(order({{50, 'a'}, {30, 'b'}, {30, 'c'}}), "cba");
    EXPECT_EQ(order({{30, 'a'}, {30, 'b'}}), "ab");
}

// A cell's cost, whether it was expanded, and where its route comes from.
std::vector<std::tuple<int, bool, const Mapchip*>> Findings(const MapchipGrid& grid) {
    std::vector<std::tuple<int, bool, const Mapchip*>> findings;
    ForEachCell(grid, [&](const Mapchip& cell) { findings.emplace_back(cell.cost, cell.done, cell.from); });
    return findings;
}

// Cells are gathered row by row, because among equal costs the order after ExchangeSort depends on
// the order before it.
Vector<Ref<Mapchip>> ReachedTownCells(const MapchipGrid& grid, const Ref<Mapchip>& start) {
    Vector<Ref<Mapchip>> cells;
    for (const auto& row : grid) {
        for (const Ref<Mapchip>& cell : row) {
            if (cell != start && cell->cost != UNREACHED && Map::IsInTown(cell->address_)) cells.AddElement(cell);
        }
    }
    ExchangeSort(cells, [](const Ref<Mapchip>& cell) { return cell->cost; });
    return cells;
}

TEST(RouteSearch, FindsWhatAFullScanFindsOnRandomMaps) {
    Map::TOWN_ADDRESS = {Map::Rect{{1, 15}, {20, 2}}};
    UserData::townAddressIndex = 0;
    MapchipGrid grid;
    // Made while the grid is still empty: the search refers to the caller's variable and so sees
    // each map assigned to it below.
    RouteSearch routes(grid);
    const Ref<Character2> monster = New<Character2>();

    int candidates = 0;
    for (int seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        grid = RandomGrid(24 - seed % 5, 24 - seed % 3, seed);
        // The start is at most row 18 and column 16, inside even the smallest map.
        const Ref<Mapchip> start = grid[seed % 19][seed % 17];
        const int limit = seed % 4 == 0 ? 200 : UNREACHED;

        routes.ClearNodeData();
        start->cost = 0;
        SearchByFullScan(grid, routes.nodeList, limit);
        // Copied now, since RouteSearchMain overwrites the same cells. The from links are compared
        // too, so ties between equally cheap routes must fall the same way.
        const auto expected = Findings(grid);
        const Vector<Ref<Mapchip>> expectedOrder = ReachedTownCells(grid, start);

        const auto& order = routes.RouteSearchMain(monster, start, Character2::GOMODE_MONSTER_GOTOWN, limit);
        ASSERT_TRUE(Findings(grid) == expected);
        ASSERT_TRUE(order.List() == expectedOrder.List());
        candidates += order.Size();
    }
    // Keeps the comparison from passing on empty lists: the 200 maps must offer more than 50 cells
    // each on average.
    EXPECT_GT(candidates, 10000);
}

TEST(RouteSearch, OffersOnlyOpenCountryForAWalkOutside) {
    Map::TOWN_ADDRESS = {Map::Rect{{0, 3}, {2, 1}}};
    UserData::townAddressIndex = 0;
    const MapchipGrid grid = GridFromPicture({"...", "#=#", "#.#", "#E#", ".=S"});
    RouteSearch routes(grid);
    const auto& found = routes.RouteSearchMain(New<Character2>(), grid[3][1], Character2::GOMODE_FREE_OUT, UNREACHED);
    // Neither the road and the facility on the last row nor the open cells of the first row are
    // offered.
    ASSERT_EQ(found.Size(), 1);
    EXPECT_EQ(found[0]->address_, (Int2{0, 4}));
}

}  // namespace
