#include "support/VirtualClock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "framework/compat/JThread.h"
#include "platform/HttpTransfer.h"
#include "support/Patience.h"

namespace {

constexpr int64_t LONGEST_GRACE_MICROS = 10'000;
// A request moves in real time. Each step of this clock lets those in flight have a little of it, so that a time-out
// measured here comes only after the far end has had seconds to answer, even on a busy machine.
constexpr auto REAL_TIME_FOR_REQUESTS = std::chrono::milliseconds(5);

}  // namespace

VirtualClock::VirtualClock(int64_t wallMillis) : wallAtStart_(wallMillis) {
    Replace(this);
}

VirtualClock::~VirtualClock() {
    JThread::StopAll();
    Replace(nullptr);
}

void VirtualClock::Advance(int64_t millis) {
    AdvanceMicros(millis * 1000);
}

void VirtualClock::AdvanceMicros(int64_t micros) {
    AwaitIdleWorkers(std::min(micros, LONGEST_GRACE_MICROS));
    if (platform::HttpTransfer::InFlight() > 0) std::this_thread::sleep_for(REAL_TIME_FOR_REQUESTS);
    const std::lock_guard guard(lock_);
    elapsedMicros_ += micros;
    moved_.notify_all();
}

void VirtualClock::SetWallMillis(int64_t millis) {
    const std::lock_guard guard(lock_);
    wallAtStart_ = millis - elapsedMicros_ / 1000;
}

bool VirtualClock::AwaitIdleWorkers() {
    return AwaitIdleWorkers(std::chrono::duration_cast<std::chrono::microseconds>(PATIENCE).count());
}

bool VirtualClock::AwaitIdleWorkers(int64_t realMicros) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::microseconds(realMicros);
    while (SleeperCount() < JThread::RunningCount()) {
        if (std::chrono::steady_clock::now() >= limit) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

// One whose time has come is about to run, and does not count.
int VirtualClock::SleeperCount() {
    const std::lock_guard guard(lock_);
    return static_cast<int>(std::distance(deadlines_.upper_bound(elapsedMicros_), deadlines_.end()));
}

int64_t VirtualClock::WallMillis() {
    const std::lock_guard guard(lock_);
    return wallAtStart_ + elapsedMicros_ / 1000;
}

int64_t VirtualClock::MonotonicMicros() {
    const std::lock_guard guard(lock_);
    return elapsedMicros_;
}

void VirtualClock::SleepMicros(int64_t micros, std::stop_token stop) {
    if (micros <= 0 || stop.stop_requested()) return;
    if (std::this_thread::get_id() == owner_) return AdvanceMicros(micros);

    std::unique_lock guard(lock_);
    const auto deadline = deadlines_.insert(elapsedMicros_ + micros);
    moved_.wait(guard, std::move(stop), [&] { return elapsedMicros_ >= *deadline; });
    deadlines_.erase(deadline);
}
