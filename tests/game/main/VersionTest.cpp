#include <gtest/gtest.h>

#include <string>

#include "game/main/AppData.h"
#include "platform/Version.h"

namespace {

// The title shows the game's number with a point after its first digit; --version and the package must say the same.
TEST(Version, IsTheOneThatTheTitleShows) {
    const std::string digits = std::to_string(AppData::APPLI_VERSION);
    EXPECT_EQ(std::string(platform::PROGRAM_VERSION), digits.substr(0, 1) + "." + digits.substr(1));
}

}  // namespace
