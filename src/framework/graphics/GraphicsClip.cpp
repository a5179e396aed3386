// The clip rectangle, and its two realisations: the stencil for materials, and the GUI group for labels and plain
// images.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/cfg/Config.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Offscreen.h"
#include "framework/util/Log.h"
#include "platform/Gpu.h"

// Keeps the current clip twice, as floats in clipRect_ and as whole-number edges in clipRegion_,
// and hands it to the platform late. Setters and PopClip end in _setClip, which draws nothing.
// UpdateGLClip and UpdateGUIGroup compare clipRegion_ with the region they last realised and act
// only on a difference, so one of them has to run before the drawing that the clip should affect.
// The image clip is separate state, marked as unset by NaN.
void Graphics::ClipRect(float x, float y, float width, float height, bool push) {
    if (push) PushClip();
    // The scope takes x and y by reference and may change them, so it must open before they are
    // transformed.
    const RenderMatrixScope bracket(*this, x, y);
    const RectangleF rect = GetTransRect(x, y, width, height);
    const float right = std::min(rect.left + rect.Width(), clipRect_[0] + clipRect_[2]);
    const float bottom = std::min(rect.top + rect.Height(), clipRect_[1] + clipRect_[3]);
    const float left = std::max(rect.left, clipRect_[0]);
    const float top = std::max(rect.top, clipRect_[1]);
    // A clip of 0 to 100 cut by a rectangle from 80 to 120 gives 80 to 100, width 20. Rectangles
    // that do not meet give width or height 0, not a negative size.
    _setClip(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
}

// Replaces the clip without intersecting, so the result may reach outside the previous one.
void Graphics::SetClip(float x, float y, float w, float h) {
    const RenderMatrixScope bracket(*this, x, y);
    const RectangleF rect = GetTransRect(x, y, w, h);
    _setClip(rect.left, rect.top, rect.Width(), rect.Height());
}

void Graphics::ClearClip() {
    _setClip(renderRect_[0], renderRect_[1], renderRect_[2], renderRect_[3]);
}

FixedArray<int, 4> Graphics::GetClip() const {
    return {ToInt(clipRect_[0]), ToInt(clipRect_[1]), ToInt(clipRect_[2]), ToInt(clipRect_[3])};
}

void Graphics::PushClip() {
    clipStack_.push_back(clipRect_);
}

void Graphics::PopClip() {
    // Going through _setClip brings clipRegion_ and the render cache along with the restored
    // floats.
    if (const auto clip = Pop(clipStack_)) _setClip((*clip)[0], (*clip)[1], (*clip)[2], (*clip)[3]);
}

bool Graphics::CheckClip() const {
    if (clipEnable_) return true;
    // The counter rises on every call with the clip off, so the message is tied to the first such
    // call. If PRINT is off then, later calls stay silent too.
    if (clipWarning_++ == 0 && Config::PRINT) Log::Info(u"クリップが無効です");
    return false;
}

void Graphics::_setClip(float x, float y, float w, float h) {
    // The result is ignored on purpose: the rectangle is stored even while clipping is off, ready
    // for when it is enabled.
    CheckClip();
    clipRect_ = {x, y, w, h};
    const auto edge = [](float position) { return ToInt(position + 0.01f); };
    // Right and bottom are converted as edges, not as sizes, so clips that share a float edge
    // share the whole-number one. The 0.01 lifts a sum such as 29.995 past 30 before conversion.
    clipRegion_.Set(edge(x), edge(y), edge(x + w), edge(y + h));
    renderCache_.Reset();
}

bool Graphics::SetClipEnable(bool enable) {
    if (enable && !IsStencil()) return false;
    clipEnable_ = enable;
    // Forces the next UpdateGLClip to write the clip even if the region has not changed.
    isClipRegionGL = false;
    return true;
}

void Graphics::PushClipEnable() {
    clipEnableStack_.push_back(clipEnable_);
}

bool Graphics::PushClipEnable(bool enable) {
    // Pushed even when the enable is then refused, so the matching pop is due whatever this
    // returns.
    PushClipEnable();
    return SetClipEnable(enable);
}

void Graphics::PopClipEnable() {
    if (clipEnableStack_.empty()) return;
    SetClipEnable(clipEnableStack_.back());
    clipEnableStack_.pop_back();
}

std::optional<Graphics::Float4> Graphics::GetImageClip() const {
    if (std::ranges::all_of(imageClip_, [](float value) { return std::isnan(value); })) return std::nullopt;
    return imageClip_;
}

void Graphics::ClearImageClip() {
    imageClip_.Fill(std::numeric_limits<float>::quiet_NaN());
}

void Graphics::UpdateGLClip() {
    // While the clip figure itself is being drawn, the clip must not be realised again.
    if (useFigureClip_ || setFigureClip_) return;
    if (isClipRegionGL && clipRegionGL_ == clipRegion_) return;
    clipRegionGL_ = clipRegion_;
    isClipRegionGL = true;
    if (!clipEnable_) return;

    // What was batched under the old clip is drawn first, and the new clip before anything that follows.
    if (offscreen_) {
        offscreen_->Flush();
        WriteClipFigure();
        offscreen_->Flush();
    } else if (glRender_) {
        // Passing true draws the meshes only; queued texts stay queued.
        FlushGLRender(true);
        WriteClipFigure();
        FlushGLRender(true);
    } else if (isGUI_) {
        WriteClipAtOnce();
    }
}

void Graphics::WriteClipFigure() {
    GLClear(true, false, true, -1);
    // Makes GetRenderPass return one plain pass for the figure, whatever render mode is set.
    setFigureClip_ = true;
    isFigureClipMask_ = false;
    FillClipRect(clipRegion_.left, clipRegion_.top, clipRegion_.Width(), clipRegion_.Height());
    setFigureClip_ = false;
}

void Graphics::WriteClipAtOnce() {
    GLClear(true, false, true, -1);
    MaterialManager::GetInstance().GetMaterial(*this, nullptr, 1.0f, true, -1)->SetPass();
    const Quad corners =
        GetTransRectGL(clipRegion_.left, clipRegion_.top, clipRegion_.Width(), clipRegion_.Height(), false);
    const platform::Vertex quad[] = {{corners[0]}, {corners[1]}, {corners[2]}, {corners[3]}};
    platform::gpu::Draw(platform::gpu::Primitive::Quads, quad);
    CountDrawCall(u"* UpdateGLClip");
}

void Graphics::InitGUIGroup() {
    guiBeginGroup_ = false;
    isGuiGroupRect_ = false;
}

void Graphics::EndGUIGroup() {
    if (guiBeginGroup_) platform::gui::EndGroup();
    InitGUIGroup();
}

void Graphics::UpdateGUIGroup() {
    if (useFigureClip_ || setFigureClip_) return;
    if (isGuiGroupRect_ && guiGroupRect_ == clipRegion_) return;
    // The old group is closed before the next one opens, so this code holds at most one open.
    EndGUIGroup();
    guiGroupRect_ = clipRegion_;
    isGuiGroupRect_ = true;
    platform::gui::BeginGroup(clipRegion_.left, clipRegion_.top, clipRegion_.Width(), clipRegion_.Height());
    guiBeginGroup_ = true;
}
