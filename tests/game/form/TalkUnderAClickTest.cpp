// A talk that the village opens as the player clicks: over the village, over the menu or over the save window, the
// click is meant for what lay under it, and the talk keeps its first line until the player has had it in view.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "game/surface/GamePad.h"
#include "game/surface/GameView.h"
#include "support/game/GameHarness.h"

namespace {

using platform::MouseButton;

constexpr int FRAMES_A_SECOND = 20;

platform::Point PadKey(int id) {
    const GamePad& pad = GamePad::GetInstance();
    const Ref<TouchComponent> key = pad.GetComponentId(id);
    if (!key) throw std::runtime_error("the pad shows no key " + std::to_string(id));
    const float scale = pad.GetScaleRatio() / 100;
    return {static_cast<float>(pad.GetX()) + (static_cast<float>(key->x + key->width / 2)) * scale,
            static_cast<float>(pad.GetY()) + (static_cast<float>(key->y + key->height / 2)) * scale};
}

// In the window's pixels, which the mouse uses.
platform::Point InPixels(Int2 position) {
    const GameView& view = GameView::GetInstance();
    const auto convert = [&](int origin, int units) {
        return static_cast<float>(origin) + (static_cast<float>(units) + 0.5f) * view.GetScaleRatio() / 100;
    };
    return {convert(view.GetX(), position[0]), convert(view.GetY(), position[1])};
}

// A quick click of the mouse, or a tap of a finger, that reaches the window before a frame runs; then its frames.
void ClickAt(GameHarness& play, platform::Point at) {
    play.Input().MoveMouse(at);
    play.Input().SetMouseButton(MouseButton::Left, true);
    play.Input().SetMouseButton(MouseButton::Left, false);
    play.Step(3);
}

struct Under {
    const char* what;
    int window;  // on top when the talk opens; -1 for the village itself
    std::function<void(GameHarness&)> open;
};

std::vector<Under> Unders() {
    return {
        {"the village", -1, [](GameHarness&) {}},
        {"the menu", SubForm::TYPE_MAIN_MENU, [](GameHarness& play) { play.PressRightSoftKey(); }},
        {"the save window", SubForm::TYPE_SAVE,
         [](GameHarness& play) {
             play.PressRightSoftKey();
             play.Step(FRAMES_A_SECOND / 2);
             play.PressLeftSoftKey();
         }},
    };
}

struct Click {
    const char* what;
    std::function<platform::Point()> where;
};

std::vector<Click> Clicks() {
    return {
        {"a click in the middle", [] { return InPixels(GameHarness::InWindow(120, 120)); }},
        {"a tap of the pad's select button", [] { return PadKey(GamePad::ID_SELECT); }},
    };
}

String Shown(const SubForm& talk) {
    return Language::TranslateText(talk.textAry_[talk.textIdx_]);
}

// The village opens the talk as world code does, and the click comes a few frames after, within the half second in
// which the talk has just come up. A second later the talk still shows its first line; the player's own click turns
// it, and the next closes the talk over the window that was there.
class ATalkOpeningUnderAClick : public testing::TestWithParam<int> {};

TEST_P(ATalkOpeningUnderAClick, KeepsItsFirstLineForThePlayer) {
    const Under under = Unders()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(under.what);
    InOwnProcess([&] {
        GameHarness play;
        play.StartNewGame();
        play.DismissWindows();
        // The pad is shown, for its select button.
        ClickAt(play, PadKey(GamePad::ID_PAD_ON));
        play.Step(FRAMES_A_SECOND);

        for (const Click& click : Clicks()) {
            for (const int offset : {0, 1, 3, 6}) {
                SCOPED_TRACE(std::string(click.what) + ", " + std::to_string(offset) + " frames after the talk opened");
                under.open(play);
                play.Step(FRAMES_A_SECOND);
                if (under.window != -1) {
                    ASSERT_TRUE(GameHarness::IsOnTop(under.window)) << GameHarness::Screens().ToUtf8();
                }

                const Ref<SubForm> talk = SubForm::MakeTalkForm(-1, u"Hello.\tThe second line.", std::nullopt);
                GameHarness::App().Push(talk);
                play.Step(offset);
                ClickAt(play, click.where());
                play.Step(FRAMES_A_SECOND);
                ASSERT_TRUE(talk->IsAlive()) << GameHarness::Screens().ToUtf8();
                ASSERT_EQ(GameHarness::TopWindow(), talk) << GameHarness::Screens().ToUtf8();
                EXPECT_EQ(talk->textIdx_, 0);
                EXPECT_EQ(Shown(*talk), u"Hello.");

                ClickAt(play, click.where());
                EXPECT_EQ(talk->textIdx_, 1);
                play.Step(FRAMES_A_SECOND);
                ClickAt(play, click.where());
                play.Step(FRAMES_A_SECOND / 2);
                EXPECT_FALSE(talk->IsAlive()) << GameHarness::Screens().ToUtf8();
                if (under.window != -1) {
                    EXPECT_TRUE(GameHarness::IsOnTop(under.window)) << GameHarness::Screens().ToUtf8();
                }
                play.DismissWindows();
                play.Step(FRAMES_A_SECOND / 2);
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Unders, ATalkOpeningUnderAClick, testing::Range(0, static_cast<int>(Unders().size())));

// A player clicks Begin and, not sure that it took, clicks the same place again a moment later. The secretary's first
// line is there to read when the player looks: no second click within two seconds passes it.
TEST(TheWelcome, KeepsItsFirstLineUnderASecondClickOnBegin) {
    for (const int apart :
         {FRAMES_A_SECOND / 4, FRAMES_A_SECOND * 3 / 4, FRAMES_A_SECOND * 3 / 2, 2 * FRAMES_A_SECOND}) {
        SCOPED_TRACE(std::to_string(apart * 50) + " ms apart");
        InOwnProcess([&] {
            GameHarness play;
            play.OpenNewGameWindow();
            play.Step(FRAMES_A_SECOND);
            // The button under the window's rows.
            const platform::Point begin = InPixels(GameHarness::InWindow(120, 212));
            ClickAt(play, begin);
            play.Step(apart - 3);
            ClickAt(play, begin);
            play.Step(4 * FRAMES_A_SECOND - apart);

            const Ref<SubForm> talk = GameHarness::TopWindow();
            ASSERT_TRUE(talk && talk->type_ == SubForm::TYPE_TALK) << GameHarness::Screens().ToUtf8();
            EXPECT_EQ(talk->textIdx_, 0);
            EXPECT_TRUE(Shown(*talk).StartsWith(u"You must be the new mayor")) << Shown(*talk).ToUtf8();
            EXPECT_TRUE(talk->textLay_->IsEnd()) << "the line is still typing when the player looks";
            ClickAt(play, begin);
            EXPECT_EQ(talk->textIdx_, 1);
        });
    }
}

}  // namespace
