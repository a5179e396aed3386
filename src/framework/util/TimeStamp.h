#pragma once

#include "framework/compat/String.h"

class JCalendar;

// Year, month and day, then `separator`, then hour, minute and second: "20240131-235959".
String FormatTimeStamp(const JCalendar& calendar, const String& separator);
// As the support service wants it: "2024.01.31_23.59.59".
String FormatDottedTimeStamp(const JCalendar& calendar);
