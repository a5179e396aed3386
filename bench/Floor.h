// The yardsticks of the benchmarks and the figures, measured in the same run as what they measure: the plainest frame
// for the drawing, and a fixed walk through memory for the work of one core.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "platform/Gpu.h"
#include "platform/Shader.h"
#include "platform/Window.h"

// The software GL driver starts a rasterising thread for each core unless told otherwise. The floor, a few large
// quads, spreads over every thread, while a busy frame waits for its offscreen to be drawn before it draws it onto the
// screen: on a machine that others share, the time of each follows how many cores the others leave free, and not
// alike. With no rasterising threads the driver draws in the thread that flushes, so that the processor time of a
// frame holds all of its pixels and none of the machine's waits, and the floor and the figure meet the same driver on
// any machine. Call it before the first window; a count that the environment gives stays.
inline constexpr const char* DRIVER_THREADS = "0";
inline void ChooseDriverThreads() {
    setenv("LP_NUM_THREADS", DRIVER_THREADS, 0);
}

// Clears the window, draws three blended quads that fill it, finishes and swaps.
inline void DrawFloorFrame(platform::Window& window) {
    static const platform::Material blended(
        std::make_shared<platform::Shader>("name Floor\nblend SrcAlpha OneMinusSrcAlpha One "
                                           "OneMinusSrcAlpha\nfragment\nvoid main() { gl_FragColor = color; }"));
    const auto w = static_cast<float>(window.Width());
    const auto h = static_cast<float>(window.Height());
    window.BeginPicture();
    blended.SetPass();
    for (const platform::Color c : {platform::Color{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.5f}}) {
        const platform::Vertex quad[] = {
            {{0, 0, 0}, 0, 0, c}, {{w, 0, 0}, 0, 0, c}, {{w, h, 0}, 0, 0, c}, {{0, h, 0}, 0, 0, c}};
        platform::gpu::Draw(platform::gpu::Primitive::Quads, quad);
    }
    platform::gpu::Finish();
    window.Present();
}

// The processor time of every thread of this process in seconds: what they wait for a core or for the disk does not
// count.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Times `frame` until its pixels are drawn, in the processor time of the process, which with ChooseDriverThreads holds
// the rasterising, and reports the counters "floor_ms" and "floors", its time in floors. Floor frames alternate with
// the others, so that both meet the same load. Register the benchmark with UseManualTime.
inline void MeasureAgainstFloor(benchmark::State& state, platform::Window& window, const std::function<void()>& frame) {
    const auto seconds = [](const std::function<void()>& work) {
        const double start = ProcessCpuSeconds();
        work();
        platform::gpu::Finish();
        return ProcessCpuSeconds() - start;
    };
    const auto floorFrame = [&] { DrawFloorFrame(window); };
    // The first frames compile shaders and fill caches.
    for (int i = 0; i < 10; ++i) {
        seconds(floorFrame);
        seconds(frame);
    }

    double floorTotal = 0;
    double frameTotal = 0;
    for (auto _ : state) {
        floorTotal += seconds(floorFrame);
        const double frameTime = seconds(frame);
        state.SetIterationTime(frameTime);
        frameTotal += frameTime;
    }
    state.counters["floor_ms"] = 1000 * floorTotal / static_cast<double>(state.iterations());
    state.counters["floors"] = frameTotal / floorTotal;
    state.counters["driver_threads"] = std::atoi(std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "0");
}

// The calling thread's processor time in seconds: what it waits for a core or for the disk does not count.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The yardstick of the work of one core: a walk through a ring of 256 KB in an order that the processor cannot
// foresee, with a little arithmetic at each step, as the simulation visits its objects by pointer and works on them.
// The ring fits in a core's own cache, where the game's working set mostly is.
//
// What runs between two samples, a run of ticks or a frame, pushes the ring out of that cache, and a walk that began
// cold would time the shared cache, as much as the ring had lost: so each sample first walks the whole ring untimed.
// Its value is the median of a few short timed walks, so that a walk that a spike of load met is left out.
class ProcessorFloor {
public:
    static constexpr int STEPS = 1000;  // of one floor
    static constexpr int WALKS_IN_A_SAMPLE = 5;
    static constexpr int FLOORS_IN_A_WALK = 2;

    ProcessorFloor() : next_(RING_BYTES / sizeof(uint32_t)) {
        // Sattolo's shuffle makes a single cycle through every slot.
        std::iota(next_.begin(), next_.end(), uint32_t{0});
        std::mt19937 random(7);
        for (std::size_t i = next_.size() - 1; i > 0; --i) {
            std::swap(next_[i], next_[std::uniform_int_distribution<std::size_t>(0, i - 1)(random)]);
        }
    }

    // The thread's processor seconds of one floor, with the ring in the cache.
    double Sample() {
        Walk(next_.size() / STEPS + 1);
        std::vector<double> walks;
        for (int i = 0; i < WALKS_IN_A_SAMPLE; ++i) walks.push_back(Walk(FLOORS_IN_A_WALK));
        std::nth_element(walks.begin(), walks.begin() + WALKS_IN_A_SAMPLE / 2, walks.end());
        return walks[WALKS_IN_A_SAMPLE / 2];
    }

private:
    static constexpr std::size_t RING_BYTES = 256 << 10;
    static constexpr int ROUNDS = 4;

    // Walks `floors` times, and returns the thread's processor seconds for one.
    double Walk(std::size_t floors) {
        const double start = ThreadCpuSeconds();
        uint32_t at = at_;
        uint64_t mixed = mixed_;
        for (std::size_t i = 0; i < floors * STEPS; ++i) {
            at = next_[at];
            mixed += at;
            for (int r = 0; r < ROUNDS; ++r) mixed = (mixed ^ (mixed >> 29)) * 0xbf58476d1ce4e5b9ULL;
        }
        at_ = at;
        mixed_ = mixed;
        benchmark::DoNotOptimize(mixed_);
        return (ThreadCpuSeconds() - start) / static_cast<double>(floors);
    }

    std::vector<uint32_t> next_;
    uint32_t at_ = 0;
    uint64_t mixed_ = 0;
};
