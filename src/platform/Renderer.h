#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Geometry.h"
#include "platform/GpuObject.h"
#include "platform/Shader.h"
#include "platform/Texture.h"

namespace platform {

// The queue between this layer's drawing interfaces and GL. It keeps draws in order, joins neighbours that share their
// state, and sends all their vertices in one piece. Nothing outside the platform layer uses it.
//
// It also keeps track of each target's depth and stencil buffers. A clear of what is clear already is left out, and so
// is a quad that only clears the whole target. A stencil that a quad sets to 1 in a rectangle of whole pixels, after a
// clear, stays out of the buffer: the draws that test it get that rectangle as their scissor, which a software
// rasteriser fills far faster and which needs no driver variant of its own. Any other write to the stencil puts the
// rectangle into the buffer first.
class Renderer {
public:
    static constexpr unsigned POSITION_ATTRIBUTE = 0;
    static constexpr unsigned TEXCOORD_ATTRIBUTE = 1;
    static constexpr unsigned COLOR_ATTRIBUTE = 2;

    // In pixels from the bottom left.
    using Scissor = PixelBox;

    struct DrawState {
        Shader::Program* program = nullptr;
        std::shared_ptr<Texture> texture;
        PassState pass;
        Color blendColor = OPAQUE_WHITE;
        float blendAlpha = 1;
        std::optional<Scissor> scissor;
        bool lines = false;

        bool operator==(const DrawState&) const = default;
    };

    // Maps a box onto the target. Doubles, because the depths of meshes are large and lie close together.
    class Projection {
    public:
        Projection() = default;
        Projection(const Rect& area, double nearZ, double farZ);

        Vertex operator()(Vertex vertex) const;

    private:
        double left_ = 0;
        double bottom_ = 0;
        double nearZ_ = 0;
        double scaleX_ = 1;
        double scaleY_ = 1;
        double scaleZ_ = 1;
    };

    // Where draws go, and how meshes are seen there.
    struct View {
        std::shared_ptr<RenderTarget> target;  // null for the screen
        std::optional<Projection> projection;  // absent: in pixels
    };

    struct Screen {
        unsigned framebuffer = 0;
        int width = 1;
        int height = 1;
    };

    static Renderer& Get();
    static DrawState StateOf(const Shader& shader, std::shared_ptr<Texture> texture);

    void Start();
    void Stop();
    bool IsStarted() const { return started_; }
    // Draws everything queued and waits until its pixels are in place.
    void Finish();

    // A new screen, or one whose buffers were made anew, holds anything.
    void SetScreen(const Screen& next);

    // Gives the view that it replaces.
    View SetView(View view);
    int TargetWidth() const { return view_.target ? view_.target->Width() : screen.width; }
    int TargetHeight() const { return view_.target ? view_.target->Height() : screen.height; }
    Projection PixelProjection() const;
    Projection MeshProjection() const { return view_.projection ? *view_.projection : PixelProjection(); }

    // Room for `count` projected vertices, to be filled before the next call.
    Vertex* Add(const DrawState& state, size_t count);
    void AddQuad(const DrawState& state, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void Clear(bool depth, bool stencil, const std::optional<Color>& color);
    void Flush();
    // Bottom row first; a null target means the screen.
    std::vector<Pixel> ReadPixels(RenderTarget* target, int x, int y, int width, int height);
    // The whole of a texture that is on the GPU, bottom row first. Only the drawing thread reaches the GPU.
    std::vector<Pixel> ReadTexture(unsigned texture, int width, int height) const;

    DrawState pass;  // what Material::SetPass put in force
    Screen screen;
    bool rasterising = true;
    int64_t drawCount = 0;

private:
    struct Draw {
        DrawState state;
        size_t first = 0;
        size_t count = 0;
    };

    // A queued draw that may turn out to be a clear or a stencil rectangle, which is known once its vertices are in.
    enum class Pending { None, Clear, StencilBox };

    Renderer() = default;

    void BindTarget(RenderTarget* target) const;
    DepthStencilState& Buffers();
    DrawState Effective(const DrawState& state, bool& pending);
    void Settle();
    std::optional<PixelBox> BoxOf(const Draw& draw) const;
    void PutStencilBoxInBuffer(const PixelBox& box);
    Vertex* Queue(const DrawState& state, size_t count, bool alone);
    std::pair<double, double> InPixels(const Vector3& position) const;
    bool FitsItsScissor(const Draw& draw) const;
    PixelBox DepthExtentOf(const Draw& draw) const;
    void JoinUncutDraws();
    void ClearBuffers(bool depth, bool stencil, const std::optional<Color>& color);
    void UploadVertices();
    bool DrawsOnlyOpaque(const Draw& draw) const;
    void ApplyState(const DrawState& state, const DrawState* previous);
    void Rasterise();
    void DropQueue();
    void HandOver();
    void ForgetHandedOver();

    bool started_ = false;
    unsigned context_ = 0;
    std::thread::id drawingThread_;
    DepthStencilState screenBuffers_;
    Pending pending_ = Pending::None;
    View view_;
    std::vector<Draw> draws_;
    std::vector<Vertex> vertices_;
    GpuObject vertexArray_{GpuObject::Kind::VertexArray};
    GpuObject vertexBuffer_{GpuObject::Kind::Buffer};
    std::shared_ptr<Texture> white_;
    // The software rasteriser keeps for good the memory of as many batches as it ever had in hand at once, so one that
    // falls behind, as on a loaded machine, would hold more and more: with a batch in hand, the next waits for it to
    // be drawn. A fence for each batch handed over and not yet known to be drawn, oldest first.
    static constexpr size_t MAX_HANDED_OVER = 1;
    std::deque<void*> handedOver_;
};

}  // namespace platform
