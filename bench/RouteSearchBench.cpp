// A route search across a map of the game's size. The heap should take at most a fifth of the full scan's time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/world/RouteSearch.h"
#include "support/game/RouteMaps.h"

namespace {

constexpr int MAP_SIZE = 24;
// Several maps in turn, so that the processor cannot learn one search's branches by heart.
constexpr int MAP_COUNT = 16;

template <class Search>
double SecondsOf(const MapchipGrid& grid, RouteSearch& routes, Search search) {
    routes.ClearNodeData();
    grid[MAP_SIZE / 2][MAP_SIZE / 2]->cost = 0;
    const auto start = std::chrono::steady_clock::now();
    search();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time shown is the heap's.
void RouteSearchAgainstFullScan(benchmark::State& state) {
    Vector<MapchipGrid> maps;
    for (int seed = 0; seed < MAP_COUNT; ++seed) {
        maps.AddElement(RandomGrid(MAP_SIZE, MAP_SIZE, seed));
        maps[seed][MAP_SIZE / 2][MAP_SIZE / 2]->ChangeState(Mapchip::STATE_PLAIN);
    }

    MapchipGrid grid;
    RouteSearch routes(grid);
    double heapTotal = 0;
    double scanTotal = 0;
    int round = 0;
    for ([[maybe_unused]] auto _ : state) {
        grid = maps[round++ % MAP_COUNT];
        scanTotal += SecondsOf(grid, routes, [&] { SearchByFullScan(grid, routes.nodeList, RouteSearch::UNREACHED); });
        const double heap = SecondsOf(grid, routes, [&] { routes.Search_main(RouteSearch::UNREACHED); });
        heapTotal += heap;
        state.SetIterationTime(heap);
    }
    state.counters["full_scan_us"] = benchmark::Counter(scanTotal * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["times_faster"] = scanTotal / heapTotal;
}

BENCHMARK(RouteSearchAgainstFullScan)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
