// Drawing with OpenGL ES. Draws are queued in order, and neighbours with the same state are joined into one.
// Others may change any GL state between two calls. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace platform::gpu {

// The window calls Start once its context is current, and Stop before it destroys it. Outside that time draws are
// dropped.
void Start();
void Stop();

// The framebuffer that stands for the screen, and its size in pixels.
void SetScreen(unsigned framebuffer, int width, int height);
int ScreenWidth();
int ScreenHeight();

// Hands all queued draws to GL.
void Flush();
// Flushes, and waits until GL has drawn everything.
void Finish();
// Everything drawn on the screen so far.
Picture ReadScreen();

// While this is off, everything runs as usual but no pixel changes. For long runs that nobody watches.
void SetRasterising(bool enabled);
bool IsRasterising();

// The number of draws after joining since the program began, rasterised or not.
int64_t DrawCount();

// Clears buffers of the bound target: that of the rendering camera, else the screen.
void Clear(bool depthAndStencil, bool color, const Color& background);

// These draw with the pass last set (Material::SetPass), in pixels of the bound target with the origin at the bottom
// left. z runs from 0, the nearest, to FARTHEST_Z.
inline constexpr float FARTHEST_Z = -100;
enum class Primitive { Quads, Triangles, Lines };
void Draw(Primitive primitive, std::span<const Vertex> vertices);

}  // namespace platform::gpu
