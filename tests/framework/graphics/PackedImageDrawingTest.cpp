// Drawing images whose pixels lie elsewhere: in pieces, or in an atlas.
#include "framework/graphics/DrawingTest.h"

namespace {

ON_EVERY_PATH(PackedImageDrawing);

constexpr uint32_t COLORS[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

// Red, green, blue and yellow in a row.
Ref<Image> MakeStrip() {
    return MakeImage(4, 1, [](int x, int) { return COLORS[x]; });
}

// An optimisation table: bytes and pieces, in the order given.
class TableFile {
public:
    // Returns the table itself, so that calls can be chained in the order in which the bytes must
    // appear.
    TableFile& Put(std::initializer_list<uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes);
        return *this;
    }
    TableFile& PutPiece(const Image::Piece& piece) {
        // Each number takes two bytes, the high one first: 3 becomes 0x00 0x03 and -1 becomes 0xFF
        // 0xFF.
        for (const int value : piece) Put({static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
        return *this;
    }
    // Implicit, so that a table can be passed straight to LoadOptimize.
    operator Bytes() const { return Bytes::CopyOf(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

TEST_P(PackedImageDrawing, BlocksAreComposedOfPiecesAndMirroredOneByOne) {
    const Ref<Image> image = MakeStrip();
    const Ref<Image> white = MakeImage(1, 1, 0xFFFFFFFF);
    TableFile table;
    table.Put({4, 2, 2, 1});
    table.Put({2}).PutPiece({-1, 0, 0, 0, 0, 2, 1}).PutPiece({0, 3, 1, 0, 0, 1, 1});
    table.Put({1}).PutPiece({-1, 1, 1, 2, 0, 2, 1});
    image->LoadOptimize(table, {white});

    const platform::Picture picture = Draw([&](Graphics& g) {
        g.DrawImage(image, 0, 0);
        g.DrawImage(image, 9, 0, 1, 0, 7, 2);
        g.DrawImage(image, 9, 2, 8, 0, 4, 2);
        // Takes just the blue and yellow pixels at (5, 1) and doubles them, which gives bbyy on
        // two rows.
        g.DrawScaledImage(image, 9, 2, 4, 2, 5, 1, 2, 1);
        // Set last, so it affects the final draw alone. Each block is mirrored within its own four
        // columns: rg in columns 0 and 1 turns into gr in columns 2 and 3, and by stays in the
        // right-hand block as yb. Mirroring the picture as a whole would swap the blocks.
        g.SetFlipMode(Graphics::FLIP_HORIZONTAL);
        g.DrawImage(image, 0, 2);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 16, 4),
              "rg.......g......\n"
              "...w.by....w....\n"
              "..gr.....bbyy...\n"
              "w....yb..bbyy...\n");
}

TEST_P(PackedImageDrawing, SpritesAreFoundByTheirExactRectangleAndIgnoreTheImageClip) {
    const Ref<Image> image = MakeStrip();
    TableFile table;
    table.Put({0xFF, 2});
    table.Put({1, 0, 0, 3, 1}).PutPiece({-1, 1, 0, 0, 0, 2, 1});
    table.Put({2, 255, 9, 3, 1}).PutPiece({-1, 0, 0, 3, 0, 1, 1}).PutPiece({-1, 2, 0, 2, 0, 1, 1});
    image->LoadOptimize(table, nullptr);

    const platform::Picture picture = Draw([&](Graphics& g) {
        g.SetImageClip(0, 0, 2, 1);
        g.DrawImage(image, 0, 0, 0, 0, 3, 1);
        // A source of (255, 9) lies far outside the 4 by 1 strip. It serves purely as a key to the
        // sprite, whose pieces then show yellow and blue with a gap between them.
        g.DrawImage(image, 4, 0, 255, 9, 3, 1);
        // Starts where the first sprite does but is 2 wide instead of 3, so no sprite matches and
        // nothing is drawn.
        g.DrawImage(image, 8, 0, 0, 0, 2, 1);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 11, 1), ".rg.y.b....\n");
}

TEST_P(PackedImageDrawing, AnImageInAnAtlasLooksAsItDidAndShowsNoNeighbour) {
    const Ref<Image> strip = MakeStrip();
    const Ref<Image> white = MakeImage(4, 1, 0xFFFFFFFF);
    const auto draw = [&](Graphics& g) {
        g.DrawImage(strip, 0, 0);
        g.DrawImage(white, 4, 0, 0, 0, 2, 1);
        // The source reaches past the strip, which has two columns left from x = 2. Those two are
        // stretched over the six, giving bbbyyy; in an atlas, reading further would show a
        // neighbour.
        g.DrawImage(strip, 0, 1, 2, 0, 6, 1);
        g.SetBlendMode(Graphics::BLEND_GRAYSCALE, 0);
        g.DrawImage(white, 0, 2);
    };
    const std::string before = Sketch(Draw(draw), 0, 0, 7, 3);
    // Pinned to a literal as well, so that two equally wrong pictures cannot pass the comparison
    // at the end.
    EXPECT_EQ(before, "rgbyww.\nbbbyyy.\nwwww...\n");

    // Both images get the same atlas id, which lets them become each other's neighbours.
    ASSERT_EQ(strip->SetImageAtlasId(0), Image::Result::Success);
    ASSERT_EQ(white->SetImageAtlasId(0), Image::Result::Success);
    EXPECT_EQ(Sketch(Draw(draw), 0, 0, 7, 3), before);
}

}  // namespace
