// A real save, changed at random and sealed again with a checksum that fits, so that the game believes it: the load is
// refused with the message, or the village loads and plays for weeks. Never the error message, a crash, a sanitizer's
// report or a hang.
//
// CI tries a few hundred changes. GLOAMVALE_SAVE_MUTATIONS sets how many, and GLOAMVALE_SAVE_MUTATION_SEED the seed.
// The field tests set each 4-byte number of the sections that name rows, cells, ranks and dates, in turn, out of range.
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/util/CRC64.h"
#include "framework/util/Encrypter.h"
#include "framework/util/Property.h"
#include "framework/util/StreamUtil.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/world/Camera.h"
#include "game/world/ItemObj.h"
#include "game/world/MAA.h"
#include "game/world/MAAGroup.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "platform/Files.h"
#include "support/Mutations.h"
#include "support/game/GameHarness.h"

namespace {

constexpr int SHORT_MUTATIONS = 200;
constexpr int CHECKSUM_SIZE = 8;
constexpr unsigned WATCHDOG_SECONDS = 60;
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

Property Loaded(const std::string& payload) {
    Property save(AppData::defSaveP_, AppData::defSaveI_, AppData::defSaveL_, AppData::defSaveS_, AppData::defSaveB_);
    save.Load(ToBytes(payload));
    return save;
}

// The payload of the record as the game writes it.
std::string PayloadOf(const Property& save) {
    const Bytes bytes = save.ToByteArray();
    return {bytes.begin(), bytes.end()};
}

// Writes `value` into `width` bytes from `at`, the high byte first, as the record keeps its numbers.
void Put(const Bytes& bytes, int at, int32_t value, int width = 4) {
    for (int i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * (width - 1 - i)));
    }
}

// As the player may set it: two ticks a frame, so that the weeks pass in fewer frames.
std::string AtDoubleSpeed(const std::string& payload) {
    Property save = Loaded(payload);
    save.ints[AppData::SAVEI_GAME_SPEED] = 1;
    return PayloadOf(save);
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
    Property save = Loaded(payload);
    const Bytes& bytes = save.bins[section];
    ByteArrayInputStream entry(bytes);
    if (section == AppData::SAVEB_CHARADATA) StreamUtil::ReadString(entry);
    else EXPECT_GT(StreamUtil::ReadInt(entry), 0) << "no adventurer on the map";
    const int start = bytes.Length() - entry.Available() + at;
    Put(bytes, start, static_cast<int32_t>(value));
    return PayloadOf(save);
}

// A refused load is told in one box of the device's, which names the record; the title stays.
bool LoadedOrRefused(GameHarness& play) {
    return play.Screen().IsAlive() || !play.dialogs.messages.empty();
}

// Each edited record, sealed as the game seals it: refused at the load with the reason, and kept beside its place as it
// was. The game never ends for it.
void ExpectRefusedAndKept(GameHarness& play, const TempDir& data,
                          std::span<const std::pair<const char*, std::string>> edits) {
    for (const auto& [what, edited] : edits) {
        SCOPED_TRACE(what);
        const std::string sealed = Seal(edited);
        data.Write(RECORD, sealed);
        play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE] = 300;
        play.dialogs.messages.clear();
        play.ContinueGame(0, true);
        play.StepUntilWithinFrames([&] { return LoadedOrRefused(play); }, 20);
        ASSERT_FALSE(play.Screen().IsAlive());
        EXPECT_FALSE(play.IsOnTop(SubForm::TYPE_DIALOG)) << "one fault, one box";
        EXPECT_FALSE(play.game.HasFailed());
        ASSERT_EQ(play.dialogs.messages.size(), 1u);
        EXPECT_THAT(play.dialogs.messages[0].text,
                    testing::HasSubstr("It holds a value that the game's tables do not have."));
        EXPECT_TRUE(data.Read(RECORD + "-damaged") == sealed);
        std::remove(data.Path(RECORD + "-damaged").c_str());
        TakeSwallowedErrors();
        play.DismissWindows();
    }
}

// The record as it was still loads after the refused ones, and plays.
void ExpectToPlay(GameHarness& play, const TempDir& data, const std::string& payload) {
    data.Write(RECORD, Seal(payload));
    play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE] = 300;
    play.ContinueGame(0, true);
    EXPECT_TRUE(play.Screen().IsAlive()) << play.Screens();
    play.PlayTicks(200);
    EXPECT_FALSE(play.game.HasFailed());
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
        ExpectRefusedAndKept(play, data, edits);
        if (testing::Test::HasFatalFailure()) return;
        ExpectToPlay(play, data, payload);
        play.Quit();
    });
}

struct Tally {
    int refused = 0;
    int played = 0;
    int ended = 0;
};

// What a village that loads is played for: the quest board, the quest picks and the fights at the nests come round
// within it.
constexpr int PLAYED_WEEKS = 8;

// Why the village did not play on: empty when it did.
std::string PlayOn(GameHarness& play, int weeks) {
    std::string why;
    try {
        play.PlayWeeks(weeks);
    } catch (const std::runtime_error& e) {
        why = e.what();
    }
    if (play.game.HasFailed()) why = "it ended with the error message";
    for (const std::string& error : TakeSwallowedErrors()) why += "; it swallowed " + error;
    return why;
}

// Each edit of the payload in turn, sealed as the game seals it, in the automatic save of the first slot: it is refused
// at the load with the message and kept aside, or the village plays `weeks` weeks. A session tries edits until one
// loads; the village that it opens is played and the session ends. `name` says in a failure which edit it was.
Tally LoadEach(const TempDir& data, const TempDir& results, const std::string& payload, int count,
               const std::function<std::string(int)>& edit, const std::function<std::string(int)>& name, int weeks) {
    Tally tally;
    results.Write("ended", "");
    for (int next = 0; next < count;) {
        results.Write("tried", std::to_string(next));
        SCOPED_TRACE("first edit " + name(next));
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            Tally counts;
            int number = next;
            for (; number < count; ++number) {
                alarm(WATCHDOG_SECONDS);
                results.Write("tried", std::to_string(number));
                data.Write(RECORD, Seal(edit(number)));
                play.dialogs.messages.clear();
                play.ContinueGame(0, true);
                play.StepUntilWithinFrames([&] { return LoadedOrRefused(play); }, 20);
                if (play.game.HasFailed()) {
                    results.Write("ended", results.Read("ended") + name(number) + ": it ended at the load\n");
                    ++counts.ended;
                    TakeSwallowedErrors();
                    ++number;
                    break;
                }
                if (!play.Screen().IsAlive()) {
                    EXPECT_EQ(play.dialogs.messages.size(), 1u) << name(number) << ": " << play.Screens();
                    EXPECT_FALSE(play.IsOnTop(SubForm::TYPE_DIALOG)) << name(number) << ": one fault, one box";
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
                    play.dialogs.messages.clear();
                    play.ContinueGame(0, true);
                    play.StepUntilWithinFrames([&] { return LoadedOrRefused(play); }, 20);
                    EXPECT_TRUE(play.Screen().IsAlive()) << "the save itself after " << name(number);
                    ++number;
                    break;
                }
                TakeSwallowedErrors();  // those of the load's own repairs
                const std::string why = PlayOn(play, weeks);
                // Told after the run, so that a long run gives its whole tally.
                if (!why.empty()) results.Write("ended", results.Read("ended") + name(number) + ": " + why + "\n");
                ++(why.empty() ? counts.played : counts.ended);
                ++number;
                break;
            }
            alarm(0);
            results.Write("next", std::to_string(number));
            results.Write("tally", std::to_string(counts.refused) + " " + std::to_string(counts.played) + " " +
                                       std::to_string(counts.ended));
        });
        next = std::stoi(results.Read("next"));
        Tally counts;
        std::sscanf(results.Read("tally").c_str(), "%d %d %d", &counts.refused, &counts.played, &counts.ended);
        tally.refused += counts.refused;
        tally.played += counts.played;
        tally.ended += counts.ended;
    }
    EXPECT_EQ(results.Read("ended"), "") << "loaded, and the village did not play " << weeks << " weeks";
    return tally;
}

// A village of some weeks, as its automatic save holds it.
std::string PlayedPayload(const TempDir& data, const TempDir& results, int weeks) {
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(weeks);
        play.Quit();
        results.Write("payload", Unseal(data.Read(RECORD)));
    });
    return results.Read("payload");
}

TEST(MutatedSaves, AChangedSaveIsRefusedOrPlaysButNeverCrashesOrHangs) {
    const int mutations = static_cast<int>(Knob("GLOAMVALE_SAVE_MUTATIONS", SHORT_MUTATIONS));
    const int64_t seed = Knob("GLOAMVALE_SAVE_MUTATION_SEED", 1);
    const TempDir data;
    const TempDir results;
    const std::string payload = AtDoubleSpeed(PlayedPayload(data, results, 3));
    const Tally tally = LoadEach(
        data, results, payload, mutations, [&](int number) { return Mutate(payload, seed, number); },
        [&](int number) { return "change " + std::to_string(number) + " of seed " + std::to_string(seed); },
        PLAYED_WEEKS);
    std::printf("%d changes: %d refused at the load, %d played %d weeks, %d ended\n", mutations, tally.refused,
                tally.played, PLAYED_WEEKS, tally.ended);
    EXPECT_GT(tally.refused, 0);
    EXPECT_GT(tally.played, 0);
    EXPECT_EQ(tally.ended, 0);
}

// Where a run of 4-byte numbers lies: from `from` to before `to` bytes, counted from the start of the section or of one
// element of the list that it holds; the calendar's are the record's own numbers, counted by slot. A run that ends at
// WHOLE goes to the element's end.
enum class From { SectionStart, AfterParty, AfterQueue, FirstElement, Dungeon, Shop, DungeonCell };
struct Span {
    const char* what;
    int section;
    From from;
    int at;
    int to;
};
constexpr int CALENDAR = -1;
constexpr int WHOLE = -1;
constexpr int CELL_BYTES = 10;  // the chip, its frame and its mirroring in 16 bits, and its flags in 32

struct Element {
    int start = 0;
    int length = 0;
};

// Each element of a list section as the game itself reads it; `lead` bytes stand before each one.
template <class Read>
std::vector<Element> Elements(const Bytes& section, int lead, Read read) {
    ByteArrayInputStream stream(section);
    std::vector<Element> elements;
    for (int left = StreamUtil::ReadInt(stream); left > 0; --left) {
        const int start = section.Length() - stream.Available();
        for (int i = 0; i < lead; ++i) StreamUtil::ReadByte(stream);
        read(stream);
        elements.push_back({start, section.Length() - stream.Available() - start});
    }
    return elements;
}

std::vector<Element> ElementsOf(const Property& save, int section) {
    const Bytes& bytes = save.bins[section];
    switch (section) {
        case AppData::SAVEB_QUESTOBJ: return Elements(bytes, 0, [](InputStream& s) { New<Quest>()->Deserialize(s); });
        case AppData::SAVEB_MAA: return Elements(bytes, 0, [](InputStream& s) { New<MAA>()->Deserialize(s); });
        case AppData::SAVEB_TENANT: return Elements(bytes, 4, [](InputStream& s) { New<Tenant>()->Deserialize(s); });
        default: return Elements(bytes, 0, [](InputStream& s) { New<Character2>()->Deserialize(s); });
    }
}

// Where the field tests' village has what they edit, as the test itself built it.
struct Sites {
    Int2 shop;
    Int2 dungeon;
};

// The facility that stands at `address`.
Element FacilityAt(const Property& save, Int2 address) {
    ByteArrayInputStream stream(save.bins[AppData::SAVEB_TENANT]);
    for (const Element& element : ElementsOf(save, AppData::SAVEB_TENANT)) {
        stream.Reset();
        stream.Skip(element.start + 4);
        const auto tenant = New<Tenant>();
        tenant->Deserialize(stream);
        if (tenant->baseAddress_[0] == address[0] && tenant->baseAddress_[1] == address[1]) return element;
    }
    ADD_FAILURE() << "the village has no facility at " << address[0] << ", " << address[1];
    return {};
}

// Where the span lies in the section's bytes.
Element Locate(const Property& save, const Span& span, const Sites& sites) {
    const Bytes& bytes = save.bins[span.section];
    const auto read = [&](int at, bool isShort) {
        ByteArrayInputStream stream(bytes);
        stream.Skip(at);
        return isShort ? StreamUtil::ReadShort(stream) : StreamUtil::ReadInt(stream);
    };
    Element base;
    switch (span.from) {
        case From::SectionStart: base = {0, bytes.Length()}; break;
        case From::AfterParty: base = {4 * read(36, false), bytes.Length()}; break;
        case From::AfterQueue: {
            const int party = 4 * read(36, false);
            base = {party + 6 * read(1842 + party, true), bytes.Length()};
            break;
        }
        case From::FirstElement: {
            const std::vector<Element> elements = ElementsOf(save, span.section);
            EXPECT_FALSE(elements.empty()) << span.what << ": the section holds none";
            if (!elements.empty()) base = elements[0];
            break;
        }
        case From::Dungeon: base = FacilityAt(save, sites.dungeon); break;
        case From::Shop: base = FacilityAt(save, sites.shop); break;
        case From::DungeonCell:
            base = {(sites.dungeon[1] * Map::MAPCHIP_WNUM + sites.dungeon[0]) * CELL_BYTES, CELL_BYTES};
            break;
    }
    const int end = span.to == WHOLE ? base.length : std::min(span.to, base.length);
    return {base.start + span.at, end - span.at};
}

// Each 4-byte number of the span set to each of these, in turn.
constexpr int32_t OUT_OF_RANGE[] = {-1, 1'000'000};

struct Edit {
    std::string name;
    std::string payload;
};

std::vector<Edit> EditsOf(const std::string& payload, const std::vector<Span>& spans, const Sites& sites) {
    std::vector<Edit> edits;
    for (const Span& span : spans) {
        const bool calendar = span.section == CALENDAR;
        const Element place = calendar ? Element{span.at, span.to - span.at} : Locate(Loaded(payload), span, sites);
        const int width = calendar ? 1 : 4;
        for (int at = place.start; at + width <= place.start + place.length; at += width) {
            for (const int32_t value : OUT_OF_RANGE) {
                Property save = Loaded(payload);
                if (calendar) save.ints[at] = value;
                else Put(save.bins[span.section], at, value);
                edits.push_back({std::string(span.what) + " at " + std::to_string(at - place.start) + " set to " +
                                     std::to_string(value),
                                 PayloadOf(save)});
            }
        }
    }
    return edits;
}

struct Fields {
    const char* name;
    std::vector<Span> spans;
};

// About half of an agent's record, in bytes.
constexpr int AGENT_HALF = 160;

// The sections whose numbers name rows of the tables, cells of the map, ranks, states and the calendar.
std::vector<Fields> FieldsOfSections() {
    using A = AppData;
    return {
        {"Calendar", {{"the record's numbers", CALENDAR, From::SectionStart, A::SAVEI_SAVEVER, A::SAVEI_END}}},
        {"Village",
         {{"the points, ranks and party", A::SAVEB_USERDATA, From::SectionStart, 0, 40},
          {"the pot, the town and the quests", A::SAVEB_USERDATA, From::AfterParty, 40, 136},
          {"the best month and the arrivals", A::SAVEB_USERDATA, From::AfterParty, 616, 624},
          {"the counts", A::SAVEB_USERDATA, From::AfterParty, 1824, 1840},
          {"the first dates of the ranks", A::SAVEB_USERDATA, From::AfterQueue, 1844, 1848},
          {"the month's figures", A::SAVEB_USERDATA, From::AfterQueue, 1900, 1924}}},
        {"Quest",
         {{"the count of quests", A::SAVEB_QUESTOBJ, From::SectionStart, 0, 4},
          {"the first quest", A::SAVEB_QUESTOBJ, From::FirstElement, 0, WHOLE}}},
        // The numbers before the monthly accounts, and a dungeon's first treasures and monsters.
        {"Facility",
         {{"the count of facilities", A::SAVEB_TENANT, From::SectionStart, 0, 4},
          {"a dungeon", A::SAVEB_TENANT, From::Dungeon, 0, 64},
          {"a shop", A::SAVEB_TENANT, From::Shop, 0, 48}}},
        {"Map",
         {{"the first cells", A::SAVEB_MAP, From::SectionStart, 0, 40},
          {"a dungeon's cell", A::SAVEB_MAP, From::DungeonCell, 0, CELL_BYTES}}},
        // An agent in two halves, each a test of its own, so that no one of them runs long.
        {"Adventurer", {{"the first adventurer on the map", A::SAVEB_CHARA_HUMAN, From::FirstElement, 0, AGENT_HALF}}},
        {"AdventurerRest",
         {{"the first adventurer on the map", A::SAVEB_CHARA_HUMAN, From::FirstElement, AGENT_HALF, WHOLE}}},
        {"Monster", {{"the first monster", A::SAVEB_CHARA_MONSTER, From::FirstElement, 0, AGENT_HALF}}},
        {"MonsterRest", {{"the first monster", A::SAVEB_CHARA_MONSTER, From::FirstElement, AGENT_HALF, WHOLE}}},
        {"Nest", {{"the first nest and its fight", A::SAVEB_MAA, From::FirstElement, 0, WHOLE}}},
    };
}

// The first shop of one cell that the village knows from the start.
Ref<TenantData> PlainShop() {
    for (const Ref<TenantData>& kind : GameHarness::App().tenantData_) {
        if (kind->type_ == TenantData::TYPE_TENANT && kind->mapchipPattern_ == 0 &&
            kind->state_ == TenantData::STATE_HAVE) {
            return kind;
        }
    }
    throw std::runtime_error("the village knows no shop of one cell");
}

// How long the field tests' village lives before its save, in which adventurers come and go about it.
constexpr int FIELD_VILLAGE_WEEKS = 2;
// The nest opens so many ticks before the save, well within the time for which its monster waits for a fight.
constexpr int NEST_TICKS_BEFORE_SAVE = 20;

// The village of the field tests, which the test sets up itself so that no change to the tables or to the automatic
// player takes away what they edit: a shop and a dungeon that it builds, an adventurer who comes to the village, and a
// nest with its monster, in the automatic save at the end of the village's second week. The payload is "payload" of
// `results`, at double speed.
Sites FieldVillage(const TempDir& data, const TempDir& results) {
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        UserData& village = GameHarness::Village();
        const Int2 shop = GameHarness::FreeLot();
        ASSERT_TRUE(TenantData::Build(shop, PlainShop()->id_, 0, true, false));
        const Ref<Quest> quest =
            village.GenerateQuest(QuestData::TYPE_DUNGEON, village.GetStartQuest(QuestData::TYPE_DUNGEON));
        ASSERT_TRUE(quest && quest->dungeon_) << "the map has no place for a dungeon";
        const Int2 dungeon = quest->dungeon_->baseAddress_;
        // As though the time for the next adventurer had come.
        village.appear_rate = 0;
        const int humans = play.App().humans_.Size();
        village.Update_appear();
        ASSERT_EQ(play.App().humans_.Size(), humans + 1) << "no adventurer came";

        // The automatic save comes as the week turns.
        const int intoWeek = play.App().save_->ints[AppData::SAVEI_TIME] / AppData::FRAME_TIME1;
        const int save =
            GameHarness::TicksSinceYearZero() - intoWeek + FIELD_VILLAGE_WEEKS * GameHarness::TICKS_PER_WEEK;
        play.PlayUntil([&] { return GameHarness::TicksSinceYearZero() >= save - NEST_TICKS_BEFORE_SAVE; },
                       FIELD_VILLAGE_WEEKS * GameHarness::TICKS_PER_WEEK);
        const std::optional<Int2> lair = Quest::GetQuestAppearAddress();
        ASSERT_TRUE(lair) << "the map has no place for a nest";
        ASSERT_TRUE(MAA::GenerateMonsterAppearBox(MAA::MATYPE_NORMAL, *lair));
        play.PlayUntil([&] { return GameHarness::TicksSinceYearZero() >= save; }, 2 * NEST_TICKS_BEFORE_SAVE);
        // What each field test edits is there as the week turns.
        const AppData& app = play.App();
        EXPECT_TRUE(Map::CellAt(shop).tenant_ && Map::CellAt(dungeon).tenant_ && quest->dungeon_);
        EXPECT_FALSE(app.humans_.IsEmpty() || app.monsters_.IsEmpty() || app.monsterAppearAreas_.IsEmpty());
        std::printf("quests %d, monsters %d, nests %d, humans %d, facilities %d\n", app.quests_.Size(),
                    app.monsters_.Size(), app.monsterAppearAreas_.Size(), app.humans_.Size(),
                    village.tenantList_.Size());
        play.Quit();
        results.Write("payload", AtDoubleSpeed(Unseal(data.Read(RECORD))));
        results.Write("sites", std::to_string(shop[0]) + " " + std::to_string(shop[1]) + " " +
                                   std::to_string(dungeon[0]) + " " + std::to_string(dungeon[1]));
    });
    Sites sites;
    std::istringstream(results.Read("sites")) >> sites.shop[0] >> sites.shop[1] >> sites.dungeon[0] >> sites.dungeon[1];
    return sites;
}

void PrintTo(const Fields& fields, std::ostream* os) {
    *os << fields.name;
}

class EditedField : public testing::TestWithParam<Fields> {};

// Each 4-byte number of a section, set out of range and sealed as the game seals it, is refused at the load with the
// message, or the village plays eight weeks.
TEST_P(EditedField, IsRefusedOrPlaysEightWeeks) {
    const TempDir data;
    const TempDir results;
    const Sites sites = FieldVillage(data, results);
    const std::string payload = results.Read("payload");
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        std::string names;
        int number = 0;
        for (const Edit& edit : EditsOf(payload, GetParam().spans, sites)) {
            results.Write("edit" + std::to_string(number++), edit.payload);
            names += edit.name + "\n";
        }
        results.Write("names", names);
    });
    std::vector<std::string> names;
    for (std::istringstream lines(results.Read("names")); !lines.eof();) {
        std::string name;
        if (std::getline(lines, name) && !name.empty()) names.push_back(name);
    }
    ASSERT_FALSE(names.empty());
    const Tally tally = LoadEach(
        data, results, payload, static_cast<int>(names.size()),
        [&](int number) { return results.Read("edit" + std::to_string(number)); },
        [&](int number) { return names[number]; }, PLAYED_WEEKS);
    std::printf("%s: %zu edits, %d refused at the load, %d played %d weeks, %d ended\n", GetParam().name, names.size(),
                tally.refused, tally.played, PLAYED_WEEKS, tally.ended);
    EXPECT_EQ(tally.ended, 0);
}

INSTANTIATE_TEST_SUITE_P(Sections, EditedField, testing::ValuesIn(FieldsOfSections()),
                         [](const testing::TestParamInfo<Fields>& info) { return std::string(info.param.name); });

// The record with one number of the calendar, or four bytes of the village `at` bytes after its party (a negative `at`
// counts from the village's start), set to `value`.
std::string EditCalendar(const std::string& payload, int slot, int value) {
    Property save = Loaded(payload);
    save.ints[slot] = value;
    return PayloadOf(save);
}

constexpr int PARTY_COUNT = 36;

std::string EditVillage(const std::string& payload, int at, int32_t value) {
    Property save = Loaded(payload);
    const Bytes& bytes = save.bins[AppData::SAVEB_USERDATA];
    ByteArrayInputStream stream(bytes);
    stream.Skip(PARTY_COUNT);
    const int start = at < 0 ? -at - 1 : 4 * StreamUtil::ReadInt(stream) + at;
    Put(bytes, start, value);
    return PayloadOf(save);
}

// Where the village section holds them; the rank stands before the party, the others after it.
constexpr int NOW_RANK = -(28 + 1);
constexpr int POT_LEVEL = 40 + 4 * UserData::MPOTP_POTLV;
constexpr int DUNGEONS_SINCE_RARE = 124;
constexpr int QUEST_RANK = 128;

// Each of these loaded and ended the game weeks later, when the value was used: the month's accounts, the quest
// board, the quest picks, the rare dungeons and the magic pot.
TEST(MutatedSaves, ACalendarOrRankOutsideTheGamesRangesIsRefusedAndKeptAsItWas) {
    const TempDir data;
    const TempDir results;
    const std::string payload = PlayedPayload(data, results, 3);
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        const std::pair<const char*, std::string> edits[] = {
            {"month 12", EditCalendar(payload, AppData::SAVEI_MONTH, 12)},
            {"month 1,000,000", EditCalendar(payload, AppData::SAVEI_MONTH, 1'000'000)},
            {"month -1", EditCalendar(payload, AppData::SAVEI_MONTH, -1)},
            {"year -1,000", EditCalendar(payload, AppData::SAVEI_YEAR, -1000)},
            {"year 1,000,000", EditCalendar(payload, AppData::SAVEI_YEAR, 1'000'000)},
            {"week 4", EditCalendar(payload, AppData::SAVEI_WEEK, AppData::ONE_DAY_WEEK)},
            {"week 65,536", EditCalendar(payload, AppData::SAVEI_WEEK, 65536)},
            {"a time past the week", EditCalendar(payload, AppData::SAVEI_TIME, AppData::WEEK_SECOND)},
            {"village rank 6", EditVillage(payload, NOW_RANK, 6)},
            {"village rank 1,000,000", EditVillage(payload, NOW_RANK, 1'000'000)},
            {"quest rank 6", EditVillage(payload, QUEST_RANK, UserData::QUESTRANK_MAX + 1)},
            {"quest rank -1", EditVillage(payload, QUEST_RANK, -1)},
            {"dungeons since a rare one -1", EditVillage(payload, DUNGEONS_SINCE_RARE, -1)},
            {"pot level 0", EditVillage(payload, POT_LEVEL, 0)},
            {"pot level 4", EditVillage(payload, POT_LEVEL, UserData::MPOTLV_MAX + 1)},
        };
        ExpectRefusedAndKept(play, data, edits);
        if (testing::Test::HasFatalFailure()) return;
        ExpectToPlay(play, data, payload);
        play.Quit();
    });
}

// The record with a list section that holds just `element`, or with the first adventurer on the map changed by `edit`.
template <class Element>
std::string WithOnly(const std::string& payload, int section, const Element& element) {
    Property save = Loaded(payload);
    ByteArrayOutputStream os;
    StreamUtil::WriteInt(os, 1);
    element.Serialize(os);
    save.bins[section] = os.ToByteArray();
    return PayloadOf(save);
}

std::string WithFirstAdventurer(const std::string& payload, const std::function<void(Character2&)>& edit) {
    const Property save = Loaded(payload);
    const Bytes& bytes = save.bins[AppData::SAVEB_CHARA_HUMAN];
    const std::vector<Element> agents = ElementsOf(save, AppData::SAVEB_CHARA_HUMAN);
    EXPECT_FALSE(agents.empty()) << "no adventurer on the map";
    if (agents.empty()) return payload;
    ByteArrayInputStream stream(bytes);
    stream.Skip(agents[0].start);
    const auto agent = New<Character2>();
    agent->Deserialize(stream);
    edit(*agent);
    ByteArrayOutputStream os;
    for (int i = 0; i < agents[0].start; ++i) os.Write(bytes[i]);
    agent->Serialize(os);
    for (int i = agents[0].start + agents[0].length; i < bytes.Length(); ++i) os.Write(bytes[i]);
    Property edited = Loaded(payload);
    edited.bins[AppData::SAVEB_CHARA_HUMAN] = os.ToByteArray();
    return PayloadOf(edited);
}

// The record with `width` bytes of a section, `at` bytes into it, set to `value`: the first row of a table section.
std::string EditSection(const std::string& payload, int section, int at, int width, int32_t value) {
    Property save = Loaded(payload);
    Put(save.bins[section], at, value, width);
    return PayloadOf(save);
}

std::string EditEventRuns(const std::string& payload, int32_t runs) {
    Property save = Loaded(payload);
    save.pros[AppData::SAVEP_EVENT_NUM]->ints[0] = runs;
    return PayloadOf(save);
}

// Where a row of a table section holds them: each row begins with its state in 16 bits and its new mark.
constexpr int ROW_STATE = 0;
constexpr int ROW_AFTER_STATE = 3;
constexpr int ITEM_IN_SHOP = 7;
constexpr int MONSTER_KILLS = 7;
constexpr int FACILITY_KIND_HELD = 9;
constexpr int EVENT_STATE = 4;

// A box, a missile, a table row and an agent's script each name rows of the tables, directions, poses and kinds that
// the game draws and runs from: one outside them is refused at the load, and the record kept.
TEST(MutatedSaves, ABoxAMissileATableRowOrAScriptOutsideTheGamesRangesIsRefused) {
    const TempDir data;
    const TempDir results;
    const std::string payload = PlayedPayload(data, results, 3);
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        const auto box = [&](int type, int id) {
            const auto made = New<ItemObj>();
            made->state_ = ItemObj::STATE_TRESUREBOX;
            made->treasureType_ = type;
            made->treasureDataId_ = id;
            return WithOnly(payload, AppData::SAVEB_ITEMOBJ, *made);
        };
        const auto missile = [&](int type, int direction) {
            const auto made = New<MissibleObj>();
            made->objType_ = type;
            made->direct_ = direction;
            return WithOnly(payload, AppData::SAVEB_MOBJ, *made);
        };
        const auto command = [&](const Array<int>& added) {
            return WithFirstAdventurer(payload, [&](Character2& agent) { agent.script_.AddElement(added); });
        };
        const int weapons = play.App().weaponData_.Length();
        const std::pair<const char*, std::string> edits[] = {
            {"a box of a weapon past the table", box(ItemObj::TREASURE_WEAPON, weapons)},
            {"a box of kind 9", box(9, 0)},
            {"a missile of kind 3", missile(MissibleObj::TYPE_MAGICDAMAGE + 1, 0)},
            {"a missile facing 4", missile(MissibleObj::TYPE_ARROW, 4)},
            {"a quest kind cleared -1 times", EditSection(payload, AppData::SAVEB_QUEST, ROW_AFTER_STATE, 4, -1)},
            {"a weapon in state 2", EditSection(payload, AppData::SAVEB_WEAPON, ROW_STATE, 2, 2)},
            {"a job in state -1", EditSection(payload, AppData::SAVEB_JOB, ROW_STATE, 2, -1)},
            {"a facility kind in state 3", EditSection(payload, AppData::SAVEB_TENANTDATA, ROW_STATE, 2, 3)},
            {"a village event in state 3", EditSection(payload, AppData::SAVEB_ASEVENT, EVENT_STATE, 2, 3)},
            {"armour held -1 times", EditSection(payload, AppData::SAVEB_ARMOUR, ROW_AFTER_STATE, 2, -1)},
            {"an item held 1,000 times",
             EditSection(payload, AppData::SAVEB_ITEM, ROW_AFTER_STATE, 4, ItemData::HAVE_MAX + 1)},
            {"an item in the shop -1 times", EditSection(payload, AppData::SAVEB_ITEM, ITEM_IN_SHOP, 4, -1)},
            {"a facility kind held 100 times",
             EditSection(payload, AppData::SAVEB_TENANTDATA, FACILITY_KIND_HELD, 2, TenantData::HAVE_MAX + 1)},
            {"a monster killed -1 times", EditSection(payload, AppData::SAVEB_MONSTER, MONSTER_KILLS, 4, -1)},
            {"an event run -1 times", EditEventRuns(payload, -1)},
            {"an adventurer in state 21",
             WithFirstAdventurer(payload, [](Character2& agent) { agent.state_ = Character2::STATE_NAME.Length(); })},
            {"a command of opcode 34", command({Character2::SCR_ITEMOPEN + 1})},
            {"a command short of its values", command({Character2::SCR_MOVE_GOALPOS, 0})},
            {"a turn to direction 4", command({Character2::SCR_CHANGE_DIRECT, 4})},
            {"a pose past the poses", command({Character2::SCR_CHANGE_SEB, Character2::SEB_H_END})},
            {"a remark past the remarks", command({Character2::SCR_CAHRAFUKIDASHI, Character2::CF_RATE.Length(), 0})},
            {"a facility's gift to parameter 6", command({Character2::SCR_CAHRA_EFTUSE, 6, CharacterData::BP_MAX, 1})},
            {"a weapon past the table", command({Character2::SCR_CHANGE_WEAPON, weapons})},
            {"armour in slot 4", command({Character2::SCR_CHANGE_ARMOUR, CharacterData::EPID_ACCESSORY + 1, 0})},
            {"a purchase shown as a strike", command({Character2::SCR_EFFECT_CHANGEARMOUR, 0, 0})},
        };
        ExpectRefusedAndKept(play, data, edits);
        if (testing::Test::HasFatalFailure()) return;
        ExpectToPlay(play, data, payload);
        play.Quit();
    });
}

// What items have added to a facility kind's price, past 32,767, as an earlier build wrote it in 16 bits: a village of
// long play, which loads, with the gain kept at the most that the record holds.
TEST(MutatedSaves, AFacilityKindsGainPastSixteenBitsLoadsAtTheMostThatTheRecordHolds) {
    const TempDir data;
    const TempDir results;
    const std::string payload = PlayedPayload(data, results, 1);
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        constexpr int PRICE_GAIN = FACILITY_KIND_HELD + 2;
        data.Write(RECORD, Seal(EditSection(payload, AppData::SAVEB_TENANTDATA, PRICE_GAIN, 2, 0x8000)));
        play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE] = 300;
        play.ContinueGame(0, true);
        ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
        EXPECT_EQ(play.App().tenantData_[0]->tenantParamTUseUp_[TenantData::TP_PRICE], TenantData::TUSEUP_MAX);
        play.PlayTicks(200);
        EXPECT_FALSE(play.game.HasFailed());
        play.Quit();
    });
}

// A turn of a fight lasts ONETERN_TIME ticks, whatever the save says: a longer one would deal no strike again.
TEST(MutatedSaves, AFightsTurnIsAsLongAsEverAfterTheLoad) {
    const TempDir data;
    const TempDir results;
    FieldVillage(data, results);
    const std::string payload = results.Read("payload");
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        Property save = Loaded(payload);
        const std::vector<Element> nests = ElementsOf(save, AppData::SAVEB_MAA);
        ASSERT_FALSE(nests.empty());
        // The turn's length is the last number of a nest's record.
        for (const Element& nest : nests) {
            Put(save.bins[AppData::SAVEB_MAA], nest.start + nest.length - 4, std::numeric_limits<int32_t>::max());
        }
        data.Write(RECORD, Seal(PayloadOf(save)));
        play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE] = 300;
        play.ContinueGame(0, true);
        ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
        ASSERT_EQ(play.App().monsterAppearAreas_.Size(), static_cast<int>(nests.size()));
        play.PlayTicks(2 * MAAGroup::ONETERN_TIME);
        for (const Ref<MAA>& nest : play.App().monsterAppearAreas_) {
            EXPECT_LT(nest->maaGroup_->stateCnt_, MAAGroup::ONETERN_TIME);
            EXPECT_EQ(nest->maaGroup_->oneTernTime_, MAAGroup::ONETERN_TIME);
        }
        EXPECT_FALSE(play.game.HasFailed());
        play.Quit();
    });
}

// A view that is no number is set back into the map's scroll area: the game holds it there each tick.
TEST(MutatedSaves, AViewThatIsNoNumberIsBroughtBackOverTheMap) {
    const TempDir data;
    const TempDir results;
    const std::string payload = PlayedPayload(data, results, 1);
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        constexpr int32_t NOT_A_NUMBER = -1;  // all bits set
        data.Write(RECORD, Seal(EditSection(payload, AppData::SAVEB_CAMERA, 0, 4, NOT_A_NUMBER)));
        play.App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE] = 300;
        play.ContinueGame(0, true);
        ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
        play.PlayTicks(200);
        for (const Vector3D& point : {Camera::pos, Camera::old_pos, Camera::cursor_pos}) {
            EXPECT_TRUE(std::isfinite(point.x_) && std::isfinite(point.y_)) << point.x_ << ", " << point.y_;
        }
        EXPECT_GE(Camera::pos.x_, Camera::CAMERA_RECT[0][0]);
        EXPECT_LE(Camera::pos.x_, Camera::CAMERA_RECT[1][0]);
        EXPECT_FALSE(play.game.HasFailed());
        play.Quit();
    });
}

}  // namespace
