// A route search across a map of the game's size, against the plainest way to do it. On a village map the heap should
// take at most a fifth of the full scan's time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/world/RouteSearch.h"
#include "support/game/RouteMaps.h"

namespace {

// A fenced town with its roads and shops, in open country.
MapchipGrid VillageMap() {
    return GridFromPicture({
        "...........==...........", "...........==...........", ".#....#....EE...........", ".....######==######.....",
        ".....#.....==.....#.....", ".....#SSSSS==S...S#.....", ".....#============#.....", ".....#.SSSS==....S#.....",
        ".....#S....==S...S#.#...", ".....#============##....", ".....#SS...==S....#...#.", ".....#.....==.....#.....",
        ".....######EE######.....", "........................", ".#...........#..........", "....................#...",
        "........................", "................#...#...", "........................", "........................",
        "....................#...", "....#...................", "........................", ".............#..........",
    });
}

// The worst case: no order that the processor could foresee, and fewer cells for the scan to wade through.
MapchipGrid ScatteredMap() {
    return RandomGrid(24, 24, 1);
}

// The time shown is the heap's. Every walkable cell takes its turn as the start.
void RouteSearchOn(benchmark::State& state, MapchipGrid (*makeMap)()) {
    const MapchipGrid grid = makeMap();
    Vector<Mapchip*> starts;
    ForEachCell(grid, [&](Mapchip& cell) {
        if (cell.IsCrossable()) starts.AddElement(&cell);
    });

    RouteSearch routes(grid);
    int round = 0;
    const auto secondsOf = [&](const auto& search) {
        routes.ClearNodeData();
        starts[round % starts.Size()]->cost = 0;
        const auto begin = std::chrono::steady_clock::now();
        search();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    };

    double heapTotal = 0;
    double scanTotal = 0;
    for ([[maybe_unused]] auto _ : state) {
        scanTotal += secondsOf([&] { SearchByFullScan(grid, routes.nodeList, RouteSearch::UNREACHED); });
        const double heap = secondsOf([&] { routes.Search_main(RouteSearch::UNREACHED); });
        heapTotal += heap;
        state.SetIterationTime(heap);
        ++round;
    }
    state.counters["full_scan_us"] = benchmark::Counter(scanTotal * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["times_faster"] = scanTotal / heapTotal;
}

BENCHMARK_CAPTURE(RouteSearchOn, village, VillageMap)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RouteSearchOn, scattered, ScatteredMap)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
