// Making, sizing and ending an offscreen.
#include "framework/graphics/Offscreen.h"

#include <algorithm>

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MeshManager.h"
#include "framework/native/UiCall.h"
#include "framework/util/Log.h"
#include "platform/Camera.h"

namespace {

constexpr int CAMERA_ORDER_OFFSET = -100;  // before the screen
constexpr int MIN_TARGET_SIDE = 32;
// With 24 bits, primitives lie 0.125 apart, which a buffer spanning all depths could not tell from each other.
constexpr float FINE_DEPTH_RANGE = 131072;

// The signs of y and depth are turned: (10, 20, 5) gives a translation of (10, -20, -5).
platform::Matrix4 MakeTransform(int x, int y, int depth, float scaleX, float scaleY) {
    return platform::Matrix4::TranslateScale(
        {static_cast<float>(x), static_cast<float>(-y), static_cast<float>(-depth)}, {scaleX, scaleY, 1});
}

// Small sizes end at the minimum, so a wanted side of 20 gives 32.
int TargetSide(int wanted) {
    return std::max(Image::GetPowerOf2Value(wanted), MIN_TARGET_SIDE);
}

}  // namespace

Ref<Offscreen> Offscreen::Instantiate(int cameraOrder) {
    const Ref<Offscreen> offscreen = New<Offscreen>();
    // A placeholder of one pixel, which makes IsUsable true and gives the first Resize an image to
    // compare with and replace.
    offscreen->image_ =
        New<Image>(New<platform::RenderTarget>(1, 1, platform::TextureFormat::ARGB32, platform::TextureFilter::Point));
    offscreen->camera_ = Ref(platform::Camera::Create(cameraOrder));

    // The offscreen owns the camera, and the camera its callbacks; a strong reference in them
    // would keep both alive for ever.
    const WeakRef<Offscreen> weak = offscreen;
    offscreen->camera_->onLateUpdate = [weak] {
        if (const Ref<Offscreen> self = weak.Lock()) self->ApplyLayout(false);
    };
    offscreen->camera_->onPostRender = [weak] {
        if (const Ref<Offscreen> self = weak.Lock()) self->OnPostRender();
    };
    return offscreen;
}

Ref<Offscreen> Offscreen::CreateOffscreen(RenderMethod dynamicRender, RenderMethod staticRender, GetLayoutMethod layout,
                                          int order) {
    if (!layout) ThrowNullReference();
    return OnUiThread([&] {
        const Ref<Offscreen> offscreen = Instantiate(order + CAMERA_ORDER_OFFSET);
        offscreen->DynamicRender = std::move(dynamicRender);
        offscreen->StaticRedner = std::move(staticRender);
        offscreen->GetLayout = std::move(layout);
        // The list holds weak references, so entries of offscreens that are gone are swept out
        // whenever one is added.
        std::erase_if(offscreenList_, [](const WeakRef<Offscreen>& entry) { return !entry.Lock(); });
        offscreenList_.push_back(offscreen);
        // Forced, so that the real target and the dynamic context exist before the static context
        // is made. On later changes of target, CreateTarget renews the dynamic context but only
        // runs Init on the static one.
        offscreen->ApplyLayout(true);
        offscreen->graStatics_ = New<Graphics>(*offscreen, false);
        return offscreen;
    });
}

// Renders into a temporary offscreen by hand and copies the pixels back into the image's texture.
// Without a layout method, ApplyLayout leaves the temporary target's size alone.
void Offscreen::Render(const Ref<Image>& image, RenderMethod render) {
    OnUiThread([&] {
        if (rendering_ || (IApplication::HasCurrentApp() && IApplication::GetCurrentApp().IsRendering())) {
            Log::Info(u"Offscreen#Render:アプリケーションがレンダリング中の為、この関数は実行出来ません。");
            return;
        }
        const Ref<platform::Texture> texture = image->GetPlainTexture();
        const int width = texture->Width();
        const int height = texture->Height();

        const Ref<Offscreen> offscreen = Instantiate(0);
        offscreen->DynamicRender = std::move(render);
        offscreen->Resize(width, height, static_cast<Image::Format>(texture->Format()),
                          static_cast<Image::Filter>(texture->Filter()), true);
        offscreen->image_->SetAlphaType(image->GetAlphaType());
        // The render method may dispose the offscreen, which then lets go of its camera and image;
        // these references keep both usable for reading the pixels.
        const Ref<platform::Camera> camera = offscreen->camera_;
        const Ref<platform::RenderTarget> target(camera->target);
        camera->RenderNow();

        // The target can be higher than the texture, and the picture lies at its upper end: for a
        // texture 16 high the target has 32 rows, and reading starts at row 16.
        texture->SetPixels(0, 0, width, height, target->ReadPixels(0, target->Height() - height, width, height));
        texture->Apply();
        offscreen->Dispose();
    });
}

void Offscreen::DisposeAll() {
    // Taking the list first lets offscreens be created during the loop without disturbing it. The
    // newest is disposed first.
    const std::vector<WeakRef<Offscreen>> list = std::exchange(offscreenList_, {});
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        if (const Ref<Offscreen> offscreen = entry->Lock()) offscreen->Dispose();
    }
}

// Runs on the camera's late update as well as at creation. What the layout method leaves unset
// stays at 0 or Default.
void Offscreen::ApplyLayout(bool force) {
    if (!IsUsable() || !GetLayout) return;
    int width = 0;
    int height = 0;
    Image::Format format = Image::Format::Default;
    Image::Filter filterMode = Image::Filter::Default;
    GetLayout(width, height, format, filterMode);
    Resize(width, height, format, filterMode, force);
}

bool Offscreen::Resize(int width, int height, Image::Format format, Image::Filter filterMode, bool force) {
    return OnUiThread([&] {
        if (!IsUsable()) return false;
        camera_->farZ = MeshManager::DEPTH_MAX;
        // With 24 bits the near plane lies at 1368928. Depths start at 1498976, so at 0.125 each
        // there is room for 1040384 primitives with a z of 0 before they pass it.
        camera_->nearZ = DepthBits > 16 ? MeshManager::DEPTH_MAX - FINE_DEPTH_RANGE : 0;

        // Compares the rounded sides, so a layout that goes from 20 to 30 keeps its target of 32,
        // and with it the contexts and the picture.
        const bool renew = force || TargetSide(width) != GetWidth() || TargetSide(height) != GetHeight() ||
                           Image::GetTargetFormat(format) != image_->GetImage()->Format();
        if (renew) CreateTarget(TargetSide(width), TargetSide(height), format, filterMode);
        else image_->GetImage()->SetFilter(Image::ToTextureFilter(filterMode));
        // Has to follow CreateTarget, which replaces image_.
        image_->SetAlphaType(Image::IsAlphaFormat(format) ? Image::ALPHATYPE_ALPHATEST : Image::ALPHATYPE_OPAQUE);
        return renew;
    });
}

void Offscreen::CreateTarget(int width, int height, Image::Format format, Image::Filter filterMode) {
    const auto target =
        New<platform::RenderTarget>(width, height, Image::GetTargetFormat(format), Image::ToTextureFilter(filterMode));
    if (Config::PRINT && format == Image::Format::RGB24) Log::Info(Concat(u"RGB24", u" は使用しないでください。"));
    // An image fetched through GetImage before this point is disposed now, so callers must fetch
    // it again after a resize that returned true.
    image_->Dispose();
    image_ = New<Image>(target);

    // Half the height around a centre at half the height shows 0 to height: for 256, the centre is
    // 128 and the view reaches 128 either way. Sides from TargetSide are even, so nothing is lost
    // in the division.
    camera_->orthographicSize = height / 2;
    camera_->position.x = width / 2;
    camera_->position.y = height / 2;
    camera_->target = target.Shared();

    if (graDynamics_) graDynamics_->Dispose(false);
    graDynamics_ = New<Graphics>(*this, true);
    if (graStatics_) graStatics_->Init(image_, camera_);
    // The new target has no picture yet, so neither the old content nor the old clearing state
    // applies.
    isEmpty_ = true;
    clear_ = true;
}

void Offscreen::SetStaticsTransform(int x, int y, int depth, float scaleX, float scaleY) {
    SetStaticsTransform(MakeTransform(x, y, depth, scaleX, scaleY));
}

// Overwrites what SetMultiStaticsTransform set for single ids, and becomes the value for ids added
// later.
void Offscreen::SetStaticsTransform(const platform::Matrix4& matrix) {
    staticTransformGen_ = matrix;
    std::ranges::fill(staticTransform_, matrix);
}

void Offscreen::SetMultiStaticsTransform(int id, int x, int y, int depth, float scaleX, float scaleY) {
    SetMultiStaticsTransform(id, MakeTransform(x, y, depth, scaleX, scaleY));
}

void Offscreen::SetMultiStaticsTransform(int id, const platform::Matrix4& matrix) {
    // Setting id 3 when only id 0 exists gives ids 1 and 2 the general transform. A negative id
    // skips the growth, and at() throws.
    if (id >= std::ssize(staticTransform_)) staticTransform_.resize(id + 1, staticTransformGen_);
    staticTransform_.at(id) = matrix;
}

void Offscreen::SetDynamicsTransform(int x, int y, int depth, float scaleX, float scaleY) {
    SetDynamicsTransform(MakeTransform(x, y, depth, scaleX, scaleY));
}

void Offscreen::Dispose() {
    OnUiThread([this] {
        // Takes effect at once, even when the release must wait: from here on IsUsable is false,
        // and Resize and ApplyLayout do nothing.
        dispose_ = true;
        // A render method may dispose its own offscreen; the frame then releases it when it ends.
        if (!inFrame_) Release();
    });
}

// Can run twice, since whatever it disposes is checked for null and set to null afterwards.
void Offscreen::Release() {
    if (image_) image_->Dispose();
    image_ = nullptr;
    for (Ref<Graphics>* context : {&graDynamics_, &graStatics_}) {
        if (*context) (*context)->Dispose(false);
        *context = nullptr;
    }
    camera_ = nullptr;
    renderSlots_.clear();
    lastRenderMaterials_.clear();
    // Clearing the methods also frees what they captured, which may include a reference to this
    // offscreen.
    DynamicRender = nullptr;
    StaticRedner = nullptr;
    isEmpty_ = true;
}
