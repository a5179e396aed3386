#include "platform/Files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
