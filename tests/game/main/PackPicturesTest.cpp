// The pictures of the game's packs cost memory only while something draws them.
#include <gtest/gtest.h>

#include "framework/cfg/Config.h"
#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "game/form/FormManager.h"
#include "game/form/RankForm.h"
#include "game/surface/GameView.h"
#include "support/game/GameHarness.h"

namespace {

constexpr int EXPIRY_PAINTS = 200;
// Where the high-score window draws its picture of the village; the window lies 13 rows below the centred layout.
constexpr Int2 BACKDROP = {30, 78 + 13};

bool AnyDecoded(const ResourceManager& pack) {
    return std::ranges::any_of(pack.img, [](const Ref<Image>& image) { return image && image->GetImage(); });
}

// The high-score window's picture of the village in the window's third frame. Closes the window again.
platform::Picture ShowRanking(GameHarness& play, const Image& backdrop) {
    FormManager::GetInstance().Push(New<RankForm>());
    play.Step(2);
    const platform::Picture screen = play.Screenshot();
    const GameView& view = GameView::GetInstance();
    const auto toPixels = [&](int origin, int units) { return origin + ToInt(units * view.GetScaleRatio() / 100); };
    const Int2 from = GameHarness::InWindow(BACKDROP[0], BACKDROP[1]);
    const Int2 to = {from[0] + backdrop.GetWidth(), from[1] + backdrop.GetHeight()};
    platform::Picture picture{toPixels(0, to[0] - from[0]), toPixels(0, to[1] - from[1]), {}};
    for (int y = toPixels(view.GetY(), from[1]); y < toPixels(view.GetY(), to[1]); ++y) {
        for (int x = toPixels(view.GetX(), from[0]); x < toPixels(view.GetX(), to[0]); ++x) {
            picture.pixels.push_back(screen.At(x, y));
        }
    }
    play.PressRightSoftKey();
    play.Step();
    return picture;
}

TEST(PackPictures, AreDecodedWhenFirstDrawnAndGivenBackWhenLeftUndrawn) {
    GameHarness play;
    play.BootToTitle();
    const ResourceManager& events = *GameHarness::App().resEvent_;
    const Ref<Image>& backdrop = events.img[AppData::RESEVENT_IMG_BACK_GLAD];

    // The title shows none of the event pictures, yet they know their size.
    EXPECT_FALSE(AnyDecoded(events));
    EXPECT_GT(backdrop->GetWidth(), 0);
    EXPECT_GT(backdrop->GetHeight(), 0);

    const platform::Picture first = ShowRanking(play, *backdrop);
    ASSERT_TRUE(backdrop->GetImage());
    ASSERT_EQ(GameHarness::TopScreen()->GetId(), AppData::FORMID_TITLE);

    // It goes in the sweep of the first paint that finds it undrawn for longer than its budget.
    for (int paint = 0; paint < EXPIRY_PAINTS + 2; ++paint) {
        play.Step();
        ASSERT_EQ(backdrop->GetImage() != nullptr, Config::checkCount_ - backdrop->checkCount_ <= EXPIRY_PAINTS);
    }
    EXPECT_FALSE(backdrop->GetImage());
    EXPECT_FALSE(backdrop->IsDisposed());

    // Drawn again, it is decoded again and looks as it did.
    const platform::Picture again = ShowRanking(play, *backdrop);
    EXPECT_TRUE(backdrop->GetImage());
    EXPECT_TRUE(again.pixels == first.pixels);
}

}  // namespace
