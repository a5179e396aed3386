/*
 * Offers the drawing interface as free functions over the one Renderer, which holds the queue, the
 * screen and the current pass. Most calls are passed straight on. Draw projects pixel vertices and
 * queues them with the current pass, and ReadScreen turns the pixels it reads upside down.
 */
#include "platform/Gpu.h"

#include <algorithm>
#include <optional>

#include "platform/Renderer.h"

namespace platform::gpu {

void Start() {
    Renderer::Get().Start();
}

void Stop() {
    Renderer::Get().Stop();
}

void SetScreen(unsigned framebuffer, int width, int height) {
    Renderer::Get().SetScreen({framebuffer, width, height});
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
    Renderer::Get().Finish();
}

Picture ReadScreen() {
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    Picture picture{width, height, Renderer::Get().ReadPixels(nullptr, 0, 0, width, height)};
    const auto row = [&](int y) { return picture.pixels.begin() + static_cast<ptrdiff_t>(y) * width; };
    // Swaps each row with its mirror image, in place. With 5 rows, 0 and 4 then 1 and 3 change
    // places, and the middle one stays.
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
    return picture;
}

void SetRasterising(bool enabled) {
    // Draws queued so far must still go out under the old setting.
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
    if (primitive == Primitive::Quads) {
        // An incomplete quad at the end is left out: 10 vertices give two quads.
        for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
            renderer.AddQuad(renderer.pass, project(vertices[i]), project(vertices[i + 1]), project(vertices[i + 2]),
                             project(vertices[i + 3]));
        }
        return;
    }
    // A copy, so that choosing lines does not alter the pass for later draws.
    Renderer::DrawState state = renderer.pass;
    state.lines = primitive == Primitive::Lines;
    // Cuts off an incomplete last primitive: 8 vertices make two triangles from the first 6.
    const size_t count = vertices.size() - vertices.size() % (state.lines ? 2 : 3);
    std::ranges::transform(vertices.first(count), renderer.Add(state, count), project);
}

}  // namespace platform::gpu
