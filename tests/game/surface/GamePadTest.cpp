// The layout of the surfaces, the pad and the bottom banner.
#include "SurfaceStage.h"
#include "framework/ad/AdMobView.h"
#include "game/form/SpForm.h"
#include "game/surface/TouchEffectManager.h"
#include "game/system/surface/GameBanner.h"

namespace {

using P = GamePad;

// Drives the pad by touches at window positions and reads the result as key bits through TakeKeys.
// The buttons are laid out anew when labels, mode or window change, so the helpers look each one
// up just before they touch it.
class GamePadTest : public SurfaceStage {
protected:
    // Gives edges, not sizes: left, top, and the right and lower edges just past the surface.
    static Box PlaceOf(const SurfaceBase& s) {
        return {s.GetX(), s.GetY(), s.GetX() + s.GetWidth(), s.GetY() + s.GetHeight()};
    }
    void Label(SoftLabel left, SoftLabel right, SoftLabel third = {}, SoftLabel fourth = {}) {
        screen->SetSoftLabel(left, right, third, fourth);
        // The pad takes the labels over while the game runs, so frames have to pass before its
        // buttons are looked up.
        Step(2);
    }
    void TapButton(int id) {
        const Box box = BoxOf(Pad().GetComponentId(id));
        Tap((box[0] + box[2]) / 2, (box[1] + box[3]) / 2, Pad());
    }
    // For a button whose middle lies under the reach of a later one.
    void TapCorner(int id) {
        // Measured from where the button is painted, since the area that takes touches can reach
        // beyond the picture.
        const Ref<TouchComponent> button = Pad().GetComponentId(id);
        Tap(button->paintX + 8, button->paintY + 8, Pad());
    }
};

// The full pad is only given where there is height for it: at a width of 480 a height of 800 will
// do and 719 will not, and the plain layout takes its place. At 540 the view still stands above
// the keys; one pixel less and they lie over a view that fills the window. The player's choice is
// left out of account in that case.
TEST_F(GamePadTest, TheLayoutFollowsTheWindowAndThePlayersChoice) {
    const struct {
        int width, height, choice, mode;
        Box view;
    } cases[] = {
        {480, 800, P::MODE_PLAIN, P::MODE_PLAIN, {0, 0, 480, 703}},
        {480, 800, P::MODE_FULL, P::MODE_FULL, {0, 0, 480, 560}},
        {480, 719, P::MODE_FULL, P::MODE_PLAIN, {0, 0, 480, 622}},
        {480, 540, P::MODE_FULL, P::MODE_PLAIN, {0, 0, 480, 480}},
        {480, 539, P::MODE_FULL, P::MODE_OVERLAP, {0, 0, 480, 539}},
        {1280, 720, P::MODE_FULL, P::MODE_OVERLAP, {0, 0, 1280, 720}},
        {720, 1280, P::MODE_FULL, P::MODE_FULL, {0, 0, 720, 920}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        App().sysSave_->ints[AppData::SYSSAVEI_PADMODE] = c.choice;
        Resize(c.width, c.height);
        Step(3);
        EXPECT_EQ(Pad().GetMode(), c.mode);
        EXPECT_EQ(PlaceOf(View()), c.view);
        // The pad spans the whole window in every mode, whatever part of it the view takes.
        EXPECT_EQ(PlaceOf(Pad()), (Box{0, 0, c.width, c.height}));
        EXPECT_EQ(View().GetSideSoftWidth() > 0, c.mode == P::MODE_OVERLAP);
        EXPECT_FALSE(GameBanner::GetInstance().Visible());
    }
}

// Without a system save there is no stored choice of pad, and the soft keys must still be laid out
// and work.
TEST_F(GamePadTest, ItIsLaidOutWithoutASystemSave) {
    App().sysSave_ = nullptr;
    Label(u"", u"Back");
    TapButton(P::ID_SOFT2);
    EXPECT_EQ(TakeKeys(), Canvas::KEY_SOFT2);
}

TEST_F(GamePadTest, OnlyLabelledSoftKeysWork) {
    Label(u"Save", u"", std::nullopt, u"Fourth");
    // The band of soft keys is 64 high and ends at 533. The first key takes touches from 10 pixels
    // further up and to the left, so its area begins at -10 and 459.
    const int bandTop = 533 - 64;
    EXPECT_EQ(BoxOf(Pad().GetComponentId(P::ID_SOFT1)), (Box{-10, bandTop - 10, 79, bandTop + 64}));
    // An empty label gives no button, just as a missing one does.
    EXPECT_FALSE(Pad().GetComponentId(P::ID_SOFT2));
    Tap(160, bandTop + 12, Pad());
    EXPECT_EQ(TakeKeys(), Canvas::KEY_SOFT4);
    EXPECT_EQ(TouchEffectManager::GetInstance().effects.Size(), 1);

    // With this label the left key becomes the site button, under an id of its own, yet it still
    // sends the key of the first soft key. Both taps are collected before the keys are taken, so
    // the result is the two bits together.
    Label(u"SITE", u"", u"Third", u"Fourth");
    for (const int id : {P::ID_WEB, P::ID_SOFT3}) TapCorner(id);
    EXPECT_EQ(TakeKeys(), Canvas::KEY_SOFT1 | Canvas::KEY_SOFT3);
}

// A soft key whose label changes under the press refuses the click, and shows no press for it.
TEST_F(GamePadTest, ASoftKeyRenamedUnderThePressNeitherActsNorFlashes) {
    Label(u"Save", u"");
    const Ref<TouchComponent> key = Pad().GetComponentId(P::ID_SOFT1);
    ASSERT_TRUE(key);
    const int x = key->paintX + 8;
    const int y = key->paintY + 8;
    Touch(MotionEvent::ACTION_DOWN, x, y, Pad());
    // The label changes between press and release, and the frames inside Label give the pad time
    // to take it over.
    Label(u"Info", u"");
    Touch(MotionEvent::ACTION_UP, x, y, Pad());
    EXPECT_EQ(TakeKeys(), 0);
    EXPECT_TRUE(TouchEffectManager::GetInstance().effects.IsEmpty());

    // A whole press at the same place works, so only the interrupted one was refused.
    Tap(x, y, Pad());
    EXPECT_EQ(TakeKeys(), Canvas::KEY_SOFT1);
    EXPECT_EQ(TouchEffectManager::GetInstance().effects.Size(), 1);
}

// A key pressed while one screen is on top does nothing, and shows no press, when a window that opened meanwhile shows
// the same label on it; the window hears the player's next press.
TEST_F(GamePadTest, AKeyPressedForOneScreenDoesNothingForAWindowThatOpenedOverIt) {
    // A window with the same left label as the screen below it. A comparison of labels alone could
    // not tell the two apart.
    class Labelled : public StageWindow {
    public:
        explicit Labelled(const char16_t* left) : left_(left) {}
        bool Init() override {
            SetSoftLabel(left_, u"Back");
            return true;
        }

    private:
        const char16_t* left_;
    };
    // The select key belongs to the full pad, so that is switched on first.
    TapButton(P::ID_PAD_ON);
    ASSERT_EQ(Pad().GetMode(), P::MODE_FULL);
    const struct {
        int id;
        const char16_t* left;
        int key;
    } cases[] = {
        {P::ID_SOFT1, u"Save", Canvas::KEY_SOFT1},
        {P::ID_SOFT2, u"Save", Canvas::KEY_SOFT2},
        {P::ID_SELECT, u"Save", Canvas::KEY_SELECT},
        {P::ID_WEB, u"SITE", Canvas::KEY_SOFT1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Label(c.left, u"Back");
        const Ref<TouchComponent> button = Pad().GetComponentId(c.id);
        ASSERT_TRUE(button);
        const Box box = BoxOf(button);
        // The select key is touched in its middle; the others near their painted corner, as in
        // TapCorner, to stay clear of a neighbour's reach.
        const int x = c.id == P::ID_SELECT ? (box[0] + box[2]) / 2 : button->paintX + 8;
        const int y = c.id == P::ID_SELECT ? (box[1] + box[3]) / 2 : button->paintY + 8;
        // The tap that ends each round leaves a press effect behind, which would spoil the check
        // of the next round.
        TouchEffectManager::GetInstance().Clear();

        Touch(MotionEvent::ACTION_DOWN, x, y, Pad());
        const Ref<Labelled> window = New<Labelled>(c.left);
        Stack().Push(window);
        Step(3);
        // Makes sure that the label really is the same at the release, so that the refusal can
        // only come from the change of screen.
        ASSERT_EQ(Canvas::GetInstance().GetSoftLabelL(), SoftLabel(c.left));
        Touch(MotionEvent::ACTION_UP, x, y, Pad());
        Step();
        // The key may have gone to the window or still wait in the canvas; neither may have it.
        EXPECT_EQ(window->pressed | TakeKeys(), 0);
        EXPECT_TRUE(TouchEffectManager::GetInstance().effects.IsEmpty());

        Tap(x, y, Pad());
        Step();
        EXPECT_EQ(window->pressed, c.key);
    }
}

// Held on the title screen for longer than five seconds, the site button opens the support screen, and only there.
TEST_F(GamePadTest, HoldingTheSiteButtonOnTheTitleOpensSupport) {
    // The other screen comes first, while no support screen has been opened yet that the search
    // could find.
    for (const bool onTitle : {false, true}) {
        SCOPED_TRACE(onTitle ? "title" : "another screen");
        screen->id_ = onTitle ? AppData::FORMID_TITLE : AppData::FORMID_SUB;
        Label(u"ｻｲﾄ", u"");
        const Ref<TouchComponent> site = Pad().GetComponentId(P::ID_WEB);
        ASSERT_TRUE(site);
        Touch(MotionEvent::ACTION_DOWN, site->paintX + 8, site->paintY + 8, Pad());
        const int64_t pressed = clock.WallMillis();

        int64_t opened = -1;
        // At 50 milliseconds a frame, 140 frames are 7 seconds, well past the 5 that the button
        // asks for, so the loop also ends on a screen where nothing opens.
        for (int frame = 0; frame < 140 && opened < 0; ++frame) {
            Step();
            if (RefCast<SpForm>(Stack().GetTopForm())) opened = clock.WallMillis() - pressed;
        }
        Touch(MotionEvent::ACTION_UP, site->paintX + 8, site->paintY + 8, Pad());
        if (!onTitle) {
            EXPECT_EQ(opened, -1);
            continue;
        }
        // The opening must come after the 5 seconds but no more than two frames late.
        EXPECT_GT(opened, 5000);
        EXPECT_LE(opened, 5100);
    }
}

// At the same height the narrower window makes the pad shrink its side keys; the touch areas have
// to shrink with them.
TEST_F(GamePadTest, OverlaidSoftKeysWorkAtBothSizes) {
    Label(u"Save", u"Menu");
    for (const auto& [width, shrunk] : {std::pair{1280, false}, {760, true}}) {
        Resize(width, 720);
        Step(3);
        EXPECT_EQ(Pad().IsSmallSideView(), shrunk);
        for (const int id : {P::ID_SOFT1, P::ID_SOFT2}) TapButton(id);
        EXPECT_EQ(TakeKeys(), Canvas::KEY_SOFT1 | Canvas::KEY_SOFT2);
    }
}

TEST_F(GamePadTest, TheSwitchBringsTheArrowsAndIsRemembered) {
    TapButton(P::ID_PAD_ON);
    // The switch sends no key to the game, and it shows no press effect either.
    EXPECT_TRUE(TouchEffectManager::GetInstance().effects.IsEmpty());
    // Resets the system save in memory before it is read back, so the full mode seen afterwards
    // can only come from what the switch stored.
    App().InitSystemSaveData();
    ASSERT_TRUE(App().LoadSystem());
    Step();
    ASSERT_EQ(Pad().GetMode(), P::MODE_FULL);

    for (const auto& [id, key] : {std::pair{P::ID_UP, Canvas::KEY_UP},
                                  {P::ID_DOWN, Canvas::KEY_DOWN},
                                  {P::ID_LEFT, Canvas::KEY_LEFT},
                                  {P::ID_RIGHT, Canvas::KEY_RIGHT},
                                  {P::ID_SELECT, Canvas::KEY_SELECT}}) {
        TapButton(id);
        EXPECT_EQ(TakeKeys(), key);
        // A tap must not leave its key held down after the release.
        EXPECT_EQ(Canvas::GetInstance().GetKeypadState(), 0);
    }
    TapButton(P::ID_PAD_OFF);
    EXPECT_EQ(Pad().GetMode(), P::MODE_PLAIN);
}

TEST_F(GamePadTest, TheOptionBarTurnsPagesAndCanBeHiddenAndBroughtBack) {
    // The option bar appears only with this flag.
    Config::DEBUG = true;
    Step();
    // The same button hides the bar and brings it back, so it has to stay in place while the
    // option button is gone.
    TapButton(P::ID_HIDE);
    EXPECT_FALSE(Pad().GetComponentId(P::ID_OPTION));
    TapButton(P::ID_HIDE);
    TapCorner(P::ID_LAYOUT);
    // The layout button moves the view's upper edge down to 143 and leaves the lower one at 703, a
    // height of 560.
    EXPECT_EQ(PlaceOf(View()), (Box{0, 143, 480, 703}));
    // The option button turns to another page of the bar, where the pause button is found.
    TapCorner(P::ID_OPTION);
    EXPECT_TRUE(Pad().GetComponentId(P::ID_PAUSE));
}

TEST_F(GamePadTest, BannersTakeTurnsInTheRoomOfTheAdvert) {
    Config::ADMOB_ENABLE = true;
    Step(2);
    GameBanner& banner = GameBanner::GetInstance();
    const int top = 800 - AdMobView::GetAdHeight();
    // An advert without height would make the checks of its place meaningless.
    ASSERT_LT(top, 800);
    EXPECT_EQ(PlaceOf(banner), (Box{0, top, 480, 800}));
    // The pad gives up the strip at the foot of the window to the banner, so no key lies under it.
    EXPECT_EQ(Pad().GetHeight(), top);
    EXPECT_EQ(banner.current_, GameBanner::FRIEND_BANNER);

    // Each load has to replace the banner that is showing by a different one, over twenty turns in
    // a row.
    for (int turn = 0; turn < 20; ++turn) {
        const int shown = banner.current_;
        banner.Load();
        EXPECT_NE(banner.current_, shown);
    }
    Config::ADMOB_ENABLE = false;
    Step(2);
    // With adverts off no banner is chosen, which the index shows as -1.
    EXPECT_EQ(banner.current_, -1);
}

}  // namespace
