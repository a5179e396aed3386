/*
 * Supplies the current clock: the replacement when one is set, otherwise one backed by the
 * standard library's clocks. Replacing it takes effect at the next call of Current, while
 * references already handed out keep pointing to the earlier clock.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {
namespace {

using std::chrono::duration_cast;

class SystemClock : public Clock {
public:
    int64_t WallMillis() override {
        return duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    int64_t MonotonicMicros() override {
        return duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    void SleepMicros(int64_t micros, std::stop_token stop) override {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        // The condition is never true, so a spurious wake-up does not end the sleep; only the
        // timeout or a stop request does.
        std::condition_variable_any().wait_for(lock, std::move(stop), std::chrono::microseconds(micros),
                                               [] { return false; });
    }
};

std::atomic<Clock*> replacement = nullptr;

}  // namespace

Clock& Clock::Current() {
    static auto* system = new SystemClock;  // never destroyed: a worker may sleep while the program ends
    // Read once, so that the test and the dereference see the same pointer even if another thread
    // replaces the clock in between.
    Clock* clock = replacement;
    return clock ? *clock : *system;
}

void Clock::Replace(Clock* clock) {
    replacement = clock;
}

}  // namespace platform
