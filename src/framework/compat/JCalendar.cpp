/*
 * Shifts the instant by the zone's offset, splits the shifted date into fields and adapts their
 * ranges to the calendar's constants.
 */
#include "framework/compat/JCalendar.h"

int JCalendar::Get(int field) const {
    const JDate::DateTime local = JDate(GetTimeInMillis() + timezone_.GetTimeZoneInfo().offsetMillis).GetDateTime();
    switch (field) {
        case YEAR: return local.year;
        // JDate counts months from 1, the calendar from 0.
        case MONTH: return local.month - 1;
        case DAY_OF_MONTH: return local.day;
        case DAY_OF_YEAR: return local.dayOfYear;
        case DAY_OF_WEEK: return local.dayOfWeek + 1;
        // 15 o'clock gives AM_PM 1 and HOUR 3; noon gives 1 and 0.
        case AM_PM: return local.hour / 12;
        case HOUR: return local.hour % 12;
        case HOUR_OF_DAY: return local.hour;
        case MINUTE: return local.minute;
        case SECOND: return local.second;
        case MILLISECOND: return local.millisecond;
        default: throw NotSupportedException(Concat(u"calendar field ", field));
    }
}
