#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Color.h"

namespace platform {

// Pixels in memory, top row first: what a picture file holds. Any thread may use it.
struct Picture {
    static constexpr int MAX_SIDE = 16384;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    // Reads a PNG, JPEG or GIF file. Throws std::runtime_error for anything else and for a damaged one.
    static Picture Decode(std::span<const uint8_t> file);
    std::vector<uint8_t> EncodePng() const;

    // Throws std::out_of_range outside the picture.
    Pixel At(int x, int y) const;
    // The same as 0xRRGGBB.
    uint32_t RgbAt(int x, int y) const;
};

}  // namespace platform
