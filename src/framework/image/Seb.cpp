// Loading an animation, and its sprites and rectangles frame by frame.
#include "framework/image/Seb.h"

#include <algorithm>
#include <unordered_map>

#include "framework/compat/ByteArrayInputStream.h"
#include "framework/image/SebData.h"

namespace {

constexpr int MIRROR_Y = 1;
constexpr int MIRROR_X = 2;

// One pixel off for an odd size; the offsets of animations are authored against that.
int MirroredOffset(int offset, int size) {
    // Offset 3 with size 4 covers 3 to 7 and mirrors to -7. Size 5 covers 3 to 8 but also gives
    // -7, because 5 / 2 * 2 is 4.
    return -offset - size / 2 * 2;
}

void MirrorAxis(Seb::Sprite& sprite, int reverse, int offset, int source, int size) {
    // Toggling lets a sprite that is already reversed turn back.
    sprite[reverse] ^= 1;
    if (sprite[Seb::SP_TEX_ID] == Seb::TEXID_HIDELINE) {
        for (const int field : {offset, source, size}) sprite[field] = -sprite[field];
    } else {
        sprite[offset] = MirroredOffset(sprite[offset], sprite[size]);
    }
}

}  // namespace

Seb::Seb(const Bytes& data) {
    _load(data);
}

Seb::Seb(const Seb& seb) : manager_(seb.manager_), name_(seb.name_), maxFrame_(seb.maxFrame_), data_(seb.data_) {}

void Seb::_load(const Bytes& data) {
    // Thrown before the other overload disposes anything, so a null argument leaves the loaded
    // animation intact.
    if (!data) ThrowNullReference();
    ByteArrayInputStream stream(data);
    _load(stream);
}

void Seb::_load(InputStream& stream) {
    // Drops the sprites and arrays that belong to the old data. It also sets the cache size to 0,
    // so a cache has to be requested again, while the mirroring stays.
    Dispose();
    data_ = New<Data>(stream);
    maxFrame_ = data_->FrameCount();
}

void Seb::Dispose() {
    currentFrame_ = maxFrame_ = cacheSize_ = 0;
    cache_ = nullptr;
    result_ = nullptr;
    data_ = nullptr;
}

String Seb::ToString() const {
    return Concat(u"[", name_, u"] tavro.mobile.ui.Seb");
}

int Seb::GetLayersNum() const {
    return data_->LayerCount();
}

void Seb::Reverse(bool u, bool v) {
    // Cached sprites are already mirrored the old way.
    if (cache_) {
        for (std::vector<Sprite>& entries : cache_) entries.clear();
    }
    flip_ = static_cast<int8_t>((u ? MIRROR_X : 0) | (v ? MIRROR_Y : 0));
}

void Seb::SetCacheSize(int size) {
    if (size < 0) ThrowNegativeLength(size);
    cacheSize_ = size;
    // The layer count comes from the data, so this needs a loaded animation. A new size starts
    // with empty lists.
    cache_ = size == 0 ? nullptr : Array<std::vector<Sprite>>(GetLayersNum());
}

Seb::Sprite Seb::Mirror(Sprite sprite) const {
    if (flip_ & MIRROR_X) MirrorAxis(sprite, SP_REVERS_U, SP_TRANS_X, SP_U, SP_W);
    if (flip_ & MIRROR_Y) MirrorAxis(sprite, SP_REVERS_V, SP_TRANS_Y, SP_V, SP_H);
    return sprite;
}

Seb::Bounds Seb::Mirror(Bounds bounds) const {
    if (flip_ & MIRROR_X) bounds[0] = MirroredOffset(bounds[0], bounds[2]);
    if (flip_ & MIRROR_Y) bounds[1] = MirroredOffset(bounds[1], bounds[3]);
    return bounds;
}

Seb::Sprite Seb::ConvBufferToSprite(int index) const {
    return Mirror(data_->KeySprite(index));
}

Seb::Sprite Seb::ComputeSprite(int frameNo, int lineNo) const {
    // The callback hands over key sprites already mirrored, so the result is not mirrored again.
    return data_->SpriteAt(frameNo, lineNo, [this](int key) { return ConvBufferToSprite(key); });
}

Seb::Sprite Seb::GetSprite(int frameNo, int lineNo) {
    if (!cache_) return ComputeSprite(frameNo, lineNo);

    std::vector<Sprite>& entries = cache_[lineNo];
    auto entry = std::ranges::find(entries, frameNo, [](const Sprite& sprite) { return sprite[SP_FRAME_NO]; });
    if (entry == entries.end()) {
        const Sprite sprite = ComputeSprite(frameNo, lineNo);
        // An absent sprite must stay out of the list, because the search above reads the frame
        // number of its entries and would throw.
        if (!sprite) return sprite;
        if (std::ssize(entries) == cacheSize_) entries.pop_back();
        entry = entries.insert(entries.end(), sprite);
    }
    // Moves the sprite to the front and keeps the rest in order, so the back holds the one unused
    // longest. With size 3 and frames 7, 5, 3, a request for 3 gives 3, 7, 5; then 9 drops 5 and
    // gives 9, 3, 7.
    std::rotate(entries.begin(), entry, entry + 1);
    return entries.front();
}

Array<Seb::Sprite> Seb::FillSprites(Array<Sprite>& sprites, int frameNo) {
    if (!sprites) sprites = Array<Sprite>(GetLayersNum());
    for (int layer = 0; layer < sprites.Length(); ++layer) sprites[layer] = GetSprite(frameNo, layer);
    return sprites;
}

Array<Seb::Sprite> Seb::GetSprites(int frameNo) {
    return FillSprites(result_, frameNo);
}

Array<Seb::Sprite> Seb::GetSpritesLocal(int frameNo) {
    thread_local std::unordered_map<int, Array<Sprite>> byLayerCount;
    // Keyed by layer count, so an array found here has the right length.
    return FillSprites(byLayerCount[GetLayersNum()], frameNo);
}

Seb::Bounds Seb::GetBoundingRect() const {
    return Mirror(data_->BoundingRect());
}

Seb::Bounds Seb::GetBoundingRect(int frame) const {
    return Mirror(data_->BoundingRect(frame));
}
