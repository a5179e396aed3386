#pragma once

#include "framework/cfg/Config.h"

// The game's configuration. Apply puts it over the framework's defaults; from then on, read the values from Config.
class MyConfig : public Config {
public:
    // Pass this to Config::Create.
    static void Apply();

    // The kind of build, from which the developer aids follow. Set them before the application starts.
    static inline bool DEBUG = false;
    static inline bool PTW = false;

    // The store editions, which choose the title's house banner. Config has no counterpart of these.
    static inline bool GOOGLE_PLAY = false;
    static inline bool AMAZON = false;
    static inline bool SMART_PASS = false;
};
