// What the player sees of a save that has been damaged on the disk, and what stays of the others.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/util/Property.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/TenantData.h"
#include "game/form/TitleForm.h"
#include "game/world/GameUtil.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "platform/Files.h"
#include "support/MemoryBound.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

using platform::Key;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

using Files = std::map<std::string, std::string>;

Files SavedFiles(const TempDir& data) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path("saves"))) {
        if (entry.symlink_status().type() != std::filesystem::file_type::regular) continue;
        const std::string name = entry.path().filename();
        files[name] = data.Read("saves/" + name);
    }
    return files;
}

void FlipByte(const TempDir& data, const std::string& name, size_t at) {
    std::string content = data.Read("saves/" + name);
    content.at(at) ^= 0x5A;
    data.Write("saves/" + name, content);
}

// The facilities of the village and the number of its roads.
std::string VillageMap() {
    std::string map;
    for (const Ref<Tenant>& tenant : GameHarness::Village().tenantList_) {
        map += std::to_string(tenant->tenantDataId_) + "@" + std::to_string(tenant->baseAddress_[0]) + "," +
               std::to_string(tenant->baseAddress_[1]) + " ";
    }
    int roads = 0;
    ForEachCell(GameHarness::App().mapchip_, [&](const Mapchip& cell) { roads += cell.state_ == Mapchip::STATE_ROAD; });
    return map + "roads " + std::to_string(roads);
}

// The record is kept beside its place, and the player is told which it was and where it is now; a new game in its slot
// stands on a fresh map, and writes over nothing.
TEST(DamagedSaves, AGameThatCannotBeReadIsKeptAsideAndHarmsNoOtherRecord) {
    const TempDir data;
    const TempDir results;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        results.Write("fresh", VillageMap());
        play.PlayWeeks(1);
        play.Quit();
    });
    FlipByte(data, "0003", 30);
    Files before = SavedFiles(data);
    const std::string damaged = before["0003"];
    ASSERT_THAT(results.Read("fresh"), HasSubstr(" roads "));

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.ContinueGame(0, true);
        play.Step(10);
        EXPECT_FALSE(play.IsOnTop(SubForm::TYPE_DIALOG)) << "one fault, one box";
        EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("0003 is damaged")));
        ASSERT_EQ(play.dialogs.messages.size(), 1u);
        EXPECT_EQ(play.dialogs.messages[0].text,
                  "The automatic save of slot 1 could not be loaded. The save is damaged.\n" + data.Path("saves/0003") +
                      "\nIt was kept beside it as 0003-damaged, so that no new game "
                      "writes over it.");

        play.DismissWindows();
        EXPECT_EQ(play.TopScreen()->GetId(), AppData::FORMID_TITLE);
        EXPECT_FALSE(play.App().save_);
        play.StartNewGame(0);
        EXPECT_EQ(VillageMap(), results.Read("fresh"));
        play.PlayWeeks(1);
        EXPECT_FALSE(play.game.HasFailed());
        play.Quit();
    });
    Files after = SavedFiles(data);
    EXPECT_EQ(after["0003-damaged"], damaged);
    for (const char* changed : {"0000", "0003", "0003-damaged"}) {
        after.erase(changed);
        before.erase(changed);
    }
    EXPECT_EQ(after, before);
}

std::string Summary(const Property& system) {
    return std::to_string(system.ints[AppData::SYSSAVEI_AUTO1_DATE]) + " " +
           std::to_string(system.ints[AppData::SYSSAVEI_SAVE1_DATE]) + " " +
           system.strs[AppData::SYSSAVES_AUTO1_NAME].ToUtf8();
}

// A village with a game in both kinds of the first slot; returns the system save's summary of them.
std::string MakeTwoGames(const std::string& folder) {
    const TempDir results;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = folder});
        play.StartNewGame();
        play.PlayWeeks(1);
        play.App().SaveGame(false);
        results.Write("summary", Summary(*play.App().sysSave_));
        play.Quit();
    });
    return results.Read("summary");
}

std::string MakeTwoGames(const TempDir& data) {
    return MakeTwoGames(data.Path());
}

// The system save is kept aside, the player is told where, and both games are in their slot again. Nothing else in the
// folder changes, a link included, and the next start has nothing to tell.
TEST(DamagedSaves, ADamagedSystemSaveIsKeptAsideAndTheGamesStayReachable) {
    struct Damage {
        const char* what;
        std::function<void(const TempDir&)> apply;
    };
    const TempDir outside;
    outside.Write("passwd", "root:x:0:0:root:/root:/bin/bash\n");
    const Damage damages[] = {
        {"one bad byte", [](const TempDir& data) { FlipByte(data, "0000", 100); }},
        {"cut short", [](const TempDir& data) { data.Write("saves/0000", data.Read("saves/0000").substr(0, 6)); }},
        {"a link to a file outside",
         [&](const TempDir& data) {
             std::filesystem::remove(data.Path("saves/0000"));
             std::filesystem::create_symlink(outside.Path("passwd"), data.Path("saves/0000"));
         }},
        {"a game in its place", [](const TempDir& data) { data.Write("saves/0000", data.Read("saves/0003")); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        const TempDir data;
        const std::string summary = MakeTwoGames(data);
        damage.apply(data);
        Files before = SavedFiles(data);
        const std::string damaged = std::filesystem::is_symlink(data.Path("saves/0000")) ? "" : before["0000"];
        before.erase("0000");

        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.BootToTitle();
            play.Step(2);
            ASSERT_EQ(play.dialogs.messages.size(), 1u);
            EXPECT_EQ(play.dialogs.messages[0].title, "Saves");
            EXPECT_THAT(play.dialogs.messages[0].text,
                        StartsWith("The system save was damaged:\n" + data.Path("saves/0000") +
                                   "\nIt was kept beside it as 0000-damaged,"));
            EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("0000")));
            EXPECT_FALSE(play.game.HasFailed());
            EXPECT_EQ(Summary(*play.App().sysSave_), summary);
            play.ContinueGame(0, true);
            EXPECT_TRUE(play.Screen().IsAlive()) << play.Screens();
            play.Quit();
        });
        Files after = SavedFiles(data);
        if (damaged.empty()) {
            EXPECT_TRUE(std::filesystem::is_symlink(data.Path("saves/0000-damaged")));
        } else {
            EXPECT_EQ(after["0000-damaged"], damaged);
        }
        EXPECT_EQ(outside.Read("passwd"), "root:x:0:0:root:/root:/bin/bash\n");
        after.erase("0000");
        after.erase("0000-damaged");
        after.erase("0003");  // the load saved the week again
        before.erase("0003");
        EXPECT_EQ(after, before);

        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.BootToTitle();
            play.Step(2);
            EXPECT_TRUE(play.dialogs.messages.empty());
            EXPECT_EQ(Summary(*play.App().sysSave_), summary);
        });
    }
}

// A press that comes as the title's intro ends meets the notice of the damaged system save, and does nothing more: the
// menu behind it takes the next press.
TEST(DamagedSaves, TheKeyThatMeetsTheNoticeActsOnNothingElse) {
    const TempDir data;
    data.Write("saves/0000", std::string(40, '\7'));
    GameHarness play({.dataFolder = data.Path()});
    play.Await("the title", [] { return GameHarness::TopScreen() == GameHarness::App().frmTitle_; });
    const TitleForm& title = *play.App().frmTitle_;
    while (title.titleFrame_ + 1 < GameUtil::GetLast(TitleForm::title_anime)) play.Step();
    play.PressSelect();
    EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("0000")));
    ASSERT_EQ(play.dialogs.messages.size(), 1u);
    EXPECT_THAT(play.dialogs.messages[0].text, StartsWith("The system save was damaged:"));
    EXPECT_EQ(title.state_, TitleForm::STATE_MENU);

    play.PressSelect();
    EXPECT_EQ(title.state_, TitleForm::STATE_SAVESLOT);
    EXPECT_EQ(play.dialogs.messages.size(), 1u);
}

// Removing the system save, the first thing a player tries, loses no game: the slots show them, and a new game in the
// other slot leaves them alone.
TEST(DamagedSaves, AMissingSystemSaveIsMadeAgainFromTheGames) {
    for (const char* what : {"removed", "empty", "a folder"}) {
        SCOPED_TRACE(what);
        const TempDir data;
        const std::string summary = MakeTwoGames(data);
        std::filesystem::remove(data.Path("saves/0000"));
        if (what == std::string("empty")) data.Write("saves/0000", "");
        if (what == std::string("a folder")) data.Write("saves/0000/note", "mine");
        Files before = SavedFiles(data);

        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.BootToTitle();
            if (what == std::string("a folder")) {
                // Its name is taken, and the player learns why nothing is kept there.
                ASSERT_EQ(play.dialogs.messages.size(), 1u);
                EXPECT_THAT(play.dialogs.messages[0].text,
                            HasSubstr("a folder stands where the save " + data.Path("saves/0000") + " should be"));
            } else {
                EXPECT_TRUE(play.dialogs.messages.empty());
            }
            EXPECT_EQ(Summary(*play.App().sysSave_), summary);
            play.StartNewGame(1);
            play.PlayWeeks(1);
            EXPECT_FALSE(play.game.HasFailed());
            play.Quit();
        });
        const Files after = SavedFiles(data);
        for (const char* game : {"0001", "0003"}) EXPECT_EQ(after.at(game), before.at(game)) << game;
        if (what == std::string("a folder")) {
            EXPECT_EQ(data.Read("saves/0000/note"), "mine");
        }
    }
}

// Players leave copies beside their saves. The store neither counts, reads nor touches them.
TEST(DamagedSaves, StrayFilesInTheSaveFolderAreLeftAlone) {
    const TempDir data;
    const std::string summary = MakeTwoGames(data);
    for (const char* name : {"0003-old", "0abc", "09999999999", "0003 (copy)", "0003~", "0003.bak", "00030"}) {
        data.Write(std::string("saves/") + name, std::string(40, '\7'));
    }
    // Links that lead nowhere, in a circle or to themselves.
    std::filesystem::create_symlink("loop", data.Path("saves/loop"));
    std::filesystem::create_symlink("there", data.Path("saves/here"));
    std::filesystem::create_symlink("here", data.Path("saves/there"));
    const Files before = SavedFiles(data);

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        EXPECT_TRUE(play.dialogs.messages.empty());
        EXPECT_EQ(Summary(*play.App().sysSave_), summary);
        play.Quit();
    });
    EXPECT_EQ(SavedFiles(data), before);
}

// Killed after a new game's first automatic save was in place and before the list of saves was written again: the
// record is whole, and its slot offers it.
TEST(DamagedSaves, AFirstSaveCutBeforeTheListOfSavesIsOfferedAndLoads) {
    const TempDir data;
    const std::string summary = MakeTwoGames(data);
    const std::string list = data.Read("saves/0000");
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame(1);
        play.PlayWeeks(1);
        play.Quit();
    });
    ASSERT_TRUE(std::filesystem::exists(data.Path("saves/0004")));
    data.Write("saves/0000", list);

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        EXPECT_TRUE(play.dialogs.messages.empty());
        EXPECT_EQ(Summary(*play.App().sysSave_), summary);
        EXPECT_NE(play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO2_DATE], -1);
        EXPECT_EQ(play.App().sysSave_->strs[AppData::SYSSAVES_AUTO2_NAME], u"Fernwick");
        play.ContinueGame(1, true);
        play.Await("the village", [&] { return play.Screen().IsAlive(); });
        play.Quit();
    });
}

// A deleted game takes its record with it, so that the next start does not take it for a cut save.
TEST(DamagedSaves, ADeletedGameStaysDeleted) {
    const TempDir data;
    MakeTwoGames(data);
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.OpenSlot(0, false);
        play.AwaitWindow(SubForm::TYPE_SAVE_MENU);
        play.PressKey(Key::DownArrow);
        play.PressKey(Key::DownArrow);
        play.PressSelect();
        play.AwaitWindow(SubForm::TYPE_DIALOG);
        play.PressKey(Key::LeftArrow);  // from No to Yes
        play.PressSelect();
        play.Await("the deletion", [&] { return play.App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] == -1; });
        play.Quit();
    });
    EXPECT_FALSE(std::filesystem::exists(data.Path("saves/0001")));
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        EXPECT_EQ(play.App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);
        EXPECT_NE(play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE], -1);
    });
}

// Nine damaged copies of a game lie beside it already: the load keeps it aside all the same, under the next number. The
// slot takes the next save as any other, and the other copies stay as they are, the oldest among them.
TEST(DamagedSaves, ADamagedGameBesideNineCopiesGoesAsideAndItsSlotSavesAgain) {
    const TempDir data;
    MakeTwoGames(data);
    FlipByte(data, "0001", 30);
    const std::string damaged = data.Read("saves/0001");
    data.Write("saves/0001-damaged", "the oldest");
    for (int i = 2; i <= 9; ++i) data.Write("saves/0001-damaged-" + std::to_string(i), "a player's");
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.ContinueGame(0, false);
        play.Step(10);
        EXPECT_FALSE(play.IsOnTop(SubForm::TYPE_DIALOG)) << "one fault, one box";
        TakeSwallowedErrors();
        ASSERT_EQ(play.dialogs.messages.size(), 1u);
        EXPECT_THAT(play.dialogs.messages[0].text,
                    HasSubstr(data.Path("saves/0001") +
                              "\nIt was kept beside it as 0001-damaged-10, so that no new game writes over it."));
        play.DismissWindows();
        ASSERT_EQ(play.App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);  // the slot has it no more

        play.ContinueGame(0, true);
        play.Await("the automatic save", [&] { return bool(play.App().save_); });
        EXPECT_NO_THROW(play.App().SaveGame(false));
        EXPECT_NE(play.App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);
        play.Quit();
    });
    EXPECT_TRUE(std::filesystem::exists(data.Path("saves/0001")));
    EXPECT_EQ(data.Read("saves/0001-damaged-10"), damaged);
    EXPECT_EQ(data.Read("saves/0001-damaged"), "the oldest");
    for (int i = 2; i <= 9; ++i) EXPECT_EQ(data.Read("saves/0001-damaged-" + std::to_string(i)), "a player's");
}

// A file of gigabytes in the place of the system save or of a game is set aside unread, as a damaged record is, and
// the start costs no more memory for it: every other game is there to play.
TEST(DamagedSaves, ARecordTooLargeToBeASaveGoesAsideUnreadAndTheOtherGamesPlay) {
    constexpr uintmax_t HUGE_SIZE = uintmax_t{4} << 30;  // sparse: no disk is used
    for (const std::string record : {"0000", "0003"}) {
        SCOPED_TRACE(record);
        const TempDir data;
        const std::string summary = MakeTwoGames(data);
        std::filesystem::resize_file(data.Path("saves/" + record), HUGE_SIZE);
        const std::string kept = data.Path("saves/" + record) + "\nIt was kept beside it as " + record + "-damaged";
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            const int64_t peakBefore = PeakResidentBytes();
            const AddressSpaceBound bound(int64_t{1} << 30);  // a read fails at once instead of filling the memory
            play.BootToTitle();
            play.Step(2);
            if (record == "0000") {
                ASSERT_EQ(play.dialogs.messages.size(), 1u);
                EXPECT_THAT(play.dialogs.messages[0].text, StartsWith("The system save was damaged:\n" + kept));
                EXPECT_EQ(Summary(*play.App().sysSave_), summary);
                play.ContinueGame(0, true);
            } else {
                EXPECT_TRUE(play.dialogs.messages.empty());
                play.ContinueGame(0, true);
                play.Step(10);
                ASSERT_EQ(play.dialogs.messages.size(), 1u);
                EXPECT_THAT(play.dialogs.messages[0].text, HasSubstr(kept));
                EXPECT_FALSE(play.IsOnTop(SubForm::TYPE_DIALOG)) << "one fault, one box";
                play.ContinueGame(0, false);
            }
            EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr(record + " is damaged")));
            EXPECT_TRUE(play.Screen().IsAlive()) << play.Screens();
            EXPECT_LT(PeakResidentBytes() - peakBefore, int64_t{256} << 20);
            play.Quit();
        });
        EXPECT_EQ(std::filesystem::file_size(data.Path("saves/" + record + "-damaged")), HUGE_SIZE);
    }
}

// What stands in the place of a game and is no save, a named pipe or a link, is named with its reason in one box; the
// title stays, and the slot's other game plays.
TEST(DamagedSaves, WhatStandsInAGamesPlaceIsNamedInOneBox) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "What stands in its place is no file."},
        {"a link to itself", [](const std::string& path) { std::filesystem::create_symlink(path, path); },
         "A link stands in its place, and the game follows no links."},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "A folder stands where the save should be."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const TempDir data;
        MakeTwoGames(data);
        const std::string record = data.Path("saves/0003");
        std::filesystem::remove(record);
        test.make(record);
        const std::filesystem::file_type kind = std::filesystem::symlink_status(record).type();
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.BootToTitle();
            play.Step(2);
            EXPECT_TRUE(play.dialogs.messages.empty());
            play.ContinueGame(0, true);
            play.Step(10);
            ASSERT_EQ(play.dialogs.messages.size(), 1u);
            EXPECT_EQ(play.dialogs.messages[0].title, "Saves");
            EXPECT_EQ(play.dialogs.messages[0].text,
                      "The automatic save of slot 1 could not be loaded. " + test.reason + "\n" + record);
            EXPECT_FALSE(play.IsOnTop(SubForm::TYPE_DIALOG)) << "one fault, one box";
            EXPECT_EQ(play.TopScreen()->GetId(), AppData::FORMID_TITLE);
            EXPECT_EQ(Canvas::GetInstance().GetSoftLabelR(), AppData::softLabels_[AppData::SOFT_MODORU]);
            EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr(record)));

            play.ContinueGame(0, false);
            EXPECT_TRUE(play.Screen().IsAlive()) << play.Screens();
        });
        EXPECT_EQ(std::filesystem::symlink_status(record).type(), kind) << "what stands there stays";
    }
}

// Each box names every path whole, whatever its folder's name holds: a tab, or what looks like a placeholder.
TEST(DamagedSaves, APathIsNamedWholeWhateverTheFolderIsCalled) {
    const TempDir parent;
    const std::string folder = parent.Path("p_t\tab <1>");
    const std::string saves = folder + "/saves/";
    MakeTwoGames(folder);
    const auto flip = [&](const std::string& name) {
        std::string content = parent.Read("p_t\tab <1>/saves/" + name);
        content.at(30) ^= 0x5A;
        parent.Write("p_t\tab <1>/saves/" + name, content);
    };
    flip("0000");
    flip("0003");
    InOwnProcess([&] {
        GameHarness play({.dataFolder = folder});
        play.BootToTitle();
        play.Step(2);
        ASSERT_EQ(play.dialogs.messages.size(), 1u);
        EXPECT_EQ(play.dialogs.messages[0].text,
                  "The system save was damaged:\n" + saves +
                      "0000\nIt was kept beside it as 0000-damaged, and the list of saves was made again from the "
                      "saved games.\n\nA saved game was damaged:\n" +
                      saves + "0003\nIt was kept beside it as 0003-damaged.");
        TakeSwallowedErrors();
    });
    flip("0001");
    InOwnProcess([&] {
        GameHarness play({.dataFolder = folder});
        play.ContinueGame(0, false);
        play.Step(10);
        ASSERT_EQ(play.dialogs.messages.size(), 1u);
        EXPECT_EQ(play.dialogs.messages[0].text,
                  "The saved game of slot 1 could not be loaded. The save is damaged.\n" + saves +
                      "0001\nIt was kept beside it as 0001-damaged, so that no new game writes over it.");
        TakeSwallowedErrors();
    });
}

// Runs `session` as a user other than the owner of `locked`, when this is root: root reads whatever it likes.
void AsAnotherUser(const TempDir& data, const std::vector<std::string>& locked, const std::function<void()>& session) {
    InOwnProcess([&] {
        if (geteuid() == 0) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
                if (std::ranges::count(locked, entry.path().filename().string()) > 0) continue;
                ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(chown(data.Path().c_str(), 65534, 65534), 0);
            ASSERT_EQ(setresgid(65534, 65534, 65534), 0);
            ASSERT_EQ(setresuid(65534, 65534, 65534), 0);
        }
        session();
    });
}

void AllowReading(const TempDir& data, const std::string& name, bool allow) {
    namespace fs = std::filesystem;
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    fs::permissions(data.Path("saves/" + name), allow ? readable : fs::perms::none);
}

std::string Unreadable(const TempDir& data, const std::string& name) {
    return data.Path("saves/" + name) + "\ncannot open " + data.Path("saves/" + name) + ": Permission denied\n";
}

// Restored with sudo, a save belongs to root: it is whole, but the player may not read it. It is not damaged, so it
// stays where it is, the player learns why, and once its owner is mended the title offers it again.
TEST(DamagedSaves, ASaveThatMayNotBeReadStaysWhereItIsAndComesBackOnceItReads) {
    for (const bool systemToo : {false, true}) {
        SCOPED_TRACE(systemToo ? "the system save may not be read either" : "the system save is missing");
        const TempDir data;
        const std::string summary = MakeTwoGames(data);
        if (!systemToo) std::filesystem::remove(data.Path("saves/0000"));
        const Files before = SavedFiles(data);
        std::vector<std::string> locked = {"0003"};
        if (systemToo) locked.emplace_back("0000");
        for (const std::string& name : locked) AllowReading(data, name, false);

        AsAnotherUser(data, locked, [&] {
            GameHarness play({.dataFolder = data.Path()});
            play.BootToTitle();
            play.Step(2);
            ASSERT_EQ(play.dialogs.messages.size(), 1u);
            const std::string game =
                "A saved game could not be read:\n" + Unreadable(data, "0003") +
                "It is not damaged, so it stays where it is, and the title offers it again once it can be read.\nA "
                "new game in its slot first moves it beside, as 0003-unread.";
            const std::string system = "The system save could not be read:\n" + Unreadable(data, "0000") +
                                       "It is not damaged, so it stays where it is.\nThe list of saves was made "
                                       "from the saved games that could be read.\n\n";
            EXPECT_EQ(play.dialogs.messages[0].text, (systemToo ? system : "") + game);
            EXPECT_EQ(play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE], -1);
            EXPECT_NE(play.App().sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);
            play.App().SaveSystem();
            play.Quit();
        });
        for (const std::string& name : locked) AllowReading(data, name, true);
        Files after = SavedFiles(data);
        if (!systemToo) after.erase("0000");
        EXPECT_TRUE(after == before) << "nothing was renamed or written over";
        AsAnotherUser(data, locked, [&] {
            GameHarness play({.dataFolder = data.Path()});
            play.BootToTitle();
            play.Step(2);
            EXPECT_TRUE(play.dialogs.messages.empty());
            EXPECT_EQ(Summary(*play.App().sysSave_), summary);
        });
    }
}

// The cursor of the slot starts on its empty row for a save by hand, and the new game's first automatic save would
// take the place of the slot's: Begin! asks first, with the answer that keeps it marked.
TEST(DamagedSaves, ANewGameAsksBeforeItsAutomaticSaveReplacesAnotherGames) {
    const TempDir data;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(2);
        play.Quit();
    });
    const std::string earlier = data.Read("saves/0003");
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.OpenNewGameWindow(0);
        play.PressKey(Key::UpArrow);
        play.PressSelect();  // no answer given: the dialog is closed
        play.Step(2);
        ASSERT_EQ(play.dialogs.messages.size(), 1u);
        EXPECT_EQ(play.dialogs.messages[0].text,
                  "Slot 1 holds the automatic save of Fernwick.\nThe new game's first automatic save will take its "
                  "place.\nBegin all the same?");
        EXPECT_EQ(play.dialogs.messages[0].preselected, 1);
        EXPECT_TRUE(play.IsOnTop(SubForm::TYPE_NEWGAME)) << play.Screens();
        play.PressRightSoftKey();
        play.Step(2);
        play.Quit();
    });
    EXPECT_TRUE(data.Read("saves/0003") == earlier);
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame(0);  // and now the player agrees
        EXPECT_EQ(play.dialogs.messages.size(), 1u);
        play.PlayWeeks(1);
        EXPECT_TRUE(data.Read("saves/0003") != earlier);
    });
}

// A damaged packaged map is the game's data to install again, not the save's fault; the save stays as it was.
TEST(DamagedSaves, AGameOnADamagedMapBlamesTheGamesData) {
    const TempDir data;
    MakeTwoGames(data);
    const Files before = SavedFiles(data);
    InOwnProcess([&] {
        const std::string game = platform::files::AssetFolder();
        const TempAssetDir assets;
        std::filesystem::copy(game, assets.Path(), std::filesystem::copy_options::recursive);
        std::string map = assets.Read("map.dat");
        for (size_t at = 200; at < map.size(); at += 97) map[at] ^= 0x5A;
        assets.Write("map.dat", map);

        GameHarness play({.dataFolder = data.Path()});
        play.ContinueGame(0, true);
        const Ref<SubForm> notice = play.AwaitWindow(SubForm::TYPE_DIALOG);
        EXPECT_EQ(notice->text_, u"The game's data is damaged: map.dat\nPlease install the game again.");
        EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("the game's data file map.dat is damaged")));
        play.Quit();
    });
    EXPECT_EQ(SavedFiles(data), before);
}

// The records that a load reads before it can fail, as the save writes them.
std::string SavedTables() {
    ByteArrayOutputStream os;
    const AppData& game = GameHarness::App();
    for (const auto& record : game.characterData_) record->Serialize(os);
    for (const auto& record : game.asEventData_) record->Serialize(os);
    for (const auto& record : game.jobData_) record->Serialize(os);
    for (const auto& record : game.tenantData_) record->Serialize(os);
    const Bytes bytes = os.ToByteArray();
    return {bytes.begin(), bytes.end()};
}

// The last adventurer has a job that does not exist, so the load fails when it comes to them: after it has read the
// others, the events and the jobs. Prices depend on the jobs of all found adventurers, and a new game used to price
// the shops before it had reset the adventurers after the first.
TEST(DamagedSaves, ALoadThatFailsPartWayLeavesNothingBehindForTheNextGame) {
    const TempDir data;
    const TempDir results;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        results.Write("fresh", SavedTables());
        AppData& game = play.App();
        for (const Ref<CharacterData>& adventurer : game.characterData_) {
            adventurer->name_ = u"left over";
            adventurer->flag_ |= BaseData::FLAG_INIT | CharacterData::FLAG_JOINQUEST;
            adventurer->state_ = BaseData::STATE_FINDED;
        }
        for (const Ref<AsEventData>& event : game.asEventData_) event->flag_ |= AsEventData::FLAG_ACT;
        for (const Ref<JobData>& job : game.jobData_) job->state_ = BaseData::STATE_FINDED;
        game.characterData_[game.characterData_.Length() - 1]->jobId_ = 0x4003;
        game.SaveGame(true);
    });

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.ContinueGame(0, true);
        play.Step(10);
        ASSERT_EQ(play.dialogs.messages.size(), 1u);
        EXPECT_THAT(play.dialogs.messages[0].text,
                    StartsWith("The automatic save of slot 1 could not be loaded. It holds a value that the game's "
                               "tables do not have.\n" +
                               data.Path("saves/0003")));
        EXPECT_FALSE(play.IsOnTop(SubForm::TYPE_DIALOG)) << "one fault, one box";
        EXPECT_THAT(TakeSwallowedErrors(), Contains(HasSubstr("index 16387")));

        play.StartNewGame(1);
        EXPECT_TRUE(play.Screen().IsAlive()) << play.Screens();
        EXPECT_FALSE(play.game.HasFailed());
        EXPECT_TRUE(SavedTables() == results.Read("fresh"));
        play.PlayTicks(10);
        EXPECT_FALSE(play.game.HasFailed());
    });
}

}  // namespace
