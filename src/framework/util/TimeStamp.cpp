/*
 * Builds both time stamps with one Format, which takes the fields from the calendar, pads them
 * with zeros and joins them; the two public functions differ only in the punctuation they pass.
 */
#include "framework/util/TimeStamp.h"

#include "framework/compat/JCalendar.h"
#include "framework/util/StringUtil.h"

namespace {

String Format(const JCalendar& calendar, const String& dot, const String& separator) {
    const auto digits = [&](int field, int count, int first = 0) {
        // `first` is added before padding: months count from 0, so January's 0 becomes "01".
        return StringUtil::FormatString(Concat(calendar.Get(field) + first), count, u'0');
    };
    return Concat(digits(JCalendar::YEAR, 4), dot, digits(JCalendar::MONTH, 2, 1), dot,
                  digits(JCalendar::DAY_OF_MONTH, 2), separator, digits(JCalendar::HOUR_OF_DAY, 2), dot,
                  digits(JCalendar::MINUTE, 2), dot, digits(JCalendar::SECOND, 2));
}

}  // namespace

String FormatTimeStamp(const JCalendar& calendar, const String& separator) {
    return Format(calendar, u"", separator);
}

String FormatDottedTimeStamp(const JCalendar& calendar) {
    return Format(calendar, u".", u"_");
}
