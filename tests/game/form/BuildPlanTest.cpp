// Placing a new building, as a new player meets it: the plan on the map must look like a plan, and a refusal must be
// readable and say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/text/Language.h"
#include "game/data/TenantData.h"
#include "game/surface/GameView.h"
#include "game/village/RecordSearch.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "platform/Files.h"
#include "support/game/GameHarness.h"

namespace {

constexpr int REST = 10;  // frames, half a second, that a player takes between two presses

void SaveShot(GameHarness& play, const std::string& name) {
    if (const char* folder = std::getenv("GLOAMVALE_SHOTS")) {
        platform::files::Write(std::string(folder) + "/" + name + ".png", play.Screenshot().EncodePng());
    }
}

// Where a point of the world's screen lies in the game view, at the present zoom.
Int2 InView(Int2 screen) {
    const GameView& view = GameView::GetInstance();
    const int scale = GameHarness::Screen().scale_;
    return {view.GetGameWidth() / 2 + (screen[0] - ToInt(Camera::pos.x_)) * scale / 100,
            view.GetGameHeight() / 2 + (ToInt(Camera::pos.y_) - screen[1]) * scale / 100};
}

// The build catalogue, by the keys: over to the tab `tab` and down to the facility `facility`, which is taken.
void ChooseFromCatalogue(GameHarness& play, int tab, int facility) {
    play.PressRightSoftKey();
    play.Step(REST);
    play.PressSelect();
    const Ref<SubForm> catalogue = play.AwaitWindow(SubForm::TYPE_BUILD);
    play.Step(REST);
    for (int i = 0; i < tab; ++i) {
        play.PressKey(platform::Key::RightArrow);
        play.Step(REST);
    }
    const WindowList& list = catalogue->buildList_[catalogue->page_];
    for (int i = 0; i < list.Size() && list[catalogue->select_].As<int>() != facility; ++i) {
        play.PressKey(platform::Key::DownArrow);
        play.Step(REST);
    }
    ASSERT_EQ(list[catalogue->select_].As<int>(), facility);
    play.PressSelect();
    play.Step(REST);
    play.DismissTalks();
    play.Step(REST);
}

Ref<TenantData> Kind(const char16_t* name) {
    for (const Ref<TenantData>& kind : GameHarness::App().tenantData_) {
        if (Language::TranslateText(kind->name_) == name) return kind;
    }
    throw std::runtime_error("no such facility");
}

void AwaitViewAtRest(GameHarness& play) {
    play.Await("the view at rest", [] { return Camera::GetInstance().state_ == Camera::STATE_NORMAL; });
    play.Step(REST);
}

// How many pixels around the frame change between the halves of the plan's blink: none when no building is shown.
int BlinkingPixels(GameHarness& play) {
    GameForm& screen = GameHarness::Screen();
    const int frame = screen.frame_;
    const auto shotAt = [&](int stateCount) {
        screen.stateCnt_ = stateCount;
        screen.frame_ = frame;
        return play.Screenshot();
    };
    const platform::Picture shown = shotAt(0);
    const platform::Picture hidden = shotAt(10);
    const GameView& view = GameView::GetInstance();
    const Int2 cell = InView(Camera::ConvertAddressToScreen(Camera::camera_address));
    const float scale = view.GetScaleRatio() / 100;
    int changed = 0;
    for (int y = cell[1] - 60; y < cell[1] + 20; ++y) {
        for (int x = cell[0] - 30; x < cell[0] + 90; ++x) {
            const int px = view.GetX() + ToInt((static_cast<float>(x) + 0.5f) * scale);
            const int py = view.GetY() + ToInt((static_cast<float>(y) + 0.5f) * scale);
            if (px < 0 || py < 0 || px >= shown.width || py >= shown.height) continue;
            changed += shown.RgbAt(px, py) != hidden.RgbAt(px, py);
        }
    }
    return changed;
}

bool PlanFitsUnderTheFrame() {
    return GameHarness::Screen().PlanFits(Camera::camera_address, TenantData::tenantBuildInversion);
}

// Taps the map as a player does until the frame stands on `target`: where the cell is out of view, toward it.
void BringFrameTo(GameHarness& play, Int2 target) {
    const GameView& view = GameView::GetInstance();
    for (int tap = 0; tap < 20 && Camera::camera_address != target; ++tap) {
        const Int2 at = InView(Camera::ConvertAddressToScreen(target));
        play.Tap({std::clamp(at[0], 16, view.GetGameWidth() - 16),
                  std::clamp(at[1], GameForm::VIEW_Y + 16, view.GetGameHeight() - GameForm::BOTTOM_INFO_BAR - 16)});
        AwaitViewAtRest(play);
    }
    ASSERT_EQ(Camera::camera_address, target);
}

// The nearest cell to the frame that holds, for the chosen plan, what `wanted` asks.
Int2 NearestCell(const std::function<bool(Int2)>& wanted) {
    const Int2 here = Camera::camera_address;
    std::optional<Int2> nearest;
    int nearestDistance = 0;
    for (int y = 0; y < Map::MAPCHIP_HNUM; ++y) {
        for (int x = 0; x < Map::MAPCHIP_WNUM; ++x) {
            const int distance = (x - here[0]) * (x - here[0]) + (y - here[1]) * (y - here[1]);
            if ((nearest && distance >= nearestDistance) || !wanted({x, y})) continue;
            nearest = Int2{x, y};
            nearestDistance = distance;
        }
    }
    if (!nearest) throw std::runtime_error("no such cell");
    return *nearest;
}

// A four-cell Market Hall, made affordable and offered by the catalogue.
Ref<TenantData> OfferMarketHall() {
    GameHarness::Money() = 1'000'000;
    const Ref<TenantData> hall = Kind(u"Market Hall");
    EXPECT_EQ(hall->mapchipPattern_, 2);
    hall->state_ = TenantData::STATE_HAVE;
    hall->flag_ |= TenantData::FLAG_BUILDABLE;
    return hall;
}

// The view opens over the first shops. The Bakery's plan first stands on a cell where it can be built, and shows its
// building there; once it has been built, the frame stays over it and shows no second building on top.
TEST(BuildPlan, ANewPlanStartsOnAFreeCellAndShowsNoBuildingOverOneThatStands) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    play.Step(REST);
    // The player looks at the inn first, and closes its window: the frame stays on the inn.
    const Ref<Tenant> inn = FindFirst(GameHarness::Village().tenantList_, [](const Tenant& tenant) {
        return tenant.GetTenantData()->type_ == TenantData::TYPE_TENANT;
    });
    ASSERT_TRUE(inn);
    play.Click(InView(Camera::ConvertAddressToScreen(inn->baseAddress_)));
    play.Step(REST);
    play.DismissTalks();
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TENANT_INFO)) << GameHarness::Screens().ToUtf8();
    play.PressRightSoftKey();
    play.Step(REST);
    ASSERT_EQ(Map::CellAt(Camera::camera_address).tenant_, inn);

    ChooseFromCatalogue(play, 2, Kind(u"Bakery")->id_);  // with the food
    ASSERT_EQ(GameHarness::Screen().state_, GameForm::STATE_BUILD);
    AwaitViewAtRest(play);
    SaveShot(play, "plan_at_start");
    EXPECT_TRUE(PlanFitsUnderTheFrame()) << Camera::camera_address[0] << ", " << Camera::camera_address[1];
    EXPECT_GT(BlinkingPixels(play), 200);

    const Int2 site = Camera::camera_address;
    const int64_t money = GameHarness::Money();
    play.PressSelect();
    play.Step(REST);
    ASSERT_TRUE(Map::CellAt(site).tenant_);
    EXPECT_LT(GameHarness::Money(), money);
    play.Step(2 * REST);
    SaveShot(play, "plan_after_building");
    EXPECT_EQ(Camera::camera_address, site);
    EXPECT_EQ(BlinkingPixels(play), 0);
}

// A plan of four cells takes the framed cell and the three behind it. Build mode says so, and a refusal for a cell
// behind the frame says where the trouble is and stays long enough to be read.
TEST(BuildPlan, AFourCellPlanSaysWhichCellsItTakesAndARefusalStaysToBeRead) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    GameHarness::Money() = 1'000'000;
    const Ref<TenantData> hall = Kind(u"Market Hall");
    ASSERT_EQ(hall->mapchipPattern_, 2);
    hall->state_ = TenantData::STATE_HAVE;
    hall->flag_ |= TenantData::FLAG_BUILDABLE;

    ChooseFromCatalogue(play, hall->category_, hall->id_);
    ASSERT_EQ(GameHarness::Screen().state_, GameForm::STATE_BUILD);
    AwaitViewAtRest(play);
    SaveShot(play, "four_cells_prompt");
    EXPECT_EQ(Language::TranslateText(TenantData::tbmode_helpMsg), u"Takes the frame and 3 behind.");

    // The frame on a free cell in front of a shop, which stands on one of the three behind it.
    std::optional<Int2> front;
    for (const Ref<Tenant>& shop : GameHarness::Village().tenantList_) {
        for (const Int2 offset : {Int2{1, -1}, Int2{1, 0}, Int2{0, -1}}) {
            const Int2 cell = {shop->baseAddress_[0] + offset[0], shop->baseAddress_[1] + offset[1]};
            const bool free = Map::IsInTown(cell) && Map::CellAt(cell).state_ == Mapchip::STATE_PLAIN;
            if (!front && free) front = cell;
        }
    }
    ASSERT_TRUE(front);
    play.Tap(InView(Camera::ConvertAddressToScreen(*front)));  // a click off the frame brings it there
    AwaitViewAtRest(play);
    ASSERT_EQ(Camera::camera_address, *front);
    play.PressSelect();
    SaveShot(play, "four_cells_refused");
    const String refusal = u"Blocked behind the frame.";
    EXPECT_EQ(Language::TranslateText(TenantData::tbmode_helpMsg), refusal);
    play.Step(3 * 20);  // three seconds
    EXPECT_EQ(Language::TranslateText(TenantData::tbmode_helpMsg), refusal);
    play.Step(2 * 20);
    EXPECT_EQ(Language::TranslateText(TenantData::tbmode_helpMsg), u"Takes the frame and 3 behind.");
    EXPECT_FALSE(Map::CellAt(*front).tenant_);
}

// Outside the town nothing can be built, but nothing stands there either: the plan shows its building as it blinks,
// beside the mark that says the place is out of bounds.
TEST(BuildPlan, APlanOverFreeGroundOutsideTheTownStillShowsItsBuilding) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    ChooseFromCatalogue(play, 2, Kind(u"Bakery")->id_);
    ASSERT_EQ(GameHarness::Screen().state_, GameForm::STATE_BUILD);
    AwaitViewAtRest(play);

    const Int2 outside = NearestCell([](Int2 cell) {
        return Map::InMap(cell) && !Map::IsInTown(cell) && Map::CellAt(cell).state_ == Mapchip::STATE_PLAIN;
    });
    BringFrameTo(play, outside);
    SaveShot(play, "plan_outside_the_town");
    EXPECT_FALSE(PlanFitsUnderTheFrame());
    EXPECT_GT(BlinkingPixels(play), 200);
}

// A four-cell plan whose framed cell holds a building is refused for that building, though its cells behind are taken
// too; and moving a four-cell building in front of another names what stands behind the frame, as placing does.
TEST(BuildPlan, AFourCellPlanIsRefusedForWhatStandsUnderTheFrameOrElseBehindIt) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    const Ref<TenantData> hall = OfferMarketHall();
    ChooseFromCatalogue(play, hall->category_, hall->id_);
    AwaitViewAtRest(play);
    const Int2 site = Camera::camera_address;
    play.PressSelect();
    play.Step(REST);
    const Ref<Tenant> built = Map::CellAt(site).tenant_;
    ASSERT_TRUE(built);
    ASSERT_EQ(built->GetTenantData(), hall);

    play.PressSelect();  // the frame is still on the new hall
    EXPECT_EQ(Language::TranslateText(TenantData::tbmode_helpMsg), String(u"Something is in the way."));
    play.Step(REST);
    play.PressRightSoftKey();
    play.Step(REST);
    ASSERT_EQ(GameHarness::Screen().state_, GameForm::STATE_MAIN);

    GameHarness::Village().OnEventFlg(UserData::EVENTFLG_TENANTMOVE);
    ChooseFromCatalogue(play, TenantData::CATEGORY_TENANT, TenantData::TENANTID_MOVE);
    ASSERT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_M_TENANT1);
    BringFrameTo(play, site);
    play.PressSelect();
    play.Step(REST);
    ASSERT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_M_TENANT2);

    // A free cell of the town whose plan leaves the hall's cells alone but meets another building behind the frame.
    GameForm& screen = GameHarness::Screen();
    const Int2 front = NearestCell([&](Int2 cell) {
        if (!Map::IsInTown(cell) || Map::CellAt(cell).state_ != Mapchip::STATE_PLAIN) return false;
        bool behind = false;
        for (const Int2& offset :
             TenantData::SETMAPCHIP_ADDRESS[hall->mapchipPattern_][TenantData::tenantBuildInversion]) {
            const Int2 taken = {cell[0] + offset[0], cell[1] + offset[1]};
            if (!Map::InMap(taken)) return false;
            const Ref<Tenant> there = Map::CellAt(taken).tenant_;
            if (there == built) return false;
            behind = behind || (there && taken != cell);
        }
        return behind && screen.PlanCoversABuilding(cell, TenantData::tenantBuildInversion);
    });
    BringFrameTo(play, front);
    play.PressSelect();
    SaveShot(play, "four_cells_move_refused");
    EXPECT_EQ(Language::TranslateText(TenantData::tbmode_helpMsg), String(u"Blocked behind the frame."));
    EXPECT_EQ(Map::CellAt(site).tenant_, built);
}

}  // namespace
