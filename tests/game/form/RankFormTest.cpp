// The high-score screen over the title.
#include "game/form/RankForm.h"

#include <gtest/gtest.h>

#include "game/data/CharacterData.h"
#include "game/form/FormManager.h"
#include "game/surface/GameView.h"
#include "support/game/GameHarness.h"

using platform::Key;

namespace {

TEST(RankForm, TurnsItsTwoPagesAndShowsTheAdventurersAGameStartsWith) {
    GameHarness play;
    play.BootToTitle();
    const auto ranking = New<RankForm>();
    FormManager::GetInstance().Push(ranking);
    play.Step(2);

    // Before any adventurer has come, all that a new game begins with walk there.
    ASSERT_FALSE(ranking->charaList_.IsEmpty());
    for (const Ref<CharacterData>& adventurer : ranking->charaList_) {
        EXPECT_TRUE(adventurer->Check(CharacterData::FLAG_INIT));
    }

    for (const Key key : {Key::RightArrow, Key::RightArrow, Key::LeftArrow}) {
        const int before = ranking->page_;
        play.PressKey(key);
        EXPECT_EQ(ranking->page_, 1 - before);
    }
    // The arrows beside the title hold their key while touched.
    const int before = ranking->page_;
    play.TapArea(GameView::ID_DLGPAGE, GameView::KEYID_RIGHT);
    EXPECT_EQ(ranking->page_, 1 - before);

    play.PressRightSoftKey();
    play.Step();
    EXPECT_FALSE(ranking->IsAlive());
    EXPECT_EQ(play.TopScreen()->GetId(), AppData::FORMID_TITLE);
}

}  // namespace
