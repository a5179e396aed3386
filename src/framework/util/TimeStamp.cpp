#include "framework/util/TimeStamp.h"

#include "framework/compat/JCalendar.h"
#include "framework/util/StringUtil.h"

String FormatTimeStamp(const JCalendar& calendar, const String& separator) {
    const auto digits = [&](int field, int count, int first = 0) {
        return StringUtil::FormatString(Concat(calendar.Get(field) + first), count, u'0');
    };
    return Concat(digits(JCalendar::YEAR, 4), digits(JCalendar::MONTH, 2, 1), digits(JCalendar::DAY_OF_MONTH, 2),
                  separator, digits(JCalendar::HOUR_OF_DAY, 2), digits(JCalendar::MINUTE, 2),
                  digits(JCalendar::SECOND, 2));
}
