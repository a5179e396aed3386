// The influence grids that the village tick rebuilds from the fighters.
#include <gmock/gmock.h>

#include <vector>

#include "game/agent/AgentFixture.h"
#include "game/world/EvaGrid.h"

using testing::Each;
using testing::ElementsAre;

namespace {

// Places agents, rebuilds the influence and reads it by half cells of 50 units. mapEva_ holds what
// the monsters spread and mapEva_enemy what the adventurers spread.
class MapEvaluation : public AgentTest {
protected:
    // The grid has 32 rows of 24 half cells, for a map 12 cells wide and 16 high. Both sides start
    // on the same grid, so an update must give each its own.
    MapEvaluation() { app.map_->mapEva_ = app.map_->mapEva_enemy = std::make_shared<const EvaGrid>(2 * 16, 2 * 12); }

    // An agent in the middle of half cell (10, 10), cell (5, 5).
    static Ref<C> Fighting(const Ref<C>& agent) {
        // This only moves the agent; whether it counts as a fighter rests on its state, as the
        // shopper below shows.
        Put(agent, {525, 0, 525});
        return agent;
    }
    static std::vector<int> Values(const EvaGrid& grid) {
        std::vector<int> values;
        for (int y = 0; y < grid.Length(); ++y) {
            for (int x = 0; x < grid[y].Length(); ++x) values.push_back(grid[y][x]);
        }
        return values;
    }
    std::vector<int> MonstersAt(std::initializer_list<Int2> halfCells) const {
        std::vector<int> values;
        // Cells are given as x, y but the grid is read row first.
        for (const Int2& cell : halfCells) values.push_back((*app.map_->mapEva_)[cell[1]][cell[0]]);
        return values;
    }
};

TEST_F(MapEvaluation, EachSideIsDampedOnlyByTheOther) {
    Fighting(AddMonster({5, 5}));
    app.map_->Update_mapEva();
    EXPECT_EQ(MonstersAt({{10, 10}, {11, 10}, {12, 12}, {10, 13}}), (std::vector{100, 50, 30, 0}));
    EXPECT_THAT(Values(*app.map_->mapEva_enemy), Each(0));

    // Someone who does not fight is not counted.
    const Ref<C> shopper = Fighting(AddHuman({5, 5}));
    shopper->ChangeState(C::STATE_TENANTUSE);
    app.map_->Update_mapEva();
    EXPECT_EQ(MonstersAt({{10, 10}}), (std::vector{100}));

    Fighting(AddHuman({5, 5}));
    app.map_->Update_mapEva();
    // The adventurer damps the centre to 80, the cells beside it to 45 and the diagonal ones to
    // 47; the outer ring is beyond its reach and keeps 30.
    EXPECT_EQ(MonstersAt({{10, 10}, {11, 10}, {11, 11}, {12, 12}}), (std::vector{80, 45, 47, 30}));
    EXPECT_EQ((*app.map_->mapEva_enemy)[10][10], 80);

    // Two monsters add up before the adventurer damps them once.
    Fighting(AddMonster({5, 5}));
    app.map_->Update_mapEva();
    // 200 * 0.8 = 160 and (50 + 50) * 0.95 = 95. Damping each monster by itself would give 47 + 47
    // = 94 on the diagonal.
    EXPECT_EQ(MonstersAt({{10, 10}, {11, 11}}), (std::vector{160, 95}));
}

TEST_F(MapEvaluation, NobodyReachesIntoClosedCells) {
    Fighting(AddMonster({5, 5}));
    Fighting(AddHuman({5, 5}));
    Map::CellAt(6, 5).routeState_ = Mapchip::ROUTESTATE_NOTIN;
    Map::CellAt(5, 4).routeState_ = Mapchip::ROUTESTATE_NOTPASS;
    app.map_->Update_mapEva();
    for (const EvaGrid* grid : {app.map_->mapEva_.get(), app.map_->mapEva_enemy.get()}) {
        // Cell (6, 5) covers half cells 12 and 13 across, and cell (5, 4) rows 8 and 9. If open,
        // [10][12] would hold 30 and [9][11] 47. The open side at [10][9] keeps its usual 45.
        EXPECT_THAT((std::vector{(*grid)[10][12], (*grid)[11][13], (*grid)[8][10], (*grid)[9][11]}), Each(0));
        EXPECT_EQ((*grid)[10][9], 45);
    }
}

// The grids are used again from tick to tick, and each rebuild starts from nothing.
TEST_F(MapEvaluation, AFighterThatMovesLeavesNothingBehind) {
    const Ref<C> monster = Fighting(AddMonster({5, 5}));
    const Ref<C> human = Fighting(AddHuman({5, 5}));
    for (int tick = 0; tick < 4; ++tick) app.map_->Update_mapEva();
    Put(monster, {825, 0, 1225});
    Put(human, {825, 0, 1225});
    // Checked after every rebuild, so that a reused grid still holding the old place shows up
    // whichever tick brings it back.
    for (int tick = 0; tick < 4; ++tick) {
        app.map_->Update_mapEva();
        for (const EvaGrid* grid : {app.map_->mapEva_.get(), app.map_->mapEva_enemy.get()}) {
            std::vector<int> values = Values(*grid);
            EXPECT_EQ(values[10 * grid->Width() + 10], 0);
            EXPECT_EQ((*grid)[24][16], 80);
            int total = 0;
            for (const int value : values) total += value;
            // The full square of 25 half cells, 928 in all; an exact total proves that no other
            // cell holds anything.
            EXPECT_EQ(total, 80 + 4 * 45 + 4 * 47 + 16 * 30);
        }
    }
}

TEST_F(MapEvaluation, AFighterAtTheEdgeAddsWhatLiesOnTheGrid) {
    Put(AddMonster({0, 0}), {10, 0, 10});
    app.map_->Update_mapEva();
    EXPECT_EQ(MonstersAt({{0, 0}, {1, 1}, {2, 2}}), (std::vector{100, 50, 30}));
    int total = 0;
    for (const int value : Values(*app.map_->mapEva_)) total += value;
    // From the corner, only 9 of the 25 half cells lie on the grid: the centre, three of the inner
    // ring and five of the outer, 400 together.
    EXPECT_EQ(total, 100 + 3 * 50 + 5 * 30);
}

}  // namespace
