// Lists of integers, the geometry of the grid, and the footprints of placed facilities.
#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

#include "framework/compat/JInteger.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "game/data/TenantData.h"
#include "game/form/GameForm.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"

namespace {

using Node = Array<int>;

// A node whose cost holds this value is dropped by GetNeighborNodeList, though NeighborNodes still
// returns it.
constexpr int NO_COST = std::numeric_limits<int>::max();

// Those inside the map, in the order of DIRECT1.
Vector<Node> NeighborNodes(const AppData::NodeMap& nodeMap, int x, int y) {
    Vector<Node> nodes;
    for (const Int2& step : AppData::DIRECT1) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        // The width is read from row 0, so every row must be at least that long.
        if (IsIndexOf(ny, nodeMap.Length()) && IsIndexOf(nx, nodeMap[0].Length())) nodes.AddElement(nodeMap[ny][nx]);
    }
    return nodes;
}

// Whether an edge that crosses the row of (x, y) does so at or to the right of that point.
bool CrossesToTheRight(Int2 from, Int2 to, int x, int y) {
    // When both ends lie on the same side of x, that side settles the answer and no crossing point
    // is worked out.
    if ((from[0] >= x) == (to[0] >= x)) return from[0] >= x;
    // The divisor is not zero because CheckPointInPolygon calls this only for edges whose ends lie
    // on different sides of y. For the edge (0,0) to (10,10) and the point (4,5), the crossing is
    // at 0 + 10 * 5 / 10 = 5, which counts since 5 >= 4.
    return from[0] + Div((to[0] - from[0]) * (y - from[1]), to[1] - from[1]) >= x;
}

Vector<Int2> FootprintOf(const Tenant& tenant) {
    Vector<Int2> cells;
    for (const Int2& offset :
         TenantData::SETMAPCHIP_ADDRESS[tenant.GetTenantData()->mapchipPattern_][tenant.inversion_]) {
        // Offsets are relative to the base address: base {5, 7} with offset {1, 0} gives the cell
        // {6, 7}.
        cells.AddElement({tenant.baseAddress_[0] + offset[0], tenant.baseAddress_[1] + offset[1]});
    }
    return cells;
}

// One cell without a tenant is enough. A cell held by a different tenant does not count as lost.
bool HasLostACell(const Tenant& tenant) {
    return std::ranges::any_of(FootprintOf(tenant).List(), [](Int2 cell) { return !Map::CellAt(cell).tenant_; });
}

}  // namespace

// The const covers only the handle: the caller's own elements are reordered in place, ascending.
void AppData::Sort(const Array<int>& list) {
    std::ranges::sort(list);
}

// Sorts in place from largest to smallest, the reverse of Sort.
void AppData::BubbleSort(const Array<int>& list) {
    std::ranges::sort(list, std::greater());
}

int AppData::SearchInteger(const Array<int>& array, int key) {
    // The test of the array inside the loop condition makes a null array give -1. With duplicates,
    // the first index wins.
    for (int i = 0; array && i < array.Length(); ++i) {
        if (array[i] == key) return i;
    }
    return -1;
}

int AppData::GetStockTotal(const Array<int>& stock) {
    return stock ? std::accumulate(stock.begin(), stock.end(), 0) : 0;
}

Array<int> AppData::IntegerVectorToIntAry(const Vector<int>& ary) {
    return Array<int>::CopyOf(ary);
}

// "3,5,8" gives {3, 5, 8}. Each piece goes to ParseInt as it was split, with no trimming here.
Array<int> AppData::GetIntArray(const String& src) {
    const Array<String> pieces = StringUtil::Split(src, u",");
    const Array<int> numbers(pieces.Length());
    for (int i = 0; i < pieces.Length(); ++i) numbers[i] = JInteger::ParseInt(pieces[i]);
    return numbers;
}

// Rows are split on & before GetIntArray splits on commas, so they may differ in length: "1,2&3"
// gives {{1, 2}, {3}}.
Array<Array<int>> AppData::GetInt2Array(const String& src) {
    const Array<String> pieces = StringUtil::Split(src, u"&");
    const Array<Array<int>> rows(pieces.Length());
    for (int i = 0; i < pieces.Length(); ++i) rows[i] = GetIntArray(pieces[i]);
    return rows;
}

// Turns the point about the origin in quarter steps: (2, 1) becomes (-1, 2), (-2, -1) and (1, -2)
// for dir 1, 2 and 3.
Int2 AppData::RotatePoint(int x, int y, int dir) {
    switch (dir) {
        case 0: return {x, y};
        case 1: return {-y, x};
        case 2: return {-x, -y};
        // Values outside 0 to 2 all land here; dir is not wrapped, so 4 acts like 3 and not like
        // 0.
        default: return {y, -x};
    }
}

// Cell (3, 1) lies at 2 * STEP_X across and, by GetIsometricY, 4 * STEP_Y down the other axis.
int AppData::GetIsometricX(int xi, int yi) {
    return (xi - yi) * STEP_X;
}

int AppData::GetIsometricY(int xi, int yi) {
    return (xi + yi) * STEP_Y;
}

bool AppData::CheckPointInPolygon(int x, int y, ArrayView<Int2> aPoint) {
    int winding = 0;
    // Starting from the last point closes the outline, so callers need not repeat the first one.
    // At least one point is required.
    Int2 from = aPoint[aPoint.Length() - 1];
    for (const Int2& to : aPoint) {
        // Using >= for both ends puts a vertex lying exactly on the row on one side only, so the
        // two edges that meet there are not both counted by mistake.
        const bool fromAbove = from[1] >= y;
        if (fromAbove != (to[1] >= y) && CrossesToTheRight(from, to, x, y)) winding += fromAbove ? -1 : 1;
        from = to;
    }
    // For the square (0,0), (10,0), (10,10), (0,10) and the point (5,5), only the edge at x = 10
    // counts, giving 1. Outside, upward and downward crossings cancel to 0.
    return winding != 0;
}

Array<int> AppData::GetNearNeighborNode(const NodeMap& nodeMap, int x, int y, const Array<int>& priority) {
    // The priority node is looked up in the unfiltered neighbours, so it is returned even when its
    // cost is NO_COST.
    if (priority && NeighborNodes(nodeMap, x, y).Contains(priority)) return priority;
    const Array<Node> byCost = GetNeighborNodeList(nodeMap, x, y);
    return byCost.Length() > 0 ? byCost[0] : nullptr;
}

Array<Array<int>> AppData::GetNeighborNodeList(const NodeMap& nodeMap, int x, int y) {
    Vector<Node> nodes = NeighborNodes(nodeMap, x, y);
    std::erase_if(nodes.List(), [](const Node& node) { return node[NODE_COST] == NO_COST; });
    // The stable sort keeps neighbours of equal cost in the order of DIRECT1, which decides the
    // node GetNearNeighborNode picks on a tie.
    std::ranges::stable_sort(nodes.List(), {}, [](const Node& node) { return node[NODE_COST]; });
    return Array<Node>::CopyOf(nodes);
}

// Compares the footprints worked out from pattern and base address and reads no map cell, so the
// result does not depend on what the map holds.
bool AppData::ChTenantHitTenant(const Ref<Tenant>& t1, const Ref<Tenant>& t2) {
    const Vector<Int2> taken = FootprintOf(*t2);
    return std::ranges::any_of(FootprintOf(*t1).List(), [&](Int2 cell) { return taken.Contains(cell); });
}

void AppData::ChTenantMapchip() {
    Vector<Ref<Tenant>>& tenants = udat_->tenantList_;
    // Runs backwards so that RemoveElementAt does not shift entries still to be visited.
    for (int i = tenants.Size() - 1; i >= 0; --i) {
        const Ref<Tenant> tenant = tenants.ElementAt(i);
        if (!HasLostACell(*tenant)) continue;
        Log::Info(
            Concat(u"■AppData chTenantMapchip() 片方抜けた施設の撤去処理 name = ", tenant->GetTenantData()->name_));
        for (const Ref<Mapchip>& cell : tenant->mapchips_) cell->DestructTenant(false);
        tenants.RemoveElementAt(i);
    }
    // These refreshes run once after the loop, and also when no tenant was removed.
    map_->UpdateMapchipId();
    map_->Update_roadCompretion();
    frmGame_->SetAllDraw();
    TenantData::UpdateTenantAroundBonus(false);
}
