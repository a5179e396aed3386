/*
 * Draws one image as a textured quad, then replays the texts and balloons recorded on it; touch
 * areas go ahead of the quad. Run turns the source into pixels and picks the texture, moving from_
 * onto the atlas or a grey copy, so the later steps depend on that order. UpdateCache then leaves
 * texture coordinates in the context's renderCache_, from which the quad goes out as a GUI
 * texture, through the meshes of the previous draw, or pass by pass. That cache and the list of
 * grey copies belong to the Graphics and outlast this object.
 */
#include "framework/graphics/BitmapDraw.h"

#include <algorithm>

#include "framework/cfg/Config.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MeshManager.h"
#include "framework/graphics/Offscreen.h"
#include "framework/graphics/RenderPass.h"
#include "framework/image/Balloon.h"
#include "framework/image/Image.h"
#include "framework/image/ImageAtlas.h"
#include "framework/surface/SurfaceBase.h"
#include "framework/surface/TouchComponent.h"
#include "framework/util/Log.h"
#include "platform/Gpu.h"

namespace {

constexpr int GRAY_COPY_LIFETIME = 20;  // paints
// Keeps samples off the neighbouring cells of a sheet.
constexpr float INSET_LEFT_TOP = 0.005f;
constexpr float INSET_RIGHT_BOTTOM = 0.01f;

// A start of -3 with size 10 becomes 0 and 7. A start beyond the limit leaves a negative size,
// which ClampToImage reports as nothing left.
void ClampAxis(float& start, float& size, int limit) {
    if (start < 0) {
        size += start;
        start = 0;
    }
    if (start + size > limit) size = limit - start;
}

// False when nothing is left.
bool ClampToImage(platform::Rect& source, const Image& image) {
    ClampAxis(source.x, source.width, image.width_);
    ClampAxis(source.y, source.height, image.height_);
    return source.width > 0 && source.height > 0;
}

// Texture y runs upwards, so the rectangle is measured from the bottom. The top 10 rows of a
// texture 100 high give y 0.9001 and height 0.09985, insets included.
platform::Rect ToTextureCoordinates(const platform::Rect& source, const platform::Texture& texture) {
    const float left = source.x + INSET_LEFT_TOP;
    const float top = source.y + INSET_LEFT_TOP;
    const float width = source.x + source.width - INSET_RIGHT_BOTTOM - left;
    const float height = source.y + source.height - INSET_RIGHT_BOTTOM - top;
    return {left / texture.Width(), (texture.Height() - height - top) / texture.Height(), width / texture.Width(),
            height / texture.Height()};
}

// The 0.1 lifts values that float arithmetic left just short, so 31.99999 comes out as 32.
Rectangle ToWholePixels(const platform::Rect& rect) {
    const auto whole = [](float value) { return ToInt(value + 0.1f); };
    return Rectangle::OfSize(whole(rect.x), whole(rect.y), whole(rect.width), whole(rect.height));
}

Ref<Image> MakeGrayCopy(Image& source, const Rectangle& region) {
    const Array<platform::Color> colors =
        source.GetPixels(region.left, region.top, region.Width(), region.Height(), nullptr, 0);
    // A plain average with alpha untouched: 0.9, 0.6 and 0.3 all become 0.6.
    for (platform::Color& color : colors) color.r = color.g = color.b = (color.r + color.g + color.b) / 3;
    const Ref<Image> copy =
        Image::CreateImage(region.Width(), region.Height(), Image::Format::ARGB32, Image::Filter::Default);
    copy->SetPixels(0, 0, region.Width(), region.Height(), colors, 0);
    copy->SetExpiration(true, GRAY_COPY_LIFETIME);
    return copy;
}

// Lends a waiting balloon the scale of the image that it is drawn from.
class BalloonScaleScope {
public:
    BalloonScaleScope(Balloon& balloon, float scale) : balloon_(balloon), saved_(balloon.scale2_) {
        balloon.scale2_ *= scale;
    }
    BalloonScaleScope(const BalloonScaleScope&) = delete;
    BalloonScaleScope& operator=(const BalloonScaleScope&) = delete;
    // Puts the stored value back instead of dividing, so it returns exactly, even after a scale of
    // 0.
    ~BalloonScaleScope() { balloon_.scale2_ = saved_; }

private:
    Balloon& balloon_;
    float saved_;
};

}  // namespace

void Graphics::BitmapDraw::Run() {
    ScaleSourceToPixels();
    if (!ChooseTexture()) return;

    // Declared outside the if so that the shifted queue holds until Run returns, for the replayed
    // texts and balloons too.
    std::optional<RenderQueueScope> queue;
    if (image_->renderQueue_ != 0) queue.emplace(g_, g_.renderQueue_ + image_->renderQueue_);
    const RenderMatrixScope bracket(g_, to_.x, to_.y);
    // Stands ahead of the Valid test, so touch areas are added even when the source misses the
    // texture; texts and balloons are not.
    if (g_.isGUI_) ReplayTouchTasks();

    const bool hit = UpdateCache();
    if (!g_.renderCache_.Valid) return;
    constexpr float expand = imageExpand_ * 0.5f;
    // Grows by 0.1 on each side: a 10 by 10 image at (5, 5) covers 4.9 to 15.1.
    const RectangleF quad{to_.x - expand, to_.y - expand, to_.x + to_.width + expand, to_.y + to_.height + expand};
    if (CanDrawAsGuiTexture()) DrawAsGuiTexture(quad);
    else if (hit && !g_.IsRenderGUIMode()) DrawFromCache(quad);
    else DrawPasses(quad);

    if (g_.isGUI_) {
        ReplayTextTasks();
        ReplayBalloonTasks();
    }
    platform::Rect drawn = from_;
    ClampToImage(drawn, **texture_);
    MarkDrawn(*image_, ToInt(drawn.width * drawn.height));
}

// The source area counts once per checkCount_, so the comparison must come before the stamp. A 64
// by 64 image drawn three times with area 100 adds 300 to drawImageArea_ but 4096 to
// drawSourceImageArea_. The stamp is written even with counting off.
void Graphics::BitmapDraw::MarkDrawn(Image& image, int area) {
    if (Config::COUNT_ENABLE) {
        ++Config::drawImageCount_;
        Config::drawImageArea_ += area;
        if (image.checkCount_ != Config::checkCount_) Config::drawSourceImageArea_ += image.width_ * image.height_;
    }
    image.checkCount_ = Config::checkCount_;
}

void Graphics::BitmapDraw::ScaleSourceToPixels() {
    const auto scale = [](float& start, float& size, float pixels, int standard) {
        // An axis without a standard size is already in pixels. Otherwise, with 200 pixels for a
        // standard 100, start 10 and size 20 become 20 and 40.
        if (standard < 1) return;
        start *= pixels / standard;
        size *= pixels / standard;
    };
    scale(from_.x, from_.width, image_->width_, image_->standardWidth_);
    scale(from_.y, from_.height, image_->height_, image_->standardHeight_);
}

// Also moves the source onto that texture. False when there is nothing to draw.
bool Graphics::BitmapDraw::ChooseTexture() {
    const AtlasRegion* region = image_->atlasRegion_.Get();
    const bool inAtlas = region && region->IsValid();
    if (inAtlas) texture_ = &region->Atlas->GetImage();
    Image& texture = **texture_;
    if (!texture.image_) return false;

    const bool gray = g_.blendMode_ == BLEND_GRAYSCALE && !texture.image_->IsRenderTarget();
    // Beyond the image's own edges lie its neighbours in the atlas, and nothing to copy.
    if ((inAtlas || gray) && !ClampToImage(from_, *image_)) return false;
    // Kept relative to the image, as the key of the grey copy, while from_ moves on to where the
    // pixels are read. With a region at X 128, a source at 10 has key 10 and reads from 138.
    const platform::Rect own = from_;
    if (inAtlas) {
        texture.alphaType_ = image_->GetAlphaType();
        from_.x += region->X;
        from_.y += region->Y;
    }
    if (!gray) return true;

    const Rectangle key = ToWholePixels(own);
    // A source 0.3 pixels wide passes the clamp but is 0 in whole pixels, which leaves nothing to
    // copy.
    if (key.Width() < 1 || key.Height() < 1) return false;
    grayCopy_ = FindGrayCopy(key, ToWholePixels(from_));
    // Points at the member because entries of grayscaleImages_ can move when the vector changes;
    // the member also holds the copy for the length of this draw.
    texture_ = &grayCopy_;
    // The copy contains just the region, so the source now starts at its corner.
    from_.x = from_.y = 0;
    return true;
}

Ref<Image> Graphics::BitmapDraw::FindGrayCopy(const Rectangle& region, const Rectangle& onTexture) {
    std::vector<GrayscaleImage>& copies = g_.grayscaleImages_;
    // Grey copies are set to expire, so disposed ones go first and cannot be returned as a match.
    std::erase_if(copies, [](const GrayscaleImage& copy) { return copy.Image->IsDisposed(); });
    for (const GrayscaleImage& copy : copies) {
        if (copy.Source == image_ && copy.Region == region) return copy.Image;
    }
    copies.push_back({image_, MakeGrayCopy(**texture_, onTexture), region});
    return copies.back().Image;
}

// Leaves the texture coordinates in the cache. True when its meshes serve this draw too.
bool Graphics::BitmapDraw::UpdateCache() {
    RenderCache& cache = g_.renderCache_;
    Image& texture = **texture_;
    const int alphaType = texture.GetAlphaType();
    // The source is left out of the comparison: another cell of the same sheet needs new
    // coordinates but can use the same meshes.
    const bool hit = !cache.Empty && cache.Image == &texture && cache.AlphaType == alphaType;
    if (hit && cache.Source == from_) return true;

    if (!hit) {
        // Empty stays true until DrawPasses has filled the entry, so a draw that stops early
        // offers no old meshes to the next one.
        cache.Reset();
        cache.Image = *texture_;
        cache.AlphaType = alphaType;
    }
    // Stored before clamping, because the next draw compares its own unclamped source with it.
    cache.Source = from_;
    platform::Rect source = from_;
    cache.Valid = ClampToImage(source, texture);
    if (cache.Valid) cache.SourceRect = ToTextureCoordinates(source, *texture.image_);
    return hit;
}

bool Graphics::BitmapDraw::CanDrawAsGuiTexture() const {
    // The GUI call takes just a rectangle, a texture, coordinates and a blend flag, so an open
    // matrix level, a forced material or a figure clip rules it out.
    return g_.IsRenderGUIMode() && g_.renderIsReplace_ &&
           (g_.blendMode_ == BLEND_NONE || g_.blendMode_ == BLEND_GRAYSCALE) && !g_.renderForceMaterial_ &&
           g_.localMatrixStack_.empty() && !g_.useFigureClip_ && !g_.setFigureClip_;
}

void Graphics::BitmapDraw::DrawAsGuiTexture(const RectangleF& quad) {
    g_.UpdateGUIGroup();
    platform::gui::DrawTexture(g_.GetTransRectGUI(quad).ToRect(), (*texture_)->image_.Shared(),
                               g_.renderCache_.SourceRect, image_->GetAlphaType() != Image::ALPHATYPE_OPAQUE);
    if (Log::IsLoggingDrawCall) Log::AddLogDrawCall(image_.Get(), 1);
}

// Skips the passes and material lookups by adding the quad to the builders that DrawPasses stored;
// mesh i goes with colour i.
void Graphics::BitmapDraw::DrawFromCache(const RectangleF& quad) {
    const RenderCache& cache = g_.renderCache_;
    const Quad corners = g_.GetTransRectGL(quad);
    const platform::Rect& uv = cache.SourceRect;
    for (int i = 0; i < cache.Count; ++i)
        cache.Meshes[i]->AddQuad(corners, uv.x, uv.y, uv.width, uv.height, cache.Colors[i]);
}

void Graphics::BitmapDraw::DrawPasses(const RectangleF& quad) {
    g_.UpdateGLClip();
    RenderCache& cache = g_.renderCache_;
    const Quad corners = g_.GetTransRectGL(quad);
    const platform::Rect uv = cache.SourceRect;
    // Refilled from the start by the loop. Meshes and Colors have MAX_PASSES entries, so
    // GetRenderPass must not return more than five passes.
    cache.Count = 0;
    for (RenderPass& pass : g_.GetRenderPass(*texture_)) {
        const platform::Color color = pass.Begin().front();
        const RenderPass::Scope running(pass);
        const Ref<Material> material = g_.PassMaterial(pass, *texture_, color.a);
        if (g_.IsRenderGUIMode()) {
            // The top corners take uv.y + uv.height, since texture y runs upwards while the quad
            // starts at its top left.
            const platform::Vertex vertices[] = {{corners[0], uv.x, uv.y + uv.height, color},
                                                 {corners[1], uv.x + uv.width, uv.y + uv.height, color},
                                                 {corners[2], uv.x + uv.width, uv.y, color},
                                                 {corners[3], uv.x, uv.y, color}};
            material->SetPass();
            platform::gpu::Draw(platform::gpu::Primitive::Quads, vertices);
            if (Log::IsLoggingDrawCall) Log::AddLogDrawCall(image_.Get(), 1);
        } else {
            cache.Meshes[cache.Count] = g_.GetMeshManager().GetMeshBuilder(material);
            cache.Meshes[cache.Count]->AddQuad(corners, uv.x, uv.y, uv.width, uv.height, color);
        }
        cache.Colors[cache.Count++] = color;
    }
    // Only an image drawn from its own texture can match this.
    if (cache.Image != image_) cache.Image = image_;
    cache.Empty = false;
}

void Graphics::BitmapDraw::ReplayTouchTasks() const {
    for (const Image::TouchTask& task : image_->touchTasks_) {
        if (!task.Surface) ThrowNullReference();
        if (task.Surface->ExistTouchComponent(task.Component)) continue;
        // Moves a copy, so the recorded position stays good for the next draw. A component at x
        // 30, with the source at 10 and the target at 100, lands at 120.
        const Ref<TouchComponent> copy = New<TouchComponent>(*task.Component);
        copy->x = ToInt(copy->x + to_.x - from_.x);
        copy->y = ToInt(copy->y + to_.y - from_.y);
        copy->hasCount = 0;
        if (copy->option) copy->option->hasCount = 0;
        task.Surface->AddTouchComponent(copy);
    }
}

void Graphics::BitmapDraw::ReplayTextTasks() const {
    if (image_->textRenderTasks_.empty()) return;
    const ClipScope clip(g_, to_.x, to_.y, to_.width, to_.height);
    const ColorScope color(g_);
    const FontScope savedFont(g_);
    const LocalizeSettingScope noShrinking(false);
    for (const Image::TextRenderTask& task : image_->textRenderTasks_) {
        Font font = task.Font;
        // The 0.01 makes up for float error: size 24 at scale 0.5 gives 12.01 and so 12, and
        // 11.995 would not drop to 11.
        font.SetSize(ToInt(TaskScale() * font.usedSize_ + 0.01f), false);
        g_.SetFont(font);
        g_.SetColor(task.Color);
        const Float2 position = TaskPosition(task.X, task.Y);
        g_.DrawString(nullptr, task.Text, position[0], position[1], task.Anchor);
    }
}

void Graphics::BitmapDraw::ReplayBalloonTasks() const {
    if (image_->balloonRenderTasks_.empty()) return;
    const ClipScope clip(g_, to_.x, to_.y, to_.width, to_.height);
    const LocalizeSettingScope noShrinking(false);
    for (const Image::BalloonRenderTask& task : image_->balloonRenderTasks_) {
        platform::Matrix4 matrix;
        // Lock gives null once the offscreen is gone; the balloon is then drawn with the matrix as
        // constructed.
        if (const Ref<Offscreen> offscreen = task.Offscreen.Lock()) {
            matrix = offscreen->dynamicTransform_;
            matrix.m[1][3] = -matrix.m[1][3];
        }
        const BalloonScaleScope scale(*task.Balloon, TaskScale());
        const Float2 position = TaskPosition(task.X, task.Y);
        task.Balloon->Draw(g_, position[0], position[1], matrix);
    }
}

float Graphics::BitmapDraw::TaskScale() const {
    // The smaller ratio keeps proportions: 100 by 50 drawn into 200 by 200 gives 2, not 4. The
    // divisors are above 0, because the replays that call this run after the Valid test, and
    // clamping can only shrink the source.
    return std::min(to_.width / from_.width, to_.height / from_.height);
}

Graphics::Float2 Graphics::BitmapDraw::TaskPosition(float x, float y) const {
    // With scale 2, source corner 10 and target corner 100, a task at x 30 lands at 140.
    return {to_.x + TaskScale() * (x - from_.x), to_.y + TaskScale() * (y - from_.y)};
}
