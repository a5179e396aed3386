#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "framework/compat/Types.h"
#include "game/world/Mapchip.h"
#include "game/world/MinHeap.h"

class Character2;

// Finds the cheapest walks from one cell to all others. The results lie in the cells (cost, done, from) and hold
// until the next search.
class RouteSearch {
public:
    // A step is priced by the cell that it leaves, and costs more along y (NANAME) than along x.
    static constexpr int ROUTECOST_ROAD = 5;
    static constexpr int ROUTECOST_ROAD_NANAME = 7;
    static constexpr int ROUTECOST_PLAIN = 50;
    static constexpr int ROUTECOST_PLAIN_NANAME = 70;
    // The cost of a cell that no route reaches, and the limit of a search without one.
    static constexpr int UNREACHED = std::numeric_limits<int>::max();
    static constexpr bool DEBUG_ROUTESEARCH_LOG = false;

    // The clock around the last search for candidates, in milliseconds.
    static inline int64_t proc_time1 = 0;
    static inline int64_t proc_time2 = 0;
    static inline int64_t cal_procTime = 0;
    // The clock around an agent's whole choice of a destination, which Start_chProcTime and End_chProcTime bracket.
    static inline int64_t pri_calTIme = 0;
    static inline int64_t calTime = 0;
    static void Start_chProcTime();
    static void End_chProcTime();
    // How far the last SetRouteData came.
    static inline int error_line = 0;
    static inline int loop_cnt = 0;

    // The search on the game's own grid.
    static RouteSearch& GetInstance();
    // `grid` outlives the search, and may be replaced between searches.
    explicit RouteSearch(const MapchipGrid& grid) : grid_(grid) {}

    // Clears the agent's route and lists the destinations of a Character2::GOMODE_, cheapest first. The list is valid
    // until the next call.
    const Vector<Ref<Mapchip>>& RouteSearchMain(const Ref<Character2>& human, const Ref<Mapchip>& start_mapchip,
                                                int goMode, int limitCost);
    // Hands the agent the way that the last search found to the goal; false when there is none.
    bool SetRouteData(const Ref<Character2>& human, const Ref<Mapchip>& start_mapchip,
                      const Ref<Mapchip>& goal_mapchip);
    // Flags the shops and homes that cannot be reached from the map's entrance.
    void SetTenantRoute();

    // A search is ClearNodeData, a cost of 0 on the start cell, and Search_main.
    void ClearNodeData();
    void Search_main(int limitCost);
    // The cheapest reached cell that is not done, or null.
    Ref<Mapchip> GetMinNode() const;

    Vector<Mapchip*> nodeList;  // the cells that a search may expand, row by row
    Vector<Ref<Mapchip>> vec_moveMapchip;

private:
    void SearchFrom(Mapchip& start, int limitCost);
    void OpenNodes();
    Mapchip* TakeCheapest();
    int IndexOf(const Mapchip& cell) const { return cell.address_[1] * width_ + cell.address_[0]; }
    void Expand(Mapchip& cell, bool isStart);
    void Enqueue(const Mapchip& cell);
    void CollectCandidates(const Character2& human, int goMode);

    const MapchipGrid& grid_;
    int width_ = 0;
    std::vector<Mapchip*> nodeAt_;  // row by row; null for a cell that is not in nodeList
    MinHeap heap_;
};
