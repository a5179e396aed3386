#include "framework/io/RecordStore.h"

#include <gmock/gmock.h>

#include <climits>
#include <filesystem>

#include "framework/cfg/Config.h"
#include "framework/compat/Swallow.h"
#include "framework/native/DeviceBridge.h"
#include "framework/util/Encrypter.h"
#include "framework/util/IllegalFileException.h"
#include "support/HexBytes.h"
#include "support/MemoryBound.h"
#include "support/TempDir.h"

namespace {

// The parameter says whether the records live in the device's preferences.
class Records : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Config::MOBILE_EDITOR = false;
        RecordStore::SetPreferenceMode(GetParam());
        RecordStore::Setup();
        Encrypter::SetEncryptionKey(Bytes(1));  // the key a process starts with; a test may have set another
    }

    static std::string PathOf(const std::string& name) { return (GetParam() ? "saves/" : "rs/") + name; }

    TempDataDir data;
    const RecordStore store{0};
};

INSTANTIATE_TEST_SUITE_P(RecordStore, Records, testing::Bool(),
                         [](const auto& test) { return test.param ? "InPreferences" : "InFiles"; });

TEST_P(Records, HaveTheStoredForm) {
    store.WriteRecord(5, FromHex("01 02 03"));
    EXPECT_EQ(ToHex(Bytes::CopyOf(data.Read(PathOf("0005")))), "00 00 00 00 55 02 A6 0F 01 02 03");

    Encrypter::SetEncryptionKey(FromHex("10 20 30"));
    const Array<Bytes> handedOver = {FromHex("01 02 03")};
    RecordStore(1).WriteRecord(12, handedOver);
    EXPECT_FALSE(handedOver[0]);
    EXPECT_EQ(ToHex(Bytes::CopyOf(data.Read(PathOf("1012")))), "10 20 30 10 75 32 B6 2F 31 12 23");
    EXPECT_EQ(ToHex(RecordStore::ReadRecord(1, 12)), "01 02 03");
    EXPECT_THROW(store.ReadRecord(5), IllegalFileException) << "written under another key";
}

TEST_P(Records, AreRefusedWhenDamaged) {
    store.WriteRecord(0, FromHex("01 02 03"));
    const std::string whole = data.Read(PathOf("0000"));
    for (size_t i = 0; i < whole.size(); ++i) {
        std::string flipped = whole;
        flipped[i] ^= 4;
        data.Write(PathOf("0000"), flipped);
        EXPECT_THROW(store.ReadRecord(0), IllegalFileException) << "flipped " << i;
        if (i == 0) continue;
        data.Write(PathOf("0000"), whole.substr(0, i));
        EXPECT_THROW(store.ReadRecord(0), IllegalFileException) << "cut to " << i;
    }
}

TEST_P(Records, AreCountedAddedAndRemoved) {
    store.RemoveAllRecord();
    EXPECT_EQ(store.GetNumRecords(), 0);
    EXPECT_EQ(ToHex(store.ReadRecord(0)), "");
    EXPECT_FALSE(store.ExistRecord(0));

    EXPECT_EQ(store.AddRecord(100), 0);
    EXPECT_TRUE(store.ExistRecord(0));
    EXPECT_EQ(store.GetRecordSize(0), 0);
    store.WriteRecord(3, Bytes(2));
    EXPECT_EQ(store.AddRecord(FromHex("09")), 4);
    EXPECT_EQ(store.GetRecordSize(4), 9);
    store.RemoveLastRecord();
    EXPECT_EQ(store.GetNumRecords(), 4);

    EXPECT_EQ(RecordStore(2).GetNumRecords(), 0);
    RecordStore(2).RemoveAllRecord();
    EXPECT_EQ(store.GetNumRecords(), 0);
}

// A file of gigabytes in a record's place is no record the game wrote: it is refused as damaged from its size alone,
// and goes aside whole. Its size, a multiple of 4 GiB, once showed as an empty record.
TEST_P(Records, LargerThanAnySaveAreRefusedUnread) {
    store.WriteRecord(1, FromHex("01"));
    data.Write(PathOf("0003"), "");
    constexpr uintmax_t HUGE_SIZE = uintmax_t{4} << 30;
    std::filesystem::resize_file(data.Path(PathOf("0003")), HUGE_SIZE);  // sparse: no disk is used
    const int64_t peakBefore = PeakResidentBytes();
    {
        const AddressSpaceBound bound(int64_t{512} << 20);  // a read fails at once instead of filling the memory
        EXPECT_THAT([&] { store.ReadRecord(3); },
                    ThrowsMessage<IllegalFileException>(testing::HasSubstr("0003 is damaged")));
        EXPECT_EQ(store.GetRecordSize(3), INT_MAX);
        EXPECT_TRUE(store.ExistRecord(3));
        EXPECT_EQ(ToHex(store.ReadRecord(1)), "01");
        EXPECT_EQ(store.SetAside(3), u"0003-damaged");
    }
    EXPECT_LT(PeakResidentBytes() - peakBefore, int64_t{64} << 20);
    EXPECT_EQ(std::filesystem::file_size(data.Path(PathOf("0003-damaged"))), HUGE_SIZE);
    EXPECT_FALSE(store.ExistRecord(3));

    // The largest that may be a record is still read, and judged by its checksum.
    data.Write(PathOf("0003"), std::string(RecordStore::MAX_RECORD_SIZE, '\0'));
    EXPECT_THAT([&] { store.ReadRecord(3); }, ThrowsMessage<IllegalFileException>(testing::EndsWith("damaged")));
}

// Players leave copies beside their saves; the store neither counts nor removes them.
TEST_P(Records, OnlyTheirOwnNamesCount) {
    const std::vector<std::string> strays = {"0003-old", "0abc", "09999999999", "0003.bak", "0003~", "00100", "0"};
    for (const std::string& name : strays) data.Write(PathOf(name), "a copy");
    EXPECT_EQ(store.GetNumRecords(), 0);
    store.WriteRecord(2, Bytes(1));
    RecordStore(1).WriteRecord(1000, Bytes(1));
    EXPECT_EQ(store.GetNumRecords(), 3);
    EXPECT_TRUE(RecordStore::IsRecordName(u"11000"));
    EXPECT_FALSE(RecordStore::IsRecordName(u"0003-old"));

    store.RemoveAllRecord();
    EXPECT_EQ(store.GetNumRecords(), 0);
    EXPECT_FALSE(std::filesystem::exists(data.Path(PathOf("11000")))) << "a record of another store";
    for (const std::string& name : strays) EXPECT_EQ(data.Read(PathOf(name)), "a copy") << name;
}

// Nothing that lies there is overwritten, and a link is moved itself, not what it points at.
TEST_P(Records, AreSetAsideUnderAFreeName) {
    const TempDir outside;
    outside.Write("passwd", "root:x:0:0");
    store.WriteRecord(0, FromHex("01"));
    const std::string first = data.Read(PathOf("0000"));
    EXPECT_EQ(store.SetAside(0), u"0000-damaged");
    EXPECT_FALSE(store.ExistRecord(0));
    std::filesystem::create_symlink(outside.Path("passwd"), data.Path(PathOf("0000")));
    // The device's store, where the saves live, reads no file outside its folder.
    if (GetParam()) {
        EXPECT_THROW(store.ReadRecord(0), std::system_error);
    }
    EXPECT_EQ(store.SetAside(0), u"0000-damaged-2");
    EXPECT_EQ(data.Read(PathOf("0000-damaged")), first);
    EXPECT_TRUE(std::filesystem::is_symlink(data.Path(PathOf("0000-damaged-2"))));
    EXPECT_EQ(outside.Read("passwd"), "root:x:0:0");
    EXPECT_THAT(RecordStore::GetLocation(u"0000-damaged").ToUtf8(), testing::EndsWith(PathOf("0000-damaged")));
    EXPECT_EQ(store.GetNumRecords(), 0);
}

// However many damaged copies lie there, the slot is freed: the new copy is numbered above them, and every copy stays,
// the oldest first of all, since it is the likeliest to hold the village.
TEST_P(Records, AreSetAsideBesideAnyNumberOfCopies) {
    data.Write(PathOf("0003-damaged"), "oldest");
    for (int i = 2; i <= 9; ++i) data.Write(PathOf("0003-damaged-" + std::to_string(i)), "older");
    data.Write(PathOf("0003-damaged-x"), "a player's");
    data.Write(PathOf("0003-damaged-02"), "a player's");
    for (int round = 10; round <= 13; ++round) {
        store.WriteRecord(3, FromHex("03"));
        EXPECT_EQ(store.SetAside(3).ToUtf8(), "0003-damaged-" + std::to_string(round));
        EXPECT_FALSE(store.ExistRecord(3));
    }
    EXPECT_EQ(data.Read(PathOf("0003-damaged")), "oldest");
    for (int i = 2; i <= 9; ++i) EXPECT_EQ(data.Read(PathOf("0003-damaged-" + std::to_string(i))), "older");
    for (int i = 10; i <= 13; ++i) EXPECT_FALSE(data.Read(PathOf("0003-damaged-" + std::to_string(i))).empty());
    EXPECT_EQ(data.Read(PathOf("0003-damaged-x")), "a player's");
    EXPECT_EQ(data.Read(PathOf("0003-damaged-02")), "a player's");

    for (int i = 1; i <= 10; ++i) {
        store.WriteRecord(4, FromHex("04"));
        EXPECT_EQ(store.SetAside(4, u"unread").ToUtf8(), i == 1 ? "0004-unread" : "0004-unread-" + std::to_string(i));
    }
    EXPECT_TRUE(std::filesystem::exists(data.Path(PathOf("0004-unread"))));
}

// Names taken by what shows no copy, folders and links, are passed over, however many lie above the copies, and a
// record that is not there changes nothing.
TEST_P(Records, LoseNoCopyToARecordThatStaysAndFindANameAboveTakenOnes) {
    data.Write(PathOf("0003-damaged"), "oldest");
    for (int i = 2; i <= 9; ++i) data.Write(PathOf("0003-damaged-" + std::to_string(i)), "older");
    EXPECT_ANY_THROW(store.SetAside(3)) << "there is no record 3";
    EXPECT_EQ(data.Read(PathOf("0003-damaged")), "oldest");

    for (int i = 10; i <= 19; ++i)
        std::filesystem::create_directories(data.Path(PathOf("0003-damaged-" + std::to_string(i))));
    std::filesystem::create_symlink("0003-damaged", data.Path(PathOf("0003-damaged-20")));
    store.WriteRecord(3, FromHex("03"));
    EXPECT_EQ(store.SetAside(3).ToUtf8(), "0003-damaged-21");
    EXPECT_FALSE(store.ExistRecord(3));
    EXPECT_EQ(data.Read(PathOf("0003-damaged")), "oldest");
    EXPECT_EQ(data.Read(PathOf("0003-damaged-2")), "older");
}

TEST_P(Records, StoreOneIsAReadOnlyViewOfThePackage) {
    const TempAssetDir assets;
    assets.Write("a.dat", "\x01");
    assets.Write("b.dat", "\x02");
    RecordStore::SetResourceFiles({u"a", u"b.dat", u"missing"});
    store.WriteRecord(0, Bytes(1));

    const RecordStore view(1);
    view.WriteRecord(0, Bytes(1));
    view.RemoveAllRecord();
    EXPECT_TRUE(store.ExistRecord(0));
    EXPECT_EQ(ToHex(view.ReadRecord(0)), "01");
    EXPECT_EQ(ToHex(view.ReadRecord(1)), "02");
    EXPECT_FALSE(view.ReadRecord(2));
    EXPECT_THROW(view.ReadRecord(3), IndexOutOfRangeException);
}

// A device writes the empty key list as an empty text, which reads as one absent name.
TEST(RecordStore, AFirstStartFindsTheDevicesStoreEmpty) {
    struct Phone : DeviceBridge {
        std::optional<String> GetPreferenceKeys() override { return DeviceBridge::GetPreferenceKeys().value_or(u""); }
    } phone;
    DeviceBridge::Install(&phone);
    const TempDataDir data;
    Config::MOBILE_EDITOR = false;
    RecordStore::SetPreferenceMode(true);
    const RecordStore store(0);

    store.RemoveAllRecord();
    EXPECT_EQ(store.GetNumRecords(), 0);
    EXPECT_EQ(store.AddRecord(FromHex("09")), 0);
    EXPECT_EQ(store.GetNumRecords(), 1);
    EXPECT_EQ(ToHex(store.ReadRecord(0)), "09");
    DeviceBridge::Install(nullptr);
}

TEST(RecordStore, MovesPreferencesIntoFilesThatDoNotExistYet) {
    const TempDataDir data;
    Config::MOBILE_EDITOR = false;
    RecordStore::SetPreferenceMode(false);
    RecordStore::Setup();
    data.Write("saves/0001", "moved");
    data.Write("saves/0002", "older");
    data.Write("saves/other", "no record");
    data.Write("rs/0002", "newer");

    RecordStore::PreferencesToFile();
    EXPECT_EQ(data.Read("rs/0001"), "moved");
    EXPECT_EQ(data.Read("rs/0002"), "newer");
    EXPECT_EQ(data.Read("saves/other"), "no record");
    EXPECT_ANY_THROW(data.Read("saves/0001"));

    // One of gigabytes is no record: it is neither read nor moved, and stays where it is.
    data.Write("saves/0003", "");
    constexpr uintmax_t HUGE_SIZE = uintmax_t{4} << 30;
    std::filesystem::resize_file(data.Path("saves/0003"), HUGE_SIZE);  // sparse: no disk is used
    {
        const AddressSpaceBound bound(int64_t{512} << 20);  // a read fails at once instead of filling the memory
        TakeSwallowedErrors();
        RecordStore::PreferencesToFile();
    }
    EXPECT_THAT(TakeSwallowedErrors(), testing::ElementsAre(testing::HasSubstr("0003 is damaged")));
    EXPECT_FALSE(std::filesystem::exists(data.Path("rs/0003")));
    EXPECT_EQ(std::filesystem::file_size(data.Path("saves/0003")), HUGE_SIZE);
}

}  // namespace
