#pragma once

#include <cstdint>

// An instant, in milliseconds from 1970-01-01 00:00:00 UTC.
class JDate {
public:
    static constexpr int64_t UNIX_TIME = 0;

    // The instant's place in the calendar, in UTC.
    struct DateTime {
        int year = 0;
        int month = 0;      // 1 to 12
        int day = 0;        // 1 to 31
        int dayOfYear = 0;  // 1 to 366
        int dayOfWeek = 0;  // 0 for Sunday
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
    };

    // Now.
    JDate();
    explicit JDate(int64_t date) { SetTime(date); }

    int64_t GetTime() const { return date_; }
    // A time outside the years 1 to 9999 throws ArgumentOutOfRangeException.
    void SetTime(int64_t time);
    static void CheckTime(int64_t time);
    DateTime GetDateTime() const;

    bool Equals(const JDate& other) const { return *this == other; }
    bool operator==(const JDate&) const = default;

private:
    int64_t date_ = UNIX_TIME;
};
