/*
 * Builds a started game in memory for tests that work on AppData directly. The constructor fills
 * the tables first, then prepares the record store and the system save, and starts the new game
 * last.
 */
#pragma once

#include <gmock/gmock.h>

#include "framework/app/Canvas.h"
#include "framework/io/RecordStore.h"
#include "game/data/AsEventData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/PopularBonus.h"
#include "game/data/QuestData.h"
#include "game/data/RankUpTerm.h"
#include "game/data/RecordFixture.h"
#include "game/world/Camera.h"

// A new game on the small tables, without sound, saving into a temporary folder. It has no screens.
class GameStateTest : public RecordTest {
protected:
    GameStateTest() {
        AppData::canvas_ = &Canvas::GetInstance();
        app.camera = &Camera::GetInstance();
        app.platform_ = u"ap-silent";
        app.asEventData_ = ParseAll<AsEventData>({u"0|Fair|0|0|0|0|10|5|-1|||0", u"1|Feast|0|0|0|0|10|5|1|||0"});
        app.popularBonus_ = ParseAll<PopularBonus>({u"0|First|100|0|0|6,5&8,1|4", u"1|Second|200|0|-1||0"});
        app.magicPotRecipe_ = ParseAll<MagicPotRecipe>({u"0|Tonic|0|0|10|1|1|1|1|0"});
        app.questData_ = {New<QuestData>()};
        // Empty arrays instead of null ones, so that a walk over these tables simply finds
        // nothing.
        app.itemData_ = Array<Ref<ItemData>>(0);
        app.rankUpTerm_ = Array<Ref<RankUpTerm>>(0);

        RecordStore::SetPreferenceMode(true);
        RecordStore::Setup();
        app.InitSystemSaveData();
        app.NewGame(0, u"Elm");
    }

    // Both helpers hand out references into the current save, so a test can write through them; a
    // reference must not be kept once save_ is replaced.
    int64_t& Money() { return app.save_->lngs[AppData::SAVEL_MONEY]; }
    int& SaveInt(int slot) { return app.save_->ints[slot]; }
};
