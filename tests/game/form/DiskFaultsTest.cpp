// The disk fills up or turns read-only while the village runs: a save by hand or an automatic one says that it failed
// and the game goes on, leaving the settings is no error, and once the disk is mended the old save loads.
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "framework/compat/ScopeExit.h"
#include "framework/graphics/Graphics.h"
#include "framework/text/TextLayout.h"
#include "framework/util/Property.h"
#include "game/system/TavroService.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

enum class Fault { Full, ReadOnly };

// Breaks and mends the writes to a folder from inside a session. A full disk is a file size limit of nothing. A
// read-only one is the folder taken out of write permission, which does not stop root; root gets a read-only mount
// of the folder over itself, in a mount namespace of the session's own.
class BrokenDisk {
public:
    // Before the game starts a thread.
    BrokenDisk(Fault fault, std::string folder) : fault_(fault), folder_(std::move(folder)) {
        if (fault_ == Fault::ReadOnly && geteuid() == 0 && !EnterOwnMounts()) {
            throw std::runtime_error("cannot make a mount namespace");
        }
    }

    // Whether a read-only disk can be had here at all; a full one always can.
    static bool CanMakeReadOnly() {
        if (geteuid() != 0) return true;
        const pid_t child = fork();
        if (child == 0) _exit(EnterOwnMounts() ? EXIT_SUCCESS : EXIT_FAILURE);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
    }

    void Break() {
        if (fault_ == Fault::Full) {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &limit_);
            const rlimit nothing{0, limit_.rlim_max};
            Check(setrlimit(RLIMIT_FSIZE, &nothing));
        } else if (geteuid() == 0) {
            Check(mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND | MS_REC, nullptr));
            Check(mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr));
        } else {
            SetWritable(false);
        }
    }

    void Mend() {
        if (fault_ == Fault::Full) Check(setrlimit(RLIMIT_FSIZE, &limit_));
        else if (geteuid() == 0) Check(umount2(folder_.c_str(), 0));
        else SetWritable(true);
    }

private:
    static bool EnterOwnMounts() {
        return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }

    static void Check(int result) {
        if (result != 0) throw std::system_error(errno, std::generic_category(), "breaking the disk");
    }

    void SetWritable(bool writable) const {
        for (const std::string& folder : {folder_, folder_ + "/saves"})
            Check(chmod(folder.c_str(), writable ? 0755 : 0555));
    }

    Fault fault_;
    std::string folder_;
    rlimit limit_{};
};

struct Case {
    const char* what;
    Fault fault;
};
constexpr Case CASES[] = {{"a full disk", Fault::Full}, {"a read-only disk", Fault::ReadOnly}};

// Why a save fails, as the player is told it.
std::string ReasonFor(Fault fault) {
    return fault == Fault::Full ? "the disk is full" : "the folder takes no writes";
}

// The size of the letters in which the message box lays `text` out, in its box of 187 x 32 with lines 6 apart.
int LetterSizeInTheMessageBox(const String& text) {
    TextLayout layout(true, true);
    layout.SetSize(187, 32);
    layout.SetLineSpace(6);
    layout.multiLine_ = true;
    layout.SetAnchor(Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    layout.SetText(text);
    layout.Flush();
    return layout.GetRenderingFontSize();
}

// Runs a test once for each way of breaking the disk that this machine allows.
void OnEveryBrokenDisk(const std::function<void(Fault)>& test) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        if (c.fault == Fault::ReadOnly && !BrokenDisk::CanMakeReadOnly()) {
            std::printf("no read-only disk can be made here\n");
            continue;
        }
        test(c.fault);
    }
}

// Saves by hand from the village, and returns what the save window says.
std::string SaveByHand(GameHarness& play) {
    play.DismissWindows();
    play.PressLeftSoftKey();
    const Ref<SubForm> window = play.AwaitWindow(SubForm::TYPE_SAVE);
    play.Await("the save", [&] { return window->text_ != u"ゲームセーブ中"; });
    const std::string said = window->text_.ToUtf8();
    play.PressSelect();
    EXPECT_FALSE(window->IsAlive());
    return said;
}

TEST(DiskFaults, ASaveByHandThatFailsSaysSoAndTheOldSaveLoadsOnceTheDiskIsMended) {
    OnEveryBrokenDisk([](Fault fault) {
        const TempDir data;
        const TempDir results;
        InOwnProcess([&] {
            BrokenDisk disk(fault, data.Path());
            GameHarness play({.dataFolder = data.Path()});
            play.StartNewGame();
            play.PlayTicks(10);
            EXPECT_EQ(SaveByHand(play), "ゲームセーブ完了");
            results.Write("money", std::to_string(play.Money()));

            play.Money() += 12'345;
            disk.Break();
            // The record and the reason in the game's words, in letters as large as any short message's.
            const std::string said = SaveByHand(play);
            EXPECT_EQ(said, "Couldn't save. Slot 1 is as it was: " + ReasonFor(fault) + ".");
            EXPECT_EQ(LetterSizeInTheMessageBox(String::FromUtf8(said)), LetterSizeInTheMessageBox(u"OK"));
            // The window also keeps the error in the system save, which cannot be written either: a fault of the
            // disk, not of the game.
            EXPECT_THAT(TakeSwallowedErrors(), IsEmpty());
            play.Step(10);
            EXPECT_FALSE(play.game.HasFailed());
            EXPECT_TRUE(play.dialogs.messages.empty());
            disk.Mend();
            play.Quit();
        });
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.ContinueGame(0);
            ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
            EXPECT_EQ(play.Money(), std::stoll(results.Read("money")));
        });
    });
}

// Leaving the settings writes the system save. On a broken disk the window closes as ever, and the change stays in the
// game until a later write can store it.
TEST(DiskFaults, SettingsLeftOnABrokenDiskCloseAndReachTheDiskWithTheNextSave) {
    OnEveryBrokenDisk([](Fault fault) {
        const TempDir data;
        const TempDir results;
        InOwnProcess([&] {
            BrokenDisk disk(fault, data.Path());
            GameHarness play({.dataFolder = data.Path()});
            play.StartNewGame();
            play.PlayTicks(10);
            play.DismissWindows();
            int& music = play.App().sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL];
            const int before = music;

            disk.Break();
            const Ref<SubForm> settings = New<SubForm>(SubForm::TYPE_CONFIG, 0, 0);
            play.Open(settings);
            for (int row = 0; row < 3; ++row) play.PressKey(platform::Key::UpArrow);
            play.PressKey(platform::Key::RightArrow);
            ASSERT_NE(music, before);
            play.PressRightSoftKey();
            EXPECT_FALSE(settings->IsAlive());
            play.Step(10);
            EXPECT_THAT(TakeSwallowedErrors(), IsEmpty());
            EXPECT_FALSE(play.game.HasFailed());
            EXPECT_TRUE(play.dialogs.messages.empty());
            EXPECT_TRUE(play.Screen().IsAlive());

            disk.Mend();
            results.Write("music", std::to_string(music));
            EXPECT_EQ(SaveByHand(play), "ゲームセーブ完了");
            play.Quit();
        });
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.BootToTitle();
            EXPECT_EQ(play.App().sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL], std::stoi(results.Read("music")));
        });
    });
}

// The notice of a failed automatic save, in the device's dialog, which has room for the record's path: the record,
// the reason in the game's words and what happens next, and no temporary file.
std::string SaveNoticeFor(Fault fault, const TempDir& data) {
    return "Couldn't save the game automatically. Slot 1 is as it was: " + ReasonFor(fault) + ".\n" +
           data.Path("saves/0003") + "\nYou can play on; the game tries again next week.";
}

// Plays on, closing the village's own windows, until a notice shows in the device's dialog.
std::string AwaitSaveNotice(GameHarness& play) {
    for (int frame = 0; frame < 2 * GameHarness::TICKS_PER_WEEK && play.dialogs.messages.empty(); ++frame) {
        if (play.TopWindow()) play.DismissWhile([&](const SubForm&) { return play.dialogs.messages.empty(); });
        else play.Step();
    }
    if (play.dialogs.messages.empty()) throw std::runtime_error("no notice of the failed automatic save");
    const std::string notice = play.dialogs.messages.front().text;
    play.dialogs.messages.erase(play.dialogs.messages.begin());
    return notice;
}

// Loading the automatic save saves again at once, so a refusal there must not end the game either.
TEST(DiskFaults, AnAutomaticSaveThatFailsSaysSoAndTheGameGoesOnAndTriesAgainNextWeek) {
    OnEveryBrokenDisk([](Fault fault) {
        const TempDir data;
        const TempDir results;
        InOwnProcess([&] {
            BrokenDisk disk(fault, data.Path());
            GameHarness play({.dataFolder = data.Path()});
            play.StartNewGame();
            play.PlayWeeks(1);
            const int saved = play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE];
            ASSERT_GT(saved, 0);

            disk.Break();
            bool mended = false;
            const ScopeExit mendOnFailure([&] {
                if (!mended) disk.Mend();
            });
            for (int week = 0; week < 2; ++week) {
                EXPECT_EQ(AwaitSaveNotice(play), SaveNoticeFor(fault, data));
                EXPECT_FALSE(play.IsOnTop(SubForm::TYPE_DIALOG));
                EXPECT_EQ(play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE], saved);
            }
            EXPECT_THAT(TakeSwallowedErrors(), IsEmpty());
            EXPECT_FALSE(play.game.HasFailed());
            EXPECT_TRUE(play.dialogs.messages.empty());

            disk.Mend();
            mended = true;
            play.PlayWeeks(1);
            EXPECT_FALSE(play.IsOnTop(SubForm::TYPE_DIALOG));
            const int later = play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE];
            EXPECT_GT(later, saved);
            results.Write("date", std::to_string(later));
            results.Write("ticks", std::to_string(play.TicksSinceYearZero()));
            play.Quit();
        });
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.ContinueGame(0, true);
            play.Await("the village", [&] { return play.Screen().IsAlive(); });
            EXPECT_EQ(play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE], std::stoi(results.Read("date")));
        });
    });
}

// The online service saves both kinds of the slot for a friend's bonus or when it asks to. A disk that refuses it is
// told as an automatic save is, and the game goes on.
TEST(DiskFaults, TheServiceSavingAllOnABrokenDiskSaysSoAndTheGameGoesOn) {
    OnEveryBrokenDisk([](Fault fault) {
        const TempDir data;
        InOwnProcess([&] {
            BrokenDisk disk(fault, data.Path());
            GameHarness play({.dataFolder = data.Path()});
            play.StartNewGame();
            play.PlayWeeks(1);
            play.DismissWindows();
            disk.Break();
            const ScopeExit mend([&] { disk.Mend(); });
            EXPECT_NO_THROW(TavroService::GetInstance().SaveAll());
            ASSERT_FALSE(play.dialogs.messages.empty());
            EXPECT_EQ(play.dialogs.messages[0].text, SaveNoticeFor(fault, data));
            EXPECT_THAT(TakeSwallowedErrors(), IsEmpty());
            EXPECT_FALSE(play.game.HasFailed());
            EXPECT_TRUE(play.Screen().IsAlive());
        });
    });
}

// A damaged system save on a disk that takes no writes cannot be kept aside: the games are still reached, the window
// names the file, and nothing is written over it. Once the disk takes writes again, the first write keeps it aside.
TEST(DiskFaults, ADamagedSystemSaveOnAReadOnlyDiskStaysAsItIsAndTheGamesStayReachable) {
    if (!BrokenDisk::CanMakeReadOnly()) GTEST_SKIP() << "no read-only disk can be made here";
    const TempDir data;
    const TempDir results;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(1);
        play.App().SaveGame(false);
        results.Write("dates", std::to_string(play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE]) + " " +
                                   std::to_string(play.App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE]));
        play.Quit();
    });
    std::string damaged = data.Read("saves/0000");
    damaged.at(100) ^= 0x5A;
    data.Write("saves/0000", damaged);

    InOwnProcess([&] {
        BrokenDisk disk(Fault::ReadOnly, data.Path());
        disk.Break();
        bool mended = false;
        const ScopeExit mendOnFailure([&] {
            if (!mended) disk.Mend();
        });
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        play.Step(2);
        ASSERT_EQ(play.dialogs.messages.size(), 1u);
        EXPECT_EQ(play.dialogs.messages[0].title, "Saves");
        EXPECT_THAT(play.dialogs.messages[0].text,
                    StartsWith("The system save was damaged:\n" + data.Path("saves/0000") +
                               "\nIt could not be kept aside (cannot rename " + data.Path("saves/0000") +
                               ": Read-only file system), so it stays as it is."));
        EXPECT_FALSE(play.game.HasFailed());
        EXPECT_EQ(std::to_string(play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE]) + " " +
                      std::to_string(play.App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE]),
                  results.Read("dates"));
        play.ContinueGame(0, true);
        play.Await("the village", [&] { return play.Screen().IsAlive(); });
        TakeSwallowedErrors();

        disk.Mend();
        mended = true;
        play.App().SaveSystem();
        EXPECT_EQ(data.Read("saves/0000-damaged"), damaged);
        EXPECT_NE(data.Read("saves/0000"), damaged);
        play.Quit();
    });
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        play.Step(2);
        EXPECT_TRUE(play.dialogs.messages.empty());
        EXPECT_EQ(std::to_string(play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE]) + " " +
                      std::to_string(play.App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE]),
                  results.Read("dates"));
    });
}

}  // namespace
