/*
 * Checks platform::Settings in two parts: Load, which reads a TOML file into addresses and a key,
 * and DefaultPath, which finds that file from XDG_CONFIG_HOME and HOME. The files lie in a
 * temporary folder that each test makes for itself. The environment belongs to the whole process
 * and is not restored, so the tests that depend on it set what they need before they call
 * DefaultPath.
 */
#include "platform/Settings.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/TempDir.h"

using platform::Settings;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST(Settings, WithoutAFileNobodyIsContacted) {
    // The temporary folder lives until the end of this statement, so Load meets a folder that
    // exists and a file that does not.
    const Settings settings = Settings::Load(TempDir().Path("settings.toml"));
    // The joined text is empty only if each of the six is.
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
        portal = ""  # Ärvik
        query_key = "xyz"
        common_debug = "https://example.org/Ärvik/村")");
    const Settings settings = Settings::Load(dir.Path("settings.toml"));
    // The host gains the slash that it lacks, and the common address keeps the one it has rather
    // than getting a second.
    EXPECT_EQ(settings.serviceHost, "https://example.org/service/");
    EXPECT_EQ(settings.commonServer, "https://example.org/common/");
    // The package base is left as written, with no slash added after "gm".
    EXPECT_EQ(settings.packageBase, "http://example.org/abc/gm");
    // Here the rule is reversed: the closing slash is taken off.
    EXPECT_EQ(settings.analyticsHost, "https://example.org");
    // An empty address gets no ending. A lone slash would no longer be empty, and so would not
    // read as unset.
    EXPECT_EQ(settings.portal, "");
    EXPECT_EQ(settings.debugCommonServer, "https://example.org/Ärvik/村/");
    EXPECT_EQ(settings.queryKey, "xyz");
}

TEST(Settings, AWrongFileGivesOneLineThatNamesPlaceAndFault) {
    // The fault of each text lies on its second line, so one expected place, "settings.toml:2: ",
    // fits them all. The fifth begins with an empty line for that reason. In the last, the letter
    // in the first line's comment is allowed and the one after the value is the fault.
    const std::pair<const char*, const char*> cases[] = {
        {"[services]\nhots = \"\"", "unknown setting 'hots'"},
        {"[services]\nhost = 3", "must be a text"},
        {"[services]\nhost = \"file:///etc\"", "must begin with http"},
        {"[services]\nquery_key = \"long\"", "3 bytes"},
        {"\nhost = \"\"", "under [services]"},
        {"[services]\nhost = \"open", "correct the file"},
        {"[services]\n\xC3\x83", "a letter beyond ASCII"},
        {"[services]\nhost =\xC2\xA1\"\"", "a letter beyond ASCII"},
        {"[services] # \xE3\x81\x82\nportal = \"\" \xD2\x99", "a letter beyond ASCII"},
    };
    const TempDir dir;
    for (const auto& [text, fault] : cases) {
        dir.Write("settings.toml", text);
        EXPECT_THAT([&] { Settings::Load(dir.Path("settings.toml")); },
                    testing::ThrowsMessage<std::runtime_error>(
                        AllOf(HasSubstr("settings.toml:2: "), HasSubstr(fault), Not(HasSubstr("\n")))));
    }
}

// Anything but a plain file is refused at once: a named pipe would otherwise hold the start before any window.
TEST(Settings, RefusesWhatIsNoPlainFile) {
    const TempDir dir;
    ASSERT_EQ(mkfifo(dir.Path("pipe.toml").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.Path("folder.toml"));
    // A line of '#' is a valid comment, so nothing but its size can be wrong with this file.
    dir.Write("large.toml", std::string(100'000, '#'));
    const std::pair<std::string, const char*> cases[] = {
        {dir.Path("pipe.toml"), "not a plain file"},
        {"/dev/zero", "not a plain file"},
        {dir.Path("folder.toml"), "a folder"},
        {dir.Path("large.toml"), "too large"},
    };
    for (const auto& [path, fault] : cases) {
        EXPECT_THAT([&] { Settings::Load(path); },
                    testing::ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(path), HasSubstr(fault))));
    }
}

// XDG_CONFIG_HOME, or HOME's .config, that is a file leaves no place for the settings, and the player is told so.
TEST(Settings, AFileInThePlaceOfTheirFolderIsNamed) {
    const TempDir dir;
    dir.Write("config", "the player's");
    dir.Write("home/.config", "the player's");
    struct Case {
        const char* configHome;
        std::string home, inTheWay;
    };
    // The first case sets XDG_CONFIG_HOME to a file. The second leaves it unset, so the path falls
    // back to .config under HOME, which is a file there. HOME is the same in both, and the message
    // must name the file that is really in the way.
    for (const Case& test : {Case{"config", dir.Path("home"), dir.Path("config")},
                             Case{nullptr, dir.Path("home"), dir.Path("home/.config")}}) {
        SCOPED_TRACE(test.inTheWay);
        // The 1 replaces a value that is already set; with 0 the second setenv of a name would
        // change nothing.
        if (test.configHome) setenv("XDG_CONFIG_HOME", dir.Path(test.configHome).c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", test.home.c_str(), 1);
        const std::string file = Settings::DefaultPath().value();
        EXPECT_THAT([&] { Settings::Load(file); },
                    testing::ThrowsMessage<std::runtime_error>(
                        file + ": " + test.inTheWay +
                        " is not a folder, and the settings file lies inside it; move it away, or set XDG_CONFIG_HOME "
                        "to a folder"));
    }
    // A folder that is only missing is no fault: there are no settings yet.
    setenv("XDG_CONFIG_HOME", dir.Path("none").c_str(), 1);
    EXPECT_NO_THROW(Settings::Load(Settings::DefaultPath().value()));
}

TEST(Settings, TheFileFollowsXdgAndIsNoneWithoutAHome) {
    setenv("XDG_CONFIG_HOME", "/config", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Settings::DefaultPath(), "/config/gloamvale/settings.toml");
    // A relative XDG_CONFIG_HOME is passed over as if it were unset, and HOME decides.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(Settings::DefaultPath(), "/home/player/.config/gloamvale/settings.toml");
    // XDG_CONFIG_HOME is still the relative one here, so an empty or relative HOME leaves no
    // folder to use. The answer is then nullopt and not a path that depends on the working
    // directory.
    for (const char* home : {"", "relative"}) {
        setenv("HOME", home, 1);
        EXPECT_EQ(Settings::DefaultPath(), std::nullopt) << home;
    }
    unsetenv("HOME");
    EXPECT_EQ(Settings::DefaultPath(), std::nullopt);
}
