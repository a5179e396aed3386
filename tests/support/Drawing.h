// Helpers for tests that draw and read the pixels back.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/image/Image.h"
#include "platform/Picture.h"

class TestApplication;

// An image with alpha whose pixel at (x, y) is the 0xAARRGGBB that `argbAt` gives.
Ref<Image> MakeImage(int width, int height, const std::function<uint32_t(int x, int y)>& argbAt);
Ref<Image> MakeImage(int width, int height, uint32_t argb);

// The three ways in which a primitive reaches pixels.
enum class DrawPath { Immediate, Batched, Offscreen };
std::ostream& operator<<(std::ostream& stream, DrawPath path);

// Draws one frame with clipping enabled. The screen starts black and an offscreen transparent; the picture of an
// offscreen is its own target, alpha included.
platform::Picture DrawThrough(TestApplication& app, DrawPath path, const std::function<void(Graphics&)>& draw);

// A rectangle of a picture as text, a line to each row: '.' for black, the first letter of red, green, blue, yellow or
// white, and '?' for any other colour.
std::string Sketch(const platform::Picture& picture, int x, int y, int width, int height);

// The smallest rectangle around everything that is not black; empty when all is.
Rectangle InkBounds(const platform::Picture& picture);
