/*
 * Packs many images into one texture and gives their pixels back on demand. A new image takes its
 * hinted place if it has one, then a closely fitting space left by a removed image, then the
 * lowest free spot on a skyline of column heights, and last a looser space. Placing copies the
 * pixels in and releases the image's own texture, so the atlas then holds them alone. A grid of
 * cells lists the regions, spaces and hints near each spot to keep collision tests short; what is
 * registered there must be unregistered with the same position and size.
 */
#include "framework/image/ImageAtlas.h"

#include <algorithm>

#include "framework/app/IApplication.h"
#include "framework/compat/JInteger.h"
#include "framework/native/UiCall.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"

namespace {

// Such a hint matches its image but gives it no place: the image stays out of the atlas and keeps
// its own texture.
constexpr int KEEP_OUT = -1;  // as the X of a hint
constexpr int TRANSPARENT = 0;
// Compared with spare width times spare height: a 64 by 32 space for a 62 by 30 image wastes 2 * 2
// = 4 and is still accepted.
constexpr int TOLERATED_WASTE = 4;  // a free space that wastes more is the last resort

String HintKey(const String& name, int width, int height) {
    return Concat(name, u",", width, u",", height);
}

// 0 when one side fits exactly.
int64_t Waste(const AtlasRegion& space, const AtlasRegion& region) {
    return int64_t{space.Width - region.Width} * (space.Height - region.Height);
}

}  // namespace

Ref<ImageAtlas> ImageAtlas::CreateImageAtlas(int id, int width, int height, Image::Format format,
                                             Image::Filter filterMode) {
    // At least one cell each way, so the grid is never empty and GetBspRect may read its first
    // row.
    width = Image::GetPowerOf2Value(std::max(width, BSP_WIDTH));
    height = Image::GetPowerOf2Value(std::max(height, BSP_HEIGHT));
    const auto atlas = New<ImageAtlas>(id);
    OnUiThread([&] {
        atlas->imgAtlas_ = New<Image>(
            New<platform::Texture>(width, height, Image::ToTextureFormat(format), Image::ToTextureFilter(filterMode)));
        atlas->imgAtlas_->SetName(Concat(u"ImageAtlas", id));
        atlas->imgAtlas_->Clear(TRANSPARENT);
    });
    // One skyline point for each pixel column; Reset gives them their values.
    atlas->heightMap_.resize(width);
    atlas->bspMap_ = NewArray2<Cell>(height / BSP_HEIGHT, width / BSP_WIDTH);
    atlas->Reset();
    return atlas;
}

Rectangle ImageAtlas::GetBspRect(int x, int y, int width, int height) const {
    // Cell indices, with right and bottom included. The far side reaches one cell beyond the one
    // the edge falls in, and all sides are clamped to the grid.
    return {std::max(x - MARGIN, 0) / BSP_WIDTH, std::max(y - MARGIN, 0) / BSP_HEIGHT,
            std::min((x + width + BSP_WIDTH) / BSP_WIDTH, bspMap_[0].Length() - 1),
            std::min((y + height + BSP_HEIGHT) / BSP_HEIGHT, bspMap_.Length() - 1)};
}

// Goes on while `visit` returns true, and says whether it always did.
template <class Visit>
bool ImageAtlas::ForEachCell(int x, int y, int width, int height, Visit visit) const {
    const Rectangle cells = GetBspRect(x, y, width, height);
    for (int row = cells.top; row <= cells.bottom; ++row) {
        for (int column = cells.left; column <= cells.right; ++column) {
            if (!visit(bspMap_[row][column])) return false;
        }
    }
    return true;
}

void ImageAtlas::RegistBSP(const Ref<AtlasRegion>& region) {
    ForEachCell(region->X, region->Y, region->Width, region->Height, [&](Cell& cell) {
        cell.Add(region);
        return true;
    });
}

void ImageAtlas::UnregistBSP(const Ref<AtlasRegion>& region) {
    ForEachCell(region->X, region->Y, region->Width, region->Height, [&](Cell& cell) {
        cell.RemoveElement(region);
        return true;
    });
}

Ref<AtlasRegion> ImageAtlas::ImageToAtlas(const Ref<Image>& image) {
    // An image that found no room earlier gets its invalid region back; it is not packed again.
    if (const auto known = regions_.find(image.Get()); known != regions_.end()) return known->second;
    const Ref<AtlasRegion> region = Pack(image, 0, 0);
    if (region->IsValid()) imgAtlas_->Apply();
    return region;
}

Ref<AtlasRegion> ImageAtlas::Pack(const Ref<Image>& image, int width, int height) {
    image->GetAlphaType();  // probed now, while the image still has a texture
    const auto region = New<AtlasRegion>();
    region->Atlas = this;
    region->Image = image;
    region->Width = width == 0 ? image->GetWidth() : width;
    region->Height = height == 0 ? image->GetHeight() : height;
    regions_[image.Get()] = image->atlasRegion_ = region;
    Pack(region);
    return region;
}

void ImageAtlas::Pack(const Ref<AtlasRegion>& region) {
    // Stays false when no place is found, which is how callers learn of the failure.
    region->Valid = false;
    if (PlaceByHint(*region)) return;
    const Ref<AtlasRegion> space = FindSpace(*region);
    const bool fits = space && Waste(*space, *region) <= TOLERATED_WASTE;
    // A space that wastes more is still taken when the skyline has no room.
    if (fits || (!PlaceOnSkyline(region) && space)) PlaceInSpace(region, space);
}

// The hint itself stays in the grid and keeps the place reserved.
bool ImageAtlas::PlaceByHint(AtlasRegion& region) {
    const auto found = hintRegions_.find(HintKey(region.Image->GetName(), region.Width, region.Height));
    if (found == hintRegions_.end()) return false;
    region.X = found->second->X;
    region.Y = found->second->Y;
    // For a kept-out image the region stays invalid, yet the result is true, so that Pack looks no
    // further.
    if (region.X != KEEP_OUT) MovePixelsIn(region, region.X, region.Y);
    region.Hint = true;
    return true;
}

Ref<AtlasRegion> ImageAtlas::FindSpace(const AtlasRegion& region) const {
    Ref<AtlasRegion> best;
    for (const Ref<AtlasRegion>& space : spaces_) {
        if (space->Width < region.Width || space->Height < region.Height) continue;
        if (!best || Waste(*space, region) < Waste(*best, region)) best = space;
    }
    return best;
}

void ImageAtlas::PlaceInSpace(const Ref<AtlasRegion>& region, const Ref<AtlasRegion>& space) {
    MovePixelsIn(*region, space->X, space->Y);
    UnregistBSP(space);
    // The space is used up whole; what the region leaves over at its sides is not listed again.
    spaces_.RemoveElement(space);
    RegistBSP(region);
}

bool ImageAtlas::PlaceOnSkyline(const Ref<AtlasRegion>& region) {
    // The points are in order of preference, so the first free one is taken.
    const auto spot = std::ranges::find_if(
        heightMap_, [&](const HeightPoint& point) { return IsFree(point.X, point.Y, region->Width, region->Height); });
    if (spot == heightMap_.end()) return false;
    MovePixelsIn(*region, spot->X, spot->Y);
    RegistBSP(region);

    for (HeightPoint& point : heightMap_) {
        // The columns under the region now start below it: one 20 high at Y 10 raises them to 30 +
        // MARGIN.
        if (point.X >= region->X && point.X < region->X + region->Width) point.Set(region->Y + region->Height + MARGIN);
    }
    // One row down costs as much as 100 columns to the right: (0, 1) scores 100 and comes before
    // (150, 0), but after (50, 0).
    std::ranges::stable_sort(heightMap_, {}, [](const HeightPoint& point) { return point.Y * 100 + point.X; });
    return true;
}

bool ImageAtlas::IsFree(int x, int y, int width, int height) const {
    if (x + width > imgAtlas_->GetWidth() || y + height > imgAtlas_->GetHeight()) return false;
    const auto collides = [&](const Ref<AtlasRegion>& other) {
        // A hint reserves its place even before its image arrives. Neighbours keep MARGIN between
        // them: beside one at X 0 and 10 wide, the first free x is 10 + MARGIN. The atlas edge
        // needs no margin.
        return (other->Valid || other->Hint) && x < other->X + other->Width + MARGIN && x + width + MARGIN > other->X &&
               y < other->Y + other->Height + MARGIN && y + height + MARGIN > other->Y;
    };
    return ForEachCell(x, y, width, height,
                       [&](const Cell& cell) { return std::ranges::none_of(cell.List(), collides); });
}

void ImageAtlas::MovePixelsIn(AtlasRegion& region, int x, int y) {
    const Array<platform::Color> pixels =
        region.Pixels ? region.Pixels : region.Image->GetNativePixels(0, 0, region.Width, region.Height);
    // Shows only after Apply, which ImageToAtlas calls once the packing is done. The pixels must
    // be read before Release below drops their texture.
    imgAtlas_->SetNativePixels(x, y, region.Width, region.Height, pixels);
    region.X = x;
    region.Y = y;
    region.Pixels = nullptr;
    region.Valid = true;
    region.Image->Release();
}

void ImageAtlas::AtlasToImage(const Ref<Image>& image) {
    const auto found = regions_.find(image.Get());
    if (found != regions_.end() && found->second->IsValid() && !image->IsDisposed() && !image->GetImage()) {
        const AtlasRegion& region = *found->second;
        const Array<platform::Color> pixels =
            imgAtlas_->GetNativePixels(region.X, region.Y, region.Width, region.Height);
        // The copy is ARGB32 with point filtering, whatever format and filter the image was
        // requested with.
        image->image_ = New<platform::Texture>(region.Width, region.Height, platform::TextureFormat::ARGB32,
                                               platform::TextureFilter::Point);
        image->SetNativePixels(0, 0, region.Width, region.Height, pixels);
        image->Apply();
    }
    // Runs even when nothing was copied, and only after the copy, because it clears the pixels in
    // the atlas.
    RemoveAtlas(image);
}

void ImageAtlas::AtlasToImages() {
    // Collected first, because AtlasToImage erases from regions_ and would upset a loop over it.
    std::vector<Ref<Image>> images;
    images.reserve(regions_.size());
    for (const auto& [key, region] : regions_) images.push_back(region->Image);
    for (const Ref<Image>& image : images) AtlasToImage(image);
}

void ImageAtlas::RemoveAtlas(const Ref<Image>& image) {
    image->imageAtlasId_ = -1;
    const auto found = regions_.find(image.Get());
    if (found == regions_.end()) return;
    // Keeps the region alive after its entry is erased.
    const Ref<AtlasRegion> region = found->second;
    regions_.erase(found);

    if (region->IsValid()) {
        // A hinted place waits for its image: another one there would be overwritten when it returns.
        if (!region->Hint) LeaveSpace(region);
        imgAtlas_->Clear(region->X, region->Y, region->Width, region->Height, TRANSPARENT);
    }
    region->Dispose();
}

void ImageAtlas::LeaveSpace(const Ref<AtlasRegion>& region) {
    // Copied while the region is still valid, so IsFree goes on treating the place as taken and
    // only FindSpace hands it out again.
    const auto space = New<AtlasRegion>(*region);
    space->Atlas = nullptr;
    space->Image = nullptr;
    spaces_.Add(space);
    UnregistBSP(region);
    RegistBSP(space);
}

// Copies no pixels back to the images; Dispose calls AtlasToImages beforehand for that.
void ImageAtlas::DisposeRegions() {
    for (const auto& [key, region] : regions_) region->Dispose();
    regions_.clear();
}

void ImageAtlas::Reset() {
    DisposeRegions();
    spaces_.Clear();
    for (const Array<Cell>& row : bspMap_) row.Fill({});
    for (size_t x = 0; x < heightMap_.size(); ++x) {
        // Columns beyond the hinted skyline start at the top, as all do without hints.
        heightMap_[x] = x < hintHeightMap_.size() ? hintHeightMap_[x] : HeightPoint{static_cast<int>(x), 0};
    }
    for (const auto& [key, hint] : hintRegions_) {
        if (hint->X != KEEP_OUT) RegistBSP(hint);
    }
}

void ImageAtlas::SetHint(const String& data) {
    ClearHints();
    try {
        ParseHints(data);
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
        // Drops what was read before the error, so the atlas works without hints instead of with
        // half of them.
        ClearHints();
    }
    Reset();
}

// A count and that many lines "x,y" of the skyline; then a count and that many lines "name,x,y,width,height".
void ImageAtlas::ParseHints(const String& data) {
    // For example "2", "0,5", "1,5", "1", "icon,0,0,32,32" gives two skyline points at height 5
    // and one hint under the key "icon,32,32".
    const Array<String> lines = StringUtil::Split(data, u"\n");
    int line = 0;
    for (int left = JInteger::ParseInt(lines[line++]); left > 0; --left) {
        const Array<int> point = StringUtil::SplitIntegers(lines[line++], u",");
        hintHeightMap_.push_back({point[0], point[1]});
    }
    for (int left = JInteger::ParseInt(lines[line++]); left > 0; --left) {
        const Array<String> fields = StringUtil::Split(lines[line++], u",");
        const auto hint = New<AtlasRegion>();
        hint->Atlas = this;
        hint->X = JInteger::ParseInt(fields[1]);
        hint->Y = JInteger::ParseInt(fields[2]);
        hint->Width = JInteger::ParseInt(fields[3]);
        hint->Height = JInteger::ParseInt(fields[4]);
        hint->Hint = true;
        hintRegions_[HintKey(fields[0], hint->Width, hint->Height)] = hint;
    }
}

// The grid still lists the old hints afterwards, so a Reset has to follow, as it does in SetHint
// and Dispose.
void ImageAtlas::ClearHints() {
    hintRegions_.clear();
    hintHeightMap_.clear();
}

void ImageAtlas::RaiseHeightMap() {
    // Levels the skyline at its highest point, so later skyline placements start beyond everything
    // placed on it so far. With equal heights, sorting by X restores the order PlaceOnSkyline
    // expects.
    const int top = std::ranges::max(heightMap_, {}, &HeightPoint::Y).Y;
    for (HeightPoint& point : heightMap_) point.Set(top);
    std::ranges::sort(heightMap_, {}, &HeightPoint::X);
}

void ImageAtlas::Dispose() {
    ClearHints();
    // At termination the images no longer need their pixels back, so the copying is skipped.
    if (!IApplication::HasCurrentApp() || !IApplication::GetCurrentApp().IsTermination()) AtlasToImages();
    Reset();
    if (imgAtlas_) std::exchange(imgAtlas_, nullptr)->Dispose();
}

Array<Ref<Image>> ImageAtlas::SortForAtlas(const Array<Ref<Image>>& images) {
    // Sorts the caller's array itself, tallest first and wider first among equals: 64 high and 10
    // wide scores 6410, ahead of 60 high and 300 wide with 6300. Null images and those without an
    // atlas score 0.
    std::ranges::stable_sort(images, std::greater(), [](const Ref<Image>& image) {
        return image && image->imageAtlasId_ != -1 ? image->GetHeight() * 100 + image->GetWidth() : 0;
    });
    return images;
}
