#pragma once

#include <vector>

#include "framework/compat/Types.h"

class Graphics;
class Image;
class InputStream;
class ResourceManager;

// A key-frame sprite animation: layers of key sprites, each a rectangle of an image or a coloured shape at an offset.
// Between two key sprites only the offset moves.
class Seb {
public:
    static constexpr int SP_FRAME_NO = 0;
    static constexpr int SP_TEX_ID = 1;  // an index into the images, or one of the TEXID kinds
    static constexpr int SP_U = 2;
    static constexpr int SP_V = 3;
    static constexpr int SP_W = 4;
    static constexpr int SP_H = 5;
    static constexpr int SP_TRANS_X = 6;
    static constexpr int SP_TRANS_Y = 7;
    static constexpr int SP_REVERS_U = 8;
    static constexpr int SP_REVERS_V = 9;
    static constexpr int SP_BLEND = 10;
    static constexpr int SP_COLOR = 11;
    static constexpr int SP_END = 12;

    static constexpr int TEXID_NONE = -1;
    static constexpr int TEXID_FRECT = -2;
    static constexpr int TEXID_RECT = -3;
    static constexpr int TEXID_LINE = -4;
    static constexpr int TEXID_HIDELINE = -8;
    static constexpr int TEXID_HIDERECT = -9;

    static constexpr int BLEND_NONE = 0;
    static constexpr int BLEND_TRANSLUCENT = 1;
    static constexpr int BLEND_ADD = 2;
    static constexpr int BLEND_SUBTRACT = 3;

    // A sprite's values by SP index, or no sprite. It is a value; indexing an absent one throws.
    class Sprite {
    public:
        Sprite() = default;
        explicit Sprite(const FixedArray<int, SP_END>& values) : values_(values), present_(true) {}

        explicit operator bool() const { return present_; }
        int& operator[](int index) {
            if (!present_) ThrowNullReference();
            return values_[index];
        }
        int operator[](int index) const {
            if (!present_) ThrowNullReference();
            return values_[index];
        }
        bool operator==(const Sprite&) const = default;

    private:
        FixedArray<int, SP_END> values_;
        bool present_ = false;
    };

    // x, y, width, height, relative to the animation's origin.
    using Bounds = FixedArray<int, 4>;

    explicit Seb(const Bytes& data);
    // Shares the loaded data; the copy is at frame 0, not mirrored, and has no cache.
    Seb(const Seb& seb);
    Seb& operator=(const Seb&) = delete;
    void _load(const Bytes& data);
    void _load(InputStream& stream);
    void Dispose();

    void SetName(const String& name) { name_ = name; }
    String ToString() const;
    // Null when no manager loaded it, or that manager is gone.
    Ref<ResourceManager> GetManager() const { return manager_.Lock(); }
    int GetMaxFrame() const { return maxFrame_; }
    int GetLayersNum() const;
    void Reverse(bool u, bool v);
    // Keeps that many computed sprites of each layer.
    void SetCacheSize(int size);

    // Key sprite `index`, counted through all layers.
    Sprite ConvBufferToSprite(int index) const;
    // Absent before the layer's first key sprite and after its last.
    Sprite GetSprite(int frameNo, int lineNo);
    Sprite GetSpriteLocal(int frameNo, int lineNo) { return GetSprite(frameNo, lineNo); }
    // One for each layer. The next call on this animation overwrites the array.
    Array<Sprite> GetSprites(int frameNo);
    // The same in an array that the calling thread shares among all animations with as many layers.
    Array<Sprite> GetSpritesLocal(int frameNo);
    Bounds GetBoundingRect() const;
    Bounds GetBoundingRect(int frame) const;

    // Advances the animation's own frame, round and round.
    void Frame();
    // `lineNo` is a layer, or -1 for all of them. Draw shows the animation's own frame.
    void Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, int lineNo);
    void DrawFrame(Graphics& g, float x, float y, const Array<Ref<Image>>& img, int frame, int lineNo);
    static void Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const Sprite& sp);
    // These have no effect: the context's own clip cuts animations.
    static void SetClip(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
    static void ClearClip() {}

    int currentFrame_ = 0;
    WeakRef<ResourceManager> manager_;

private:
    class Data;  // the packed key sprites and rectangles

    Sprite Mirror(Sprite sprite) const;
    Bounds Mirror(Bounds bounds) const;
    Sprite ComputeSprite(int frameNo, int lineNo) const;
    Array<Sprite> FillSprites(Array<Sprite>& sprites, int frameNo);

    String name_;
    int maxFrame_ = 0;
    Ref<const Data> data_;
    int8_t flip_ = 0;
    int cacheSize_ = 0;
    Array<std::vector<Sprite>> cache_;  // for each layer, the most recent first; null without a cache
    Array<Sprite> result_;              // of GetSprites
};
