#pragma once

#include "framework/compat/Types.h"

class Graphics;
class Image;
class JarInflater;

// A rectangle of one of the surfaces' texture sheets. Their tables are laid out for a nominal width, so a sheet can be
// supplied at any resolution.
struct SheetPiece {
    // Image, x and y offset, then the source rectangle at the nominal width.
    using Row = FixedArray<int, 7>;

    // Fills `images` with those of `names` that the archive holds; the others stay null.
    static void LoadSheets(JarInflater& jar, ArrayView<const char16_t*> names, Array<Ref<Image>>& images);
    // `scale` takes the row's size to the size on the surface.
    static SheetPiece Cut(const Ref<Image>& sheet, int nominalWidth, const Row& row, float scale = 1);

    void Draw(Graphics& g, float x, float y, float width, float height) const;

    Ref<Image> image;
    float w = 0, h = 0;                    // surface units
    float sx = 0, sy = 0, sw = 0, sh = 0;  // pixels of the image
};
