#include "platform/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

struct SdlDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using Surface = std::unique_ptr<SDL_Surface, SdlDeleter>;
using Stream = std::unique_ptr<SDL_RWops, SdlDeleter>;

[[noreturn]] void FailWithSdlError(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// The PNG reader takes a chunk that runs past the end of the file for one that goes on, and may read on for ever.
// So every chunk up to the last one must lie within the file.
bool HasWholeChunks(std::span<const uint8_t> file) {
    constexpr size_t SIGNATURE = 8;
    constexpr size_t FRAME = 12;  // length, type and checksum
    if (file.size() < SIGNATURE) return false;
    for (size_t at = SIGNATURE; file.size() - at >= FRAME;) {
        const uint32_t length = uint32_t{file[at]} << 24 | uint32_t{file[at + 1]} << 16 | uint32_t{file[at + 2]} << 8 |
                                uint32_t{file[at + 3]};
        if (length > file.size() - at - FRAME) return false;
        if (std::memcmp(&file[at + 4], "IEND", 4) == 0) return true;
        at += FRAME + length;
    }
    return false;
}

// The GIF reader makes room for the declared size of the first picture, and clears it, before it reads a pixel. When
// the blocks before that picture cannot be followed, the reader finds the fault itself.
bool FirstGifPictureFits(std::span<const uint8_t> file) {
    constexpr size_t SCREEN_FLAGS = 10;
    constexpr size_t FIRST_BLOCK = 13;
    constexpr uint8_t EXTENSION = 0x21;
    constexpr uint8_t PICTURE = 0x2C;
    if (file.size() <= SCREEN_FLAGS) return true;
    const uint8_t flags = file[SCREEN_FLAGS];
    size_t at = FIRST_BLOCK + (flags & 0x80 ? size_t{3} << ((flags & 7) + 1) : 0);
    while (at < file.size() && file[at] == EXTENSION) {
        at += 2;  // the introducer and the label
        while (at < file.size() && file[at] != 0) at += 1 + file[at];
        ++at;  // the terminator
    }
    if (at >= file.size() || file.size() - at < 9 || file[at] != PICTURE) return true;
    const int width = file[at + 5] | file[at + 6] << 8;
    const int height = file[at + 7] | file[at + 8] << 8;
    return width <= Picture::MAX_SIDE && height <= Picture::MAX_SIDE;
}

// The library knows many more formats; none of their readers gets to see the data.
Surface ReadSurface(SDL_RWops* stream, std::span<const uint8_t> file) {
    if (IMG_isPNG(stream)) {
        if (HasWholeChunks(file)) return Surface(IMG_LoadPNG_RW(stream));
        SDL_SetError("it is cut short or damaged");
        return nullptr;
    }
    if (IMG_isGIF(stream)) {
        if (FirstGifPictureFits(file)) return Surface(IMG_LoadGIF_RW(stream));
        SDL_SetError("its size is out of range");
        return nullptr;
    }
    if (IMG_isJPG(stream)) return Surface(IMG_LoadJPG_RW(stream));
    SDL_SetError("it is no PNG, JPEG or GIF file");
    return nullptr;
}

}  // namespace

Picture Picture::Decode(std::span<const uint8_t> file) {
    if (file.empty() || file.size() > INT_MAX)
        throw std::runtime_error("cannot read the picture: it is empty or too long");
    const Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())));
    const Surface decoded = stream ? ReadSurface(stream.get(), file) : nullptr;
    if (!decoded) FailWithSdlError("cannot read the picture");
    if (decoded->w < 1 || decoded->h < 1 || decoded->w > MAX_SIDE || decoded->h > MAX_SIDE) {
        throw std::runtime_error("cannot read the picture: its size is out of range");
    }
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) FailWithSdlError("cannot read the picture");

    const size_t width = static_cast<size_t>(rgba->w);
    Picture picture{rgba->w, rgba->h, std::vector<Pixel>(width * rgba->h)};
    for (size_t y = 0; y < static_cast<size_t>(rgba->h); ++y) {
        std::memcpy(&picture.pixels[y * width], static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    width * sizeof(Pixel));
    }
    return picture;
}

std::vector<uint8_t> Picture::EncodePng() const {
    // Room for a picture that does not compress at all.
    const size_t rawSize = pixels.size() * sizeof(Pixel) + height;
    std::vector<uint8_t> file(rawSize + rawSize / 8 + 4096);
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                             width * static_cast<int>(sizeof(Pixel)),
                                                             SDL_PIXELFORMAT_RGBA32));
    const Stream stream(SDL_RWFromMem(file.data(), static_cast<int>(file.size())));
    if (!surface || !stream || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) {
        FailWithSdlError("cannot encode the picture");
    }
    file.resize(static_cast<size_t>(SDL_RWtell(stream.get())));
    file.shrink_to_fit();
    return file;
}

Pixel Picture::At(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) throw std::out_of_range("the pixel lies outside the picture");
    return pixels[static_cast<size_t>(y) * width + x];
}

uint32_t Picture::RgbAt(int x, int y) const {
    const Pixel pixel = At(x, y);
    return static_cast<uint32_t>(pixel.r << 16 | pixel.g << 8 | pixel.b);
}

}  // namespace platform
