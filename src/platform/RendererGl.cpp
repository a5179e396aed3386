#include "platform/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/RendererShared.h"

// How the queued draws reach GL: the state that each sets, the vertices in one buffer, and the rasteriser set going.
namespace platform {
namespace {
// The smallest box that holds both; none stands for the whole target.
std::optional<PixelBox> Unite(const std::optional<PixelBox>& a, const PixelBox& b) {
    if (!a || a->IsEmpty()) return a ? std::optional(b) : std::nullopt;
    if (b.IsEmpty()) return a;
    const int left = std::min(a->x, b.x);
    const int bottom = std::min(a->y, b.y);
    const int right = std::max(a->x + a->width, b.x + b.width);
    const int top = std::max(a->y + a->height, b.y + b.height);
    return PixelBox{left, bottom, right - left, top - bottom};
}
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
void DescribeAttribute(GLuint attribute, GLint floats, size_t offset) {
    glEnableVertexAttribArray(attribute);
    // GL takes the offset into the bound buffer as a pointer.
    const auto* start = reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
    glVertexAttribPointer(attribute, floats, GL_FLOAT, GL_FALSE, sizeof(Vertex), start);
}
}  // namespace
void renderer_shared::ApplyScissor(const std::optional<Renderer::Scissor>& scissor) {
    SetEnabled(GL_SCISSOR_TEST, scissor.has_value());
    if (scissor) glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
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
// A cut-out pass that keeps only opaque fragments, each of which an over blend would just write, so that the blend
// can be left out: the software rasteriser then need not read the target. The texels must be 0 or 1 in alpha, and
// so must the vertices.
bool Renderer::DrawsOnlyOpaque(const Draw& draw) const {
    using Factor = PassState::Factor;
    const PassState& pass = draw.state.pass;
    const PassState::Blend& blend = pass.blend;
    const auto oneForOpaque = [](Factor factor) { return factor == Factor::One || factor == Factor::SrcAlpha; };
    if (!pass.cutout || !draw.state.texture || !draw.state.texture->SamplesBinaryAlpha() || blend.reverseSubtract ||
        !oneForOpaque(blend.source) || !oneForOpaque(blend.sourceAlpha) ||
        blend.destination != Factor::OneMinusSrcAlpha || blend.destinationAlpha != Factor::OneMinusSrcAlpha) {
        return false;
    }
    const auto first = vertices_.begin() + static_cast<ptrdiff_t>(draw.first);
    return std::all_of(first, first + static_cast<ptrdiff_t>(draw.count),
                       [](const Vertex& vertex) { return vertex.color.a == 1; });
}
// Without a previous state it sets everything but the texture, since others use the context too.
void Renderer::ApplyState(const DrawState& state, const DrawState* previous) {
    const bool newProgram = !previous || previous->program != state.program;
    if (newProgram) state.program->Use();
    if (state.program->blendAlphaLocation >= 0) glUniform1f(state.program->blendAlphaLocation, state.blendAlpha);
    if (state.program->blendColorLocation >= 0) {
        const Color& color = state.blendColor;
        glUniform4f(state.program->blendColorLocation, color.r, color.g, color.b, color.a);
    }
    if (!previous || previous->pass != state.pass) ApplyPass(state.pass);
    if (!previous || previous->scissor != state.scissor) renderer_shared::ApplyScissor(state.scissor);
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

    DepthStencilState& buffers = Buffers();
    std::optional<DrawState> previous;
    bool handedOver = false;
    for (const Draw& draw : draws_) {
        DrawState state = draw.state;
        if (state.pass.depthWrite && state.pass.depthTest != PassState::DepthTest::Off && buffers.depthWrittenIn) {
            buffers.depthWrittenIn = Unite(buffers.depthWrittenIn, DepthExtentOf(draw));
        }
        if (state.pass.colorWrite && buffers.colorWrittenIn) {
            buffers.colorWrittenIn = Unite(buffers.colorWrittenIn, DepthExtentOf(draw));
        }
        // Bound first, so that what the texture says of its pixels holds for those that the GPU has.
        if (!previous || previous->texture != state.texture) (state.texture ? state.texture : white_)->Bind();
        if (DrawsOnlyOpaque(draw)) state.pass.blend = {};
        ApplyState(state, previous ? &*previous : nullptr);
        glDrawArrays(draw.state.lines ? GL_LINES : GL_TRIANGLES, static_cast<GLint>(draw.first),
                     static_cast<GLsizei>(draw.count));
        // The rasteriser finishes a target before it starts a draw that samples it, and takes up the draws handed
        // over after that only at the next flush: it would idle while they are handed over.
        if (!handedOver && state.texture && state.texture->IsRenderTarget()) {
            HandOver();
            handedOver = true;
        }
        previous = std::move(state);
    }
}
// Starts the rasteriser on what was drawn so far.
void Renderer::HandOver() {
    constexpr GLuint64 SECOND = 1'000'000'000;
    while (!handedOver_.empty()) {
        auto* const oldest = static_cast<GLsync>(handedOver_.front());
        const bool mustWait = handedOver_.size() >= MAX_HANDED_OVER;
        const GLenum status = glClientWaitSync(oldest, 0, mustWait ? SECOND : 0);
        if (status == GL_TIMEOUT_EXPIRED && !mustWait) break;
        if (status == GL_TIMEOUT_EXPIRED) continue;
        glDeleteSync(oldest);
        handedOver_.pop_front();
    }
    handedOver_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    glFlush();
}
void Renderer::ForgetHandedOver() {
    for (void* fence : handedOver_) glDeleteSync(static_cast<GLsync>(fence));
    handedOver_.clear();
}
}  // namespace platform
