/*
 * Reads an animation from a stream into packed arrays, and unpacks single key sprites and frame
 * bounds from them. Both stream versions are first turned into the same plain Sprite, which
 * AddKeySprite then packs, using a side table when a value is too large or a colour must be kept.
 * The keys of all layers lie in one sequence, and layerHeads_ marks where each layer starts.
 * Bounds are measured last, by playing the layers through SpriteAt, so they need the complete key
 * arrays.
 */
#include "framework/image/SebData.h"

#include <algorithm>
#include <utility>

#include "framework/graphics/Graphics.h"
#include "framework/util/StreamUtil.h"

namespace {

using Sprite = Seb::Sprite;

// Marks a packed sprite or rectangle as extended by its first byte. As a signed byte it is -128,
// so a real -128 in that place must take the extended form too.
constexpr uint8_t EXTENDED = 0x80;
constexpr int MAX_EXTENDED_KEYS = 1 << 16;
constexpr int FLAG_BLEND = 0x0F;
constexpr int FLAG_REVERS_V = 1 << 5;
constexpr int FLAG_REVERS_U = 1 << 6;
constexpr int TEXID_LAST_COLORED = -6;  // -5 and -6 carry a colour, but draw nothing
constexpr int INTERPOLATION_STEPS = 4096;

Sprite BlankSprite() {
    return Sprite(FixedArray<int, Seb::SP_END>());
}

int ReadUnsignedByte(InputStream& stream) {
    return StreamUtil::ReadByte(stream) & 0xFF;
}

int ReadCount(InputStream& stream) {
    const int count = StreamUtil::ReadShort(stream);
    if (count < 0) ThrowNegativeLength(count);
    return count;
}

void ReadShorts(InputStream& stream, Sprite& sprite, std::initializer_list<int> fields) {
    for (const int field : fields) sprite[field] = StreamUtil::ReadShort(stream);
}

int BlendOfVersion0(int code) {
    switch (code) {
        case 0x20: return Seb::BLEND_TRANSLUCENT;
        case 0x40: return Seb::BLEND_ADD;
        case 0x80: return Seb::BLEND_SUBTRACT;
        default: return Seb::BLEND_NONE;
    }
}

// A shape keeps its blend mode and colour in the two words that mirror an image.
Sprite ReadVersion0(InputStream& stream) {
    Sprite sprite = BlankSprite();
    ReadShorts(stream, sprite,
               {Seb::SP_FRAME_NO, Seb::SP_TEX_ID, Seb::SP_U, Seb::SP_V, Seb::SP_W, Seb::SP_H, Seb::SP_TRANS_X,
                Seb::SP_TRANS_Y});
    // Unsigned, so that the shifts below bring in zeros: a top byte of 0x80 gives 128 and matches
    // its case, where a signed shift would give -128.
    const uint32_t words = static_cast<uint32_t>(StreamUtil::ReadInt(stream));
    if (sprite[Seb::SP_TEX_ID] >= 0) {
        sprite[Seb::SP_REVERS_U] = (words >> 16) != 0;
        sprite[Seb::SP_REVERS_V] = (words & 0xFFFF) != 0;
        sprite[Seb::SP_COLOR] = Graphics::WHITE;
    } else {
        sprite[Seb::SP_BLEND] = BlendOfVersion0(words >> 24);
        // The top byte is the blend code, so no alpha is stored. The word 0x40FF0000 becomes
        // BLEND_ADD with colour 0x80FF0000, while code 0 gives an opaque shape.
        const uint32_t alpha = sprite[Seb::SP_BLEND] == Seb::BLEND_NONE ? 0xFF : 0x80;
        sprite[Seb::SP_COLOR] = static_cast<int>(alpha << 24 | (words & 0xFFFFFF));
    }
    return sprite;
}

Sprite ReadVersion1(InputStream& stream) {
    Sprite sprite = BlankSprite();
    ReadShorts(stream, sprite, {Seb::SP_FRAME_NO, Seb::SP_TEX_ID, Seb::SP_TRANS_X, Seb::SP_TRANS_Y});
    const int texId = sprite[Seb::SP_TEX_ID];
    const int blend = sprite[Seb::SP_BLEND] = ReadUnsignedByte(stream);
    const bool colored =
        texId >= 0 ? blend != Seb::BLEND_NONE : texId <= Seb::TEXID_FRECT && texId >= TEXID_LAST_COLORED;
    // Colour, U, V and the mirror byte are present only for some sprites. Each condition decides
    // how many bytes are taken, so changing one misaligns all later reads.
    if (colored) sprite[Seb::SP_COLOR] = StreamUtil::ReadInt(stream);
    if (texId >= 0 || texId == Seb::TEXID_HIDELINE) ReadShorts(stream, sprite, {Seb::SP_U, Seb::SP_V});
    ReadShorts(stream, sprite, {Seb::SP_W, Seb::SP_H});
    if (texId >= 0) {
        const int mirror = ReadUnsignedByte(stream);
        sprite[Seb::SP_REVERS_U] = mirror & 1;
        sprite[Seb::SP_REVERS_V] = mirror >> 1 & 1;
    }
    // Translucency at full alpha amounts to plain drawing. Without the blend mode an image can use
    // the compact form and needs no blend setup when drawn.
    if (blend == Seb::BLEND_TRANSLUCENT && (sprite[Seb::SP_COLOR] >> 24 & 0xFF) == 0xFF) {
        sprite[Seb::SP_BLEND] = Seb::BLEND_NONE;
    }
    return sprite;
}

bool FitsCompactForm(const Sprite& sprite) {
    const int texId = sprite[Seb::SP_TEX_ID];
    // The compact form has no room for a colour, which blending and the drawn shapes need. A
    // texture id of -128 would be mistaken for the marker.
    if (sprite[Seb::SP_BLEND] != Seb::BLEND_NONE || texId == Seb::TEXID_FRECT || texId == Seb::TEXID_RECT ||
        texId == Seb::TEXID_LINE || texId == Seb::TEXID_HIDELINE || texId == static_cast<int8_t>(EXTENDED)) {
        return false;
    }
    // Texture id and position may be -128 to 127, source and size 0 to 255: a width of 200 fits,
    // an X of 130 does not.
    return std::ranges::all_of(FixedArray{Seb::SP_TEX_ID, Seb::SP_TRANS_X, Seb::SP_TRANS_Y},
                               [&](int field) { return std::in_range<int8_t>(sprite[field]); }) &&
           std::ranges::all_of(FixedArray{Seb::SP_U, Seb::SP_V, Seb::SP_W, Seb::SP_H},
                               [&](int field) { return std::in_range<uint8_t>(sprite[field]); });
}

bool CountsForBounds(const Sprite& sprite) {
    const int texId = sprite[Seb::SP_TEX_ID];
    return texId != Seb::TEXID_NONE && texId != Seb::TEXID_HIDELINE && texId != Seb::TEXID_HIDERECT;
}

void Include(std::optional<Rectangle>& all, const Rectangle& part) {
    all = !all ? part
               : Rectangle{std::min(all->left, part.left), std::min(all->top, part.top),
                           std::max(all->right, part.right), std::max(all->bottom, part.bottom)};
}

FixedArray<int16_t, 4> Narrow(const Rectangle& rect) {
    return {static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top), static_cast<int16_t>(rect.Width()),
            static_cast<int16_t>(rect.Height())};
}

}  // namespace

Seb::Data::Data(InputStream& stream) {
    // Version 0 has no version byte: it begins with the high byte of its layer count.
    const int first = StreamUtil::ReadByte(stream);
    // A first byte of -1 means version 1. From 0 to 127 it is the high half of a version 0 count:
    // 1 then 44 gives 300 layers.
    const int version = std::max(0, -first);
    if (version > 1) throw FormatException(Concat(u"unknown animation version ", version));
    const int layerCount = version == 0 ? first * 256 + ReadUnsignedByte(stream) : ReadCount(stream);
    const int frameCount = ReadCount(stream);
    for (int layer = 0; layer < layerCount; ++layer) ReadLayer(stream, version);
    MeasureFrames(frameCount);
}

void Seb::Data::ReadLayer(InputStream& stream, int version) {
    // Noted before any key is added, so a layer without keys still has a head and KeysOf gives an
    // empty range.
    layerHeads_.Add(spriteFrames_.Size());
    const int keyCount = ReadCount(stream);
    if (version == 0) StreamUtil::ReadShort(stream);
    for (int key = 0; key < keyCount; ++key) {
        const Sprite sprite = version == 0 ? ReadVersion0(stream) : ReadVersion1(stream);
        // FindKey searches by halves and needs ascending frames. The first key is exempt, since
        // the last element then belongs to the layer before. Equal frames are let through.
        if (key > 0 && sprite[SP_FRAME_NO] < spriteFrames_.LastElement()) {
            throw FormatException(u"the key frames of a layer are out of order");
        }
        AddKeySprite(sprite);
    }
}

void Seb::Data::AddKeySprite(const Sprite& sprite) {
    FixedArray<uint8_t, SPBUF_END> bytes;
    if (FitsCompactForm(sprite)) {
        for (int i = SPBUF_TEX; i <= SPBUF_H; ++i) bytes[i] = static_cast<uint8_t>(sprite[PACKED_VALUES[i]]);
    } else {
        const int index = spritesBufferEx_.Size();
        if (index == MAX_EXTENDED_KEYS) throw OverflowException(u"the animation has too many large key sprites");
        FixedArray<int16_t, SPBUFEX_END> shorts;
        for (int i = SPBUFEX_TEX; i <= SPBUFEX_H; ++i) shorts[i] = static_cast<int16_t>(sprite[PACKED_VALUES[i]]);
        spritesBufferEx_.Add(shorts);
        bytes[SPBUF_TEX] = EXTENDED;
        bytes[SPBUF_X] = static_cast<uint8_t>(index);
        bytes[SPBUF_H] = static_cast<uint8_t>(index >> 8);
        // The colour goes in high byte first, the order in which KeySprite shifts it back:
        // 0x80FF0000 is stored as 80, FF, 00, 00.
        for (int i = SPBUF_Y; i <= SPBUF_W; ++i) bytes[i] = static_cast<uint8_t>(sprite[SP_COLOR] >> 8 * (SPBUF_W - i));
    }
    bytes[SPBUF_FLAG] = static_cast<uint8_t>((sprite[SP_BLEND] & FLAG_BLEND) | sprite[SP_REVERS_U] * FLAG_REVERS_U |
                                             sprite[SP_REVERS_V] * FLAG_REVERS_V);
    spriteBuffer_.Add(bytes);
    spriteFrames_.Add(static_cast<int16_t>(sprite[SP_FRAME_NO]));
}

Sprite Seb::Data::KeySprite(int index) const {
    const auto& bytes = spriteBuffer_[index];
    FixedArray<int, SP_END> values;
    values[SP_FRAME_NO] = spriteFrames_[index];
    if (bytes[SPBUF_TEX] == EXTENDED) {
        const auto& shorts = spritesBufferEx_[bytes[SPBUF_X] | bytes[SPBUF_H] << 8];
        for (int i = SPBUFEX_TEX; i <= SPBUFEX_H; ++i) values[PACKED_VALUES[i]] = shorts[i];
        for (int i = SPBUF_Y; i <= SPBUF_W; ++i) values[SP_COLOR] = values[SP_COLOR] << 8 | bytes[i];
    } else {
        // The first three values are widened with their sign, the rest without, to match the
        // ranges that FitsCompactForm admits. No colour is restored, as this form holds none.
        for (int i = SPBUF_TEX; i <= SPBUF_Y; ++i) values[PACKED_VALUES[i]] = static_cast<int8_t>(bytes[i]);
        for (int i = SPBUF_U; i <= SPBUF_H; ++i) values[PACKED_VALUES[i]] = bytes[i];
    }
    values[SP_BLEND] = bytes[SPBUF_FLAG] & FLAG_BLEND;
    values[SP_REVERS_U] = (bytes[SPBUF_FLAG] & FLAG_REVERS_U) != 0;
    values[SP_REVERS_V] = (bytes[SPBUF_FLAG] & FLAG_REVERS_V) != 0;
    return Sprite(values);
}

// A layer ends where the next begins. Heads 0, 3, 3 with five keys give 0 to 3, an empty range,
// and 3 to 5.
Seb::Data::KeyRange Seb::Data::KeysOf(int layer) const {
    return {layerHeads_[layer], layer + 1 < LayerCount() ? layerHeads_[layer + 1] : spriteFrames_.Size()};
}

int Seb::Data::FindKey(int frame, int layer) const {
    const KeyRange keys = KeysOf(layer);
    if (keys.begin == keys.end || frame < spriteFrames_[keys.begin] || frame > spriteFrames_[keys.end - 1]) return -1;
    const auto frames = spriteFrames_.List().begin();
    // The frame is not before the first key here, so if the key found lies later than the frame,
    // the key before it is in the same layer; SpriteAt relies on this for key - 1. Of several keys
    // on one frame the first is found.
    return static_cast<int>(std::lower_bound(frames + keys.begin, frames + keys.end, frame) - frames);
}

Sprite Seb::Data::Interpolate(Sprite from, const Sprite& to, int frame) {
    const int span = to[SP_FRAME_NO] - from[SP_FRAME_NO];
    const int elapsed = frame - from[SP_FRAME_NO];
    for (const int field : {SP_TRANS_X, SP_TRANS_Y}) {
        // From 0 to 10 over three frames the slope is 40960 / 3 = 13653, which gives 3 after one
        // frame and 6 after two. The span is above zero because SpriteAt calls this only for a
        // frame strictly between two keys. Dividing before multiplying by elapsed keeps the
        // product within an int.
        from[field] += (to[field] - from[field]) * INTERPOLATION_STEPS / span * elapsed / INTERPOLATION_STEPS;
    }
    from[SP_FRAME_NO] = frame;
    return from;
}

void Seb::Data::MeasureFrames(int frameCount) {
    const Array<std::optional<Rectangle>> frames(frameCount);
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const KeyRange keys = KeysOf(layer);
        if (keys.begin == keys.end) continue;
        // Keys may lie outside 0 to frameCount - 1, so the range is cut to the entries of
        // `frames`.
        const int last = std::min<int>(spriteFrames_[keys.end - 1], frameCount - 1);
        for (int frame = std::max<int>(spriteFrames_[keys.begin], 0); frame <= last; ++frame) {
            const Sprite sp = SpriteAt(frame, layer, [this](int key) { return KeySprite(key); });
            if (!CountsForBounds(sp)) continue;
            Include(frames[frame], Rectangle::OfSize(sp[SP_TRANS_X], sp[SP_TRANS_Y], sp[SP_W], sp[SP_H]));
        }
    }

    // A frame that shows nothing counts as a point at the origin.
    std::optional<Rectangle> all;
    for (const std::optional<Rectangle>& frame : frames) {
        const Rectangle rect = frame.value_or(Rectangle());
        AddFrameRect(Narrow(rect));
        Include(all, rect);
    }
    boundingRect_ = Narrow(all.value_or(Rectangle()));
}

void Seb::Data::AddFrameRect(const ShortRect& rect) {
    FixedArray<uint8_t, 4> bytes;
    for (int i = 0; i < bytes.Length(); ++i) bytes[i] = static_cast<uint8_t>(rect[i]);
    // A left edge of -128 fits a signed byte but equals the marker, hence the separate test.
    // ReadCount limits the frames to 32767, so the index below fits two bytes.
    if (bytes[0] == EXTENDED || !std::ranges::all_of(rect, std::in_range<int8_t, int16_t>)) {
        const int index = boundingRectsEx_.Size();
        bytes = {EXTENDED, static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), 0};
        boundingRectsEx_.Add(rect);
    }
    boundingRects_.Add(bytes);
}

Seb::Bounds Seb::Data::BoundingRect(int frame) const {
    const auto& bytes = boundingRects_[frame];
    if (bytes[0] == EXTENDED) return Widen(boundingRectsEx_[bytes[1] | bytes[2] << 8]);
    Bounds bounds;
    for (int i = 0; i < bounds.Length(); ++i) bounds[i] = static_cast<int8_t>(bytes[i]);
    return bounds;
}
