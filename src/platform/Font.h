#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FontStyle { Normal, Bold, Italic };

// Stands for one picture: a character at one size, in one style and at one fraction of a pixel. Equal keys of one
// font give equal pictures, so an atlas can keep them under the key.
using GlyphKey = uint64_t;

struct PlacedGlyph {
    GlyphKey key = 0;
    int x = 0;  // the pen, in pixels right of the text's top-left corner
    int y = 0;  // the baseline, in pixels below it
};

struct GlyphBitmap {
    int left = 0;  // the first pixel lies at (pen + left, baseline + top), with y downwards
    int top = 0;
    int width = 0;  // 0 for a character without ink
    int height = 0;
    std::vector<uint8_t> coverage;  // one byte to a pixel, rows from the top
};

// An installed typeface, backed by the system's other faces for the characters that it lacks. Texts are UTF-16, as the
// game holds them; sizes are pixels to the em, and 0 or less gives an empty result. One thread at a time may use a
// font.
class Font {
public:
    // The font of a resource path, or null. Only "Fonts/default" has one; it lives for the whole run. Throws
    // std::runtime_error when the system has no usable font at all.
    static Font* Load(std::string_view path);

    const std::string& Name() const;
    const std::string& FilePath() const;

    // The width of the widest line. A space is as wide as a full stop, and only marks that join the character before
    // them have no width.
    float Measure(std::u16string_view text, int size, FontStyle style);

    // Replaces `glyphs` by those of the text, spaces left out. The first line fills the `size` pixels below the corner,
    // and each line feed starts another.
    void Layout(std::u16string_view text, int size, FontStyle style, std::vector<PlacedGlyph>& glyphs);

    // Slow, and not remembered: keep the result.
    GlyphBitmap Rasterize(GlyphKey key);

private:
    class Faces;

    explicit Font(const char* family);
    ~Font();

    std::unique_ptr<Faces> faces_;
};

}  // namespace platform
