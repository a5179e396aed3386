// What a facility shows over itself in the village: a sign that it cannot be reached stays readable while a balloon of
// its price, quality or charm rises over it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/data/TenantData.h"
#include "game/surface/GameView.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/Tenant.h"
#include "support/game/GameHarness.h"

namespace {

// A shop in the middle part of the view, where nothing of the panels lies over its signs.
Ref<Tenant> ShopInSight() {
    for (const Ref<Tenant>& tenant : GameHarness::Village().tenantList_) {
        if (tenant->GetTenantData()->type_ != TenantData::TYPE_TENANT) continue;
        const Int2 at = Camera::ConvertScreenToCamera(tenant->GetCenterSpos());
        if (at[0] > 40 && at[0] < GameForm::VIEW_W - 40 && at[1] > 80 && at[1] < GameForm::VIEW_H - 40) return tenant;
    }
    return nullptr;
}

TEST(FacilitySigns, TheNoWayInSignStaysInSightUnderARisingBalloon) {
    for (const platform::WindowSize size : {platform::WindowSize{480, 800}, platform::WindowSize{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        InOwnProcess([&] {
            GameHarness play({.size = size});
            play.StartNewGame();
            play.DismissWindows();
            const Ref<Tenant> shop = ShopInSight();
            ASSERT_TRUE(shop);
            play.Step(20);  // the player looks at the shop

            const platform::Picture plain = play.Screenshot();
            shop->flag_ |= Tenant::FLG_NOT_GOTHROUGH;
            const platform::Picture blocked = play.Screenshot();
            // Around the shop's middle, in pixels of the window.
            const GameView& view = GameView::GetInstance();
            const float scale = view.GetScaleRatio() / 100;
            const Int2 centre = Camera::ConvertScreenToCamera(shop->GetCenterSpos());
            const auto pixel = [&](int units, int origin) { return origin + ToInt(static_cast<float>(units) * scale); };
            std::vector<std::pair<int, int>> sign;
            for (int y = pixel(centre[1] - 60, view.GetY()); y < pixel(centre[1], view.GetY()); ++y) {
                for (int x = pixel(centre[0] - 30, view.GetX()); x < pixel(centre[0] + 30, view.GetX()); ++x) {
                    if (plain.RgbAt(x, y) != blocked.RgbAt(x, y)) sign.emplace_back(x, y);
                }
            }
            ASSERT_GT(sign.size(), 100U);

            shop->RegistFukidashi(Tenant::TF_TYPE_UP_PRICE, 0);
            const auto& times = Tenant::EFF_TENANT_TEFF_UP_TIME;
            for (int age = 0; age < GameUtil::GetLast(times); age += 2) {
                SCOPED_TRACE(age);
                shop->tenantFukidashi[0][Tenant::TFP_CNT] = age;
                const platform::Picture risen = play.Screenshot();
                int covered = 0;
                for (const auto& [x, y] : sign) covered += risen.RgbAt(x, y) != blocked.RgbAt(x, y);
                EXPECT_EQ(covered, 0);
            }
        });
    }
}

}  // namespace
