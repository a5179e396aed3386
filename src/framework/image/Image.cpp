// Where images come from, and how they are decoded, unloaded and disposed.
#include "framework/image/Image.h"

#include <bit>
#include <new>
#include <span>

#include "framework/cfg/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ImageAtlasManager.h"
#include "framework/image/ResourceManager.h"
#include "framework/io/Storage.h"
#include "framework/native/UiCall.h"
#include "framework/surface/TouchComponent.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Log.h"
#include "platform/Camera.h"

namespace {

// Reported as width and height of an image from a file until Decode learns the real size; an image
// from bytes reads its size from the header instead.
constexpr int SIDE_BEFORE_DECODING = 240;
// Two retries make three tries in all: failures 0 and 1 go to `cope`, the third is thrown on to
// the caller.
constexpr int OUT_OF_MEMORY_RETRIES = 2;

void CountArea(int change) {
    if (Config::COUNT_ENABLE) Config::createImageArea_ += change;
}

// Calls `cope` with the number of earlier failures before each new try.
template <class Cope>
Ref<platform::Texture> DecodeWithRetries(const Bytes& data, Image::Format format, Image::Filter filter, Cope cope) {
    for (int tryCount = 0;; ++tryCount) {
        try {
            return Image::DecodeByteArray(data, format, filter);
        } catch (const std::bad_alloc& error) {
            if (tryCount == OUT_OF_MEMORY_RETRIES) throw;
            cope(tryCount, error);
        }
    }
}

}  // namespace

Image::Image(const Ref<platform::Texture>& texture)
    : image_(texture), width_(texture->Width()), height_(texture->Height()) {
    CountArea(width_ * height_);
}

Image::Image(const Bytes& src, Format format, Filter filterMode)
    : requestFormat_(format), requestFilter_(filterMode), src_(src) {
    if (!src) ThrowNullReference();
    // Reading the size needs no decoding, so callers can lay the image out before its first
    // drawing.
    const Int2 size = GetAreaSize(src);
    width_ = size[0];
    height_ = size[1];
}

Image::Image(const String& file, const std::optional<String>& paletteFile, Format format, Filter filterMode)
    : Image(-1, -1, file, paletteFile, format, filterMode) {}

Image::Image(int rsId, int rcId, const String& file, const std::optional<String>& paletteFile, Format format,
             Filter filterMode)
    : width_(SIDE_BEFORE_DECODING),
      height_(SIDE_BEFORE_DECODING),
      requestFormat_(format),
      requestFilter_(filterMode),
      file_(file),
      paletteFile_(paletteFile),
      rsId_(rsId),
      rcId_(rcId) {}

Ref<Image> Image::Load(const Bytes& data, Format format, Filter filterMode) {
    // The result keeps no reference to `data`, so HasSource is false and Unuse leaves it alone;
    // its texture lasts until Release or Dispose.
    return OnUiThread([&] { return New<Image>(DecodeWithRetries(data, format, filterMode, CopeOutOfMemory)); });
}

Ref<Image> Image::CreateImage(int width, int height, Format format, Filter filterMode) {
    return OnUiThread([&] {
        const auto layout = ToTextureFormat(format == Format::Default ? Format::RGB24 : format);
        const Ref<Image> image = New<Image>(New<platform::Texture>(width, height, layout, ToTextureFilter(filterMode)));
        image->isCreateImage_ = true;
        // The lock exempts it from the frame budget in UnuseExpirationImages until SetExpiration
        // lifts it. Its contents were drawn, not decoded, so unloading would lose them for good.
        image->lockExpiration_ = true;
        image->JoinExpiryList();
        return image;
    });
}

Ref<platform::Texture> Image::DecodeByteArray(const Bytes& data, Format format, Filter filter) {
    return New<platform::Texture>(platform::Picture::Decode({data.begin(), data.end()}), ToTextureFormat(format),
                                  ToTextureFilter(filter));
}

// Unloads what can be decoded again and has not been drawn in this paint.
void Image::CopeOutOfMemory(int /*tryCount*/, const std::exception& /*error*/) {
    if (!copeOutOfMemoryEnable_) return;
    // A copy is walked because Unuse takes images off the list itself.
    const Vector<Ref<Image>> images = SourceImageList();
    for (const Ref<Image>& image : images) {
        if (image->HasSource() && image->checkCount_ != Config::checkCount_) image->Unuse();
    }
}

// An image that lies in an atlas has no texture of its own and still counts as ready. A failed
// decoding is swallowed so that drawing can go on; the image stays without a texture and the next
// call tries again.
void Image::CheckUse() {
    if (image_ || (atlasRegion_ && atlasRegion_->IsValid())) return;
    try {
        Use();
    } catch (const std::exception& e) {
        if (Config::PRINT) Log::Info(u"imageCheckUse", e);
        Swallow(e);
    }
}

void Image::Use() {
    if (image_ || !HasSource()) return;
    OnUiThread([this] {
        // The UI thread may have drawn it while the task waited.
        if (!image_) Decode();
    });
}

Image::SourceFiles Image::ReadSource() const {
    // Bytes take precedence over a file and come without tables.
    if (src_ || !file_) return {src_, nullptr};
    const Ref<JarInflater> jar = rsId_ == -1 ? nullptr : ResourceManager::OpenJarCache(rsId_, rcId_);
    const auto read = [&](const String& name) {
        return jar ? jar->GetData(name) : Storage::Read(Storage::MEDIA_ASSETS, false, name);
    };

    SourceFiles files{read(*file_), nullptr};
    // The palette must be patched into the encoded picture before decoding, since the texture
    // holds only the resulting colours.
    if (paletteFile_) OverwritePaletteData(files.picture, read(*paletteFile_));
    // Tables that the resource manager has loaded know the other images of their set, and must stay.
    if (optimizePass_ == 0) {
        const String name = GetOptionFile(*file_);
        if (jar ? jar->Exist(name) : Storage::Exists(Storage::MEDIA_ASSETS, name)) files.tables = read(name);
    }
    return files;
}

void Image::Decode() {
    const SourceFiles files = ReadSource();
    if (!files.picture) {
        if (Config::PRINT)
            Log::Info(Concat(u"Image.use() 失敗 [", name_, u"]", file_ ? Concat(u" file=", *file_) : String()));
        return;
    }
    // The texture stays in a local until the tables are loaded too, so an exception from either
    // step leaves image_ null and the counters untouched. The handler does nothing: unlike in
    // Load, the retries unload no other image.
    const Ref<platform::Texture> texture =
        DecodeWithRetries(files.picture, requestFormat_, requestFilter_, [](int, const std::exception&) {});
    if (files.tables) LoadOptimize(files.tables, nullptr);

    image_ = texture;
    width_ = texture->Width();
    height_ = texture->Height();
    // Needs the new width_ and height_, which it adds to the pixel total. Joining before
    // EnforceLimits makes this image the last entry, which ChooseVictim skips, so it cannot be
    // evicted by its own decoding.
    JoinExpiryList();
    CountArea(width_ * height_);
    EnforceLimits();

    ImageAtlasManager* atlases = imageAtlasId_ == -1 ? nullptr : &ImageAtlasManager::GetInstance();
    // Placing it in an atlas releases its own texture, so image_ can be null again after a
    // successful decoding.
    if (atlases && atlases->enable_) atlases->ImageToAtlas(imageAtlasId_, RefOf(*this));
}

// Gives back the texture but keeps the source, width_ and height_, so the image can be laid out
// meanwhile and decoded again by Use. `self` keeps it alive while the list lets go of it.
void Image::Unuse() {
    if (!image_ || !(HasSource() || isCreateImage_)) return;
    OnUiThread([self = RefOf(*this)] {
        if (!self->image_) return;
        self->Release();
        SourceImageList().RemoveElement(self);
        sourceImagePixels_ -= self->width_ * self->height_;
        CountArea(-self->width_ * self->height_);
        self->LeaveAtlas();
    });
}

void Image::Release() {
    if (image_) OnUiThread([this] { image_ = nullptr; });
}

void Image::Dispose() {
    // The expiry list or an atlas may be the last owner.
    OnUiThread([this, self = RefOf(*this)] {
        Unuse();
        // Unuse has already uncounted an image with a source or a created one; a texture that is
        // still here belongs to neither kind.
        if (image_) CountArea(-width_ * height_);
        Release();
        LeaveAtlas();
        // Unuse leaves a forced or atlased image on the list.
        while (SourceImageList().RemoveElement(self)) {
            if (!isForceExpiration_) sourceImagePixels_ -= width_ * height_;
        }

        images_ = nullptr;
        optimize_ = nullptr;
        // The source goes only after Unuse, which looks at HasSource. Without it Use does nothing,
        // which makes disposal final.
        src_ = nullptr;
        file_.reset();
        paletteFile_.reset();
        for (const TouchTask& task : touchTasks_) {
            --task.Component->hasCount;
            if (task.Component->option) --task.Component->option->hasCount;
        }
        touchTasks_.clear();
        width_ = height_ = 0;
        isDisposed_ = true;
    });
}

Image::Result Image::SetImageAtlasId(int id) {
    ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    if (!atlases.enable_) return Result::Failure;
    CheckUse();
    const Ref<Image> self = RefOf(*this);
    // Brings the pixels back from the present atlas first. That also resets imageAtlasId_ to -1,
    // so the new id must be stored afterwards. Without a texture the call fails but the id stays,
    // and the next Decode tries the atlas again.
    atlases.AtlasToImage(self);
    imageAtlasId_ = id;
    if (id == -1) return Result::Success;
    return image_ ? atlases.ImageToAtlas(id, self) : Result::Failure;
}

void Image::LeaveAtlas() {
    if (imageAtlasId_ == -1) return;
    ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    if (atlases.enable_) atlases.RemoveAtlas(RefOf(*this));
}

Vector<Ref<Image>>& Image::SourceImageList() {
    // Never deleted, so no destructor runs over the images when the program exits.
    static auto& list = *new Vector<Ref<Image>>;
    return list;
}

void Image::ForgetExpiryList() {
    SourceImageList().RemoveAllElements();
    sourceImagePixels_ = 0;
}

void Image::JoinExpiryList() {
    // Counts as used now, so that a fresh image starts with an age of 0 paints.
    checkCount_ = Config::checkCount_;
    SourceImageList().Add(RefOf(*this));
    sourceImagePixels_ += width_ * height_;
}

void Image::SetExpiration(bool yes, int validateFrames) {
    if (!HasSource() && !isCreateImage_) {
        // An image made from a ready texture joins the list only here and adds nothing to
        // sourceImagePixels_; Dispose checks this flag to leave the total alone for it.
        isForceExpiration_ = true;
        const Ref<Image> self = RefOf(*this);
        if (!yes) {
            SourceImageList().RemoveElement(self);
        } else if (image_ && !SourceImageList().Contains(self)) {
            SourceImageList().Add(self);
            checkCount_ = Config::checkCount_;
        }
    }
    lockExpiration_ = !yes;
    localSourceImageValidateFrames_ = validateFrames;
}

void Image::Expire() {
    // Neither kind can be decoded again, so expiry ends it instead of unloading it.
    if (isCreateImage_ || isForceExpiration_) Dispose();
    else Unuse();
}

void Image::UnuseExpirationImages() {
    const Vector<Ref<Image>>& list = SourceImageList();
    // Expire shortens the list, perhaps by more than one entry. If only 2 of 5 are left after i =
    // 4, the next index is min(4, 2) - 1 = 1, still inside the list.
    for (int i = list.Size() - 1; i >= 0; i = std::min(i, list.Size()) - 1) {
        Image& image = *list[i];
        const int own = image.localSourceImageValidateFrames_;
        const int budget = own == -1 ? sourceImageValidateFrames_ : own;
        // With a budget of 30, an image last used in paint 100 expires in paint 131. A budget of 0
        // means it never does.
        if (budget > 0 && !image.lockExpiration_ && Config::checkCount_ - image.checkCount_ > budget) image.Expire();
    }
}

void Image::EnforceLimits() {
    const auto overLimit = [] {
        return (sourceImageMaxCount_ >= 1 && SourceImageList().Size() > sourceImageMaxCount_) ||
               (sourceImageMaxPixels_ >= 1 && sourceImagePixels_ > sourceImageMaxPixels_);
    };
    // Each victim has a texture, so Expire removes at least one entry and the loop comes to an
    // end.
    while (overLimit()) {
        const Ref<Image> victim = ChooseVictim();
        if (!victim) return;
        // The victim was still in use one paint ago, a hint that the limits are too tight and
        // images are decoded and unloaded in turn.
        if (Config::USE_UNUSE_CHECK && Config::checkCount_ == victim->checkCount_ + 1) {
            Log::Info(Concat(u"[", victim->name_, u"] use-unuse"));
        }
        victim->Expire();
    }
}

// The image unused for longest, and among those the smallest; never the newest, nor one without a texture to give back.
Ref<Image> Image::ChooseVictim() {
    const Vector<Ref<Image>>& list = SourceImageList();
    Ref<Image> victim;
    int64_t best = 0;
    for (int i = 0; i < list.Size() - 1; ++i) {
        const Image& image = *list[i];
        // Compared by identity as well, because the newest image may have an earlier entry too.
        if (!image.image_ || list[i] == list[list.Size() - 1]) continue;
        // One idle paint weighs as much as 100,000 pixels. A 500 by 400 image idle for 3 paints
        // scores 3000 - 2000 = 1000 and survives a 100 by 100 one idle for 2, which scores 2000 -
        // 100 = 1900.
        const int64_t score =
            (int64_t{Config::checkCount_} - image.checkCount_) * 1000 - int64_t{image.width_} * image.height_ / 100;
        if (!victim || score > best) {
            victim = list[i];
            best = score;
        }
    }
    return victim;
}

String Image::ToString() const {
    return Concat(u"[", name_, u"] tavro.mobile.ui.Image");
}

Ref<platform::Texture> Image::GetPlainTexture() const {
    if (image_ && image_->IsRenderTarget())
        throw InvalidOperationException(u"called with something other than a 2D texture");
    return image_;
}

void Image::SetStandardResolution(int width, int height) {
    standardWidth_ = width;
    standardHeight_ = height;
}

Ref<Graphics> Image::GetGraphics() {
    return OnUiThread([this] { return image_ ? New<Graphics>(RefOf(*this), nullptr) : nullptr; });
}

void Image::SetFilterMode(Filter filterMode) {
    OnUiThread([&] {
        if (image_) image_->SetFilter(ToTextureFilter(filterMode));
    });
}

int Image::GetPowerOf2Value(int value) {
    // The next power, 2^31, does not fit an int. Below that, 240 gives 256, 256 stays, and 0 or a
    // negative value is returned as it is.
    if (value > 1 << 30) throw OverflowException(Concat(u"no power of two reaches ", value));
    return value <= 1 ? value : static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
}

platform::TextureFormat Image::GetTargetFormat(Format format) {
    // RGB24 and Default both become ARGB32 here.
    return ToTextureFormat(format == Format::ARGB4444 || format == Format::RGB565 ? format : Format::ARGB32);
}
