/*
 * Checks the stored form shared by Property and SecureProperty: a count of sections, then for each
 * its kind, its number of items and the items. Records nest with their length in bytes in front.
 * Loading fills an existing record in place, so the tests also cover what its presized arrays keep
 * and what a failed load leaves behind.
 */
#include "framework/util/Property.h"

#include <gmock/gmock.h>

#include <thread>

#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/util/SecureProperty.h"
#include "framework/util/StreamUtil.h"
#include "support/HexBytes.h"

namespace {

const std::string EMPTY_RECORD =
    "00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 02 00 00 00 00 "
    "00 00 00 03 00 00 00 00 00 00 00 04 00 00 00 00";
// The nested record is announced with 0x2C = 44 bytes: 4 for its count and 8 for each of its five
// empty sections.
const std::string ONE_OF_EACH =
    "00 00 00 05 "
    "00 00 00 00 00 00 00 01 00 00 00 2C " +
    EMPTY_RECORD +
    " 00 00 00 01 00 00 00 01 00 00 00 07"
    " 00 00 00 02 00 00 00 01 FF FF FF FF FF FF FF FE"
    " 00 00 00 03 00 00 00 01 00 00 00 02 68 69"
    " 00 00 00 04 00 00 00 01 00 00 00 01 09";

Ref<Property> WithInts(const Array<int>& ints) {
    return New<Property>(nullptr, ints, nullptr, nullptr, nullptr);
}

template <class Record>
class StoredRecord : public testing::Test {};
using Records = testing::Types<Property, SecureProperty>;
TYPED_TEST_SUITE(StoredRecord, Records);

TYPED_TEST(StoredRecord, HasTheStoredForm) {
    EXPECT_EQ(ToHex(TypeParam().ToByteArray()), EMPTY_RECORD);
    const TypeParam record(Array<Ref<TypeParam>>(1), {7}, {-2}, {u"hi"}, {FromHex("09")});
    EXPECT_EQ(ToHex(record.ToByteArray()), ONE_OF_EACH);

    TypeParam loaded;
    loaded.Load(FromHex(ONE_OF_EACH));
    EXPECT_EQ(ToHex(loaded.ToByteArray()), ONE_OF_EACH);
    EXPECT_EQ(loaded.pros[0]->ints.Length(), 0);
}

TYPED_TEST(StoredRecord, RefusesDamage) {
    const Bytes whole = FromHex(ONE_OF_EACH);
    for (int length = 0; length < whole.Length(); ++length) {
        EXPECT_THROW(TypeParam().Load(FirstBytes(whole, length)), EOFException) << length;
    }
    // A count beyond the bytes at hand runs into the end of the data, while a negative one is
    // refused as a number.
    for (const std::string kind : {"00", "01", "02", "03", "04"}) {
        EXPECT_THROW(TypeParam().Load(FromHex("00 00 00 01 00 00 00 " + kind + " 7F FF FF FF")), EOFException);
        EXPECT_THROW(TypeParam().Load(FromHex("00 00 00 01 00 00 00 " + kind + " FF FF FF FF")), OverflowException);
    }
    // A text of length -1 is refused, whereas a binary item of length -1 loads as null in a test
    // below.
    EXPECT_THROW(TypeParam().Load(FromHex("00 00 00 01 00 00 00 03 00 00 00 01 FF FF FF FF")), NullReferenceException);
}

TEST(Property, RefusesEndlessNesting) {
    constexpr int LEVELS = 50'000;
    ByteArrayOutputStream os;
    // Written from the outside in, each level takes four integers, 16 bytes. The length in front
    // covers the levels below and the closing zero: 4 for the innermost, 49,999 * 16 + 4 = 799,988
    // for the outermost.
    for (int below = LEVELS - 1; below >= 0; --below) {
        for (const int number : {1, TypedRecord::TYPE_RECORD, 1, below * 16 + 4}) StreamUtil::WriteInt(os, number);
    }
    StreamUtil::WriteInt(os, 0);
    EXPECT_THROW(Property().Load(os.ToByteArray()), FormatException);
    // A plain record must still load after the refusal, so no depth may carry over from it.
    Property().Load(FromHex(ONE_OF_EACH));
}

TEST(Property, PresizedArraysKeepTheirLengthsAtEveryDepth) {
    const Property stored({WithInts({5}), WithInts({6})}, {1, 2, 3}, nullptr, {u"a", u"b"}, nullptr);
    const Ref<Property> defaults = WithInts({8, 8});
    Property loaded({defaults}, {9, 9}, {4}, {u""}, nullptr);
    loaded.Load(stored.ToByteArray());

    // Surplus items are dropped: 1, 2, 3 becomes 1, 2. What the stored record lacks keeps its
    // default: the 4, and the 8 behind the loaded 5.
    const Property expected({WithInts({5, 8})}, {1, 2}, {4}, {u"a"}, nullptr);
    EXPECT_EQ(ToHex(loaded.ToByteArray()), ToHex(expected.ToByteArray()));
    // Loading must not write through to the record that was passed in as the default.
    EXPECT_EQ(defaults->ints[0], 8);
}

TEST(Property, TakesSectionsInAnyOrderAndKeepsWhatCameBeforeACut) {
    Property record;
    // Kind 9 is unknown and is passed over without reading items for its count of 5. The last
    // section promises two integers but holds one, and that 7 stays in the record after the throw.
    EXPECT_THROW(record.Load(FromHex("00 00 00 03  00 00 00 04 00 00 00 01 FF FF FF FF  00 00 00 09 00 00 00 05 "
                                     "00 00 00 01 00 00 00 02 00 00 00 07")),
                 EOFException);
    EXPECT_FALSE(record.bins[0]);
    EXPECT_EQ(record.ints[0], 7);
}

TEST(SecureProperty, ACopySharesNumbersButNotTexts) {
    const SecureProperty source(nullptr, {1}, nullptr, {u"a"}, nullptr);
    SecureProperty copy(source);
    copy.strs[0]->Set(u"b");
    EXPECT_EQ(source.strs[0]->Get(), u"a");
    // The copy holds the same number objects, so loading into it also changes the source.
    copy.Load(WithInts({5, 6})->ToByteArray());
    EXPECT_EQ(source.ints[0]->Get(), 5);
}

TEST(SecureNumber, AReaderNeverPairsOneMaskWithAnotherWord) {
    SecureLong number = -5;
    EXPECT_NE(number.Generate(-5), -5);
    // The writer sets the same value again and again, so a reader that gets anything but -5 has
    // combined parts of two writes. The thread is stopped and joined when it leaves scope, also
    // after a failed assertion, and before the number it uses is gone.
    const std::jthread writer([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) number.Set(-5);
    });
    for (int i = 0; i < 200'000; ++i) ASSERT_EQ(number.Get(), -5);
}

}  // namespace
