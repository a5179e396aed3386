// Picture headers, palettes and optimisation tables.
#include <gtest/gtest.h>

#include "framework/image/ImageFixtures.h"
#include "support/HexBytes.h"

namespace {

TEST(ImageFiles, SizesComeFromTheHeader) {
    EXPECT_EQ(Image::GetAreaSize(FromHex("47 49 46 38 39 61 40 01 F0 00")), (Int2{320, 240}));
    EXPECT_EQ(Image::GetAreaSize(Bytes::CopyOf(PngFile(300, 2))), (Int2{300, 2}));
    // The E0 segment is 4 bytes long including its length field, and its payload looks like an FF
    // C0 marker. Segments must therefore be skipped by length, not searched for markers. In the
    // real FF C0 segment the height 0x0102 comes before the width 0x0304.
    EXPECT_EQ(Image::GetAreaSize(FromHex("FF D8  FF E0 00 04 FF C0  FF C0 00 11 08 01 02 03 04")),
              (Int2{0x304, 0x102}));
    EXPECT_EQ(Image::GetAreaSize(FromHex("89 50 4E 47 0D 0A 1A")), (Int2{0, 0}));
    // The signature is enough to pick a format here, and reading the size then runs off the end.
    // The JPEG lacks only the last byte of its width.
    for (const char* damaged : {"47 49 46", "89 50 4E 47 0D 0A 1A 0A", "FF D8 FF C2 00 00 00 00 00 00"}) {
        EXPECT_THROW(Image::GetAreaSize(FromHex(damaged)), IndexOutOfRangeException) << damaged;
    }
    // The options after the first comma are dropped before the extension is replaced. A dot inside
    // them does not count, so "plain,night.pal" throws.
    EXPECT_EQ(Image::GetOptionFile(u"a.b.png,bin,night.pal"), u"a.b.opt");
    EXPECT_THROW(Image::GetOptionFile(u"plain,night.pal"), Exception);
}

TEST(ImageFiles, APaletteReplacesColoursOfTheFirstTableOnly) {
    const std::string global = "47 49 46 38 39 61 01 00 01 00 80 00 00 ";
    const std::string local = "47 49 46 38 39 61 01 00 01 00 00 00 00 21 F9 01 00 00 2C 00 00 00 00 01 00 01 00 80 ";
    for (const std::string& head : {global, local}) {
        const auto recolored = [&](const char* palette) {
            return ToHex(Image::OverwritePaletteData(FromHex(head + "00 00 00 00 00 00 3B"), FromHex(palette)));
        };
        // The flag byte 80 announces a table of two colours, six bytes. Four palette bytes hold
        // one whole colour, and the fourth byte is ignored.
        EXPECT_EQ(recolored("01 02 03 04"), head + "01 02 03 00 00 00 3B");
        // Three colours are offered to a table of two; the third must not run over the 3B that
        // follows.
        EXPECT_EQ(recolored("01 02 03 04 05 06 07 08 09"), head + "01 02 03 04 05 06 3B");
    }
    EXPECT_THROW(Image::OverwritePaletteData(FromHex(global + "00"), FromHex("01 02 03")), Exception);
    EXPECT_FALSE(Image::GetPaletteInfo(FromHex("47 49 46 38 39 61 01 00 01 00 00 00 00 3B")));
}

// Two blocks. The first has `count` pieces that need the table of shorts; the second has one of either kind.
Bytes BlockTable(int count) {
    std::string file = {8, 8, 2, 1, static_cast<char>(count)};
    for (int i = 0; i < count; ++i) file += BigEndian({-1, i, 0, 300, 0, 1, 1});
    return Bytes::CopyOf(file + '\2' + BigEndian({-1, 1, 2, 255, 4, 5, 6}) + BigEndian({2, -1, 2, 3, 4, 5, 6}));
}

TEST(ImageFiles, AccessCodesGrowFromBytesToShorts) {
    const auto image = New<Image>();
    // The second block adds one piece of shorts, so 126 makes 127 of them and 127 makes 128, the
    // first number that needs the wider access codes. Loading 3 afterwards into the same image
    // shows that the wide table is dropped again.
    for (const int count : {126, 127, 3}) {
        image->LoadOptimize(BlockTable(count), nullptr);
        EXPECT_EQ(static_cast<bool>(image->optimizeAccessL_), count == 127);
        EXPECT_EQ(image->GetOptimize(0, 0, count - 1), (Image::Piece{-1, count - 1, 0, 300, 0, 1, 1}));
        EXPECT_EQ(image->GetOptimize(1, 0, 0), (Image::Piece{-1, 1, 2, 255, 4, 5, 6}));
        EXPECT_EQ(image->GetOptimize(1, 0, 1), (Image::Piece{2, -1, 2, 3, 4, 5, 6}));
        EXPECT_FALSE(image->GetOptimize(1, 0, 2));
    }
}

TEST(ImageFiles, ADamagedTableThrowsAndChangesNothing) {
    const auto image = New<Image>();
    const Bytes sprites = Bytes::CopyOf(std::string{'\xFF', 1, 1, '\xFF', 0, 1, 1} + BigEndian({-1, 0, 0, 0, 0, 1, 1}));
    for (const Bytes& file : {BlockTable(1), sprites}) {
        // Stops short of the full length, so each proper prefix of both forms is tried, the empty
        // one included.
        for (int length = 0; length < file.Length(); ++length) {
            EXPECT_THROW(image->LoadOptimize(FirstBytes(file, length), nullptr), EOFException);
        }
    }
    for (const char* negative : {"08 08 80 80", "08 08 01 01 FF", "FF 80", "FF 01 80 00 00 00 00"}) {
        EXPECT_THROW(image->LoadOptimize(FromHex(negative), nullptr), Exception) << negative;
    }
    // All loads above failed, so the image must still be as it was constructed; a half-read table
    // may not be stored.
    EXPECT_EQ(image->optimizePass_, 0);
    EXPECT_FALSE(image->optimizeSeb_);
}

}  // namespace
