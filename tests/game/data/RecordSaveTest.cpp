/*
 * Checks the binary form of the save records from hand-written hexadecimal entries. Restore feeds
 * an entry to a record, checks that reading stops exactly at its end, and compares what the record
 * writes with the same bytes, so reader and writer must agree on order and width. The tests then
 * look at the fields, and for facilities and adventurers also at the parameters that loading works
 * out again from the tables.
 */
#include <gmock/gmock.h>

#include "RecordFixture.h"
#include "game/data/AsEventData.h"
#include "game/data/QuestData.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using RecordSaveTest = RecordTest;

// Spaces only group the digits for the reader. "0001 01" becomes the three bytes 0, 1 and 1. The
// digits have to be even in number, since the length is halved and an odd last digit would be
// dropped.
Bytes FromHex(std::string hex) {
    std::erase(hex, ' ');
    Bytes bytes(static_cast<int>(hex.size()) / 2);
    for (int i = 0; i < bytes.Length(); ++i) bytes[i] = std::stoi(hex.substr(2 * i, 2), nullptr, 16);
    return bytes;
}

// Reads the entry into `record`, and expects it to be used up and written back the same.
template <class Record>
Ref<Record> Restore(const Ref<Record>& record, const std::string& hex) {
    const Bytes entry = FromHex(hex);
    ByteArrayInputStream in(entry);
    record->Deserialize(in);
    EXPECT_EQ(in.Available(), 0);

    // Writing after reading also shows that values derived while loading don't leak into the saved
    // fields.
    ByteArrayOutputStream out;
    record->Serialize(out);
    EXPECT_THAT(out.ToByteArray(), ElementsAreArray(entry.begin(), entry.end()));
    return record;
}

TEST_F(RecordSaveTest, SmallEntries) {
    const auto job = Restore(New<JobData>(), "0001 01");
    EXPECT_EQ(job->state_, 1);
    EXPECT_TRUE(job->new_);

    // The count is a signed 16-bit field, so fffe reads as -2.
    EXPECT_EQ(Restore(New<WeaponData>(), "0001 00 fffe")->haveNum_, -2);
    // 00010002 is 1 × 65536 + 2. A reader that took only 16 bits of the clear count would lose the
    // upper half.
    EXPECT_EQ(Restore(New<QuestData>(), "0001 00 00010002")->clearNum_, 65538);

    // Four fields of differing width: 32 bits for the flags, 16 for the state, one byte, then 32
    // for the last count. The distinct values show up any two that are swapped.
    const auto event = Restore(New<AsEventData>(), "00000006 0002 00 00000009");
    EXPECT_THAT((FixedArray{event->flag_, event->state_, event->actNum_}), ElementsAre(6, 2, 9));

    const auto item = Restore(New<ItemData>(), "0001 00 000003e7 00000004 01");
    EXPECT_THAT((FixedArray{item->haveNum_, item->restNum_}), ElementsAre(999, 4));
    EXPECT_TRUE(item->isShopSee);

    const auto monster = Restore(New<MonsterData>(), "0001 00 00000002 00000003 00000004 00000005 01");
    EXPECT_THAT(
        (FixedArray{monster->dieCnt_month_, monster->dieCnt_total_, monster->dieCnt_total2_, monster->nockOutNum_}),
        ElementsAre(2, 3, 4, 5));
    EXPECT_TRUE(monster->isAppearWindow_);
}

TEST_F(RecordSaveTest, AFacilityDerivesItsParametersAfterLoading) {
    // After the level 3 and the stock 4 come four signed 16-bit gains from items: 10, 2, -1 and 0.
    // 00000021 is the 33 uses so far, and 0014 the popularity of 20.
    Restore(shop, "0002 00000007 01 0003 0004 000a 0002 ffff 0000 00000021 01 00 0014 00 01");
    EXPECT_THAT((FixedArray{shop->state_, shop->stateCnt_, shop->lv_, shop->haveNum_, shop->tenantUserNum_,
                            shop->build_townPopular}),
                ElementsAre(2, 7, 3, 4, 33, 20));
    EXPECT_THAT((FixedArray{shop->new_, shop->isLvUp_, shop->isResident_, shop->isShopSee, shop->isBuildNow}),
                ElementsAre(true, true, false, false, true));
    // Only the gains are stored, not these totals. A level 3 shop has 200, 30, 7 and 40, and the
    // gains make that 210, 32, 6 and 40.
    EXPECT_THAT(shop->tenantParam_, ElementsAre(210, 32, 6, 40));
}

TEST_F(RecordSaveTest, AnAdventurerDerivesTheirParametersAfterLoading) {
    // The values differ from those Ann starts with, such as her gender and weapon, so a field that
    // is skipped shows. The name is a 32-bit length followed by its bytes: 2, then 5a 6f for "Zo".
    Restore(ann,
            "00000002 5a6f 0000 00000003 0001 00000004 01"           // name, gender, flags, state, counter, new
            "0000 000a 0001 0000 ffff ffff 0001 00 01 00 00"         // job, put-up, equipment, back home, spells
            "0000000a 00000005 00000000 00000000 00000000 00000000"  // from jobs
            "0000000a 00000000 00000000 00000000 00000000 00000001"  // from facilities
            "0006 0005 0004 0003 00000007 00000008 00000009 0032"    // months, yearly records, nico-nico
            "0000000b 0000000c 00000001 00000002"                    // home
            "000d 0000000e 0000000f 0010 0011 00000012 0013"         // medals, money, tax, quest, monster stock
            "00000014 0002 0001 0001 0001 00000015 ffffffea 01"      // experience, levels, count-in
            "0000 0003 0000 0000");                                  // job changes
    EXPECT_EQ(ann->name_, u"Zo");
    EXPECT_THAT((FixedArray{ann->gender_, ann->flag_, ann->stateCnt_, ann->comeBackMonth_, ann->niconicoValue_}),
                ElementsAre(0, 3, 4, 1, 50));
    // ffffffea is the signed 32-bit value -22, so this counter has to survive below zero.
    EXPECT_THAT(
        (FixedArray{ann->medalNum_, ann->monsterMoney_, ann->taxMoney_, ann->quest_nockOutNum_, ann->quest_downNum_,
                    ann->monsterDieExp_, ann->monsterDieNum_, ann->exp_, ann->stockExp_, ann->stockExpCnt_}),
        ElementsAre(13, 14, 15, 16, 17, 18, 19, 20, 21, -22));
    EXPECT_THAT(ann->year_record_, ElementsAre(7, 8, 9));
    EXPECT_THAT(ann->myHouse_, ElementsAre(11, 12, 1, 2));
    EXPECT_THAT(ann->jobChangeNum_, ElementsAre(0, 3, 0, 0));
    EXPECT_THAT(ann->magic_, ElementsAre(false, true, false, false));
    // (100 + 10 + 10) × 1.1 + 7, (20 + 5) × 1.1 + 20, 10 × 1.1 + 4, 5 × 1.1
    EXPECT_THAT(ann->equipParam_, ElementsAre(139, 47, 15, 5));
    // The starting equipment still comes from Ann's table row, the stick and three empty slots,
    // although the entry gave her another weapon.
    EXPECT_THAT(ann->init_equipDataId_, ElementsAre(0, -1, -1, -1));
}

TEST_F(RecordSaveTest, AnEntryThatIsCutShortThrows) {
    // The bytes run out before the armour's entry is complete. Reading has to report that with an
    // exception instead of returning as if the record were whole.
    ByteArrayInputStream in(FromHex("0001 00 00"));
    EXPECT_THROW(New<ArmourData>()->Deserialize(in), EndOfStreamException);
}

}  // namespace
