// Tests that end each in its own way, for RunsEachTestAlone.cmake to run together as a developer runs a test program
// by hand. They are not part of the suite.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "game/main/AppData.h"
#include "support/game/GameHarness.h"

namespace {

// Two games, which could not share a process.
TEST(PlantedRun, AGameOnTheTitle) {
    GameHarness play;
    play.BootToTitle();
    std::cout << "the first game reached its title" << std::endl;
    EXPECT_TRUE(AppData::instance_);
}

TEST(PlantedRun, AGameInTheVillage) {
    GameHarness play;
    play.StartNewGame();
    std::cout << "the second game reached its village" << std::endl;
    EXPECT_TRUE(GameHarness::Screen().IsAlive());
}

TEST(PlantedRun, AFailedTest) {
    std::cout << "said by the failed test" << std::endl;
    ADD_FAILURE() << "as planted";
}

TEST(PlantedRun, ATestThatCrashes) {
    std::cout << "said by the test that crashes" << std::endl;
    std::abort();
}

TEST(PlantedRun, ASkippedTest) {
    GTEST_SKIP() << "as planted";
}

}  // namespace
