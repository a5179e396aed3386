/*
 * Turns characters into map cells and runs a least-cost search over them. Both grid builders go
 * through MakeCell, so a character means the same in a drawn map and a random one.
 * SearchByFullScan takes its next cell from the caller's nodeList but finds neighbours through the
 * grid, and leaves its result in each cell's cost, from and done.
 */
#include "support/game/RouteMaps.h"

#include "framework/compat/JRandom.h"
#include "game/world/GameUtil.h"
#include "game/world/RouteSearch.h"
#include "game/world/Tenant.h"

namespace {

Ref<Mapchip> MakeCell(int x, int y, char kind) {
    const Ref<Mapchip> cell = New<Mapchip>(x, y);
    const auto set = [&](int state, int routeState) {
        cell->state_ = state;
        cell->routeState_ = routeState;
    };
    switch (kind) {
        case '=': set(Mapchip::STATE_ROAD, Mapchip::ROUTESTATE_ROAD); break;
        case '.': set(Mapchip::STATE_PLAIN, Mapchip::ROUTESTATE_PLAIN); break;
        case 'E': set(Mapchip::STATE_ENTRANCE1, Mapchip::ROUTESTATE_PASS); break;
        case 'S': set(Mapchip::STATE_TENANT, Mapchip::ROUTESTATE_NOTPASS); break;
        case '#': set(Mapchip::STATE_FENCE, Mapchip::ROUTESTATE_NOTIN); break;
        // A space, or a character not listed above, keeps the state that the Mapchip constructor
        // gave it.
        default: break;
    }
    if (kind == 'E' || kind == 'S') cell->tenant_ = New<Tenant>();
    return cell;
}

Mapchip* ScanForCheapest(std::vector<Mapchip*>& open) {
    Mapchip* cheapest = nullptr;
    int lowest = RouteSearch::UNREACHED;
    // Walking backwards lets erase shift only entries already visited. With the strict comparison,
    // the later of two equal costs wins: 5, 7, 5 yields index 2. Unreached cells never qualify, so
    // null means nothing reachable is left.
    for (int i = static_cast<int>(open.size()) - 1; i >= 0; --i) {
        if (open[i]->done) {
            open.erase(open.begin() + i);
        } else if (open[i]->cost < lowest) {
            cheapest = open[i];
            lowest = cheapest->cost;
        }
    }
    return cheapest;
}

}  // namespace

MapchipGrid GridFromPicture(std::initializer_list<std::string_view> rows) {
    const MapchipGrid grid =
        NewArray2<Ref<Mapchip>>(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    for (int y = 0; y < grid.Length(); ++y) {
        // The first row sets the width, so there must be one. A shorter row makes at() throw, and
        // extra characters in a longer one are ignored.
        for (int x = 0; x < grid[y].Length(); ++x) grid[y][x] = MakeCell(x, y, rows.begin()[y].at(x));
    }
    return grid;
}

MapchipGrid RandomGrid(int width, int height, int seed) {
    constexpr std::string_view KINDS = "...........======ESS# ";
    JRandom random(seed);
    const MapchipGrid grid = NewArray2<Ref<Mapchip>>(height, width);
    for (int y = 0; y < height; ++y) {
        // Repeated characters weight the draw: 'S' stands there twice and 'E' once. Changing the
        // string or the loop order changes the map that a seed gives.
        for (int x = 0; x < width; ++x) grid[y][x] = MakeCell(x, y, KINDS[random.NextInt(KINDS.size())]);
    }
    return grid;
}

// The search never adds to nodeList, so it must already hold the start and every cell that may be
// expanded.
void SearchByFullScan(const MapchipGrid& grid, Vector<Mapchip*>& nodeList, int limitCost) {
    for (bool isStart = true;; isStart = false) {
        Mapchip* cell = ScanForCheapest(nodeList.List());
        if (!cell || cell->cost > limitCost) return;
        cell->done = true;
        for (const Int2& offset : GameUtil::DIRECT) {
            const int x = cell->address_[0] + offset[0];
            const int y = cell->address_[1] + offset[1];
            if (!IsIndexOf(y, grid.Length()) || !IsIndexOf(x, grid[y].Length())) continue;
            Mapchip& next = *grid[y][x];
            const bool isGround = next.state_ == Mapchip::STATE_ROAD || next.state_ == Mapchip::STATE_PLAIN;
            // Only the first cell expanded may step onto road or plain where CH_ROUTE forbids it.
            if (next.done || !(Mapchip::CH_ROUTE[cell->routeState_][next.routeState_] || (isStart && isGround)))
                continue;

            // The cell being left sets the price, not the one entered: a vertical step costs 7 off
            // road but 70 off plain.
            const int step = (offset[1] != 0 ? 7 : 5) * (cell->routeState_ == Mapchip::ROUTESTATE_PLAIN ? 10 : 1);
            if (cell->cost + step < next.cost) {
                next.cost = cell->cost + step;
                next.from = cell;
            }
        }
    }
}
