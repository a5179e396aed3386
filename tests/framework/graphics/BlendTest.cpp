/*
 * Checks the colours that render modes and blend modes produce, on each drawing path. CheckCases
 * draws a source over a target once as a filled shape and once as an image, and compares both with
 * a colour worked out from the blending formula in floating point. The last test looks at the
 * order of overlapping draws instead of at single colours.
 */
#include <algorithm>

#include "framework/graphics/DrawingTest.h"

namespace {

using platform::Color;

ON_EVERY_PATH(Blending);

// Red, green and blue are 100, 150 and 200 here and 200, 80 and 40 in the source, so a swapped
// channel or a swapped source and target shows up in the result.
constexpr uint32_t TARGET = 0xFF6496C8;
constexpr uint32_t SOURCE = 0xFFC85028;

Color ColorOf(uint32_t argb) {
    return Graphics::ArgbToColor(static_cast<int>(argb));
}

// The colour channels of s × sourceShare + d × targetShare, with the given alpha.
Color Weigh(const Color& s, float sourceShare, const Color& d, float targetShare, float alpha = 1) {
    const auto channel = [&](float from, float to) { return from * sourceShare + to * targetShare; };
    return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), alpha};
}

// Each pass rounds to bytes. Only an offscreen keeps alpha.
void ExpectNear(platform::Pixel actual, const Color& color, DrawPath path) {
    // On the paths other than the offscreen one the alpha must read 255, whatever the formula
    // gives. The tolerance of 2 allows for rounding in up to two passes.
    const platform::Pixel expected = platform::ToPixel(color);
    EXPECT_NEAR(actual.r, expected.r, 2);
    EXPECT_NEAR(actual.g, expected.g, 2);
    EXPECT_NEAR(actual.b, expected.b, 2);
    EXPECT_NEAR(actual.a, path == DrawPath::Offscreen ? expected.a : 255, 2);
}

// One mode to try: setMode changes the state between the two fills, and expected is the colour of
// a pixel where source and target overlap.
struct Case {
    const char* what;
    std::function<void(Graphics&)> setMode;
    uint32_t source;
    Color expected;
};

// Draws the source over the target as a shape at x = 0 and as an image at x = 8.
void CheckCases(TestApplication& app, DrawPath path, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<Image> image = MakeImage(8, 8, c.source);
        const platform::Picture picture = DrawThrough(app, path, [&](Graphics& g) {
            g.SetColor(static_cast<int>(TARGET));
            g.FillRect(0, 0, 16, 8);
            // Set only after the target is filled, so that the mode acts on the source alone.
            c.setMode(g);
            g.SetColor(static_cast<int>(c.source));
            g.FillRect(0, 0, 8, 8);
            g.DrawImage(image, 8, 0);
        });
        // Both samples lie in the middle of their 8 pixel squares, away from the edges; x = 12 is
        // column 4 of the image.
        ExpectNear(picture.At(4, 4), c.expected, path);
        ExpectNear(picture.At(12, 4), c.expected, path);
    }
}

TEST_P(Blending, RenderModesFollowTheirFormulas) {
    // The inner lambda copies the three numbers, since it runs after this call has returned.
    const auto mode = [](int op, int src, int dst) { return [=](Graphics& g) { g.SetRenderMode(op, src, dst); }; };
    const Color s = ColorOf(SOURCE);
    const Color d = ColorOf(TARGET);
    constexpr int REPL = Graphics::OP_REPL;
    constexpr int ADD = Graphics::OP_ADD;
    constexpr int SUB = Graphics::OP_SUB;
    // Ratios are in 255ths: 51 is 0.2, 102 is 0.4 and 153 is 0.6. Additive red is 0.4 × 200 + 100
    // = 180, subtractive red 100 - 0.4 × 200 = 20. A source alpha scales the source ratio: 0x80 is
    // about half, so the cross-fade takes 0.2 of the source and leaves 0.8 of the target.
    CheckCases(app, GetParam(),
               {
                   {"replace", mode(REPL, 255, 0), SOURCE, s},
                   {"replace with alpha", mode(REPL, 255, 0), 0x66C85028, Weigh(s, 0.4f, d, 0.6f)},
                   {"darkened", mode(REPL, 102, 0), SOURCE, Weigh(s, 0.4f, d, 0)},
                   {"add as replace", mode(ADD, 255, 0), SOURCE, s},
                   {"cross-fade", mode(ADD, 102, 153), SOURCE, Weigh(s, 0.4f, d, 0.6f)},
                   {"cross-fade with alpha", mode(ADD, 102, 153), 0x80C85028, Weigh(s, 0.2f, d, 0.8f)},
                   {"additive", mode(ADD, 102, 255), SOURCE, Weigh(s, 0.4f, d, 1)},
                   {"darken only", mode(ADD, 0, 102), SOURCE, Weigh(s, 0, d, 0.4f)},
                   {"darken, then add", mode(ADD, 51, 102), SOURCE, Weigh(s, 0.2f, d, 0.4f)},
                   {"subtract, ratios summing to 255", mode(SUB, 102, 153), SOURCE, Weigh(s, -0.4f, d, 1, 0.6f - 0.4f)},
                   {"subtractive", mode(SUB, 102, 255), SOURCE, Weigh(s, -0.4f, d, 1, 1 - 0.4f * 0.4f)},
                   {"darken, then subtract", mode(SUB, 51, 153), SOURCE, Weigh(s, -0.2f, d, 0.6f, 1 - 0.2f * 0.2f)},
                   {"nothing", mode(SUB, 0, 255), SOURCE, d},
               });
}

TEST_P(Blending, BlendModesTintAndLight) {
    const Color s = ColorOf(SOURCE);
    // The alpha of the tint is its strength: 0x66 is 102, so 0.4 of the green is mixed with 0.6 of
    // the source. An opaque tint replaces the source colour altogether.
    const Color tinted = Weigh(ColorOf(0xFF00FF00), 0.4f, s, 0.6f);
    const auto tint = [](Graphics& g) { g.SetBlendMode(Graphics::BLEND_COLOR, 0x6600FF00); };
    CheckCases(app, GetParam(),
               {
                   {"tint", tint, SOURCE, tinted},
                   {"another tint",
                    [](Graphics& g) { g.SetBlendMode(Graphics::BLEND_COLOR, Graphics::BLUE); },
                    SOURCE,
                    {0, 0, 1, 1}},
                   {"light",
                    [](Graphics& g) { g.PushBlendMode(Graphics::BLEND_LIGHT, 255, 102, 0, 204); },
                    SOURCE,
                    {s.r * 0.8f, s.g * 0.4f * 0.8f, 0, 1}},
                   {"tint comes back after the destination pass",
                    [&](Graphics& g) {
                        tint(g);
                        // These ratios do not add up to 255, so the target is darkened in a pass
                        // of its own. That pass must leave the tint out, and the source pass after
                        // it must have it again.
                        g.SetRenderMode(Graphics::OP_ADD, 51, 102);
                    },
                    SOURCE, Weigh(tinted, 0.2f, ColorOf(TARGET), 0.4f)},
               });
}

TEST_P(Blending, OpaqueAndTranslucentPixelsOfOneImageKeepTheOrderOfTheCalls) {
    // From left to right the pixels are opaque, 0.4 opaque and empty.
    const Ref<Image> mixed = MakeImage(3, 1, [](int x, int) { return x == 0 ? 0xFFFF0000 : x == 1 ? 0x66FF0000 : 0; });
    const platform::Picture picture = Draw([&](Graphics& g) {
        g.SetColor(Graphics::BLUE);
        g.FillRect(0, 0, 3, 1);
        g.DrawImage(mixed, 0, 0);
        g.DrawImage(mixed, 0, 2);
        g.SetColor(Graphics::LIME);
        // Covers the second copy completely. If the translucent pixels were put off until after
        // the opaque ones, red would show through in this row.
        g.FillRect(0, 2, 3, 1);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 3, 3), "r?b\n...\nggg\n");
    ExpectNear(picture.At(1, 0), {0.4f, 0, 0.6f, 1}, GetParam());
}

}  // namespace
