/*
 * Keeps a count of milliseconds and splits it into calendar fields with std::chrono. Both SetTime
 * and the constructors pass through CheckTime, so GetDateTime works on years 1 to 9999.
 */
#include "framework/compat/JDate.h"

#include <chrono>

#include "framework/compat/JSystem.h"

namespace {

constexpr int64_t START_OF_YEAR_1 = -62'135'596'800'000;
constexpr int64_t START_OF_YEAR_10000 = 253'402'300'800'000;

}  // namespace

JDate::JDate() : JDate(JSystem::CurrentTimeMillis()) {}

void JDate::SetTime(int64_t time) {
    // The check comes first, so a time that throws leaves the old one in place.
    CheckTime(time);
    date_ = time;
}

void JDate::CheckTime(int64_t time) {
    if (time < START_OF_YEAR_1 || time >= START_OF_YEAR_10000) {
        throw ArgumentOutOfRangeException(Concat(u"the time ", time, u" lies outside the calendar"));
    }
}

JDate::DateTime JDate::GetDateTime() const {
    using namespace std::chrono;
    const sys_time<milliseconds> instant{milliseconds(date_)};
    // Rounds towards the past, also before 1970: -1 gives midnight of 1969-12-31 and leaves
    // 86,399,999 ms, which is 23:59:59.999. A truncating cast would give 1970-01-01 and a negative
    // time of day.
    const sys_days midnight = floor<days>(instant);
    const year_month_day date(midnight);
    const hh_mm_ss time(instant - midnight);
    return {
        .year = static_cast<int>(date.year()),
        .month = static_cast<int>(static_cast<unsigned>(date.month())),
        .day = static_cast<int>(static_cast<unsigned>(date.day())),
        .dayOfYear = static_cast<int>((midnight - sys_days(date.year() / January / 1)).count()) + 1,
        .dayOfWeek = static_cast<int>(weekday(midnight).c_encoding()),
        .hour = static_cast<int>(time.hours().count()),
        .minute = static_cast<int>(time.minutes().count()),
        .second = static_cast<int>(time.seconds().count()),
        .millisecond = static_cast<int>(time.subseconds().count()),
    };
}
