// Where the view goes in the story of the first fight: to the forest after the secretary's first word, with the fight
// in sight clear of her talk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "game/agent/Character2.h"
#include "game/draw/ViewArea.h"
#include "game/surface/GameView.h"
#include "game/world/Camera.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

namespace {

using platform::MouseButton;

constexpr int FRAMES_A_SECOND = 20;
// The fighters stand within this of the monster.
constexpr int FIGHT_REACH = 60;
// The talk's window, 122 high, is centred below the top bar of its 240 x 240 frame.
constexpr int TALK_WINDOW_TOP = (ViewArea::VIEW_Y + 240) / 2 - 122 / 2;
constexpr int TALK_WINDOW_WIDTH = 202;

void SaveShot(GameHarness& play, const std::string& name) {
    if (const char* folder = std::getenv("GLOAMVALE_SHOTS")) {
        platform::files::Write(std::string(folder) + "/" + name + ".png", play.Screenshot().EncodePng());
    }
}

// In the window's pixels, which the mouse uses.
platform::Point InPixels(Int2 position) {
    const GameView& view = GameView::GetInstance();
    const auto convert = [&](int origin, int units) {
        return static_cast<float>(origin) + (static_cast<float>(units) + 0.5f) * view.GetScaleRatio() / 100;
    };
    return {convert(view.GetX(), position[0]), convert(view.GetY(), position[1])};
}

String Shown(const SubForm& talk) {
    return Language::TranslateText(talk.textAry_[talk.textIdx_]);
}

bool IsTalkStarting(const Ref<SubForm>& window, const char16_t* words) {
    return window && window->type_ == SubForm::TYPE_TALK && window->textIdx_ == 0 && Shown(*window).StartsWith(words);
}

constexpr const char16_t* FIGHT_TALK = u"Mayor, there is trouble in the forest";

// The village plays with nobody touching it and closes what opens, up to `frames` frames or until `sought` is on top;
// returns the frames played. The same game runs the same way each time.
int PlayUntil(GameHarness& play, int frames, const std::function<bool(const Ref<SubForm>&)>& sought) {
    int frame = 0;
    while (frame < frames) {
        play.Step();
        ++frame;
        const Ref<SubForm> top = GameHarness::TopWindow();
        if (sought(top)) return frame;
        if (top) play.DismissWindows();
    }
    return frame;
}

int PlayUntilTheFight(GameHarness& play, int frames) {
    return PlayUntil(play, frames, [](const Ref<SubForm>& top) { return IsTalkStarting(top, FIGHT_TALK); });
}

void NewGame(GameHarness& play) {
    play.StartNewGame();
    play.DismissWindows();
}

// Where a point of the map is drawn in the view, at the zoom of the start.
Int2 InView(Int2 screenPos) {
    return Camera::ConvertScreenToCamera(screenPos);
}

// The monster and whoever fights it stand inside the view, below the top bar and clear of the talk's window: a figure
// of 16 by 32 above its feet does not overlap the window.
void ExpectFightersClearOfTheTalk(const char* when) {
    SCOPED_TRACE(when);
    const AppData& app = GameHarness::App();
    ASSERT_FALSE(app.monsters_.IsEmpty());
    const GameView& view = GameView::GetInstance();
    const int talkTop = (view.GetGameHeight() - 240) / 2 + TALK_WINDOW_TOP;
    const int talkLeft = (view.GetGameWidth() - TALK_WINDOW_WIDTH) / 2;
    const Int2 monster = app.monsters_[0]->screen_pos_;
    int fighters = 0;
    const auto expectInSight = [&](Int2 screenPos, const char* who) {
        const Int2 feet = InView(screenPos);
        const int left = feet[0] - 8, right = feet[0] + 8, head = feet[1] - 32;
        EXPECT_GE(left, 0) << who;
        EXPECT_LE(right, view.GetGameWidth()) << who;
        EXPECT_GE(head, ViewArea::VIEW_Y) << who;
        const bool clear = feet[1] <= talkTop || right <= talkLeft || left >= talkLeft + TALK_WINDOW_WIDTH;
        EXPECT_TRUE(clear) << who << " at " << feet[0] << ", " << feet[1] << " is under the talk's window";
        ++fighters;
    };
    expectInSight(monster, "the monster");
    for (const Ref<Character2>& human : app.humans_) {
        if (std::abs(human->screen_pos_[0] - monster[0]) < FIGHT_REACH &&
            std::abs(human->screen_pos_[1] - monster[1]) < FIGHT_REACH) {
            expectInSight(human->screen_pos_, "an adventurer");
        }
    }
    EXPECT_GE(fighters, 2) << "nobody fights the monster";
}

// A player drags the map as the first fight's talk opens and holds on a second; then reads each page for a second and
// a half and clicks it. From the second page on, the fight is in view clear of the talk.
TEST(TheFirstFight, IsInSightClearOfTheTalkFromItsSecondLine) {
    for (const platform::WindowSize size : {platform::WindowSize{480, 800}, platform::WindowSize{1280, 720}}) {
        const std::string sized = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(sized);
        const TempDir found;
        InOwnProcess([&] {
            GameHarness play({.size = size});
            NewGame(play);
            found.Write("frame", std::to_string(PlayUntilTheFight(play, 40 * GameHarness::TICKS_PER_WEEK)));
        });
        const int talkFrame = std::stoi(found.Read("frame"));
        ASSERT_LT(talkFrame, 40 * GameHarness::TICKS_PER_WEEK);

        InOwnProcess([&] {
            GameHarness play({.size = size});
            NewGame(play);
            constexpr int EARLY = FRAMES_A_SECOND / 2;
            ASSERT_EQ(PlayUntilTheFight(play, talkFrame - EARLY), talkFrame - EARLY);
            const GameView& view = GameView::GetInstance();
            const Int2 middle = {view.GetGameWidth() / 2, view.GetGameHeight() / 2 + 20};
            play.Input().MoveMouse(InPixels(middle));
            play.Input().SetMouseButton(MouseButton::Left, true);
            for (int frame = 0; frame < 2 * FRAMES_A_SECOND; ++frame) {
                play.Input().MoveMouse(InPixels({middle[0] + frame % 7 * 4, middle[1] + frame % 5 * 3}));
                play.Step();
            }
            play.Step(FRAMES_A_SECOND);
            play.Input().SetMouseButton(MouseButton::Left, false);
            play.Step(FRAMES_A_SECOND / 2);

            ASSERT_TRUE(IsTalkStarting(GameHarness::TopWindow(), FIGHT_TALK)) << GameHarness::Screens().ToUtf8();
            play.Step(3 * FRAMES_A_SECOND / 2);
            play.Click(GameHarness::InWindow(120, 120));
            play.Step(3 * FRAMES_A_SECOND / 2);
            const Ref<SubForm> talk = GameHarness::TopWindow();
            ASSERT_TRUE(talk && talk->type_ == SubForm::TYPE_TALK) << GameHarness::Screens().ToUtf8();
            SaveShot(play, "first_fight_" + sized);
            ExpectFightersClearOfTheTalk("the second line");
            for (int page = 0; page < 4 && talk->IsAlive(); ++page) {
                play.Click(GameHarness::InWindow(120, 120));
                play.Step(3 * FRAMES_A_SECOND / 2);
                if (talk->IsAlive() && !HasFatalFailure()) ExpectFightersClearOfTheTalk("a later line");
            }
            EXPECT_FALSE(talk->IsAlive()) << GameHarness::Screens().ToUtf8();
        });
    }
}

}  // namespace
