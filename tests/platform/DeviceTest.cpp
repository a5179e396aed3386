/*
 * Checks what the device layer takes from its surroundings: locale and time zone from environment
 * variables, time from a clock that the test moves, and links and programs handed to the outside.
 * The variables set here stay set for the rest of the process.
 */
#include "platform/Device.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <system_error>

#include "support/VirtualClock.h"

namespace device = platform::device;

TEST(Device, ReadsTheLocaleFromTheEnvironment) {
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "ja/JP"}, {"de_DE@euro", "de/DE"}, {"eo", "eo/"}, {"C.UTF-8", "en/US"}, {"", "fr/CA"}};
    // LC_MESSAGES ranks between LC_ALL and LANG, so it must be gone for the last case, an empty
    // LC_ALL, to fall through to LANG and give fr/CA.
    unsetenv("LC_MESSAGES");
    setenv("LANG", "fr_CA.UTF-8", 1);
    for (const auto& [name, expected] : cases) {
        setenv("LC_ALL", name, 1);
        EXPECT_EQ(device::DefaultLocale().language + "/" + device::DefaultLocale().country, expected);
    }
}

TEST(Device, KnowsStandardOffsetsWithoutDaylightSaving) {
    // Sydney gives 600, not the 660 of its summer. In "JST-9" the sign counts westward, so -9
    // means 540 minutes east. Names that are no zone give 0, even the last, whose path would lead
    // to Tokyo's file.
    const std::pair<const char*, int> minutes[] = {{"Asia/Tokyo", 540},
                                                   {"America/St_Johns", -210},
                                                   {"Australia/Sydney", 600},
                                                   {"America/Sao_Paulo", -180},
                                                   {"JST-9", 540},
                                                   {"Nowhere/Land", 0},
                                                   {"Asia", 0},
                                                   {"../zoneinfo/Asia/Tokyo", 0}};
    for (const auto& [zone, expected] : minutes) EXPECT_EQ(device::StandardUtcOffset(zone), expected * 60'000) << zone;

    setenv("TZ", ":/usr/share/zoneinfo/Asia/Kolkata", 1);
    EXPECT_EQ(device::DefaultTimeZone(), "Asia/Kolkata");
}

TEST(Device, TheTrustedTimeIgnoresTheDateSetting) {
    VirtualClock clock;
    EXPECT_EQ(device::TrustedTime(), VirtualClock::DEFAULT_START);
    device::SetTrustedTime(5000);
    // The wall clock drops to 0 afterwards, yet the 250 ms that pass still count from here: 5000 +
    // 250 = 5250.
    clock.SetWallMillis(0);
    clock.Advance(250);
    EXPECT_EQ(device::TrustedTime(), 5250);
}

TEST(Device, OpensOnlyWebLinks) {
    std::vector<std::string> opened;
    device::SetLinkOpener([&](const std::string& url) { opened.push_back(url); });
    for (const char* url : {"", "?pid=64", "file:///etc/passwd", "market://details", "--help"}) {
        EXPECT_FALSE(device::OpenLink(url)) << url;
    }
    EXPECT_TRUE(device::OpenLink("https://example.org/"));
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/"));
    // The opener refers to the local vector, so it must not outlast this test.
    device::SetLinkOpener({});
}

TEST(Device, RunsAProgramWithoutAShell) {
    // printf repeats its format for each further argument, hence two pairs of brackets; a shell
    // would have expanded $HOME and ended the command at the semicolon.
    EXPECT_EQ(device::RunProgram({"printf", "[%s]", "a\" \"b", "$HOME;"}), "[a\" \"b][$HOME;]");
    EXPECT_THROW(device::RunProgram({"no-such-program-anywhere"}), std::system_error);
}
