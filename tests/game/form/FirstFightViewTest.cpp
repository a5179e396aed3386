// Where the view goes in the story of the first fight: to the forest after the secretary's first word, with the fight
// in sight clear of her talk, and back over the village by itself once she has said that the fight is won.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "game/agent/Character2.h"
#include "game/draw/ViewArea.h"
#include "game/surface/GameView.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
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
constexpr const char16_t* HOME_TALK = u"That's the fight won";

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

// The cell in the middle of the view is inside the fence.
bool IsViewOverTheVillage() {
    return Map::IsInTown(Camera::ConvertScreenToAddress(Camera::pos));
}

bool IsGlide(const SubForm& window) {
    return window.type_ >= SubForm::TYPE_CAMERAMOVE_MA && window.type_ <= SubForm::TYPE_CAMERAMOVE_SELECTQUEST;
}

// A player who gives each page, each window and each month's summary that the village brings up a second and a half,
// then clicks a talk or a summary on and closes anything else by its key; the village plays on between them, and the
// unseen glides of the view are waited out.
class PacedPlayer {
public:
    static constexpr int READING = 3 * FRAMES_A_SECOND / 2;

    explicit PacedPlayer(GameHarness& play) : play_(play) {}

    // One frame of the village, or what the player does once what is on top has been read.
    void Go() {
        const Ref<SubForm> top = GameHarness::TopWindow();
        const bool summary = !top && GameHarness::Village().monthWindowState_ != UserData::MWSTATE_NOTDISP;
        if (!summary && (!top || IsGlide(*top))) {
            readFor_ = 0;
            return static_cast<void>(play_.Step());
        }
        if (top != read_ || (top && top->textIdx_ != page_)) {
            read_ = top;
            page_ = top ? top->textIdx_ : 0;
            readFor_ = 0;
        }
        if (++readFor_ < READING) return static_cast<void>(play_.Step());
        readFor_ = 0;
        if (summary || top->type_ == SubForm::TYPE_TALK) {
            play_.Click(GameHarness::InWindow(120, 120));
        } else {
            play_.DismissWhile([&](const SubForm& window) { return &window == &*top; });
        }
    }

private:
    GameHarness& play_;
    Ref<SubForm> read_;
    int page_ = 0;
    int readFor_ = 0;
};

// Frames count from the welcome, since how many the launch takes depends on the machine; the talk's is the frame after
// which it is first on top.
struct Count {
    int frames = 0;
    int talkFrame = -1;
};

// The player reads the first year at a player's pace, from the welcome up to the secretary's word that the first fight
// is won. With `clickAt`, a quick click lands in the middle of the view after that frame. `count` goes on counting to
// the end of the game, which it must outlive.
void PlayToTheEndOfTheFight(GameHarness& play, std::optional<int> clickAt, Count& count) {
    play.StartNewGame();
    play.afterFrame = [game = &play, counted = &count, clickAt] {
        ++counted->frames;
        if (counted->talkFrame == -1 && IsTalkStarting(GameHarness::TopWindow(), HOME_TALK)) {
            counted->talkFrame = counted->frames;
        }
        if (clickAt && counted->frames == *clickAt) {
            game->Input().MoveMouse(InPixels(GameHarness::InWindow(120, 120)));
            game->Input().SetMouseButton(MouseButton::Left, true);
            game->Input().SetMouseButton(MouseButton::Left, false);
        }
    };
    PacedPlayer player(play);
    while (count.talkFrame == -1 && count.frames < 60 * GameHarness::TICKS_PER_WEEK) player.Go();
}

// The secretary says that the fight is won and that she takes the player back to the village. The player reads her
// word at a player's pace, and within a few seconds of its last page the view is over the village, where it stays while
// the village plays on and the player reads what comes next; then the arrow keys and a drag move it as the player
// likes. A quick click that lands as her talk opens, over the map or over the new talk, changes none of it.
TEST(TheFirstFight, EndsWithTheViewBackOverTheVillage) {
    constexpr int HOME_WITHIN = 3 * FRAMES_A_SECOND;
    constexpr int STAYS_FOR = 8 * FRAMES_A_SECOND;
    for (const platform::WindowSize size : {platform::WindowSize{480, 800}, platform::WindowSize{1280, 720}}) {
        const std::string sized = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(sized);
        const TempDir found;
        InOwnProcess([&] {
            Count count;
            GameHarness play({.size = size});
            PlayToTheEndOfTheFight(play, std::nullopt, count);
            found.Write("frame", std::to_string(count.talkFrame));
        });
        const int talkFrame = std::stoi(found.Read("frame"));
        ASSERT_NE(talkFrame, -1) << "the first fight was never won";

        // The talk comes up in its frame; a click after the frame before reaches the village first.
        for (const std::optional<int> click : {std::optional<int>(), std::optional(talkFrame - 1),
                                               std::optional(talkFrame), std::optional(talkFrame + 2)}) {
            SCOPED_TRACE(click ? "a click after frame " + std::to_string(*click - talkFrame) + " of the talk"
                               : std::string("no click"));
            InOwnProcess([&] {
                Count count;
                GameHarness play({.size = size});
                PlayToTheEndOfTheFight(play, click, count);
                ASSERT_EQ(count.talkFrame, talkFrame);
                const int& frames = count.frames;
                const Ref<SubForm> talk = GameHarness::TopWindow();
                PacedPlayer player(play);
                while (frames < talkFrame + FRAMES_A_SECOND) player.Go();
                ASSERT_TRUE(talk->IsAlive()) << "the talk went before the player could read it";
                EXPECT_TRUE(Shown(*talk).Contains(u"take you back to")) << Shown(*talk).ToUtf8();
                while (talk->IsAlive() && frames < talkFrame + 20 * FRAMES_A_SECOND) player.Go();
                ASSERT_FALSE(talk->IsAlive()) << GameHarness::Screens().ToUtf8();

                // The view comes to rest over the village.
                const int closed = frames;
                Vector3D last = Camera::pos;
                bool back = false;
                do {
                    player.Go();
                    back = Camera::pos.x_ == last.x_ && Camera::pos.y_ == last.y_ && IsViewOverTheVillage();
                    last = Camera::pos;
                } while (!back && frames < closed + HOME_WITHIN);
                ASSERT_TRUE(back) << "the view is at " << Camera::pos.x_ << ", " << Camera::pos.y_ << " "
                                  << (frames - closed) << " frames after the talk; " << GameHarness::Screens().ToUtf8();
                const int home = frames;
                SaveShot(play, "first_fight_home_" + sized);
                while (frames < home + STAYS_FOR) {
                    player.Go();
                    ASSERT_TRUE(IsViewOverTheVillage())
                        << "the view left the village for " << Camera::pos.x_ << ", " << Camera::pos.y_ << " "
                        << (frames - home) << " frames after it came back";
                }

                const auto isReading = [] {
                    return GameHarness::TopWindow() ||
                           GameHarness::Village().monthWindowState_ != UserData::MWSTATE_NOTDISP;
                };
                while (isReading() && frames < home + STAYS_FOR + 20 * FRAMES_A_SECOND) player.Go();
                ASSERT_FALSE(isReading()) << GameHarness::Screens().ToUtf8();
                const float before = Camera::pos.x_;
                play.HoldKey(platform::Key::RightArrow, FRAMES_A_SECOND);
                play.Step(FRAMES_A_SECOND / 2);
                EXPECT_GT(Camera::pos.x_, before + 20) << "the arrow key does not move the view";
                const Vector3D keyed = Camera::pos;
                const GameView& view = GameView::GetInstance();
                const Int2 middle = {view.GetGameWidth() / 2, view.GetGameHeight() / 2};
                play.Swipe(middle, {middle[0] - 60, middle[1] - 40}, 8);
                play.Step(FRAMES_A_SECOND / 2);
                EXPECT_GT(Camera::pos.x_, keyed.x_ + 30) << "the drag does not move the view";
            });
        }
    }
}

}  // namespace
