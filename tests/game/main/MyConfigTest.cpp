// The game's configuration over the framework's defaults, in a release and in a developer's build.
#include <gtest/gtest.h>

#include "framework/cfg/Config.h"
#include "platform/Input.h"
#include "support/game/GameHarness.h"

namespace {

// The right button stands for the fast-forward key.
int FrameRateWithTheRightButton(GameHarness& play) {
    // The rate is read while the button is still down. The release and one more step follow, so
    // that the key does not stay held for whatever the caller does next.
    play.Input().SetMouseButton(platform::MouseButton::Right, true);
    play.Step(3);
    const int rate = play.engine.TargetFrameRate();
    play.Input().SetMouseButton(platform::MouseButton::Right, false);
    play.Step();
    return rate;
}

// Every aid follows the one flag; the language, the ids and the missing adverts after the loop are
// the same in both builds.
void ExpectDeveloperAids(bool on) {
    for (const bool aid : {Config::PRINT, Config::COUNT_ENABLE, Config::DEBUG_CMD, Config::DEBUG_CMD_DEV,
                           Config::DEBUG_FAST, Config::DEBUG_SLOW, Config::SHOW_DEBUG, Config::SHOW_FPS}) {
        EXPECT_EQ(aid, on);
    }
    EXPECT_EQ(Config::LANGUAGE, 1);
    EXPECT_EQ(Config::PID, 64);
    EXPECT_EQ(Config::APPLI_NAME, u"Gelmir_en");
    EXPECT_EQ(Config::APPLI_TYPE, Config::APPLI_TYPE_ANDROID);
    EXPECT_FALSE(Config::ADMOB_ENABLE);
}

// The held button leaves the rate at its usual 20 frames a second.
TEST(MyConfig, AReleaseHasNoDeveloperAidsAndNoFastForward) {
    GameHarness play;
    play.BootToTitle();
    ExpectDeveloperAids(false);
    EXPECT_EQ(FrameRateWithTheRightButton(play), 20);
}

// The same press now raises the rate to 400, so the key itself works and the release ignores it by
// its configuration.
TEST(MyConfig, ADevelopersBuildHasThemAll) {
    GameHarness play({.debug = true});
    play.BootToTitle();
    ExpectDeveloperAids(true);
    EXPECT_EQ(FrameRateWithTheRightButton(play), 400);
}

}  // namespace
