#include <gtest/gtest.h>

#include "game/data/AccessoryData.h"
#include "game/data/CharacterData.h"
#include "game/surface/GameView.h"
#include "support/game/GameHarness.h"

namespace {

using platform::Key;

// Each page is drawn with its touch areas. The hints over and under the list are the last areas that a page
// registers, so a page whose drawing broke off before them has none.
TEST(VillageWindows, EveryPageOfThePresentListDrawsWhole) {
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

}  // namespace
