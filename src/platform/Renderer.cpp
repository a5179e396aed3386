#include "platform/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "platform/Gpu.h"

namespace platform {
namespace {

// Bounds the queue of someone who draws on and on without showing anything.
constexpr size_t MAX_QUEUED_VERTICES = 1 << 16;

GLenum ToGl(PassState::Factor factor) {
    constexpr GLenum factors[] = {GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    return factors[static_cast<int>(factor)];
}

void SetEnabled(GLenum capability, bool enabled) {
    if (enabled) glEnable(capability);
    else glDisable(capability);
}

void ApplyPass(const PassState& pass) {
    const PassState::Blend& blend = pass.blend;
    SetEnabled(GL_BLEND, blend != PassState::Blend{});
    glBlendFuncSeparate(ToGl(blend.source), ToGl(blend.destination), ToGl(blend.sourceAlpha),
                        ToGl(blend.destinationAlpha));
    glBlendEquation(blend.reverseSubtract ? GL_FUNC_REVERSE_SUBTRACT : GL_FUNC_ADD);
    glColorMask(pass.colorWrite, pass.colorWrite, pass.colorWrite, pass.colorWrite);

    SetEnabled(GL_DEPTH_TEST, pass.depthTest != PassState::DepthTest::Off);
    glDepthFunc(pass.depthTest == PassState::DepthTest::LessEqual ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(pass.depthWrite);

    const bool tests = pass.stencil == PassState::Stencil::NotZero;
    SetEnabled(GL_STENCIL_TEST, pass.stencil != PassState::Stencil::Off);
    glStencilFunc(tests ? GL_NOTEQUAL : GL_ALWAYS, pass.stencil == PassState::Stencil::Write1 ? 1 : 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, tests ? GL_KEEP : GL_REPLACE);
    glStencilMask(tests ? 0 : 0xFF);
}

void ApplyScissor(const std::optional<Renderer::Scissor>& scissor) {
    SetEnabled(GL_SCISSOR_TEST, scissor.has_value());
    if (scissor) glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
}

void DescribeAttribute(GLuint attribute, GLint floats, size_t offset) {
    glEnableVertexAttribArray(attribute);
    // GL takes the offset into the bound buffer as a pointer.
    const auto* start = reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
    glVertexAttribPointer(attribute, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex), start);
}

}  // namespace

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
    drawingThread_ = std::this_thread::get_id();
}

void Renderer::Stop() {
    Texture::TakeBackAllPixels();
    DropQueue();
    pass = {};
    view_ = {};
    started_ = false;
    GpuObject::ForgetContext();
}

Renderer::View Renderer::SetView(View view) {
    Flush();
    return std::exchange(view_, std::move(view));
}

Renderer::Projection Renderer::PixelProjection() const {
    return {{0, 0, static_cast<float>(TargetWidth()), static_cast<float>(TargetHeight())}, 0, gpu::FARTHEST_Z};
}

Vertex* Renderer::Add(const DrawState& state, size_t count) {
    if (!state.program) throw std::logic_error("no pass is set");
    if (vertices_.size() > MAX_QUEUED_VERTICES) Flush();
    if (draws_.empty() || draws_.back().state != state) {
        draws_.push_back({state, vertices_.size(), 0});
        if (state.texture) state.texture->queued_ = true;
        ++drawCount;
    }
    draws_.back().count += count;
    vertices_.resize(vertices_.size() + count);
    return vertices_.data() + vertices_.size() - count;
}

void Renderer::AddQuad(const DrawState& state, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    Vertex* out = Add(state, 6);
    for (const Vertex* corner : {&a, &b, &c, &a, &c, &d}) *out++ = *corner;
}

void Renderer::Clear(bool depth, bool stencil, const std::optional<Color>& color) {
    Flush();
    if (!started_ || !rasterising) return;
    BindTarget(view_.target.get());
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClearDepthf(1);
    glClearStencil(0);
    glClear((depth ? GL_DEPTH_BUFFER_BIT : 0) | (stencil ? GL_STENCIL_BUFFER_BIT : 0) |
            (color ? GL_COLOR_BUFFER_BIT : 0));
}

void Renderer::Flush() {
    try {
        if (started_ && rasterising && !draws_.empty()) Rasterise();
    } catch (...) {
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

void Renderer::BindTarget(RenderTarget* target) const {
    if (target) {
        target->BindForDrawing();
        glViewport(0, 0, target->Width(), target->Height());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
        glViewport(0, 0, screen.width, screen.height);
    }
}

void Renderer::UploadVertices() {
    const bool isNew = vertexArray_.Create();
    vertexBuffer_.Create();
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Name());
    if (isNew) {
        DescribeAttribute(POSITION_ATTRIBUTE, 3, offsetof(Vertex, position));
        DescribeAttribute(TEXCOORD_ATTRIBUTE, 2, offsetof(Vertex, u));
        DescribeAttribute(COLOR_ATTRIBUTE, 4, offsetof(Vertex, color));
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
}

// Without a previous state it sets everything, since others use the context too.
void Renderer::ApplyState(const DrawState& state, const DrawState* previous) {
    const bool newProgram = !previous || previous->program != state.program;
    if (newProgram) state.program->Use();
    if (state.program->blendAlphaLocation >= 0) glUniform1f(state.program->blendAlphaLocation, state.blendAlpha);
    if (state.program->blendColorLocation >= 0) {
        const Color& color = state.blendColor;
        glUniform4f(state.program->blendColorLocation, color.r, color.g, color.b, color.a);
    }
    if (!previous || previous->texture != state.texture) (state.texture ? state.texture : white_)->Bind();
    if (!previous || previous->pass != state.pass) ApplyPass(state.pass);
    if (!previous || previous->scissor != state.scissor) ApplyScissor(state.scissor);
}

void Renderer::Rasterise() {
    if (!white_) {
        white_ = std::make_shared<Texture>(Picture{1, 1, {ToPixel(OPAQUE_WHITE)}}, TextureFormat::ARGB32,
                                           TextureFilter::Point);
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    BindTarget(view_.target.get());
    UploadVertices();

    const DrawState* previous = nullptr;
    for (const Draw& draw : draws_) {
        ApplyState(draw.state, previous);
        glDrawArrays(draw.state.lines ? GL_LINES : GL_TRIANGLES, static_cast<GLint>(draw.first),
                     static_cast<GLsizei>(draw.count));
        previous = &draw.state;
    }
}

void Renderer::DropQueue() {
    for (const Draw& draw : draws_) {
        if (draw.state.texture) draw.state.texture->queued_ = false;
    }
    draws_.clear();
    vertices_.clear();
}

}  // namespace platform
