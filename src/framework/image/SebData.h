#pragma once

#include "framework/image/Seb.h"

// The contents of a ".seb" file, packed. It never changes once it is read, so copies of an animation share it.
class Seb::Data {
public:
    // The key sprites of a layer, by their index through all layers.
    struct KeyRange {
        int begin = 0;
        int end = 0;
    };

    explicit Data(InputStream& stream);

    int FrameCount() const { return boundingRects_.Size(); }
    int LayerCount() const { return layerHeads_.Size(); }
    KeyRange KeysOf(int layer) const;
    // Not mirrored.
    Sprite KeySprite(int index) const;
    Bounds BoundingRect() const { return Widen(boundingRect_); }
    Bounds BoundingRect(int frame) const;

    // A layer's sprite at a frame, made from the key sprites that `decode` gives for their indexes.
    template <class Decode>
    Sprite SpriteAt(int frame, int layer, Decode decode) const {
        const int key = FindKey(frame, layer);
        if (key < 0) return {};
        return spriteFrames_[key] == frame ? decode(key) : Interpolate(decode(key - 1), decode(key), frame);
    }

private:
    // A key sprite in its compact form. In the extended form, SPBUF_TEX holds EXTENDED, SPBUF_X and SPBUF_H the low and
    // high byte of an index into spritesBufferEx_, and the four bytes between them the colour.
    static constexpr int SPBUF_TEX = 0;
    static constexpr int SPBUF_X = 1;
    static constexpr int SPBUF_Y = 2;
    static constexpr int SPBUF_U = 3;
    static constexpr int SPBUF_V = 4;
    static constexpr int SPBUF_W = 5;
    static constexpr int SPBUF_H = 6;
    static constexpr int SPBUF_FLAG = 7;
    static constexpr int SPBUF_END = 8;

    static constexpr int SPBUFEX_TEX = 0;
    static constexpr int SPBUFEX_X = 1;
    static constexpr int SPBUFEX_Y = 2;
    static constexpr int SPBUFEX_U = 3;
    static constexpr int SPBUFEX_V = 4;
    static constexpr int SPBUFEX_W = 5;
    static constexpr int SPBUFEX_H = 6;
    static constexpr int SPBUFEX_END = 7;

    // The sprite values that both forms hold, in their order.
    static constexpr FixedArray<int, SPBUFEX_END> PACKED_VALUES{SP_TEX_ID, SP_TRANS_X, SP_TRANS_Y, SP_U,
                                                                SP_V,      SP_W,       SP_H};

    using ShortRect = FixedArray<int16_t, 4>;

    static Bounds Widen(const ShortRect& rect) { return {rect[0], rect[1], rect[2], rect[3]}; }
    static Sprite Interpolate(Sprite from, const Sprite& to, int frame);
    // The first key at or after the frame; -1 when the frame lies outside the layer's keys.
    int FindKey(int frame, int layer) const;
    void ReadLayer(InputStream& stream, int version);
    void AddKeySprite(const Sprite& sprite);
    void MeasureFrames(int frameCount);
    void AddFrameRect(const ShortRect& rect);

    Vector<int> layerHeads_;
    Vector<int16_t> spriteFrames_;
    Vector<FixedArray<uint8_t, SPBUF_END>> spriteBuffer_;
    Vector<FixedArray<int16_t, SPBUFEX_END>> spritesBufferEx_;
    ShortRect boundingRect_;
    // Four signed bytes; or EXTENDED, then the low and high byte of an index into boundingRectsEx_.
    Vector<FixedArray<uint8_t, 4>> boundingRects_;
    Vector<ShortRect> boundingRectsEx_;
};
