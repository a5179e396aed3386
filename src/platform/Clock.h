#pragma once

#include <cstdint>
#include <stop_token>

namespace platform {

// The source of all time and all sleeping. It is the system's, unless a test has replaced it.
class Clock {
public:
    virtual ~Clock() = default;

    static Clock& Current();
    // The caller keeps `clock` alive until it is replaced again; null brings the system's clock back.
    static void Replace(Clock* clock);

    // Since 1970-01-01 00:00:00 UTC. It jumps when the user sets the date.
    virtual int64_t WallMillis() = 0;
    // Since an arbitrary moment. It never jumps.
    virtual int64_t MonotonicMicros() = 0;
    int64_t MonotonicMillis() { return MonotonicMicros() / 1000; }

    // Returns early when `stop` is requested.
    virtual void SleepMicros(int64_t micros, std::stop_token stop) = 0;
    void SleepMillis(int64_t millis, std::stop_token stop = {}) { SleepMicros(millis * 1000, std::move(stop)); }
};

}  // namespace platform
