#pragma once

#include <cstdint>

namespace platform {

// Channels run from 0 to 1. The colour is not multiplied by its alpha.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    bool operator==(const Color&) const = default;
};

inline constexpr Color OPAQUE_WHITE{1, 1, 1, 1};
inline constexpr Color OPAQUE_BLACK{0, 0, 0, 1};

// A colour as pictures and textures store it.
struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

constexpr Color ToColor(Pixel pixel) {
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

// Rounds each channel to the nearest byte.
constexpr Pixel ToPixel(const Color& color) {
    const auto byte = [](float value) {
        return static_cast<uint8_t>(value >= 1 ? 255 : value > 0 ? value * 255 + 0.5f : 0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace platform
