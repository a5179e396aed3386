/*
 * Builds animations from bytes and checks the sprites, rectangles and pixels they yield. MakeSeb
 * writes keys in the version 1 layout; one test writes version 0 by hand. GetSprite turns the keys
 * of a layer into the values of one frame, moving the offset between keys and applying any
 * mirroring, and the bounding rectangles and drawing rest on the same values. The SebDrawing tests
 * then compare drawn pixels, including the state the graphics context is left in.
 */
#include "framework/image/Seb.h"

#include "framework/graphics/DrawingTest.h"
#include "framework/image/ImageFixtures.h"
#include "support/HexBytes.h"

namespace {

using Values = FixedArray<int, Seb::SP_END>;

TEST(Seb, KeySpritesKeepTheirValuesInEitherForm) {
    // The first sprite sits on the limits of a byte, -128 and 127 for offsets and 255 for the
    // rest; the second goes beyond them. Both must come back unchanged, whatever room they are
    // stored in.
    const Ref<Seb> seb = MakeSeb(1, {{{0, 3, -128, 127, 255, 1, 2, 255, 1}},
                                     {{0, 3, 130, -300, 256, 1, 2, 3, 2}},
                                     {{0, 3, 0, 0, 0, 0, 1, 1, 0, 2, 0x80112233}},
                                     {{0, 3, 0, 0, 0, 0, 1, 1, 0, 1, 0xFF112233}},
                                     {{0, Seb::TEXID_LINE, 2, 3, 0, 0, 10, -4, 0, 0, 0x7F445566}},
                                     {}});
    const Array<Seb::Sprite> sprites = seb->GetSprites(0);
    // The values run frame, tex, u, v, w, h, x, y, the two mirror flags, blend and colour, whereas
    // a Key has x and y before u and v. Mirror 1 sets the first flag and 2 the second.
    EXPECT_EQ(sprites[0], Seb::Sprite(Values{0, 3, 255, 1, 2, 255, -128, 127, 1, 0, 0, 0}));
    EXPECT_EQ(sprites[1], Seb::Sprite(Values{0, 3, 256, 1, 2, 3, 130, -300, 0, 1, 0, 0}));
    EXPECT_EQ(sprites[2], Seb::Sprite(Values{0, 3, 0, 0, 1, 1, 0, 0, 0, 0, 2, static_cast<int>(0x80112233)}));
    // Blend 1 with a full alpha of FF comes back as no blending at all.
    EXPECT_EQ(sprites[3][Seb::SP_BLEND], Seb::BLEND_NONE);
    EXPECT_EQ(sprites[4], Seb::Sprite(Values{0, Seb::TEXID_LINE, 0, 0, 10, -4, 2, 3, 0, 0, 0, 0x7F445566}));
    EXPECT_FALSE(sprites[5]);
    EXPECT_EQ(seb->GetSprites(1), sprites) << "the array is reused";
}

TEST(Seb, Version0KeepsAShapesColourInItsMirrorWords) {
    Seb seb(Bytes::CopyOf(BigEndian({2, 1,                                       //
                                     1, 0, 0, 5,  1, 2, 3, 4, -6, 7, 0,      1,  //
                                     1, 0, 0, -2, 0, 0, 3, 4, 0,  0, 0x4011, 0x2233})));
    EXPECT_EQ(seb.GetSprite(0, 0), Seb::Sprite(Values{0, 5, 1, 2, 3, 4, -6, 7, 0, 1, 0, 0}));
    EXPECT_EQ(seb.GetSprite(0, 1)[Seb::SP_BLEND], Seb::BLEND_ADD);
    // The words 0x4011 and 0x2233 supply the colour bits 11 22 33; the remaining byte 0x40 comes
    // out as BLEND_ADD with an alpha of 0x80.
    EXPECT_EQ(seb.GetSprite(0, 1)[Seb::SP_COLOR], static_cast<int>(0x80112233));
}

TEST(Seb, HundredsOfLargeSpritesStayApart) {
    std::vector<Key> keys;
    // Offsets from 1000 do not fit a byte, and 300 such sprites are more than one byte could
    // number.
    for (int frame = 0; frame < 300; ++frame) keys.push_back({.frame = frame, .x = 1000 + frame});
    const Ref<Seb> seb = MakeSeb(300, {keys});
    EXPECT_EQ(seb->GetSprite(299, 0)[Seb::SP_TRANS_X], 1299);
    EXPECT_EQ(seb->GetBoundingRect(299), (Seb::Bounds{1299, 0, 1, 1}));
}

TEST(Seb, OnlyTheOffsetMovesBetweenKeysWithOrWithoutACache) {
    const Ref<Seb> seb =
        MakeSeb(20, {{{.frame = 1}, {.frame = 4, .x = 10, .y = -10, .w = 9}, {.frame = 14, .x = 110}}});
    for (const int cacheSize : {0, 2}) {
        seb->SetCacheSize(cacheSize);
        // Frame 2 lies a third of the way from key 1 to key 4, so 10 / 3 gives 3; frame 7 gives 10
        // + 100 * 3 / 10 = 40. Going back to frames 2 and 3 asks again for what a cache of two may
        // hold or may have dropped.
        for (const auto& [frame, x] : {std::pair{2, 3}, {3, 6}, {2, 3}, {7, 40}, {3, 6}, {14, 110}}) {
            EXPECT_EQ(seb->GetSprite(frame, 0)[Seb::SP_TRANS_X], x) << frame;
            // A layer has nothing to show after its last key or before its first.
            EXPECT_FALSE(seb->GetSprite(15, 0) || seb->GetSprite(0, 0) || seb->GetSprite(-1, 0));
        }
        // The width stays 1 until key 4 itself is reached, and -6.67 is cut towards zero to -6.
        EXPECT_EQ(seb->GetSprite(3, 0), Seb::Sprite(Values{3, 0, 0, 0, 1, 1, 6, -6, 0, 0, 0, 0}));
    }
    seb->Reverse(true, false);
    EXPECT_EQ(seb->GetSprite(3, 0)[Seb::SP_REVERS_U], 1) << "the cache is emptied";
}

TEST(Seb, MirroringAndRectangles) {
    const Ref<Seb> seb = MakeSeb(3, {{{.x = 10, .y = 4, .w = 5, .h = 6}, {.frame = 1, .x = -128, .y = 4}},
                                     {{.tex = Seb::TEXID_HIDELINE, .x = 50, .u = 2, .w = 7}}});
    // The HIDELINE layer at x = 50 adds nothing to the rectangle.
    EXPECT_EQ(seb->GetBoundingRect(0), (Seb::Bounds{10, 4, 5, 6}));
    EXPECT_EQ(seb->GetBoundingRect(1), (Seb::Bounds{-128, 4, 1, 1}));
    // The columns run from -128 to 10 + 5 = 15, which makes 143. The rows run from 0, because of
    // frame 2, to 4 + 6 = 10.
    EXPECT_EQ(seb->GetBoundingRect(), (Seb::Bounds{-128, 0, 143, 10})) << "the empty frame counts as the origin";
    EXPECT_THROW(seb->GetBoundingRect(3), Exception);

    seb->Reverse(true, true);
    // A mirrored offset is -(offset + 2 * (size / 2)) in whole numbers: width 5 gives -(10 + 4) =
    // -14 and height 6 gives -(4 + 6) = -10.
    EXPECT_EQ(seb->GetSprite(0, 0), Seb::Sprite(Values{0, 0, 0, 0, 5, 6, -14, -10, 1, 1, 0, 0}));
    // A line has its coordinates and extents negated instead, without regard to its size.
    EXPECT_EQ(seb->GetSprite(0, 1), Seb::Sprite(Values{0, Seb::TEXID_HIDELINE, -2, 0, -7, -1, -50, 0, 1, 1, 0, 0}));
    EXPECT_EQ(seb->GetBoundingRect(0), (Seb::Bounds{-14, -10, 5, 6}));

    Seb copy(*seb);
    seb->Dispose();
    // The copy starts unmirrored, so the offset is 10 again, and it outlives the disposal of its
    // source.
    EXPECT_EQ(copy.GetSprite(0, 0)[Seb::SP_TRANS_X], 10);
    EXPECT_THROW(seb->GetSprite(0, 0), NullReferenceException);
    EXPECT_NO_THROW(seb->Frame());
}

TEST(Seb, ADamagedFileThrowsOrStillAnswers) {
    const Bytes file = Bytes::CopyOf(SebFile(9, {{{}, {.frame = 8, .x = 200}}, {{.tex = Seb::TEXID_FRECT}}}));
    // Stops before the full length, so every proper prefix has to end in the same exception.
    for (int length = 0; length < file.Length(); ++length) EXPECT_THROW(Seb{FirstBytes(file, length)}, EOFException);
    EXPECT_THROW(Seb{Bytes()}, NullReferenceException);
    EXPECT_THROW(Seb{FromHex("FE 00 00 00 00")}, FormatException);
    EXPECT_THROW(MakeSeb(-1, {}), Exception);
    EXPECT_THROW(MakeSeb(3, {{{.frame = 2}, {.frame = 1}}}), FormatException);

    for (int at = 0; at < file.Length(); ++at) {
        // Each byte in turn becomes zero, the largest and smallest signed value, and -1. The
        // constructor may reject the result, but an animation it accepts must answer for frames on
        // both sides of its range too.
        for (const uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
            const Bytes damaged = file.Clone();
            damaged[at] = value;
            Ref<Seb> seb;
            try {
                seb = New<Seb>(damaged);
            } catch (const Exception&) {
                continue;
            }
            for (int frame = -1; frame < 10; ++frame) EXPECT_NO_THROW(seb->GetSprites(frame)) << at;
        }
    }
}

ON_EVERY_PATH(SebDrawing);

Array<Ref<Image>> RedGreen() {
    return {MakeImage(2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000 : 0xFF00FF00; })};
}

TEST_P(SebDrawing, LayersAreDrawnInOrderAtTheirOffsets) {
    const Array<Ref<Image>> images = RedGreen();
    // This layer has its only key at frame 0 and is gone in frame 1, so the third draw shows no
    // blue. With no blending the alpha of 0 is ignored and the rectangle is solid.
    const Ref<Seb> seb = MakeSeb(2, {{{.tex = Seb::TEXID_FRECT, .w = 3, .h = 2, .color = 0x000000FF}},
                                     {{.x = 1, .y = 1, .w = 2, .mirror = 1}, {.frame = 1, .w = 2}},
                                     {{.tex = Seb::TEXID_HIDERECT, .w = 4, .h = 4}}});
    const platform::Picture picture = Draw([&](Graphics& g) {
        seb->DrawFrame(g, 0, 0, images, 0, -1);
        seb->DrawFrame(g, 4, 0, images, 0, 1);
        seb->DrawFrame(g, 4, 0, images, 1, -1);
        // The matrix acts on the sprite's offset and size but not on the position given to
        // DrawFrame: 7 + 2 * 1 = 9, with two columns for each pixel.
        const MatrixScope doubled(g, Matrix::Scale(2, 1, 0, 0));
        seb->DrawFrame(g, 7, 0, images, 0, 1);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 14, 2),
              "bbb.rg........\n"
              "bgr..gr..ggrr.\n");
}

TEST_P(SebDrawing, BlendModesUseTheAlphaOfTheColourAndTheContextsFade) {
    const auto shape = [](int x, int blend) {
        return std::vector<Key>{{.tex = Seb::TEXID_FRECT, .x = x, .blend = blend, .color = 0x80C80000}};
    };
    const Ref<Seb> seb =
        MakeSeb(1, {shape(0, Seb::BLEND_TRANSLUCENT), shape(1, Seb::BLEND_ADD), shape(2, Seb::BLEND_SUBTRACT)});
    const platform::Picture picture = Draw([&](Graphics& g) {
        g.SetColor(120, 120, 120);
        g.FillRect(0, 0, 3, 2);
        seb->Draw(g, 0, 0, nullptr, -1);
        // In force from here on, so only the second draw is faded: the alpha of 128 is scaled by
        // 128 / 255 to about 64.
        const RenderModeScope fade(g, Graphics::OP_REPL, 128, 0);
        seb->Draw(g, 0, 1, nullptr, 0);
    });
    const auto red = [&](int x, int y) { return static_cast<int>(picture.RgbAt(x, y) >> 16); };
    // The shape has red 200 and alpha 128 over a grey of 120, so mixing gives about 160, adding
    // 220 and subtracting 20. The faded mix comes to about 140. Two steps of rounding are allowed.
    EXPECT_NEAR(red(0, 0), (200 * 128 + 120 * 127) / 255, 2);
    EXPECT_NEAR(red(1, 0), 120 + 200 * 128 / 255, 2);
    EXPECT_NEAR(red(2, 0), 120 - 200 * 128 / 255, 2);
    EXPECT_NEAR(red(0, 1), (200 * 64 + 120 * 191) / 255, 2);
}

TEST_P(SebDrawing, AMissingImageThrowsAndLeavesTheContextAsItWas) {
    // The array holds only image 0. The blend and mirror settings would show in the picture drawn
    // afterwards if they were left behind.
    const Ref<Seb> seb = MakeSeb(1, {{{.tex = 1, .mirror = 1, .blend = Seb::BLEND_ADD}}});
    const Array<Ref<Image>> images = RedGreen();
    const platform::Picture picture = Draw([&](Graphics& g) {
        EXPECT_THROW(seb->Draw(g, 0, 0, images, -1), IndexOutOfRangeException);
        EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL);
        g.DrawImage(images[0], 0, 0);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 2, 1), "rg\n");
}

}  // namespace
