/*
 * Writes the system save and the games, damages or ages the stored bytes, loads them and checks
 * what comes back. Record 0 holds the system save with a summary for each slot, and the records
 * after it hold the games. LoadSystem mends the summaries from the games; LoadGame rebuilds the
 * world from the sections of one record. A record that neither can use goes aside under a damaged
 * name, with a notice in saveNotices_. Tests that load in rounds take the swallowed errors and
 * clear the notices between them, so that a count belongs to one round.
 */
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "SmallMapFixture.h"
#include "framework/cfg/Config.h"
#include "framework/io/Storage.h"
#include "framework/native/TavroPlugin.h"
#include "framework/text/Language.h"
#include "framework/util/IllegalFileException.h"
#include "game/agent/Character2.h"
#include "game/data/QuestData.h"
#include "game/main/UnplayableSave.h"
#include "game/world/DelayEvent.h"
#include "game/world/GameUtil.h"
#include "game/world/MAA.h"
#include "game/world/MAAGroup.h"
#include "game/world/Map.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/SaveFields.h"
#include "game/world/Tenant.h"
#include "support/HexBytes.h"
#include "support/game/OlderSaves.h"

using testing::ElementsAre;

namespace {

using SystemSaveTest = GameStateTest;

// A game record of the village, as far as the title screen reads it.
Bytes GameRecord(const String& village) {
    Property game(AppData::defSaveP_, AppData::defSaveI_, AppData::defSaveL_, AppData::defSaveS_, AppData::defSaveB_);
    // The date stays that of the templates, year 0, month 3 and week 0, which a summary shows as
    // 300.
    game.strs[AppData::SAVES_NAME] = village;
    return game.ToByteArray();
}

TEST_F(SystemSaveTest, AFreshOneHasTheDefaults) {
    app.InitSystemSaveData();
    // A date of -1 marks a slot without a game.
    EXPECT_THAT(app.sysSave_->ints, ElementsAre(206, 0, 0, 3, 3, 0, -1, -1, 0, 0, 0, -1, -1, -1, 0, 1));
    EXPECT_THAT(app.sysSave_->strs, ElementsAre(u"記録がありません", u"記録がありません", u"", u"", u"5000", u"5000",
                                                u"", u"", u"5000", u"5000", u"", u""));
    Config::MUTE_SE = true;
    app.InitSystemSaveData();
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL], 0);
}

TEST_F(SystemSaveTest, AnOlderRecordKeepsTheDefaultsOfWhatItLacks) {
    // The record ends after its two integers, 100 and 1. The other fourteen and the texts are
    // missing and keep their defaults.
    RecordStore::WriteRecord(0, 0, FromHex("00 00 00 01  00 00 00 01 00 00 00 02  00 00 00 64 00 00 00 01"));
    EXPECT_TRUE(app.LoadSystem());
    EXPECT_THAT(app.sysSave_->ints, ElementsAre(100, 1, 0, 3, 3, 0, -1, -1, 0, 0, 0, -1, -1, -1, 0, 1));

    // A newer one with a seventeenth integer keeps the first sixteen.
    ByteArrayOutputStream os;
    for (const int word : {1, 1, 17}) StreamUtil::WriteInt(os, word);
    // The current slot gets a value that names a slot, the others 1000 and their place. The
    // sixteenth is therefore 1016, and 1017 is dropped.
    for (int i = 1; i <= 17; ++i) StreamUtil::WriteInt(os, i - 1 == AppData::SYSSAVEI_CURRENT_SAVE ? 1 : 1000 + i);
    RecordStore::WriteRecord(0, 0, os.ToByteArray());
    EXPECT_TRUE(app.LoadSystem());
    ASSERT_EQ(app.sysSave_->ints.Length(), AppData::SYSSAVEI_END);
    EXPECT_EQ(app.sysSave_->ints[15], 1016);
    EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_HIGHSCORE_NAME], u"記録がありません");
}

TEST_F(SystemSaveTest, AnInterruptedFirstStartIsNoError) {
    const RecordStore store(AppData::RS_SYSTEM);
    store.RemoveAllRecord();
    // No record at all means a first start, which is reported by false and not as an error.
    EXPECT_FALSE(app.LoadSystem());

    // Four empty records are what a start leaves that was cut off between making the slots and
    // writing the first system save.
    for (int i = 0; i < 4; ++i) store.AddRecord(AppData::RSSYS_SIZE_SAVE1);
    // Without this the version could be left over from memory instead of being set by the load.
    app.sysSave_ = nullptr;
    EXPECT_TRUE(app.LoadSystem());
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_VER], 206);
    EXPECT_TRUE(app.saveNotices_.IsEmpty());
}

// What the title screen could not show is kept aside, and so is a game that cannot be read, since its slot would show
// as empty; the summaries come from the games that load.
TEST_F(SystemSaveTest, ADamagedOneIsKeptAsideAndMadeAgainFromTheGames) {
    const RecordStore store(AppData::RS_SYSTEM);
    const Bytes game = GameRecord(u"Brookend");
    // Five bytes are too few for any record.
    const auto cut = [](const Bytes& stored) { return Bytes::CopyOf(ArrayView(stored.begin(), 5)); };
    // One changed bit in the middle leaves the length as it was, so the damage has to be found by
    // a check of the content.
    const auto flip = [](const Bytes& stored) {
        stored[20] ^= 1;
        return stored;
    };
    struct Damage {
        const char* what;
        std::function<Bytes(const Bytes&)> change;
    };
    // The third case is an intact stored record of another slot, so the change reads record 4 and
    // ignores its argument.
    for (const auto& [what, change] :
         {Damage{"a flipped bit", flip}, Damage{"cut short", cut},
          Damage{"a game in its place", [&](const Bytes&) { return TavroPlugin::GetPreference(u"0004"); }}}) {
        SCOPED_TRACE(what);
        store.RemoveAllRecord();
        // Copies from the round before would make the next ones take a numbered name.
        TavroPlugin::RemovePreference(u"0000-damaged");
        TavroPlugin::RemovePreference(u"0001-damaged");
        for (int i = 0; i < 5; ++i) store.AddRecord(AppData::RSSYS_SIZE_SAVE1);
        app.SetHighScore(77);
        app.SaveSystem();
        store.WriteRecord(AppData::RSSYS_AUTO2, game);
        // Four bytes are stored properly but make no game, so this record fails in reading and not
        // in the store's own check.
        store.WriteRecord(AppData::RSSYS_SAVE1, FromHex("00 00 00 01"));
        // Taken after both games are written, since one of the changes copies the game in record
        // 4.
        const Bytes damaged = change(TavroPlugin::GetPreference(u"0000"));
        TavroPlugin::PutPreference(u"0000", damaged);
        const Bytes unreadable = TavroPlugin::GetPreference(u"0001");

        EXPECT_TRUE(app.LoadSystem());
        // One error is for the system save and one for the game in slot 1.
        EXPECT_EQ(TakeSwallowedErrors().size(), 2u);
        // No game record holds the high score, so a rebuilt system save starts again from 0, while
        // the summary of the readable game returns.
        EXPECT_EQ(app.GetHighScore(), 0);
        EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_AUTO2_DATE], 300);
        EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_AUTO2_NAME], u"Brookend");
        EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);
        EXPECT_EQ(ToHex(TavroPlugin::GetPreference(u"0000-damaged")), ToHex(damaged));
        EXPECT_EQ(ToHex(TavroPlugin::GetPreference(u"0001-damaged")), ToHex(unreadable));
        // The slot is free once its record has gone aside, which fits the date of -1 above.
        EXPECT_FALSE(store.ExistRecord(AppData::RSSYS_SAVE1));
        ASSERT_EQ(app.saveNotices_.Size(), 2);
        EXPECT_THAT(app.saveNotices_[0].pieces[0].ToUtf8(), testing::EndsWith("saves/0000"));
        EXPECT_EQ(app.saveNotices_[0].pieces[1], u"0000-damaged");
        EXPECT_THAT(app.saveNotices_[1].pieces[0].ToUtf8(), testing::EndsWith("saves/0001"));
        EXPECT_EQ(app.saveNotices_[1].pieces[1], u"0001-damaged");

        // The new system save is stored, and the next start has nothing to tell.
        EXPECT_TRUE(app.LoadSystem());
        EXPECT_TRUE(app.saveNotices_.IsEmpty());
        EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_AUTO2_DATE], 300);
    }
}

// A player who removes the system save finds the games in their slots again.
TEST_F(SystemSaveTest, AMissingOneIsMadeAgainFromTheGames) {
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, GameRecord(u"Brookend"));
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        // An empty record counts as missing and not as damaged, so the player gets no notice. The
        // first round has stored a new system save, which this one empties.
        if (empty) TavroPlugin::PutPreference(u"0000", Bytes(0));
        else TavroPlugin::RemovePreference(u"0000");
        EXPECT_TRUE(app.LoadSystem());
        EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], 300);
        EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_SAVE1_NAME], u"Brookend");
        EXPECT_TRUE(app.saveNotices_.IsEmpty());
        EXPECT_GT(TavroPlugin::GetPreference(u"0000").Length(), 0);
    }
}

// A game cut off after its record was in place and before the system save was written again: the summary comes from
// the record, since a deleted game leaves none, and a summary of the game before gives way to it.
TEST_F(SystemSaveTest, ARecordBesideASlotThatSaysNoneGetsItsSummaryBack) {
    // The system save is written before the game, so it knows nothing of record 4. That is the
    // state after a cut between the two writes.
    const RecordStore store(AppData::RS_SYSTEM);
    app.InitSystemSaveData();
    app.SetHighScore(77);
    app.SaveSystem();
    store.WriteRecord(AppData::RSSYS_AUTO2, GameRecord(u"Brookend"));
    EXPECT_TRUE(app.LoadSystem());
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_AUTO2_DATE], 300);
    EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_AUTO2_NAME], u"Brookend");
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);
    // The system save itself was sound: one summary is filled in and the rest of it stays.
    EXPECT_EQ(app.GetHighScore(), 77);
    EXPECT_TRUE(app.saveNotices_.IsEmpty());
    app.sysSave_ = nullptr;
    // With the record gone and the memory cleared, the summary can come from nowhere but the
    // stored system save.
    TavroPlugin::RemovePreference(u"0004");
    EXPECT_TRUE(app.LoadSystem());
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_AUTO2_DATE], 300) << "the summary was stored";

    // Cut when the slot held an earlier game: its summary gives way to the record's.
    store.WriteRecord(AppData::RSSYS_AUTO2, GameRecord(u"Brookend"));
    // 10402 is year 1, month 4 and week 2, a later date than the record's 300. The record wins
    // although it looks older.
    app.sysSave_->ints[AppData::SYSSAVEI_AUTO2_DATE] = 10402;
    app.sysSave_->strs[AppData::SYSSAVES_AUTO2_NAME] = u"Oldmere";
    app.SaveSystem();
    EXPECT_TRUE(app.LoadSystem());
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_AUTO2_DATE], 300);
    EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_AUTO2_NAME], u"Brookend");
    EXPECT_TRUE(app.saveNotices_.IsEmpty());
}

// Twelve damaged copies beside a slot do not keep another from going aside, and none of them goes: the slot is free
// for the next save, and the intact system save is no damage.
TEST_F(SystemSaveTest, ARebuildKeepsARecordAsideBesideTwelveCopiesAndSaysWhere) {
    const RecordStore store(AppData::RS_SYSTEM);
    for (const char* system : {"empty", "intact"}) {
        SCOPED_TRACE(system);
        store.RemoveAllRecord();
        TavroPlugin::RemovePreference(u"0003-damaged-13");  // from the round before
        app.InitSystemSaveData();
        app.SaveSystem();
        // The empty system save has to be rebuilt, the intact one just read. The damaged game must
        // be found on both ways.
        if (system == std::string("empty")) TavroPlugin::PutPreference(u"0000", Bytes(0));
        const Bytes intact = TavroPlugin::GetPreference(u"0000");
        const Bytes damaged = FromHex("00 00 00 00 00 00 00 01 05");
        // The older copies differ from the new one in their last byte, so an overwritten copy
        // would show.
        const Bytes older = FromHex("00 00 00 00 00 00 00 01 06");
        TavroPlugin::PutPreference(u"0003", damaged);
        TavroPlugin::PutPreference(u"0003-damaged", older);
        // The first copy has no number and the others run from 2, so the next free name ends in
        // 13.
        for (int i = 2; i <= 12; ++i) TavroPlugin::PutPreference(Concat(u"0003-damaged-", i), older);

        EXPECT_TRUE(app.LoadSystem());
        EXPECT_THAT(TakeSwallowedErrors(), ElementsAre(testing::HasSubstr("0003 is damaged")));
        EXPECT_FALSE(TavroPlugin::GetPreference(u"0003"));
        EXPECT_EQ(ToHex(TavroPlugin::GetPreference(u"0003-damaged-13")), ToHex(damaged));
        EXPECT_EQ(ToHex(TavroPlugin::GetPreference(u"0003-damaged")), ToHex(older));
        for (int i = 2; i <= 12; ++i)
            EXPECT_EQ(ToHex(TavroPlugin::GetPreference(Concat(u"0003-damaged-", i))), ToHex(older));
        EXPECT_FALSE(TavroPlugin::GetPreference(u"0000-damaged"));
        if (system == std::string("intact")) {
            // Setting a game aside leaves the bytes of an intact system save untouched.
            EXPECT_EQ(ToHex(TavroPlugin::GetPreference(u"0000")), ToHex(intact));
        }
        ASSERT_EQ(app.saveNotices_.Size(), 1);
        EXPECT_THAT(app.saveNotices_[0].pieces[0].ToUtf8(), testing::EndsWith("saves/0003"));
        EXPECT_EQ(app.saveNotices_[0].pieces[1], u"0003-damaged-13");
        // Nothing holds the slot: the next save writes there.
        EXPECT_NO_THROW(app.KeepHeldRecordAside(AppData::RSSYS_AUTO1));
    }
}

// In the store's plain-file mode a disk that refuses the rename says so by another exception than in preference
// mode; either way the damaged record stays where it is and the start goes on.
TEST_F(SystemSaveTest, ARecordThatARefusingDiskKeepsFromBeingSetAsideStaysInEitherMode) {
    // Root may write to a folder without write permission, so it needs a read-only mount. The
    // mount is made in a namespace of its own and marked private, so that it does not reach the
    // rest of the machine.
    if (geteuid() == 0 && (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr))) {
        GTEST_SKIP() << "no read-only disk can be made here";
    }
    Config::MOBILE_EDITOR = true;  // the records are files of their own folder
    RecordStore::SetPreferenceMode(true);
    RecordStore::Setup();
    const RecordStore store(AppData::RS_SYSTEM);
    store.WriteRecord(AppData::RSSYS_SAVE1, GameRecord(u"Brookend"));
    const std::string folder = Storage::GetFolder(Storage::MEDIA_RECORDS).ToUtf8();
    std::string stored;
    {
        std::ifstream in(folder + "/0001", std::ios::binary);
        stored.assign(std::istreambuf_iterator<char>(in), {});
    }
    // One flipped bit makes the record damaged. The file has to be written back before the folder
    // is closed to writing.
    stored[12] ^= 1;
    std::ofstream(folder + "/0001", std::ios::binary) << stored;
    if (geteuid() == 0) {
        ASSERT_EQ(mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr), 0);
        // A bind mount does not take the read-only flag when it is made, so a second call remounts
        // it with the flag.
        ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    } else {
        // Renaming a file needs write permission on its folder, not on the file.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }

    EXPECT_TRUE(app.LoadSystem());
    TakeSwallowedErrors();
    ASSERT_EQ(app.saveNotices_.Size(), 1);
    EXPECT_THAT(app.saveNotices_[0].pieces[0].ToUtf8(), testing::EndsWith("0001"));
    EXPECT_TRUE(store.ExistRecord(AppData::RSSYS_SAVE1));
    // The slot shows as empty although its record is still there, and the notice names the place.
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);
    // The folder becomes writable again, so that it can be removed afterwards.
    if (geteuid() == 0) umount2(folder.c_str(), 0);
    else std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(SystemSaveTest, AFailedWriteLeavesTheStoredRecord) {
    app.SetHighScore(77);
    app.SaveSystem();
    // Without a system save in memory the next write fails. The error is swallowed, and what was
    // stored before has to survive.
    app.sysSave_ = nullptr;
    app.SaveSystem();
    EXPECT_EQ(TakeSwallowedErrors().size(), 1u);
    app.LoadSystem();
    EXPECT_EQ(app.GetHighScore(), 77);
}

// Holds a small built village and the helpers that compare single sections of a save and load a
// changed one.
class GameSaveTest : public SmallMapTest {
protected:
    std::string Section(int section) const { return ToHex(app.save_->bins[section]); }
    // Saves, has `change` tamper with the record, and loads it.
    void Reload(const std::function<void(Property&)>& change = [](Property&) {}) {
        app.SaveGame();
        // The change works on the game's own save_, whose bytes then replace the record just
        // written. The summary in the system save stays that of the unchanged game.
        change(*app.save_);
        RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, app.save_->ToByteArray());
        app.LoadGame(0);
    }
};

TEST_F(GameSaveTest, ANewGameStartsFromTheTemplates) {
    // Money, a past event and a waiting popup are left over on purpose: a new game must clear
    // them.
    app.AddMoney(1, UserData::RECORD_ID_ELSE);
    app.ExecEvent(5);
    app.AddPopupMessage(UserData::PUPID_CHARA);
    app.NewGame(1, u"Oak");

    EXPECT_THAT(app.save_->ints, ElementsAre(0, 0, 3, 0, 0, 0, 0, 0, 255, -1, 0, 0, 1, 0, 0, 0));
    EXPECT_THAT(app.save_->lngs, ElementsAre(5000, 0, 20));
    EXPECT_FALSE(app.CheckAlreadyEvent(5));
    EXPECT_TRUE(app.popupMessages_.IsEmpty());
    app.LoadSystem();
    // The chosen slot is read back from the stored system save, so NewGame has already written it.
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_CURRENT_SAVE], 1);

    host.Resize(720, 1280);
    host.Step(2);
    app.NewGame(0, u"Oak");
    EXPECT_EQ(SaveInt(AppData::SAVEI_QUALITY), 0);
}

TEST_F(GameSaveTest, SectionsHaveTheirStoredLayout) {
    Build(ARMOURY, {5, 6}, 1);
    app.delayEvents_.Add(New<DelayEvent>(1000, 1, 5, -1, 2, u"A", nullptr));
    app.jobData_[ARCHER]->ChangeState(JobData::STATE_FINDED);
    app.jobData_[PORTER]->new_ = false;
    app.magicPotRecipe_[0]->state_ = -2;
    app.popularBonus_[1]->ChangeState(PopularBonus::STATE_FINDED);
    app.accessoryData_[0]->haveNum_ = 258;
    app.SaveGame();

    // One event: the count 1, its five integers with -1 as FF FF FF FF, a text of length 1 with
    // the letter 41, and a zero for the absent script.
    EXPECT_EQ(Section(0),
              "00 00 00 01 00 00 03 E8 00 00 00 01 00 00 00 05 FF FF FF FF 00 00 00 02 00 00 00 01 41 00 00 00 00");
    // The row ends with the number held in two bytes: 258 is 01 02.
    EXPECT_EQ(Section(1), "00 00 00 01 02");
    // A job takes three bytes, two for the state and one for the new mark, so four jobs make
    // twelve. Section 7 has the same row, where the state -2 is FF FE.
    EXPECT_EQ(Section(6), "00 01 00 00 01 01 00 00 00 00 00 00");
    EXPECT_EQ(Section(7), "FF FE 00");
    EXPECT_EQ(Section(9), "00 00 00 00 01 01");
    EXPECT_EQ(Section(11), "");
    // An empty list is still stored with its count, a zero of four bytes.
    for (int list = 15; list <= 20; ++list) EXPECT_EQ(Section(list), "00 00 00 00") << list;
    // Three facilities of four two-byte numbers each. The last is the armoury: kind 6 at 5, 6,
    // then the 1 it was built with. The two before it are the halves of the gate at 7, 11 and 8,
    // 11.
    EXPECT_EQ(Section(22), "00 00 00 03 00 0A 00 07 00 0B 00 00 00 0B 00 08 00 0B 00 00 00 06 00 05 00 06 00 01");
    // A cell takes ten bytes, whatever stands on it.
    EXPECT_EQ(app.save_->bins[23].Length(), WIDTH * HEIGHT * 10);
    EXPECT_THAT(Section(24), testing::StartsWith("00 00 00 03 00 07 00 0B"));
    EXPECT_EQ(ToHex(RecordStore::ReadRecord(0, 1)), ToHex(app.save_->ToByteArray()));
    EXPECT_EQ(app.saveLine_, 32);
}

TEST_F(GameSaveTest, EachSlotAndKindHasItsRecordAndSummary) {
    AppData::currentSaveSlot_ = 1;
    SaveInt(AppData::SAVEI_YEAR) = 2;
    SaveInt(AppData::SAVEI_MONTH) = 11;
    SaveInt(AppData::SAVEI_WEEK) = 3;
    Money() = -40;
    app.SaveGame(true);

    app.LoadSystem();
    // The date is year * 10000 + month * 100 + week, here 20000 + 1100 + 3. It stands in the place
    // of the second automatic save; the other three dates stay -1.
    EXPECT_THAT(app.sysSave_->ints, ElementsAre(206, 0, 0, 3, 3, 0, -1, -1, 0, 0, 0, -1, 21103, -1, 0, 1));
    EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_AUTO2_NAME], u"Elm");
    EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_AUTO2_MONEY], u"-40");
    EXPECT_TRUE(RecordStore(0).ExistRecord(4));
    // The automatic save went to record 4, so the slot's ordinary record is still empty and cannot
    // be loaded.
    EXPECT_THROW(app.LoadGame(1, false), EOFException);
    app.LoadGame(1, true);
    EXPECT_EQ(Money(), -40);
}

TEST_F(GameSaveTest, AFailedSaveNamesItsStepAndKeepsTheOldRecord) {
    app.SaveGame();
    const std::string stored = ToHex(RecordStore::ReadRecord(0, 1));
    Money() = 1;
    // Without a map the save breaks off partway, after some sections are already made.
    app.map_ = nullptr;
    EXPECT_THROW(app.SaveGame(), NullReferenceException);
    EXPECT_EQ(app.saveLine_, 126);
    // The record is written after the sections are complete, so a failure among them leaves the
    // old one whole, and the summary keeps its 5000 too.
    EXPECT_EQ(ToHex(RecordStore::ReadRecord(0, 1)), stored);
    EXPECT_EQ(app.sysSave_->strs[AppData::SYSSAVES_SAVE1_MONEY], u"5000");
}

TEST_F(GameSaveTest, WithoutAGameASaveIsRefusedAndWritesNothing) {
    app.SaveGame();
    const std::string stored = ToHex(RecordStore::ReadRecord(0, 1));
    const std::string system = ToHex(RecordStore::ReadRecord(0, 0));
    app.save_ = nullptr;
    EXPECT_THROW(app.SaveGame(), InvalidOperationException);
    // The refusal comes before the first step, so no step is noted.
    EXPECT_EQ(app.saveLine_, 0);
    EXPECT_EQ(ToHex(RecordStore::ReadRecord(0, 1)), stored);
    EXPECT_EQ(ToHex(RecordStore::ReadRecord(0, 0)), system);
}

TEST_F(GameSaveTest, ALoadedGameSavesToTheSameBytes) {
    Build(SHOP, {9, 8}, 1)->treasureLv_ = 7;
    Build(HALL, {4, 4});
    Build(ARMOURY, {7, 6}, 1);
    app.ExecEvent(200);
    app.ExecuteScript(app.popularBonus_[0]->execsScript_, true, u"Elm", nullptr, 0);
    app.AddMoney(123, UserData::RECORD_ID_SHOP);
    bo->ChangeState(CharacterData::STATE_FINDED);
    village.medalNum_ = 3;
    app.SaveGame();
    const Property before = *app.save_;

    // The village is changed after the save: a shop goes and flowers come. The load has to undo
    // both, not just read over them.
    TenantData::DestructTenant({9, 8}, false);
    Build(FLOWERS, {11, 4});
    app.LoadGame(0);
    EXPECT_TRUE(app.CheckAlreadyEvent(200));
    EXPECT_EQ(Map::CellAt(9, 8).tenant_->treasureLv_, 7);
    EXPECT_EQ(FacilityAt(11, 4), -1);

    app.SaveGame();
    for (int section = 0; section < AppData::SAVEB_END; ++section) {
        EXPECT_EQ(Section(section), ToHex(before.bins[section])) << section;
    }
    EXPECT_EQ(ToHex(FirstBytes(app.save_->ToByteArray(), 1200)), ToHex(FirstBytes(before.ToByteArray(), 1200)));
}

TEST_F(GameSaveTest, FacilitiesComeBackInTheirSavedOrderWithoutRepairs) {
    Build(SHOP, {9, 8});
    Build(HALL, {4, 4});
    // The reversed order matches neither the order of building nor that of a fresh list, so it has
    // to come from the save.
    Vector<Ref<Tenant>> reversed;
    for (int i = village.tenantList_.Size() - 1; i >= 0; --i) reversed.Add(village.tenantList_[i]);
    village.tenantList_ = reversed;
    const auto addresses = [&] {
        std::vector<Int2> list;
        for (const Ref<Tenant>& tenant : village.tenantList_) list.push_back(tenant->baseAddress_);
        return list;
    };
    const std::vector<Int2> saved = addresses();
    ASSERT_EQ(saved.size(), 4u);
    // A rebuild would set the date to this one, year 4 and month 6. The year 0 after the load
    // shows that none took place.
    village.tpClear_[0][0] = {4, 6};
    Reload();

    EXPECT_EQ(addresses(), saved);
    EXPECT_EQ(SaveInt(AppData::SAVEI_YEAR), 0);
}

// A quest's nest in mid-turn, with an arrow on its way: the new objects find each other by their uids.
TEST_F(GameSaveTest, AFightComesBackWithItsLinks) {
    const auto add = [](WorldList<Character2>& list, int objType, int uid) {
        const Ref<Character2> agent = New<Character2>();
        agent->Init(objType, uid, 0);
        agent->pos_ = Map::GetGlobalPosFromAddress(5, 13);
        list.AddElement(agent);
        return agent;
    };
    add(app.humans_, Character2::OBJTYPE_HUMAN, 0);
    const Ref<Character2> fighter = add(app.humans_, Character2::OBJTYPE_HUMAN, 1);
    const Ref<Character2> monster = add(app.monsters_, Character2::OBJTYPE_MONSTER, 0);
    app.questData_[0]->type_ = QuestData::TYPE_MONSTER;
    const Ref<Quest> quest = Quest::GenerateQuest(app.questData_[0], {5, 13});
    quest->maa_ = MAA::GenerateMonsterAppearBox(MAA::MATYPE_QUEST, {5, 13});
    // The limit, the 45 ticks of the group and the arrow's count of 3 are set so that values left
    // at their start would be noticed.
    quest->maa_->appearNumMax_ = 3;
    fighter->maa_ = monster->maa_ = quest->maa_;
    MAA::GenerateMAAGroupFromChara(quest->maa_, fighter, monster);
    for (int tick = 0; tick < 45; ++tick) quest->maa_->maaGroup_->Update();
    MissibleObj::RegistMissibleObj(MissibleObj::TYPE_ARROW, fighter, monster)->stateCnt_ = 3;
    app.SaveGame();
    const Property before = *app.save_;

    app.LoadGame(0);
    ASSERT_THAT((std::vector{app.humans_.Size(), app.monsters_.Size(), app.monsterAppearAreas_.Size(),
                             app.missibleObjs_.Size(), app.quests_.Size()}),
                ElementsAre(2, 1, 1, 1, 1));
    const Ref<MAA> nest = app.monsterAppearAreas_[0];
    const MAAGroup& group = *nest->maaGroup_;
    // The nest is a new object, so links must lead to it and not to the one from before the load.
    EXPECT_NE(nest, quest->maa_);
    EXPECT_THAT((std::vector{nest->state_, nest->appearNumMax_, group.stateCnt_}),
                ElementsAre(MAA::STATE_QUEST, 3, 45));
    EXPECT_THAT(group.humanList_.List(), ElementsAre(app.humans_[1]));
    EXPECT_THAT(group.monsterList_.List(), ElementsAre(app.monsters_[0]));
    EXPECT_EQ(app.humans_[1]->maaGroup_, nest->maaGroup_);
    EXPECT_EQ(app.quests_[0]->maa_, nest);
    const MissibleObj& arrow = *app.missibleObjs_[0];
    EXPECT_EQ(arrow.sourceChara_, app.humans_[1]);
    EXPECT_EQ(arrow.targetChara_, app.monsters_[0]);
    EXPECT_EQ(arrow.stateCnt_, 3);

    app.SaveGame();
    // Saving again gives the same bytes, which shows that the links were also turned back into the
    // same uids.
    for (const int section : {AppData::SAVEB_MAA, AppData::SAVEB_MOBJ, AppData::SAVEB_QUESTOBJ}) {
        EXPECT_EQ(Section(section), ToHex(before.bins[section])) << section;
    }
}

TEST_F(GameSaveTest, AgentsComeBackInOrderWithTheirLinks) {
    const auto add = [](WorldList<Character2>& list, int objType, int uid, int dataId) {
        const Ref<Character2> agent = New<Character2>();
        agent->Init(objType, uid, dataId);
        list.AddElement(agent);
        return agent;
    };
    // The uids run 3, 1 and 4, 2, so a list sorted by uid would differ from the saved order.
    const Ref<Character2> carrier = add(app.humans_, Character2::OBJTYPE_HUMAN, 3, 0);
    const Ref<Character2> carried = add(app.humans_, Character2::OBJTYPE_HUMAN, 1, 1);
    // The two point at each other, so whichever is read first names an agent that does not exist
    // yet. The links can be set once both are there.
    carrier->rescueChara_ = carried;
    carried->rescueChara_ = carrier;
    const Ref<Character2> boss = add(app.monsters_, Character2::OBJTYPE_MONSTER, 4, 1);
    const Ref<Character2> follower = add(app.monsters_, Character2::OBJTYPE_MONSTER, 2, 0);
    const Ref<MAA> nest = New<MAA>();
    nest->uid_ = 6;
    app.monsterAppearAreas_.AddElement(nest);
    follower->monsterBoss_ = boss;
    follower->maa_ = nest;
    // The counter is stored in two bytes with a sign, so 40000 comes back as 40000 - 65536 =
    // -25536.
    follower->cntOutWalk_ = 40000;
    app.SaveGame();
    const Property before = *app.save_;
    // Four bytes of count and 296 for each agent. A change of this size would make older saves
    // unreadable.
    ASSERT_EQ(before.bins[AppData::SAVEB_CHARA_HUMAN].Length(), 4 + 2 * 296);
    // The count 2, then the first agent's type 1 in two bytes and its uid 4 in four.
    EXPECT_EQ(ToHex(FirstBytes(before.bins[AppData::SAVEB_CHARA_MONSTER], 10)), "00 00 00 02 00 01 00 00 00 04");

    app.LoadGame(0);
    const auto& humans = app.humans_;
    const auto& monsters = app.monsters_;
    ASSERT_EQ(humans.Size(), 2);
    ASSERT_EQ(monsters.Size(), 2);
    EXPECT_THAT((std::vector{humans[0]->uid_, humans[1]->uid_, monsters[0]->uid_, monsters[1]->uid_}),
                ElementsAre(3, 1, 4, 2));
    EXPECT_NE(humans[0], carrier);
    EXPECT_EQ(humans[0]->rescueChara_, humans[1]);
    EXPECT_EQ(humans[1]->rescueChara_, humans[0]);
    EXPECT_EQ(monsters[1]->monsterBoss_, monsters[0]);
    EXPECT_EQ(monsters[1]->maa_, app.monsterAppearAreas_[0]);
    EXPECT_EQ(monsters[1]->maaGroup_, app.monsterAppearAreas_[0]->maaGroup_);
    EXPECT_FALSE(monsters[0]->maa_ || monsters[0]->maaGroup_ || monsters[0]->monsterBoss_);
    EXPECT_EQ(monsters[1]->cntOutWalk_, 40000 - 65536);

    app.SaveGame();
    for (const int section : {AppData::SAVEB_CHARA_HUMAN, AppData::SAVEB_CHARA_MONSTER}) {
        EXPECT_EQ(Section(section), ToHex(before.bins[section])) << section;
    }
}

TEST_F(GameSaveTest, RefusesWhatDoesNotFitTheTables) {
    // Four jobs need twelve bytes. Eleven end within the last row, which is damage and not an
    // older, shorter table.
    EXPECT_THROW(Reload([](Property& save) { save.bins[AppData::SAVEB_JOB] = Bytes(11); }), EOFException);
    app.saveNotices_.Clear();
    for (const auto& [what, change] : std::initializer_list<std::pair<const char*, std::function<void(Property&)>>>{
             {"a row more of weapons", [](Property& save) { save.bins[AppData::SAVEB_WEAPON] = Bytes(5 * 5); }},
             {"more event counters", [](Property& save) { save.pros[0]->ints = Array<int>(999); }},
         }) {
        SCOPED_TRACE(what);
        try {
            Reload(change);
            ADD_FAILURE() << "loaded";
        } catch (const UnplayableSave& refusal) {
            // The reason decides what the player is told, so the kind of exception alone is not
            // enough here.
            EXPECT_EQ(refusal.reason_, UnplayableSave::LATER_VERSION);
        }
        // Kept as it is, beside its place, and the player is told.
        EXPECT_FALSE(RecordStore(0).ExistRecord(AppData::RSSYS_SAVE1));
        ASSERT_EQ(app.saveNotices_.Size(), 1);
        EXPECT_THAT(app.saveNotices_[0].pieces.LastElement().ToUtf8(), testing::StartsWith("0001-damaged-"));
        app.saveNotices_.Clear();
        EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE], -1);
    }
}

// Each table of the save lacks its last row, and the adventurers their levels in the last job: the rows come as a new
// game has them, and the game saves all of them again.
TEST_F(GameSaveTest, ASaveFromBeforeTheTablesGrewLoads) {
    ann->lv_[ARCHER] = 4;
    ann->lv_[FARMER] = 6;
    app.jobData_[ARCHER]->ChangeState(JobData::STATE_FINDED);
    app.jobData_[FARMER]->ChangeState(JobData::STATE_FINDED);
    app.weaponData_[0]->haveNum_ = 3;
    // Weapon 3 is the last row and gets a value of its own, so that its return to 0 shows that the
    // row was really missing.
    app.weaponData_[3]->haveNum_ = 2;
    app.characterData_[3]->ChangeState(CharacterData::STATE_FINDED);
    app.ExecEvent(1);
    app.SaveGame();
    const Property whole = *app.save_;
    DropLastRows(app, *app.save_);
    RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, app.save_->ToByteArray());
    app.LoadGame(0);

    EXPECT_EQ(ann->lv_[ARCHER], 4);
    // The level in the last job was not in the save, so it takes the lowest valid level and not
    // the 6 from before.
    EXPECT_EQ(ann->lv_[FARMER], CharacterData::LV_MIN);
    EXPECT_EQ(app.jobData_[ARCHER]->state_, JobData::STATE_FINDED);
    EXPECT_EQ(app.jobData_[FARMER]->state_, BaseData::STATE_UNFINDED);
    EXPECT_EQ(app.weaponData_[0]->haveNum_, 3);
    EXPECT_EQ(app.weaponData_[3]->haveNum_, 0);
    EXPECT_EQ(app.characterData_[3]->state_, BaseData::STATE_UNFINDED);
    EXPECT_TRUE(app.CheckAlreadyEvent(1));
    EXPECT_TRUE(app.saveNotices_.IsEmpty());

    app.SaveGame();
    for (int section = 0; section < AppData::SAVEB_END; ++section) {
        // The lengths are compared and not the bytes, since the dropped rows came back with the
        // values of a new game.
        EXPECT_EQ(Section(section).size(), ToHex(whole.bins[section]).size()) << section;
    }
}

// As it is on the disk: sealed and scrambled.
Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file), {}};
    return Bytes::CopyOf(
        std::basic_string_view<uint8_t>(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
}

// Puts an adventurer with data record 0 into the world and returns it, so that a case can spoil
// one of its values.
Ref<Character2> AddAgent() {
    const Ref<Character2> agent = New<Character2>();
    agent->Init(Character2::OBJTYPE_HUMAN, 0, 0);
    AppData::GetInstance().humans_.AddElement(agent);
    return agent;
}

// A value that names no row would end the game at the next tick, so the load is refused and the record kept.
TEST_F(GameSaveTest, RefusesValuesOutsideTheTables) {
    // Each case spoils one value of a new game. There are four adventurers and four jobs, so 4 is
    // the first number past either table. Delayed events from 1000 on name bonuses: 1000 and 1001
    // exist, and 1002 does not.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"an adventurer's job", [&] { ann->jobId_ = 40; }},
        {"an adventurer's weapon", [&] { ann->equipDataId_[CharacterData::EPID_WEAPOM] = 4; }},
        {"an adventurer's armour", [&] { ann->equipDataId_[CharacterData::EPID_ARMOUR2] = -2; }},
        {"an adventurer's level", [&] { ann->lv_[PORTER] = 0; }},
        {"an adventurer's home",
         [&] {
             ann->myHouse_ = {99, 2, CharacterData::MYHOME_STATE_HAVE, 0};
         }},
        {"an agent's record", [&] { AddAgent()->charaDataId_ = 4; }},
        {"an agent's job", [&] { AddAgent()->jobId_ = 4; }},
        {"an agent's step past the end of its route",
         [&] {
             const Ref<Character2> agent = AddAgent();
             agent->routeData_ = {{5, 6}, {6, 6}};
             // The route has two cells, so 3 is two past the last index. The step just one past
             // the end is accepted and mended, as a later test shows.
             agent->routeIndex_ = 3;
         }},
        {"an agent's step on no route", [&] { AddAgent()->routeIndex_ = 1; }},
        {"a delayed event past the events",
         [&] { app.delayEvents_.Add(New<DelayEvent>(app.eventData_.Length(), 1, 5, -1, 2, u"A", nullptr)); }},
        {"a delayed event past the bonuses",
         [&] { app.delayEvents_.Add(New<DelayEvent>(1002, 1, 5, -1, 2, u"A", nullptr)); }},
        {"a delayed event before its script",
         [&] { app.delayEvents_.Add(New<DelayEvent>(1000, -1, 5, -1, 2, u"A", nullptr)); }},
        {"a member of the party",
         [&] {
             village.joinQuestList_ = {0, 4};
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        app.NewGame(0, u"Elm");
        // A copy of the equipment is needed, since a case writes into it and would otherwise
        // change the table that the next case starts from.
        ann->equipDataId_ = app.characterData_[0]->init_equipDataId_.Clone();
        change();
        app.SaveGame();
        // Read before the load, which moves the file away.
        const Bytes stored = ReadFile(RecordStore::GetLocation(u"0001").ToUtf8());
        EXPECT_ANY_THROW(app.LoadGame(0));
        ASSERT_EQ(app.saveNotices_.Size(), 1);
        EXPECT_EQ(app.saveNotices_[0].pieces[2], Language::LT(UnplayableSave::OUT_OF_RANGE));
        app.saveNotices_.Clear();
        EXPECT_EQ(ToHex(RecordStore::ReadRecord(0, 1)), "");
        const std::string aside = RecordStore::GetLocation(u"0001-damaged").ToUtf8();
        // The file is moved as it stands: the copy has the same sealed bytes, not a newly written
        // record.
        EXPECT_EQ(ToHex(ReadFile(aside)), ToHex(stored));
        // With the copy gone, the next case finds the plain name free and gets no number.
        std::filesystem::remove(aside);
    }
}

// An earlier build let a save hold the step one past the end of an agent's route, where the walk read past its cells
// at every tick. The agent comes back on the last cell of its route, walks on toward it and arrives.
TEST_F(GameSaveTest, AStepPastTheEndOfARouteComesBackOnItsLastCell) {
    const Ref<Character2> walker = AddAgent();
    walker->address_ = {4, 6};
    walker->pos_ = Map::GetGlobalPosFromAddress(walker->address_);
    walker->routeData_ = {{5, 6}, {6, 6}, {7, 6}};
    walker->routeIndex_ = 3;
    walker->useTenant_ = {7, 6, -1, -1};
    app.SaveGame();
    app.LoadGame(0);
    ASSERT_EQ(app.humans_.Size(), 1);
    Character2& loaded = *app.humans_[0];
    // The stored step 3 equals the number of cells, so it becomes the last index, 2.
    EXPECT_EQ(loaded.routeIndex_, 2);
    const float before = GameUtil::GetGroundDistance(loaded.pos_, Map::GetGlobalPosFromAddress({7, 6}));
    EXPECT_NO_THROW(loaded.Proc_moveRoute());
    EXPECT_LT(GameUtil::GetGroundDistance(loaded.pos_, Map::GetGlobalPosFromAddress({7, 6})), before);
    EXPECT_TRUE(TakeSwallowedErrors().empty());
}

// A quest that could never end: it is no longer selected.
TEST_F(GameSaveTest, EndsASelectedQuestWithoutPartyOrDungeon) {
    app.questData_[0]->type_ = QuestData::TYPE_MONSTER;
    // The quest has no party, so nobody could ever fight it.
    village.selectQuest_ = Quest::GenerateQuest(app.questData_[0], {5, 13});
    Reload();
    EXPECT_FALSE(village.selectQuest_);

    app.questData_[0]->type_ = QuestData::TYPE_DUNGEON;
    village.selectQuest_ = Quest::GenerateQuest(app.questData_[0], {5, 13});
    // This time there is a party of two, but no dungeon stands on the cell.
    village.joinQuestList_ = {0, 1};
    Reload();
    EXPECT_FALSE(village.selectQuest_);
    EXPECT_TRUE(app.saveNotices_.IsEmpty());
}

// Whichever step the load fails at, the next new game stands on the map that a fresh start lays.
TEST_F(GameSaveTest, AFailedLoadLeavesTheMapOfAFreshStart) {
    // Starts a new game and returns its facilities, its map and the facilities' data as text,
    // which together show anything left over.
    const auto newGameMap = [&] {
        app.NewGame(1, u"Oak");
        return std::vector{ToHex(app.SaveSection(AppData::SAVEB_TENANT_BASE)),
                           ToHex(app.SaveSection(AppData::SAVEB_MAP)), ToHex(app.SaveSection(AppData::SAVEB_TENANT))};
    };
    const std::vector<std::string> fresh = newGameMap();
    // An empty list of facilities would make the comparisons below meaningless.
    ASSERT_THAT(fresh[0], testing::Not(testing::StartsWith("00 00 00 00")));
    Build(SHOP, {9, 8});
    Build(HALL, {4, 4});
    app.SaveGame();
    const Property saved = *app.save_;

    const std::pair<const char*, std::function<void(Property&)>> stages[] = {
        {"no record", [](Property& save) { save.pros = nullptr; }},
        {"in a base table", [](Property& save) { save.bins[AppData::SAVEB_JOB] = Bytes(2); }},
        {"in the map",
         [](Property& save) { save.bins[AppData::SAVEB_MAP] = FirstBytes(save.bins[AppData::SAVEB_MAP], 900); }},
        {"in the facilities", [](Property& save) { save.bins[AppData::SAVEB_TENANT_BASE] = FromHex("00 00 00 05"); }},
    };
    for (const auto& [stage, damage] : stages) {
        SCOPED_TRACE(stage);
        // Each stage starts from the same map, so that what one leaves cannot hide or cause a
        // failure in the next.
        LayFreshMap();
        Property record = saved;
        // Copying the record does not copy its array of sections. Without the clone the damage
        // would carry over to the later stages.
        record.bins = saved.bins.Clone();
        damage(record);
        // A record without its inner parts stands for no game at all, and three bytes that cannot
        // be read are stored instead.
        const Bytes payload = record.pros ? record.ToByteArray() : FromHex("01 02 03");
        RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, payload);
        EXPECT_ANY_THROW(app.LoadGame(0));
        app.saveNotices_.Clear();
        // The shop and the hall of the broken game must not reach the new one, wherever the load
        // stopped.
        EXPECT_EQ(newGameMap(), fresh);
        EXPECT_EQ(FacilityAt(9, 8), -1);
    }
}

TEST_F(GameSaveTest, EveryLoadDropsOverlapsAndQuestsWithoutADungeon) {
    Build(HALL, {5, 5});
    Build(SHOP, {9, 8});
    // No dungeon stands at 0, 0, so the load drops this quest.
    Quest::GenerateQuest(app.questData_[0], {0, 0});
    bo->state_ = CharacterData::STATE_FINDED;
    bo->ChangeMyHomeState(CharacterData::MYHOME_STATE_NOTHAVE);
    village.tpClear_[0][0] = {4, 6};
    // The saved map gets flowers on a cell that the hall covers.
    const Int2 offset = TenantData::SETMAPCHIP_ADDRESS[2][0][0];
    const Int2 covered = {5 + offset[0], 5 + offset[1]};
    // The flowers must lie under another cell of the hall than its base, or the two would share
    // one address and be no overlap of different facilities.
    ASSERT_NE(covered, (Int2{5, 5}));
    Build(FLOWERS, covered);
    Reload();

    EXPECT_EQ(FacilityAt(5, 5), -1);
    EXPECT_EQ(FacilityAt(covered[0], covered[1]), -1);
    // Hall and flowers both go, since neither can be told to be the right one. The shop and the
    // two halves of the gate remain.
    EXPECT_EQ(village.tenantList_.Size(), 3);
    EXPECT_TRUE(app.quests_.IsEmpty());
    EXPECT_EQ(app.tenantData_[HOUSE]->haveNum_, 1);
    // Dropping an overlap is not a rebuild, so the date in tpClear_ is not taken over.
    EXPECT_EQ(SaveInt(AppData::SAVEI_YEAR), 0);
}

TEST_F(GameSaveTest, FacilitiesThatDoNotMatchTheMapAreRebuiltWithTheProgress) {
    Build(HALL, {5, 5});
    Build(HOUSE, {9, 4});
    // The adventurer's home is at 9, 8, but the house stands at 9, 4 without an owner. The rebuild
    // follows the home: the house appears at 9, 8 and the other one goes.
    ann->myHouse_ = {9, 8, CharacterData::MYHOME_STATE_HAVE, 0};
    bo->niconicoValue_ = 5;
    village.tpClear_[0][0] = {4, 6};
    village.tpClear_[1][2] = {3, 11};
    village.nowRank_ = 1;
    village.townPopuarPoint_ = 100;
    village.mpotParam_[UserData::MPOTP_KNOWLEDGE] = 10;
    Map::CellAt(9, 4).tenant_->myHomeCharaDataId_ = -1;
    // The section tells of one facility while the map holds several. The load notes one error,
    // gives up the stored facilities and goes on with a rebuild.
    Reload([](Property& save) { save.bins[AppData::SAVEB_TENANT] = FromHex("00 00 00 01 00 01 00 01"); });
    EXPECT_EQ(TakeSwallowedErrors().size(), 1u);

    EXPECT_THAT((FixedArray{FacilityAt(5, 5), FacilityAt(9, 4), FacilityAt(9, 8)}), ElementsAre(HALL, -1, HOUSE));
    EXPECT_EQ(Map::CellAt(9, 8).tenant_->myHomeCharaDataId_, ann->id_);
    EXPECT_THAT((FixedArray{FacilityAt(11, 2), FacilityAt(12, 2), FacilityAt(7, 11), FacilityAt(8, 11)}),
                ElementsAre(ENTRANCE_LEFT, ENTRANCE_RIGHT, GATE_LEFT, GATE_RIGHT));
    EXPECT_EQ(Map::CellAt(8, 11).mapchipDoor_, 3);
    // The hall, the house, two halves of the entrance and two of the gate.
    EXPECT_EQ(village.tenantList_.Size(), 6);

    // The date comes from the latest entry of tpClear_: year 4, month 6 is later than year 3,
    // month 11, although its month is smaller.
    EXPECT_THAT((Int2{SaveInt(AppData::SAVEI_YEAR), SaveInt(AppData::SAVEI_MONTH)}), ElementsAre(4, 6));
    EXPECT_EQ(app.tenantData_[HALL]->state_, TenantData::STATE_HAVE);
    // What the village must have found by now is worked out from the progress that survived, such
    // as its rank, popularity and knowledge.
    for (const BaseData* record : std::initializer_list<BaseData*>{
             bo.Get(), app.asEventData_[0].Get(), app.asEventData_[1].Get(), app.magicPotRecipe_[0].Get(),
             app.weaponData_[1].Get(), app.armourData_[1].Get(), app.accessoryData_[0].Get()}) {
        EXPECT_EQ(record->state_, BaseData::STATE_FINDED) << record->name_;
    }
    // Nothing in the save points to this adventurer, so the rebuild leaves the record unfound.
    EXPECT_EQ(app.characterData_[2]->state_, BaseData::STATE_UNFINDED);
}

}  // namespace
