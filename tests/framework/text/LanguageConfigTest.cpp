/*
 * Checks how the configuration text turns into a priority and flags for a language code, and which
 * defaults apply where no text was loaded. Read loads a text and enables the result, and Resolve
 * reduces the settings to a pair that can be compared. Config::LANGUAGE decides which sections are
 * read and which defaults hold, so the tests that depend on it set it first.
 */
#include "framework/text/LanguageConfig.h"

#include "framework/text/LanguageFixture.h"

namespace {

using enum LanguageConfig::Flag;

LanguageConfig Read(const std::string& text) {
    LanguageConfig config;
    config.Load(BytesOf(text));
    // Set by hand because the text does not come from an archive. When it is off, the defaults are
    // different, as the last test shows.
    config.enable_ = true;
    return config;
}

std::pair<int, int> Resolve(const LanguageConfig& config, const String& code) {
    const LanguageConfig::Settings settings = config.GetLanguageSettings(code);
    return {settings.priority_, settings.flag_};
}

TEST(LanguageConfig, ReadsTheSectionsMeantForThisBuild) {
    Config::LANGUAGE = Language::ENGLISH;
    // Section names ignore case and extra blanks. The .ja section is passed over in this English
    // build, nonsense included, while the section for en is read. Text before the first section is
    // ignored.
    const LanguageConfig config = Read(
        "anything\n[ CONFIG ]\r\nVersion = 3\n; comment\n"
        "[global settings.ja]\nnonsense\n[global settings]\nflag = Switch\n[global settings]\nflag = disable\n"
        "[ Language Settings en ]\ncode = zh-tw!\nflag = switch\ncode = zh\npriority = 2\nflag = SWITCH||create\n"
        "code = en\npriority = 9\ncode = EN\npriority =\n");
    EXPECT_EQ(config.version_, 3);
    // The exclamation mark after a code adds Disable to the flags given for it.
    EXPECT_EQ(Resolve(config, u"zh-TW"), std::pair(3, Disable | Switch));
    // The entry zh serves zh-CN, while zh-TW uses its own. The empty name in SWITCH||create is
    // skipped.
    EXPECT_EQ(Resolve(config, u"zh-CN"), std::pair(203, Switch | Create));
    // The later EN entry replaces the earlier en, and its empty priority ends as -99 instead of 9.
    // Switch comes from the first global section; the disable of the second does not arrive.
    EXPECT_EQ(Resolve(config, u"en-US"), std::pair(-99, +Switch));
    EXPECT_EQ(Resolve(config, u"ja-JP"), std::pair(100, +Switch));
}

TEST(LanguageConfig, NamesTheMalformedLine) {
    // A blank between two bars is an unknown flag, although nothing at all between them is
    // accepted.
    for (const char* line : {"no entry", "flag =\tswitch|bogus", "flag = switch| |create", "priority = x"}) {
        try {
            Read(std::string("[language settings]\n\n\r\ncode = fr\n ") + line);
            ADD_FAILURE() << line;
        } catch (const Exception& e) {
            // Lines are counted from 0 and empty ones count too, so the fifth line is number 4. It
            // is quoted without its leading blank and with the tab as a blank.
            EXPECT_EQ(e.Message(),
                      u"Failed to load language setting.\r\n4:" + String::FromUtf8(line).Replace(u"\t", u" "));
        }
    }
    // A priority needs a code before it to belong to.
    EXPECT_THROW(Read("[language settings]\npriority = 1"), Exception);
}

TEST(LanguageConfig, DefaultsFollowTheBuildLanguage) {
    Config::LANGUAGE = Language::ENGLISH;
    ASSERT_TRUE(Language::English());
    struct Case {
        int build;
        bool archive;
        const char16_t* code;
        int priority;
        int flag;
    };
    // ja-JP leads with 200 in build 0 and en-US in builds 1 and -1. Without the archive that 200
    // remains in build -1 alone, and none of these cases gets Switch or Create.
    for (const Case& c : std::initializer_list<Case>{{0, true, u"ja-JP", 200, 0},
                                                     {0, false, u"ja-JP", 0, 0},
                                                     {0, true, u"en-US", 0, Disable},
                                                     {1, false, u"en-US", 0, 0},
                                                     {1, false, u"fr", 0, Disable},
                                                     {1, true, u"en-US", 200, Switch | Create},
                                                     {1, true, u"ja-JP", 100, Disable},
                                                     {1, true, u"fr", 0, Switch | Create},
                                                     {-1, true, u"en-US", 200, Switch | Create},
                                                     {-1, true, u"ja-JP", 100, Switch | Create},
                                                     {-1, false, u"en-US", 200, 0},
                                                     {-1, false, u"ja-JP", 0, Disable}}) {
        Config::LANGUAGE = c.build;
        // Nothing is loaded into it, so the results are the defaults alone.
        LanguageConfig config;
        config.enable_ = c.archive;
        EXPECT_EQ(Resolve(config, c.code), std::pair(c.priority, c.flag)) << c.build << c.archive << String(c.code);
    }
}

}  // namespace
