#pragma once

#include "framework/compat/Types.h"

// One of our applications, with what the two stores know of it.
struct GameAppli {
    static constexpr int NOT_RELEASED = -1;

    int Pid = 0;
    String Language;  // "ja", "en", or empty for any
    String Name;
    String AndPkg;
    int AndPrice = 0;
    int AndDate = 0;
    String IOSPkg;
    String IOSId;
    int IOSPrice = 0;
    int IOSDate = 0;

    bool IsReleaseAndroid() const { return AndDate != NOT_RELEASED; }
    bool IsReleaseIOS() const { return IOSDate != NOT_RELEASED; }
};
