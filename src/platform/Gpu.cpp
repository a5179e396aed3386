#include "platform/Gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <optional>

#include "platform/Renderer.h"

namespace platform::gpu {
namespace {

// Whether the quad does no more than reset the depth, and perhaps the stencil, of the whole target. Every change of the
// clip draws one, and a software rasteriser clears much faster than it fills.
bool IsPlainClear(const Renderer& renderer, std::span<const Vertex> quad) {
    const PassState& pass = renderer.pass.pass;
    if (pass.colorWrite || !pass.depthWrite || pass.depthTest != PassState::DepthTest::Always) return false;
    if (pass.stencil != PassState::Stencil::Off && pass.stencil != PassState::Stencil::Write0) return false;
    const auto w = static_cast<float>(renderer.TargetWidth());
    const auto h = static_cast<float>(renderer.TargetHeight());
    const Vector3 corners[] = {{0, h, FARTHEST_Z}, {w, h, FARTHEST_Z}, {w, 0, FARTHEST_Z}, {0, 0, FARTHEST_Z}};
    return std::ranges::equal(quad, corners, {}, &Vertex::position);
}

}  // namespace

void Start() {
    Renderer::Get().Start();
}

void Stop() {
    Renderer::Get().Stop();
}

void SetScreen(unsigned framebuffer, int width, int height) {
    Flush();
    Renderer::Get().screen = {framebuffer, width, height};
}

int ScreenWidth() {
    return Renderer::Get().screen.width;
}

int ScreenHeight() {
    return Renderer::Get().screen.height;
}

void Flush() {
    Renderer::Get().Flush();
}

void Finish() {
    Flush();
    if (Renderer::Get().IsStarted()) glFinish();
}

Picture ReadScreen() {
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    Picture picture{width, height, Renderer::Get().ReadPixels(nullptr, 0, 0, width, height)};
    const auto row = [&](int y) { return picture.pixels.begin() + static_cast<ptrdiff_t>(y) * width; };
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
    return picture;
}

void SetRasterising(bool enabled) {
    Flush();
    Renderer::Get().rasterising = enabled;
}

bool IsRasterising() {
    return Renderer::Get().rasterising;
}

int64_t DrawCount() {
    return Renderer::Get().drawCount;
}

void Clear(bool depthAndStencil, bool color, const Color& background) {
    Renderer::Get().Clear(depthAndStencil, depthAndStencil, color ? std::optional(background) : std::nullopt);
}

void Draw(Primitive primitive, std::span<const Vertex> vertices) {
    Renderer& renderer = Renderer::Get();
    const Renderer::Projection project = renderer.PixelProjection();
    if (primitive == Primitive::Quads && IsPlainClear(renderer, vertices)) {
        renderer.Clear(true, renderer.pass.pass.stencil == PassState::Stencil::Write0, std::nullopt);
        return;
    }
    if (primitive == Primitive::Quads) {
        for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
            renderer.AddQuad(renderer.pass, project(vertices[i]), project(vertices[i + 1]), project(vertices[i + 2]),
                             project(vertices[i + 3]));
        }
        return;
    }
    Renderer::DrawState state = renderer.pass;
    state.lines = primitive == Primitive::Lines;
    const size_t count = vertices.size() - vertices.size() % (state.lines ? 2 : 3);
    std::ranges::transform(vertices.first(count), renderer.Add(state, count), project);
}

}  // namespace platform::gpu
