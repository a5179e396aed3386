// Placing a new building, as a new player meets it: the plan on the map must look like a plan, and a refusal must be
// readable and say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/text/Language.h"
#include "game/agent/Character2.h"
#include "game/data/TenantData.h"
#include "game/surface/GameView.h"
#include "game/village/RecordSearch.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/RouteSearch.h"
#include "game/world/Tenant.h"
#include "platform/Files.h"
#include "support/game/GameHarness.h"

namespace {

constexpr int REST = 10;  // frames, half a second, that a player takes between two presses
// The hatching of a cell that a plan takes, and of one that refuses it.
constexpr uint32_t PALE_MARK = 0xcfeeff;
constexpr uint32_t RED_MARK = 0xe65a4b;
// Fewer pixels than a cell's mark shows at the smallest view, and more than half of them.
constexpr int CELL_MARK = 800;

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

bool Near(uint32_t rgb, uint32_t wanted) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((rgb >> shift) & 0xff) - static_cast<int>((wanted >> shift) & 0xff)) > 40) {
            return false;
        }
    }
    return true;
}

// The pixels that the marks on the plan's cells add to the view while its picture blinks off: pale over the cells
// that it may take, red over those that refuse it. The same frame with a road's first cell to choose, which marks no
// cell, shows what lies beneath.
struct PlanMarks {
    int free = 0;
    int refused = 0;
};
PlanMarks PlanMarksOnScreen(GameHarness& play, const std::string& shotName = {}) {
    GameForm& screen = GameHarness::Screen();
    const int frame = screen.frame_;
    const int mode = TenantData::tenantBuildMode;
    const auto shotIn = [&](int shownMode) {
        TenantData::tenantBuildMode = shownMode;
        screen.stateCnt_ = 10;
        screen.frame_ = frame;
        return play.Screenshot();
    };
    const platform::Picture beneath = shotIn(TenantData::TBMODE_B_ROAD1);
    const platform::Picture marked = shotIn(mode);
    TenantData::tenantBuildMode = mode;
    if (const char* folder = std::getenv("GLOAMVALE_SHOTS"); folder && !shotName.empty()) {
        platform::files::Write(std::string(folder) + "/" + shotName + ".png", marked.EncodePng());
    }
    PlanMarks marks;
    for (int y = 0; y < marked.height; ++y) {
        for (int x = 0; x < marked.width; ++x) {
            const uint32_t rgb = marked.RgbAt(x, y);
            if (rgb == beneath.RgbAt(x, y)) continue;
            marks.free += Near(rgb, PALE_MARK);
            marks.refused += Near(rgb, RED_MARK);
        }
    }
    return marks;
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

String Prompt() {
    return Language::TranslateText(TenantData::tbmode_helpMsg);
}

// A new game in which the player looks at the inn first, by a click, and closes its window: the frame stays on the inn.
void LookAtTheInnOfANewGame(GameHarness& play, Ref<Tenant>& inn) {
    play.StartNewGame();
    play.DismissWindows();
    play.Step(REST);
    inn = FindFirst(GameHarness::Village().tenantList_,
                    [](const Tenant& tenant) { return tenant.GetTenantData()->type_ == TenantData::TYPE_TENANT; });
    ASSERT_TRUE(inn);
    play.Click(InView(Camera::ConvertAddressToScreen(inn->baseAddress_)));
    play.Step(REST);
    play.DismissTalks();
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TENANT_INFO)) << GameHarness::Screens().ToUtf8();
    play.PressRightSoftKey();
    play.Step(REST);
    ASSERT_EQ(Map::CellAt(Camera::camera_address).tenant_, inn);
}

// The view opens over the first shops. The Bakery's plan first stands on a cell where it can be built, and shows its
// building there, its one cell marked free. Once it has been built, the frame stays over it and the plan blinks on as
// before, its cell now marked as refused, while the prompt says what was built and what it cost until the frame moves
// on.
TEST(BuildPlan, ANewPlanStartsOnAFreeCellAndWhatWasBuiltThereIsSaidWithItsPrice) {
    GameHarness play;
    Ref<Tenant> inn;
    ASSERT_NO_FATAL_FAILURE(LookAtTheInnOfANewGame(play, inn));

    const Ref<TenantData> bakery = Kind(u"Bakery");
    ChooseFromCatalogue(play, 2, bakery->id_);  // with the food
    ASSERT_EQ(GameHarness::Screen().state_, GameForm::STATE_BUILD);
    AwaitViewAtRest(play);
    SaveShot(play, "plan_at_start");
    EXPECT_TRUE(PlanFitsUnderTheFrame()) << Camera::camera_address[0] << ", " << Camera::camera_address[1];
    EXPECT_GT(BlinkingPixels(play), 200);
    const PlanMarks free = PlanMarksOnScreen(play);
    EXPECT_GT(free.free, CELL_MARK);
    EXPECT_LT(free.refused, CELL_MARK / 10);
    EXPECT_EQ(Prompt(), u"Where shall it go?");

    const Int2 site = Camera::camera_address;
    const int64_t money = GameHarness::Money();
    play.PressSelect();
    play.Step(REST);
    ASSERT_TRUE(Map::CellAt(site).tenant_);
    EXPECT_EQ(GameHarness::Money(), money - 700);
    EXPECT_EQ(Prompt(), u"Built!");
    play.Step(2 * REST);
    SaveShot(play, "plan_after_building");
    EXPECT_EQ(Camera::camera_address, site);
    EXPECT_EQ(Prompt(), u"Bakery built: 700Ｇ.");
    EXPECT_GT(BlinkingPixels(play), 200);
    const PlanMarks taken = PlanMarksOnScreen(play);
    EXPECT_GT(taken.refused, CELL_MARK);
    EXPECT_LT(taken.free, CELL_MARK / 10);

    BringFrameTo(play, NearestCell([&](Int2 cell) {
                     return cell != site && GameHarness::Screen().PlanFits(cell, TenantData::tenantBuildInversion);
                 }));
    EXPECT_EQ(Prompt(), u"Where shall it go?");
}

// Over a building that stands already the plan blinks as over free ground; its cell is marked as refused and the
// prompt says that the spot is taken before the click that is refused.
TEST(BuildPlan, APlanOverAStandingBuildingSaysBeforeTheClickThatTheSpotIsTaken) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    ChooseFromCatalogue(play, 2, Kind(u"Bakery")->id_);
    AwaitViewAtRest(play);
    const Ref<Tenant> shop = FindFirst(GameHarness::Village().tenantList_, [](const Tenant& tenant) {
        return tenant.GetTenantData()->type_ == TenantData::TYPE_TENANT;
    });
    ASSERT_TRUE(shop);
    BringFrameTo(play, shop->baseAddress_);
    play.Step(REST);
    SaveShot(play, "plan_over_a_building");
    EXPECT_EQ(Prompt(), u"This spot is taken.");
    EXPECT_GT(BlinkingPixels(play), 200);
    const PlanMarks marks = PlanMarksOnScreen(play, "plan_over_a_building_marked");
    EXPECT_GT(marks.refused, CELL_MARK);
    EXPECT_LT(marks.free, CELL_MARK / 10);

    const int64_t money = GameHarness::Money();
    play.PressSelect();
    EXPECT_EQ(Prompt(), u"Something is in the way.");
    play.Step(4 * 20);
    EXPECT_EQ(Prompt(), u"This spot is taken.");
    EXPECT_EQ(GameHarness::Money(), money);
    EXPECT_EQ(Map::CellAt(shop->baseAddress_).tenant_, shop);
}

// A plan of four cells takes the framed cell and the three behind it. Build mode says so and marks all four on the
// ground; a cell behind the frame that holds a building is marked as refused and the prompt says that the spot is
// taken, and a refusal for that cell says where the trouble is and stays long enough to be read.
TEST(BuildPlan, AFourCellPlanMarksEveryCellThatItTakesAndARefusalStaysToBeRead) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    const Ref<TenantData> hall = OfferMarketHall();
    ChooseFromCatalogue(play, hall->category_, hall->id_);
    ASSERT_EQ(GameHarness::Screen().state_, GameForm::STATE_BUILD);
    AwaitViewAtRest(play);
    SaveShot(play, "four_cells_prompt");
    EXPECT_EQ(Prompt(), u"Takes the frame and 3 behind.");
    const PlanMarks free = PlanMarksOnScreen(play, "four_cells_marked");
    EXPECT_GT(free.free, 4 * CELL_MARK);
    EXPECT_LT(free.refused, CELL_MARK / 10);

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
    EXPECT_EQ(Prompt(), u"This spot is taken.");
    const PlanMarks behind = PlanMarksOnScreen(play, "four_cells_marked_behind");
    EXPECT_GT(behind.free, CELL_MARK);
    EXPECT_GT(behind.refused, CELL_MARK);
    EXPECT_GT(behind.free + behind.refused, 4 * CELL_MARK);

    play.PressSelect();
    SaveShot(play, "four_cells_refused");
    const String refusal = u"Blocked behind the frame.";
    EXPECT_EQ(Prompt(), refusal);
    play.Step(3 * 20);  // three seconds
    EXPECT_EQ(Prompt(), refusal);
    play.Step(2 * 20);
    EXPECT_EQ(Prompt(), u"This spot is taken.");
    EXPECT_FALSE(Map::CellAt(*front).tenant_);
}

bool AnyCutOff() {
    for (const Ref<Tenant>& tenant : GameHarness::Village().tenantList_) {
        if (tenant->flag_ & Tenant::FLG_NOT_GOTHROUGH) return true;
    }
    return false;
}

// The sides of `middle` where one could walk, but `kept`, when each could take a flower bed: grass or road of the town.
std::optional<std::vector<Int2>> SidesToHem(Int2 middle, std::optional<Int2> kept) {
    std::vector<Int2> sides;
    for (const Int2& side : GameUtil::DIRECT) {
        const Int2 cell = {middle[0] + side[0], middle[1] + side[1]};
        if (!Map::InMap(cell) || !Map::CellAt(cell).IsCrossable() || cell == kept) continue;
        const int state = Map::CellAt(cell).state_;
        if (!Map::IsInTown(cell) || (state != Mapchip::STATE_PLAIN && state != Mapchip::STATE_ROAD)) return {};
        sides.push_back(cell);
    }
    return sides;
}

// Flower beds on those sides, as a player may have built them.
void HemIn(Int2 middle, std::optional<Int2> kept, const TenantData& bed) {
    const std::vector<Int2> sides = SidesToHem(middle, kept).value();
    for (const Int2& cell : sides) TenantData::Build(cell, bed.id_, 0, true, false);
    RouteSearch::GetInstance().SetTenantRoute();
}

// A one-cell shop hemmed in by flower beds but for one road cell, which is returned.
std::pair<Ref<Tenant>, Int2> HemInAShop(const TenantData& bed) {
    const Vector<Ref<Tenant>> facilities = GameHarness::Village().tenantList_;
    for (const Ref<Tenant>& shop : facilities) {
        if (shop->GetTenantData()->type_ != TenantData::TYPE_TENANT || shop->mapchips_.Length() != 1) continue;
        for (const Int2& side : GameUtil::DIRECT) {
            const Int2 road = {shop->baseAddress_[0] + side[0], shop->baseAddress_[1] + side[1]};
            if (!Map::InMap(road) || Map::CellAt(road).state_ != Mapchip::STATE_ROAD) continue;
            if (!SidesToHem(shop->baseAddress_, road)) break;
            HemIn(shop->baseAddress_, road, bed);
            if (shop->flag_ & Tenant::FLG_NOT_GOTHROUGH) throw std::runtime_error("the shop is cut off already");
            return {shop, road};
        }
    }
    throw std::runtime_error("no shop to hem in");
}

// A road cell may take a building, also the last way in of a shop. The plan says so while the frame stands there, and
// never starts there: a plan opened with the view over that cell starts elsewhere, and its first click cuts no one
// off. The click on that cell is not refused; the shop is cut off after it, as it would be. A shop's plan where no
// one could reach says so too.
TEST(BuildPlan, APlanNeverStartsWhereItWouldCutABuildingOffAndSaysWhomItWouldCutOff) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    const Ref<TenantData> bed = Kind(u"Flower Bed");
    const auto [shop, lastWayIn] = HemInAShop(*bed);
    ChooseFromCatalogue(play, bed->category_, bed->id_);
    AwaitViewAtRest(play);
    BringFrameTo(play, lastWayIn);
    play.Step(REST);
    SaveShot(play, "plan_cuts_off");
    EXPECT_EQ(Prompt(), u"Cuts off the " + Language::TranslateText(shop->GetTenantData()->name_) + u"!");

    play.PressRightSoftKey();
    play.Step(REST);
    ASSERT_EQ(GameHarness::Screen().state_, GameForm::STATE_MAIN);
    ASSERT_EQ(Camera::camera_address, lastWayIn);
    ChooseFromCatalogue(play, bed->category_, bed->id_);
    AwaitViewAtRest(play);
    EXPECT_NE(Camera::camera_address, lastWayIn);
    EXPECT_EQ(Prompt(), u"Where shall it go?");
    const Int2 start = Camera::camera_address;
    play.PressSelect();
    play.Step(REST);
    ASSERT_TRUE(Map::CellAt(start).tenant_);
    EXPECT_FALSE(AnyCutOff());

    BringFrameTo(play, lastWayIn);
    play.PressSelect();
    play.Step(REST);
    EXPECT_EQ(Map::CellAt(lastWayIn).tenant_->GetTenantData(), bed);
    EXPECT_TRUE(shop->flag_ & Tenant::FLG_NOT_GOTHROUGH);
    play.DismissTalks();
    play.PressRightSoftKey();
    play.Step(REST);

    const Ref<TenantData> bakery = Kind(u"Bakery");
    ChooseFromCatalogue(play, 2, bakery->id_);
    AwaitViewAtRest(play);
    const Int2 hemmedIn = NearestCell([&](Int2 cell) {
        return GameHarness::Screen().PlanFits(cell, TenantData::tenantBuildInversion) &&
               Map::CellAt(cell).state_ == Mapchip::STATE_PLAIN && SidesToHem(cell, std::nullopt);
    });
    HemIn(hemmedIn, std::nullopt, *bed);
    BringFrameTo(play, hemmedIn);
    play.Step(REST);
    EXPECT_EQ(Prompt(), u"No one could get in there.");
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

// The cells of a road from `first` to `end` that laying it paves, and the last of them.
int CellsToPave(Int2 first, Int2 end) {
    int cells = 0;
    for (const Int2& cell : TenantData::RoadLineCells(first, end)) {
        const int state = Map::CellAt(cell).state_;
        cells += Map::IsInTown(cell) && state != Mapchip::STATE_TENANT && state != Mapchip::STATE_MAPCHIPOBJ &&
                 state != Mapchip::STATE_ROAD;
    }
    return cells;
}

bool IsOpenGroundOfTheTown(Int2 cell) {
    if (!Map::InMap(cell) || !Map::IsInTown(cell)) return false;
    const int state = Map::CellAt(cell).state_;
    return state != Mapchip::STATE_TENANT && state != Mapchip::STATE_MAPCHIPOBJ && state != Mapchip::STATE_ITEMCOLLECT;
}

// A road begun where the player looks at the inn starts beside it, on open ground of the town, not on the inn. Once it
// is laid the prompt says, after its passing word, how many cells it took and what they cost, as a building's price is
// said, until the frame moves on.
TEST(BuildPlan, ARoadStartsOnOpenGroundAndWhatItCostIsSaidOnceItIsLaid) {
    GameHarness play;
    Ref<Tenant> inn;
    ASSERT_NO_FATAL_FAILURE(LookAtTheInnOfANewGame(play, inn));

    const Ref<TenantData> road = Kind(u"Road");
    ChooseFromCatalogue(play, 0, road->id_);
    ASSERT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_B_ROAD1);
    AwaitViewAtRest(play);
    SaveShot(play, "road_at_start");
    const Int2 first = Camera::camera_address;
    EXPECT_TRUE(IsOpenGroundOfTheTown(first)) << first[0] << ", " << first[1];
    EXPECT_LE(std::abs(first[0] - inn->baseAddress_[0]), 1);
    EXPECT_LE(std::abs(first[1] - inn->baseAddress_[1]), 1);
    EXPECT_EQ(Prompt(), u"Where does the road start?");

    play.PressSelect();
    play.Step(REST);
    ASSERT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_B_ROAD2);
    std::optional<Int2> end;
    for (const Int2& way : GameUtil::DIRECT) {
        const Int2 cell = {first[0] + 3 * way[0], first[1] + 3 * way[1]};
        if (!end && Map::InMap(cell) && Map::IsInTown(cell) && CellsToPave(first, cell) >= 2) end = cell;
    }
    ASSERT_TRUE(end);
    const int cells = CellsToPave(first, *end);
    BringFrameTo(play, *end);
    const int64_t money = GameHarness::Money();
    play.PressSelect();
    EXPECT_EQ(Prompt(), u"The road is laid!");
    EXPECT_EQ(GameHarness::Money(), money - cells * road->GetBuildCost());
    play.Step(2 * REST);
    SaveShot(play, "road_laid");
    EXPECT_EQ(Camera::camera_address, *end);
    EXPECT_EQ(Prompt(), Concat(cells, u"-cell road laid: ", cells * road->GetBuildCost(), u"Ｇ."));

    BringFrameTo(play, first);
    EXPECT_EQ(Prompt(), u"Where does the road start?");
}

// How many pixels of the secretary beside the build prompt are not as her picture has them.
int SecretaryPixelsMissing(GameHarness& play) {
    constexpr int FIGURE_W = 16, FIGURE_H = 27;
    Image& figure = *GameHarness::App().resCom_->img[AppData::RESCOM_IMG_CHARA_HISHOKO01];
    figure.CheckUse();
    const platform::Picture shot = play.Screenshot();
    GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio() / 100;
    const int left = view.GetSideSoftWidth() + 2;
    const int top = view.GetGameHeight() - GameForm::BOTTOM_INFO_BAR - 6;
    int missing = 0;
    for (int y = 0; y < FIGURE_H; ++y) {
        for (int x = 0; x < FIGURE_W; ++x) {
            const platform::Color art = figure.GetPixel(x, y);
            if (art.a < 0.99f) continue;
            const platform::Pixel pixel = shot.At(view.GetX() + ToInt((static_cast<float>(left + x) + 0.5f) * scale),
                                                  view.GetY() + ToInt((static_cast<float>(top + y) + 0.5f) * scale));
            const auto near = [](int channel, float value) { return std::abs(channel - ToInt(value * 255)) <= 3; };
            missing += !(near(pixel.r, art.r) && near(pixel.g, art.g) && near(pixel.b, art.b));
        }
    }
    return missing;
}

// The view follows an adventurer, with the bar at the foot that names them, and the player opens a plan. The plan is
// the player's: the bar gives the prompt its place, the secretary beside it shows whole, and a drag of the map moves
// the frame for good instead of the view gliding back to the adventurer.
TEST(BuildPlan, APlanOpenedWhileTheViewFollowsAnAdventurerLetsThemGoAndShowsThePrompt) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    const auto walker = [] {
        return FindFirst(GameHarness::App().humans_, [](const Character2& human) {
            return !human.Check(Character2::FLG_NOTDISP) && Map::IsInTown(Camera::ConvertGlobalToAddress(human.pos_));
        });
    };
    play.PlayUntil([&] { return walker() != nullptr; }, 8 * GameHarness::TICKS_PER_WEEK);
    play.DismissWindows();
    const Ref<Character2> adventurer = walker();
    ASSERT_TRUE(adventurer);
    // A click on one whom the view follows already opens their window, which the player closes.
    play.Click(InView({adventurer->screen_pos_[0], adventurer->screen_pos_[1] + 14}));
    play.Step(REST);
    if (GameHarness::IsOnTop(SubForm::TYPE_CHARA_INFO)) {
        play.PressRightSoftKey();
        play.Step(REST);
    }
    Camera& camera = Camera::GetInstance();
    ASSERT_EQ(camera.subPlayer_, adventurer) << GameHarness::Screens().ToUtf8();
    play.Await("the view with the adventurer", [] { return GameHarness::Screen().state_ == GameForm::STATE_MAIN; });
    ASSERT_EQ(camera.state_, Camera::STATE_CHASE);
    play.Step(REST);
    ASSERT_TRUE(GameHarness::Village().isDispBtmBar);

    ChooseFromCatalogue(play, 0, Kind(u"Road")->id_);
    ASSERT_EQ(GameHarness::Screen().state_, GameForm::STATE_BUILD);
    AwaitViewAtRest(play);
    SaveShot(play, "road_after_following");
    EXPECT_FALSE(camera.subPlayer_);
    EXPECT_FALSE(GameHarness::Village().isDispBtmBar);
    EXPECT_EQ(SecretaryPixelsMissing(play), 0);

    // A drag of the map takes the frame along, and it stays where the drag left it.
    const Int2 frame = Camera::camera_address;
    const GameView& view = GameView::GetInstance();
    const Int2 grip = {view.GetGameWidth() / 2, view.GetGameHeight() / 2 + 60};
    play.Swipe(grip, {grip[0] + 90, grip[1]}, 6);
    play.Step(REST);
    const Int2 dragged = Camera::camera_address;
    EXPECT_NE(dragged, frame);
    play.Step(4 * REST);
    EXPECT_EQ(Camera::camera_address, dragged);
    EXPECT_EQ(SecretaryPixelsMissing(play), 0);
}

}  // namespace
