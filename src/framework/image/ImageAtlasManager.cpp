#include "framework/image/ImageAtlasManager.h"

#include "framework/cfg/Config.h"
#include "framework/image/ImageAtlas.h"
#include "framework/native/UiCall.h"
#include "framework/util/Log.h"

namespace {

constexpr int DEFAULT_SIZE = 512;
constexpr int ID_LIMIT = 1024;  // keeps a damaged id from claiming all memory

// Returns the images that found no room.
template <class Images>
Vector<Ref<Image>> PlaceAll(const Images& images, int id) {
    Vector<Ref<Image>> leftovers;
    for (const Ref<Image>& image : images) {
        if (image && image->SetImageAtlasId(id) == Image::Result::Over) leftovers.Add(image);
    }
    return leftovers;
}

}  // namespace

ImageAtlasManager& ImageAtlasManager::GetInstance() {
    static auto& instance = *new ImageAtlasManager;
    return instance;
}

void ImageAtlasManager::CreateImageAtlas(int id, int width, int height, Image::Format format,
                                         Image::Filter filterMode) {
    if (!enable_) return;
    if (!IsIndexOf(id, ID_LIMIT)) ThrowArgumentOutOfRange(id, ID_LIMIT);
    OnUiThread([&] {
        while (imageAtlas_.Size() <= id) imageAtlas_.Add(nullptr);
        if (const Ref<ImageAtlas> old = std::exchange(imageAtlas_[id], nullptr)) {
            old->AtlasToImages();
            old->Dispose();
        }
        imageAtlas_[id] = ImageAtlas::CreateImageAtlas(id, width, height, format, filterMode);
    });
}

void ImageAtlasManager::CheckAtlas(int id, int size) {
    if (const Ref<ImageAtlas> atlas = id < imageAtlas_.Size() ? GetAtlas(id) : nullptr) {
        const Image& image = *atlas->GetImage();
        if (size < 1 || (image.GetWidth() == size && image.GetHeight() == size)) return;
    }
    if (size < 1) size = DEFAULT_SIZE;
    CreateImageAtlas(id, size, size, Image::Format::ARGB32, Image::Filter::Default);
}

Image::Result ImageAtlasManager::ImageToAtlas(int id, const Ref<Image>& image) {
    return OnUiThread([&] {
        try {
            CheckAtlas(id, -1);
            const Ref<AtlasRegion> region = GetAtlas(id)->ImageToAtlas(image);
            return region->Hint || region->IsValid() ? Image::Result::Success : Image::Result::Over;
        } catch (const std::exception& e) {
            if (Config::PRINT) Log::Info(e);
            Swallow(e);
            return Image::Result::Failure;
        }
    });
}

void ImageAtlasManager::ImageToAtlas(int id, int size, const Array<Ref<Image>>& images,
                                     const std::optional<String>& hint) {
    ImageToAtlas(id, 1, size, images, hint);
}

void ImageAtlasManager::ImageToAtlas(int id, int max, int size, const Array<Ref<Image>>& images,
                                     const std::optional<String>& hint) {
    if (!enable_) return;
    if (size < 1) size = DEFAULT_SIZE;
    const int last = id + max - 1;
    OnUiThread([&] {
        CheckAtlas(id, size);
        if (hint) GetAtlas(id)->SetHint(*hint);
        Vector<Ref<Image>> leftovers = PlaceAll(ImageAtlas::SortForAtlas(images), id);
        while (!leftovers.IsEmpty()) {
            GetAtlas(id)->RaiseHeightMap();
            leftovers = PlaceAll(leftovers, id);
            if (leftovers.IsEmpty() || id >= last) return;
            CheckAtlas(++id, size);
            leftovers = PlaceAll(leftovers, id);
        }
    });
}

void ImageAtlasManager::AtlasToImage(const Ref<Image>& image) {
    OnUiThread([&] {
        if (image->atlasRegion_) image->atlasRegion_->Atlas->AtlasToImage(image);
    });
}

void ImageAtlasManager::RemoveAtlas(const Ref<Image>& image) {
    OnUiThread([&] {
        if (image->atlasRegion_) image->atlasRegion_->Atlas->RemoveAtlas(image);
    });
}

void ImageAtlasManager::Dispose() {
    OnUiThread([this] {
        for (int id = imageAtlas_.Size() - 1; id >= 0; --id) {
            if (const Ref<ImageAtlas> atlas = std::exchange(imageAtlas_[id], nullptr)) atlas->Dispose();
        }
    });
}
