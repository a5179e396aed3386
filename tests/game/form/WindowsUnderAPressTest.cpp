// Windows that the village opens by itself while the player's hand is already on the mouse, a finger or a key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "game/surface/GamePad.h"
#include "game/surface/GameView.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

namespace {

using platform::MouseButton;
using platform::TouchPhase;

constexpr int FRAMES_A_SECOND = 20;
constexpr int FINGER = 7;

platform::Point PadKey(int id) {
    const GamePad& pad = GamePad::GetInstance();
    const Ref<TouchComponent> key = pad.GetComponentId(id);
    if (!key) throw std::runtime_error("the pad shows no key " + std::to_string(id));
    const float scale = pad.GetScaleRatio() / 100;
    return {static_cast<float>(pad.GetX()) + (static_cast<float>(key->x + key->width / 2)) * scale,
            static_cast<float>(pad.GetY()) + (static_cast<float>(key->y + key->height / 2)) * scale};
}

// In the window's pixels, which the fingers use.
platform::Point InPixels(Int2 position) {
    const GameView& view = GameView::GetInstance();
    const auto convert = [&](int origin, int units) {
        return static_cast<float>(origin) + (static_cast<float>(units) + 0.5f) * view.GetScaleRatio() / 100;
    };
    return {convert(view.GetX(), position[0]), convert(view.GetY(), position[1])};
}

Int2 MapMiddle() {
    const GameView& view = GameView::GetInstance();
    return {view.GetGameWidth() / 2, view.GetGameHeight() / 2 + 20};
}

// One way of holding on: it begins, goes on for a frame (a drag moves, the wheel turns) and ends.
struct Hold {
    const char* what;
    std::function<void(GameHarness&)> begin;
    std::function<void(GameHarness&, int frame)> goOn;
    std::function<void(GameHarness&)> end;
};

void JustWait(GameHarness& play, int /*frame*/) {
    play.Step();
}

void MouseAt(GameHarness& play, platform::Point at, bool down) {
    play.Input().MoveMouse(at);
    play.Input().SetMouseButton(MouseButton::Left, down);
    play.Step();
}

std::vector<Hold> Holds() {
    const auto wiggle = [](int frame) { return Int2{MapMiddle()[0] + (frame % 2) * 12, MapMiddle()[1] + frame % 3}; };
    const auto padKey = [](int id) {
        return Hold{id == GamePad::ID_SOFT1 ? "the Save key" : "the Menu key",
                    [id](GameHarness& play) { MouseAt(play, PadKey(id), true); }, JustWait,
                    [](GameHarness& play) { play.Input().SetMouseButton(MouseButton::Left, false); }};
    };
    return {
        {"a drag of the map", [](GameHarness& play) { play.PressAt(MapMiddle()); },
         [wiggle](GameHarness& play, int frame) { play.MoveTo(wiggle(frame)); },
         [](GameHarness& play) { play.Input().SetMouseButton(MouseButton::Left, false); }},
        {"a still press on the map", [](GameHarness& play) { play.PressAt(MapMiddle()); }, JustWait,
         [](GameHarness& play) { play.Input().SetMouseButton(MouseButton::Left, false); }},
        {"a finger dragging the map",
         [](GameHarness& play) { play.Input().ReportFinger(FINGER, TouchPhase::Began, InPixels(MapMiddle())); },
         [wiggle](GameHarness& play, int frame) {
             play.Input().ReportFinger(FINGER, TouchPhase::Moved, InPixels(wiggle(frame)));
             play.Step();
         },
         [](GameHarness& play) { play.Input().ReportFinger(FINGER, TouchPhase::Ended, InPixels(MapMiddle())); }},
        {"a finger resting on the map",
         [](GameHarness& play) { play.Input().ReportFinger(FINGER, TouchPhase::Began, InPixels(MapMiddle())); },
         JustWait,
         [](GameHarness& play) { play.Input().ReportFinger(FINGER, TouchPhase::Ended, InPixels(MapMiddle())); }},
        padKey(GamePad::ID_SOFT1),
        padKey(GamePad::ID_SOFT2),
        {"the top bar, which opens the menu",
         [](GameHarness& play) {
             play.PressAt({MapMiddle()[0], 8});
         },
         JustWait, [](GameHarness& play) { play.Input().SetMouseButton(MouseButton::Left, false); }},
        {"the wheel", [](GameHarness& play) { play.Input().MoveMouse(InPixels(MapMiddle())); },
         [](GameHarness& play, int frame) {
             play.Input().TurnWheel(frame % 4 < 2 ? 1 : -1);
             play.Step();
         },
         [](GameHarness&) {}},
        {"Enter held", [](GameHarness& play) { play.Input().SetKey(platform::Key::Return, true); }, JustWait,
         [](GameHarness& play) { play.Input().SetKey(platform::Key::Return, false); }},
        {"the pad's select button",
         [](GameHarness& play) {
             play.Input().MoveMouse(PadKey(GamePad::ID_PAD_ON));
             play.Input().SetMouseButton(MouseButton::Left, true);
             play.Step();
             play.Input().SetMouseButton(MouseButton::Left, false);
             play.Step(3);
             MouseAt(play, PadKey(GamePad::ID_SELECT), true);
         },
         JustWait, [](GameHarness& play) { play.Input().SetMouseButton(MouseButton::Left, false); }},
    };
}

String Shown(const SubForm& talk) {
    return Language::TranslateText(talk.textAry_[talk.textIdx_]);
}

// The first adventurer's arrival opens a talk in the village's own time. Whatever the player held since before it
// opened, and lets go well after the half second in which a window takes no touch, leaves it on its first line; the
// player's next click is the first that it hears.
// At double speed the village runs two ticks in a frame, the second after the one that opened the talk.
// A new game, its first talks closed, that nobody has touched yet.
void StartUntouched(GameHarness& play) {
    play.StartNewGame();
    play.DismissWindows();
}

class HeldSinceBefore : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(HeldSinceBefore, ATalkThatOpensKeepsItsFirstLine) {
    const auto [index, doubleSpeed] = GetParam();
    const Hold hold = Holds()[static_cast<size_t>(index)];
    SCOPED_TRACE(hold.what);
    GameHarness play;
    StartUntouched(play);
    GameHarness::App().save_->ints[AppData::SAVEI_GAME_SPEED] = doubleSpeed ? 1 : 0;
    hold.begin(play);
    for (int frame = 0; frame < 60 * FRAMES_A_SECOND && !GameHarness::TopWindow(); ++frame) hold.goOn(play, frame);
    const Ref<SubForm> talk = GameHarness::TopWindow();
    ASSERT_TRUE(talk && talk->type_ == SubForm::TYPE_TALK) << GameHarness::Screens().ToUtf8();
    const String first = Shown(*talk);
    EXPECT_TRUE(first.StartsWith(u"Mayor, somebody is coming")) << first.ToUtf8();

    for (int frame = 0; frame < 2 * FRAMES_A_SECOND; ++frame) hold.goOn(play, frame);
    hold.end(play);
    play.Step(FRAMES_A_SECOND);
    ASSERT_TRUE(talk->IsAlive()) << GameHarness::Screens().ToUtf8();
    EXPECT_EQ(GameHarness::TopWindow(), talk) << GameHarness::Screens().ToUtf8();
    EXPECT_EQ(talk->textIdx_, 0);
    EXPECT_EQ(Shown(*talk), first);
    EXPECT_FALSE(GameHarness::IsOnTop(SubForm::TYPE_MAIN_MENU));

    // Typed out by now, the page gives way to the next at the player's own click.
    play.Click(GameHarness::InWindow(120, 120));
    EXPECT_EQ(talk->textIdx_, 1);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldSinceBefore,
                         testing::Combine(testing::Range(0, static_cast<int>(Holds().size())), testing::Bool()));

bool IsOpen(int type) {
    const FormManager& stack = FormManager::GetInstance();
    for (int i = 0; i < stack.GetFormsNum(); ++i) {
        const Ref<SubForm> window = RefCast<SubForm>(stack.GetForm(i));
        if (window && window->type_ == type) return true;
    }
    return false;
}

// The village plays with nobody touching it and closes what opens, up to `frames` frames or until the window on top
// is the one sought; returns the frames played. The same game runs the same way each time.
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

// Runs `session` in a process of its own and returns the frame it found, at which a replay of the same game (in a
// process of its own too) meets the same moment.
int FrameFoundInOwnProcess(const std::function<int()>& session) {
    const TempDir found;
    InOwnProcess([&] { found.Write("frame", std::to_string(session())); });
    return std::stoi(found.Read("frame"));
}

// ... until the village brings up the card of a new monster.
int PlayUntilANewMonster(GameHarness& play, int frames) {
    return PlayUntil(play, frames,
                     [](const Ref<SubForm>& top) { return top && top->type_ == SubForm::TYPE_MONSTER_NEWAPPEAR; });
}

// The player clicks Menu just as the village brings up "A New Monster". The menu opens over the card, as the click
// asked, so that the click on System that follows opens System; the card waits for the menus to close.
TEST(ACardThatOpensWithAClick, LeavesTheMenuThatTheClickOpenedOnTop) {
    const int cardFrame = FrameFoundInOwnProcess([] {
        GameHarness play;
        StartUntouched(play);
        return PlayUntilANewMonster(play, 600 * FRAMES_A_SECOND);
    });

    InOwnProcess([&] {
        GameHarness play;
        StartUntouched(play);
        // A click of the mouse reaches the game's tick in the third frame after it: the one in which the card opens.
        ASSERT_EQ(PlayUntilANewMonster(play, cardFrame - 3), cardFrame - 3);
        play.Input().MoveMouse(PadKey(GamePad::ID_SOFT2));
        play.Input().SetMouseButton(MouseButton::Left, true);
        play.Input().SetMouseButton(MouseButton::Left, false);
        play.Step(3);
        ASSERT_TRUE(IsOpen(SubForm::TYPE_MONSTER_NEWAPPEAR))
            << "the card came at another time: " << GameHarness::Screens().ToUtf8();
        ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_MAIN_MENU)) << GameHarness::Screens().ToUtf8();

        const Ref<SubForm> menu = GameHarness::TopWindow();
        play.Step(FRAMES_A_SECOND);
        const int system = menu->menus_.Size() - 1;
        ASSERT_EQ(menu->menus_[system], SubForm::MENU_SYSTEM);
        play.TapArea(GameView::ID_MAINMENU, GameView::VALUE_SELECT | system);
        EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_SYSTEM_MENU)) << GameHarness::Screens().ToUtf8();

        play.PressRightSoftKey();
        play.PressRightSoftKey();
        EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_MONSTER_NEWAPPEAR)) << GameHarness::Screens().ToUtf8();
    });
}

// ... until a talk opens.
int PlayUntilATalk(GameHarness& play, int frames) {
    return PlayUntil(play, frames, [](const Ref<SubForm>&) { return GameHarness::IsOnTop(SubForm::TYPE_TALK); });
}

// The player clicks Menu in the tick in which the first adventurer's talk opens, so the menu opens over the talk.
// Then a press is held while Esc closes the menu, and lets go once the talk is up: the talk keeps its first line.
TEST(ATalkUnderTheMenu, KeepsItsFirstLineWhenTheMenuClosesUnderAPress) {
    const int talkFrame = FrameFoundInOwnProcess([] {
        GameHarness play;
        StartUntouched(play);
        return PlayUntilATalk(play, 60 * FRAMES_A_SECOND);
    });

    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "a finger" : "the mouse");
        InOwnProcess([&] {
            GameHarness play;
            StartUntouched(play);
            ASSERT_EQ(PlayUntilATalk(play, talkFrame - 3), talkFrame - 3);
            play.Input().MoveMouse(PadKey(GamePad::ID_SOFT2));
            play.Input().SetMouseButton(MouseButton::Left, true);
            play.Input().SetMouseButton(MouseButton::Left, false);
            play.Step(3);
            ASSERT_TRUE(IsOpen(SubForm::TYPE_TALK)) << GameHarness::Screens().ToUtf8();
            ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_MAIN_MENU)) << GameHarness::Screens().ToUtf8();
            play.Step(FRAMES_A_SECOND);

            const Int2 onTheMap = {MapMiddle()[0] + 60, MapMiddle()[1]};
            if (finger) play.TouchDown(onTheMap);
            else play.PressAt(onTheMap);
            play.Step(FRAMES_A_SECOND / 2);
            play.HoldKey(platform::Key::Escape, 2);
            const Ref<SubForm> talk = GameHarness::TopWindow();
            ASSERT_TRUE(talk && talk->type_ == SubForm::TYPE_TALK) << GameHarness::Screens().ToUtf8();
            const String first = Shown(*talk);
            play.Step(2 * FRAMES_A_SECOND);
            if (finger) play.TouchUp(onTheMap);
            else play.ReleaseAt(onTheMap);
            play.Step(FRAMES_A_SECOND);
            EXPECT_EQ(GameHarness::TopWindow(), talk) << GameHarness::Screens().ToUtf8();
            EXPECT_EQ(talk->textIdx_, 0);
            EXPECT_EQ(Shown(*talk), first);

            play.Click(GameHarness::InWindow(120, 120));
            EXPECT_EQ(talk->textIdx_, 1);
        });
    }
}

// "A New Monster" comes up in the village's own time, under each way of holding on: the release leaves the card up
// for the player to read, and does not close it.
TEST(ACardThatOpensUnderAPress, StaysUpAfterTheRelease) {
    const int cardFrame = FrameFoundInOwnProcess([] {
        GameHarness play;
        StartUntouched(play);
        return PlayUntilANewMonster(play, 600 * FRAMES_A_SECOND);
    });

    for (const Hold& hold : Holds()) {
        SCOPED_TRACE(hold.what);
        InOwnProcess([&] {
            GameHarness play;
            StartUntouched(play);
            ASSERT_EQ(PlayUntilANewMonster(play, cardFrame - FRAMES_A_SECOND), cardFrame - FRAMES_A_SECOND);
            hold.begin(play);
            for (int frame = 0; frame < 2 * FRAMES_A_SECOND && !GameHarness::TopWindow(); ++frame)
                hold.goOn(play, frame);
            const Ref<SubForm> card = GameHarness::TopWindow();
            ASSERT_TRUE(card && card->type_ == SubForm::TYPE_MONSTER_NEWAPPEAR) << GameHarness::Screens().ToUtf8();
            for (int frame = 0; frame < 2 * FRAMES_A_SECOND; ++frame) hold.goOn(play, frame);
            hold.end(play);
            play.Step(FRAMES_A_SECOND);
            EXPECT_TRUE(card->IsAlive() && GameHarness::TopWindow() == card) << GameHarness::Screens().ToUtf8();
        });
    }
}

// A player who reads the talk taps it at 0.5 to 1 s, on the talk or on the pad's select button, from the moment it
// shows: every tap acts, showing the page whole or turning it, and the last closes the talk.
TEST(ATalkThatOpened, AnswersEveryTapAtAPlayersPace) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "the pad's select button" : "a click on the talk");
        InOwnProcess([&] {
            GameHarness play;
            StartUntouched(play);
            if (pad) {
                play.Input().MoveMouse(PadKey(GamePad::ID_PAD_ON));
                play.Input().SetMouseButton(MouseButton::Left, true);
                play.Input().SetMouseButton(MouseButton::Left, false);
                play.Step(3);
            }
            ASSERT_LT(PlayUntilATalk(play, 60 * FRAMES_A_SECOND), 60 * FRAMES_A_SECOND);
            const Ref<SubForm> talk = GameHarness::TopWindow();
            const int pages = talk->textAry_.Length();
            const auto tap = [&] {
                if (!pad) return play.Click(GameHarness::InWindow(120, 120));
                play.Input().MoveMouse(PadKey(GamePad::ID_SELECT));
                play.Input().SetMouseButton(MouseButton::Left, true);
                play.Step(2);
                play.Input().SetMouseButton(MouseButton::Left, false);
                play.Step(3);
            };
            for (int taps = 0; talk->IsAlive() && taps < 2 * pages; ++taps) {
                play.Step(FRAMES_A_SECOND / 2 + taps % 2 * FRAMES_A_SECOND / 4);
                const int page = talk->textIdx_;
                const bool whole = talk->textLay_->IsEnd();
                tap();
                EXPECT_TRUE(!talk->IsAlive() || talk->textIdx_ == page + 1 || (!whole && talk->textLay_->IsEnd()))
                    << "tap " << taps << " did nothing on page " << page;
            }
            EXPECT_FALSE(talk->IsAlive()) << GameHarness::Screens().ToUtf8();
        });
    }
}

// A window's own code may open a talk over it while a row of it is pressed, as a first-time hint does. Such a talk has
// no half second without touches, since it does not open over the village; the press is still not the player's answer
// to it, and the row under it is not chosen either.
TEST(ATalkOverAWindow, KeepsItsFirstLineUnderAPressOnARow) {
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "a finger" : "the mouse");
        InOwnProcess([&] {
            GameHarness play;
            StartUntouched(play);
            play.PressRightSoftKey();
            play.Step(FRAMES_A_SECOND);
            const Ref<SubForm> menu = GameHarness::TopWindow();
            ASSERT_TRUE(menu && menu->type_ == SubForm::TYPE_MAIN_MENU) << GameHarness::Screens().ToUtf8();
            const Ref<TouchComponent> row =
                GameView::GetInstance().GetComponent(GameView::ID_MAINMENU, GameView::VALUE_SELECT | 1);
            ASSERT_TRUE(row);
            const Int2 onRow = {row->x + row->width / 2, row->y + row->height / 2};
            if (finger) play.TouchDown(onRow);
            else play.PressAt(onRow);
            play.Step(FRAMES_A_SECOND / 2);

            const Ref<SubForm> talk = SubForm::MakeTalkForm(-1, u"The first page.\tThe second page.", std::nullopt);
            play.Open(talk);
            ASSERT_EQ(GameHarness::TopWindow(), talk);
            play.Step(2 * FRAMES_A_SECOND);
            if (finger) play.TouchUp(onRow);
            else play.ReleaseAt(onRow);
            play.Step(FRAMES_A_SECOND);
            EXPECT_EQ(GameHarness::TopWindow(), talk) << GameHarness::Screens().ToUtf8();
            EXPECT_EQ(talk->textIdx_, 0);

            play.Click(GameHarness::InWindow(120, 120));
            EXPECT_EQ(talk->textIdx_, 1);
            play.Step(FRAMES_A_SECOND);
            play.Click(GameHarness::InWindow(120, 120));
            play.Step(FRAMES_A_SECOND);
            EXPECT_EQ(GameHarness::TopWindow(), menu) << GameHarness::Screens().ToUtf8();
        });
    }
}

constexpr platform::WindowSize WIDE = {1280, 720};

bool IsTheFirstDungeonsTalk(const Ref<SubForm>& window) {
    return window && window->type_ == SubForm::TYPE_TALK && window->textIdx_ == 0 &&
           Shown(*window).StartsWith(u"Mayor, a dungeon has turned up");
}

// A new game two seconds before the week in which the first dungeon turns up.
void BeforeTheFirstDungeon(GameHarness& play) {
    StartUntouched(play);
    GameHarness::SetDate(0, 6, 0, GameHarness::TICKS_PER_WEEK - 2 * FRAMES_A_SECOND);
}

// ... until the first dungeon's talk opens.
int PlayUntilTheFirstDungeonsTalk(GameHarness& play, int frames) {
    return PlayUntil(play, frames, IsTheFirstDungeonsTalk);
}

// A player on a wide window drags the map with the mouse at about the moment the first dungeon's talk opens: 25 steps
// over three quarters of a second, a hold of 0.4 s, the release. Each press is put down a number of frames before or
// after the frame in which the talk opens. One that went down before the talk opened is not the player's answer to
// it, nor one in the half second in which the talk takes no touch, so the talk still shows its first line; one that
// went down on the talk after that is a tap on it, wherever the release comes, and turns the page that it has typed
// out by then.
TEST(ADragAsTheFirstDungeonsTalkOpens, TurnsThePageOnlyWhenItBeganOnTheTalkAfterItsHalfSecond) {
    const int talkFrame = FrameFoundInOwnProcess([] {
        GameHarness play({.size = WIDE});
        BeforeTheFirstDungeon(play);
        return PlayUntilTheFirstDungeonsTalk(play, 60 * FRAMES_A_SECOND);
    });
    ASSERT_LT(talkFrame, 60 * FRAMES_A_SECOND);

    constexpr int STEPS = 25;
    constexpr int DRAG_FRAMES = FRAMES_A_SECOND * 3 / 4;
    constexpr int HOLD_FRAMES = FRAMES_A_SECOND * 2 / 5;
    constexpr int TOUCHLESS_FRAMES = FRAMES_A_SECOND / 2;
    for (const int offset : {-10, -1, 0, 5, 15, 30}) {
        SCOPED_TRACE("a press " + std::to_string(offset) + " frames from the talk's opening");
        InOwnProcess([&] {
            GameHarness play({.size = WIDE});
            BeforeTheFirstDungeon(play);
            if (offset <= 0) {
                ASSERT_EQ(PlayUntilTheFirstDungeonsTalk(play, talkFrame + offset - 1), talkFrame + offset - 1);
            } else {
                ASSERT_EQ(PlayUntilTheFirstDungeonsTalk(play, talkFrame), talkFrame);
                play.Step(offset - 1);
            }
            const Int2 from = MapMiddle();
            const Int2 to = {from[0] - 150, from[1] - 80};
            const auto along = [&](int step) {
                return InPixels(
                    {from[0] + (to[0] - from[0]) * step / STEPS, from[1] + (to[1] - from[1]) * step / STEPS});
            };
            play.Input().MoveMouse(along(0));
            play.Input().SetMouseButton(MouseButton::Left, true);
            for (int frame = 1, step = 0; frame <= DRAG_FRAMES; ++frame) {
                play.Step();
                for (; step < frame * STEPS / DRAG_FRAMES; ++step) play.Input().MoveMouse(along(step + 1));
            }
            play.Step(HOLD_FRAMES);
            play.Input().SetMouseButton(MouseButton::Left, false);
            play.Step(FRAMES_A_SECOND);

            const Ref<SubForm> talk = GameHarness::TopWindow();
            ASSERT_TRUE(talk && talk->type_ == SubForm::TYPE_TALK) << GameHarness::Screens().ToUtf8();
            if (offset < TOUCHLESS_FRAMES) {
                EXPECT_TRUE(IsTheFirstDungeonsTalk(talk)) << Shown(*talk).ToUtf8();
            } else {
                EXPECT_EQ(talk->textIdx_, 1) << Shown(*talk).ToUtf8();
            }
        });
    }
}

}  // namespace

namespace {

// A finger holds the pad's select button while the first adventurer's talk opens, and a second finger may come down
// on an arrow of the pad once the talk is up. Neither release is an answer to the talk, which keeps its first line;
// the player's next tap on the select button is, and turns the page.
TEST(FingersOnThePadAsATalkOpens, LeaveTheNextTapOnTheirKeyToThePlayer) {
    for (const bool secondFinger : {false, true}) {
        SCOPED_TRACE(secondFinger ? "two fingers" : "one finger");
        InOwnProcess([&] {
            constexpr int FIRST = 1, SECOND = 2;
            GameHarness play;
            StartUntouched(play);
            play.Input().MoveMouse(PadKey(GamePad::ID_PAD_ON));
            play.Input().SetMouseButton(MouseButton::Left, true);
            play.Input().SetMouseButton(MouseButton::Left, false);
            play.Step(3);
            const platform::Point select = PadKey(GamePad::ID_SELECT);
            const platform::Point left = PadKey(GamePad::ID_LEFT);

            play.Input().ReportFinger(FIRST, TouchPhase::Began, select);
            for (int frame = 0; frame < 60 * FRAMES_A_SECOND && !GameHarness::TopWindow(); ++frame) play.Step();
            const Ref<SubForm> talk = GameHarness::TopWindow();
            ASSERT_TRUE(talk && talk->type_ == SubForm::TYPE_TALK) << GameHarness::Screens().ToUtf8();
            const String first = Shown(*talk);
            play.Step(FRAMES_A_SECOND);
            if (secondFinger) {
                play.Input().ReportFinger(SECOND, TouchPhase::Began, left);
                play.Step(FRAMES_A_SECOND / 2);
            }
            play.Input().ReportFinger(FIRST, TouchPhase::Ended, select);
            play.Step(FRAMES_A_SECOND / 2);
            if (secondFinger) {
                play.Input().ReportFinger(SECOND, TouchPhase::Ended, left);
                play.Step(FRAMES_A_SECOND / 2);
            }
            play.Step(FRAMES_A_SECOND);
            ASSERT_EQ(GameHarness::TopWindow(), talk) << GameHarness::Screens().ToUtf8();
            EXPECT_EQ(talk->textIdx_, 0);
            EXPECT_EQ(Shown(*talk), first);
            ASSERT_TRUE(talk->textLay_->IsEnd()) << "the first page is typed out by now";

            play.Input().ReportFinger(FIRST, TouchPhase::Began, select);
            play.Step(2);
            play.Input().ReportFinger(FIRST, TouchPhase::Ended, select);
            play.Step(3);
            EXPECT_EQ(talk->textIdx_, 1);
        });
    }
}

}  // namespace
