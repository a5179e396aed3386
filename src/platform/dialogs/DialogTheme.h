#pragma once

#include <cstdint>
#include <string>

// The look of the dialogs: parchment, wood and warm orange, in square pixels like the game's own windows.
namespace platform::theme {

constexpr uint32_t Colour(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = 255) {
    return alpha << 24 | blue << 16 | green << 8 | red;
}

constexpr uint32_t PARCHMENT = Colour(246, 231, 196);
constexpr uint32_t CREAM = Colour(255, 249, 230);
constexpr uint32_t SAND = Colour(228, 203, 156);
constexpr uint32_t TAN = Colour(190, 154, 104);
constexpr uint32_t WOOD = Colour(134, 86, 50);
constexpr uint32_t BARK = Colour(70, 42, 28);
constexpr uint32_t INK = Colour(60, 38, 26);
constexpr uint32_t ORANGE = Colour(246, 166, 66);
constexpr uint32_t AMBER = Colour(255, 210, 128);
constexpr uint32_t RUST = Colour(198, 108, 36);
constexpr uint32_t SHADE = Colour(26, 16, 30, 140);

// The height of a line of text, in pixels, that suits a window of this size.
int LineHeight(int width, int height);

// Sets ImGui's colours, and its spacing for that line height.
void Apply(int lineHeight);

// These draw around the current ImGui window, and over the item just laid out.
void DrawWindowFrame();
void DrawButtonFace(bool focused, bool hovered, bool held);

// Draws a notice whose bottom edge lies at `bottom`, and returns where the next one above it ends.
float DrawToast(const std::string& text, float bottom);

}  // namespace platform::theme
