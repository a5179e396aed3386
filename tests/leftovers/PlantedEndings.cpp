// Tests that end each in a way that once left their folders in the temporary folder. TempFoldersOfARun.cmake runs them
// one by one; they are not part of the suite.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "support/TempDir.h"
#include "support/game/GameHarness.h"

namespace {

void Fill(const TempDir& folder) {
    folder.Write("saves/0003", "a record");
}

TEST(PlantedEnding, AFailedTest) {
    const TempDir folder;
    Fill(folder);
    FAIL() << "as planted";
}

TEST(PlantedEnding, ASessionThatEndsWithExit) {
    const TempDir folder;
    InOwnProcess([] {
        const TempDir own;
        Fill(own);
        std::fflush(nullptr);
        _exit(EXIT_SUCCESS);
    });
}

TEST(PlantedEnding, AGameSessionThatIsKilled) {
    const TempDir data;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        std::raise(SIGKILL);
    });
}

// Before any folder: the child's is the first of the process.
TEST(PlantedEnding, AChildThatEndsWithExitBeforeTheTestHasAFolder) {
    InOwnProcess([] {
        const TempDir own;
        Fill(own);
        std::fflush(nullptr);
        _exit(EXIT_SUCCESS);
    });
}

TEST(PlantedEnding, ATestThatCrashes) {
    const TempDir folder;
    Fill(folder);
    std::abort();
}

// Stopped from outside, as by the time limit of the test runner.
TEST(PlantedEnding, ATestThatIsStopped) {
    const TempDir folder;
    Fill(folder);
    for (;;) pause();
}

}  // namespace
