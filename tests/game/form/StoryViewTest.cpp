// What the view shows while the secretary tells of the first adventurer and the first fight: the figure she speaks
// of, wholly and clear of her talk, and no bar left standing empty of whom the view followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/text/Language.h"
#include "game/agent/Character2.h"
#include "game/data/TenantData.h"
#include "game/draw/ViewArea.h"
#include "game/surface/GameView.h"
#include "game/village/RecordSearch.h"
#include "game/world/Camera.h"
#include "game/world/Tenant.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"

namespace {

constexpr int FRAMES_A_SECOND = 20;
constexpr int READ = 3 * FRAMES_A_SECOND / 2;  // frames that a player takes over a page of talk
// The talk's window, 202 x 122, is centred below the top bar of its 240 x 240 frame.
constexpr int TALK_WINDOW_TOP = (ViewArea::VIEW_Y + 240) / 2 - 122 / 2;
constexpr int TALK_WINDOW_WIDTH = 202;
constexpr int TALK_WINDOW_HEIGHT = 122;
// A figure stands this high above its feet, and half this wide to each side.
constexpr int FIGURE_HEIGHT = 32;
constexpr int FIGURE_WIDTH = 16;
// The cream of the empty bar's frame.
constexpr uint32_t BAR_CREAM = 0xfbeccb;

constexpr platform::WindowSize SIZES[] = {{480, 800}, {1280, 720}};

std::string Named(platform::WindowSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

void SaveShot(GameHarness& play, const std::string& name) {
    if (const char* folder = std::getenv("GLOAMVALE_SHOTS")) {
        platform::files::Write(std::string(folder) + "/" + name + ".png", play.Screenshot().EncodePng());
    }
}

bool IsTalkStarting(const char16_t* words) {
    const Ref<SubForm> talk = GameHarness::TopWindow();
    return talk && talk->type_ == SubForm::TYPE_TALK && talk->textIdx_ == 0 &&
           Language::TranslateText(talk->textAry_[0]).StartsWith(words);
}

bool IsTalkOnTop() {
    const Ref<SubForm> top = GameHarness::TopWindow();
    return top && top->type_ == SubForm::TYPE_TALK;
}

// The village plays with nobody touching it, and what opens is read and closed, until the talk that starts with
// `words` is on top.
void PlayUntilTheTalk(GameHarness& play, const char16_t* words) {
    for (int frame = 0; frame < 40 * GameHarness::TICKS_PER_WEEK; ++frame) {
        play.Step();
        if (IsTalkStarting(words)) return;
        if (GameHarness::TopWindow()) play.DismissWindows();
    }
    FAIL() << "no talk that starts with " << String(words).ToUtf8();
}

// A page is read at a player's pace, then clicked on.
void ReadThePage(GameHarness& play) {
    play.Step(READ);
    play.Click(GameHarness::InWindow(120, 120));
    play.Step(READ);
}

// The figure whose feet stand at the point of the map's screen is drawn wholly in the view, below the top bar, above
// the bottom bar's room and off the talk's window.
void ExpectInSightClearOfTheTalk(Int2 feetOnMap, const std::string& who) {
    SCOPED_TRACE(who);
    const GameView& view = GameView::GetInstance();
    const Int2 feet = Camera::ConvertScreenToCamera(feetOnMap);
    const int left = feet[0] - FIGURE_WIDTH / 2, right = feet[0] + FIGURE_WIDTH / 2, head = feet[1] - FIGURE_HEIGHT;
    EXPECT_GE(left, 0);
    EXPECT_LE(right, view.GetGameWidth());
    EXPECT_GE(head, ViewArea::VIEW_Y);
    EXPECT_LE(feet[1], view.GetGameHeight() - GameForm::BOTTOM_INFO_BAR);
    const int talkTop = (view.GetGameHeight() - 240) / 2 + TALK_WINDOW_TOP;
    const int talkLeft = (view.GetGameWidth() - TALK_WINDOW_WIDTH) / 2;
    const bool clear = feet[1] <= talkTop || head >= talkTop + TALK_WINDOW_HEIGHT || right <= talkLeft ||
                       left >= talkLeft + TALK_WINDOW_WIDTH;
    EXPECT_TRUE(clear) << "at " << feet[0] << ", " << feet[1] << " under the talk's window";
}

bool Near(uint32_t rgb, uint32_t wanted) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((rgb >> shift) & 0xff) - static_cast<int>((wanted >> shift) & 0xff)) > 12) {
            return false;
        }
    }
    return true;
}

// The pixels of the bar's cream in the strip at the foot of the view where the bar of whom the view follows slides in.
int CreamInTheBarsStrip(GameHarness& play) {
    const platform::Picture shot = play.Screenshot();
    const GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio() / 100;
    const int bottom = ViewArea::VIEW_Y + ViewArea::VIEW_H;
    int cream = 0;
    for (int y = bottom - GameForm::BOTTOM_INFO_BAR; y < bottom; ++y) {
        for (int x = 0; x < view.GetGameWidth(); ++x) {
            const int px = view.GetX() + ToInt((static_cast<float>(x) + 0.5f) * scale);
            const int py = view.GetY() + ToInt((static_cast<float>(y) + 0.5f) * scale);
            if (px < shot.width && py < shot.height) cream += Near(shot.RgbAt(px, py), BAR_CREAM);
        }
    }
    return cream;
}

// Lina speaks of the first adventurer as he comes in at the edge of the view. After her first line the view shows him
// whole and clear of her talk, in a tall window and in a wide one, where the road in lies at the foot of the view.
TEST(TheFirstAdventurer, IsInSightClearOfTheTalkFromItsSecondLine) {
    for (const platform::WindowSize size : SIZES) {
        SCOPED_TRACE(Named(size));
        InOwnProcess([&] {
            GameHarness play({.size = size});
            play.StartNewGame();
            play.DismissWindows();
            PlayUntilTheTalk(play, u"Mayor, somebody is coming up the road");
            ASSERT_EQ(GameHarness::App().humans_.Size(), 1);
            const Ref<Character2> newcomer = GameHarness::App().humans_[0];
            ReadThePage(play);
            SaveShot(play, "first_adventurer_" + Named(size));
            ASSERT_TRUE(IsTalkOnTop()) << GameHarness::Screens().ToUtf8();
            ExpectInSightClearOfTheTalk(newcomer->screen_pos_, "the second line");
        });
    }
}

// Plays with nobody touching the village, reading and closing what opens, for `frames` frames or until the talk that
// starts with `words` is on top; returns the frames played.
int PlayFramesUntilTheTalk(
    GameHarness& play, int frames, const char16_t* words, const std::function<void(int)>& atRest = [](int) {}) {
    int frame = 0;
    while (frame < frames) {
        play.Step();
        ++frame;
        if (IsTalkStarting(words)) break;
        if (GameHarness::TopWindow()) play.DismissWindows();
        else if (GameHarness::Screen().state_ == GameForm::STATE_MAIN) atRest(frame);
    }
    return frame;
}

// The arrow keys, held a little at a time toward the middle of the cell, until the cursor stands on it.
void MoveTheCursorTo(GameHarness& play, Int2 cell) {
    const Int2 goal = Camera::ConvertGlobalToScreen(Camera::ConvertAddress2ToGlobal(2 * cell[0] + 1, 2 * cell[1] + 1));
    for (int press = 0; press < 200 && Camera::camera_address != cell; ++press) {
        const int dx = goal[0] - ToInt(Camera::cursor_pos.x_);
        const int dy = goal[1] - ToInt(Camera::cursor_pos.y_);  // upwards
        const bool across = std::abs(dx) >= std::abs(dy);
        const int far = std::max(std::abs(dx), std::abs(dy));
        play.HoldKey(across ? (dx > 0 ? platform::Key::RightArrow : platform::Key::LeftArrow)
                            : (dy > 0 ? platform::Key::UpArrow : platform::Key::DownArrow),
                     std::clamp(far / 12, 1, 10));
        play.Step();
    }
    ASSERT_EQ(Camera::camera_address, cell);
}

constexpr const char16_t* FIGHT_TALK = u"Mayor, there is trouble in the forest";

// Some seconds before the first fight a player moves the cursor onto a shop by the arrow keys and rests: the bar at the
// foot of the view names the shop, or an adventurer at its door. When the fight carries the view to the forest, the
// view follows nothing: the bar goes, and no empty bar stands through the talk.
TEST(TheFirstFight, LeavesNoEmptyBarOfWhatTheViewFollowed) {
    for (const platform::WindowSize size : SIZES) {
        SCOPED_TRACE(Named(size));
        const TempDir found;
        InOwnProcess([&] {
            GameHarness play({.size = size});
            play.StartNewGame();
            play.DismissWindows();
            // The frames at which the village was at rest with no window open.
            std::vector<bool> atRest;
            const int talkFrame =
                PlayFramesUntilTheTalk(play, 40 * GameHarness::TICKS_PER_WEEK, FIGHT_TALK, [&](int frame) {
                    atRest.resize(frame + 1);
                    atRest[frame] = true;
                });
            ASSERT_TRUE(IsTalkStarting(FIGHT_TALK));
            atRest.resize(talkFrame);
            // Eight seconds before the fight, if the village rests from then on.
            const int chosen = talkFrame - 8 * FRAMES_A_SECOND;
            for (int frame = chosen; frame < talkFrame; ++frame) ASSERT_TRUE(atRest[frame]) << frame;
            found.Write("frame", std::to_string(chosen));
        });
        const int restFrame = std::stoi(found.Read("frame"));

        InOwnProcess([&] {
            GameHarness play({.size = size});
            play.StartNewGame();
            play.DismissWindows();
            ASSERT_EQ(PlayFramesUntilTheTalk(play, restFrame, FIGHT_TALK), restFrame);
            const Ref<Tenant> shop = FindFirst(GameHarness::Village().tenantList_, [](const Tenant& facility) {
                return facility.GetTenantData()->type_ == TenantData::TYPE_TENANT;
            });
            ASSERT_TRUE(shop);
            MoveTheCursorTo(play, shop->baseAddress_);
            play.Step(READ);
            EXPECT_GT(CreamInTheBarsStrip(play), 1000) << "no bar names the shop or who stands at it";

            // The village rests up to the fight, the bar showing.
            bool barBefore = false;
            while (!IsTalkStarting(FIGHT_TALK)) {
                ASSERT_FALSE(GameHarness::TopWindow()) << GameHarness::Screens().ToUtf8();
                barBefore = GameHarness::Village().isDispBtmBar;
                play.Step();
            }
            ASSERT_TRUE(barBefore) << "the bar is gone before the fight";
            // The first line is said in the village, the next two in the forest.
            for (int line = 1; line <= 3; ++line) {
                SCOPED_TRACE("the talk's line " + std::to_string(line));
                if (line > 1) ReadThePage(play);
                ASSERT_TRUE(IsTalkOnTop()) << GameHarness::Screens().ToUtf8();
                SaveShot(play, "first_fight_bar_" + Named(size) + "_" + std::to_string(line));
                EXPECT_FALSE(GameHarness::Village().isDispBtmBar);
                EXPECT_LT(CreamInTheBarsStrip(play), 100);
            }
        });
    }
}

}  // namespace
