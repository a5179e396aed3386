// A context's target, its reset for each paint, and colours.
#include "framework/graphics/Graphics.h"

#include <algorithm>

#include "framework/graphics/MeshManager.h"
#include "framework/graphics/Offscreen.h"
#include "framework/image/Image.h"
#include "framework/text/TextLayout.h"
#include "framework/util/DisplayMetrics.h"
#include "framework/util/Log.h"
#include "platform/Camera.h"

// Sets isGUI_, which the other two constructors leave false, so that their contexts collect
// meshes. Each constructor fills slot 0 of meshManList_, from which SetCurrentMeshManager makes
// the later ones.
Graphics::Graphics() : isGUI_(true), meshManList_{New<MeshManager>(*this, nullptr, true)} {
    ClearImageClip();
    Init();
}

Graphics::Graphics(const Ref<Image>& img, const Ref<platform::Camera>& camera)
    : meshManList_{New<MeshManager>(*this, nullptr, true)} {
    ClearImageClip();
    Init(img, camera);
}

Graphics::Graphics(Offscreen& offscreen, bool dynamic)
    : offscreen_(dynamic ? &offscreen : nullptr), meshManList_{New<MeshManager>(*this, &offscreen, dynamic)} {
    ClearImageClip();
    Init(offscreen.GetImage(), offscreen.GetCamera());
}

Graphics::~Graphics() {
    // A newer context may have become current meanwhile, and its pointer must survive the end of
    // an older one.
    if (current_ == this) current_ = nullptr;
}

void Graphics::Init(const Ref<Image>& img, const Ref<platform::Camera>& camera) {
    render_ = img;
    // An image decides the size even when a camera is given too; the camera is still the one kept
    // in camera_.
    width_ = img ? img->GetWidth() : camera ? camera->PixelWidth() : DisplayMetrics::GetWidthPixels();
    height_ = img ? img->GetHeight() : camera ? camera->PixelHeight() : DisplayMetrics::GetHeightPixels();
    camera_ = camera ? camera : Ref(platform::Camera::Main());
    renderRect_ = {0, 0, width_, height_};
    font_.Init();
    SetFont(font_);
    linearFilter_ = true;
    localMatrixStack_.clear();
    Scale(100);
    SetRenderMode();
}

void Graphics::Dispose(bool keep) {
    if (keep) return;
    for (int id = meshManList_.Length() - 1; id >= 0; --id) {
        if (meshManList_[id]) meshManList_[id]->Clear();
    }
    // Leaves a single null slot, so GetMeshManager has nothing to return and the context must not
    // draw afterwards.
    meshManList_ = Array<Ref<MeshManager>>(1);
    renderCache_ = {};
}

void Graphics::ResetRender() {
    isGuiGroupRect_ = false;
    guiStyle_ = {};
    Font::UnlockLocalizeSetting();
    Font::ClearLocalizeSettings();
    ClearAutoTextLayoutStack();
    TextLayout::SetPictographVisible(true);
    fontScaleOffsetEnable_ = true;
    font_.Init();

    // Drops whatever an earlier paint pushed without popping, so that it cannot surface in this
    // one.
    renderModeStack_.clear();
    blendModeStack_.clear();
    originStack_.clear();
    fontStack_.clear();
    clipStack_.clear();
    clipEnableStack_.clear();
    renderQueueStack_.clear();
    localMatrixStack_.clear();

    localCoordinateMatrix_.Reset();
    localCoordinateCount_ = 0;
    scale_ = 100;
    // Clipping is on for now, so that setting the first clip draws no warning.
    SetClipEnable(true);
    ClearRenderRect();
    // From here on clipping is enabled for the screen's context alone.
    SetClipEnable(isGUI_);
    ClearImageClip();
    setFigureClip_ = false;
    useFigureClip_ = false;

    SetRenderMode();
    SetBlendMode(BLEND_NONE, 0);
    SetColor(BLACK);
    flipmode_ = FLIP_NONE;
    renderQueue_ = 0;
    meshId_ = 0;
    cameraDepth_ = 0;
}

// False just for a render target on a platform without stencil support there; the screen and other
// images give true.
bool Graphics::IsStencil() const {
    const bool drawsIntoRenderTarget = render_ && render_->GetImage() && render_->GetImage()->IsRenderTarget();
    return !drawsIntoRenderTarget || platform::RenderTarget::SupportsStencil();
}

int Graphics::GetDepthBits() const {
    return render_ ? Offscreen::GetDepthBits() : DepthBits;
}

void Graphics::SetCurrentMeshManager(int id) {
    if (id >= meshManList_.Length()) {
        // Grows to exactly id + 1 entries: from length 1, id 3 gives four, with 1 and 2 left null
        // until they are selected.
        const Array<Ref<MeshManager>> longer(id + 1);
        std::ranges::copy(meshManList_, longer.begin());
        meshManList_ = longer;
    }
    if (!meshManList_[id]) {
        meshManList_[id] = New<MeshManager>(*meshManList_[0]);
        meshManList_[id]->BeginMesh();
    }
    meshId_ = id;
}

void Graphics::SetColor(int c) {
    // Both forms must change together: GetColor returns the integer, while labels are styled by
    // guiStyle_.
    color_ = c;
    guiStyle_.color = ArgbToColor(c);
}

platform::Color Graphics::ArgbToColor(int argb) {
    // The unsigned cast keeps the sign bit of an opaque colour out of the shift. 0xFF008000 gives
    // red 0, green 128, blue 0 and alpha 255.
    const auto byte = [argb](int shift) { return static_cast<uint8_t>(static_cast<uint32_t>(argb) >> shift); };
    return platform::ToColor({byte(16), byte(8), byte(0), byte(24)});
}

int Graphics::ColorToArgb(const platform::Color& color) {
    // The 0.001 keeps a channel that comes back as 127.9999 at 128. Values out of range are
    // clamped by GetColorOfRGB, so 1.2 gives 306 and then 255.
    const auto byte = [](float channel) { return ToInt(channel * 255 + 0.001f); };
    return GetColorOfRGB(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

Int2 Graphics::GetAnchorPosition(int x, int y, int width, int height, int anchor) {
    // Centre wins over right, and no flag means left. A 40 by 21 box at (100, 50), centred and
    // bottom-anchored, starts at (80, 29).
    const int left = anchor & ANCHOR_CENTER ? width / 2 : anchor & ANCHOR_RIGHT ? width : 0;
    const int top = anchor & ANCHOR_MIDDLE ? height / 2 : anchor & ANCHOR_BOTTOM ? height : 0;
    return {x - left, y - top};
}

void Graphics::CountDrawCall(const char16_t* name) {
    if (Log::IsLoggingDrawCall) Log::AddLogDrawCall(name, 1);
}
