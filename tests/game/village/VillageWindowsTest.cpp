#include <gtest/gtest.h>

#include "game/data/AccessoryData.h"
#include "game/data/CharacterData.h"
#include "game/data/QuestData.h"
#include "game/surface/GameView.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "support/game/GameHarness.h"

namespace {

using platform::Key;

// Each page is drawn with its touch areas. The hints over and under the list are the last areas that a page
// registers, so a page whose drawing broke off before them has none.
TEST(VillageViews, EveryPageOfThePresentListDrawsWhole) {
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

// The bar is drawn as long as the selected quest has its dungeon; the drawing itself takes a quest without one off the
// board and clears its cell.
TEST(VillageViews, ASelectedQuestWhoseDungeonIsGoneLeavesTheBoard) {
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
