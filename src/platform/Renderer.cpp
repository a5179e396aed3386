/*
 * Gathers draws into a queue of vertices and sends them to GL in one batch. Add settles what the
 * draw before it turned out to be, then returns room for the caller to fill; Flush settles the
 * last draw, joins neighbours, rasterises and empties the queue. A queued draw does not record its
 * target, so the queue is flushed before the view or the screen changes. Start comes before any
 * drawing, since without it a flush only drops the queue.
 */
#include "platform/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Gpu.h"
#include "platform/RendererShared.h"

// The queue of draws and its life; what draws do to the depth and stencil of their target is in RendererBuffers.cpp,
// and how they reach GL in RendererGl.cpp.
namespace platform {
namespace {
// Bounds the queue of someone who draws on and on without showing anything.
constexpr size_t MAX_QUEUED_VERTICES = 1 << 16;

}  // namespace
// Maps the area to -1..1: with x = 100 and width = 200 the scale is 0.01, so 100 gives -1 and 300
// gives 1. Width, height and depth range must not be zero, as each is a divisor.
Renderer::Projection::Projection(const Rect& area, double nearZ, double farZ)
    : left_(area.x),
      bottom_(area.y),
      nearZ_(nearZ),
      scaleX_(2.0 / area.width),
      scaleY_(2.0 / area.height),
      scaleZ_(2.0 / (farZ - nearZ)) {}

Vertex Renderer::Projection::operator()(Vertex vertex) const {
    Vector3& p = vertex.position;
    p.x = static_cast<float>((p.x - left_) * scaleX_ - 1);
    p.y = static_cast<float>((p.y - bottom_) * scaleY_ - 1);
    // What lies beyond the depth range is still drawn.
    p.z = static_cast<float>(std::clamp((p.z - nearZ_) * scaleZ_ - 1, -1.0, 1.0));
    return vertex;
}
Renderer& Renderer::Get() {
    // Never deleted, so no destructor runs at exit.
    static Renderer& renderer = *new Renderer;
    return renderer;
}
Renderer::DrawState Renderer::StateOf(const Shader& shader, std::shared_ptr<Texture> texture) {
    DrawState state;
    state.program = shader.program_;
    state.texture = std::move(texture);
    state.pass = shader.State();
    return state;
}
void Renderer::Start() {
    started_ = true;
    context_ = GpuObject::CurrentContext();
    drawingThread_ = std::this_thread::get_id();
}
void Renderer::Stop() {
    Texture::TakeBackAllPixels();
    // Deletes GL fences, so the context must still be current here.
    ForgetHandedOver();
    DropQueue();
    pass = {};
    view_ = {};
    started_ = false;
    GpuObject::ForgetContext();
}
Renderer::View Renderer::SetView(View view) {
    // Queued draws belong to the old view, and settling them measures against its size.
    Flush();
    return std::exchange(view_, std::move(view));
}
Renderer::Projection Renderer::PixelProjection() const {
    return {{0, 0, static_cast<float>(TargetWidth()), static_cast<float>(TargetHeight())}, 0, gpu::FARTHEST_Z};
}
Vertex* Renderer::Add(const DrawState& state, size_t count) {
    if (!state.program) throw std::logic_error("no pass is set");
    // Only now are the vertices of the draw before filled in, so only now can it be judged.
    Settle();
    if (vertices_.size() > MAX_QUEUED_VERTICES) Flush();
    const PassState& pass = state.pass;
    if (pass.stencil == PassState::Stencil::Off && !renderer_shared::MayBeAClear(pass, state.program->discards)) {
        // Otherwise the next depth clear would be left out as needless.
        if (pass.depthWrite && pass.depthTest != PassState::DepthTest::Off) Buffers().depthCleared = false;
        return Queue(state, count, false);
    }
    bool pending = false;
    const DrawState drawn = Effective(state, pending);
    // A pending draw is queued alone, so that Settle can take it out without touching its
    // neighbours.
    return Queue(drawn, count, pending);
}
Vertex* Renderer::Queue(const DrawState& state, size_t count, bool alone) {
    if (alone || draws_.empty() || draws_.back().state != state) {
        draws_.push_back({state, vertices_.size(), 0});
        if (state.texture) state.texture->queued_ = true;
        ++drawCount;
    }
    draws_.back().count += count;
    vertices_.resize(vertices_.size() + count);
    // Valid only until the queue next grows or is emptied, as growing may move the vertices.
    return vertices_.data() + vertices_.size() - count;
}
void Renderer::AddQuad(const DrawState& state, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    Vertex* out = Add(state, 6);
    // The triangles lack d and b, which lie opposite, as BoxOf requires of a rectangle.
    for (const Vertex* corner : {&a, &b, &c, &a, &c, &d}) *out++ = *corner;
}
void Renderer::Flush() {
    Settle();
    JoinUncutDraws();
    try {
        if (started_ && rasterising && !draws_.empty()) Rasterise();
    } catch (...) {
        // A batch that failed is not tried again, and its textures no longer count as queued.
        DropQueue();
        throw;
    }
    DropQueue();
    if (started_) GpuObject::DeleteAbandoned();
}
std::vector<Pixel> Renderer::ReadPixels(RenderTarget* target, int x, int y, int width, int height) {
    Flush();
    std::vector<Pixel> pixels(static_cast<size_t>(width) * height);
    if (!started_) return pixels;
    BindTarget(target);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
std::vector<Pixel> Renderer::ReadTexture(unsigned texture, int width, int height) const {
    if (!started_ || std::this_thread::get_id() != drawingThread_) {
        throw std::logic_error("the pixels of a drawn texture are read on the drawing thread");
    }
    // The caller's framebuffer binding is put back afterwards, so this can run between other GL
    // work.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<Pixel> pixels(static_cast<size_t>(width) * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}
void Renderer::Finish() {
    Flush();
    if (!started_) return;
    glFinish();
    // After glFinish nothing is left to wait for.
    ForgetHandedOver();
}
void Renderer::DropQueue() {
    for (const Draw& draw : draws_) {
        if (draw.state.texture) draw.state.texture->queued_ = false;
    }
    draws_.clear();
    vertices_.clear();
    pending_ = Pending::None;
}
void Renderer::SetScreen(const Screen& next) {
    Flush();
    if (next.framebuffer != screen.framebuffer || next.width != screen.width || next.height != screen.height) {
        // What was known of the old buffers, such as a cleared depth, does not hold for the new
        // ones.
        screenBuffers_ = {};
    }
    screen = next;
}
}  // namespace platform
