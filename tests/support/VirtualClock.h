#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>

#include "platform/Clock.h"

// Replaces the clock while it lives. Time moves only by Advance and by the sleeps of the thread that made the clock;
// any other thread sleeps until time has moved far enough. When it dies, it stops every JThread.
class VirtualClock : public platform::Clock {
public:
    static constexpr int64_t DEFAULT_START = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC

    explicit VirtualClock(int64_t wallMillis = DEFAULT_START);
    ~VirtualClock() override;

    // First gives busy workers a moment of real time to end or fall asleep, so that they are not left behind.
    void Advance(int64_t millis);
    // As when the user sets the date: no sleeper notices.
    void SetWallMillis(int64_t millis);
    // Waits until every JThread has ended or sleeps on this clock; false when that takes longer than PATIENCE.
    bool AwaitIdleWorkers();

    int64_t WallMillis() override;
    int64_t MonotonicMicros() override;
    void SleepMicros(int64_t micros, std::stop_token stop) override;

private:
    void AdvanceMicros(int64_t micros);
    bool AwaitIdleWorkers(int64_t realMicros);
    int SleeperCount();

    const std::thread::id owner_ = std::this_thread::get_id();
    std::mutex lock_;
    std::condition_variable_any moved_;
    int64_t elapsedMicros_ = 0;
    int64_t wallAtStart_ = 0;
    std::multiset<int64_t> deadlines_;
};
