/*
 * Checks decoding and encoding of text, prefix tests, number parsing and URL encoding. Bytes are
 * written as hex text, and the URL pairs are run in both directions. The type of the exception is
 * part of what is checked: malformed text, numbers out of range and unknown encodings are told
 * apart.
 */
#include <gmock/gmock.h>

#include "framework/compat/JFloat.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JLong.h"
#include "framework/compat/JString.h"
#include "framework/compat/StringEx.h"
#include "framework/compat/URLDecoder.h"
#include "framework/compat/URLEncoder.h"
#include "support/HexBytes.h"

namespace {

TEST(JString, DecodesShiftJis) {
    const auto decode = [](const char* hex) { return JString::New(FromHex(hex), u"shift_jis"); };
    EXPECT_EQ(decode("82 A0 41 B1 5C 87 40"), u"あAｱ\\①");
    EXPECT_EQ(decode("80"), String(1, 0));
    // An undefined pair costs only its lead byte, which becomes a null character; 40 is then read
    // by itself as "@".
    EXPECT_EQ(decode("ED 40"), Concat(u'\0', u'@'));
    EXPECT_EQ(decode("41 82"), Concat(u'A', u'\0')) << "a lead byte in the last position";

    int defined = 0;
    // The counter is an int because a 16-bit one would wrap at 0xFFFF and never end the loop. Zero
    // means that a code is undefined.
    for (int code = 0; code <= 0xFFFF; ++code) defined += JString::GetUnicode(static_cast<uint16_t>(code)) != 0;
    EXPECT_EQ(defined, 7914);
}

TEST(JString, UsesTheSystemsOtherEncodings) {
    EXPECT_EQ(JString::New(FromHex("E9"), u"ISO-8859-1"), u"é");
    EXPECT_EQ(JString::New(FromHex("41 FF 42"), u"US-ASCII"), u"A\uFFFDB");
    // The emoji is two UTF-16 units but becomes a single question mark, 3F.
    EXPECT_EQ(ToHex(JString::GetBytes(u"あ😀A", u"Shift_JIS")), "82 A0 3F 41");
    EXPECT_THROW(JString::New(FromHex("41"), u"no-such-set"), ArgumentException);
}

TEST(StringEx, TestsAPrefixAtAnOffset) {
    EXPECT_TRUE(StringEx::StartsWith(u"abc", u"bc", 1));
    EXPECT_FALSE(StringEx::StartsWith(u"abc", u"bcd", 1));
    EXPECT_FALSE(StringEx::StartsWith(u"abc", u"a", 7));
    // An offset beyond the end is no error, and an empty prefix matches even there.
    EXPECT_TRUE(StringEx::StartsWith(u"abc", u"", 7));
    EXPECT_THROW(StringEx::StartsWith(u"abc", u"a", -1), ArgumentOutOfRangeException);
}

TEST(Numbers, ParseWholeTextsOnly) {
    EXPECT_EQ(JInteger::ParseInt(u" +42\r"), 42);
    EXPECT_EQ(JInteger::ParseInt(u"-2147483648"), INT32_MIN);
    // Hexadecimal digits give the bit pattern, so eight f's are -1 and not an overflow.
    EXPECT_EQ(JInteger::ParseInt(u"ffffffff", 16), -1);
    EXPECT_EQ(JInteger::ParseInt(u"17", 8), 17);
    EXPECT_EQ(JLong::ParseLong(u"-9000000000"), -9'000'000'000);
    EXPECT_EQ(JFloat::ParseFloat(u"-1.5e2"), -150);
    EXPECT_EQ(JInteger::ToHexString(-1), u"ffffffff");
    EXPECT_EQ(JInteger::ToHexString(0), u"0");

    // Spaces may surround a number but not split it, one sign is the limit, and the full-width
    // digit at the end does not count as a digit.
    for (const char16_t* text : {u"", u" ", u"7f", u"1 2", u"+-1", u"1.0", u"１"}) {
        EXPECT_THROW(JInteger::ParseInt(text), FormatException) << String(text);
    }
    for (const char16_t* text : {u"-1", u"+1", u"0x1"}) EXPECT_THROW(JInteger::ParseInt(text, 16), FormatException);
    EXPECT_THROW(JInteger::ParseInt(u"2147483648"), OverflowException);
    EXPECT_THROW(JFloat::ParseFloat(u"1.5x"), FormatException);
}

TEST(UrlEncoding, EncodesLettersTooAndKeepsPairsWhole) {
    // Letters and digits are escaped as well, byte by byte in UTF-8, while - _ . * stay as they
    // are. The emoji's two units form one sequence of four bytes.
    for (const auto& [plain, encoded] : {std::pair<String, String>{u"a b", u"%61+%62"},
                                         {u"A-Z_0.9*", u"%41-%5A_%30.%39*"},
                                         {u"あ+", u"%E3%81%82%2B"},
                                         {u"😀", u"%F0%9F%98%80"}}) {
        EXPECT_EQ(URLEncoder::Encode(plain), encoded);
        EXPECT_EQ(URLDecoder::Decode(encoded), plain);
    }
    // Decoding also takes characters that were never escaped and passes them through, apart from
    // the plus, which becomes a space.
    EXPECT_EQ(URLDecoder::Decode(u"ab+😀"), u"ab 😀");
    EXPECT_EQ(URLEncoder::Encode(u"あ", u"Shift_JIS"), u"%82%A0");
    EXPECT_THROW(URLDecoder::Decode(u"%4"), ArgumentOutOfRangeException);
    EXPECT_THROW(URLDecoder::Decode(u"%zz"), FormatException);
}

}  // namespace
