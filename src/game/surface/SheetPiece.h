#pragma once

#include "framework/compat/Types.h"

class Graphics;
class Image;
class JarInflater;

// The columns of a row of the surfaces' texture tables: the image, the drawing offset, and the source rectangle at the
// image's nominal width.
struct SheetColumns {
    static constexpr int T_IMG = 0;
    static constexpr int T_X = 1;
    static constexpr int T_Y = 2;
    static constexpr int T_U = 3;
    static constexpr int T_V = 4;
    static constexpr int T_W = 5;
    static constexpr int T_H = 6;
};

// A rectangle of one of the surfaces' texture sheets. Their tables are laid out for a nominal width, so a sheet can be
// supplied at any resolution.
struct SheetPiece {
    // A row of a texture table, by SheetColumns.
    using Row = FixedArray<int, SheetColumns::T_H + 1>;

    // Fills `images` with those of `names` that the archive holds; the others stay null.
    static void LoadSheets(JarInflater& jar, ArrayView<const char16_t*> names, Array<Ref<Image>>& images);
    // `scale` takes the row's size to the size on the surface.
    static SheetPiece Cut(const Ref<Image>& sheet, int nominalWidth, const Row& row, float scale = 1);

    void Draw(Graphics& g, float x, float y, float width, float height) const;

    Ref<Image> image;
    float w = 0, h = 0;                    // surface units
    float sx = 0, sy = 0, sw = 0, sh = 0;  // pixels of the image
};
