/*
 * Checks font heights, the widths of texts as they will be drawn, and the parsing of format
 * strings. Language, pack scale and automatic layout are global, so each Font test calls StartIn
 * before it makes a font. The expected widths are the number of characters times the height in
 * use, as both sample characters are as wide as the font is high.
 */
#include "framework/text/Font.h"

#include <gtest/gtest.h>

#include "framework/cfg/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/text/Language.h"
#include "framework/text/TextFormat.h"

namespace {

// As a program starts: no pack scale, plain texts, and the language given.
void StartIn(int language) {
    Language::Reset();
    Graphics::SetAutoTextLayout(false);
    Config::LANGUAGE = language;
}

TEST(Font, SizesFollowPresetsAndThePackScale) {
    StartIn(Language::ENGLISH);
    Font font;
    EXPECT_EQ(font.GetHeight(), 12);
    // With presets on, 2 stands for a height of 30 and 1 for 24, but 3 is no preset and is taken
    // as the height itself, as 2 is with presets off.
    for (const auto& [size, preset, height] : {std::tuple(2, true, 30), {2, false, 2}, {3, true, 3}, {1, true, 24}}) {
        font.SetSize(size, preset);
        EXPECT_EQ(font.GetHeight(), height);
    }
    EXPECT_THROW(font.SetSize(-1, true), IndexOutOfRangeException);

    Font::SetScale(90);
    // A font takes the scale when it is made or adjusted: the clone has 24 * 0.9 cut to 21, while
    // the original stays at 24 until AdjustFontSize.
    EXPECT_EQ(font.Clone().GetHeight(), 21);
    EXPECT_EQ(font.GetHeight(), 24);
    font.AdjustFontSize(200);
    EXPECT_EQ(font.GetHeight(), 21);
}

TEST(Font, MeasuresWhatWillBeDrawn) {
    StartIn(Language::ENGLISH);
    Font font;
    EXPECT_EQ(font.StringWidth(u"冒険"), 24);
    // Built-in texts are translated before they are measured.
    EXPECT_EQ(font.StringWidthF(u"はい"), font.StringWidthF(u"Yes"));
    EXPECT_EQ(font.StringWidth(TextFormat::Create(u"10"), u"冒険"), 20);

    // Without automatic layout a tag is plain text and counts towards the width.
    EXPECT_GT(font.StringWidth(u"<co=ff0000>冒険</co>"), 60);
    Graphics::SetAutoTextLayout(true);
    EXPECT_EQ(font.StringWidth(u"<co=ff0000>冒険</co>"), 24);
    // The 1 in the format is a preset, so two characters of 24 make 48.
    EXPECT_EQ(font.StringWidth(TextFormat::Create(u"1"), u"<co=ff0000>冒険</co>"), 48);
    {
        // Inside the scope the two characters shrink to 10 each. The font's own height is still 12
        // afterwards.
        const LocalizeSettingScope shrinking(true);
        EXPECT_EQ(font.StringWidth(u"冒険"), 20);
        EXPECT_EQ(font.StringWidth(u"<co=ff0000>冒険</co>"), 20);
    }
    EXPECT_EQ(font.GetHeight(), 12);
    font.Dispose();
    EXPECT_EQ(font.StringWidth(u"冒険"), 0);
}

TEST(Font, JapaneseIgnoresFormatsAndShrinking) {
    StartIn(Language::JAPANESE);
    const LocalizeSettingScope shrinking(true);
    EXPECT_EQ(Font().StringWidth(TextFormat::Create(u"10"), u"冒険"), 24);
    EXPECT_EQ(Font().StringWidth(u"冒険"), 24);
}

TEST(TextFormat, AppliesEachPieceThatIsGiven) {
    struct Case {
        const char16_t* format;
        int font;
        float x, y;
        int anchor;
    };
    // An empty piece keeps the value passed in, a sign or operator changes it, and a bare number
    // replaces it. Results are cut to one decimal: 20 + 1.25 gives 21.2 and 1.99 gives 1.9. A
    // fifth piece is ignored.
    for (const Case& c : {Case{u"", -1, 10, 20, 17}, Case{u"10,,+1.25", 10, 10, 21.2f, 17},
                          Case{u" ,-2.5, *2,32", -1, 7.5f, 40, 33}, Case{u",1.99,/4,34,x", -1, 1.9f, 5, 34}}) {
        SCOPED_TRACE(String(c.format));
        const Ref<TextFormat> format = TextFormat::Create(c.format);
        EXPECT_EQ(format->GetFont(), c.font);
        EXPECT_FLOAT_EQ(format->GetX(10), c.x);
        EXPECT_FLOAT_EQ(format->GetY(20), c.y);
        EXPECT_EQ(format->GetAnchor(Graphics::ANCHOR_DEFAULT), c.anchor);
    }
    EXPECT_THROW(TextFormat::Create(u"9,+x"), FormatException);
}

}  // namespace
