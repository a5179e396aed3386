/*
 * Puts small images into the shared atlases and checks where they land, when they are refused and
 * what they get back on leaving. Add packs one image into atlas 0, and PlaceOf reads its position
 * from the region it received. An image that enters an atlas gives up its own texture, so
 * GetImage() tells whether it is inside. The atlases belong to a singleton, hence the fixture
 * disposes them after each test.
 */
#include "framework/image/ImageAtlas.h"

#include <gtest/gtest.h>

#include "framework/image/ImageAtlasManager.h"
#include "support/Drawing.h"

namespace {

class ImageAtlases : public testing::Test {
protected:
    ~ImageAtlases() override { atlases.Dispose(); }

    static Ref<Image> Add(int width, int height, const String& name = {}, uint32_t argb = 0xFFFF0000) {
        const Ref<Image> image = MakeImage(width, height, argb);
        image->SetName(name);
        EXPECT_EQ(image->SetImageAtlasId(0), Image::Result::Success);
        return image;
    }
    static Int2 PlaceOf(const Ref<Image>& image) { return {image->atlasRegion_->X, image->atlasRegion_->Y}; }

    ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
};

TEST_F(ImageAtlases, ImagesKeepAGapAndReuseSpacesThatFit) {
    const Ref<Image> first = Add(100, 50);
    EXPECT_EQ(PlaceOf(first), (Int2{0, 0}));
    // The first image's 100 columns plus a gap of one give x = 101.
    EXPECT_EQ(PlaceOf(Add(100, 50)), (Int2{101, 0}));
    EXPECT_FALSE(first->GetImage());

    first->Dispose();
    EXPECT_EQ(atlases.GetAtlas(0)->GetImage()->GetPixel(5, 5).a, 0);
    // The freed space is 50 rows high, so the image goes to fresh ground at 2 * 101 = 202.
    EXPECT_EQ(PlaceOf(Add(99, 45)), (Int2{202, 0})) << "it would waste five pixels";
    EXPECT_EQ(PlaceOf(Add(100, 3)), (Int2{0, 0}));
}

TEST_F(ImageAtlases, AWastefulSpaceIsTheLastResortAndLeavingGivesThePictureBack) {
    atlases.CheckAtlas(0, 32);
    const Ref<Image> whole = MakeImage(32, 32, [](int, int y) { return y == 0 ? 0xFF0000FF : 0xFF00FF00; });
    ASSERT_EQ(whole->SetImageAtlasId(0), Image::Result::Success);
    const Ref<Image> small = MakeImage(4, 4, 0xFFFF0000);
    EXPECT_EQ(small->SetImageAtlasId(0), Image::Result::Over);
    EXPECT_TRUE(small->GetImage());

    whole->SetImageAtlasId(-1);
    EXPECT_EQ(Sketch(whole->GetImage()->ToPicture(), 0, 0, 2, 2), "bb\ngg\n");
    EXPECT_EQ(small->SetImageAtlasId(0), Image::Result::Success);
    // A new size takes small out of the atlas again, with its own picture restored.
    atlases.CheckAtlas(0, 64);
    EXPECT_EQ(Sketch(small->GetImage()->ToPicture(), 0, 0, 4, 1), "rrrr\n");
}

TEST_F(ImageAtlases, ABatchGoesTallestFirstAndSpillsIntoTheNextAtlas) {
    const Array<Ref<Image>> images{MakeImage(30, 10, 0), nullptr, MakeImage(30, 30, 0), MakeImage(40, 5, 0)};
    const Array<Ref<Image>> given = images.Clone();
    for (const int i : {0, 2, 3}) images[i]->imageAtlasId_ = 0;
    // The 30 by 30 image enters atlas 0 first. Below it, 30 + 1 + 10 = 41 rows exceed 32, so the
    // 30 by 10 one spills over; 40 columns fit neither atlas. The checks read the clone, whatever
    // the call leaves in images.
    atlases.ImageToAtlas(0, 2, 32, images, std::nullopt);
    EXPECT_EQ(given[2]->atlasRegion_->Atlas, atlases.GetAtlas(0).Get());
    EXPECT_EQ(given[0]->atlasRegion_->Atlas, atlases.GetAtlas(1).Get());
    EXPECT_FALSE(given[0]->GetImage());
    EXPECT_TRUE(given[3]->GetImage());
}

TEST_F(ImageAtlases, HintsPlaceImagesAndKeepTheirPlacesReserved) {
    atlases.CheckAtlas(0, 64);
    atlases.GetAtlas(0)->SetHint(u"0\n2\nroof,0,0,8,8\nsky,-1,0,4,4");
    // The place of roof is held before roof arrives, so wall starts at 8 + 1 = 9.
    EXPECT_EQ(PlaceOf(Add(8, 8, u"wall")), (Int2{9, 0}));
    EXPECT_TRUE(Add(4, 4, u"sky")->GetImage());
    const Ref<Image> roof = Add(8, 8, u"roof");
    roof->SetImageAtlasId(0);
    EXPECT_EQ(PlaceOf(roof), (Int2{0, 0}));
    EXPECT_EQ(PlaceOf(Add(8, 8, u"door")), (Int2{18, 0})) << "leaving and returning made no free space";

    atlases.GetAtlas(0)->SetHint(u"0\n2\nroof,0,0,8,8");
    EXPECT_EQ(TakeSwallowedErrors().size(), 1u);
    EXPECT_EQ(PlaceOf(Add(8, 8, u"wall")), (Int2{0, 0}));
}

}  // namespace
