#pragma once

#include <unordered_map>
#include <vector>

#include "framework/compat/Types.h"
#include "framework/graphics/Rectangle.h"
#include "framework/image/AtlasRegion.h"
#include "framework/image/Image.h"

// One large texture that holds many small images, each placed as it arrives. UI thread only.
class ImageAtlas {
public:
    using AtlasRegion = ::AtlasRegion;

    static constexpr int BSP_WIDTH = 32;  // a cell of the collision grid
    static constexpr int BSP_HEIGHT = 32;
    static constexpr int MARGIN = 1;

    // Where the free space of one column begins.
    struct HeightPoint {
        void Set(int x, int y) { *this = {x, y}; }
        void Set(int y) { Y = y; }

        int X = 0;
        int Y = 0;
    };

    explicit ImageAtlas(int id) : id_(id) {}
    ImageAtlas(const ImageAtlas&) = delete;
    ImageAtlas& operator=(const ImageAtlas&) = delete;
    ~ImageAtlas() { DisposeRegions(); }
    // The sides are rounded up to powers of two.
    static Ref<ImageAtlas> CreateImageAtlas(int id, int width, int height, Image::Format format,
                                            Image::Filter filterMode);

    const Ref<Image>& GetImage() const { return imgAtlas_; }
    // The region is not valid when the image found no room.
    Ref<AtlasRegion> ImageToAtlas(const Ref<Image>& image);
    // A width and height of 0 mean the image's own.
    Ref<AtlasRegion> Pack(const Ref<Image>& image, int width, int height);
    void Pack(const Ref<AtlasRegion>& region);
    // Gives the image a texture of its own again.
    void AtlasToImage(const Ref<Image>& image);
    void AtlasToImages();
    void RemoveAtlas(const Ref<Image>& image);
    void Reset();
    void SetHint(const String& data);
    void RaiseHeightMap();
    void Dispose();

    // Tallest first, in place.
    static Array<Ref<Image>> SortForAtlas(const Array<Ref<Image>>& images);
    // The cells that a rectangle can touch; right and bottom are included.
    Rectangle GetBspRect(int x, int y, int width, int height) const;
    void RegistBSP(const Ref<AtlasRegion>& region);
    void UnregistBSP(const Ref<AtlasRegion>& region);

private:
    using Cell = Vector<Ref<AtlasRegion>>;

    template <class Visit>
    bool ForEachCell(int x, int y, int width, int height, Visit visit) const;
    bool PlaceByHint(AtlasRegion& region);
    Ref<AtlasRegion> FindSpace(const AtlasRegion& region) const;
    void PlaceInSpace(const Ref<AtlasRegion>& region, const Ref<AtlasRegion>& space);
    bool PlaceOnSkyline(const Ref<AtlasRegion>& region);
    bool IsFree(int x, int y, int width, int height) const;
    void MovePixelsIn(AtlasRegion& region, int x, int y);
    void LeaveSpace(const Ref<AtlasRegion>& region);
    void ParseHints(const String& data);
    void ClearHints();
    void DisposeRegions();

    int id_ = 0;
    std::unordered_map<const Image*, Ref<AtlasRegion>> regions_;  // a region keeps its key alive
    Vector<Ref<AtlasRegion>> spaces_;
    Ref<Image> imgAtlas_;
    std::vector<HeightPoint> heightMap_;
    Array<Array<Cell>> bspMap_;  // [row][column]
    std::unordered_map<String, Ref<AtlasRegion>> hintRegions_;
    std::vector<HeightPoint> hintHeightMap_;
};
