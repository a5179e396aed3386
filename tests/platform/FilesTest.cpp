#include "platform/Files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/DevicePreferences.h"
#include "platform/Preferences.h"
#include "support/TempDir.h"

namespace {

namespace files = platform::files;
namespace blocks = platform::device_preferences;
namespace preferences = platform::preferences;
using Content = std::vector<uint8_t>;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Its length and every byte follow from its number, so a mixture of two shows.
Content Version(uint8_t number) {
    return Content(100'000 + number * 1000, number);
}

bool IsWhole(const std::optional<Content>& content) {
    return content && !content->empty() && *content == Version(content->front());
}

TEST(Files, AKilledWriterLeavesTheOldRecordOrTheNew) {
    const TempDataDir data;
    blocks::Put("0001", Version(0));
    std::mt19937 random(1);
    for (int round = 0; round < 60; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (uint8_t number = 1;; ++number) blocks::Put("0001", Version(number));
        }
        usleep(random() % 8000);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        ASSERT_TRUE(IsWhole(blocks::Get("0001"))) << "round " << round;
        ASSERT_THAT(files::List(data.Path()), ElementsAre("saves/0001"));
    }
    EXPECT_LE(std::distance(std::filesystem::directory_iterator(data.Path("saves")), {}), 2);
}

TEST(Files, WritersOfOneFolderDoNotMixTheirContent) {
    const TempDir dir;
    const auto write = [&](uint8_t number) {
        const std::string path = dir.Path(std::to_string(number));
        for (int i = 0; i < 20; ++i) {
            files::Write(path, Version(number));
            EXPECT_TRUE(files::Read(path) == Version(number));
        }
    };
    const std::jthread other(write, 1);
    write(2);
}

TEST(Files, AWriteThatRunsOutOfSpaceThrowsAndKeepsTheOldContent) {
    const TempDir dir;
    dir.Write("save", "old");
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{50'000, limit.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THAT([&] { files::Write(dir.Path("save"), Version(1)); },
                ThrowsMessage<std::system_error>(HasSubstr(dir.Path("save"))));
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_EQ(dir.Read("save"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Files, TheDataFolderFollowsXdg) {
    files::SetDataFolder("");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/games", 1);
    EXPECT_EQ(files::DataFolder(), "/games/gloamvale");
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(files::DataFolder(), "/home/player/.local/share/gloamvale");
    // Without a home there is no folder to follow, and the player is told so.
    for (const char* home : {"", "relative"}) {
        setenv("HOME", home, 1);
        EXPECT_THAT(files::DataFolder, ThrowsMessage<std::runtime_error>(HasSubstr("HOME names no folder")));
    }
    unsetenv("HOME");
    EXPECT_THAT(files::DataFolder, ThrowsMessage<std::runtime_error>(HasSubstr("--data-dir")));
    setenv("XDG_DATA_HOME", "/games", 1);
    EXPECT_EQ(files::DataFolder(), "/games/gloamvale");
    files::SetDataFolder("/elsewhere/");
    EXPECT_EQ(files::DataFolder(), "/elsewhere");
}

TEST(Files, UnusableFoldersAreExplained) {
    const TempDataDir data;
    const TempAssetDir assets;
    data.Write("file", "");
    files::SetDataFolder(data.Path("file/below"));
    EXPECT_THAT(files::RequireDataFolder, ThrowsMessage<std::runtime_error>(HasSubstr("--data-dir")));
    files::SetAssetFolder(assets.Path("none"));
    EXPECT_THAT(files::RequireAssetFolder, ThrowsMessage<std::runtime_error>(HasSubstr(assets.Path("none"))));

    files::SetDataFolder(data.Path("new/below"));
    files::RequireDataFolder();
    EXPECT_TRUE(files::IsFolder(data.Path("new/below")));
}

// Another process that holds `path` locked with flock until it is killed; the lock is held once this returns.
pid_t HoldLocked(const std::string& path) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const int fd = open(path.c_str(), O_RDONLY);
        flock(fd, LOCK_EX);
        const char byte = 1;
        (void)!write(ready[1], &byte, 1);
        for (;;) pause();
    }
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    return holder;
}

void End(pid_t process) {
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
}

// The frame loop saves; a lock that another program holds on the folder must not stop it.
TEST(Files, AWriteIntoAFolderThatAnotherProgramLocksFailsAtOnceAndKeepsTheOldContent) {
    const TempDir dir;
    dir.Write("save", "old");
    const pid_t holder = HoldLocked(dir.Path());
    // Should the write wait, it would go on once the holder ends, and succeed.
    const std::jthread ender([holder] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        kill(holder, SIGKILL);
    });
    EXPECT_THAT([&] { files::Write(dir.Path("save"), Version(1)); },
                ThrowsMessage<std::system_error>(HasSubstr("another program holds the folder locked")));
    EXPECT_EQ(dir.Read("save"), "old");
    End(holder);
    files::Write(dir.Path("save"), Version(1));
    EXPECT_TRUE(files::Read(dir.Path("save")) == Version(1));
}

// One data folder is one game. The system frees the hold however the first game ends, a kill included.
TEST(Files, ASecondGameOnADataFolderIsToldSoUntilTheFirstHasEnded) {
    const TempDataDir data;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t first = fork();
    if (first == 0) {
        files::RequireDataFolder();
        const char byte = 1;
        (void)!write(ready[1], &byte, 1);
        for (;;) pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_THAT(files::RequireDataFolder,
                ThrowsMessage<std::runtime_error>(
                    HasSubstr("another copy of the game is running on the data folder " + data.Path())));
    End(first);
    files::RequireDataFolder();
    files::RequireDataFolder();  // held already by this game
}

// Links are the player's, or another program's; none is read, counted or followed, however it loops.
TEST(Files, LinksInAFolderAreNeitherListedNorFollowed) {
    const TempDataDir data;
    blocks::Put("0003", Content{3});
    namespace fs = std::filesystem;
    fs::create_symlink("loop", data.Path("saves/loop"));
    fs::create_symlink("b", data.Path("saves/a"));
    fs::create_symlink("a", data.Path("saves/b"));
    fs::create_symlink("0003", data.Path("saves/0009"));
    fs::create_directory(data.Path("saves/closed"));
    fs::create_symlink("..", data.Path("saves/closed/up"));
    EXPECT_THAT(files::List(data.Path("saves")), ElementsAre("0003"));
    EXPECT_THAT(blocks::Keys(), ElementsAre("0003"));
}

TEST(DevicePreferences, AnyKeyStaysInItsFolderAndEmptyValuesExist) {
    const TempDataDir data;
    EXPECT_THAT(blocks::Keys(), ElementsAre());
    blocks::Put("../out", Content{1});
    blocks::Put("0000", {});
    data.Write("saves/0000.bak", "a player's copy");

    EXPECT_THAT(blocks::Keys(), ElementsAre("../out", "0000"));
    EXPECT_FALSE(files::IsFile(data.Path("out")));
    EXPECT_EQ(blocks::Get("../out"), Content{1});
    EXPECT_EQ(blocks::Get("0000"), Content{});
    blocks::Remove("0000");
    EXPECT_FALSE(blocks::Exists("0000"));
    EXPECT_EQ(blocks::Get("0000"), std::nullopt);
}

TEST(Preferences, SavedValuesComeBackInTheNextRun) {
    const std::string awkward = std::string("\n1\ta\r\n\"'\\ あ\b") + '\0';
    const TempDataDir first;
    preferences::SetString("text", awkward);
    preferences::SetInt("a.number", -7);
    preferences::SetInt("gone", 1);
    preferences::DeleteKey("gone");
    preferences::Save();

    const TempDataDir second;
    second.Write("preferences.toml", first.Read("preferences.toml"));
    EXPECT_EQ(preferences::GetString("text"), awkward);
    EXPECT_EQ(preferences::GetInt("a.number"), -7);
    EXPECT_EQ(preferences::GetInt("text", 5), 5);
    EXPECT_FALSE(preferences::HasKey("gone"));
}

TEST(Preferences, ADamagedFileIsSetAside) {
    const TempDataDir data;
    data.Write("preferences.toml", "key = \"cut");
    EXPECT_FALSE(preferences::HasKey("key"));
    EXPECT_EQ(data.Read("preferences.toml.damaged"), "key = \"cut");
}

}  // namespace
