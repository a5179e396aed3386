/*
 * Checks where text lands, how large and in what colour, by rendering it and measuring the ink or
 * comparing whole pictures. DrawWhite sets the colour and runs the drawing in one application
 * frame; Brightest picks a pixel from the solid part of a glyph. Several tests draw the same text
 * by two routes, such as scaled against large or through an image against directly, and expect
 * identical pixels. Others check that drawing leaves the caller's colour and font alone.
 */
#include "framework/graphics/DrawingTest.h"

namespace {

class TextDrawing : public DrawingTest {
protected:
    platform::Picture DrawWhite(const std::function<void(Graphics&)>& draw) {
        return app.Draw([&](Graphics& g) {
            g.SetColor(Graphics::WHITE);
            draw(g);
        });
    }

    static platform::Pixel Brightest(const platform::Picture& picture) {
        // The edges of glyphs blend with the background, so the largest channel sum is what finds
        // the undiluted text colour.
        return std::ranges::max(picture.pixels, {}, [](platform::Pixel p) { return p.r + p.g + p.b; });
    }
};

TEST_F(TextDrawing, AnchorsMoveTheTextByItsWidthAndHeight) {
    float width = 0;
    const auto bounds = [&](int anchor) {
        return InkBounds(DrawWhite([&](Graphics& g) {
            g.PushFont(20);
            // Written from inside the frame, so width is valid once bounds has been called.
            width = g.GetFont().StringWidthF(u"HEH");
            g.DrawString(u"HEH", 100, 100, anchor);
        }));
    };
    const Rectangle topLeft = bounds(Graphics::ANCHOR_DEFAULT);
    EXPECT_NEAR(topLeft.left, 101, 2);
    EXPECT_NEAR(topLeft.right, 100 + width, 3);
    EXPECT_GE(topLeft.top, 100);
    EXPECT_LE(topLeft.bottom, 120);

    const Rectangle centered = bounds(Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    // Glyphs leave a margin beside their ink, so the shift is measured from the first result and
    // not from x = 100. Vertically it is exact: half of the font size 20 for the middle, all of it
    // for the bottom.
    EXPECT_NEAR(centered.left, topLeft.left - width / 2, 0.5);
    EXPECT_EQ(centered.top, topLeft.top - 10);
    const Rectangle bottomRight = bounds(Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
    EXPECT_NEAR(bottomRight.left, topLeft.left - width, 0.5);
    EXPECT_EQ(bottomRight.top, topLeft.top - 20);
}

TEST_F(TextDrawing, IsRasterisedAtTheSizeThatItHasOnTheScreen) {
    const platform::Picture scaled = DrawWhite([](Graphics& g) {
        // At three times the size, position (10, 10) becomes (30, 30) and the default font of 12
        // becomes 36, which the second picture uses directly.
        g.Scale(300);
        g.DrawString(u"Inn 宿", 10, 10);
    });
    const platform::Picture large = DrawWhite([](Graphics& g) {
        g.PushFont(36);
        g.DrawString(u"Inn 宿", 30, 30);
    });
    // Keeps two blank pictures from passing as equal.
    EXPECT_GT(InkBounds(large).Width(), 60);
    EXPECT_TRUE(scaled.pixels == large.pixels);
}

TEST_F(TextDrawing, RenderModesDarkenOrFadeIt) {
    const auto brightest = [&](int op) {
        return Brightest(DrawWhite([&](Graphics& g) {
            g.GLClear(false, true, false, Graphics::BLUE);
            g.PushFont(80);
            // 204 / 255 is 0.8. Replacing darkens white to 204 per channel, adding puts 204 on top
            // of the blue background and so keeps blue at 255, and subtracting leaves the text
            // pure white.
            g.SetRenderMode(op, 204);
            g.DrawString(u"H", 0, 0);
            EXPECT_EQ(g.GetColor(), Graphics::WHITE);
        }));
    };
    EXPECT_EQ(brightest(Graphics::OP_REPL), (platform::Pixel{204, 204, 204, 255}));
    EXPECT_EQ(brightest(Graphics::OP_ADD), (platform::Pixel{204, 204, 255, 255}));
    EXPECT_EQ(brightest(Graphics::OP_SUB), (platform::Pixel{255, 255, 255, 255}));
}

TEST_F(TextDrawing, ABatchDrawsItsTextsLastAndEachInItsOwnClip) {
    const auto cover = [](Graphics& g) {
        g.ClearClip();
        g.SetColor(Graphics::BLACK);
        g.FillRect(0, 0, 256, 256);
    };
    const auto begin = [](Graphics& g) {
        g.BeginGLRender(true);
        g.PushFont(80);
        // The clip in force at the DrawString call is the one that counts: rows 30 to 39 show even
        // though cover clears the clip before the text is drawn.
        g.SetClip(0, 30, 256, 10);
        g.DrawString(u"H", 0, 0);
    };
    const Rectangle ink = InkBounds(DrawWhite([&](Graphics& g) {
        begin(g);
        cover(g);
    }));
    EXPECT_EQ(ink.top, 30);
    EXPECT_EQ(ink.bottom, 40);

    EXPECT_EQ(InkBounds(DrawWhite([&](Graphics& g) {
                  begin(g);
                  // Beginning again finishes the first batch, so its text is drawn before the
                  // black cover and vanishes under it.
                  g.BeginGLRender(true);
                  cover(g);
              })),
              Rectangle{});
}

TEST_F(TextDrawing, AnOutlineSurroundsTheTextByOnePixel) {
    const Rectangle plain = InkBounds(DrawWhite([](Graphics& g) { g.DrawString(u"H", 20, 20); }));
    // The tagged variant names white for the letter. The outline must stay red all the same, which
    // the zero green just left of the letter proves.
    for (const String text : {u"H", u"<co=FFFFFF>H</co>"}) {
        const platform::Picture outlined = DrawWhite([&](Graphics& g) {
            const AutoTextLayoutScope tags(true);
            g.DrawStringBold(text, 20, 20, Graphics::RED);
            EXPECT_EQ(g.GetColor(), Graphics::WHITE);
        });
        EXPECT_EQ(InkBounds(outlined), (Rectangle{plain.left - 1, plain.top - 1, plain.right + 1, plain.bottom + 1}));
        EXPECT_GT(Brightest(outlined).g, 128);
        EXPECT_EQ(outlined.At(plain.left - 1, plain.top + 3).g, 0);
    }
}

TEST_F(TextDrawing, TagsAreTextUnlessTheLayoutIsSwitchedOn) {
    const auto draw = [&] { return DrawWhite([](Graphics& g) { g.DrawString(u"<co=FF0000>HH</co>", 0, 0); }); };
    // Switched off, the tags are drawn as characters and make the text wide. Switched on, just the
    // two letters remain, in red and therefore without green.
    EXPECT_GT(InkBounds(draw()).Width(), 60);
    Graphics::SetAutoTextLayout(true);
    EXPECT_LT(InkBounds(draw()).Width(), 24);
    EXPECT_EQ(Brightest(draw()).g, 0);
}

TEST_F(TextDrawing, ShrinkingHoldsForOneTextOnly) {
    const auto height = [&](bool shrink) {
        return InkBounds(DrawWhite([&](Graphics& g) {
                   g.PushFont(60);
                   const LocalizeSettingScope setting(shrink);
                   g.DrawString(u"H", 0, 0);
                   // The shrinking must not be written into the font, whose size still reads 60
                   // after the draw.
                   EXPECT_EQ(g.GetFont().GetSize(), 60);
                   EXPECT_EQ(g.font_.IsNeedLocalizeScale(), shrink);
               }))
            .Height();
    };
    EXPECT_NEAR(height(true), height(false) * 0.83, 2.5);
}

TEST_F(TextDrawing, TextInAnImageWaitsAndIsScaledWithIt) {
    const Ref<Image> image = Image::CreateImage(60, 40);
    const Ref<Graphics> into = image->GetGraphics();
    into->ResetRender();
    into->SetColor(Graphics::YELLOW);
    into->DrawString(u"Inn", 10, 10);

    const platform::Picture replayed = DrawWhite([&](Graphics& g) {
        // Doubling the image takes the text from (10, 10) to (100 + 20, 50 + 20) = (120, 70) and
        // its font from 12 to 24. Equal pixels show that it was rasterised at that size rather
        // than enlarged.
        g.DrawScaledImage(image, 100, 50, 120, 80, 0, 0, 60, 40);
        EXPECT_EQ(g.GetColor(), Graphics::WHITE);
        EXPECT_EQ(g.GetFont().GetHeight(), 12);
    });
    const platform::Picture direct = app.Draw([](Graphics& g) {
        g.SetColor(Graphics::YELLOW);
        g.PushFont(24);
        g.DrawString(u"Inn", 120, 70);
    });
    EXPECT_NE(InkBounds(direct), Rectangle{});
    EXPECT_TRUE(replayed.pixels == direct.pixels);
}

}  // namespace
