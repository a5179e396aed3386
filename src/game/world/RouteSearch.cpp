/*
 * Runs Dijkstra's search over the map grid and turns the result into destinations and routes for
 * agents. SearchFrom resets the cells, prices the start at 0 and lets Search_main take cells from
 * the heap in order of cost, while Expand hands lower costs and `from` links to the neighbours.
 * RouteSearchMain lists destinations by cost, and SetRouteData follows the links back from the
 * chosen one, so no other search may run between the two. SetTenantRoute overwrites the same
 * cells.
 */
#include "game/world/RouteSearch.h"

#include <algorithm>
#include <span>

#include "framework/compat/JSystem.h"
#include "framework/util/Log.h"
#include "game/agent/Character2.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/world/GameUtil.h"
#include "game/world/ListSteps.h"
#include "game/world/Map.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// By whether the cell left is plain ground, and whether the step runs along y.
constexpr Table<int, 2, 2> STEP_COSTS = {{RouteSearch::ROUTECOST_ROAD, RouteSearch::ROUTECOST_ROAD_NANAME},
                                         {RouteSearch::ROUTECOST_PLAIN, RouteSearch::ROUTECOST_PLAIN_NANAME}};

// The smallest key belongs to the cheapest cell, and among equals to the last one in row order.
uint64_t HeapKey(int cost, int index) {
    // Index 6 becomes 0xFFFFFFF9 and index 5 becomes 0xFFFFFFFA, so at equal cost cell 6 pops
    // first.
    return static_cast<uint64_t>(cost) << 32 | static_cast<uint32_t>(~index);
}

int IndexOfKey(uint64_t key) {
    return ~static_cast<int>(key);
}

bool IsReached(const Mapchip& cell) {
    return cell.cost != RouteSearch::UNREACHED;
}

bool IsOpenCountry(const Mapchip& cell) {
    return cell.address_[1] > Map::TownRect()[1][1] && !Map::IsInTown(cell.address_) &&
           (cell.state_ == Mapchip::STATE_PLAIN || cell.state_ == Mapchip::STATE_GIMMICK);
}

bool IsOpenFacility(const Mapchip& cell) {
    switch (cell.state_) {
        case Mapchip::STATE_TENANT:
        case Mapchip::STATE_ENTRANCE1:
        case Mapchip::STATE_ENTRANCE2:
        case Mapchip::STATE_DUNGEON:
        case Mapchip::STATE_GIMMICK:
        // These states imply a tenant: tenant_ is read without a null check, so a state added here
        // needs one too.
        case Mapchip::STATE_ITEMCOLLECT: return cell.tenant_->state_ != Tenant::STATE_BUILD;
        default: return false;
    }
}

}  // namespace

RouteSearch& RouteSearch::GetInstance() {
    static RouteSearch* instance = nullptr;
    if (!instance) instance = new RouteSearch(App().mapchip_);
    return *instance;
}

void RouteSearch::ClearNodeData() {
    nodeList.List().clear();
    // Cells left out of nodeList are reset as well, because GetMinNode and CollectCandidates scan
    // the whole grid.
    ForEachCell(grid_, [this](Mapchip& cell) {
        cell.cost = UNREACHED;
        cell.done = false;
        cell.from = nullptr;
        if (cell.tenant_ || cell.IsCrossable()) nodeList.AddElement(&cell);
    });
}

void RouteSearch::Search_main(int limitCost) {
    try {
        OpenNodes();
        for (bool isStart = true; Mapchip* cell = TakeCheapest(); isStart = false) {
            // Costs come up in rising order, so the first one over the limit ends the search.
            // Neighbours priced before that stay reached: with a limit of 10, a road cell at 7
            // still gives its neighbour along x a cost of 12.
            if (cell->cost > limitCost) break;
            Expand(*cell, isStart);
        }
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

void RouteSearch::SearchFrom(Mapchip& start, int limitCost) {
    ClearNodeData();
    start.cost = 0;
    Search_main(limitCost);
}

void RouteSearch::OpenNodes() {
    heap_.Clear();
    if (nodeList.IsEmpty()) return;
    // IndexOf depends on width_, so it is set before the first node is placed. The first row's
    // length stands for all rows.
    width_ = grid_[0].Length();
    nodeAt_.assign(static_cast<size_t>(width_) * static_cast<size_t>(grid_.Length()), nullptr);
    for (Mapchip* node : nodeList.List()) {
        nodeAt_.at(IndexOf(*node)) = node;
        if (IsReached(*node)) Enqueue(*node);
    }
}

// A cell whose cost falls is simply entered again; its older entries come up when it is done.
void RouteSearch::Enqueue(const Mapchip& cell) {
    const int index = IndexOf(cell);
    // A cell outside nodeList keeps the cost and link it was given but is never expanded, so a
    // route can end there and not pass through.
    if (!nodeAt_[index]) return;
    heap_.Push(HeapKey(cell.cost, index));
}

Mapchip* RouteSearch::TakeCheapest() {
    while (!heap_.IsEmpty()) {
        Mapchip* cell = nodeAt_[IndexOfKey(heap_.Pop())];
        if (!cell->done) return cell;
    }
    return nullptr;
}

// Which neighbours get cheaper is hard to foresee, so they are gathered by arithmetic and not by branches.
void RouteSearch::Expand(Mapchip& cell, bool isStart) {
    cell.done = true;
    const auto& mayEnter = Mapchip::CH_ROUTE[cell.routeState_];
    const Int2& steps = STEP_COSTS[cell.routeState_ == Mapchip::ROUTESTATE_PLAIN];

    struct Gain {
        Mapchip* cell;
        int cost;
    } gains[GameUtil::DIRECT.Length()];
    int count = 0;
#pragma GCC unroll 4
    for (const Int2& offset : GameUtil::DIRECT) {
        const int x = cell.address_[0] + offset[0];
        const int y = cell.address_[1] + offset[1];
        if (!IsIndexOf(x, width_) || !IsIndexOf(y, grid_.Length())) continue;
        Mapchip& next = *grid_[y][x];
        // Whoever stands in a facility may step out of it.
        const bool stepsOut = isStart && (next.state_ == Mapchip::STATE_ROAD || next.state_ == Mapchip::STATE_PLAIN);
        const int cost = cell.cost + steps[offset[1] != 0];
        gains[count] = {&next, cost};
        // The slot is written in any case and kept only if count moves on; otherwise the next
        // neighbour overwrites it. A done cell needs no test of its own: steps cost more than 0,
        // so it can't get cheaper. On equal cost the earlier link stays.
        count += (mayEnter[next.routeState_] | stepsOut) & (cost < next.cost);
    }
    for (const auto& [next, cost] : std::span(gains, count)) {
        next->cost = cost;
        next->from = &cell;
        Enqueue(*next);
    }
}

Ref<Mapchip> RouteSearch::GetMinNode() const {
    Ref<Mapchip> cheapest;
    for (const auto& row : grid_) {
        for (const Ref<Mapchip>& cell : row) {
            // An unreached cell fails the comparison even while `cheapest` is null, so null comes
            // back when nothing is open. Equal costs keep the first cell in row order, whereas the
            // heap takes the last.
            if (!cell->done && cell->cost < (cheapest ? cheapest->cost : UNREACHED)) cheapest = cell;
        }
    }
    return cheapest;
}

const Vector<Ref<Mapchip>>& RouteSearch::RouteSearchMain(const Ref<Character2>& human,
                                                         const Ref<Mapchip>& start_mapchip, int goMode, int limitCost) {
    // Cleared ahead of the search, so an exception can't leave the agent with its old route.
    human->routeData_.RemoveAllElements();
    human->routeIndex_ = 0;
    vec_moveMapchip.List().clear();
    try {
        proc_time1 = JSystem::CurrentTimeMillis();
        SearchFrom(*start_mapchip, limitCost);
        proc_time2 = JSystem::CurrentTimeMillis();
        cal_procTime = proc_time2 - proc_time1;

        CollectCandidates(*human, goMode);
        vec_moveMapchip.RemoveElement(start_mapchip);
        ExchangeSort(vec_moveMapchip, [](const Ref<Mapchip>& cell) { return cell->cost; });
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
    return vec_moveMapchip;
}

void RouteSearch::CollectCandidates(const Character2& human, int goMode) {
    const auto collect = [this](const auto& isCandidate) {
        for (const auto& row : grid_) {
            for (const Ref<Mapchip>& cell : row) {
                if (IsReached(*cell) && isCandidate(*cell)) vec_moveMapchip.AddElement(cell);
            }
        }
    };
    if (goMode == Character2::GOMODE_FREE_OUT || goMode == Character2::GOMODE_CANNON) return collect(IsOpenCountry);
    if (goMode == Character2::GOMODE_MONSTER_GOTOWN) {
        return collect([](const Mapchip& cell) { return Map::IsInTown(cell.address_); });
    }

    const Mapchip& here = *grid_[human.address_[1]][human.address_[0]];
    collect([&](const Mapchip& cell) {
        if (&cell == &here || !IsOpenFacility(cell)) return false;
        // An agent standing on a facility's cell passes over every cell of the facility it used
        // last; from a cell without a tenant that facility counts again.
        return !here.tenant_ || cell.tenant_->uid_ != human.lastUseTenantUID_;
    });
    // Monster quests are listed even if the search did not reach them. Such a cell still costs
    // UNREACHED and therefore sorts behind the reached ones.
    for (const Ref<Quest>& quest : App().quests_) {
        if (quest->GetQuestData()->type_ != QuestData::TYPE_MONSTER) continue;
        vec_moveMapchip.AddElement(grid_[quest->address_[1]][quest->address_[0]]);
    }
}

bool RouteSearch::SetRouteData(const Ref<Character2>& human, const Ref<Mapchip>& start_mapchip,
                               const Ref<Mapchip>& goal_mapchip) {
    error_line = loop_cnt = 0;
    // Walks from the goal to the start and inserts at the front, which leaves the route in walking
    // order with the goal last and the start left out. From (2,3) straight to (4,3) it holds
    // (3,3), (4,3) and loop_cnt is 2. If goal and start are the same, the route gains nothing and
    // the result is true.
    for (const Mapchip* cell = goal_mapchip.Get(); cell; cell = cell->from) {
        if (start_mapchip == cell) {
            error_line = 5;
            return true;
        }
        error_line = 2;
        human->routeData_.InsertElementAt(cell->address_, 0);
        error_line = 4;
        ++loop_cnt;
    }
    return false;
}

void RouteSearch::SetTenantRoute() {
    SearchFrom(Map::CellAt(App().map_->appearPoint_[0]), UNREACHED);

    bool anyCutOff = false;
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        const int type = tenant->GetTenantData()->type_;
        if (type != TenantData::TYPE_TENANT && type != TenantData::TYPE_MYHOME) continue;
        tenant->flag_ &= ~Tenant::FLG_NOT_GOTHROUGH;
        const auto& cells = tenant->mapchips_;
        // One reached cell of the footprint is enough. A facility without cells is never flagged.
        if (cells.Length() > 0 && std::ranges::none_of(cells, [](const auto& cell) { return IsReached(*cell); })) {
            tenant->flag_ |= Tenant::FLG_NOT_GOTHROUGH;
            anyCutOff = true;
        }
    }
    if (anyCutOff) ExecEventOnce(AppData::EVENT_FIRST_NOTGOTHROUGH);
}

void RouteSearch::Start_chProcTime() {
    pri_calTIme = JSystem::CurrentTimeMillis();
}

void RouteSearch::End_chProcTime() {
    calTime = JSystem::CurrentTimeMillis() - pri_calTIme;
}
