#include "game/main/MyConfig.h"

void MyConfig::Apply() {
    Config::DEBUG = DEBUG;
    Config::PTW = PTW;
    MOBILE_EDITOR = false;
    LANGUAGE = 1;
    ICLOUD = true;

    FULLSCREEN = false;
    LOCALIZE_FONT_SCALE = false;
    LOWDEPTH_TEST = false;

    ADMOB_ENABLE = false;
    AD_UNIT_ID = u"";
    AD_SIZE = 0;

    // Left at the framework's defaults, the title's developer commands and the speed keys would work in a release.
    PRINT = COUNT_ENABLE = DEBUG_CMD = DEBUG_CMD_DEV = DEBUG_FAST = DEBUG_SLOW = DEBUG;
    USE_UNUSE_CHECK = SHOW_DEBUG = SHOW_FPS = DEBUG && !PTW;
    SHOW_MEM = false;
    TRACE_URL = true;
    DEBUG_UID = true;
    UID = u"QRVXTZPKBWYS";

    PID = 64;
    APPLI_NAME = u"Gelmir_en";
    OUTPUT_CSV_NAME = u"Gloamvale";
}
