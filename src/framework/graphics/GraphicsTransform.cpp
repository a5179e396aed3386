// The way from the caller's coordinates to target pixels.
#include "framework/cfg/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshManager.h"
#include "framework/image/Image.h"
#include "framework/util/Log.h"
#include "platform/Camera.h"

void Graphics::SetRenderRect(int x, int y, int w, int h) {
    // scale_ is a percentage: 100 at scale 150 gives 150. The 0.01 lifts a product that float
    // rounding has left just under a whole number.
    const auto scaled = [this](int value) { return ToInt(value * scale_ / 100 + 0.01f); };
    renderRect_ = {scaled(x), scaled(y), scaled(w), scaled(h)};
    // Rebuilds the world matrix from renderRect_, which therefore has to be set first.
    SetOrigin(0, 0);
    ClearClip();
}

void Graphics::ClearRenderRect() {
    renderRect_ = {0, 0, width_, height_};
    SetOrigin(0, 0);
    ClearClip();
}

// Leaves renderRect_ as it is, since that was scaled when it was set. Set the scale before the
// rectangle if both are to agree.
void Graphics::Scale(float scaleRatio) {
    scale_ = scaleRatio;
    UpdateWorldMatrix();
}

void Graphics::SetOrigin(int x, int y) {
    originX_ = x;
    originY_ = y;
    UpdateWorldMatrix();
}

void Graphics::PushOrigin(int x, int y, bool concat) {
    // Saves the absolute origin, so PopOrigin need not know whether the push was relative.
    originStack_.push_back({originX_, originY_});
    if (concat) SetOrigin(originX_ + x, originY_ + y);
    else SetOrigin(x, y);
}

void Graphics::PopOrigin() {
    if (const auto origin = Pop(originStack_)) SetOrigin((*origin)[0], (*origin)[1]);
}

void Graphics::PushMatrix(const Matrix& matrix) {
    MatrixLevel level{matrix, {}};
    // `outer` gathers the levels below: after pushing A, B and C, the outer of C is B times A. The
    // top level alone is thus enough to find the screen matrix, and SetMatrix can replace `own`
    // without touching the rest.
    if (!localMatrixStack_.empty()) level.outer.SetConcat(localMatrixStack_.back().own, localMatrixStack_.back().outer);
    localMatrixStack_.push_back(level);
    UpdateScreenMatrix();
}

void Graphics::PopMatrix() {
    if (!Pop(localMatrixStack_) && Config::PRINT) Log::Info(u"PopMatrix の呼び出し回数が PushMatrix を超えています");
    UpdateScreenMatrix();
}

// With no level open this replaces the world matrix, but only until the next change of scale,
// origin or render rectangle rebuilds it.
void Graphics::SetMatrix(const Matrix& m) {
    (localMatrixStack_.empty() ? worldMatrix_ : localMatrixStack_.back().own) = m;
    UpdateScreenMatrix();
}

Matrix Graphics::GetMatrix() const {
    return localMatrixStack_.empty() ? worldMatrix_ : localMatrixStack_.back().own;
}

void Graphics::UpdateWorldMatrix() {
    // The last Pre step acts on a point first: origin, then scale, then the rectangle's corner.
    // With left 10, scale 200 and origin 5, x = 3 lands on (3 + 5) * 2 + 10 = 26.
    worldMatrix_.SetTranslate(renderRect_[0], renderRect_[1])
        .PreScale(scale_ / 100, scale_ / 100, 0, 0)
        .PreTranslate(originX_, originY_);
    UpdateScreenMatrix();
}

void Graphics::UpdateScreenMatrix() {
    if (localMatrixStack_.empty()) {
        screenMatrix_ = worldMatrix_;
        return;
    }
    const MatrixLevel& top = localMatrixStack_.back();
    screenMatrix_.SetConcat(top.own, top.outer).PostConcat(worldMatrix_);
}

// The first local origin acts after the open levels; each further one is a level itself.
void Graphics::BeginLocalCoordination(float& x, float& y) {
    if (!CheckLocalMatrix()) return;
    const Matrix translation = Matrix::TranslateTemporary(x, y);
    // The first translation is only remembered here; it takes effect in BeginRenderMatrix. x and y
    // become 0 because the matrix now carries them.
    if (localCoordinateCount_++ == 0) localCoordinateMatrix_ = translation;
    else PushMatrix(translation);
    x = y = 0;
}

void Graphics::EndLocalCoordination() {
    // Tested before the count drops, as the first local origin pushed no level.
    if (localCoordinateCount_ > 1) PopMatrix();
    if (localCoordinateCount_ > 0) --localCoordinateCount_;
}

// On false, x and y are untouched and nothing was saved, so EndRenderMatrix must be called only
// after true. Otherwise it would take the backup of an enclosing call.
bool Graphics::BeginRenderMatrix(float& x, float& y) {
    if (!CheckLocalMatrix()) return false;
    const Matrix translation = Matrix::TranslateTemporary(x, y);
    backupWorldMatrix_.push_back(worldMatrix_);
    if (localCoordinateCount_ > 0) {
        worldMatrix_.PreConcat(localCoordinateMatrix_);
        PushMatrix(translation);
    } else {
        worldMatrix_.PreConcat(translation);
        UpdateScreenMatrix();
    }
    x = y = 0;
    return true;
}

void Graphics::EndRenderMatrix() {
    const auto saved = Pop(backupWorldMatrix_);
    if (!saved) return;
    // Restored before PopMatrix, which rebuilds the screen matrix from it. The branch below relies
    // on localCoordinateCount_ being what it was at the matching begin.
    worldMatrix_ = *saved;
    if (localCoordinateCount_ > 0) PopMatrix();
    else UpdateScreenMatrix();
}

Graphics::Float2 Graphics::GetTransPoint(float x, float y) const {
    screenMatrix_.MapPoints(x, y);
    return {x, y};
}

Graphics::Float2 Graphics::GetTransPointGUI(float x, float y) const {
    screenMatrix_.MapPoints(x, y);
    // Relative to the clip region's corner, so the result holds only while clipRegion_ stays the
    // same.
    return {x - clipRegion_.left, y - clipRegion_.top};
}

Graphics::Float2 Graphics::GetTransPointGL(float x, float y) const {
    screenMatrix_.MapPoints(x, y);
    return {x, FlipHeight() - y};
}

void Graphics::GetTransPointGL(std::span<platform::Vector3> vertices) const {
    const float height = FlipHeight();
    for (platform::Vector3& vertex : vertices) {
        screenMatrix_.MapPoints(vertex.x, vertex.y);
        vertex.y = height - vertex.y;
    }
}

// Maps two corners only. That is exact for scaling and moving, but under a rotation the result is
// not the bounding box; GetTransRectGL maps all four corners.
RectangleF Graphics::GetTransRect(const RectangleF& rect) const {
    RectangleF mapped = rect;
    screenMatrix_.MapPoints(mapped.left, mapped.top);
    screenMatrix_.MapPoints(mapped.right, mapped.bottom);
    return mapped;
}

RectangleF Graphics::GetTransRect(float x, float y, float width, float height) const {
    return GetTransRect(RectangleF::OfSize(x, y, width, height));
}

RectangleF Graphics::GetTransRectGUI(const RectangleF& rect) const {
    const Float2 topLeft = GetTransPointGUI(rect.left, rect.top);
    const Float2 bottomRight = GetTransPointGUI(rect.right, rect.bottom);
    return {topLeft[0], topLeft[1], bottomRight[0], bottomRight[1]};
}

RectangleF Graphics::GetTransRectGUI(float x, float y, float width, float height) const {
    return GetTransRectGUI(RectangleF::OfSize(x, y, width, height));
}

Graphics::Quad Graphics::GetTransRectGL(const RectangleF& rect) const {
    return GetTransRectGL(rect.left, rect.top, rect.Width(), rect.Height(), true);
}

// Without `transform` the corners are only flipped, for callers that already have target
// coordinates.
Graphics::Quad Graphics::GetTransRectGL(float x, float y, float width, float height, bool transform) const {
    Quad corners{{x, y, 0}, {x + width, y, 0}, {x + width, y + height, 0}, {x, y + height, 0}};
    const float flipHeight = FlipHeight();
    for (platform::Vector3& corner : corners) {
        if (transform) screenMatrix_.MapPoints(corner.x, corner.y);
        corner.y = flipHeight - corner.y;
    }
    return corners;
}

// Static meshes hang from y = 0, so that they stay valid when their target changes its height.
float Graphics::FlipHeight() const {
    if (!GetMeshManager().IsDynamic()) return 0;
    // At height 480 a y of 100 becomes 380; with the 0 above it becomes -100.
    return render_ ? render_->GetHeight() : camera_->PixelHeight();
}
