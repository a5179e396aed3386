/*
 * Pins down the bytes in which a village is saved. Saved writes a UserData out, Load reads one
 * back, and NumberAt and BytesAt pick out values by offset for comparison with fixed numbers. A
 * fresh village takes 1968 bytes; the party, the popularity queue and the beaten monsters are
 * lists of varying length that lengthen the section and push later fields along. References are
 * stored as ids, so reading alone does not give a complete village back.
 */
#include <gmock/gmock.h>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/util/StreamUtil.h"
#include "game/village/UserData.h"
#include "game/world/Quest.h"
#include "support/HexBytes.h"

namespace {

Bytes Saved(const UserData& village) {
    ByteArrayOutputStream os;
    village.Serialize(os);
    return os.ToByteArray();
}

void Load(UserData& village, const Bytes& section) {
    ByteArrayInputStream stream(section);
    village.Deserialize(stream);
    // A leftover byte means that Serialize and Deserialize disagree on a width or a count.
    EXPECT_EQ(stream.Available(), 0);
}

// A width other than 4 reads two bytes, sign included, so FF FB comes back as -5.
int NumberAt(const Bytes& section, int offset, int width = 4) {
    ByteArrayInputStream stream(section);
    stream.SetPosition(offset);
    return width == 4 ? StreamUtil::ReadInt(stream) : StreamUtil::ReadShort(stream);
}

TEST(VillageSave, KeepsItsStoredLayout) {
    UserData village;
    const Bytes fresh = Saved(village);
    EXPECT_EQ(fresh.Length(), 1968);
    // Without a selected quest, -1 stands where the quest's uid_ goes otherwise.
    EXPECT_EQ(NumberAt(fresh, 16), -1);

    village.selectQuest_ = New<Quest>();
    village.selectQuest_->uid_ = 77;
    village.joinQuestList_ = {4, 5, 6};
    village.records_[1][UserData::RECORD_ID_CHARA][UserData::RECORD_EXPENSE] = 900;
    village.questPoint_ = 450;
    village.AddTownPopularPoint(-5, true, UserData::TPPID_BOSSQUEST);
    village.tpClear_[UserData::TPCLEAR_QRANK][1] = {3, 11};
    village.monthDieDatas = {8, 9};
    village.monthDieDatasDisp[4] = -1;

    const Bytes section = Saved(village);
    constexpr int PARTY = 12, QUEUE = 6, BEATEN = 4;
    ASSERT_EQ(section.Length(), 1968 + PARTY + QUEUE + BEATEN);
    struct Field {
        int offset, width, value;
    };
    // Each offset is that of a fresh village plus the lists lying before it. The party's ids start
    // at 40, so the third is at 40 + 2 * 4 = 48; the last short is at 1966 + 12 + 6 + 4 = 1988 of
    // 1990 bytes.
    for (const Field field : {
             Field{0, 4, 10},
             {4, 4, 50},
             {16, 4, 77},
             {32, 4, 12},
             {36, 4, 3},
             {48, 4, 6},
             {40 + PARTY + 4 * UserData::MPOTP_POTLV, 4, 1},
             {136 + PARTY + 4 * 15, 4, 900},
             {620 + PARTY, 4, 420},
             {1836 + PARTY, 4, 450},
             {1842 + PARTY, 2, 1},
             {1844 + PARTY, 2, 85},
             {1846 + PARTY, 2, -5},
             {1844 + PARTY + QUEUE + 2 * 17, 2, 11},
             {1954 + PARTY + QUEUE, 4, 2},
             {1960 + PARTY + QUEUE, 2, 9},
             {1966 + PARTY + QUEUE + BEATEN, 2, -1},
         }) {
        EXPECT_EQ(NumberAt(section, field.offset, field.width), field.value) << "at " << field.offset;
    }

    UserData loaded;
    Load(loaded, section);
    EXPECT_EQ(loaded.loadData_selectQuest_, 77);
    EXPECT_EQ(loaded.addTPPList_[0][UserData::TPP_ADD], -5);
    EXPECT_TRUE(loaded.joinQuestList_.IsEmpty()) << "the party is linked in the second pass";
    // Stands in for Deserialize2. Without these two links the second save would hold -1 and an
    // empty party, and differ from the first.
    loaded.selectQuest_ = village.selectQuest_;
    loaded.joinQuestList_ = loaded.loadData_joinQuestList_;
    EXPECT_TRUE(std::ranges::equal(Saved(loaded), section));
}

Bytes BytesAt(const Bytes& section, int offset, int count) {
    return Bytes::CopyOf(ArrayView(section.begin() + offset, count));
}

TEST(VillageSave, WritesBigEndianNumbersOfTheirStatedWidths) {
    UserData village;
    village.townPoint_ = 0x1234;
    village.townPopuarPoint_ = -2;
    village.joinQuestList_ = {7};
    village.residentWeekCnt_ = 3;
    village.AddTownPopularPoint(-5, true, UserData::TPPID_BOSSQUEST);
    village.monthDispDataHighFlg_[2] = true;
    village.monthDieDatas = {5};
    village.monthDieDatasDisp = {5, -1, -1, -1, -1};
    const Bytes section = Saved(village);
    // One element in each list adds 4 + 6 + 2 bytes, which makes 1980; the 22 bytes compared from
    // 1958 on reach exactly to the end.
    constexpr int N = 1, M = 1, K = 1;
    ASSERT_EQ(section.Length(), 1968 + 4 * N + 6 * M + 2 * K);

    EXPECT_EQ(ToHex(FirstBytes(section, 48)),
              "00 00 12 34 FF FF FF FE 00 00 00 00 00 00 00 00 FF FF FF FF 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 0C 00 00 00 01 00 00 00 07 00 00 00 00");
    EXPECT_EQ(ToHex(BytesAt(section, 1840 + 4 * N, 10)), "00 03 00 01 00 55 FF FB 00 01");
    EXPECT_EQ(ToHex(BytesAt(section, 1948 + 4 * N + 6 * M, 22)),
              "00 00 01 00 00 00 00 00 00 01 00 05 00 05 FF FF FF FF FF FF FF FF");
}

TEST(VillageSave, ReadsOnlyAOneAsTrue) {
    UserData village;
    // The const covers the handle, not the bytes behind it, which are overwritten below. With
    // empty lists the six flags lie at 1948 to 1953.
    const Bytes section = Saved(village);
    for (int i = 0; i < UserData::MDISP_END; ++i) section[1948 + i] = static_cast<uint8_t>(i);
    Load(village, section);
    EXPECT_THAT(village.monthDispDataHighFlg_, testing::ElementsAre(false, true, false, false, false, false));
}

TEST(VillageSave, RefusesAFalsePartySize) {
    for (const uint8_t highByte : {0x7F, 0xFF}) {
        UserData village;
        const Bytes section = Saved(village);
        // The party's count starts at offset 36 with its high byte: 0x7F makes it 2,130,706,432
        // and 0xFF makes it -16,777,216.
        section[36] = highByte;
        EXPECT_THROW(Load(village, section), IOException);
    }
}

}  // namespace
