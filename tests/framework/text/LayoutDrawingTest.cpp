/*
 * Draws layouts into a picture and measures where pixels of one exact colour ended up. Show paints
 * a navy ground and draws the layout at logical position 10, 10 under a scale in percent. At scale
 * 200 a length doubles, so text starts at pixel 20 and a full-width character of 12 takes 24
 * pixels; the expected numbers are built from that. The last test measures and lays out on a
 * worker instead of drawing.
 */
#include <gtest/gtest.h>

#include "framework/graphics/Graphics.h"
#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "support/TestApplication.h"

namespace {

constexpr uint32_t RED = 0xFF0000;
constexpr uint32_t WHITE = 0xFFFFFF;

// The bounds of the pixels that have exactly one colour; empty when there is none.
Rectangle BoundsOf(const platform::Picture& picture, uint32_t rgb) {
    std::optional<Rectangle> bounds;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.RgbAt(x, y) != rgb) continue;
            if (!bounds) bounds = Rectangle::OfSize(x, y, 1, 1);
            // Rows are visited from top to bottom, so the first match fixes the top and the
            // current row always gives the bottom; only left and right need comparing.
            bounds->Set(std::min(bounds->left, x), bounds->top, std::max(bounds->right, x + 1), y + 1);
        }
    }
    return bounds.value_or(Rectangle());
}

class LayoutDrawing : public testing::Test {
protected:
    platform::Picture Show(TextLayout& layout, float scale) {
        return app_.Draw([&](Graphics& g) {
            g.Scale(scale);
            // Navy is neither of the colours searched for, so a match can come only from the
            // layout.
            g.SetColor(Graphics::NAVY);
            g.FillRect(0, 0, 480, 800);
            layout.Draw(g, 10, 10);
        });
    }

    TestApplication app_;
};

TEST_F(LayoutDrawing, ShowsOnlyWhatIsRevealedAndNotBlinkedOff) {
    TextLayout layout;
    layout.SetColor(Graphics::RED);
    layout.SetText(u"■■<bl=2>■");
    // Nothing is revealed before the first Frame, which shows one character, 24 pixels wide. Flush
    // reveals the other two, 72 in all. The next Frame brings bl=2 into its hidden phase, and the
    // last character goes, leaving 48.
    EXPECT_EQ(BoundsOf(Show(layout, 200), RED).Width(), 0);
    layout.Frame();
    EXPECT_NEAR(BoundsOf(Show(layout, 200), RED).right, 20 + 24, 4);
    layout.Flush();
    EXPECT_NEAR(BoundsOf(Show(layout, 200), RED).right, 20 + 72, 4);
    layout.Frame();
    EXPECT_NEAR(BoundsOf(Show(layout, 200), RED).right, 20 + 48, 4);
}

TEST_F(LayoutDrawing, AWhiteOutlineIsDrawn) {
    TextLayout layout;
    layout.SetText(u"<bo=ffffff><co=ff0000>■");
    layout.Flush();
    const platform::Picture picture = Show(layout, 200);
    const Rectangle ink = BoundsOf(picture, RED);
    const Rectangle outline = BoundsOf(picture, WHITE);
    // One logical pixel on each side, and perhaps a soft edge that the nine passes fill in.
    EXPECT_NEAR(outline.Width(), ink.Width() + 5, 1);
    EXPECT_NEAR(outline.Height(), ink.Height() + 5, 1);
}

TEST_F(LayoutDrawing, ABlockIsShownAsItWasLaidOutEvenWhenItSpellsAKey) {
    // The layout's whole text is not a key, but its first block is. If drawing looked the block up
    // again, six wide letters would push the red far past pixel 44.
    Language::SetTextTable({{u"■", u"WWWWWW"}});
    TextLayout layout;
    layout.SetText(u"<co=ff0000>■</co>■");
    layout.Flush();
    const Rectangle ink = BoundsOf(Show(layout, 200), RED);
    EXPECT_GT(ink.Width(), 10);
    EXPECT_NEAR(ink.right, 20 + 24, 4);
    // The table outlives this test, and a later layout containing ■ would be translated.
    Language::ClearTextTable();
}

TEST_F(LayoutDrawing, AShrunkTextStaysWholeWhenTheScaleChanges) {
    TextLayout layout;
    // Eight characters of 12 need three lines in a width of 40, which is 36 high. At size 10 they
    // make two lines of four and fill the box exactly, so the red one ends near 50, 30 in logical
    // units.
    layout.SetSize(40, 20);
    layout.SetText(u"■■■■■■■<co=ff0000>■");
    layout.Flush();
    for (const float scale : {200.0f, 337.0f, 100.0f}) {
        const Rectangle last = BoundsOf(Show(layout, scale), RED);
        // Dividing by the scale turns pixels back into logical units, so one expectation serves
        // all three scales.
        EXPECT_NEAR(last.right * 100 / scale, 49, 1.5) << scale;
        EXPECT_NEAR(last.bottom * 100 / scale, 29, 1.5) << scale;
        EXPECT_TRUE(layout.IsEnd());
    }
}

TEST_F(LayoutDrawing, ATooWideLineIsCutAtTheBoxEvenWithoutAHeight) {
    const platform::Picture picture = app_.Draw([](Graphics& g) {
        g.Scale(200);
        TextLayout::Draw(g, u"■■■■", 10, 10, 30, TextLayout::UNBOUNDED, Graphics::RED, 0, 0);
    });
    // The four characters need 48 but the box ends at 10 + 30 = 40, which is pixel 80. The cut is
    // sharp, so no tolerance is needed.
    EXPECT_EQ(BoundsOf(picture, RED).right, 80);
}

TEST_F(LayoutDrawing, AWorkerCanMeasureAndLayOut) {
    TextLayout layout;
    int width = 0;
    // Both results are read right after this call, so it has to return only once the worker is
    // done.
    app_.RunOnWorker([&] {
        width = Font().StringWidth(u"冒険");
        layout.SetText(u"冒険<br>者");
    });
    EXPECT_EQ(width, 24);
    EXPECT_EQ(layout.GetHeight(), 24);
}

}  // namespace
