/*
 * Checks the speech balloon: its frame, its text, and the way it is replayed when drawn into an
 * offscreen. Start writes a small packed archive, if one is given, and then launches the
 * application that loads it. Since corners, edges and tail have colours of their own, a sketch
 * tells which piece covers a pixel. DrawDoubled paints a balloon into an offscreen and shows that
 * at twice the size, so that the result can be compared with a balloon drawn directly.
 */
#include "framework/image/Balloon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/GraphicsScopes.h"
#include "framework/graphics/Offscreen.h"
#include "framework/image/ImageFixtures.h"
#include "support/TestApplication.h"

namespace {

constexpr const char16_t* LINE = u"Good morning";

// Red corners of 6 by 6, green edges and a blue tail.
std::string FrameworkArchive() {
    const std::vector<Key> pieces{{.frame = 0, .w = 6, .h = 6},         {.frame = 1, .u = 6, .w = 5, .h = 6},
                                  {.frame = 2, .w = 6, .h = 6},         {.frame = 6, .w = 6, .h = 6},
                                  {.frame = 7, .u = 6, .w = 5, .h = 6}, {.frame = 8, .w = 6, .h = 6},
                                  {.frame = 9, .u = 11, .w = 6, .h = 6}};
    // Must match the pieces above: columns 0 to 5 for the corners, 6 to 10 for the edges and 11 to
    // 16 for the tail, 17 in all.
    const auto colorAt = [](int x, int) { return x < 6 ? 0xFFFF0000 : x < 11 ? 0xFF00FF00 : 0xFF0000FF; };
    return PackArchive({{"img.inf", "frame.png,bin"},
                        {"frame.png", PngFile(17, 6, colorAt)},
                        {"seb.inf", "3\tballoon.seb"},
                        {"balloon.seb", SebFile(10, {pieces})}});
}

class Balloons : public testing::Test {
protected:
    using Paint = std::function<void(Graphics&)>;

    void Start(const std::string& archive) {
        // Written before the application is created, so that the archive is there when it starts.
        // An empty string means no archive.
        if (!archive.empty()) assets.Write("tavrolib.dat", archive);
        app.emplace(nullptr, platform::WindowSize{256, 256});
        app->Step(2);
    }

    // Paints into an offscreen, and shows its top left 128 by 128 at twice the size.
    platform::Picture DrawDoubled(const Paint& paint) {
        const auto layout = [](int& width, int& height, Image::Format&, Image::Filter&) { width = height = 128; };
        const auto render = [&](Graphics& g, Offscreen&) {
            paint(g);
            return true;
        };
        const Ref<Offscreen> offscreen = Offscreen::CreateOffscreen(render, nullptr, layout, 0);
        app->Step(2);
        const platform::Picture picture =
            app->Draw([&](Graphics& g) { g.DrawScaledImage(offscreen->GetImage(), 0, 0, 256, 256, 0, 0, 128, 128); });
        // The balloon waits in the image as a task, and a single one although the offscreen may
        // have been rendered more than once.
        EXPECT_EQ(offscreen->GetImage()->balloonRenderTasks_.size(), 1u);
        // The callback refers to paint and to render's surroundings by reference, so it has to end
        // before this function returns.
        offscreen->Dispose();
        return picture;
    }

    static int CountOf(const platform::Picture& picture, uint32_t rgb) {
        int count = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) count += picture.RgbAt(x, y) == rgb;
        }
        return count;
    }

    // Declared before app, so the application is destroyed first and the directory outlives it.
    TempAssetDir assets;
    std::optional<TestApplication> app;
};

TEST_F(Balloons, TheFrameFitsTheTextAndTheTailPointsAtTheAnchor) {
    Start(FrameworkArchive());
    const platform::Picture empty = app->Draw([](Graphics& g) { Balloon(u"", Graphics::WHITE).Draw(g, 8, 14); });
    // Without text the two 6 pixel corners meet and make the ink 12 wide. The tail ends at the
    // anchor's y of 14 and lies in front of the bottom edge, as the blue in the sketch shows.
    EXPECT_EQ(InkBounds(empty), (Rectangle{1, 0, 13, 14}));
    EXPECT_EQ(Sketch(empty, 0, 11, 14, 2), ".rrbbbbbbrrrr.\n...bbbbbb.....\n");

    int body = 0;
    const platform::Picture picture = app->Draw([&](Graphics& g) {
        Balloon(LINE, Graphics::WHITE).Draw(g, 100, 14);
        const FontScope font(g, 9);
        // The green part is the text width less 3, rounded down to an even number: 80 would give
        // 77 / 2 * 2 = 76. Half of it lies on each side of the anchor.
        body = (g.StringWidth(LINE) - 3) / 2 * 2;
    });
    EXPECT_EQ(Sketch(picture, 100 - body / 2 - 8, 0, body + 14, 1), ".rrrrrr" + std::string(body, 'g') + "rrrrrr.\n");
}

TEST_F(Balloons, TagsTakeNoRoom) {
    Start(FrameworkArchive());
    const auto widthOf = [&](const String& text) {
        return InkBounds(app->Draw([&](Graphics& g) { Balloon(text, Graphics::WHITE).Draw(g, 128, 50); })).Width();
    };
    EXPECT_NEAR(widthOf(u"Good <co=ff0000>morning</co>"), widthOf(LINE), 2);
}

TEST_F(Balloons, OneDrawnIntoAnOffscreenIsReplayedAsSharpAsOneDrawnOnTheScreen) {
    Start(FrameworkArchive());
    const auto paint = [](int percent) {
        return [percent](Graphics& g) {
            g.Scale(percent);
            Balloon(LINE, Graphics::WHITE).Draw(g, 60, 40);
            g.Scale(100);
        };
    };
    // At 200 percent, (60, 40) lands on (120, 80), just where the doubled offscreen puts it.
    const platform::Picture direct = app->Draw(paint(200));
    // Makes sure that white letters are there, or the comparison could pass on frames alone.
    ASSERT_GT(CountOf(direct, 0xFFFFFF), 20);
    EXPECT_EQ(Sketch(DrawDoubled(paint(100)), 0, 40, 256, 50), Sketch(direct, 0, 40, 256, 50));
}

TEST_F(Balloons, AWaitingBalloonKeepsTheClipOfItsContext) {
    Start(FrameworkArchive());
    const auto clipped = [&](float x, float y, float width, float height) {
        return DrawDoubled([&](Graphics& g) {
            const ImageClipScope clip(g, x, y, width, height);
            Balloon(LINE, Graphics::WHITE).Draw(g, 60, 40);
        });
    };
    // Doubled on screen, the clip runs from 50 * 2 = 100 to (50 + 20) * 2 = 140 across and from 60
    // to (30 + 5) * 2 = 70 down.
    EXPECT_EQ(InkBounds(clipped(50, 30, 20, 5)), (Rectangle{100, 60, 140, 70}));

    // An image clip may cut one axis and leave the other whole: the balloon shows as it would unclipped, in the band.
    const platform::Picture whole = clipped(NAN, NAN, NAN, NAN);
    const Rectangle wholeInk = InkBounds(whole);
    // The whole balloon must stick out of the band on all four sides, otherwise the cases below
    // would pass without any clipping.
    ASSERT_TRUE(wholeInk.left < 100 && wholeInk.right > 140 && wholeInk.top < 60 && wholeInk.bottom > 70);
    struct Case {
        float x, y, width, height;
        Rectangle band;
    };
    const Rectangle across{100, wholeInk.top, 140, wholeInk.bottom};
    // NaN in either the position or the size leaves that axis whole, so the second case, with y =
    // 30 but no height, expects the same band as the first.
    for (const Case& c : {Case{50, NAN, 20, NAN, across}, Case{50, 30, 20, NAN, across},
                          Case{NAN, 30, NAN, 5, {wholeInk.left, 60, wholeInk.right, 70}}}) {
        SCOPED_TRACE(testing::Message() << c.x << ' ' << c.y << ' ' << c.width << ' ' << c.height);
        const platform::Picture picture = clipped(c.x, c.y, c.width, c.height);
        const Rectangle& band = c.band;
        // Comparing the inside of the band catches a balloon that was moved or laid out anew to
        // fit the clip; the ink check then catches anything outside.
        EXPECT_EQ(Sketch(picture, band.left, band.top, band.Width(), band.Height()),
                  Sketch(whole, band.left, band.top, band.Width(), band.Height()));
        const Rectangle ink = InkBounds(picture);
        EXPECT_TRUE(ink.left >= band.left && ink.top >= band.top && ink.right <= band.right &&
                    ink.bottom <= band.bottom)
            << ink.left << ' ' << ink.top << ' ' << ink.right << ' ' << ink.bottom;
    }
}

class BareBalloons : public Balloons, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(, BareBalloons, testing::Bool());

TEST_P(BareBalloons, WithoutTheArchiveOrItsAnimationOnlyTheTextShows) {
    // True gives an archive that lists no animation, false gives no archive at all. Either way the
    // balloon has no frame, so the ink measured below comes from the text.
    Start(GetParam() ? PackArchive({{"seb.inf", ""}}) : "");
    Balloon balloon(LINE, Graphics::WHITE);
    EXPECT_FALSE(balloon.GetSeb());
    EXPECT_GT(InkBounds(app->Draw([&](Graphics& g) { balloon.Draw(g, 100, 50); })).Width(), 30);
}

}  // namespace
