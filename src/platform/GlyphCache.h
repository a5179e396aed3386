#pragma once

#include <memory>
#include <unordered_map>

#include "platform/Font.h"
#include "platform/Texture.h"

namespace platform {

// Keeps rasterised glyphs in the rows of one texture. When that is full it starts afresh, on a larger one up to a
// limit.
class GlyphCache {
public:
    static constexpr int MAX_SIDE = 2048;

    struct Glyph {
        int left = 0;  // from the pen, y downwards
        int top = 0;
        int width = 0;
        int height = 0;
        int x = 0;  // in the texture, which holds the glyph's top row first
        int y = 0;
    };

    // The glyph lies in the texture that GetTexture gives right after this call.
    Glyph Find(Font& font, GlyphKey key);
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

private:
    static constexpr int FIRST_SIDE = 512;

    Glyph Store(const GlyphBitmap& bitmap);
    bool MakeRoom(int width, int height);
    void StartAfresh();

    std::unordered_map<const Font*, std::unordered_map<GlyphKey, Glyph>> glyphs_;
    std::shared_ptr<Texture> texture_;
    int rowX_ = 0;
    int rowY_ = 0;
    int rowHeight_ = 0;
};

}  // namespace platform
