/*
 * Checks platform::Picture by decoding files built in memory: PNG from its own EncodePng, GIF from
 * fixed bytes and JPEG through SDL_image. The three helpers supply whole files; the later tests
 * cut or alter them and expect either a std::runtime_error or a picture with its full count of
 * pixels.
 */
#include "platform/Picture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <random>

namespace platform {
namespace {

// The seed is fixed, so every run sees the same pixels. Alpha is random too, so the round trip
// through PNG also shows that colours under partial transparency are kept.
Picture Noise(int width, int height) {
    std::mt19937 random(3);
    Picture picture{width, height, std::vector<Pixel>(width * height)};
    for (Pixel& pixel : picture.pixels) pixel = std::bit_cast<Pixel>(static_cast<uint32_t>(random()));
    return picture;
}

// Two pixels: red, and one of the transparent index.
std::vector<uint8_t> Gif() {
    return {'G',  'I',  'F',  '8',  '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,  // screen, with a table of two colours
            255,  0,    0,    0,    0,   255,                          //
            0x21, 0xF9, 4,    1,    0,   0,   1, 0,                    // index 1 is transparent
            0x2C, 0,    0,    0,    0,   2,   0, 1, 0, 0,              // the image
            2,    2,    0x44, 0x0A, 0,   0x3B};
}

std::vector<uint8_t> GrayJpeg() {
    std::vector<uint8_t> file(4096);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(surface, nullptr, 0x808080);
    SDL_RWops* stream = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    // The 0 leaves the stream open, because its position is read next to learn how much of the
    // 4096 bytes was written. That has to happen before the stream is closed.
    IMG_SaveJPG_RW(surface, stream, 0, 90);
    file.resize(SDL_RWtell(stream));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return file;
}

TEST(Picture, ReadsItsThreeFormats) {
    const Picture noise = Noise(37, 61);
    EXPECT_TRUE(Picture::Decode(noise.EncodePng()).pixels == noise.pixels);

    const Picture gif = Picture::Decode(Gif());
    EXPECT_EQ(gif.At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(gif.At(1, 0).a, 0);

    // One even grey survives JPEG's loss, so an exact value can be expected. (15, 7) is the last
    // pixel of the 16 by 8 picture.
    EXPECT_EQ(Picture::Decode(GrayJpeg()).At(15, 7), (Pixel{128, 128, 128, 255}));
    EXPECT_THROW(Picture::Decode({}), std::runtime_error);
    EXPECT_THROW(Picture::Decode(std::vector<uint8_t>{'B', 'M', 0, 0, 0, 0, 0, 0}), std::runtime_error);
}

TEST(Picture, ADamagedFileGivesAnErrorOrAWholePicture) {
    int refused = 0;
    // Both outcomes are accepted, but an exception of another type, or a pixel count that does not
    // match the size, fails the test.
    const auto read = [&](std::span<const uint8_t> file) {
        try {
            const Picture picture = Picture::Decode(file);
            EXPECT_EQ(picture.pixels.size(), static_cast<size_t>(picture.width) * picture.height);
        } catch (const std::runtime_error&) {
            ++refused;
        }
    };
    for (std::vector<uint8_t> file : {Noise(4, 4).EncodePng(), Gif(), GrayJpeg()}) {
        // Counted anew for each file, so a format that refuses much cannot cover for one that
        // refuses nothing.
        refused = 0;
        for (size_t i = 0; i < file.size(); ++i) {
            // From the empty file up to one byte short of the whole.
            read(std::span(file).first(i));
            for (const uint8_t bits : {0x01, 0x8C}) {
                // XOR with the same bits a second time restores the byte, so a single byte is
                // wrong at any moment.
                file[i] ^= bits;
                read(file);
                file[i] ^= bits;
            }
        }
        // A file of n bytes is read 3n times, n cut short and 2n altered. Without this floor, a
        // reader that let everything pass would go unnoticed.
        EXPECT_GT(refused, 20);
    }
}

// The library's reader takes missing bytes for more of the file, and would read the last chunk again and again.
TEST(Picture, APngThatEndsBeforeItsLastChunkIsRefusedAtOnce) {
    const Picture noise = Noise(4, 4);
    const std::vector<uint8_t> whole = noise.EncodePng();
    const auto headerAnd = [&](std::initializer_list<uint8_t> chunk) {
        // 8 bytes of signature and 25 of header chunk: length 4, type 4, data 13 and checksum 4.
        std::vector<uint8_t> file(whole.begin(), whole.begin() + 33);  // the signature and the header chunk
        file.insert(file.end(), chunk);
        return file;
    };
    // This chunk announces 0x7FFFFFF0 bytes, nearly 2 GiB, and two follow.
    const std::vector<uint8_t> overlong = headerAnd({0x7F, 0xFF, 0xFF, 0xF0, 't', 'E', 'X', 't', 'a', 'b'});
    // Here the one chunk is complete, but the file stops without an end chunk.
    const std::vector<uint8_t> endless = headerAnd({0, 0, 0, 2, 't', 'E', 'X', 't', 'a', 0, 0x90, 0xC5, 0x84, 0x6A});
    const std::vector<uint8_t> signature(whole.begin(), whole.begin() + 5);
    for (const std::vector<uint8_t>& file : {overlong, endless, signature}) {
        EXPECT_THROW(Picture::Decode(file), std::runtime_error) << file.size();
    }

    std::vector<uint8_t> trailed = whole;
    trailed.insert(trailed.end(), {0, 1, 2});
    EXPECT_TRUE(Picture::Decode(trailed).pixels == noise.pixels) << "what follows the last chunk does no harm";
}

}  // namespace
}  // namespace platform
