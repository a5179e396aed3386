/*
 * Gives command lines to platform::Options::Parse and checks its three outcomes: options for a
 * good line, an empty optional once --help or --version has been answered on the stream, and a
 * std::runtime_error for a bad line.
 */
#include "platform/Options.h"

#include <gmock/gmock.h>

#include <sstream>

using platform::Options;
using testing::HasSubstr;

namespace {

// Puts the program's name first, as main receives it. The vector is taken by value, so the
// caller's list stays as it was and its first entry is still the first argument of the case.
std::optional<Options> Parse(std::vector<const char*> arguments, std::ostream& out) {
    arguments.insert(arguments.begin(), "gloamvale");
    return Options::Parse(static_cast<int>(arguments.size()), arguments.data(), out);
}

TEST(Options, ReadsEveryOption) {
    std::ostringstream out;
    const Options options = Parse({"--size", "800x480", "--data-dir", "/tmp/saves/", "--debug"}, out).value();
    EXPECT_EQ(options.size, (platform::WindowSize{800, 480}));
    // The slash at the end of the folder's name is dropped.
    EXPECT_EQ(options.dataFolder, "/tmp/saves");
    EXPECT_TRUE(options.debug);

    EXPECT_FALSE(Parse({"--help"}, out));
    EXPECT_FALSE(Parse({"--version"}, out));
    // Both answers went to the same stream, so one check finds the usage and the version in it.
    EXPECT_THAT(out.str(), testing::AllOf(HasSubstr("--size WxH"), testing::ContainsRegex("gloamvale [0-9]+\\.")));
}

TEST(Options, ReadsTheEqualsFormAndTheEndOfOptions) {
    std::ostringstream out;
    // A closing "--" with nothing behind it is accepted.
    const Options options = Parse({"--data-dir=/tmp/a", "--size=480x800", "--"}, out).value();
    EXPECT_EQ(options.dataFolder, "/tmp/a");
    EXPECT_EQ(options.size, (platform::WindowSize{480, 800}));
}

// Each refusal is one line in the game's words, then the usage line; --help and --version answer only a good line.
TEST(Options, RefusesEveryBadCommandLineInItsOwnWords) {
    const std::string usage = "Usage: gloamvale [--data-dir DIR] [--size WxH] [--debug] [--help] [--version]";
    struct Case {
        std::vector<const char*> arguments;
        std::string fault;
    };
    const std::string sizes = "--size needs a width and a height from 240 to 8192, such as 480x800";
    // An option's name is never taken as the value of the one before it, so "--size --debug" lacks
    // a size. A number too long for an int is refused like any other bad size. The first "--" ends
    // the options and is not named in the error, while a second one is an unexpected word like the
    // rest. A fault also outranks a question: "--help --data-dir" is refused for the missing
    // folder.
    const std::vector<Case> cases = {
        {{"--size", "480"}, sizes},
        {{"--size", "480x"}, sizes},
        {{"--size", "10x10"}, sizes},
        {{"--size", "480x800x2"}, sizes},
        {{"--size", "99999999999x1"}, sizes},
        {{"--size"}, sizes},
        {{"--size", "--debug"}, sizes},
        {{"--data-dir", ""}, "--data-dir needs the name of a folder"},
        {{"--data-dir"}, "--data-dir needs the name of a folder"},
        {{"--data-dir", "--debug"}, "--data-dir needs the name of a folder"},
        {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir is given 2 times"},
        {{"--size", "480x800", "--size=480x800"}, "--size is given 2 times"},
        {{"--fullscreen"}, "there is no option --fullscreen"},
        {{"--data-dir", "a", "b"}, "unexpected \"b\": the game takes only the options below"},
        {{"--", "--help"}, "unexpected \"--help\": the game takes only the options below"},
        {{"--data-dir", "a", "--", "--help"}, "unexpected \"--help\": the game takes only the options below"},
        {{"one", "--", "two", "--"}, "unexpected \"one\", \"two\", \"--\": the game takes only the options below"},
        {{"--version", "extra"}, "unexpected \"extra\": the game takes only the options below"},
        {{"--help", "--data-dir"}, "--data-dir needs the name of a folder"},
    };
    for (const Case& test : cases) {
        // A new stream for each case, so text from one cannot be blamed on another.
        std::ostringstream out;
        std::string seen;
        // If nothing is thrown, seen stays empty and the comparison below fails.
        try {
            Parse(test.arguments, out);
        } catch (const std::runtime_error& error) {
            seen = error.what();
        }
        EXPECT_EQ(seen, test.fault + "\n" + usage) << test.arguments[0];
        EXPECT_EQ(out.str(), "") << "a bad line is answered by its refusal alone";
    }
}

}  // namespace
