#pragma once

#include "framework/compat/Types.h"
#include "framework/image/Image.h"

class ImageAtlas;

// The atlases by id. Its operations hand their work to the UI thread and wait.
class ImageAtlasManager {
public:
    static ImageAtlasManager& GetInstance();

    void CreateImageAtlas(int id, int width, int height, Image::Format format, Image::Filter filterMode);
    // Null for an empty slot.
    Ref<ImageAtlas> GetAtlas(int id) const { return imageAtlas_.ElementAt(id); }
    // Makes sure of a square atlas; with a size below 1, of any atlas.
    void CheckAtlas(int id, int size);

    Image::Result ImageToAtlas(int id, const Ref<Image>& image);
    void ImageToAtlas(int id, int size, const Array<Ref<Image>>& images, const std::optional<String>& hint);
    // Fills up to `max` atlases, from `id` upwards.
    void ImageToAtlas(int id, int max, int size, const Array<Ref<Image>>& images, const std::optional<String>& hint);
    void AtlasToImage(const Ref<Image>& image);
    void RemoveAtlas(const Ref<Image>& image);
    void Dispose();

    bool enable_ = true;

private:
    Vector<Ref<ImageAtlas>> imageAtlas_;
};
