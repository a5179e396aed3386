#pragma once

#include "framework/compat/String.h"

class JCalendar;

// Year, month and day, then `separator`, then hour, minute and second: "20240131-235959".
String FormatTimeStamp(const JCalendar& calendar, const String& separator);
