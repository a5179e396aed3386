#include "platform/Options.h"

#include <gmock/gmock.h>

#include <sstream>

using platform::Options;
using testing::HasSubstr;

namespace {

std::optional<Options> Parse(std::vector<const char*> arguments, std::ostream& out) {
    arguments.insert(arguments.begin(), "gloamvale");
    return Options::Parse(static_cast<int>(arguments.size()), arguments.data(), out);
}

TEST(Options, ReadsEveryOption) {
    std::ostringstream out;
    const Options options = Parse({"--size", "800x480", "--data-dir", "/tmp/saves/", "--debug"}, out).value();
    EXPECT_EQ(options.size, (platform::WindowSize{800, 480}));
    EXPECT_EQ(options.dataFolder, "/tmp/saves");
    EXPECT_TRUE(options.debug);

    EXPECT_FALSE(Parse({"--help"}, out));
    EXPECT_FALSE(Parse({"--version"}, out));
    EXPECT_THAT(out.str(), testing::AllOf(HasSubstr("--size WxH"), testing::ContainsRegex("gloamvale [0-9]+\\.")));
}

TEST(Options, NamesAWrongOptionInOneLine) {
    const std::vector<std::vector<const char*>> cases = {
        {"--size", "480"},           {"--size", "480x"}, {"--size", "10x10"}, {"--size", "480x800x2"},
        {"--size", "99999999999x1"}, {"--size"},         {"--data-dir", ""},  {"--fullscreen"}};
    for (const auto& arguments : cases) {
        std::ostringstream out;
        EXPECT_THAT([&] { Parse(arguments, out); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::AllOf(HasSubstr(arguments[0]), HasSubstr("--help"), testing::Not(HasSubstr("\n")))));
    }
}

}  // namespace
