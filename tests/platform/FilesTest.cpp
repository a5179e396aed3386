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
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "platform/DevicePreferences.h"
#include "platform/Preferences.h"
#include "support/MemoryBound.h"
#include "support/TempDir.h"

namespace {

namespace files = platform::files;
namespace blocks = platform::device_preferences;
namespace preferences = platform::preferences;
using Content = std::vector<uint8_t>;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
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

// What is in the way is named, wherever the folder came from, and stays as it is.
TEST(Files, WhatKeepsTheDataFolderFromBeingMadeIsNamed) {
    const TempDataDir data;
    data.Write("file", "the player's");
    std::filesystem::create_symlink("nowhere", data.Path("link"));
    const std::string file = data.Path("file");
    const std::string inWay = " is not a folder, and the game keeps its saves ";
    const std::string remedy = "; move it away, or choose another folder with --data-dir";
    const std::string longName(300, 'n');
    std::string longPath = data.Path();
    while (longPath.size() < 5000) longPath += "/" + std::string(200, 'p');
    struct Case {
        const char* what;
        std::string dataDir, home, dataHome;
        std::string refusal;
    };
    const Case cases[] = {
        {"--data-dir a file", file, "", "", file + inWay + "in a folder of that name" + remedy},
        {"--data-dir a link that leads nowhere", data.Path("link"), "", "",
         data.Path("link") + inWay + "in a folder of that name" + remedy},
        {"--data-dir below a file", file + "/below", "", "", file + inWay + "in " + file + "/below inside it" + remedy},
        {"HOME a file", "", file, "", file + inWay + "in " + file + "/.local/share/gloamvale inside it" + remedy},
        {"XDG_DATA_HOME a file", "", "/home/player", file,
         file + inWay + "in " + file + "/gloamvale inside it" + remedy},
        {"a path of 5 KB", longPath, "", "",
         "the path of the data folder is too long: " + std::to_string(longPath.size()) +
             " bytes, where the game takes 4031; choose a shorter one with --data-dir"},
        {"a name of 300 bytes", data.Path(longName), "", "",
         "the path of the data folder is too long: its name \"" + longName.substr(0, 24) +
             "…\" has 300 bytes, where the system takes 255; choose a shorter one with --data-dir"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        files::SetDataFolder(test.dataDir);
        setenv("HOME", test.home.c_str(), 1);
        setenv("XDG_DATA_HOME", test.dataHome.c_str(), 1);
        EXPECT_THAT(files::RequireDataFolder, ThrowsMessage<std::runtime_error>(test.refusal));
        EXPECT_EQ(data.Read("file"), "the player's");
    }
}

TEST(Files, UnusableFoldersAreExplained) {
    const TempDataDir data;
    const TempAssetDir assets;
    files::SetAssetFolder(assets.Path("none"));
    EXPECT_THAT(files::RequireAssetFolder, ThrowsMessage<std::runtime_error>(HasSubstr(assets.Path("none"))));

    files::SetDataFolder(data.Path("new/below"));
    files::RequireDataFolder();
    EXPECT_TRUE(files::IsFolder(data.Path("new/below")));
}

// The start stops with a line for the player, and what lies in the way stays as it is. A folder that is missing is
// made.
TEST(Files, WhatLiesInThePlaceOfTheSavesFolderIsExplained) {
    const std::pair<const char*, std::function<void(const TempDir&)>> cases[] = {
        {"a file", [](const TempDir& data) { data.Write("saves", "the player's"); }},
        {"a link that leads nowhere",
         [](const TempDir& data) { std::filesystem::create_symlink("nowhere", data.Path("saves")); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        const TempDataDir data;
        make(data);
        EXPECT_THAT(blocks::RequireFolder,
                    ThrowsMessage<std::runtime_error>(
                        AllOf(HasSubstr(data.Path("saves") +
                                        " is not a folder, and the game keeps its saves in a folder of that name"),
                              HasSubstr("--data-dir"))));
        EXPECT_THAT([&] { files::CreateFolders(data.Path("saves/below")); },
                    ThrowsMessage<std::system_error>(HasSubstr("cannot create the folder " + data.Path("saves") +
                                                               ": a file of that name is in the way")));
        EXPECT_THAT([&] { blocks::Put("0003", Content{3}); },
                    ThrowsMessage<std::system_error>(HasSubstr("a file of that name is in the way")));
        if (files::IsFile(data.Path("saves"))) {
            EXPECT_EQ(data.Read("saves"), "the player's");
        }
    }
    const TempDataDir data;
    blocks::RequireFolder();
    EXPECT_TRUE(files::IsFolder(data.Path("saves")));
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

// A setting takes each new value, also one of the other type, and setting the value that it has writes nothing.
TEST(Preferences, ASettingTakesEveryNewValueAndAnEqualOneWritesNothing) {
    const TempDataDir data;
    for (const char* value : {"one", "two", "two", ""}) {
        preferences::SetString("word", value);
        EXPECT_EQ(preferences::GetString("word", "unset"), value);
    }
    for (const int value : {0, 5, -5}) {
        preferences::SetInt("number", value);
        EXPECT_EQ(preferences::GetInt("number", 99), value);
    }
    preferences::SetString("number", "now a word");
    EXPECT_EQ(preferences::GetString("number"), "now a word");
    preferences::Save();
    const std::string written = data.Read("preferences.toml");
    EXPECT_NE(written.find("now a word"), std::string::npos) << written;

    const TempDataDir again;
    again.Write("preferences.toml", "word = \"kept as written\"   # by hand\n");
    preferences::SetString("word", "kept as written");
    preferences::Save();
    EXPECT_EQ(again.Read("preferences.toml"), "word = \"kept as written\"   # by hand\n");
}

// Each damaged file stays beside it, the first as much as the next. One of gigabytes is damaged from its size alone,
// and is not read.
TEST(Preferences, ADamagedFileIsSetAside) {
    const TempDataDir data;
    data.Write("preferences.toml", "key = \"cut");
    EXPECT_FALSE(preferences::HasKey("key"));
    EXPECT_EQ(data.Read("preferences.toml.damaged"), "key = \"cut");

    data.Write("preferences.toml", "key = \"cut again");
    {
        const TempDataDir another;  // the preferences are read again once the game is back on the first folder
        EXPECT_FALSE(preferences::HasKey("key"));
    }
    EXPECT_FALSE(preferences::HasKey("key"));
    EXPECT_EQ(data.Read("preferences.toml.damaged"), "key = \"cut");
    EXPECT_EQ(data.Read("preferences.toml.damaged-2"), "key = \"cut again");
    EXPECT_FALSE(files::IsFile(data.Path("preferences.toml")));

    data.Write("preferences.toml", "key = \"whole\"\n");
    constexpr uintmax_t HUGE_SIZE = uintmax_t{4} << 30;  // sparse: no disk is used
    std::filesystem::resize_file(data.Path("preferences.toml"), HUGE_SIZE);
    {
        const TempDataDir another;
        EXPECT_FALSE(preferences::HasKey("key"));
    }
    const int64_t peakBefore = PeakResidentBytes();
    {
        const AddressSpaceBound bound(int64_t{512} << 20);  // a read fails at once instead of filling the memory
        EXPECT_FALSE(preferences::HasKey("key"));
    }
    EXPECT_LT(PeakResidentBytes() - peakBefore, int64_t{64} << 20);
    EXPECT_EQ(std::filesystem::file_size(data.Path("preferences.toml.damaged-3")), HUGE_SIZE);
    preferences::SetString("key", "new");
    preferences::Save();
    EXPECT_EQ(data.Read("preferences.toml"), "key = \"new\"\n");
}

// A letter beyond ASCII where the parser looks for white space is damage, found before the parser sees it; the game
// says where, keeps the file aside and saves afresh. In quotes, such letters are a name like any other.
TEST(Preferences, ALetterBeyondAsciiOutsideQuotesIsDamageAndANameInQuotesReads) {
    const std::pair<std::string, const char*> damaged[] = {
        {"\xC3\x83", "line 1"},
        {"village = \"Lindholm\"\nkey =\xC2\xA1 1\n", "line 2"},
        {"key = 1 \xD2\x99\n", "line 1"},
        {"[\xE3\x81\x82]\n", "line 1"},
    };
    for (const auto& [text, line] : damaged) {
        SCOPED_TRACE(text);
        const TempDataDir data;
        data.Write("preferences.toml", text);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(preferences::HasKey("village"));
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    AllOf(HasSubstr(std::string("the preferences are damaged (") + line + ": a letter beyond ASCII"),
                          HasSubstr(data.Path("preferences.toml.damaged"))));
        EXPECT_EQ(data.Read("preferences.toml.damaged"), text);
        preferences::SetString("village", "\xC3\x83rvik");
        preferences::Save();
        EXPECT_EQ(data.Read("preferences.toml"), "village = \"\xC3\x83rvik\"\n");
    }

    const TempDataDir data;
    data.Write("preferences.toml",
               "# \xC3\x83rvik \xE3\x81\x82\nvillage = \"\xC3\x83rvik \xD2\x99\"\nplayer = '\xE3\x81\x82\xC2\xA1'\n");
    EXPECT_EQ(preferences::GetString("village"), "\xC3\x83rvik \xD2\x99");
    EXPECT_EQ(preferences::GetString("player"), "\xE3\x81\x82\xC2\xA1");
    EXPECT_FALSE(std::filesystem::exists(data.Path("preferences.toml.damaged")));
}

// What bears the name and is no file, a folder or a link that leads nowhere, is read as nothing and never replaced:
// the game starts on the defaults, says so once, and saves without a failure.
TEST(Preferences, WhatIsNoFileInTheirPlaceIsNeitherAnEndNorReplaced) {
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {" is a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {" is not a file", [](const std::string& path) { std::filesystem::create_symlink("nowhere", path); }},
    };
    for (const auto& [said, make] : cases) {
        SCOPED_TRACE(said);
        const TempDataDir data;
        make(data.Path("preferences.toml"));
        testing::internal::CaptureStderr();
        EXPECT_EQ(preferences::GetString("choice", "default"), "default");
        preferences::SetString("choice", "new");
        EXPECT_EQ(preferences::GetString("choice"), "new");
        EXPECT_NO_THROW(preferences::Save());
        preferences::SetInt("more", 1);
        EXPECT_NO_THROW(preferences::Save());
        const std::string told = testing::internal::GetCapturedStderr();
        const std::string why = data.Path("preferences.toml") + said;
        EXPECT_THAT(told, HasSubstr("the preferences could not be read (" + why + ")"));
        EXPECT_EQ(told.find(why), told.rfind(why)) << told;
        EXPECT_FALSE(files::IsFile(data.Path("preferences.toml")));
        EXPECT_TRUE(std::filesystem::is_symlink(data.Path("preferences.toml")) ||
                    files::IsFolder(data.Path("preferences.toml")));
        EXPECT_FALSE(std::filesystem::exists(data.Path("preferences.toml.damaged")));
    }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

void Touch(const std::string& path) {
    std::ofstream{path};
}

// Runs `session` in a process of its own, as a user who does not own what is in `data` now, when this is root: root
// reads and writes whatever it likes. The folder itself becomes the user's. True when the session had no failure.
bool AsAnotherUser(const TempDir& data, const std::function<void()>& session) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            const bool dropped = chown(data.Path().c_str(), 65534, 65534) == 0 && setresgid(65534, 65534, 65534) == 0 &&
                                 setresuid(65534, 65534, 65534) == 0;
            if (!dropped) ADD_FAILURE() << "cannot become another user";
        }
        try {
            session();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "uncaught: " << e.what();
        }
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

// Left by a run with sudo, the file may be whole: the game starts on the defaults, says once why, and keeps it.
TEST(Preferences, AFileThatMayNotBeReadIsNeitherAnEndNorWrittenOver) {
    const TempDataDir data;
    data.Write("preferences.toml", "choice = \"kept\"\n");
    fs::permissions(data.Path("preferences.toml"), fs::perms::none);
    EXPECT_TRUE(AsAnotherUser(data, [&] {
        testing::internal::CaptureStderr();
        EXPECT_EQ(preferences::GetString("choice", "default"), "default");
        preferences::SetString("choice", "new");
        EXPECT_EQ(preferences::GetString("choice"), "new");  // for the rest of the run
        preferences::Save();
        preferences::SetInt("more", 1);
        preferences::Save();
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string why = "cannot open " + data.Path("preferences.toml") + ": Permission denied";
        EXPECT_THAT(said, HasSubstr("the preferences could not be read (" + why + ")"));
        EXPECT_EQ(said.find(why), said.rfind(why)) << said;
    }));
    EXPECT_EQ(data.Read("preferences.toml"), "choice = \"kept\"\n");
    EXPECT_FALSE(files::IsFile(data.Path("preferences.toml.damaged")));
}

// A run with sudo leaves the lock to root. A lock is taken on a file that may only be read, or on a folder, and it
// keeps a second game out all the same; where not even reading is allowed, the message names the lock and why.
TEST(Files, ALockThatMayNotBeWrittenStillHoldsTheDataFolder) {
    struct Case {
        const char* what;
        std::function<void(const std::string& lock)> make;
        const char* refusal;  // none: the folder is held
    };
    const Case cases[] = {
        {"root's", [](const std::string& lock) { Touch(lock); }, nullptr},
        {"read-only",
         [](const std::string& lock) {
             Touch(lock);
             fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         nullptr},
        {"a folder", [](const std::string& lock) { fs::create_directory(lock); }, nullptr},
        {"unreadable",
         [](const std::string& lock) {
             Touch(lock);
             fs::permissions(lock, fs::perms::none);
         },
         "Permission denied"},
        {"a link", [](const std::string& lock) { fs::create_symlink("/dev/null", lock); },
         "Too many levels of symbolic links"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const TempDataDir data;
        const std::string lock = data.Path("running.lock");
        test.make(lock);
        EXPECT_TRUE(AsAnotherUser(data, [&] {
            if (!test.refusal) {
                files::RequireDataFolder();
                const int other = open(lock.c_str(), O_RDONLY);
                EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << "the folder is not held";
                return;
            }
            EXPECT_THAT(files::RequireDataFolder,
                        ThrowsMessage<std::runtime_error>(
                            AllOf(HasSubstr("cannot take the lock " + lock + " (" + test.refusal + ")"),
                                  Not(HasSubstr("data folder")))));
        }));
    }
}

// The name of the partial file is nobody's to lend: a folder of that name blocks nothing, and a link of that name
// is not written through. A leftover of a killed writer goes, but a link's target stays.
TEST(Files, WhatLiesUnderThePartialNameIsNeitherInTheWayNorWrittenThrough) {
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "a folder" : "a hard link");
        const TempDataDir data;
        const TempDir outside;
        outside.Write("other", "another program's");
        outside.Write("linked", "linked");
        fs::create_directories(data.Path("saves"));
        if (folder) fs::create_directories(data.Path("saves/.partial~/inside"));
        else fs::create_hard_link(outside.Path("other"), data.Path("saves/.partial~"));
        fs::create_hard_link(outside.Path("other"), data.Path("saves/.partial~1-1"));
        fs::create_symlink(outside.Path("linked"), data.Path("saves/.partial~2-1"));
        for (uint8_t number = 1; number <= 3; ++number) {
            blocks::Put("0003", Version(number));
            EXPECT_TRUE(blocks::Get("0003") == Version(number));
        }
        EXPECT_EQ(outside.Read("other"), "another program's");
        EXPECT_EQ(outside.Read("linked"), "linked");
        EXPECT_EQ(fs::hard_link_count(outside.Path("other")), 1u);
        EXPECT_THAT(blocks::Keys(), ElementsAre("0003"));
        EXPECT_THAT(files::List(data.Path("saves")), ElementsAre("0003"));
    }
}

// A write that fails names the file that it failed on, and not the one that it writes through.
TEST(Files, AFailedWriteNamesTheFileThatFailed) {
    const TempDataDir data;
    blocks::Put("0003", Content{1});
    fs::permissions(data.Path("saves"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    EXPECT_TRUE(AsAnotherUser(data, [&] {
        EXPECT_THAT([] { blocks::Put("0003", Content{2}); },
                    ThrowsMessage<std::system_error>(
                        testing::StrEq("cannot write " + data.Path("saves/0003") + ": Permission denied")));
    }));
    EXPECT_EQ(blocks::Get("0003"), Content{1});
}

// Whatever a player or a program leaves inside the saves folder, the store reads only the names that lie directly
// there, so no tree below, however deep, stops the start.
TEST(DevicePreferences, AFolderTreeInsideTheSavesFolderIsNotWalked) {
    const TempDataDir data;
    blocks::Put("0003", Content{3});
    const std::string name(200, 'd');
    int folder = open(data.Path("saves").c_str(), O_RDONLY | O_DIRECTORY);
    std::vector<int> path{folder};
    for (int depth = 0; depth < 40; ++depth) {
        ASSERT_EQ(mkdirat(folder, name.c_str(), 0755), 0);
        folder = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
        path.push_back(folder);
    }
    close(openat(folder, "0001", O_WRONLY | O_CREAT, 0644));
    EXPECT_THAT(blocks::Keys(), ElementsAre("0003"));
    EXPECT_EQ(blocks::Get("0003"), Content{3});
    // Taken down from below, since no path reaches the bottom.
    unlinkat(path.back(), "0001", 0);
    for (size_t i = path.size() - 1; i > 0; --i) {
        close(path[i]);
        unlinkat(path[i - 1], name.c_str(), AT_REMOVEDIR);
    }
    close(path[0]);
}

}  // namespace
