// Text and plain pictures drawn over whatever the bound target holds, without depth or stencil test. Positions are
// pixels from the top left of the open group, which also cuts them; with no group open, from that of the target.
// Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/Font.h"
#include "platform/Geometry.h"

namespace platform {
class Texture;
}

namespace platform::gui {

struct LabelStyle {
    Font* font = nullptr;  // without one, a label shows nothing
    int size = 0;          // pixels
    FontStyle style = FontStyle::Normal;
    Color color = OPAQUE_BLACK;
};

// Groups do not nest: a second one replaces the first.
void BeginGroup(int x, int y, int width, int height);
void EndGroup();

// `source` is in texture coordinates, from the bottom left.
void DrawTexture(const Rect& area, const std::shared_ptr<Texture>& texture, const Rect& source, bool alphaBlend);

// The text begins at the area's top left corner, and is neither wrapped nor cut by the area.
void Label(const Rect& area, std::u16string_view text, const LabelStyle& style);

}  // namespace platform::gui
