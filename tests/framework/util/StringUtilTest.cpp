/*
 * Checks splitting, replacing, marker filling, padding and the choice of encoding on short texts.
 * Split results are compared through Shown, whose brackets make empty pieces and leftover blanks
 * visible.
 */
#include "framework/util/StringUtil.h"

#include <gmock/gmock.h>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/StringEx.h"
#include "support/HexBytes.h"

namespace {

String Shown(const Array<String>& pieces) {
    String text;
    for (const String& piece : pieces) text += Concat(u'[', piece, u']');
    return text;
}

TEST(StringUtil, Splits) {
    // Trimming takes blanks and the control character but not the ideographic space, and empty
    // pieces stay, also the last.
    EXPECT_EQ(Shown(StringUtil::Split(u" a ,\u3000b\b,, c,", u",")), u"[a][\u3000b][][c][]");
    EXPECT_EQ(Shown(StringUtil::Split(u" a <><> <>c", u"<>", true)), u"[a][c]");
    EXPECT_EQ(Shown(StringUtil::Split(u"", u",")), u"");
    EXPECT_EQ(Shown(StringUtil::Split(u"abc", u"")), u"[abc]");
    // With escapes on, a doubled backslash gives one and an escaped comma does not split. The
    // unknown escape \q vanishes whole, as does a lone backslash at the end.
    EXPECT_EQ(Shown(StringUtil::Split(uR"(x\\,x\t\,y,a\qb\)", u",", false, false, true)), u"[x\\][x\t,y][ab]");

    EXPECT_TRUE(std::ranges::equal(StringUtil::SplitIntegers(u"1&&-2& 3", u"&"), FixedArray{1, -2, 3}));
    EXPECT_THROW(StringUtil::SplitIntegers(u"1&x", u"&"), FormatException);

    ByteArrayInputStream lines(StringEx::GetBytes(u"a\r\n b\n"));
    // Lines end at the line feed alone, so the carriage return stays in the piece.
    EXPECT_EQ(Shown(StringUtil::LoadStringArray(lines, false)), u"[a\r][ b][]");
}

TEST(StringUtil, ReplacementsCascadeButAlwaysEnd) {
    // The result is searched again: ,,, becomes ,0,, and then ,0,0,.
    EXPECT_EQ(StringUtil::Replace(u",,,", u",,", u",0,"), u",0,0,");
    EXPECT_EQ(StringUtil::Replace(u"&&&&", u"&&", u"&"), u"&");
    EXPECT_EQ(StringUtil::Replace(u"xaaabbb", u"ab", u""), u"x");
    EXPECT_EQ(StringUtil::Replace(u"abc", u"", u"x"), u"abc");
    // A replacement that contains its own pattern is not searched again, or this would never end.
    EXPECT_EQ(StringUtil::Replace(u"aba", u"a", u"aa"), u"aabaa");
    EXPECT_EQ(StringUtil::Replace(u"<0> <1> <2>", u"(<0>)\tB"), u"(<0>) B <2>");
}

// What a piece brings is shown as it is; markers without a piece, and what only looks like one, stay.
TEST(StringUtil, FillsEachMarkerOnceWithItsPieceAsItStands) {
    const Vector<String> pieces = {u"/a\tb/<1>", u"x"};
    EXPECT_EQ(StringUtil::Fill(u"<0>: <1>", pieces), u"/a\tb/<1>: x");
    EXPECT_EQ(StringUtil::Fill(u"<1><0><1>", pieces), u"x/a\tb/<1>x");
    // Of the doubled bracket only the second opens the marker; the first stays as text.
    EXPECT_EQ(StringUtil::Fill(u"<2> <a> <> <<0> 1<", pieces), u"<2> <a> <> </a\tb/<1> 1<");
    EXPECT_EQ(StringUtil::Fill(u"<0>", {}), u"<0>");
}

TEST(StringUtil, PadsByUtf8Bytes) {
    EXPECT_EQ(StringUtil::FormatString(u"5", 3, u'0'), u"005");
    EXPECT_EQ(StringUtil::FormatString(u"1234", 3), u"1234");
    EXPECT_EQ(StringUtil::FormatString(u"あ", 5), u"  あ");
    // The fill character takes 3 bytes, so 1 + 3 = 4 falls short of 5 and a second one goes beyond
    // it.
    EXPECT_EQ(StringUtil::FormatString(u"a", 5, u'＊', true), u"a＊＊");
}

TEST(StringUtil, TakesOnlyInvalidUtf8ForShiftJis) {
    EXPECT_EQ(StringUtil::GetString(FromHex("93 FA 96 7B")), u"日本");
    // A replacement character that is properly encoded is no sign of broken UTF-8.
    EXPECT_EQ(StringUtil::GetString(StringEx::GetBytes(u"日本\uFFFD")), u"日本\uFFFD");
    EXPECT_EQ(StringUtil::GetCode(Bytes(0)), u"UTF-8");
}

}  // namespace
