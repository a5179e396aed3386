/*
 * Checks that measuring, laying out and rasterising text agree for the default font. PictureOf
 * carries a placed glyph's key from Layout to Rasterize, and InkOf sums that bitmap's coverage so
 * that styles compare by number. Many expectations are ratios or bounds rather than fixed values.
 */
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <numeric>

namespace platform {
namespace {

constexpr FontStyle NORMAL = FontStyle::Normal;

Font& DefaultFont() {
    return *Font::Load("Fonts/default");
}

GlyphBitmap PictureOf(std::u16string_view character, int size, FontStyle style) {
    std::vector<PlacedGlyph> glyphs;
    DefaultFont().Layout(character, size, style, glyphs);
    return DefaultFont().Rasterize(glyphs.at(0).key);
}

int InkOf(const GlyphBitmap& bitmap) {
    return std::accumulate(bitmap.coverage.begin(), bitmap.coverage.end(), 0);
}

TEST(PlatformFont, WidthsFollowTheSizeAndTheWidestLine) {
    Font& font = DefaultFont();
    EXPECT_EQ(Font::Load("Fonts/default-fr"), nullptr);
    // Each character advances by the full size, 3 * 24 = 72; with line breaks the widest line
    // counts, not the sum.
    EXPECT_EQ(font.Measure(u"冒険者", 24, NORMAL), 72);
    EXPECT_EQ(font.Measure(u"冒\n冒険者\n冒険", 24, NORMAL), 72);
    EXPECT_EQ(font.Measure(u"a b", 24, NORMAL), font.Measure(u"a.b", 24, NORMAL));
    EXPECT_FLOAT_EQ(font.Measure(u"Village", 36, NORMAL), 3 * font.Measure(u"Village", 12, NORMAL));
    EXPECT_GT(font.Measure(u"Village", 24, FontStyle::Bold), font.Measure(u"Village", 24, NORMAL));
    EXPECT_EQ(font.Measure(u"Village", 0, NORMAL), 0);
    for (const char16_t* odd : {u"\U0010FFFD", u"\xD800", u"ﾒ", u"¥"}) EXPECT_GT(font.Measure(odd, 24, NORMAL), 0);
}

TEST(PlatformFont, PlacesGlyphsWhereTheyWereMeasured) {
    std::vector<PlacedGlyph> glyphs;
    DefaultFont().Layout(u"Inn 宿\n宿", 40, NORMAL, glyphs);
    // Neither the space nor the line break yields a glyph, so index 3 is the first kanji and index
    // 4 the second line's.
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_NEAR(glyphs[3].x, DefaultFont().Measure(u"Inn ", 40, NORMAL), 1);
    EXPECT_EQ(glyphs[4].x, 0);
    EXPECT_GE(glyphs[4].y - glyphs[3].y, 40);

    const GlyphBitmap kanji = DefaultFont().Rasterize(glyphs[3].key);
    EXPECT_GT(kanji.height, 32);
    EXPECT_GE(glyphs[3].y + kanji.top, 0);
    EXPECT_LE(glyphs[3].y + kanji.top + kanji.height, 40);

    // The vector still holds five glyphs here, so Layout must empty it even when it places
    // nothing.
    DefaultFont().Layout(u"A", 100'000, NORMAL, glyphs);
    EXPECT_TRUE(glyphs.empty());
}

TEST(PlatformFont, StylesChangeThePicture) {
    const GlyphBitmap plain = PictureOf(u"l", 48, NORMAL);
    EXPECT_GT(InkOf(PictureOf(u"l", 48, FontStyle::Bold)), InkOf(plain) * 5 / 4);
    EXPECT_GT(PictureOf(u"l", 48, FontStyle::Italic).width, plain.width + 3);
}

}  // namespace
}  // namespace platform
