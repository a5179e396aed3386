#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/GpuObject.h"
#include "platform/Picture.h"

namespace platform {

// Every format is stored with 8 bits a channel; those without alpha read and draw as opaque.
enum class TextureFormat { ARGB4444 = 2, RGB24 = 3, ARGB32 = 5, RGB565 = 7 };
// There are no mip maps, so Trilinear looks like Bilinear.
enum class TextureFilter { Point = 0, Bilinear = 1, Trilinear = 2 };

constexpr bool HasAlpha(TextureFormat format) {
    return format != TextureFormat::RGB24 && format != TextureFormat::RGB565;
}

// A picture that can be drawn, clamped at its edges. Row 0 is the bottom row. It keeps its pixels in memory until it
// is first drawn, so making and editing one needs no context. Once on the GPU it lets its memory go, and takes the
// pixels back from there, on the drawing thread, when they are read or edited; one that is edited after it was drawn
// keeps them from then on, since it tends to change again. It lives as long as its last owner. Rectangles outside the
// texture, and pixel lists of the wrong length, throw std::out_of_range.
class Texture {
public:
    // Black, and transparent when the format has alpha. A side lies between 1 and Picture::MAX_SIDE.
    Texture(int width, int height, TextureFormat format, TextureFilter filter = TextureFilter::Bilinear);
    Texture(const Picture& picture, TextureFormat format, TextureFilter filter);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter filter);
    // A render target has no pixels in memory: the operations below throw for one.
    virtual bool IsRenderTarget() const { return false; }
    // Whether every sample of it, as uploaded, has an alpha of 0 or 1: so it is with point filtering when each pixel's
    // alpha is 0 or 255. Render targets may hold anything.
    bool SamplesBinaryAlpha() const { return binaryAlpha_ && filter_ == TextureFilter::Point; }

    // Positions beyond an edge give the edge's pixel.
    Color GetPixel(int x, int y) const;
    // Mixes the four pixels around (u × width, v × height); whole positions give one pixel unmixed.
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels(int x, int y, int width, int height) const;
    void SetPixels(int x, int y, int width, int height, std::span<const Color> colors);
    void SetPixels(int x, int y, int width, int height, std::span<const Pixel> pixels);
    // SetPixels and Apply on a rectangle that no queued draw samples, as of a new glyph: the draws queued before need
    // not be drawn first, since they read the same texels from the upload at the next flush.
    void AddPixels(int x, int y, int width, int height, std::span<const Pixel> pixels);
    // Makes what SetPixels wrote visible to the draws that follow.
    void Apply();
    // All pixels, bottom row first.
    std::span<const Pixel> Pixels() const;

    Picture ToPicture() const;
    std::vector<uint8_t> EncodePng() const { return ToPicture().EncodePng(); }

protected:
    struct NoPixels {};
    Texture(NoPixels, int width, int height, TextureFormat format, TextureFilter filter);

    // Binds the texture on the GPU, after making it or bringing it up to date.
    void Bind();

    GpuObject texture_{GpuObject::Kind::Texture};

private:
    friend class Renderer;

    void CheckRectangle(int x, int y, int width, int height) const;
    void FlushIfQueued() const;
    // Refuses a rectangle outside the texture or pixels that do not fill it, before anything is flushed or written.
    void CheckPixels(int x, int y, int width, int height, std::span<const Pixel> pixels) const;
    void WritePixels(int x, int y, int width, int height, std::span<const Pixel> pixels);
    // Brings the pixels back from the GPU if they are only there.
    void TakeBackPixels() const;
    void LetPixelsGo();
    // Before the context ends, every texture takes its pixels back, so that it can reach the next context.
    static void TakeBackAllPixels();

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::ARGB32;
    TextureFilter filter_ = TextureFilter::Point;
    mutable std::vector<Pixel> pixels_;
    mutable bool onGpuOnly_ = false;
    bool drawn_ = false;
    bool keepsPixels_ = false;  // it has been edited since it was first drawn
    int changedBottom_ = 0;     // the rows written since the last upload
    int changedTop_ = 0;
    bool applied_ = false;
    bool filterChanged_ = false;
    bool queued_ = false;       // a draw that has not reached the GPU yet uses it
    bool binaryAlpha_ = false;  // every pixel uploaded so far has an alpha of 0 or 255
};

// What the renderer knows of the depth and stencil buffers of a target, so that it can leave out clears that change
// nothing and keep a rectangular stencil as a scissor.
struct DepthStencilState {
    unsigned context = 0;       // the context whose buffers this describes
    bool depthCleared = false;  // the depth buffer holds the farthest depth everywhere
    // The buffer holds the farthest depth outside this box, which grows with each draw that reaches the GPU and may
    // write depth, so that a clear need only cover it. None when nothing is known, as of buffers made anew.
    std::optional<PixelBox> depthWrittenIn;
    // A target's colour buffer holds `clearColor` outside this box, which grows with each draw that reaches the GPU and
    // may write colour, so that a clear to the same colour need only cover it. None when nothing is known, as of
    // buffers made anew, and always for the screen, whose buffers are swapped.
    std::optional<PixelBox> colorWrittenIn;
    Color clearColor;
    bool stencilCleared = false;  // the stencil buffer holds 0 everywhere
    // When set, the stencil is 1 inside the box and 0 outside, whatever the buffer holds: the draws that test it are
    // cut by a scissor instead.
    std::optional<PixelBox> stencilBox;
};

// A texture to draw into, with a 24-bit depth buffer and an 8-bit stencil buffer.
class RenderTarget : public Texture {
public:
    RenderTarget(int width, int height, TextureFormat format, TextureFilter filter)
        : Texture(NoPixels{}, width, height, format, filter) {}

    bool IsRenderTarget() const override { return true; }
    static constexpr bool SupportsStencil() { return true; }

    // Everything drawn so far, bottom row first.
    std::vector<Pixel> ReadPixels(int x, int y, int width, int height);

private:
    friend class Renderer;

    void BindForDrawing();

    GpuObject depthStencil_{GpuObject::Kind::Renderbuffer};
    GpuObject framebuffer_{GpuObject::Kind::Framebuffer};
    DepthStencilState buffers_;
};

}  // namespace platform
