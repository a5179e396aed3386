#include "platform/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/RendererShared.h"

// What draws do to the depth and stencil buffers of their target, worked out from the pixels that they cover, and the
// clears that this leaves out.
namespace platform {
namespace {
// How far from a whole pixel a corner may lie and still count as on it; far less than a rasteriser's subpixel.
constexpr double ON_THE_PIXEL = 1e-3;
// How near a pixel's centre an edge may pass and still perhaps cover it, for a rasteriser that rounds corners to its
// subpixel.
constexpr double NEAR_A_CENTRE = 1.0 / 64;

std::optional<Renderer::Scissor> Intersect(const std::optional<Renderer::Scissor>& scissor, const PixelBox& box) {
    if (!scissor) return box;
    const int left = std::max(scissor->x, box.x);
    const int bottom = std::max(scissor->y, box.y);
    const int right = std::min(scissor->x + scissor->width, box.x + box.width);
    const int top = std::min(scissor->y + scissor->height, box.y + box.height);
    return Renderer::Scissor{left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}
void ClearStencil(int value) {
    glClearStencil(value);
    glClear(GL_STENCIL_BUFFER_BIT);
}
}  // namespace
bool renderer_shared::MayBeAClear(const PassState& pass, bool discards) {
    using Stencil = PassState::Stencil;
    return !pass.colorWrite && !discards && pass.depthTest == PassState::DepthTest::Always &&
           (pass.stencil == Stencil::Off || pass.stencil == Stencil::Write0) &&
           (pass.depthWrite || pass.stencil == Stencil::Write0);
}
// What a draw that uses the stencil, or may be a clear, becomes under what the target's buffers hold.
Renderer::DrawState Renderer::Effective(const DrawState& state, bool& pending) {
    using Stencil = PassState::Stencil;
    DepthStencilState& buffers = Buffers();
    DrawState drawn = state;
    PassState& pass = drawn.pass;
    const bool discards = state.program->discards;
    const bool depthPasses = pass.depthTest != PassState::DepthTest::LessEqual || buffers.depthCleared;
    if (pass.stencil == Stencil::NotZero) {
        if (buffers.stencilBox) {
            pass.stencil = Stencil::Off;
            drawn.scissor = Intersect(drawn.scissor, *buffers.stencilBox);
        }
    } else if (renderer_shared::MayBeAClear(pass, discards)) {
        pending_ = Pending::Clear;
    } else if (pass.stencil == Stencil::Write1 && buffers.stencilBox && buffers.stencilBox->IsEmpty() &&
               !pass.colorWrite && !pass.depthWrite && !discards && depthPasses) {
        pending_ = Pending::StencilBox;
    } else if (pass.stencil != Stencil::Off) {
        if (buffers.stencilBox) PutStencilBoxInBuffer(*std::exchange(buffers.stencilBox, std::nullopt));
        buffers.stencilCleared = false;
    }
    pending = pending_ != Pending::None;
    if (!pending && pass.depthWrite && pass.depthTest != PassState::DepthTest::Off) buffers.depthCleared = false;
    return drawn;
}
// Decides on the last draw, now that its vertices are in.
void Renderer::Settle() {
    const Pending kind = std::exchange(pending_, Pending::None);
    if (kind == Pending::None || draws_.empty()) return;
    const Draw draw = draws_.back();
    const PassState& pass = draw.state.pass;
    const std::optional<PixelBox> box = BoxOf(draw);
    const auto takeOut = [&] {
        std::vector<Vertex> taken(vertices_.begin() + static_cast<ptrdiff_t>(draw.first), vertices_.end());
        vertices_.resize(draw.first);
        draws_.pop_back();
        --drawCount;
        return taken;
    };
    // Something is done to the buffers before the draw, which then goes back into the queue.
    const auto before = [&](auto work) {
        const std::vector<Vertex> taken = takeOut();
        work();
        std::ranges::copy(taken, Queue(draw.state, taken.size(), false));
    };
    DepthStencilState& buffers = Buffers();

    if (kind == Pending::StencilBox) {
        if (box) {
            takeOut();
            buffers.stencilBox = *box;
            return;
        }
        // Drawn into the buffer after all, which must hold the empty stencil first.
        buffers.stencilBox.reset();
        if (!buffers.stencilCleared) before([&] { PutStencilBoxInBuffer(PixelBox{}); });
        buffers.stencilCleared = false;
        return;
    }

    const auto far = [](const Vertex& vertex) { return vertex.position.z >= 1; };
    const bool farthest =
        !pass.depthWrite || std::all_of(vertices_.begin() + static_cast<ptrdiff_t>(draw.first), vertices_.end(), far);
    if (box && farthest && *box == PixelBox{0, 0, TargetWidth(), TargetHeight()}) {
        takeOut();
        ClearBuffers(pass.depthWrite, pass.stencil == PassState::Stencil::Write0, std::nullopt);
        return;
    }
    if (pass.stencil == PassState::Stencil::Write0) {
        if (buffers.stencilBox)
            before([&] { PutStencilBoxInBuffer(*std::exchange(buffers.stencilBox, std::nullopt)); });
        buffers.stencilCleared = false;
    }
    if (pass.depthWrite) buffers.depthCleared = false;
}
// The rectangle of whole pixels that the two triangles of a draw cover together, clipped to the target; none when
// they cover something else. Triangles that cover nothing give an empty box.
std::optional<PixelBox> Renderer::BoxOf(const Draw& draw) const {
    if (draw.state.lines || draw.count != 6) return std::nullopt;
    const double width = TargetWidth();
    const double height = TargetHeight();
    struct Corner {
        int x, y;
        bool operator==(const Corner&) const = default;
    };
    std::array<Corner, 6> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto [x, y] = InPixels(vertices_[draw.first + i].position);
        if (std::abs(x - std::round(x)) > ON_THE_PIXEL || std::abs(y - std::round(y)) > ON_THE_PIXEL) {
            return std::nullopt;
        }
        corners[i] = {static_cast<int>(std::round(x)), static_cast<int>(std::round(y))};
    }
    const auto [left, right] = std::ranges::minmax(corners, {}, &Corner::x);
    const auto [bottom, top] = std::ranges::minmax(corners, {}, &Corner::y);
    for (const Corner& c : corners) {
        if ((c.x != left.x && c.x != right.x) || (c.y != bottom.y && c.y != top.y)) return std::nullopt;
    }
    const auto clamp = [](int value, double limit) { return std::clamp(value, 0, static_cast<int>(limit)); };
    if (left.x == right.x || bottom.y == top.y) return PixelBox{};
    const int x = clamp(left.x, width);
    const int y = clamp(bottom.y, height);
    const PixelBox clipped{x, y, clamp(right.x, width) - x, clamp(top.y, height) - y};

    // Each triangle has three corners of the rectangle and lacks one; the two that they lack must lie opposite, so
    // that the triangles meet along a diagonal.
    const auto lacking = [&](size_t first) -> std::optional<Corner> {
        const Corner* const begin = corners.data() + first;
        if (begin[0] == begin[1] || begin[1] == begin[2] || begin[0] == begin[2]) return std::nullopt;
        for (const Corner c :
             {Corner{left.x, bottom.y}, Corner{right.x, bottom.y}, Corner{left.x, top.y}, Corner{right.x, top.y}}) {
            if (std::find(begin, begin + 3, c) == begin + 3) return c;
        }
        return std::nullopt;
    };
    const std::optional<Corner> first = lacking(0);
    const std::optional<Corner> second = lacking(3);
    if (!first || !second || first->x == second->x || first->y == second->y) return std::nullopt;
    return clipped;
}
// A projected position in pixels of the target, from its bottom left.
std::pair<double, double> Renderer::InPixels(const Vector3& position) const {
    return {(static_cast<double>(position.x) + 1) * TargetWidth() / 2,
            (static_cast<double>(position.y) + 1) * TargetHeight() / 2};
}
// Whether the scissor of a draw of triangles leaves every pixel of it: when its corners all lie in the box, so do the
// centres of the pixels that it covers.
bool Renderer::FitsItsScissor(const Draw& draw) const {
    if (!draw.state.scissor || draw.state.lines) return false;
    const Scissor& box = *draw.state.scissor;
    const auto first = vertices_.begin() + static_cast<ptrdiff_t>(draw.first);
    return std::all_of(first, first + static_cast<ptrdiff_t>(draw.count), [&](const Vertex& vertex) {
        const auto [x, y] = InPixels(vertex.position);
        return x >= box.x - ON_THE_PIXEL && x <= box.x + box.width + ON_THE_PIXEL && y >= box.y - ON_THE_PIXEL &&
               y <= box.y + box.height + ON_THE_PIXEL;
    });
}
// A scissor that cuts nothing of its draw is left out, so that draws that differed only in it become one: each clip of
// a window or a balloon that draws inside it would otherwise cost a draw of its own.
void Renderer::JoinUncutDraws() {
    if (std::ranges::none_of(draws_, [](const Draw& draw) { return draw.state.scissor.has_value(); })) return;
    std::vector<Draw> joined;
    joined.reserve(draws_.size());
    for (Draw& draw : draws_) {
        if (FitsItsScissor(draw)) draw.state.scissor.reset();
        if (!joined.empty() && joined.back().state == draw.state) {
            joined.back().count += draw.count;
            --drawCount;
        } else {
            joined.push_back(std::move(draw));
        }
    }
    draws_ = std::move(joined);
}
// Writes the stencil that the box stands for into the buffer.
void Renderer::PutStencilBoxInBuffer(const PixelBox& box) {
    DepthStencilState& buffers = Buffers();
    Flush();
    if (!started_ || !rasterising) {
        buffers.stencilCleared = false;
        return;
    }
    BindTarget(view_.target.get());
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xFF);
    if (!buffers.stencilCleared) ClearStencil(0);
    if (!box.IsEmpty()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
        ClearStencil(1);
        glClearStencil(0);
        glDisable(GL_SCISSOR_TEST);
    }
    buffers.stencilCleared = box.IsEmpty();
}
DepthStencilState& Renderer::Buffers() {
    DepthStencilState& buffers = view_.target ? view_.target->buffers_ : screenBuffers_;
    // The buffers of a new context hold anything.
    if (buffers.context != context_) {
        buffers = {};
        buffers.context = context_;
    }
    return buffers;
}
void Renderer::Clear(bool depth, bool stencil, const std::optional<Color>& color) {
    Settle();
    ClearBuffers(depth, stencil, color);
}
// The stencil needs no work: it is the empty box from now on.
void Renderer::ClearBuffers(bool depth, bool stencil, const std::optional<Color>& color) {
    DepthStencilState& buffers = Buffers();
    if (stencil) buffers.stencilBox = PixelBox{};
    const bool clearDepth = depth && !buffers.depthCleared;
    if (!clearDepth && !color) return;
    Flush();
    if (!started_ || !rasterising) return;
    BindTarget(view_.target.get());
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClearDepthf(1);
    // The software rasteriser clears every pixel of a large target that a frame hardly covers, so depth is cleared
    // only where it was written, and so is the colour of a target when it goes back to the colour of its last clear.
    const PixelBox whole{0, 0, TargetWidth(), TargetHeight()};
    const PixelBox written = clearDepth ? buffers.depthWrittenIn.value_or(whole) : PixelBox{};
    const bool wholeDepth = clearDepth && written == whole;
    const bool colorKnown = color && view_.target && buffers.clearColor == *color;
    const PixelBox painted = !color ? PixelBox{} : colorKnown ? buffers.colorWrittenIn.value_or(whole) : whole;
    const bool wholeColor = color && painted == whole;
    if (wholeColor || wholeDepth) {
        glClear((wholeColor ? GL_COLOR_BUFFER_BIT : 0) | (wholeDepth ? GL_DEPTH_BUFFER_BIT : 0));
    }
    const bool partColor = !wholeColor && !painted.IsEmpty();
    const bool partDepth = !wholeDepth && !written.IsEmpty();
    if (partColor && partDepth && painted == written) {
        renderer_shared::ApplyScissor(written);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        if (partColor) {
            renderer_shared::ApplyScissor(painted);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        if (partDepth) {
            renderer_shared::ApplyScissor(written);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    // The rasteriser starts on what it is handed only at a flush: a target is cleared while its draws are handed over.
    // Not so the screen, whose draws come after those of the targets: binding the first of them hands its clear over.
    if (view_.target) HandOver();
    if (clearDepth) {
        buffers.depthCleared = true;
        buffers.depthWrittenIn = PixelBox{};
    }
    if (color && view_.target) {
        buffers.clearColor = *color;
        buffers.colorWrittenIn = PixelBox{};
    }
}
// Where a draw may write depth, within its scissor and the target: the pixels whose centres lie within its corners,
// give or take far less than the rasteriser's subpixel, and for lines a pixel more on each side.
PixelBox Renderer::DepthExtentOf(const Draw& draw) const {
    const double width = TargetWidth();
    const double height = TargetHeight();
    double left = width;
    double right = 0;
    double bottom = height;
    double top = 0;
    const auto first = vertices_.begin() + static_cast<ptrdiff_t>(draw.first);
    for (auto vertex = first; vertex != first + static_cast<ptrdiff_t>(draw.count); ++vertex) {
        const auto [x, y] = InPixels(vertex->position);
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    const double reach = draw.state.lines ? 1 : NEAR_A_CENTRE;
    const auto inside = [](double value, double limit) { return static_cast<int>(std::clamp(value, 0.0, limit)); };
    // From the first pixel whose centre lies at or after the least corner to the last at or before the greatest.
    const int x = inside(std::ceil(left - 0.5 - reach), width);
    const int y = inside(std::ceil(bottom - 0.5 - reach), height);
    const PixelBox box{x, y, std::max(inside(std::floor(right - 0.5 + reach) + 1, width) - x, 0),
                       std::max(inside(std::floor(top - 0.5 + reach) + 1, height) - y, 0)};
    return draw.state.scissor ? *Intersect(draw.state.scissor, box) : box;
}
}  // namespace platform
