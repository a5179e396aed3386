#include <gtest/gtest.h>

#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "game/agent/Character2.h"
#include "game/data/TenantData.h"
#include "game/surface/GamePad.h"
#include "game/surface/GameView.h"
#include "game/world/Camera.h"
#include "game/world/Tenant.h"
#include "platform/Picture.h"
#include "support/game/GameHarness.h"

namespace {

class MapTap : public testing::Test {
protected:
    MapTap() {
        play.StartNewGame();
        play.DismissWindows();
    }

    static Ref<Tenant> Inn() {
        for (const Ref<Tenant>& tenant : GameHarness::Village().tenantList_) {
            if (GameHarness::App().tenantData_[tenant->tenantDataId_]->type_ == TenantData::TYPE_TENANT) return tenant;
        }
        return nullptr;
    }

    // Where a point of the world's screen lies in the game view, at the present zoom.
    static Int2 InView(Int2 screen) {
        const GameView& view = GameView::GetInstance();
        const int scale = GameHarness::Screen().scale_;
        return {view.GetGameWidth() / 2 + (screen[0] - ToInt(Camera::pos.x_)) * scale / 100,
                view.GetGameHeight() / 2 + (ToInt(Camera::pos.y_) - screen[1]) * scale / 100};
    }

    // A click is a press and a release that may come in one frame.
    void ClickTheGroundOf(const Tenant& facility) {
        const Int2 base = InView(Camera::ConvertAddressToScreen(facility.baseAddress_));
        const GameView& view = GameView::GetInstance();
        const auto pixels = [&](int origin, int units) {
            return static_cast<float>(origin) + (static_cast<float>(units) + 0.5f) * view.GetScaleRatio() / 100;
        };
        play.Input().MoveMouse({pixels(view.GetX(), base[0]), pixels(view.GetY(), base[1])});
        play.Input().SetMouseButton(platform::MouseButton::Left, true);
        play.Input().SetMouseButton(platform::MouseButton::Left, false);
        play.Step(3);
        play.DismissTalks();
    }

    GameHarness play;
};

// A facility is chosen by the ground that it stands on.
TEST_F(MapTap, AClickOnTheGroundOfAShopOpensIt) {
    const Ref<Tenant> shop = Inn();
    ASSERT_TRUE(shop);
    ClickTheGroundOf(*shop);
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TENANT_INFO)) << GameHarness::Screens().ToUtf8();
    EXPECT_EQ(GameHarness::TopWindow()->tenant_, shop);
}

// A shop's window names its price as what one visit costs a guest: the catalogue shows the same kind at what the
// building costs, and "Price" over both read as two prices for one thing. The label is read from the window's pixels:
// the blue ink of its row reaches as far as "Per visit" does, farther than "Price" would.
TEST_F(MapTap, AShopsWindowSaysThatItsPriceIsWhatOneVisitCosts) {
    Ref<Tenant> shop;
    for (const Ref<Tenant>& tenant : GameHarness::Village().tenantList_) {
        if (tenant->GetTenantData()->role_ == TenantData::ROLE_INN) shop = tenant;
    }
    ASSERT_TRUE(shop);
    play.Step(3 * 20);  // the player looks at the village first
    ClickTheGroundOf(*shop);
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TENANT_INFO)) << GameHarness::Screens().ToUtf8();
    play.Step(10);
    EXPECT_EQ(Language::LT(u"1回の利用料"), u"Per visit");

    const platform::Picture shot = play.Screenshot();
    const GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio() / 100;
    const auto isLabelBlue = [](const platform::Pixel& p) { return p.b > 200 && p.r < 90 && p.g > 50 && p.g < 150; };
    int inkEnds = 0;  // in the window's units
    for (int x = 125; x < 200; ++x) {
        for (int y = 66; y < 82; ++y) {
            const Int2 at = GameHarness::InWindow(x, y);
            const platform::Pixel pixel = shot.At(view.GetX() + ToInt((static_cast<float>(at[0]) + 0.5f) * scale),
                                                  view.GetY() + ToInt((static_cast<float>(at[1]) + 0.5f) * scale));
            if (isLabelBlue(pixel)) inkEnds = x;
        }
    }
    EXPECT_GT(inkEnds, 164) << "the label's ink ends at " << inkEnds;
}

// How to Play tells the player that a shop which shows LEVEL up takes its level when it is chosen, and only then.
TEST_F(MapTap, ChoosingAShopThatHasEarnedALevelTakesItOnce) {
    const Ref<Tenant> shop = Inn();
    ASSERT_TRUE(shop);
    TenantData& kind = *shop->GetTenantData();
    for (int visit = 0; visit < 10'000 && !kind.isLvUp_; ++visit) kind.AddTenantUserNum();
    ASSERT_TRUE(kind.isLvUp_);
    const int level = kind.lv_;
    play.Step(20);
    EXPECT_EQ(kind.lv_, level);  // the level waits for the player
    play.DismissWindows();

    ClickTheGroundOf(*shop);
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TENANT_LVUP_ANIME)) << GameHarness::Screens().ToUtf8();
    EXPECT_EQ(kind.lv_, level + 1);
    play.DismissWindows();
    EXPECT_FALSE(kind.isLvUp_);

    ClickTheGroundOf(*shop);
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TENANT_INFO)) << GameHarness::Screens().ToUtf8();
    EXPECT_EQ(kind.lv_, level + 1);
}

// The README tells the player so: the first click ends the following, and chooses nothing.
TEST_F(MapTap, WhileTheViewFollowsAnAdventurerTheFirstClickOnAShopStopsItAndTheNextOpensTheShop) {
    const Ref<Tenant> shop = Inn();
    ASSERT_TRUE(shop);
    Camera& camera = Camera::GetInstance();
    play.PlayUntil([&] { return camera.state_ == Camera::STATE_CHASE && camera.subPlayer_; }, 8 * play.TICKS_PER_WEEK);
    play.DismissWindows();

    ClickTheGroundOf(*shop);
    EXPECT_FALSE(GameHarness::TopWindow()) << GameHarness::Screens().ToUtf8();
    EXPECT_FALSE(camera.subPlayer_);
    EXPECT_EQ(GameHarness::Screen().state_, GameForm::STATE_MAIN);
    play.Step();
    EXPECT_EQ(camera.state_, Camera::STATE_NORMAL);

    ClickTheGroundOf(*shop);
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TENANT_INFO)) << GameHarness::Screens().ToUtf8();
    EXPECT_EQ(GameHarness::TopWindow()->tenant_, shop);
}

// The first road's help says what the map does: a click off the frame brings the frame there, and a drag from the
// frame starts the road and stretches it. Followed as it reads, it starts a road.
TEST_F(MapTap, TheRoadHelpTellsHowTheFrameMovesAndFollowedItStartsARoad) {
    play.PressRightSoftKey();
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_MAIN_MENU)) << GameHarness::Screens().ToUtf8();
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_BUILD);
    play.Step(3);
    play.PressSelect();  // the first entry of the first tab is the road
    const Ref<SubForm> help = play.AwaitWindow(SubForm::TYPE_TALK);
    const String shown = Language::TranslateText(help->textLay_->GetText());
    EXPECT_TRUE(shown.Contains(u"move the frame there")) << shown.ToUtf8();
    EXPECT_TRUE(shown.Contains(u"Drag the frame")) << shown.ToUtf8();
    play.DismissTalks();
    ASSERT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_B_ROAD1);

    const GameView& view = GameView::GetInstance();
    const Int2 centre = {view.GetGameWidth() / 2, view.GetGameHeight() / 2};
    const Int2 before = Camera::camera_address;
    play.Tap({centre[0] + 40, centre[1] + 20});
    play.Await("the frame under the click", [&] { return Camera::camera_address != before; });
    play.Await("the view at rest", [] { return Camera::GetInstance().state_ == Camera::STATE_NORMAL; });
    EXPECT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_B_ROAD1);  // a click off the frame takes no start

    const Int2 start = Camera::camera_address;
    play.Swipe(InView(Camera::ConvertAddressToScreen(start)), {centre[0] + 60, centre[1] + 30}, 6);
    EXPECT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_B_ROAD2);
    EXPECT_NE(Camera::camera_address, start);
}

// The clicks that read a build help through and close it land on the frame that waits beneath it: they neither
// start the road nor put the Bakery there, and the frame waits for the next click.
class BuildHelpClicks : public MapTap, public testing::WithParamInterface<int> {};

TEST_P(BuildHelpClicks, OverTheFrameBuildNothing) {
    play.PressRightSoftKey();
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_BUILD);
    play.Step(3);
    for (int i = 0; i < GetParam(); ++i) play.PressKey(platform::Key::RightArrow);
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_TALK);
    const int mode = TenantData::tenantBuildMode;
    const int64_t money = GameHarness::Money();
    const int facilities = GameHarness::Village().tenantList_.Size();
    const Int2 frame = InView(Camera::ConvertAddressToScreen(Camera::camera_address));
    for (int click = 0; click < 10 && GameHarness::IsOnTop(SubForm::TYPE_TALK); ++click) {
        play.Tap(frame);
        play.Step(2);
    }
    ASSERT_FALSE(GameHarness::IsOnTop(SubForm::TYPE_TALK));
    play.Step(10);
    EXPECT_EQ(GameHarness::Screen().state_, GameForm::STATE_BUILD);
    EXPECT_EQ(TenantData::tenantBuildMode, mode);
    EXPECT_EQ(GameHarness::Money(), money);
    EXPECT_EQ(GameHarness::Village().tenantList_.Size(), facilities);

    play.Click(frame);  // the next click on the frame is the player's
    play.Step(3);
    EXPECT_TRUE(TenantData::tenantBuildMode != mode || GameHarness::Money() != money);
}

// The road of the first tab, and the Bakery of the third.
INSTANTIATE_TEST_SUITE_P(Tab, BuildHelpClicks, testing::Values(0, 2));

// A box that opens while a press on the map is held is not what the player pressed: the release over its text answers
// nothing, and the next click does.
TEST_F(MapTap, ABoxThatOpensUnderAHeldPressTakesNoAnswerFromItsRelease) {
    const GameView& view = GameView::GetInstance();
    play.PressAt({view.GetGameWidth() / 2, view.GetGameHeight() / 2});
    const Ref<SubForm> box = SubForm::MakeDialog(u"Keep going?", SubForm::BUTTONSTR_HAI_IIE);
    play.Open(box);
    play.ReleaseAt(GameHarness::InWindow(120, 115));
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_DIALOG)) << GameHarness::Screens().ToUtf8();
    EXPECT_EQ(box->result_, -1);

    play.Tap(GameHarness::InWindow(84, 167));
    EXPECT_FALSE(box->IsAlive());
    EXPECT_EQ(box->result_, 0);
}

// A box that takes the place of another under a held press is new, though its buttons lie just where the old one's
// did: the release answers neither.
TEST_F(MapTap, ABoxThatReplacesTheOneUnderAHeldPressTakesNoAnswerFromItsRelease) {
    const Int2 yes = GameHarness::InWindow(84, 167);
    const Ref<SubForm> first = SubForm::MakeDialog(u"Keep going?", SubForm::BUTTONSTR_HAI_IIE);
    play.Open(first);
    play.PressAt(yes);
    play.PressRightSoftKey();  // the keyboard's back closes it
    ASSERT_FALSE(first->IsAlive());
    const Ref<SubForm> second = SubForm::MakeDialog(u"Keep going?", SubForm::BUTTONSTR_HAI_IIE);
    play.Open(second);
    play.ReleaseAt(yes);
    EXPECT_EQ(first->result_, -1);
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_DIALOG)) << GameHarness::Screens().ToUtf8();
    EXPECT_EQ(second->result_, -1);

    play.Tap(yes);
    EXPECT_EQ(second->result_, 0);
}

// A finger that rests while the back key closes a box lifts where no surface hears it. The next box still answers the
// first tap on its Yes.
TEST_F(MapTap, AfterABoxClosedUnderARestingFingerTheNextBoxAnswersTheFirstTap) {
    const Int2 yes = GameHarness::InWindow(84, 167);
    const Ref<SubForm> first = SubForm::MakeDialog(u"Keep going?", SubForm::BUTTONSTR_HAI_IIE);
    play.Open(first);
    play.TouchDown(GameHarness::InWindow(120, 115));
    play.PressRightSoftKey();
    ASSERT_FALSE(first->IsAlive());
    play.TouchUp(GameHarness::InWindow(120, 115));
    const Ref<SubForm> second = SubForm::MakeDialog(u"Keep going?", SubForm::BUTTONSTR_HAI_IIE);
    play.Open(second);

    play.TouchTap(yes);
    EXPECT_FALSE(second->IsAlive()) << GameHarness::Screens().ToUtf8();
    EXPECT_EQ(second->result_, 0);
}

// A box of three buttons gives each the strip of the screen beneath it.
TEST_F(MapTap, EachButtonOfABoxOfThreeAnswersATapBelowIt) {
    for (const auto& [x, button] : {std::pair{20, 0}, {80, 0}, {90, 1}, {120, 1}, {150, 1}, {160, 2}, {220, 2}}) {
        SCOPED_TRACE(x);
        const Ref<SubForm> box = SubForm::MakeDialog(u"Which one?", u"One\tTwo\tThree", 1);
        play.Open(box);
        play.Tap(GameHarness::InWindow(x, 200));
        EXPECT_FALSE(box->IsAlive()) << GameHarness::Screens().ToUtf8();
        EXPECT_EQ(box->result_, button);
        play.DismissWindows();
    }
}

// A quick click of a real mouse can reach the window with its release before the game's next frame. It still answers a
// box, whichever button was marked, presses a soft key and chooses an entry of the menu.
TEST_F(MapTap, AClickWhoseReleaseComesWithItsPressAnswersBoxesKeysAndMenus) {
    for (const auto& [button, x] : {std::pair{0, 84}, std::pair{1, 156}}) {
        SCOPED_TRACE(button);
        const Ref<SubForm> box = SubForm::MakeDialog(u"Keep going?", SubForm::BUTTONSTR_HAI_IIE, 1 - button);
        play.Open(box);
        play.Click(GameHarness::InWindow(x, 172));
        EXPECT_FALSE(box->IsAlive()) << GameHarness::Screens().ToUtf8();
        EXPECT_EQ(box->result_, button);
    }

    const GamePad& pad = GamePad::GetInstance();
    const Ref<TouchComponent> key = pad.GetComponentId(GamePad::ID_SOFT2);
    ASSERT_TRUE(key);
    const float scale = pad.GetScaleRatio() / 100;
    play.Input().MoveMouse({static_cast<float>(pad.GetX()) + (static_cast<float>(key->x + key->width / 2)) * scale,
                            static_cast<float>(pad.GetY()) + (static_cast<float>(key->y + key->height / 2)) * scale});
    play.Input().SetMouseButton(platform::MouseButton::Left, true);
    play.Input().SetMouseButton(platform::MouseButton::Left, false);
    play.Step(3);
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_MAIN_MENU)) << GameHarness::Screens().ToUtf8();

    const Ref<TouchComponent> build = GameView::GetInstance().GetComponentId(GameView::ID_MAINMENU);
    ASSERT_TRUE(build);
    play.Click({build->x + build->width / 2, build->y + build->height / 2});
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_BUILD)) << GameHarness::Screens().ToUtf8();
}

// How to Play says "Click a person, or the ground that a building stands on, to open it", and so it is however long
// the village has rested with no window open: a click, or a press held as long, opens the shop that it lands on.
TEST_F(MapTap, AfterTheVillageHasRestedAClickOnAShopOpensIt) {
    const Ref<Tenant> shop = Inn();
    ASSERT_TRUE(shop);
    for (const int heldFrames : {0, 3 * 20}) {
        SCOPED_TRACE(heldFrames);
        play.DismissWindows();
        play.Step(3 * 20);  // three seconds of rest
        ASSERT_FALSE(GameHarness::TopWindow()) << GameHarness::Screens().ToUtf8();
        ASSERT_EQ(Camera::GetInstance().cursorCnt_, Camera::CURSOR_MAX);

        const Int2 ground = InView(Camera::ConvertAddressToScreen(shop->baseAddress_));
        if (heldFrames == 0) {
            ClickTheGroundOf(*shop);
        } else {
            play.PressAt(ground);
            play.Step(heldFrames);
            play.ReleaseAt(ground);
        }
        ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TENANT_INFO)) << GameHarness::Screens().ToUtf8();
        EXPECT_EQ(GameHarness::TopWindow()->tenant_, shop);
    }
}

// An adventurer under a finger that comes down after the village has rested is chosen at once, while the finger is
// still down, as before the rest.
TEST_F(MapTap, AfterTheVillageHasRestedAPressOnAnAdventurerChoosesThemAtOnce) {
    const GameView& view = GameView::GetInstance();
    const auto inView = [&](const Character2& human) {
        const Int2 at = InView({human.screen_pos_[0], human.screen_pos_[1] + 14});
        return at[0] > 30 && at[0] < view.GetGameWidth() - 30 && at[1] > GameForm::VIEW_Y + 30 &&
               at[1] < view.GetGameHeight() - GameForm::BOTTOM_INFO_BAR - 30;
    };
    const auto standingInView = [&]() -> Ref<Character2> {
        for (const Ref<Character2>& human : GameHarness::App().humans_) {
            if (!human->Check(Character2::FLG_NOTDISP) && inView(*human)) return human;
        }
        return nullptr;
    };
    Ref<Character2> adventurer;
    for (int attempt = 0; attempt < 20 && !adventurer; ++attempt) {
        play.PlayUntil([&] { return standingInView() != nullptr; }, 20 * GameHarness::TICKS_PER_WEEK);
        play.DismissWindows();
        play.Step(3 * 20);  // three seconds of rest
        if (GameHarness::TopWindow() || GameHarness::Screen().state_ != GameForm::STATE_MAIN) continue;
        adventurer = standingInView();
    }
    ASSERT_TRUE(adventurer);
    ASSERT_EQ(Camera::GetInstance().cursorCnt_, Camera::CURSOR_MAX);

    play.PressAt(InView({adventurer->screen_pos_[0], adventurer->screen_pos_[1] + 14}));
    EXPECT_EQ(Camera::GetInstance().subPlayer_, adventurer);
    play.Step(10);
    EXPECT_EQ(Camera::GetInstance().subPlayer_, adventurer);
}

// A window that opens while the Save key is held gives that key another meaning, which the release must not choose.
TEST_F(MapTap, ASoftKeyThatAWindowRenamedUnderAHeldPressDoesNothingOnItsRelease) {
    const GamePad& pad = GamePad::GetInstance();
    const Ref<TouchComponent> key = pad.GetComponentId(GamePad::ID_SOFT1);
    ASSERT_TRUE(key);
    const float scale = pad.GetScaleRatio() / 100;
    play.Input().MoveMouse({static_cast<float>(pad.GetX()) + (static_cast<float>(key->x) + 5) * scale,
                            static_cast<float>(pad.GetY()) + (static_cast<float>(key->y) + 5) * scale});
    play.Input().SetMouseButton(platform::MouseButton::Left, true);
    play.Step(2);
    play.Open(New<SubForm>(SubForm::TYPE_MEDAL_LIST));  // its left soft key shows "Info"
    play.Input().SetMouseButton(platform::MouseButton::Left, false);
    play.Step(3);
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_MEDAL_LIST)) << GameHarness::Screens().ToUtf8();
}

// The opening says how the catalogue is used: the first click on a row only marks it. Followed as it reads, the
// second click takes the Bakery to the map.
TEST(Opening, TheBuildHelpSaysToClickARowTwiceAndFollowedItTakesTheBakery) {
    GameHarness play;
    play.StartNewGame();
    String said;
    for (int page = 0; page < 50 && GameHarness::IsOnTop(SubForm::TYPE_TALK); ++page) {
        said = Concat(said, u" ", Language::TranslateText(GameHarness::TopWindow()->textLay_->GetText()));
        play.PressSelect();
    }
    EXPECT_TRUE(said.Contains(u"Click it twice")) << said.ToUtf8();
    play.DismissWindows();

    play.PressRightSoftKey();
    play.PressSelect();
    const Ref<SubForm> catalogue = play.AwaitWindow(SubForm::TYPE_BUILD);
    play.PressKey(platform::Key::RightArrow);
    play.PressKey(platform::Key::RightArrow);
    const int first = catalogue->buildList_[catalogue->page_][0].As<int>();
    ASSERT_EQ(Language::TranslateText(GameHarness::App().tenantData_[first]->name_), u"Bakery");
    const Ref<TouchComponent> bakery =
        GameView::GetInstance().GetComponent(GameView::ID_SLIST, GameView::VALUE_SELECT | 0);
    ASSERT_TRUE(bakery);
    const Int2 middle = {bakery->x + bakery->width / 2, bakery->y + bakery->height / 2};
    play.Click(middle);
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_BUILD)) << GameHarness::Screens().ToUtf8();
    play.Click(middle);
    EXPECT_FALSE(catalogue->IsAlive());
    EXPECT_EQ(GameHarness::Screen().state_, GameForm::STATE_BUILD);
}

}  // namespace
