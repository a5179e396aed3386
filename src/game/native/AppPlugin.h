#pragma once

#include "framework/compat/Types.h"

// Starts and stops the game's own part of the device layer, and opens the mail composer.
class AppPlugin {
public:
    static void Init(int language, bool log);
    static void Finish();
    static void LaunchMailer(const String& subject, const String& text);
};
