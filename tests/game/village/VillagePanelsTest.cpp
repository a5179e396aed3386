#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/AccessoryData.h"
#include "game/data/CharacterData.h"
#include "game/data/QuestData.h"
#include "game/form/MyFormBase.h"
#include "game/surface/GameView.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "support/game/GameHarness.h"

namespace {

using platform::Key;

// Each page is drawn with its touch areas. The hints over and under the list are the last areas that a page
// registers, so a page whose drawing broke off before them has none.
TEST(VillagePanels, EveryPageOfThePresentListDrawsWhole) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    // No accessory found yet: that page is empty.
    for (const Ref<AccessoryData>& accessory : play.App().accessoryData_) accessory->state_ = BaseData::STATE_UNFINDED;

    const Ref<SubForm> list = New<SubForm>(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT);
    list->charaData_ = play.App().characterData_[0];
    play.Open(list);
    play.DismissTalks();
    ASSERT_TRUE(play.IsOnTop(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT)) << play.Screens();
    ASSERT_TRUE(list->arys[CharacterData::PRESENT_ACCESSORY].IsEmpty());
    ASSERT_FALSE(list->arys[CharacterData::PRESENT_WEAPON].IsEmpty());

    // The equipment pages' column shows the price of a piece, or how many of it are held.
    EXPECT_EQ(MyFormBase::LT(u"値段"), u"Held, or price");
    const GameView& view = GameView::GetInstance();
    for (int page = 0; page < CharacterData::PRESENT_MAX; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(list->page_, page);
        const bool hints = list->udArrowCnt > 0;
        EXPECT_TRUE(hints ? view.GetComponent(GameView::ID_ARROW_UD, GameView::KEYID_DOWN)
                          : view.GetComponent(GameView::ID_DLGCMD, GameView::VALUE_UDARROWCNT | 200));
        EXPECT_EQ(static_cast<bool>(view.GetComponent(GameView::ID_SLIST, GameView::VALUE_SELECT)),
                  !list->arys[page].IsEmpty());
        play.PressKey(Key::RightArrow);
    }
}

// How far apart the leftmost and rightmost pixels lie in which two pictures differ, within the top rows.
int DifferingWidth(const platform::Picture& a, const platform::Picture& b, int rows) {
    int left = a.width, right = -1;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.RgbAt(x, y) == b.RgbAt(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return right - left;
}

// The month's expenses and a negative total are both drawn in the loss digits; the total also has its minus sign,
// one digit further to the left.
TEST(VillagePanels, ANegativeMonthTotalShowsItsMinusSign) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    play.Open(
        SubForm::MakeDialog(u"ゲーム開始に失敗しました"));  // holds the village still, and lies below the month window
    UserData& village = play.Village();
    const auto shot = [&](int expenses, int total) {
        village.monthWindowState_ = UserData::MWSTATE_INCOME;
        village.monthWindowStateCnt_ = UserData::MWANIME_INCOME[1] / 2;
        village.monthDispDataHighFlg_.Fill(false);
        village.monthDispData_[UserData::MDISP_SUB] = expenses;
        village.monthDispData_[UserData::MDISP_SUM] = total;
        return play.Screenshot();
    };
    const platform::Picture base = shot(1, -1);
    const int rows = base.height / 4;
    const int expenses = DifferingWidth(base, shot(29, -1), rows);
    const int total = DifferingWidth(base, shot(1, -29), rows);
    ASSERT_GT(expenses, 0);
    EXPECT_GE(total - expenses, base.width / 80) << "the minus sign moves one digit to the left";
}

// The month's card counts only the money of the facilities, the monsters and the adventurers, so in a month of taxes
// it shows less than the purse gained: its words say that it counts takings, apart from the other windows' "Total",
// and each stays clear of the widest amounts beside it, at a phone's size and at a wide one.
TEST(VillagePanels, TheMonthCardSaysWhatItCountsAndKeepsItsWordsClearOfTheAmounts) {
    struct Row {
        const char16_t* key;
        const char16_t* english;
        int y;  // of the label
        int figure;
    };
    const Row rows[] = {{u"収入 ", u"Takings", 32, UserData::MDISP_ADD},
                        {u"経費", u"Spending", 49, UserData::MDISP_SUB},
                        {u"合計 ", u"Net", 66, UserData::MDISP_SUM}};
    for (const platform::WindowSize size : {platform::WindowSize{480, 800}, platform::WindowSize{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        InOwnProcess([&] {
            GameHarness play({.size = size});
            play.StartNewGame();
            play.DismissWindows();
            for (const Row& row : rows) EXPECT_EQ(MyFormBase::LT(row.key), String(row.english));
            EXPECT_EQ(MyFormBase::LT(u"合計"), String(u"Total")) << "the other windows' total";
            UserData& village = play.Village();
            GameHarness::SetDate(0, 1, 3, 1400 - 3 * GameHarness::TICKS_PER_WEEK);
            play.PlayUntil([&] { return village.monthWindowState_ == UserData::MWSTATE_INCOME; }, 200);
            play.Step(20);  // the player reads the card
            ASSERT_EQ(village.monthWindowState_, UserData::MWSTATE_INCOME);
            play.Open(SubForm::MakeDialog(u"ゲーム開始に失敗しました"));  // holds the card still, below the dialog

            const GameView& view = GameView::GetInstance();
            const float scale = view.GetScaleRatio() / 100;
            const auto column = [&](int x) { return view.GetX() + ToInt((static_cast<float>(x) + 0.5f) * scale); };
            const auto line = [&](int y) { return view.GetY() + ToInt((static_cast<float>(y) + 0.5f) * scale); };
            const auto shot = [&](int amount) {
                village.monthWindowStateCnt_ = UserData::MWANIME_INCOME[1] / 2;
                for (const Row& row : rows)
                    village.monthDispData_[row.figure] = row.figure == UserData::MDISP_SUM ? -amount : amount;
                return play.Screenshot();
            };
            const platform::Picture narrow = shot(0), wide = shot(99999);
            for (const Row& row : rows) {
                SCOPED_TRACE(testing::Message() << MyFormBase::LT(row.key).ToUtf8());
                int wordEnd = -1, amountStart = 111;
                for (int x = 0; x < 111; ++x) {
                    for (int y = row.y; y < row.y + 12; ++y) {
                        const platform::Pixel ink = narrow.At(column(x), line(y));
                        if (x < 80 && ink.r + ink.g + ink.b < 400) wordEnd = std::max(wordEnd, x);
                        if (narrow.RgbAt(column(x), line(y)) != wide.RgbAt(column(x), line(y)))
                            amountStart = std::min(amountStart, x);
                    }
                }
                ASSERT_GE(wordEnd, 7) << "no word is drawn";
                EXPECT_GE(amountStart - wordEnd, 4) << "the word runs into the amount";
            }
        });
    }
}

// The bar is drawn as long as the selected quest has its dungeon; the drawing itself takes a quest without one off the
// board and clears its cell.
TEST(VillagePanels, ASelectedQuestWhoseDungeonIsGoneLeavesTheBoard) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    UserData& village = play.Village();
    const Ref<Quest> quest = village.GenerateQuest(QuestData::TYPE_DUNGEON);
    ASSERT_TRUE(quest && quest->dungeon_);
    const Int2 cell = quest->address_;
    ASSERT_TRUE(Map::CellAt(cell[0], cell[1]).tenant_);

    village.selectQuest_ = quest;
    play.Step(2);
    EXPECT_EQ(village.selectQuest_, quest);
    EXPECT_EQ(UserData::DBAR_OY, GameForm::VIEW_Y + GameForm::VIEW_H - UserData::DUNGEONBAR_H);

    quest->dungeon_ = nullptr;
    play.Step();
    EXPECT_FALSE(village.selectQuest_);
    EXPECT_FALSE(play.App().quests_.Contains(quest));
    EXPECT_FALSE(Map::CellAt(cell[0], cell[1]).tenant_);
}

}  // namespace
