#pragma once

#include "framework/compat/Types.h"

// What the compatibility classes must ask the device: locale, time zone and memory. Any thread may call; the
// queries are answered on the UI thread.
class JavaPlugin {
public:
    static void Init() {}  // the device layer is linked in, so there is nothing to bind

    static FixedArray<String, 2> GetDefaultLocale();  // the language, then the country
    static String GetDefaultTimeZone();
    // Milliseconds, without daylight saving; 0 for an unknown id.
    static int GetUtcOffset(const String& timezone);
    static int64_t FreeMemory();
    static int64_t TotalMemory();
};
