// The quest board on the map says at the foot of the view what to do, beside the popularity gauge: in Japanese, whose
// line is the longest of the foot, it ends before the gauge at a phone's size as at a wide one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/text/Language.h"
#include "game/data/QuestData.h"
#include "game/surface/GameView.h"
#include "support/game/GameHarness.h"

namespace {

using platform::Key;

constexpr int REST = 10;  // frames between two presses
constexpr int PLATE_W = 64, PLATE_H = 41;

// The pixel of a shot at a point of the game view, or none outside the shot.
std::optional<platform::Pixel> At(const platform::Picture& shot, int x, int y) {
    const GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio() / 100;
    const int px = view.GetX() + ToInt((static_cast<float>(x) + 0.5f) * scale);
    const int py = view.GetY() + ToInt((static_cast<float>(y) + 0.5f) * scale);
    if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) return std::nullopt;
    return shot.At(px, py);
}

// The opaque pixels of the gauge's plate, on the rows of the line at the foot, that `shot` shows otherwise than `bare`.
int PlateCovered(const platform::Picture& bare, const platform::Picture& shot) {
    Image& plate = *GameHarness::App().resCom_->img[AppData::RESCOM_IMG_BTMBAR_POPULAR00];
    plate.CheckUse();
    const int left = GameForm::VIEW_W - GameView::GetInstance().GetSideSoftWidth() - PLATE_W;
    const int top = GameHarness::Village().GetOyBtmBar(UserData::BTMBAR_TYPE_BAR) - PLATE_H;
    const int lineTop = GameView::GetInstance().GetGameHeight() - GameForm::BOTTOM_INFO_BAR;
    int covered = 0;
    for (int y = std::max(lineTop - top, 0); y < PLATE_H; ++y) {
        for (int x = 0; x < PLATE_W; ++x) {
            if (plate.GetPixel(x, y).a < 0.99f) continue;
            const auto before = At(bare, left + x, top + y);
            const auto now = At(shot, left + x, top + y);
            covered += !before || !now || before->r != now->r || before->g != now->g || before->b != now->b;
        }
    }
    return covered;
}

// The pixels in the letters' colour on the rows of the line at the foot, left of the gauge.
int LettersOfTheLine(const platform::Picture& shot) {
    const int top = GameView::GetInstance().GetGameHeight() - GameForm::BOTTOM_INFO_BAR;
    const int right = GameForm::VIEW_W - GameView::GetInstance().GetSideSoftWidth() - PLATE_W;
    int letters = 0;
    for (int y = top; y < top + GameForm::BOTTOM_INFO_BAR; ++y) {
        for (int x = 0; x < right; ++x) {
            const auto pixel = At(shot, x, y);
            const auto near = [](int channel) { return std::abs(channel - 30) <= 8; };
            letters += pixel && near(pixel->r) && near(pixel->g) && near(pixel->b);
        }
    }
    return letters;
}

TEST(QuestBoardLine, InJapaneseEndsBeforeThePopularityGaugeAtAPhonesSizeAsAtAWideOne) {
    for (const platform::WindowSize size : {platform::WindowSize{480, 800}, platform::WindowSize{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        InOwnProcess([&] {
            GameHarness play({.size = size});
            play.StartNewGame();
            Language::SetLanguagePack(String(Language::TAVRO_JAPANESE), {}, false);
            ASSERT_TRUE(Language::Japanese());
            play.DismissWindows();
            // A dungeon on the board, and Quests in the menu, as the first offer of the year leaves them.
            const int type = QuestData::TYPE_DUNGEON;
            ASSERT_TRUE(GameHarness::Village().GenerateQuest(type, GameHarness::Village().GetStartQuest(type)));
            GameHarness::Village().OnEventFlg(UserData::EVENTFLG_QUEST);
            play.DismissTalks();
            play.Await("no notice at the foot", [] { return GameHarness::App().popupMessages_.IsEmpty(); });
            play.Step(REST);
            const platform::Picture bare = play.Screenshot();

            // Menu, Adventure, Quests; then the left soft key shows the quests on the map.
            play.PressRightSoftKey();
            play.AwaitWindow(SubForm::TYPE_MAIN_MENU);
            for (const int entry : {SubForm::MENU_ADVENTURE, SubForm::MENU_QUEST}) {
                play.Step(REST);
                const Ref<SubForm> menu = play.TopWindow();
                for (int presses = 0; menu->menus_[menu->select_] != entry; ++presses) {
                    ASSERT_LT(presses, menu->menus_.Size()) << "no menu entry " << entry;
                    play.PressKey(Key::DownArrow);
                    play.Step(REST);
                }
                play.PressSelect();
            }
            play.AwaitWindow(SubForm::TYPE_QUEST_SELECT);
            play.Step(REST);
            play.PressLeftSoftKey();
            play.Await("the board on the map",
                       [] { return GameHarness::Screen().state_ == GameForm::STATE_DUNGEON_SELECT; });
            play.Step(REST);

            const platform::Picture board = play.Screenshot();
            EXPECT_GT(LettersOfTheLine(board), 0);
            EXPECT_EQ(PlateCovered(bare, board), 0);
        });
    }
}

}  // namespace
