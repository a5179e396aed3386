// The yardstick of the drawing benchmarks: what this machine needs for the plainest frame, measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "platform/Gpu.h"
#include "platform/Shader.h"
#include "platform/Window.h"

// The software GL driver starts a rasterising thread for each core unless told otherwise. The floor, a few large
// quads, spreads over every thread, while a busy frame waits for its offscreen to be drawn before it draws it onto the
// screen: with all the cores of a machine that others share, the ratio of the two follows how many of them the others
// leave free. So every figure that is measured against the floor meets the same few threads, on any machine. Call it
// before the first window; a count that the environment gives stays.
inline constexpr const char* DRIVER_THREADS = "4";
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

// Times `frame` until its pixels are drawn, and reports the counters "floor_ms" and "floors", its time in floors. Floor
// frames alternate with the others, so that both meet the same load. Register the benchmark with UseManualTime.
inline void MeasureAgainstFloor(benchmark::State& state, platform::Window& window, const std::function<void()>& frame) {
    const auto seconds = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        platform::gpu::Finish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
