#include "game/main/WebBox.h"

#include <gmock/gmock.h>

#include "framework/native/DeviceBridge.h"
#include "game/surface/GameView.h"
#include "support/TestApplication.h"

using testing::ElementsAre;

namespace {

struct WebPane : DeviceBridge {
    void SetWebBoxRect(int x, int y, int width, int height) override { rect = {x, y, width, height}; }
    std::array<int, 4> rect{};
};

TEST(WebBox, LiesOverTheGameViewInItsPixels) {
    TestApplication host;
    WebPane pane;
    DeviceBridge::Install(&pane);
    GameView& view = GameView::GetInstance();
    WebBox box;

    view.SetScaleRatio(150);
    box.SetViewRect(10, 20, 100, 50);
    EXPECT_THAT(pane.rect, ElementsAre(15, 30, 150, 75));

    // Without the hundredth, 3 × 33.3 % would fall short of a pixel.
    view.SetLocation(4, 7);
    view.SetScaleRatio(33.3f);
    box.SetViewRect(3, 0, 3, 6);
    // The x is 4 + 3 × 0.333 + 0.01, cut to 5; the height is 6 × 0.333 + 0.01, cut to 2.
    EXPECT_THAT(pane.rect, ElementsAre(5, 7, 1, 2));
    // The pane is a local object, so the bridge must let go of it before it is destroyed.
    DeviceBridge::Install(nullptr);
}

}  // namespace
