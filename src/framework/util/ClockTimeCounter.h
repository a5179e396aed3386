#pragma once

#include <atomic>
#include <mutex>

#include "framework/compat/Types.h"

// Carries a time forward on a thread of its own, in steps so small that setting the device's date hardly moves it.
// Made with New.
class ClockTimeCounter : public RefTarget {
public:
    // Starts the thread at the first call. `precision` is the time between steps, in milliseconds.
    void SetTime(int64_t time, int precision);
    int64_t GetTime() const { return now_; }
    // The thread ends after its current step.
    void Stop() { stop_ = true; }

private:
    static constexpr int64_t LONGEST_STEP = 1000;

    void Run();
    void Step();

    std::mutex lock_;  // keeps a step and a SetTime apart
    std::atomic<int64_t> now_ = 0;
    int64_t lastUpdateTime_ = 0;
    std::atomic<int> precision_ = 0;
    std::atomic<bool> stop_ = false;
    bool started_ = false;
};
