/*
 * Checks how one line of a data table, cells split by `|`, becomes a typed record, and how strict
 * that reading is. One set of tests feeds in lines whose cells hold their own column numbers, so a
 * value found in a field tells which column it came from. Others feed in untidy or broken rows,
 * and hold the reader to what it forgives and what it refuses. The rest cover the state a record
 * takes at a new game, the script notation inside cells, and the search by id.
 */
#include <gmock/gmock.h>

#include "RecordFixture.h"
#include "game/data/AsEventData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/MapchipData.h"
#include "game/data/PopularBonus.h"
#include "game/data/QuestData.h"
#include "game/data/RankUpTerm.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class DataTableTest : public RecordTest {
protected:
    // A record whose every cell holds the number of its column.
    template <class Record>
    static Ref<Record> Numbered(int columns) {
        String line = u"0";
        for (int column = 1; column < columns; ++column) line += Concat(u"|", column);
        // With the last cell cut off the line must be refused, so `columns` is exactly the fewest
        // cells the record needs. For 5 columns, `0|1|2|3` throws and `0|1|2|3|4` is read.
        EXPECT_ANY_THROW(Parse<Record>(line.Substring(0, line.LastIndexOf(u'|')))) << "without its last column";
        const Ref<Record> record = Parse<Record>(line);
        // The flags stand in the last column of each record tried here, so a column added at the
        // end breaks this check.
        EXPECT_EQ(record->flag_, columns - 1);
        return record;
    }
};

TEST_F(DataTableTest, ColumnsLandInTheirFields) {
    const auto weapon = Numbered<WeaponData>(19);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_THAT((FixedArray{weapon->rankQuest_, weapon->missRateMax_, weapon->price_}), ElementsAre(5, 10, 11));
    EXPECT_THAT(weapon->eq_param_, ElementsAre(12, 13, 14, 15));
    EXPECT_THAT(Numbered<ArmourData>(13)->eq_param_, ElementsAre(6, 7, 8, 9));
    EXPECT_EQ(Numbered<AccessoryData>(13)->older_, 11);

    const auto item = Numbered<ItemData>(25);
    EXPECT_THAT(item->tenantItemUp_, ElementsAre(9, 10, 11));
    EXPECT_THAT((FixedArray{item->init_haveNum_, item->init_restNum_, item->price_}), ElementsAre(17, 18, 19));
    EXPECT_EQ(item->explain_, u"23");

    const auto facility = Numbered<TenantData>(36);
    EXPECT_THAT(facility->xls_tenantParam_[TenantData::TP_UPKEEP], ElementsAre(21, 22));
    EXPECT_THAT(facility->effectTUseValue_, ElementsAre(29));
    // A script cell is a list of commands, each a list of numbers, so a plain 33 reads as one
    // command of one number.
    EXPECT_THAT(facility->execsScript_, ElementsAre(ElementsAre(33)));

    EXPECT_THAT(Numbered<JobData>(24)->tenantUseDifficult_, ElementsAre(13, 14));
    EXPECT_THAT(Numbered<QuestData>(17)->dungeon_treasureNum_, ElementsAre(8, 9));
    EXPECT_THAT(Numbered<MagicPotRecipe>(10)->mpotParam_, ElementsAre(5, 6, 7, 8));
    EXPECT_THAT(Numbered<RankUpTerm>(5)->termValues_, ElementsAre(3));
    EXPECT_EQ(Numbered<AsEventData>(12)->efValue_, 7);
    EXPECT_EQ(Numbered<PopularBonus>(7)->asEventDataId_, 4);
    EXPECT_EQ(Numbered<MapchipData>(7)->tenantDataId_, 5);
    EXPECT_EQ(app.monsterData_[1]->faceIconSeb_, 41);
}

TEST_F(DataTableTest, ForgivesBlanksCarriageReturnsAndExtraCells) {
    // In a list of numbers the gap in `1 && 2` is skipped, whereas a script keeps it as an empty
    // command.
    const auto table = ParseAll<RankUpTerm>({u"0| Hamlet | 1 && 2 ||1\r", u"1|Town|||0|a remark"});
    EXPECT_EQ(table[0]->name_, u"Hamlet");
    EXPECT_THAT(table[0]->terms_, ElementsAre(1, 2));
    EXPECT_EQ(table[0]->termValues_.Length(), 0);
    EXPECT_EQ(table[0]->flag_, 1);
    EXPECT_EQ(table[1]->id_, 1);
}

TEST_F(DataTableTest, NamesTheLineThatIsMalformed) {
    // A good row comes first, so the message must count lines from 1. The second bad row has all
    // five cells, but its empty flags cell is refused.
    for (const String bad : {u"", u"1|Town|||", u"1|Town|x||0", u"one|Town|||0"}) {
        SCOPED_TRACE(bad);
        EXPECT_THAT(([&] {
                        ParseAll<RankUpTerm>({u"0|Hamlet|||0", bad});
                    }),
                    testing::ThrowsMessage<FormatException>(HasSubstr("table.txt: line 2")));
    }
    EXPECT_ANY_THROW(Parse<MonsterData>(u"0|no such face|1|0|12|0|0|0|0|0|0|0|0|0|||0"));
    // Here `0&1` is set against the single 5, one value too few.
    EXPECT_ANY_THROW(Parse<CharacterData>(u"0|a level short|0|0|0&1|5|0|0|0|||0&-1&-1&-1|1&1&1&1&1&1|0"));
    EXPECT_ANY_THROW(Parse<CharacterData>(u"0|no such job|0|0|9|5|0|0|0|||0&-1&-1&-1|1&1&1&1&1&1|0"));
    EXPECT_ANY_THROW(Parse<CharacterData>(u"0|five parameters|0|0|||0|0|0|||0&-1&-1&-1|1&1&1&1&1|0"));
}

template <class Record>
void ExpectAtNewGame(const Ref<Record>& record, bool newWhenInitial, bool keepsNewMark) {
    SCOPED_TRACE(typeid(Record).name());
    // A record whose game changes its flags starts each game from the packaged ones.
    const auto setFlags = [&](int flags) {
        record->flag_ = flags;
        // Both fields are set because `NewGame` would otherwise bring back the old packaged flags;
        // classes without `init_flag_` skip this at compile time.
        if constexpr (requires { record->init_flag_; }) record->init_flag_ = flags;
    };
    setFlags(BaseData::FLAG_INIT);
    record->NewGame();
    EXPECT_EQ(record->state_, BaseData::STATE_FINDED);
    EXPECT_EQ(record->new_, newWhenInitial);

    setFlags(0);
    // The mark is set beforehand to show whether `NewGame` clears it or leaves it.
    record->new_ = true;
    record->NewGame();
    EXPECT_EQ(record->state_, BaseData::STATE_UNFINDED);
    EXPECT_EQ(record->new_, keepsNewMark);
}

TEST_F(DataTableTest, ANewGameTreatsTheNewMarkClassByClass) {
    ExpectAtNewGame(New<WeaponData>(), false, false);
    ExpectAtNewGame(New<ItemData>(), false, false);
    ExpectAtNewGame(New<JobData>(), false, false);
    ExpectAtNewGame(New<AsEventData>(), false, false);
    ExpectAtNewGame(New<MonsterData>(), true, false);
    ExpectAtNewGame(New<MagicPotRecipe>(), true, false);
    ExpectAtNewGame(New<QuestData>(), true, true);
    ExpectAtNewGame(New<PopularBonus>(), true, true);
    ExpectAtNewGame(New<RankUpTerm>(), true, true);
    ExpectAtNewGame(ann, false, true);
}

TEST(EventData, ReadsScripts) {
    // `&` parts the commands and `,` the numbers within one.
    const EventScript script = EventData::ReadScript(u"2 , 12 & 6,-2147483648&3");
    EXPECT_THAT(script, ElementsAre(ElementsAre(2, 12), ElementsAre(6, INT32_MIN), ElementsAre(3)));
    EXPECT_TRUE(EventData::CheckScript(script, 6));
    // Only a command's first number counts as a match; 12 is there, but as the second number of
    // its command.
    EXPECT_FALSE(EventData::CheckScript(script, 12));

    EXPECT_EQ(EventData::ReadScript(u"").Length(), 0);
    EXPECT_EQ(EventData::ReadScript(u"1&&2")[1].Length(), 0);
    // An empty number is refused, and so is 2147483648, one more than a 32-bit int holds.
    for (const String bad : {u"1,,2", u"1,", u"x", u"2147483648"}) EXPECT_ANY_THROW(EventData::ReadScript(bad)) << bad;
}

TEST_F(DataTableTest, FindsEventsById) {
    const auto events = ParseAll<EventData>({u"5|late|0|0,3,2|2,1", u"1|early|0||"});
    EXPECT_THAT(events[0]->termsScript_, ElementsAre(ElementsAre(0, 3, 2)));
    EXPECT_EQ(EventData::Search(events, 1), 1);
    // The result is an index, or -1 if no event has the id; 0 is a valid index here but nobody's
    // id.
    EXPECT_EQ(EventData::Search(events, 0), -1);
    // Waiting scripts are saved by identity, so even two empty ones must differ.
    EXPECT_FALSE(events[1]->termsScript_ == events[1]->execsScript_);
}

}  // namespace
