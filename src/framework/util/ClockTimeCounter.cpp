/*
 * Adds the device time elapsed between steps to a stored time, on a thread that SetTime starts
 * once and that runs until Stop.
 */
#include "framework/util/ClockTimeCounter.h"

#include "framework/compat/JSystem.h"
#include "framework/compat/JThread.h"

void ClockTimeCounter::SetTime(int64_t time, int precision) {
    const std::lock_guard guard(lock_);
    now_ = time;
    lastUpdateTime_ = JSystem::CurrentTimeMillis();
    precision_ = precision;
    // The thread holds a reference to the counter, which therefore lives at least as long as Run.
    if (!std::exchange(started_, true)) New<JThread>([self = RefOf(*this)] { self->Run(); })->Start();
}

void ClockTimeCounter::Run() {
    while (!stop_) {
        Step();
        JThread::Sleep(precision_);
    }
}

void ClockTimeCounter::Step() {
    const std::lock_guard guard(lock_);
    const int64_t deviceTime = JSystem::CurrentTimeMillis();
    // If the device's date jumps an hour ahead, this adds 1000 ms; if it jumps back, nothing. The
    // next step measures from the new date.
    now_ += std::clamp<int64_t>(deviceTime - lastUpdateTime_, 0, LONGEST_STEP);
    lastUpdateTime_ = deviceTime;
}
