// What the header of an encoded picture tells, and the recolouring of GIF files.
#include <algorithm>

#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/image/Image.h"
#include "framework/util/Log.h"

namespace {

constexpr int BYTES_PER_COLOR = 3;
constexpr int GIF_SCREEN_FLAGS = 10;
constexpr int GIF_FIRST_BLOCK = 13;
constexpr int GIF_EXTENSION = 0x21;
constexpr int GIF_IMAGE = 0x2C;
constexpr int JPEG_BASELINE_FRAME = 0xFFC0;

bool StartsWith(const Bytes& data, ArrayView<uint8_t> signature) {
    return data && data.Length() >= signature.Length() && std::equal(signature.begin(), signature.end(), data.begin());
}

int LittleEndian16(const Bytes& data, int at) {
    return data[at] | data[at + 1] << 8;
}

int BigEndian16(const Bytes& data, int at) {
    return data[at] << 8 | data[at + 1];
}

int BigEndian32(const Bytes& data, int at) {
    return BigEndian16(data, at) << 16 | BigEndian16(data, at + 2);
}

// Runs off the end, and throws, for a file without a baseline frame.
Int2 JpegSize(const Bytes& data) {
    int at = 2;
    while (BigEndian16(data, at) != JPEG_BASELINE_FRAME) at += 2 + BigEndian16(data, at + 2);
    return {BigEndian16(data, at + 7), BigEndian16(data, at + 5)};
}

// The table that the flags of a screen or image descriptor announce.
std::optional<Int2> GifColorTable(int flags, int offset) {
    if ((flags & 0x80) == 0) return std::nullopt;
    return Int2{offset, 2 << (flags & 7)};
}

std::optional<Int2> FirstGifColorTable(const Bytes& data) {
    if (const auto global = GifColorTable(data[GIF_SCREEN_FLAGS], GIF_FIRST_BLOCK)) return global;
    int at = GIF_FIRST_BLOCK;
    while (data[at] == GIF_EXTENSION) {
        at += 3 + data[at + 2];
        if (data[at] == 0) ++at;
    }
    return data[at] == GIF_IMAGE ? GifColorTable(data[at + 9], at + 10) : std::nullopt;
}

}  // namespace

std::optional<String> Image::GetFileFormat(const Bytes& data) {
    if (StartsWith(data, {'G', 'I', 'F'})) return u"gif";
    if (StartsWith(data, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return u"png";
    if (StartsWith(data, {0xFF, 0xD8})) return u"jpg";
    return std::nullopt;
}

Int2 Image::GetAreaSize(const Bytes& data) {
    const std::optional<String> format = GetFileFormat(data);
    if (format == u"gif") return {LittleEndian16(data, 6), LittleEndian16(data, 8)};
    if (format == u"png") return {BigEndian32(data, 16), BigEndian32(data, 20)};
    if (format == u"jpg") return JpegSize(data);
    return {0, 0};
}

std::optional<Int2> Image::GetPaletteInfo(const Bytes& data) {
    const std::optional<String> format = GetFileFormat(data);
    if (format == u"gif") return FirstGifColorTable(data);
    if (format == u"png" && Config::DEBUG) Log::Info(u"getPaletteInfo:PNGは対応していません");
    return std::nullopt;
}

Bytes Image::OverwritePaletteData(const Bytes& image, const Bytes& palette) {
    return palette ? OverwritePaletteData(image, palette, 0, 0, palette.Length() / BYTES_PER_COLOR) : image;
}

Bytes Image::OverwritePaletteData(const Bytes& image, const Bytes& palette, int imageOffset, int paletteOffset,
                                  int colors) {
    const std::optional<Int2> table = palette ? GetPaletteInfo(image) : std::nullopt;
    if (!table) return image;
    const int count = std::min({colors, palette.Length() / BYTES_PER_COLOR - paletteOffset, (*table)[1] - imageOffset});
    if (count > 0) {
        JSystem::Arraycopy(palette, BYTES_PER_COLOR * paletteOffset, image, (*table)[0] + BYTES_PER_COLOR * imageOffset,
                           BYTES_PER_COLOR * count);
    }
    return image;
}

String Image::GetOptionFile(const String& file) {
    const int comma = file.IndexOf(u',');
    const String name = comma == -1 ? file : file.Substring(0, comma);
    return Concat(name.Substring(0, name.LastIndexOf(u'.')), u".opt");
}
