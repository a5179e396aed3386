/*
 * Follows an image through decoding on demand, expiry, eviction, pixel access and alpha
 * classification. Deferred builds an image from encoded bytes that stay undecoded until CheckUse
 * or Use asks for them. Time is counted in paints: the helper Paints raises Config::checkCount_
 * and then sweeps expired images, in that order. That counter and the limit on decoded images are
 * static, so they are shared by all images of the process.
 */
#include "framework/image/Image.h"

#include <gtest/gtest.h>

#include "framework/cfg/Config.h"
#include "support/Drawing.h"

namespace {

constexpr int R = Graphics::RED;
constexpr int B = Graphics::BLUE;

Bytes Png(int width, int height) {
    return Bytes::CopyOf(platform::Texture(width, height, platform::TextureFormat::RGB24).EncodePng());
}

// Passing bytes to the constructor reads only the size from the header; Image::Load decodes at
// once instead.
Ref<Image> Deferred(int width, int height) {
    return New<Image>(Png(width, height), Image::Format::Default, Image::Filter::Default);
}

void Paints(int count) {
    for (int paint = 0; paint < count; ++paint) {
        ++Config::checkCount_;
        Image::UnuseExpirationImages();
    }
}

std::string SketchOf(const Ref<Image>& image) {
    return Sketch(image->GetImage()->ToPicture(), 0, 0, image->GetWidth(), image->GetHeight());
}

TEST(Image, ExpiryUnloadsWhatHasASourceAndDisposesTheRest) {
    const Ref<Image> deferred = Deferred(3, 2);
    const Ref<Image> locked = Deferred(1, 1);
    const Ref<Image> created = Image::CreateImage(1, 1);
    const Ref<Image> untouched = Image::CreateImage(1, 1);
    const Ref<Image> loaded = Image::Load(Png(1, 1));
    EXPECT_FALSE(deferred->GetImage());
    EXPECT_EQ(deferred->GetWidth(), 3);
    // CheckUse stamps the current paint, from which the age is counted. The image called locked
    // gets false as its flag and so outlives the limit; untouched gets no expiry at all.
    for (const Ref<Image>& image : {deferred, locked, created, loaded}) {
        image->CheckUse();
        image->SetExpiration(image != locked, 5);
    }

    // An age of 5 is still within the limit, and the sixth paint goes past it.
    Paints(5);
    EXPECT_TRUE(deferred->GetImage() && created->GetImage() && loaded->GetImage());
    Paints(1);
    EXPECT_FALSE(deferred->GetImage());
    // A loaded image does not keep its encoded bytes, so like a created one it cannot be decoded
    // again and is disposed.
    EXPECT_TRUE(created->IsDisposed() && loaded->IsDisposed());
    EXPECT_TRUE(locked->GetImage() && untouched->GetImage());

    deferred->CheckUse();
    EXPECT_EQ(deferred->GetImage()->Height(), 2);
}

TEST(Image, ALimitEvictsTheOldestThenTheSmallest) {
    Image::sourceImageMaxCount_ = 3;
    const std::vector<Ref<Image>> images = {Deferred(90, 90), Deferred(50, 50), Deferred(20, 20), Deferred(1, 1),
                                            Deferred(1, 1)};
    const auto decoded = [&] {
        std::string flags;
        for (const Ref<Image>& image : images) flags += image->GetImage() ? 'x' : '-';
        return flags;
    };
    images[0]->Use();
    Paints(1);
    images[1]->Use();
    images[2]->Use();
    Paints(1);
    images[3]->Use();
    // Images 0 to 2 fill the limit of three. Decoding image 3 drops image 0, whose last use is one
    // paint older than that of 1 and 2.
    EXPECT_EQ(decoded(), "-xxx-");
    images[4]->Use();
    // Images 1 and 2 were last used in the same paint, so size decides and 20 by 20 goes before 50
    // by 50. Image 3 is smaller still, but was used later.
    EXPECT_EQ(decoded(), "-x-xx");
}

TEST(Image, DamagedBytesThrowOrLeaveItUndecoded) {
    const Bytes whole = Png(40, 40);
    // The PNG signature and header chunk take 33 bytes, so 45 leave the size readable while the
    // pixel data is cut.
    const Bytes cut = Bytes::CopyOf(ArrayView<uint8_t>(whole.begin(), 45));
    EXPECT_ANY_THROW(Image::Load(cut));
    EXPECT_THROW(Image::Load(nullptr), NullReferenceException);

    const Ref<Image> deferred = New<Image>(cut, Image::Format::Default, Image::Filter::Default);
    deferred->CheckUse();
    EXPECT_FALSE(deferred->GetImage());
    EXPECT_EQ(TakeSwallowedErrors().size(), 1u);
}

TEST(Image, PixelRowsCountFromTheTopUnlessNative) {
    const Ref<Image> image = Image::CreateImage(3, 3);
    image->Clear(0, 0, 3, 1, Graphics::LIME);
    // The last argument is an offset into the array, so the leading 0 is skipped. Rows are filled
    // from the top: red, red, then blue, yellow.
    image->SetARGBPixels(1, 1, 2, 2, {0, R, R, B, Graphics::YELLOW}, 1);
    EXPECT_EQ(SketchOf(image), "ggg\n.rr\n.by\n");
    EXPECT_EQ(Graphics::ColorToArgb(image->GetPixel(1, 2)), B);
    // With offset 2 the two pixels land at indexes 2 and 3, the lower one last. The native order
    // starts at the bottom, so there the same blue pixel comes first.
    EXPECT_EQ(image->GetARGBPixels(1, 1, 1, 2, nullptr, 2)[3], B);
    EXPECT_EQ(Graphics::ColorToArgb(image->GetNativePixels(1, 1, 1, 2)[0]), B);
    EXPECT_ANY_THROW(image->GetPixels(2, 2, 2, 2, nullptr, 0));
    EXPECT_ANY_THROW(image->SetARGBPixels(0, 0, 2, 2, {R, R, R}, 0));

    // Makes the image 2 by 2 and keeps the part that began at (1, 1).
    image->Resize(2, 2, 1, 1, 2, 2);
    EXPECT_EQ(SketchOf(image), "rr\nby\n");

    image->Dispose();
    EXPECT_EQ(image->GetPixel(0, 0), platform::OPAQUE_WHITE);
    EXPECT_FALSE(image->GetPixels(0, 0, 1, 1, nullptr, 0));
    EXPECT_FALSE(image->GetGraphics());
}

TEST(Image, IsClassifiedByItsAlpha) {
    const auto typeOf = [](uint32_t left, uint32_t right) {
        return MakeImage(2, 1, [=](int x, int) { return (x == 0 ? left : right) << 24; })->GetAlphaType();
    };
    EXPECT_EQ(typeOf(255, 255), Image::ALPHATYPE_OPAQUE);
    // An alpha of 2 still passes as clear next to an opaque pixel, whereas 254 below no longer
    // passes as opaque.
    EXPECT_EQ(typeOf(255, 2), Image::ALPHATYPE_ALPHATEST);
    EXPECT_EQ(typeOf(3, 0), Image::ALPHATYPE_TRANSPARENT);
    EXPECT_EQ(typeOf(255, 254), Image::ALPHATYPE_OPATRANS);

    const Ref<Image> image = Image::CreateImage(2, 1);
    image->SetARGBPixels(0, 0, 2, 1, {0x00FF0000, B}, 0);
    // The alpha of 0 in the first pixel is not honoured: it reads back as opaque red further down.
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_OPAQUE);
    image->SetTransparentColor(0xFF);
    image->SetTransparentEnabled(true);
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_ALPHATEST);
    EXPECT_EQ(image->GetARGBPixels(0, 0, 2, 1, nullptr, 0)[0], R);
    // Blue matches the transparent colour, so it loses its alpha and keeps its colour bits.
    EXPECT_EQ(image->GetARGBPixels(0, 0, 2, 1, nullptr, 0)[1], 0xFF);
    image->SetAlpha(51);
    EXPECT_EQ(image->GetAlphaType(), Image::ALPHATYPE_TRANSPARENT);
    // 51 / 255 = 0.2.
    EXPECT_EQ(image->GetPixel(1, 0).a, 0.2f);
}

}  // namespace
