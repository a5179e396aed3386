/*
 * Checks how Config fills its static fields, from the game's own choices in Create and from the
 * platform's settings in Init. The fields outlast a test, so each test first sets those it relies
 * on.
 */
#include "framework/cfg/Config.h"

#include <gmock/gmock.h>

#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "support/TempDir.h"

namespace {

TEST(Config, TheGameChoosesAllButTheBuildKind) {
    const TempDataDir data;
    platform::preferences::SetString("BUILD_EMULATION", "en");
    Config::Create([] {
        Config::APPLI_TYPE = Config::APPLI_TYPE_FEATURE_PHONE;
        Config::PID = 64;
    });
    EXPECT_EQ(Config::PID, 64);
    EXPECT_EQ(Config::LANGUAGE, 1);
    // Extensions are replaced throughout the path, not just at its end.
    EXPECT_EQ(Config::ConvertExtension(u"a.gif/b.gif.mld"), u"a.png/b.png.ogg");
}

TEST(Config, ComposesAddressesOnlyFromTheSettings) {
    Config::LANGUAGE = 1;
    Config::PID = 64;
    Config::Init(std::nullopt);
    EXPECT_EQ(Config::URL_SP, u"");
    EXPECT_EQ(Config::URL_SITE, u"");

    platform::Settings::Current().packageBase = "http://files.test/gm";
    platform::Settings::Current().portal = "http://portal.test/";
    Config::Init(std::nullopt);
    // The PID follows the base directly, so "gm" and 64 give "gm64" with no slash between them.
    EXPECT_EQ(Config::URL_PACKAGE, u"http://files.test/gm64/tv_android_ja.jar");
    EXPECT_EQ(Config::URL_SP, u"http://files.test/gm64/save.php?&pid=64");
    EXPECT_EQ(Config::URL_SITE, u"http://portal.test/en/?pid=64&from=on50");
}

}  // namespace
