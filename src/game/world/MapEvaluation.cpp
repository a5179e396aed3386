// The influence of the fighters on the half cells around them, which their opponents weigh when they step.
#include <cstdint>
#include <vector>

#include "game/agent/Character2.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

static_assert(Map::DEF_INIT == 0, "a grid is cleared to 0");

// All of one side is added before the other side damps it.
void RateSide(EvaGrid& grid, const Vector<Ref<Character2>>& side, const Vector<Ref<Character2>>& opponents) {
    grid.Clear();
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

// Nobody reaches into a cell that nobody crosses: its four half cells are 0. `known` holds, for each cell, 0 until
// it is looked at, then 1 for open and 2 for closed: the kernels overlap, and the cells lie far apart in memory.
void CloseOff(EvaGrid& grid, std::vector<uint8_t>& known) {
    const MapchipGrid& cells = App().mapchip_;
    const int height = cells.Length();
    const int width = height > 0 ? cells[0].Length() : 0;
    grid.ZeroWhere([&](int column, int row) {
        const int x = column / 2;
        const int y = row / 2;
        if (!IsIndexOf(x, width) || !IsIndexOf(y, height)) return false;
        uint8_t& closed = known[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        if (closed == 0) closed = cells[y][x]->IsCrossable() ? 1 : 2;
        return closed == 2;
    });
}

}  // namespace

void Map::Update_mapEva() {
    const std::shared_ptr<EvaGrid> monsters = UnheldEvaGrid();
    const std::shared_ptr<EvaGrid> humans = UnheldEvaGrid();
    RateSide(*monsters, App().monsters_, App().humans_);
    RateSide(*humans, App().humans_, App().monsters_);
    const MapchipGrid& cells = App().mapchip_;
    cellClosed_.assign(cells.Length() > 0 ? static_cast<size_t>(cells.Length()) * cells[0].Length() : 0, 0);
    CloseOff(*monsters, cellClosed_);
    CloseOff(*humans, cellClosed_);
    mapEva_ = monsters;
    mapEva_enemy = humans;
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
        if (grid.Contains(x, y) && values[i] != 0) grid.Add(x, y, values[i]);
    }
}

void Map::Cal_evaCoatMulti(EvaGrid& grid, int cx, int cy, ArrayView<float> factors, ArrayView<Int2> offsets) {
    for (int i = 0; i < offsets.Length(); ++i) {
        const int x = cx + offsets[i][0];
        const int y = cy + offsets[i][1];
        if (!grid.Contains(x, y)) continue;
        grid.Rewrite(x, y, [factor = factors[i]](int value) { return ToInt(static_cast<float>(value) * factor); });
    }
}
