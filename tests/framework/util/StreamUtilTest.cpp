/*
 * Checks the byte form of stream values in both directions, then how block reads behave when a
 * length promises more than the stream holds. Trickle stands in for a slow stream, whose short
 * reads have to be put together by the caller.
 */
#include "framework/util/StreamUtil.h"

#include <gmock/gmock.h>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/DataInputStream.h"
#include "support/HexBytes.h"

namespace {

// Delivers the bytes 0, 1, 2 and so on in short reads, and notes the largest buffer that it is offered.
class Trickle : public InputStream {
public:
    explicit Trickle(int length) : length_(length) {}

    // The pattern repeats after 251 bytes, so a chunk of 1000 that is lost or put in twice shifts
    // it and shows.
    int Read() override { return position_ < length_ ? position_++ % 251 : -1; }
    int Read(const Bytes& b, int off, int len) override {
        // Notes the whole buffer, not the part asked for, since it is the allocation that has to
        // stay small.
        largestBuffer = std::max(largestBuffer, b.Length());
        return InputStream::Read(b, off, std::min(len, 1000));
    }

    int largestBuffer = 0;

private:
    int length_ = 0;
    int position_ = 0;
};

TEST(StreamUtil, WritesAndReadsTheStoredForm) {
    const std::string stored =
        "FF 01 23 45 FF FF FF FE 00 00 00 01 00 00 00 02 3F 80 00 00 40 00 00 00 40 40 00 00 "
        "00 00 00 04 61 E3 81 82 FF FF FF FF 00 00 00 00 FF FF FF FF";
    ByteArrayOutputStream os;
    StreamUtil::WriteByte(os, -1);
    StreamUtil::WriteBoolean(os, true);
    // Only the low 16 bits are written: 0x12345 is stored as 23 45.
    StreamUtil::WriteShort(os, 0x12345);
    StreamUtil::WriteInt(os, -2);
    StreamUtil::WriteLong(os, 0x100000002);
    StreamUtil::WriteVector3D(os, {1, 2, 3});
    // The length counts UTF-8 bytes, here 1 + 3 = 4. Null is stored as length -1 and empty as 0,
    // so the two stay distinct.
    StreamUtil::WriteString(os, u"aあ");
    StreamUtil::WriteOptionalString(os, std::nullopt);
    StreamUtil::Write(os, Bytes(0), true);
    StreamUtil::Write(os, nullptr, true);
    EXPECT_EQ(ToHex(os.ToByteArray()), stored);

    ByteArrayInputStream is(FromHex(stored));
    // The first byte is FF, so a byte other than zero is not enough for true. Reset then returns
    // to the start.
    EXPECT_FALSE(StreamUtil::ReadBoolean(is));
    is.Reset();
    EXPECT_EQ(StreamUtil::ReadByte(is), -1);
    EXPECT_TRUE(StreamUtil::ReadBoolean(is));
    EXPECT_EQ(StreamUtil::ReadShort(is), 0x2345);
    EXPECT_EQ(StreamUtil::ReadInt(is), -2);
    EXPECT_EQ(StreamUtil::ReadLong(is), 0x100000002);
    EXPECT_EQ(StreamUtil::ReadVector3D(is), Vector3D(1, 2, 3));
    EXPECT_EQ(StreamUtil::ReadString(is), u"aあ");
    EXPECT_EQ(StreamUtil::ReadOptionalString(is), std::nullopt);
    EXPECT_EQ(ToHex(StreamUtil::Read(is, true)), "");
    EXPECT_EQ(ToHex(StreamUtil::Read(is, true)), "null");
    EXPECT_EQ(is.Read(), -1);
}

TEST(StreamUtil, TakesMemoryOnlyAsBytesArrive) {
    Trickle honest(200'000);
    const Bytes block = StreamUtil::Read(honest, 200'000);
    ASSERT_EQ(block.Length(), 200'000);
    for (int i = 0; i < block.Length(); ++i) ASSERT_EQ(block[i], i % 251);

    Trickle liar(3);
    // Only 3 bytes arrive for a request of 2 GB; the error names both numbers, and the buffer
    // stays under a million bytes.
    EXPECT_THAT([&] { StreamUtil::Read(liar, INT32_MAX); },
                testing::ThrowsMessage<EOFException>(testing::StrEq("request[2147483647] read[3]")));
    EXPECT_LT(liar.largestBuffer, 1'000'000);
    EXPECT_THROW(StreamUtil::Read(liar, -2), OverflowException);
}

TEST(DataInputStream, ReadsBigEndianNumbersUntilTheBytesRunOut) {
    ByteArrayInputStream bytes(FromHex("12 34 FF FF FF FE 07 80 01"));
    DataInputStream data(bytes);
    EXPECT_EQ(data.ReadShort(), 0x1234);
    EXPECT_EQ(data.ReadInt(), -2);
    EXPECT_EQ(data.Skip(1), 1);
    // An empty buffer gives -1 even though two bytes are left.
    EXPECT_EQ(data.Read(Bytes(0)), -1);
    EXPECT_EQ(data.ReadByte(), -128);
    // One byte remains, too few for a short.
    EXPECT_THROW(data.ReadShort(), EndOfStreamException);
}

}  // namespace
