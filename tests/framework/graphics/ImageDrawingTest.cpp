/*
 * Draws small images of plainly coloured pixels and compares the result, mostly as a sketch with
 * one letter for each pixel. Most tests run on each drawing path and cover flips, image clips,
 * source rectangles, tiling, batching and grayscale. The quarters image has four different
 * corners, so a wrong turn or a wrong source rectangle shows at once.
 */
#include <cmath>

#include "framework/graphics/DrawingTest.h"
#include "framework/graphics/MaterialManager.h"

namespace {

ON_EVERY_PATH(ImageDrawing);

constexpr uint32_t R = 0xFFFF0000;
constexpr uint32_t G = 0xFF00FF00;
constexpr uint32_t B = 0xFF0000FF;
constexpr uint32_t Y = 0xFFFFFF00;

// Four squares of `side` pixels: red and green over blue and yellow.
Ref<Image> MakeQuarters(int side) {
    return MakeImage(2 * side, 2 * side,
                     [side](int x, int y) { return y < side ? (x < side ? R : G) : (x < side ? B : Y); });
}

TEST_P(ImageDrawing, FlipsTurnTheImageInPlace) {
    const Ref<Image> image = MakeQuarters(1);
    const platform::Picture picture = Draw([&](Graphics& g) {
        // The flip modes are consecutive numbers, so the flip also gives the column; a step of 3
        // leaves a gap between the 2 pixel images.
        for (int flip = Graphics::FLIP_NONE; flip <= Graphics::FLIP_ROTATE_RIGHT; ++flip) {
            g.SetFlipMode(flip);
            g.DrawImage(image, 3 * flip, 0);
        }
        // The pivot is the middle of the source, whatever size it is drawn at.
        g.SetFlipMode(Graphics::FLIP_HORIZONTAL);
        // The source is 2 wide, so its middle lies 1 to the right of x = 4. Mirrored about 5, the
        // 4 wide picture covers columns 2 to 5 instead of 4 to 7.
        g.DrawScaledImage(image, 4, 2, 4, 2, 0, 0, 2, 2);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 17, 4),
              "rg.gr.by.yb.gy.gy\n"
              "by.yb.rg.gr.rb.rb\n"
              "..ggrr...........\n"
              "..yybb...........\n");
}

TEST_P(ImageDrawing, ImageClipShowsTheSamePartAsTheWholeWould) {
    const Ref<Image> image = MakeQuarters(2);
    const platform::Picture picture = Draw([&](Graphics& g) {
        // The clip is given in places on the target, not in the source: columns 0 to 2 and rows 1
        // to 2 of the drawn image remain.
        g.SetImageClip(0, 1, 3, 2);
        g.DrawImage(image, 0, 0);
        // NaN leaves an axis unlimited, so all four rows show. The flip comes before the cut,
        // which leaves the left three columns of the mirrored image.
        g.SetImageClip(5, NAN, 3, NAN);
        g.SetFlipMode(Graphics::FLIP_HORIZONTAL);
        g.DrawImage(image, 5, 0);
        // A width of zero shows nothing.
        g.SetImageClip(10, 0, 0, 9);
        g.DrawImage(image, 9, 0);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 13, 4),
              ".....ggr.....\n"
              "rrg..ggr.....\n"
              "bby..yyb.....\n"
              ".....yyb.....\n");
}

TEST_P(ImageDrawing, SourcesAreInStandardUnitsAndClampedToTheTexture) {
    const Ref<Image> fine = MakeQuarters(4);
    // The 8 × 8 pixels now count as 4 × 4 units, for the drawn size as well as for source
    // rectangles. The 2 × 2 image below is stretched to the same size in that way.
    fine->SetStandardResolution(4, 4);
    const Ref<Image> plain = MakeQuarters(1);
    const Ref<Image> coarse = MakeQuarters(1);
    coarse->SetStandardResolution(4, 4);
    const platform::Picture picture = Draw([&](Graphics& g) {
        g.DrawImage(fine, 0, 0);
        g.DrawImage(fine, 5, 0, 1, 1, 2, 2);
        // Two of the three source columns lie outside the image. The drawn width stays 3, filled
        // from the last column.
        g.DrawImage(plain, 8, 0, 1, 0, 3, 2);
        // This source starts beyond the right edge, so nothing is drawn; the missing image in the
        // next line is skipped as well.
        g.DrawImage(plain, 8, 2, 2, 0, 3, 2);
        g.DrawImage(nullptr, 0, 0);
        g.DrawImage(coarse, 0, 4);
        g.DrawImage(coarse, 5, 4, 1, 1, 2, 2);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 12, 8),
              "rrgg.rg.ggg.\n"
              "rrgg.by.yyy.\n"
              "bbyy........\n"
              "bbyy........\n"
              "rrgg.rg.....\n"
              "rrgg.by.....\n"
              "bbyy........\n"
              "bbyy........\n");
}

TEST_P(ImageDrawing, TilesLeaveNoSeamAndTakeNothingFromTheirNeighbours) {
    const Ref<Image> sheet =
        MakeImage(500, 300, [](int x, int y) { return x >= 477 && x < 484 && y >= 13 && y < 20 ? G : R; });
    for (const float scale : {100.0f, 133.0f, 150.0f, 200.0f, 250.0f, 337.0f}) {
        for (const int flip : {Graphics::FLIP_NONE, Graphics::FLIP_ROTATE}) {
            SCOPED_TRACE(Concat(scale, u" %, flip ", flip));
            const platform::Picture picture = Draw([&](Graphics& g) {
                g.Scale(scale);
                g.SetFlipMode(flip);
                for (int tile = 0; tile < 100; ++tile) g.DrawImage(sheet, tile % 10 * 7, tile / 10 * 7, 477, 13, 7, 7);
            });
            // Rounded down, so that a partly covered last pixel is left out: at 133 % the 70 units
            // make 93.1 pixels, of which 93 are compared.
            const int side = ToInt(70 * scale / 100);
            EXPECT_EQ(Sketch(picture, 0, 0, side, side).find_first_not_of("g\n"), std::string::npos);
        }
    }
}

TEST_P(ImageDrawing, ARunOfOneImageFollowsChangesOfSourceAndMode) {
    const Ref<Image> image = MakeQuarters(1);
    const platform::Picture picture = Draw([&](Graphics& g) {
        g.DrawImage(image, 0, 0, 0, 0, 1, 1);
        g.DrawImage(image, 1, 0, 0, 0, 1, 1);
        g.DrawImage(image, 2, 0, 1, 0, 1, 1);
        // The source lies outside the image, which must not end or disturb the run.
        g.DrawImage(image, 3, 0, 5, 5, 1, 1);
        g.SetRenderMode(Graphics::OP_ADD, 255, 255);
        // Adds green to the red in column 1, and the next call red to the green in column 2; both
        // become yellow.
        g.DrawImage(image, 1, 0, 1, 0, 1, 1);
        g.DrawImage(image, 2, 0, 0, 0, 1, 1);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 4, 1), "ryy.\n");
}

TEST_P(ImageDrawing, ARenderQueueOffsetReordersOnlyBatches) {
    // An alpha of 0xFC is just short of opaque, so the image drawn last dominates the pixel.
    const Ref<Image> late = MakeImage(1, 1, 0xFCFF0000);
    const Ref<Image> early = MakeImage(1, 1, 0xFC0000FF);
    late->renderQueue_ = 1;
    const platform::Picture picture = Draw([&](Graphics& g) {
        g.DrawImage(early, 5, 5);
        g.DrawImage(late, 0, 0);
        g.DrawImage(early, 0, 0);
        EXPECT_EQ(g.GetRenderQueue(), 0);
    });
    // Drawn at once, the blue image comes last and wins. On the other two paths the offset moves
    // the red one behind it.
    EXPECT_EQ(picture.At(0, 0).r > picture.At(0, 0).b, GetParam() != DrawPath::Immediate);
}

TEST_P(ImageDrawing, GrayscaleAveragesTheChannels) {
    const Ref<Image> image = MakeQuarters(1);
    const platform::Picture picture = Draw([&](Graphics& g) {
        const BlendModeScope gray(g, Graphics::BLEND_GRAYSCALE, 0);
        g.DrawImage(image, 0, 0, 1, 0, 1, 2);
        g.DrawImage(image, 1, 0, 1, 1, 9, 9);
    });
    // Green averages to 255 / 3 = 85, or 0x55, and yellow to 510 / 3 = 170, or 0xAA.
    EXPECT_EQ(picture.RgbAt(0, 0), 0x555555u);
    EXPECT_EQ(picture.RgbAt(0, 1), 0xAAAAAAu);
    EXPECT_EQ(picture.RgbAt(1, 0), 0xAAAAAAu);
}

using GrayCopies = DrawingTest;

TEST_F(GrayCopies, AreMadeAgainAfterTheyExpireAndLeaveNoMaterialsBehind) {
    const Ref<Image> image = MakeQuarters(1);
    const auto draw = [&](Graphics& g) {
        g.SetBlendMode(Graphics::BLEND_GRAYSCALE, 0);
        // The flip brings the yellow pixel to the top right, where 0xAA is expected; unflipped,
        // the green one would give 0x55.
        g.SetFlipMode(Graphics::FLIP_VERTICAL);
        g.DrawImage(image, 0, 0);
    };
    app.Draw(draw);
    // Counted after the first draw, so that the gray copy is included. A copy made again later
    // must replace the old entry and not add one.
    const int images = MaterialManager::GetInstance().ImageCount();
    for (int frame = 0; frame < 100; ++frame) ASSERT_EQ(app.Draw(draw).RgbAt(1, 0), 0xAAAAAAu);
    EXPECT_EQ(MaterialManager::GetInstance().ImageCount(), images);
}

}  // namespace
