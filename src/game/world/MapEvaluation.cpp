// The influence of the fighters on the half cells around them, which their opponents weigh when they step.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// All of one side is added before the other side damps it.
void RateSide(EvaGrid& grid, const Vector<Ref<Character2>>& side, const Vector<Ref<Character2>>& opponents) {
    grid.Fill(Map::DEF_INIT);
    for (const Ref<Character2>& agent : side) {
        if (!Character2::IsBattleChara(agent)) continue;
        Map::Cal_evaCoatAdd(grid, agent->address2_[0], agent->address2_[1], Map::DEF_ADD_ENEMY, GameUtil::DIRECT_RECT2);
    }
    for (const Ref<Character2>& agent : opponents) {
        if (!Character2::IsBattleChara(agent)) continue;
        Map::Cal_evaCoatMulti(grid, agent->address2_[0], agent->address2_[1], Map::DEF_MULTI_HUMAN,
                              GameUtil::DIRECT_RECT);
    }
}

}  // namespace

void Map::Update_mapEva() {
    const std::shared_ptr<EvaGrid> monsters = UnheldEvaGrid();
    const std::shared_ptr<EvaGrid> humans = UnheldEvaGrid();
    RateSide(*monsters, App().monsters_, App().humans_);
    RateSide(*humans, App().humans_, App().monsters_);

    const std::vector<size_t>& closed = ClosedHalfCells(*monsters);
    monsters->Zero(closed);
    humans->Zero(closed);
    mapEva_ = monsters;
    mapEva_enemy = humans;
}

// Worked out anew only when a cell has opened or closed since the last tick.
const std::vector<size_t>& Map::ClosedHalfCells(const EvaGrid& grid) {
    // The same cells as last time, in the same order?
    size_t known = 0;
    bool same = Int2{grid.Width(), grid.Length()} == closedGridSize_;
    ForEachCell(App().mapchip_, [&](const Mapchip& cell) {
        if (cell.IsCrossable()) return;
        same = same && known < closedCells_.size() && closedCells_[known] == cell.address_;
        ++known;
    });
    if (same && known == closedCells_.size()) return closedHalfCells_;

    closedCells_.clear();
    ForEachCell(App().mapchip_, [this](const Mapchip& cell) {
        if (!cell.IsCrossable()) closedCells_.push_back(cell.address_);
    });
    closedGridSize_ = {grid.Width(), grid.Length()};
    closedHalfCells_.clear();
    for (const Int2& address : closedCells_) {
        for (const Int2& quarter : GameUtil::BLOCK_4) {
            closedHalfCells_.push_back(grid.IndexOf(2 * address[0] + quarter[0], 2 * address[1] + 1 + quarter[1]));
        }
    }
    std::ranges::sort(closedHalfCells_);
    return closedHalfCells_;
}

// One that only this list holds; the grids of the last tick stay as they are for whoever still reads them.
std::shared_ptr<EvaGrid> Map::UnheldEvaGrid() {
    const int height = mapEva_->Length();
    const int width = mapEva_->Width();
    std::erase_if(evaGrids_, [&](const auto& grid) { return grid->Length() != height || grid->Width() != width; });
    for (const std::shared_ptr<EvaGrid>& grid : evaGrids_) {
        if (grid.use_count() == 1) return grid;
    }
    return evaGrids_.emplace_back(std::make_shared<EvaGrid>(height, width));
}

void Map::Cal_evaCoatAdd(EvaGrid& grid, int cx, int cy, ArrayView<int> values, ArrayView<Int2> offsets) {
    for (int i = 0; i < offsets.Length(); ++i) {
        const int x = cx + offsets[i][0];
        const int y = cy + offsets[i][1];
        if (grid.Contains(x, y)) grid[y][x] += values[i];
    }
}

void Map::Cal_evaCoatMulti(EvaGrid& grid, int cx, int cy, ArrayView<float> factors, ArrayView<Int2> offsets) {
    for (int i = 0; i < offsets.Length(); ++i) {
        const int x = cx + offsets[i][0];
        const int y = cy + offsets[i][1];
        if (grid.Contains(x, y)) grid[y][x] = ToInt(static_cast<float>(grid[y][x]) * factors[i]);
    }
}
