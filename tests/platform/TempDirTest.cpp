// The test harness's own folders: the cleanup that ends a run of the tests takes only those whose processes have ended.
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(TempDir, TheCleanupLeavesTheFoldersOfALiveProcessAndOfTheChildrenThatItForks) {
    const TempDir folder;
    folder.Write("saves/0003", "a record");
    const pid_t child = fork();
    if (child == 0) {
        const TempDir own;
        own.Write("kept", "yes");
        RemoveEndedTestFolders();
        _exit(std::filesystem::exists(own.Path("kept")) ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) << "the child's folder was taken";
    RemoveEndedTestFolders();
    EXPECT_EQ(folder.Read("saves/0003"), "a record");
}

}  // namespace
