#include "platform/Settings.h"

#include <gmock/gmock.h>

#include "support/TempDir.h"

using platform::Settings;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST(Settings, WithoutAFileNobodyIsContacted) {
    const Settings settings = Settings::Load(TempDir().Path("settings.toml"));
    EXPECT_EQ(settings.serviceHost + settings.commonServer + settings.debugCommonServer + settings.packageBase +
                  settings.portal + settings.analyticsHost,
              "");
}

TEST(Settings, ReadsAddressesAndGivesEachItsEnding) {
    const TempDir dir;
    dir.Write("settings.toml", R"([services]
        host = "https://example.org/service"
        common = "https://example.org/common/"
        package_base = "http://example.org/abc/gm"
        analytics = "https://example.org/"
        portal = ""
        query_key = "xyz")");
    const Settings settings = Settings::Load(dir.Path("settings.toml"));
    EXPECT_EQ(settings.serviceHost, "https://example.org/service/");
    EXPECT_EQ(settings.commonServer, "https://example.org/common/");
    EXPECT_EQ(settings.packageBase, "http://example.org/abc/gm");
    EXPECT_EQ(settings.analyticsHost, "https://example.org");
    EXPECT_EQ(settings.portal, "");
    EXPECT_EQ(settings.queryKey, "xyz");
}

TEST(Settings, AWrongFileGivesOneLineThatNamesPlaceAndFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"[services]\nhots = \"\"", "unknown setting 'hots'"},
        {"[services]\nhost = 3", "must be a text"},
        {"[services]\nhost = \"file:///etc\"", "must begin with http"},
        {"[services]\nquery_key = \"long\"", "3 bytes"},
        {"\nhost = \"\"", "under [services]"},
        {"[services]\nhost = \"open", "correct the file"},
    };
    const TempDir dir;
    for (const auto& [text, fault] : cases) {
        dir.Write("settings.toml", text);
        EXPECT_THAT([&] { Settings::Load(dir.Path("settings.toml")); },
                    testing::ThrowsMessage<std::runtime_error>(
                        AllOf(HasSubstr("settings.toml:2: "), HasSubstr(fault), Not(HasSubstr("\n")))));
    }
}
