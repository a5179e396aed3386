// The build catalogue's tabs hold a name, its new mark and, on the last tab, the page arrow, at fixed places: the
// English names and the mark's picture must leave each other room.
#include <gtest/gtest.h>

#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "game/form/MyFormBase.h"
#include "support/game/GameHarness.h"

namespace {

// The first and the last column of `image` with a pixel that shows. The packs' pictures wait for their first draw to
// be decoded, so it is decoded here as a draw would.
std::pair<int, int> ShownColumns(Image& image) {
    image.CheckUse();
    std::pair<int, int> columns{image.GetWidth(), -1};
    for (int x = 0; x < image.GetWidth(); ++x) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            if (image.GetPixel(x, y).a > 0) columns = {std::min(columns.first, x), std::max(columns.second, x)};
        }
    }
    return columns;
}

TEST(BuildWindowArt, EachTabNameEndsBeforeItsNewMarkAndTheLastMarkBeforeTheArrow) {
    GameHarness play;
    play.StartNewGame();
    constexpr int CAPTION_CENTRE = 28;  // from the tab's left edge, as the mark's place
    constexpr int MARK_LEFT = 36;
    const auto [markFirst, markLast] = ShownColumns(*play.App().resCom_->img[AppData::RESCOM_IMG_WND_NEW]);

    Graphics g;
    const EnglishFontSize size(g, 9);
    for (const char16_t* name : {u"設備", u"一般", u"飲食"}) {
        const String caption = MyFormBase::LT(name);
        SCOPED_TRACE(caption.ToUtf8());
        const int width = g.GetFont().StringWidth(caption);
        EXPECT_LE(CAPTION_CENTRE + (width + 1) / 2, MARK_LEFT + markFirst);
    }

    const int lastTabLeft = (GameForm::VIEW_X + GameForm::VIEW_W) / 2 - 87 + 3 + 57 * 2;
    const Seb::Sprite arrow = play.App().resCom_->seb[AppData::RESCOM_SEB_ARROW02]->GetSprite(0, 0);
    EXPECT_LE(lastTabLeft + MARK_LEFT + markLast + 1, 200 + arrow[Seb::SP_TRANS_X]);
}

}  // namespace
