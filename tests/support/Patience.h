#pragma once

#include <chrono>
#include <functional>
#include <thread>

// How long a test waits, in real time, for work that is not its own: another thread, the disk, a server or a process.
// Such work takes real time however many frames run meanwhile, and a loaded machine takes many times longer than an
// idle one, so the bound is real time, and long; a wait that runs out has found a fault, not a slow machine. The
// steady clock is the real one: tests replace only the game's clock.
inline constexpr std::chrono::seconds PATIENCE{120};

class Deadline {
public:
    explicit Deadline(std::chrono::steady_clock::duration span = PATIENCE)
        : end_(std::chrono::steady_clock::now() + span) {}

    bool HasPassed() const { return std::chrono::steady_clock::now() >= end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

// Tries `condition` once every `interval` until it holds; false when it does not within PATIENCE.
inline bool PollUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds interval = std::chrono::milliseconds(5)) {
    const Deadline deadline;
    while (!condition()) {
        if (deadline.HasPassed()) return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}
