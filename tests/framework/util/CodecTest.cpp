/*
 * Checks the checksum, key, digest, Base64 and compression code against fixed results and against
 * input it must refuse. Expected values are written as hex or text, so a change in the byte format
 * shows up as a plain difference. Compression is tested in three ways: exact stored bytes, a round
 * trip over a large input, and damaged blocks, some of them built by BlockOfFullTree.
 */
#include <gmock/gmock.h>

#include "framework/cfg/Config.h"
#include "framework/compat/JRandom.h"
#include "framework/compat/StringEx.h"
#include "framework/util/Base64.h"
#include "framework/util/CRC64.h"
#include "framework/util/Compressor.h"
#include "framework/util/Encrypter.h"
#include "framework/util/MD5.h"
#include "support/HexBytes.h"

namespace {

using Vectors = std::initializer_list<std::pair<String, String>>;

TEST(CRC64, GivesTheChecksumsOfStoredSaves) {
    EXPECT_EQ(CRC64::GetValue(Bytes(0)), 0);
    // A single zero byte has a checksum of its own, unlike empty input, so leading zeros are not
    // lost.
    EXPECT_EQ(CRC64::GetValue(Bytes(1)), 0xFF000000);
    EXPECT_EQ(CRC64::GetValue(StringEx::GetBytes(u"abc")), 0x359A67D0);
    EXPECT_EQ(CRC64::GetValue(StringEx::GetBytes(u"123456789")), 0xC6DD3518);
}

TEST(Encrypter, RepeatsItsKey) {
    const Bytes data = FromHex("00 00 10");
    // The bytes are changed in place, although data is const. The key starts over at the third
    // byte, where 01 turns 10 into 11. An empty key has nothing to repeat and throws.
    Encrypter::Encode(data, FromHex("01 02"));
    EXPECT_EQ(ToHex(data), "01 02 11");
    EXPECT_THROW(Encrypter::Encode(data, Bytes(0)), Exception);
}

TEST(MD5, GivesTheVectorsOfRfc1321) {
    // The last two texts, of 62 and 80 bytes, need a second 64-byte block: the first because of
    // its padding, the other for its own data.
    for (const auto& [text, digest] : Vectors{
             {u"", u"d41d8cd98f00b204e9800998ecf8427e"},
             {u"a", u"0cc175b9c0f1b6a831c399e269772661"},
             {u"abc", u"900150983cd24fb0d6963f7d28e17f72"},
             {u"message digest", u"f96b697d7cb7938d525a2f31aaf161d0"},
             {u"abcdefghijklmnopqrstuvwxyz", u"c3fcd3d76192e4007dfb496cca67e13b"},
             {u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", u"d174ab98d277d9f5a5611c2c9f419d9f"},
             {u"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
              u"57edf4a22be3c955ac49da2e2107b67a"},
         }) {
        EXPECT_EQ(MD5::GetValue(StringEx::GetBytes(text)), digest);
    }
}

TEST(Base64, GivesTheVectorsOfRfc4648AndRefusesOtherForms) {
    for (const auto& [text, encoded] : Vectors{{u"", u""},
                                               {u"f", u"Zg=="},
                                               {u"fo", u"Zm8="},
                                               {u"foo", u"Zm9v"},
                                               {u"foob", u"Zm9vYg=="},
                                               {u"fooba", u"Zm9vYmE="},
                                               {u"foobar", u"Zm9vYmFy"}}) {
        EXPECT_EQ(Base64::Encode(StringEx::GetBytes(text)), encoded);
        EXPECT_EQ(ToHex(Base64::Decode(encoded)), ToHex(StringEx::GetBytes(text)));
    }
    // Line breaks inside the text are skipped: +/8= stands for FB FF.
    EXPECT_EQ(ToHex(Base64::Decode(u"+/\r\n8=")), "FB FF");
    // Wrong padding, data after padding, the - of the URL alphabet and a character outside ASCII.
    // Refusal is a result that tests false, not an exception.
    for (const char16_t* bad : {u"Zg", u"Zg=", u"Z===", u"Zg=a", u"Zg==Zg==", u"Zm-v", u"Zあ"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << String(bad);
    }
}

// A block whose tree has a leaf at each of the 2^depth places `depth` steps from the root, and one code: all 0 bits.
Bytes BlockOfFullTree(int depth) {
    std::vector<int> bits;
    // The lambda receives itself as an argument because it cannot name itself. A 0 bit goes before
    // each child; a leaf is a 1 bit and the eight bits of its value, here 0.
    const auto writeTree = [&](const auto& self, int level) -> void {
        if (level == depth) {
            bits.push_back(1);
            for (int i = 0; i < 8; ++i) bits.push_back(0);
            return;
        }
        for (int child = 0; child < 2; ++child) {
            bits.push_back(0);
            self(self, level + 1);
        }
    };
    writeTree(writeTree, 0);
    // One 0 bit per level leads to the first leaf, so the block holds a single byte.
    bits.insert(bits.end(), depth, 0);

    const Bytes block(4 + (static_cast<int>(bits.size()) + 7) / 8);
    const auto count = static_cast<uint32_t>(bits.size());
    for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(count >> (24 - 8 * i));
    // Bits fill each byte from the lowest up, while the count in front has its highest byte first.
    // The |= relies on a new Bytes being all zeros.
    for (size_t k = 0; k < bits.size(); ++k) block[4 + static_cast<int>(k / 8)] |= bits[k] << (k % 8);
    return block;
}

class Huffman : public testing::Test {
    void SetUp() override { Config::PRINT = false; }
};

TEST_F(Huffman, HasTheStoredForm) {
    // The first four bytes count the bits that follow. A lone value gets two equal leaves, so that
    // it has a code of one bit: 2 * 10 bits of tree and one code make 21, or 15 in hex. Four such
    // bytes make 24, or 18.
    for (const auto& [plain, block] : {std::pair{"61 62 63", "00 00 00 24 14 73 CC B0 08"},
                                       {"61 61 61 61", "00 00 00 18 86 19 06"},
                                       {"61", "00 00 00 15 86 19 06"},
                                       {"", ""}}) {
        EXPECT_EQ(ToHex(Compressor::Compress(FromHex(plain))), block);
        EXPECT_EQ(ToHex(Compressor::Expand(FromHex(block))), plain);
    }
}

TEST_F(Huffman, RestoresEveryByteValue) {
    JRandom random(3);
    const Bytes data(20'000);
    // The first 256 bytes cover every value; the rest stay below 40, and that uneven spread lets
    // the block come out shorter. The fixed seed keeps the data the same in each run.
    for (int i = 0; i < data.Length(); ++i) data[i] = static_cast<uint8_t>(i < 256 ? i : random.NextInt(i % 40 + 1));
    const Bytes block = Compressor::Compress(data);
    EXPECT_LT(block.Length(), data.Length());
    EXPECT_TRUE(std::ranges::equal(Compressor::Expand(block), data));
}

TEST_F(Huffman, RefusesDamagedBlocks) {
    const Bytes whole = FromHex("00 00 00 24 14 73 CC B0 08");
    // Starts at 1 because an empty block is valid and expands to nothing. Lengths below 4 cut into
    // the bit count itself.
    for (int length = 1; length < whole.Length(); ++length) {
        EXPECT_THROW(Compressor::Expand(FirstBytes(whole, length)), Exception) << length;
    }
    // The first bit is a 1, which makes the root itself a leaf, so no code could lead to it.
    EXPECT_THROW(Compressor::Expand(FromHex("00 00 00 10 C3 00")), FormatException) << "a single leaf";
    // Each 0 bit opens another child and no leaf ever comes, so reading has to stop by itself
    // instead of going ever deeper.
    EXPECT_THROW(Compressor::Expand(Bytes(1'000'000)), FormatException) << "an endless tree";
    EXPECT_THROW(Compressor::Expand(FromHex("7F FF FF FF 14 73 CC B0 08")), Exception) << "too many bits";
    EXPECT_THROW(Compressor::Expand(FromHex("80 00 00 00 14 73 CC B0 08")), Exception) << "a negative count";
    // Of the twelve bits the first ten give the leaf 61. Two 1 bits remain where a 0 would begin
    // the second child.
    EXPECT_THROW(Compressor::Expand(FromHex("00 00 00 0C 86 0D")), NullReferenceException) << "a missing child";
    // Nine levels make 512 leaves. Eight make 256, exactly one for each byte value, and are still
    // accepted.
    EXPECT_THROW(Compressor::Expand(BlockOfFullTree(9)), FormatException) << "more leaves than byte values";
    EXPECT_EQ(Compressor::Expand(BlockOfFullTree(8)).Length(), 1) << "a leaf for every byte value";
}

}  // namespace
