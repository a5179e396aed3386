/*
 * Checks how TextLayout splits a string into styled blocks and where it places them, without
 * drawing anything. Lay sets the box and then the text; Texts and Positions read the blocks that
 * resulted. Anchor, colour, line space and speed are set before Lay, so that the layout is made
 * with them. Later tests cover shrinking, the timed reveal on a virtual clock and the cache of
 * recent layouts.
 */
#include "framework/text/TextLayout.h"

#include <gmock/gmock.h>

#include "framework/cfg/Config.h"
#include "framework/compat/ScopeExit.h"
#include "framework/graphics/Graphics.h"
#include "framework/text/Language.h"
#include "support/VirtualClock.h"

namespace {

using testing::ElementsAre;

// A kanji is exactly as wide as its font is high, which makes positions easy to work out.
class TextLayoutTest : public testing::Test {
protected:
    // The language is decided afresh, as at a program's start.
    TextLayoutTest() {
        Language::Reset();
        Config::LANGUAGE = Language::ENGLISH;
    }

    // The result refers to the layout's own blocks, so it shows the latest text and must not be
    // kept across another Lay. The default sizes of -1 mean no box: the text is then placed around
    // the origin.
    const std::vector<TextLayout::TextBlock>& Lay(const String& text, float width = -1, float height = -1) {
        layout_.SetSize(width, height);
        layout_.SetText(text);
        return layout_.textBlocks_;
    }

    std::vector<String> Texts() const {
        std::vector<String> texts;
        for (const auto& block : layout_.textBlocks_) texts.push_back(block.text_);
        return texts;
    }

    std::vector<std::pair<float, float>> Positions() const {
        std::vector<std::pair<float, float>> positions;
        for (const auto& block : layout_.textBlocks_) positions.emplace_back(block.x_, block.y_);
        return positions;
    }

    // Declared before the layout, so the clock exists when the layout is made and outlives it.
    VirtualClock clock_;
    TextLayout layout_{false, true};
};

auto At(float x, float y) {
    return std::pair(x, y);
}

TEST_F(TextLayoutTest, TagsStyleTheBlocksAfterThem) {
    layout_.SetColor(Graphics::RED);
    // Colours come in hex or decimal, with spaces allowed: 3366FF is 51, 102, 255. The </co> after
    // b returns to the layout's red, not to the outer 3366FF, so colours do not nest. A pictograph
    // is a block with empty text that still counts as one in the length of 5.
    const auto& blocks = Lay(u"<co=3366FF>a<co=60, 100,200>b</co><st=1><bo=ffffff>c</bo></st><pic=heart,2>d");
    ASSERT_THAT(Texts(), ElementsAre(u"a", u"b", u"c", u"", u"d"));
    EXPECT_EQ(blocks[0].color_, Graphics::GetColorOfRGB(51, 102, 255));
    EXPECT_EQ(blocks[1].color_, Graphics::GetColorOfRGB(60, 100, 200));
    EXPECT_EQ(blocks[2].color_, Graphics::RED);
    EXPECT_EQ(blocks[2].font_.GetStyle(), Font::STYLE_BOLD);
    EXPECT_EQ(blocks[2].borderColor_, Graphics::WHITE);
    EXPECT_TRUE(blocks[3].isPictograph_);
    EXPECT_EQ(blocks[4].borderColor_, std::nullopt);
    EXPECT_EQ(layout_.length_, 5);
    // Only complete colour tags go; the empty <co=> and the si tag stay.
    EXPECT_EQ(TextLayout::RemoveColorTag(u"<<co=3366ff>a</co><co=><si=1>"), u"<a<co=><si=1>");
}

TEST_F(TextLayoutTest, UnreadableTagsNeverFail) {
    layout_.SetColor(Graphics::RED);
    // A colour that cannot be read becomes black, not the layout's red, while a bad style or size
    // leaves a plain font of 12.
    for (const char16_t* text : {u"<st=3><si=-4><co=9,x,9>a", u"<st=-1><si=x><co=fffffffff>a"}) {
        const TextLayout::TextBlock block = Lay(text).at(0);
        EXPECT_EQ(block.color_, Graphics::BLACK);
        EXPECT_EQ(block.font_.GetStyle(), Font::STYLE_PLAIN);
        EXPECT_EQ(block.font_.GetHeight(), 12);
    }
    // An unknown tag and a final < are ordinary text.
    Lay(u"a<zz>b<");
    EXPECT_THAT(Texts(), ElementsAre(u"a<zz>b<"));
    // With 32 characters before its > this is too long for a tag: the < is lost and the rest
    // becomes a block of its own.
    const String far = Concat(String(32, u'x'), u'>');
    Lay(Concat(u"a<", far));
    EXPECT_THAT(Texts(), ElementsAre(u"a", far));
}

TEST_F(TextLayoutTest, LargeTextRaisesItsLineAndSmallTextIsCentredInIt) {
    layout_.SetLineSpace(4);
    Lay(u"山<si=2>川川川</si>田<br>森");
    EXPECT_THAT(Texts(), ElementsAre(u"山", u"川川川", u"田", u"森"));
    // The si=2 characters are 30 high and wide. Smaller ones on that line sit (30 - 12) / 2 = 9
    // lower, and 田 starts at 12 + 3 * 30 = 102. The next line begins at 30 + 4 = 34 and ends at
    // 46.
    EXPECT_THAT(Positions(), ElementsAre(At(0, 9), At(12, 0), At(102, 9), At(0, 34)));
    EXPECT_EQ(layout_.GetHeight(), 46);
    EXPECT_EQ(layout_.GetTextWidthF(), 114);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWhereTheTranslationHasThem) {
    // The box holds four characters. 川川 and 川 are separate blocks but one word, since no space
    // divides them, so they move to the second line together.
    Language::SetTextTable({{u"鍵", u"山山 <co=ff0000>川川</co>川 田"}});
    Lay(u"鍵", 48);
    EXPECT_THAT(Texts(), ElementsAre(u"山山 ", u"川川", u"川 ", u"田"));
    EXPECT_THAT(Positions(), ElementsAre(At(0, 0), At(0, 12), At(24, 12), At(0, 24)));

    Lay(u"山山 川", 24);
    EXPECT_THAT(Texts(), ElementsAre(u"山山", u"川")) << "a space at the break is dropped";
    // The first word needs 48 of 36, so lines are filled character by character from then on, and
    // even 川川, which would fit on a line, is split.
    Lay(u"山山山山 川川", 36);
    EXPECT_THAT(Texts(), ElementsAre(u"山山山", u"山 川", u"川")) << "a first word that is too wide ends word wrapping";
    // Each of these characters is a surrogate pair; a break must fall between pairs, never inside
    // one.
    Lay(u"\U00020B9F\U00020B9F", 13);
    EXPECT_THAT(Texts(), ElementsAre(u"\U00020B9F", u"\U00020B9F"));
}

// A first word wider than the box is broken where the box ends, and begins on the first line: in a box of one line,
// what fits of it is drawn there.
TEST_F(TextLayoutTest, AFirstWordWiderThanTheBoxBeginsOnTheFirstLine) {
    Lay(u"山山山山 川川", 36);
    EXPECT_THAT(Positions(), ElementsAre(At(0, 0), At(0, 12), At(0, 24)));
    EXPECT_EQ(layout_.GetHeight(), 36);

    // The second line lies below the box, yet its block is kept.
    Lay(u"山山山山", 36, 12);
    EXPECT_THAT(Texts(), ElementsAre(u"山山山", u"山"));
    EXPECT_THAT(Positions(), ElementsAre(At(0, 0), At(0, 12)));
}

TEST_F(TextLayoutTest, JapaneseWrapsAtAnyCharacter) {
    Config::LANGUAGE = Language::JAPANESE;
    // By words, 川川川 would move down whole, as it fits a line of its own; here two of its
    // characters stay beside 山.
    Lay(u"山 川川川", 45);
    EXPECT_THAT(Texts(), ElementsAre(u"山 川川", u"川"));
}

TEST_F(TextLayoutTest, AlignsInTheBoxOrAroundTheOrigin) {
    layout_.SetAnchor(Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    Lay(u"山山\n川", 100, 50);
    // The lines are 24 and 12 wide: (100 - 24) / 2 = 38 and (100 - 12) / 2 = 44. Together they are
    // 24 high, so they start at (50 - 24) / 2 = 13.
    EXPECT_THAT(Positions(), ElementsAre(At(38, 13), At(44, 25)));
    EXPECT_FALSE(layout_.overArea_);
    Lay(u"山山\n川", 100, 20);
    // In a height of 20 centring would give -2; the start is held at 0 and the overflow is flagged
    // instead.
    EXPECT_THAT(Positions(), ElementsAre(At(38, 0), At(44, 12)));
    EXPECT_TRUE(layout_.overArea_);
    Lay(u"山山\n川");
    EXPECT_THAT(Positions(), ElementsAre(At(-12, -12), At(-6, 0)));
    // The tag overrides the anchor. Of l and r the right side wins: 100 - 24 = 76, and the bottom
    // gives 50 - 12 = 38.
    Lay(u"<po=lrb>山山", 100, 50);
    EXPECT_THAT(Positions(), ElementsAre(At(76, 38)));
}

TEST_F(TextLayoutTest, ShrinksUntilTheTextFits) {
    layout_.autoScale_ = true;
    // At 12 and at 11 only three characters fit in 40, which makes three lines, too high for 20.
    // At 10 there are two lines of four. The layout's own font keeps its 12; only the rendering
    // size shrinks.
    Lay(u"山山山山山山山山", 40, 20);
    EXPECT_EQ(layout_.GetRenderingFontSize(), 10);
    EXPECT_EQ(layout_.font_.GetHeight(), 12);

    // Thirty-one lines do not fit in 20 even at size 1, where shrinking stops and the text is left
    // too high.
    Lay(String(30, u'\n') + u"山", 40, 20);
    EXPECT_EQ(layout_.GetRenderingFontSize(), 1);
    EXPECT_EQ(layout_.height_, 31);

    // On a single line the width decides: five characters take 45 at size 9 and 40 at size 8.
    layout_.multiLine_ = false;
    Lay(u"山山山山山", 40, 20);
    EXPECT_EQ(layout_.GetRenderingFontSize(), 8);
}

TEST_F(TextLayoutTest, ShrinkingEndsUnderAnyFontScale) {
    const ScopeExit restore([] { Font::SetScale(100); });  // the next test's layout takes the scale when it is made
    for (const int scale : {1, 30, 85, 101, 120, 400, 2'000'000'000}) {
        for (const bool multiLine : {false, true}) {
            Font::SetScale(scale);
            TextLayout layout(true, true);
            layout.multiLine_ = multiLine;
            layout.SetSize(5, 5);
            // This text cannot fit a box of 5 by 5, so shrinking runs to its limit. Above a scale
            // of 400 the test asks only that SetText returns.
            layout.SetText(String(200, u'山'));
            if (scale <= 400) {
                EXPECT_LE(layout.GetLineHeight(), layout.font_.GetHeight()) << scale;
                EXPECT_GE(layout.GetLineHeight(), 0) << scale;
            }
        }
    }
}

TEST_F(TextLayoutTest, RevealsWithTimeAndBlinksWithFrames) {
    layout_.SetSpeed(1000);
    Lay(u"<bl=2>abcdefg");
    EXPECT_EQ(layout_.pos_, 0);
    std::vector<std::pair<int, int>> frames;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(layout_.IsEnd());
        layout_.Frame();
        frames.emplace_back(layout_.pos_, layout_.textBlocks_[0].blinkCnt_);
        clock_.Advance(50);
    }
    // A character is worth 1000. Each Frame adds 1500, the first one included, and the last stops
    // at 7000 instead of 7500. The blink count goes by frames, not time, and returns to 0 after 3.
    EXPECT_EQ(frames, (std::vector<std::pair<int, int>>{{1500, 1}, {3000, 2}, {4500, 3}, {6000, 0}, {7000, 1}}));

    Lay(u"abcdefg");
    layout_.Flush();
    layout_.Frame();
    EXPECT_TRUE(layout_.IsEnd());
}

TEST_F(TextLayoutTest, TheCacheKeepsTheLastTwentyLayouts) {
    // The lookup must pass the same settings that measuring uses, or it would miss the entry.
    // Measuring is what fills the cache.
    const auto cached = [](int n) {
        return TextLayout::SearchCache(Concat(n), 1000, 12, Graphics::BLACK, 0, Graphics::ANCHOR_DEFAULT, 0, 100);
    };
    const auto measure = [](int n) { Font().StringWidth2(nullptr, Concat(n)); };
    measure(0);
    const Ref<TextLayout> first = cached(0);
    ASSERT_TRUE(first);
    // Measuring 0 again adds no second entry, so these twenty texts just fit and the first layout
    // is still the same object.
    for (int n = 0; n < 20; ++n) measure(n);
    EXPECT_TRUE(cached(0) == first);
    // The twenty-first text pushes out 0, although 0 was looked up a moment ago: a lookup does not
    // renew an entry.
    measure(20);
    EXPECT_FALSE(cached(0));
    EXPECT_TRUE(cached(1));
}

}  // namespace
