/*
 * Reads a small archive built from hex, whole, cut short and with single bytes changed, and then a
 * directory that holds both loose files and an archive. The fixture sets the language to 1, which
 * makes the English variant of an entry win.
 */
#include "framework/util/JarInflater.h"

#include <gmock/gmock.h>

#include "framework/cfg/Config.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"

namespace {

// "A.txt" holds 01 02; "b.png" holds 03, and its English variant 04.
const std::string ARCHIVE =
    "12 34 56 78  00 00 00 10  00 00 00 03 "
    "00 00 00 05 41 2E 74 78 74  00 00 00 05 62 2E 70 6E 67 "
    "00 00 00 13 45 6E 67 6C 69 73 68 2E 6C 70 72 6F 6A 2F 62 2E 70 6E 67 "
    "00 00 00 00  00 00 00 06  00 00 00 0B "
    "00 00 00 09  00 00 00 01  00 00 00 01 "
    "00 00 00 "
    "00 00 00 02 01 02  00 00 00 01 03  00 00 00 01 04";
// The data length is 16: three entries of 4 length bytes each, with 2, 1 and 1 bytes of content.
constexpr int DATA_LENGTH_AT = 4;
constexpr int COUNT_AT = 8;
constexpr int FIRST_NAME_AT = 12;
// The names end here: 12 + (4 + 5) + (4 + 5) + (4 + 19) = 53.
constexpr int FIRST_OFFSET_AT = 53;
// Three offsets and three sizes of 4 bytes each come before the flags: 53 + 24 = 77.
constexpr int FIRST_FLAG_AT = 77;
constexpr int FIRST_ENTRY_AT = 80;

Bytes Patched(int position, uint8_t value) {
    Bytes archive = FromHex(ARCHIVE);
    archive[position] = value;
    return archive;
}

class Archive : public testing::Test {
    void SetUp() override {
        Config::PRINT = false;
        Config::LANGUAGE = 1;
    }
};

TEST_F(Archive, FindsEntriesByLooseNamesAndTheirVariantsFirst) {
    JarInflater jar(FromHex(ARCHIVE));
    EXPECT_EQ(ToHex(jar.GetData(u" a.TXT ")), "01 02");
    // The size comes from the table, which says 9, and not from the 2 bytes of the entry.
    EXPECT_EQ(jar.GetSize(u"a.txt"), 9);
    // Another extension still finds b.png, and the variant's 04 comes instead of the plain 03.
    EXPECT_EQ(ToHex(jar.GetData(u"b.gif")), "04");
    EXPECT_TRUE(std::ranges::equal(jar.GetFiles(), Array<String>{u"a.txt", u"b.png", u"english.lproj/b.png"}));

    EXPECT_FALSE(jar.GetData(u"c.txt"));
    EXPECT_FALSE(jar.GetInputStream(u"c.txt"));
    EXPECT_EQ(jar.GetSize(u"c.txt"), -1);
    jar.Close();
    EXPECT_FALSE(jar.Exist(u"a.txt"));
}

TEST_F(Archive, RefusesDamage) {
    const Bytes whole = FromHex(ARCHIVE);
    for (int length = 0; length < whole.Length(); ++length) {
        EXPECT_THROW(JarInflater{FirstBytes(whole, length)}, EOFException) << length;
    }
    // As the high byte of a big-endian number, 0x7F makes it huge and 0xFF negative.
    for (const uint8_t highByte : {0x7F, 0xFF}) {
        for (const int at : {DATA_LENGTH_AT, COUNT_AT, FIRST_NAME_AT}) {
            EXPECT_THROW(JarInflater{Patched(at, highByte)}, Exception) << at;
        }
        // A bad offset or entry length does not stop the archive from opening; it shows when the
        // entry is read.
        for (const int at : {FIRST_OFFSET_AT, FIRST_ENTRY_AT}) {
            const JarInflater jar(Patched(at, highByte));
            EXPECT_THROW(jar.GetData(u"a.txt"), IndexOutOfRangeException) << at;
        }
    }
    EXPECT_THROW(JarInflater(Patched(FIRST_FLAG_AT, 1)).GetData(u"a.txt"), NotSupportedException);
}

TEST_F(Archive, LooseFilesComeBeforeTheArchiveOfADirectory) {
    const TempAssetDir assets;
    const Bytes archive = FromHex(ARCHIVE);
    assets.Write("data/data.dat", std::string(archive.begin(), archive.end()));
    assets.Write("data/b.png", "\x05");
    assets.Write("data/img.txt", "\x06\x07");

    const JarInflater jar(String(u"data"));
    EXPECT_EQ(ToHex(jar.GetData(u"b.png")), "05");
    EXPECT_EQ(jar.GetSize(u"img.INF"), 2);
    EXPECT_EQ(ToHex(jar.GetData(u"a.txt")), "01 02");
    // Exist and GetFiles do not tell of the archive in a directory, though GetData has just read
    // from it.
    EXPECT_FALSE(jar.Exist(u"a.txt"));
    EXPECT_FALSE(jar.GetFiles());
}

}  // namespace
