// Reading and writing an image's pixels, and what they say about its alpha.
#include <algorithm>
#include <functional>
#include <utility>

#include "framework/cfg/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/Image.h"
#include "framework/native/UiCall.h"

namespace {

constexpr int RGB_MASK = 0xFFFFFF;
constexpr int PNG_COLOR_TYPE_OFFSET = 25;
constexpr int PNG_GRAY = 0;
constexpr int PNG_RGB = 2;
constexpr int PNG_INDEXED = 3;

}  // namespace

template <class Value, class Convert>
Array<Value> Image::ReadRows(int x, int y, int width, int height, Array<Value> pixels, int off, Convert convert) {
    OnUiThread([&] {
        if (!image_) return;
        const std::vector<platform::Color> colors = GetPlainTexture()->GetPixels(x, NativeY(y, height), width, height);
        if (!pixels) pixels = Array<Value>(off + width * height);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                pixels[off + row * width + column] = convert(colors[(height - 1 - row) * width + column]);
            }
        }
    });
    return pixels;
}

template <class Value, class Convert>
void Image::WriteRows(int x, int y, int width, int height, const Array<Value>& pixels, int off, Convert convert) {
    OnUiThread([&] {
        if (!image_) return;
        std::vector<platform::Pixel> rows;
        for (int row = height - 1; row >= 0; --row) {
            for (int column = 0; column < width; ++column) {
                rows.push_back(platform::ToPixel(convert(pixels[off + row * width + column])));
            }
        }
        GetPlainTexture()->SetPixels(x, NativeY(y, height), width, height, rows);
        image_->Apply();
    });
}

platform::Color Image::GetPixel(int x, int y) const {
    return image_ ? GetPlainTexture()->GetPixel(x, NativeY(y, 1)) : platform::OPAQUE_WHITE;
}

Array<platform::Color> Image::GetPixels(int x, int y, int width, int height, Array<platform::Color> pixels, int off) {
    return ReadRows(x, y, width, height, std::move(pixels), off, std::identity());
}

Array<int> Image::GetARGBPixels(int x, int y, int width, int height, Array<int> pixels, int off) {
    return ReadRows(x, y, width, height, std::move(pixels), off, Graphics::ColorToArgb);
}

Array<platform::Color> Image::GetNativePixels(int x, int y, int width, int height) {
    return OnUiThread([&]() -> Array<platform::Color> {
        if (!image_) return nullptr;
        return Array<platform::Color>::CopyOf(GetPlainTexture()->GetPixels(x, NativeY(y, height), width, height));
    });
}

void Image::SetPixels(int x, int y, int width, int height, const Array<platform::Color>& pixels, int off) {
    WriteRows(x, y, width, height, pixels, off, std::identity());
}

void Image::SetARGBPixels(int x, int y, int width, int height, const Array<int>& pixels, int off) {
    WriteRows(x, y, width, height, pixels, off, Graphics::ArgbToColor);
}

void Image::SetRGBPixels(int x, int y, int width, int height, const Array<int>& pixels, int off) {
    WriteRows(x, y, width, height, pixels, off, Graphics::RgbToColor);
}

void Image::SetNativePixels(int x, int y, int width, int height, const Array<platform::Color>& pixels) {
    OnUiThread([&] {
        if (!image_) return;
        GetPlainTexture()->SetPixels(x, NativeY(y, height), width, height,
                                     std::span<const platform::Color>(pixels.begin(), pixels.end()));
    });
}

void Image::Apply() {
    OnUiThread([this] {
        if (image_ && !image_->IsRenderTarget()) image_->Apply();
    });
}

void Image::Clear(int color) {
    Clear(0, 0, width_, height_, color);
}

void Image::Clear(int x, int y, int width, int height, int color) {
    if (!image_) return;
    const std::vector<platform::Pixel> fill(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0),
                                            platform::ToPixel(Graphics::ArgbToColor(color)));
    GetPlainTexture()->SetPixels(x, NativeY(y, height), width, height, fill);
    image_->Apply();
}

void Image::Resize(int width, int height, int srcX, int srcY, int srcWidth, int srcHeight) {
    if (atlasRegion_) throw Exception(u"アトラス化されています");
    OnUiThread([&] {
        const Ref<platform::Texture> old = GetPlainTexture();
        if (!old) return;
        const auto resized = New<platform::Texture>(width, height, old->Format(), old->Filter());
        std::vector<platform::Color> samples(width);
        for (int row = 0; row < height; ++row) {
            const float y = old->Height() - srcY - int64_t{height - row} * srcHeight / height;
            for (int column = 0; column < width; ++column) {
                const float x = srcX + int64_t{column} * srcWidth / width;
                samples[column] = old->GetPixelBilinear(x / old->Width(), y / old->Height());
            }
            resized->SetPixels(0, row, width, 1, samples);
        }
        resized->Apply();

        const int growth = width * height - width_ * height_;
        if (HasSource() || isCreateImage_) sourceImagePixels_ += growth;
        if (Config::COUNT_ENABLE) Config::createImageArea_ += growth;
        image_ = resized;
        width_ = width;
        height_ = height;
    });
}

int Image::GetAlphaType() {
    if (alpha_ == 0) return ALPHATYPE_ALPHATEST;
    if (alpha_ < 255) return ALPHATYPE_TRANSPARENT;
    if (alphaType_ == -1) {
        alphaType_ = ALPHATYPE_OPAQUE;
        if (image_) alphaType_ = OnUiThread([this] { return ProbeAlphaType(); });
    }
    return alphaType_;
}

int Image::ProbeAlphaType() const {
    bool invisible = false;
    bool translucent = false;
    bool opaque = false;
    for (const platform::Pixel pixel : GetPlainTexture()->Pixels()) {
        const float alpha = pixel.a / 255.0f;
        (alpha < 0.01f ? invisible : alpha <= 0.999f ? translucent : opaque) = true;
    }
    if (translucent) return opaque ? ALPHATYPE_OPATRANS : ALPHATYPE_TRANSPARENT;
    return invisible ? ALPHATYPE_ALPHATEST : ALPHATYPE_OPAQUE;
}

int Image::GetAlphaType(const Bytes& data) {
    const String format = GetFileFormat(data).value_or(String());
    if (format == u"gif") return ALPHATYPE_ALPHATEST;
    if (format == u"jpg") return ALPHATYPE_OPAQUE;
    if (format != u"png") return -1;
    const int colorType = data[PNG_COLOR_TYPE_OFFSET];
    if (colorType == PNG_GRAY || colorType == PNG_RGB) return ALPHATYPE_OPAQUE;
    return colorType == PNG_INDEXED ? ALPHATYPE_ALPHATEST : -1;
}

void Image::SetAlpha(int alpha) {
    OnUiThread([&] {
        if (!image_ || alpha == alpha_) return;
        const Array<platform::Color> colors = GetPixels(0, 0, width_, height_, nullptr, 0);
        for (platform::Color& color : colors) color.a = alpha / 255.0f;
        SetPixels(0, 0, width_, height_, colors, 0);
        alpha_ = alpha;
        if (alpha >= 255) alphaType_ = -1;
        else if (alphaType_ == ALPHATYPE_OPAQUE || alphaType_ == ALPHATYPE_ALPHATEST)
            alphaType_ = ALPHATYPE_TRANSPARENT;
    });
}

void Image::SetTransparentEnabled(bool enabled) {
    if (!image_) return;
    const Array<int> pixels = GetARGBPixels(0, 0, width_, height_, nullptr, 0);
    if (platform::HasAlpha(image_->Format()) != enabled) {
        image_ = New<platform::Texture>(width_, height_, ToTextureFormat(enabled ? Format::ARGB32 : Format::RGB24));
    }
    if (!enabled) {
        SetRGBPixels(0, 0, width_, height_, pixels, 0);
        alphaType_ = ALPHATYPE_OPAQUE;
        return;
    }
    for (int& pixel : pixels) {
        if ((pixel & RGB_MASK) == (transparentColor_ & RGB_MASK)) pixel &= RGB_MASK;
    }
    SetARGBPixels(0, 0, width_, height_, pixels, 0);
    if (alphaType_ == ALPHATYPE_OPAQUE) alphaType_ = ALPHATYPE_ALPHATEST;
}
