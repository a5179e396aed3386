#pragma once

#include <cstdint>

// The time that the game trusts, in milliseconds: the server's, carried forward in a way that setting the device's
// date does not move. Until a server time is known it is the device's. Any thread may use it.
class ClockTime {
public:
    // `precision` is the step, in milliseconds, of the counter that stands in when the device keeps no such clock. A
    // time that no calendar date can show throws, and the clock stays as it was: every request carries the date.
    static void SetTime(int64_t time, int precision);
    static int64_t GetTime();
    // Stops that counter.
    static void Destroy();
    // While the counter is in use, asks the server for its time in the background until it answers.
    static void UpdateServerTime();
};
