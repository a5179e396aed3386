/*
 * Keeps a texture's pixels in memory, on the GPU or in both, and moves them when needed. Edits go
 * to memory and widen a range of changed rows; Apply or AddPixels releases them, and the next Bind
 * uploads them. After a Bind the memory copy is dropped unless the texture was edited after being
 * drawn, and whatever needs the pixels later reads them back through TakeBackPixels. Draws still
 * queued in the Renderer are flushed before a change that they must not see. Rows are stored
 * bottom first, while a Picture has its top row first.
 */
#include "platform/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

#include "platform/Renderer.h"

namespace platform {
namespace {

// With a height of 3, row 0 goes to 2, 1 stays and 2 goes to 0. The vectors must be different
// ones, and the target must already have its full size.
void CopyRowsReversed(const std::vector<Pixel>& from, std::vector<Pixel>& to, size_t width, size_t height) {
    for (size_t row = 0; row < height; ++row) {
        std::copy_n(&from.at(row * width), width, &to[(height - 1 - row) * width]);
    }
}

Color Mix(const Color& a, const Color& b, float share) {
    const auto mix = [share](float from, float to) { return from + (to - from) * share; };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// Also takes NaN into the range.
float ClampPosition(float position, int size) {
    // The comparison is false for NaN, which therefore becomes 0. At the other end, 4 in a size of
    // 4 becomes 3, the last texel.
    return position > 0 ? std::min(position, static_cast<float>(size - 1)) : 0;
}

bool AlphasAreBinary(std::span<const Pixel> pixels) {
    return std::ranges::all_of(pixels, [](const Pixel& pixel) { return pixel.a == 0 || pixel.a == 255; });
}

// The textures whose pixels are only on the GPU. A texture may die on any thread.
std::mutex onGpuOnlyLock;
// Holds bare pointers, so a texture must take itself out before it dies, as the destructor does.
std::unordered_set<const Texture*> onGpuOnly;

}  // namespace

Texture::Texture(NoPixels, int width, int height, TextureFormat format, TextureFilter filter)
    : width_(width), height_(height), format_(format), filter_(filter) {
    // The public constructors delegate here first, so a bad size throws before any memory is sized
    // by it.
    if (width < 1 || height < 1 || width > Picture::MAX_SIDE || height > Picture::MAX_SIDE) {
        throw std::out_of_range("the size of a texture is out of range");
    }
}

Texture::Texture(int width, int height, TextureFormat format, TextureFilter filter)
    : Texture(NoPixels{}, width, height, format, filter) {
    pixels_.assign(static_cast<size_t>(width) * height, HasAlpha(format) ? Pixel{} : Pixel{0, 0, 0, 255});
}

Texture::Texture(const Picture& picture, TextureFormat format, TextureFilter filter)
    : Texture(picture.width, picture.height, format, filter) {
    // The delegated constructor has already given pixels_ its full size, which the copy relies on.
    CopyRowsReversed(picture.pixels, pixels_, width_, height_);
    if (HasAlpha(format)) return;
    for (Pixel& pixel : pixels_) pixel.a = 255;
}

Texture::~Texture() {
    // Taken before the flag is read, because TakeBackAllPixels may be clearing it on another
    // thread.
    const std::scoped_lock lock(onGpuOnlyLock);
    if (onGpuOnly_) onGpuOnly.erase(this);
}

void Texture::SetFilter(TextureFilter filter) {
    if (filter == filter_) return;
    // Draws already queued with this texture go out under the old filter. GL learns of the new one
    // at the next Bind.
    FlushIfQueued();
    filter_ = filter;
    filterChanged_ = true;
}

Color Texture::GetPixel(int x, int y) const {
    // A rectangle of one texel always fits, so this only refuses render targets. Coordinates
    // outside the texture are clamped below: x = -5 reads column 0.
    CheckRectangle(0, 0, 1, 1);
    TakeBackPixels();
    return ToColor(pixels_[static_cast<size_t>(std::clamp(y, 0, height_ - 1)) * width_ + std::clamp(x, 0, width_ - 1)]);
}

Color Texture::GetPixelBilinear(float u, float v) const {
    // Whole numbers fall on texels, with no shift by half a texel: at width 4, u = 0.625 gives
    // 2.5, an even mix of columns 2 and 3. At the last column the right neighbour is 4, which
    // GetPixel clamps back to 3.
    const float x = ClampPosition(u * static_cast<float>(width_), width_);
    const float y = ClampPosition(v * static_cast<float>(height_), height_);
    const int left = static_cast<int>(x);
    const int bottom = static_cast<int>(y);
    const auto row = [&](int at) { return Mix(GetPixel(left, at), GetPixel(left + 1, at), x - std::floor(x)); };
    return Mix(row(bottom), row(bottom + 1), y - std::floor(y));
}

std::vector<Color> Texture::GetPixels(int x, int y, int width, int height) const {
    CheckRectangle(x, y, width, height);
    TakeBackPixels();
    std::vector<Color> colors;
    colors.reserve(static_cast<size_t>(width) * height);
    for (int row = y; row < y + height; ++row) {
        // In a texture 8 wide, the row at y = 3 from x = 2 starts at index 3 * 8 + 2 = 26.
        for (const Pixel pixel : Pixels().subspan(static_cast<size_t>(row) * width_ + x, width)) {
            colors.push_back(ToColor(pixel));
        }
    }
    return colors;
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const Color> colors) {
    std::vector<Pixel> pixels(colors.size());
    std::ranges::transform(colors, pixels.begin(), ToPixel);
    SetPixels(x, y, width, height, pixels);
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const Pixel> pixels) {
    CheckPixels(x, y, width, height, pixels);
    // Queued draws were made with the old pixels, so they go out first. The new ones are not
    // uploaded until Apply is called.
    FlushIfQueued();
    WritePixels(x, y, width, height, pixels);
}

void Texture::AddPixels(int x, int y, int width, int height, std::span<const Pixel> pixels) {
    CheckPixels(x, y, width, height, pixels);
    // Unlike SetPixels, this does not flush for the queued draws, which may then be drawn with the
    // new pixels. The caller must write only where those draws do not sample.
    WritePixels(x, y, width, height, pixels);
    applied_ = true;
}

void Texture::CheckPixels(int x, int y, int width, int height, std::span<const Pixel> pixels) const {
    CheckRectangle(x, y, width, height);
    if (pixels.size() != static_cast<size_t>(width) * height)
        throw std::out_of_range("the pixels do not fill the rectangle");
}

void Texture::WritePixels(int x, int y, int width, int height, std::span<const Pixel> pixels) {
    // The edit may cover only part of the texture, so the rest must be in memory first.
    TakeBackPixels();
    // Without this, a Bind before Apply would drop the memory copy and, with it, edits that the
    // GPU has not received.
    if (drawn_) keepsPixels_ = true;
    const uint8_t forcedAlpha = HasAlpha(format_) ? 0 : 255;
    auto source = pixels.begin();
    for (int row = y; row < y + height; ++row) {
        for (Pixel& pixel : std::span(pixels_).subspan(static_cast<size_t>(row) * width_ + x, width)) {
            pixel = *source++;
            // Or-ing with 255 makes the texel opaque whatever the caller passed, and or-ing with 0
            // leaves its alpha alone.
            pixel.a |= forcedAlpha;
        }
    }
    // The range is empty while bottom is not below top, and then the old bottom must not count.
    // Rows 2 to 4 followed by row 7 give bottom 2 and top 8, so the untouched rows 5 and 6 are
    // uploaded as well.
    changedBottom_ = changedBottom_ < changedTop_ ? std::min(changedBottom_, y) : y;
    changedTop_ = std::max(changedTop_, y + height);
}

void Texture::Apply() {
    // Must come before the flag is set, or queued draws would bind the texture and pick up the
    // edits.
    FlushIfQueued();
    applied_ = true;
}

std::span<const Pixel> Texture::Pixels() const {
    TakeBackPixels();
    return pixels_;
}

Picture Texture::ToPicture() const {
    CheckRectangle(0, 0, width_, height_);
    TakeBackPixels();
    Picture picture{width_, height_, std::vector<Pixel>(pixels_.size())};
    CopyRowsReversed(pixels_, picture.pixels, width_, height_);
    return picture;
}

void Texture::CheckRectangle(int x, int y, int width, int height) const {
    if (IsRenderTarget()) throw std::logic_error("a render target has no pixels in memory");
    // Compares by subtraction because x + width could overflow. In a texture 8 wide, x = 6 with
    // width 3 fails, as 6 > 5.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > width_ - width || y > height_ - height) {
        throw std::out_of_range("the rectangle reaches outside the texture");
    }
}

void Texture::FlushIfQueued() const {
    if (queued_) Renderer::Get().Flush();
}

void Texture::TakeBackPixels() const {
    if (!onGpuOnly_) return;
    FlushIfQueued();
    pixels_ = Renderer::Get().ReadTexture(texture_.Name(), width_, height_);
    const std::scoped_lock lock(onGpuOnlyLock);
    onGpuOnly.erase(this);
    onGpuOnly_ = false;
}

// The GPU holds the same pixels after a bind, since an edit would have set keepsPixels_.
void Texture::LetPixelsGo() {
    if (keepsPixels_ || onGpuOnly_ || IsRenderTarget()) return;
    // Swapping with an empty vector gives the memory back; clear would keep the capacity.
    std::vector<Pixel>().swap(pixels_);
    const std::scoped_lock lock(onGpuOnlyLock);
    onGpuOnly.insert(this);
    onGpuOnly_ = true;
}

void Texture::TakeBackAllPixels() {
    // Comes before the lock: binding a texture can take the same lock in LetPixelsGo, and a
    // std::mutex must not be locked twice by one thread. The GL context that holds the textures
    // must still be alive here.
    Renderer::Get().Flush();
    const std::scoped_lock lock(onGpuOnlyLock);
    for (const Texture* texture : onGpuOnly) {
        // Done by hand and not through TakeBackPixels, which would lock again and erase from the
        // set during the loop.
        texture->pixels_ = Renderer::Get().ReadTexture(texture->texture_.Name(), texture->width_, texture->height_);
        texture->onGpuOnly_ = false;
    }
    onGpuOnly.clear();
}

void Texture::Bind() {
    const bool isNew = texture_.Create();
    // A new GL object needs its pixels from memory, and this texture had them only in the old
    // object.
    if (isNew && onGpuOnly_) throw std::logic_error("a texture lost its pixels with its context");
    glBindTexture(GL_TEXTURE_2D, texture_.Name());
    if (isNew) {
        // A render target has no pixels in memory; a null pointer instead would leave its first
        // contents undefined.
        const std::vector<Pixel> blank(IsRenderTarget() ? static_cast<size_t>(width_) * height_ : 0);
        // Only a render target is stored without alpha; other textures without alpha are RGBA with
        // 255 in each texel. The blank buffer is large enough for RGB too: 5 texels take 15 bytes,
        // padded to 16, out of 20.
        const bool rgb = IsRenderTarget() && !HasAlpha(format_);
        glTexImage2D(GL_TEXTURE_2D, 0, rgb ? GL_RGB8 : GL_RGBA8, width_, height_, 0, rgb ? GL_RGB : GL_RGBA,
                     GL_UNSIGNED_BYTE, IsRenderTarget() ? blank.data() : pixels_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        binaryAlpha_ = !IsRenderTarget() && AlphasAreBinary(pixels_);
    } else if (applied_ && changedBottom_ < changedTop_) {
        const size_t first = static_cast<size_t>(changedBottom_) * width_;
        const size_t count = static_cast<size_t>(changedTop_ - changedBottom_) * width_;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changedBottom_, width_, changedTop_ - changedBottom_, GL_RGBA,
                        GL_UNSIGNED_BYTE, &pixels_[first]);
        // Once some pixel was neither, it stays unknown: the other rows are not looked at again.
        binaryAlpha_ = binaryAlpha_ && AlphasAreBinary(std::span(pixels_).subspan(first, count));
    }
    // Creation uploads everything, even edits not yet applied. Otherwise unapplied rows stay in
    // the range for a later Bind.
    if (isNew || applied_) changedBottom_ = changedTop_ = 0;
    drawn_ = true;
    if (isNew || filterChanged_) {
        const GLint filter = filter_ == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    applied_ = filterChanged_ = false;
    // Last, since the uploads above read pixels_.
    LetPixelsGo();
}

std::vector<Pixel> RenderTarget::ReadPixels(int x, int y, int width, int height) {
    // Has its own check, because CheckRectangle refuses render targets outright.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > Width() - width || y > Height() - height) {
        throw std::out_of_range("the rectangle reaches outside the render target");
    }
    return Renderer::Get().ReadPixels(this, x, y, width, height);
}

void RenderTarget::BindForDrawing() {
    const bool isNew = framebuffer_.Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    if (!isNew) return;

    // Creates the texture and its storage, without which the attachment would be incomplete.
    Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.Name(), 0);
    depthStencil_.Create();
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width(), Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_.Name());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the graphics driver cannot make a render target of this size");
    }
}

}  // namespace platform
