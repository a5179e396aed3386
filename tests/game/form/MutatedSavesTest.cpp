// A real save, changed at random and sealed again with a checksum that fits, so that the game believes it: the load is
// refused with the message, or the village loads and plays, or it ends with the error message. Never a crash, a
// sanitizer's report or a hang.
//
// CI tries a few hundred changes. GLOAMVALE_SAVE_MUTATIONS sets how many, and GLOAMVALE_SAVE_MUTATION_SEED the seed.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/util/CRC64.h"
#include "framework/util/Encrypter.h"
#include "framework/util/Property.h"
#include "framework/util/StreamUtil.h"
#include "platform/Files.h"
#include "support/Mutations.h"
#include "support/game/GameHarness.h"

namespace {

constexpr int SHORT_MUTATIONS = 200;
constexpr int CHECKSUM_SIZE = 8;
constexpr unsigned WATCHDOG_SECONDS = 60;
// Frames played in a village that has loaded, pressing the select key now and then to read on.
constexpr int PLAYED_FRAMES = 150;
// After so many refused changes, a session loads the save itself, and ends.
constexpr int CHECK_EVERY = 20;
const std::string RECORD = "saves/0003";  // the automatic save of the first slot

Bytes ToBytes(const std::string& text) {
    return Bytes::CopyOf(std::basic_string_view<uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// As the record store writes a record. The game must be running, for the key.
std::string Seal(const std::string& payload) {
    const Bytes bytes = ToBytes(payload);
    ByteArrayOutputStream os;
    StreamUtil::WriteLong(os, CRC64::GetValue(bytes));
    StreamUtil::Write(os, bytes);
    const Bytes content = os.ToByteArray();
    Encrypter::Encode(content);
    return {content.begin(), content.end()};
}

std::string Unseal(const std::string& content) {
    const Bytes bytes = ToBytes(content);
    Encrypter::Decode(bytes);
    return std::string(bytes.begin(), bytes.end()).substr(CHECKSUM_SIZE);
}

// Where a field of the first adventurer's record starts, after the name: a record holds the name, then gender (2
// bytes), flags (4), state (2), its count (4), the new mark (1), the job (2), the stay (2), the equipment (2 each), and
// further on the home and the levels. The adventurers on the map follow their count; each begins with the number of its
// record.
constexpr int GENDER = 0;
constexpr int JOB = 13;
constexpr int WEAPON = 17;
constexpr int HOME_STATE = 109;
constexpr int FIRST_LEVEL = 141;
constexpr int AGENT_RECORD = 0;

// The payload with four bytes of the first adventurer set to `value`: of their record, `at` bytes after the name, or of
// the first of them on the map, `at` bytes into it.
std::string EditFirstAdventurer(const std::string& payload, int section, int at, uint32_t value) {
    Property save(AppData::defSaveP_, AppData::defSaveI_, AppData::defSaveL_, AppData::defSaveS_, AppData::defSaveB_);
    save.Load(ToBytes(payload));
    const Bytes& bytes = save.bins[section];
    ByteArrayInputStream entry(bytes);
    if (section == AppData::SAVEB_CHARADATA) StreamUtil::ReadString(entry);
    else EXPECT_GT(StreamUtil::ReadInt(entry), 0) << "no adventurer on the map";
    const int start = bytes.Length() - entry.Available() + at;
    for (int i = 0; i < 4; ++i) bytes[start + i] = static_cast<uint8_t>(value >> (8 * (3 - i)));
    const Bytes edited = save.ToByteArray();
    return {edited.begin(), edited.end()};
}

// An edited record whose seal fits: a value that the tables do not have is refused at the load with the reason, and
// the record is kept beside its place as it was. The game never ends for it, and the save itself still loads.
TEST(MutatedSaves, AnEditedAdventurerIsRefusedAndKeptAsItWas) {
    const TempDir data;
    const TempDir results;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(4);
        play.Quit();
        results.Write("payload", Unseal(data.Read(RECORD)));
    });
    const std::string payload = results.Read("payload");
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        const std::pair<const char*, std::string> edits[] = {
            {"gender", EditFirstAdventurer(payload, AppData::SAVEB_CHARADATA, GENDER, 0x7FFF0000)},
            {"job", EditFirstAdventurer(payload, AppData::SAVEB_CHARADATA, JOB, 0x00400000)},
            {"weapon and armour", EditFirstAdventurer(payload, AppData::SAVEB_CHARADATA, WEAPON, 0x00400040)},
            {"home", EditFirstAdventurer(payload, AppData::SAVEB_CHARADATA, HOME_STATE, 0x00000007)},
            {"levels", EditFirstAdventurer(payload, AppData::SAVEB_CHARADATA, FIRST_LEVEL, 0x7FFF7FFF)},
            // This one ended the game within seconds, at every load.
            {"on the map", EditFirstAdventurer(payload, AppData::SAVEB_CHARA_HUMAN, AGENT_RECORD, 0x7FFF0000)},
        };
        for (const auto& [what, edited] : edits) {
            SCOPED_TRACE(what);
            const std::string sealed = Seal(edited);
            data.Write(RECORD, sealed);
            play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE] = 300;
            play.dialogs.messages.clear();
            play.ContinueGame(0, true);
            play.StepUntil([&] { return play.Screen().IsAlive() || play.IsOnTop(SubForm::TYPE_DIALOG); }, 20);
            ASSERT_FALSE(play.Screen().IsAlive());
            EXPECT_FALSE(play.game.HasFailed());
            ASSERT_EQ(play.dialogs.messages.size(), 1u);
            EXPECT_THAT(play.dialogs.messages[0].text,
                        testing::HasSubstr("It holds a value that the game's tables do not have."));
            EXPECT_TRUE(data.Read(RECORD + "-damaged") == sealed);
            std::remove(data.Path(RECORD + "-damaged").c_str());
            TakeSwallowedErrors();
            play.DismissWindows();
        }
        data.Write(RECORD, Seal(payload));
        play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE] = 300;
        play.ContinueGame(0, true);
        EXPECT_TRUE(play.Screen().IsAlive()) << play.Screens();
        play.PlayTicks(200);
        EXPECT_FALSE(play.game.HasFailed());
        play.Quit();
    });
}

struct Tally {
    int refused = 0;
    int played = 0;
    int ended = 0;
};

TEST(MutatedSaves, AChangedSaveIsRefusedOrPlaysButNeverCrashesOrHangs) {
    const int mutations = static_cast<int>(Knob("GLOAMVALE_SAVE_MUTATIONS", SHORT_MUTATIONS));
    const int64_t seed = Knob("GLOAMVALE_SAVE_MUTATION_SEED", 1);
    const TempDir data;
    const TempDir results;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(3);
        play.Quit();
        results.Write("payload", Unseal(data.Read(RECORD)));
    });
    const std::string payload = results.Read("payload");

    // A session tries changes until one of them loads; the village that it opens is played and the session ends.
    Tally tally;
    for (int next = 0; next < mutations;) {
        results.Write("tried", std::to_string(next));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", first change " + std::to_string(next));
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            Tally counts;
            int number = next;
            for (; number < mutations; ++number) {
                alarm(WATCHDOG_SECONDS);
                results.Write("tried", std::to_string(number));
                data.Write(RECORD, Seal(Mutate(payload, seed, number)));
                play.ContinueGame(0, true);
                play.StepUntil([&] { return play.Screen().IsAlive() || play.IsOnTop(SubForm::TYPE_DIALOG); }, 20);
                if (!play.Screen().IsAlive()) {
                    EXPECT_TRUE(play.IsOnTop(SubForm::TYPE_DIALOG)) << "change " << number << ": " << play.Screens();
                    ++counts.refused;
                    TakeSwallowedErrors();
                    play.DismissWindows();
                    // The refused record was kept aside, and its slot shows no save.
                    std::remove(data.Path(RECORD + "-damaged").c_str());
                    play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE] = 300;
                    play.App().SaveSystem();
                    if (counts.refused % CHECK_EVERY != 0) continue;
                    // What a refused load has read must not spoil the next one.
                    data.Write(RECORD, Seal(payload));
                    play.ContinueGame(0, true);
                    play.StepUntil([&] { return play.Screen().IsAlive() || play.IsOnTop(SubForm::TYPE_DIALOG); }, 20);
                    EXPECT_TRUE(play.Screen().IsAlive()) << "the save itself after change " << number;
                    ++number;
                    break;
                }
                for (int frame = 0; frame < PLAYED_FRAMES && play.Step(); ++frame) {
                    if (frame % 10 == 0) play.PressSelect();
                }
                ++(play.game.HasFailed() ? counts.ended : counts.played);
                TakeSwallowedErrors();
                ++number;
                break;
            }
            alarm(0);
            results.Write("next", std::to_string(number));
            results.Write("tally", std::to_string(counts.refused) + " " + std::to_string(counts.played) + " " +
                                       std::to_string(counts.ended));
        });
        next = std::stoi(results.Read("next"));
        int refused = 0;
        int played = 0;
        int ended = 0;
        std::sscanf(results.Read("tally").c_str(), "%d %d %d", &refused, &played, &ended);
        tally.refused += refused;
        tally.played += played;
        tally.ended += ended;
    }
    std::printf("%d changes: %d refused at the load, %d played, %d ended with the error message\n", mutations,
                tally.refused, tally.played, tally.ended);
    EXPECT_GT(tally.refused, 0);
    EXPECT_GT(tally.played, 0);
}

}  // namespace
