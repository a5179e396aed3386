#pragma once

#include <atomic>
#include <functional>

#include "framework/compat/Types.h"

// The framework's settings and their defaults. They are assigned on the UI thread during start-up, before any worker
// runs, and any thread may read them afterwards.
class Config {
public:
    static constexpr int APPLI_TYPE_FEATURE_PHONE = 1;
    static constexpr int APPLI_TYPE_ANDROID = 2;
    static constexpr int APPLI_TYPE_IOS = 3;

    // `config` assigns the game's own values to the fields below; only APPLI_TYPE is not the game's to choose.
    static void Create(const std::function<void()>& config);
    // Composes the URL_ fields. Those whose base address is not in the settings stay empty.
    static void Init(const std::optional<String>& sourceUrl);
    // Maps the extensions that the data tables name to those of the packaged files.
    static String ConvertExtension(const String& file);

    // The build.
    static inline int APPLI_TYPE = APPLI_TYPE_ANDROID;
    static inline int BUILD_TYPE = 0;  // the store variant
    static inline bool DEBUG = true;
    static inline bool PTW = false;  // turns the debug-only defaults off
    static inline bool MOBILE_EDITOR = true;
    static inline int LANGUAGE = -1;  // 0 Japanese, 1 English, -1 chosen at run time
    static inline bool POST_MARK = true;
    static inline bool USE_HEAP_STORAGE = true;
    static inline bool USE_MEMORY = true;
    static inline bool USE_MEXA_UNIT1 = true;
    static inline bool NUMPADCONTROL = !DEBUG;
    static inline bool ICLOUD = false;

    // The display.
    static inline bool FULLSCREEN = false;
    static inline bool LANDSCAPE_GAME = false;
    static inline bool LOCALIZE_FONT_SCALE = false;
    static inline bool LOWDEPTH_TEST = false;
    static inline bool FAST_BRIGHTNESS = true;
    static inline Array<bool> checkVRAM_result;

    // Adverts.
    static inline bool ADMOB_ENABLE = false;
    static inline String AD_UNIT_ID = u"pub-0000000000000000/0000000000";
    static inline int AD_SIZE = 0;

    // Aids for developers.
    static inline bool PRINT = DEBUG;
    static inline bool COUNT_ENABLE = DEBUG;
    static inline bool USE_UNUSE_CHECK = DEBUG && !PTW;
    static inline bool TRACE_URL = true;
    static inline bool DEBUG_UID = true;
    static inline String UID = u"7rQxHm2KbTsV";
    static inline bool DEBUG_CMD = DEBUG;
    static inline bool DEBUG_CMD_DEV = DEBUG;
    static inline bool DEBUG_SEND_SC = false;
    static inline bool DEBUG_SLOW = DEBUG && !PTW;
    static inline bool DEBUG_FAST = DEBUG;
    static inline bool DEBUG_MONEYUP = DEBUG && !PTW;
    static inline bool SHOW_DEBUG = DEBUG && !PTW;
    static inline bool SHOW_FPS = DEBUG && !PTW;
    static inline bool SHOW_MEM = false;
    static inline bool SHOW_GUIDEPOINT = DEBUG && !PTW;
    static inline bool MUTE_SE = DEBUG && !PTW;
    static inline bool FPS_UNLIMITED = false;

    // What the current frame has drawn, counted while COUNT_ENABLE is set. UI thread only.
    static inline int drawImageCount_ = 0;
    static inline int drawStringCount_ = 0;
    static inline int drawShapeCount_ = 0;
    static inline int drawImageArea_ = 0;
    static inline int drawSourceImageArea_ = 0;
    // Threads that load images use these two while frames go on.
    static inline std::atomic<int> createImageArea_ = 0;
    static inline std::atomic<int> checkCount_ = 0;  // draw passes, modulo 2147483647

    // The product and its services.
    static inline int PID = 25;
    static inline String PID_NAME = u"cGlk";
    static inline String APPLI_NAME = u"tv_android_ja";
    static inline String OUTPUT_CSV_NAME = u"output";
    static inline String CGI_COMMON_QUERY;
    static inline String URL_RANKING;
    static inline String URL_REGIST_SCORE;
    static inline String URL_GET_SCORE;
    static inline String URL_DATA;
    static inline String URL_SITE;
    static inline String URL_VERSIONUP;
    static inline String URL_SP;
    static inline String URL_PACKAGE;
    static inline String URL_PHP;
};
