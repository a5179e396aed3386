#pragma once

#include "framework/compat/Types.h"

// A named zone at a fixed offset from UTC, without daylight saving.
class JTimeZone {
public:
    struct Info {
        String id;
        int offsetMillis = 0;
    };

    // Asks the device for the offset of a zone such as "Asia/Tokyo".
    explicit JTimeZone(const String& id);
    JTimeZone(const String& id, int offsetMillis) : timezone_{id, offsetMillis} {}
    static JTimeZone GetDefault();

    const Info& GetTimeZoneInfo() const { return timezone_; }

private:
    Info timezone_;
};
