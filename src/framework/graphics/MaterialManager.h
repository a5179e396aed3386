#pragma once

#include <span>
#include <unordered_map>

#include "framework/compat/Types.h"
#include "platform/Color.h"

class Graphics;
class Image;
class Material;

// Finds or makes the material that draws an image, or a shape, in a context's present state.
class MaterialManager {
public:
    static MaterialManager& GetInstance();

    // `clipRegion` asks for a material that writes the stencil. `opaTransOrder` is that of the render pass.
    Ref<Material> GetMaterial(Graphics& g, const Ref<Image>& image, std::span<const platform::Color> colors,
                              float alpha, bool clipRegion, int opaTransOrder, bool clearDepth, bool clearColor,
                              bool clearStencil);
    Ref<Material> GetMaterial(Graphics& g, const Ref<Image>& image, float alpha, bool clipRegion, int opaTransOrder,
                              bool clearDepth = false, bool clearColor = false, bool clearStencil = false);
    Ref<Material> GetMaterial(Graphics& g, bool clearDepth, bool clearColor, bool clearStencil);
    // The copy of a given material that draws `image`.
    Ref<Material> GetMaterial(Material& material, const Ref<Image>& image);

    // The number of images that have materials; shapes count as one.
    int ImageCount() const { return static_cast<int>(materlas_.size()); }

private:
    struct ImageMaterials {
        Ref<Image> image;  // keeps the address, which is the key, from being used again
        std::unordered_map<String, Ref<Material>> byKey;
    };

    std::unordered_map<String, Ref<Material>>& MaterialsOf(const Ref<Image>& image);

    std::unordered_map<const Image*, ImageMaterials> materlas_;
};
