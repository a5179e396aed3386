#include "framework/image/AtlasRegion.h"

#include "framework/image/Image.h"

void AtlasRegion::Dispose() {
    Pixels = nullptr;
    Atlas = nullptr;
    Valid = Hint = false;
    // Last, since the image may be this region's only owner.
    const Ref<::Image> image = std::exchange(Image, nullptr);
    if (image && image->atlasRegion_ == this) image->atlasRegion_ = nullptr;
}
