#pragma once

#include "framework/compat/Types.h"
#include "platform/Color.h"

class Image;
class ImageAtlas;

// A rectangle of an atlas: the place of an image, a free space that one left behind, or a place reserved by a hint.
struct AtlasRegion {
    // Whether the rectangle holds the image's pixels or, for a free space, can be used.
    bool IsValid() const { return Valid; }
    void Dispose();

    ImageAtlas* Atlas = nullptr;  // null for a free space; an atlas disposes its regions before it dies
    Ref<::Image> Image;           // null for a free space or a hint
    int X = 0;                    // in a hint, -1 keeps the image out of the atlas
    int Y = 0;
    int Width = 0;
    int Height = 0;
    Array<platform::Color> Pixels;  // only while the image is being packed
    bool Valid = false;
    bool Hint = false;
};
