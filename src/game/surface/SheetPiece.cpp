/*
 * Loads texture sheets from an archive and cuts table rows out of them: Cut converts a row to the
 * sheet's real pixels, and Draw rounds those and stretches them to the size asked for.
 */
#include "game/surface/SheetPiece.h"

#include "framework/graphics/Graphics.h"
#include "framework/image/Image.h"
#include "framework/util/JarInflater.h"

void SheetPiece::LoadSheets(JarInflater& jar, ArrayView<const char16_t*> names, Array<Ref<Image>>& images) {
    images = Array<Ref<Image>>(names.Length());
    for (int i = 0; i < names.Length(); ++i) {
        if (jar.GetSize(names[i]) != -1) images[i] = Image::Load(jar.GetData(names[i]));
    }
}

SheetPiece SheetPiece::Cut(const Ref<Image>& sheet, int nominalWidth, const Row& row, float scale) {
    using T = SheetColumns;
    // One factor, taken from the width, serves both axes, so a replacement sheet must keep its
    // proportions: 1024 pixels for a nominal 512 doubles every source coordinate.
    const float k = static_cast<float>(sheet->GetWidth()) / static_cast<float>(nominalWidth);
    return {.image = sheet,
            .w = scale * row[T::T_W],
            .h = scale * row[T::T_H],
            .sx = k * row[T::T_U],
            .sy = k * row[T::T_V],
            .sw = k * row[T::T_W],
            .sh = k * row[T::T_H]};
}

void SheetPiece::Draw(Graphics& g, float x, float y, float width, float height) const {
    const auto rounded = [](float pixels) { return ToInt(pixels + 0.5f); };
    g.DrawScaledImage(image, x, y, width, height, rounded(sx), rounded(sy), rounded(sw), rounded(sh));
}
