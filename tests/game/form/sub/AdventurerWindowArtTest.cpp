// The adventurer's windows take their pictures from the common pack by number; a wrong number shows another picture.
#include <gtest/gtest.h>

#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "support/game/GameHarness.h"

namespace {

// A picture is known here by its width and height, a sprite sheet by the picture that its sprites
// draw from, so a shifted number fails under the name given in `what`.
TEST(AdventurerWindowArt, EachNumberNamesThePictureThatTheWindowMeans) {
    GameHarness play;
    play.StartNewGame();
    ResourceManager& common = *play.App().resCom_;

    struct Picture {
        const char* what;
        int image;
        int width, height;
    };
    // The sizes tell the pictures apart: the remaining label and the maximum mark are both 7 high,
    // but 18 and 17 wide. A replacement picture of another size needs its new size here.
    for (const Picture& p : {Picture{"experience bar", AppData::RESCOM_IMG_WND_EXPBAR, 82, 8},
                             Picture{"remaining label", AppData::RESCOM_IMG_WND_ATO, 18, 7},
                             Picture{"home mark", AppData::RESCOM_IMG_MYHOMEBACK, 31, 30},
                             Picture{"maximum mark", AppData::RESCOM_IMG_WND_MAX, 17, 7},
                             Picture{"new mark", AppData::RESCOM_IMG_WND_NEW, 10, 7}}) {
        SCOPED_TRACE(p.what);
        const Ref<Image>& image = common.img[p.image];
        // Stops the test on an empty slot, since the lines below dereference the picture.
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetWidth(), p.width);
        EXPECT_EQ(image->GetHeight(), p.height);
    }

    struct Sheet {
        const char* what;
        int sheet;
        int image;
    };
    for (const Sheet& s : {Sheet{"smile", AppData::RESCOM_SEB_SMILE00, AppData::RESCOM_IMG_SMILE00},
                           Sheet{"curtain", AppData::RESCOM_SEB_EFF_CURTAINBACK, AppData::RESCOM_IMG_EFF_CURTAINBACK},
                           Sheet{"parcel", AppData::RESCOM_SEB_PRESENET00, AppData::RESCOM_IMG_PRESENET00},
                           Sheet{"percent sign", AppData::RESCOM_SEB_MENURT01, AppData::RESCOM_IMG_MENURT01}}) {
        SCOPED_TRACE(s.what);
        const Ref<Seb>& sheet = common.seb[s.sheet];
        ASSERT_TRUE(sheet);
        const Array<Seb::Sprite> sprites = sheet->GetSprites(0);
        // Without this an empty list would pass, as the loop below would check nothing.
        ASSERT_GT(sprites.Length(), 0);
        for (const Seb::Sprite& sprite : sprites) {
            // An empty entry has no fields to read, so it is passed over.
            if (sprite) {
                EXPECT_EQ(sprite[Seb::SP_TEX_ID], s.image);
            }
        }
    }
}

}  // namespace
