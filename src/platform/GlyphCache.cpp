#include "platform/GlyphCache.h"

#include <algorithm>
#include <vector>

namespace platform {

GlyphCache::Glyph GlyphCache::Find(Font& font, GlyphKey key) {
    const auto& known = glyphs_[&font];
    if (const auto found = known.find(key); found != known.end()) return found->second;
    const Glyph glyph = Store(font.Rasterize(key));
    glyphs_[&font][key] = glyph;
    return glyph;
}

GlyphCache::Glyph GlyphCache::Store(const GlyphBitmap& bitmap) {
    if (bitmap.coverage.empty() || bitmap.width > MAX_SIDE || bitmap.height > MAX_SIDE) return {};
    while (!MakeRoom(bitmap.width, bitmap.height)) StartAfresh();

    const Glyph glyph{bitmap.left, bitmap.top, bitmap.width, bitmap.height, rowX_, rowY_};
    std::vector<Pixel> pixels(bitmap.coverage.size());
    std::ranges::transform(bitmap.coverage, pixels.begin(), [](uint8_t ink) { return Pixel{255, 255, 255, ink}; });
    // Queued text samples only the glyphs stored before, which stay as they are.
    texture_->AddPixels(glyph.x, glyph.y, glyph.width, glyph.height, pixels);
    // No gap is needed: glyphs are drawn pixel for pixel.
    rowX_ += glyph.width;
    rowHeight_ = std::max(rowHeight_, glyph.height);
    return glyph;
}

bool GlyphCache::MakeRoom(int width, int height) {
    if (!texture_) return false;
    const int side = texture_->Width();
    if (rowX_ + width > side) {
        rowY_ += rowHeight_;
        rowX_ = rowHeight_ = 0;
    }
    return width <= side && rowY_ + height <= side;
}

// Draws that are still queued keep the old texture.
void GlyphCache::StartAfresh() {
    const int side = texture_ ? std::min(texture_->Width() * 2, MAX_SIDE) : FIRST_SIDE;
    texture_ = std::make_shared<Texture>(side, side, TextureFormat::ARGB32, TextureFilter::Point);
    glyphs_.clear();
    rowX_ = rowY_ = rowHeight_ = 0;
}

}  // namespace platform
