#include "support/TestHost.h"

#include <atomic>
#include <stdexcept>

#include "framework/compat/JThread.h"

using platform::MouseButton;

// Frames take no real time, so a busy worker would never get anywhere. And a worker that a frame's sleep has woken
// takes its turn before the next frame begins, however slowly the machine runs it: else it would change the game in
// the middle of a frame on a busy machine, and between frames on an idle one.
bool TestHost::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (!engine.Step()) return false;
        clock.AwaitIdleWorkers();
        if (afterFrame) afterFrame();
    }
    return true;
}

bool TestHost::StepUntil(const std::function<bool()>& condition) {
    const Deadline deadline;
    while (!condition()) {
        if (deadline.HasPassed() || !Step()) return condition();
    }
    return true;
}

bool TestHost::StepUntilWithinFrames(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !condition(); ++i) {
        if (!Step()) break;
    }
    return condition();
}

void TestHost::RunOnWorker(const std::function<void()>& work) {
    std::exception_ptr error;
    std::atomic<bool> done = false;
    New<JThread>([&] {
        try {
            work();
        } catch (const std::exception&) {
            error = std::current_exception();
        }
        done = true;
    })->Start();
    if (!StepUntil([&] { return done.load(); })) {
        JThread::StopAll();
        throw std::runtime_error("the worker did not end");
    }
    if (error) std::rethrow_exception(error);
}

void TestHost::PressKey(platform::Key key) {
    Input().SetKey(key, true);
    Input().SetKey(key, false);
    Step(2);
}

void TestHost::Click(float x, float y) {
    Drag({x, y}, {x, y}, 0);
}

void TestHost::Drag(platform::Point from, platform::Point to, int steps) {
    Input().MoveMouse(from);
    Input().SetMouseButton(MouseButton::Left, true);
    Step();
    for (int i = 1; i <= steps; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(steps);
        Input().MoveMouse({from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share});
        Step();
    }
    Input().SetMouseButton(MouseButton::Left, false);
    // The mouse is read after the touch pump, so the release reaches the surfaces a frame later.
    Step(2);
}
