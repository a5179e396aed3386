#pragma once

#include <vector>

#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/main/SmallMapFixture.h"

// The game screen over the small map, ticked by hand and never drawn. Its windows pile up unopened.
class GameScreenTest : public SmallMapTest {
protected:
    GameScreenTest() {
        screen.MyFormBase::Init();
        screen.udat_ = &village;
        village.nowRank_ = RankUpTerm::RANK_MAX;
    }

    int Runs(int event) const { return app.eventNum_[event]; }

    static std::vector<int> WindowTypes() {
        const FormManager& stack = FormManager::GetInstance();
        std::vector<int> types;
        types.reserve(stack.GetFormsNum());
        for (int i = 0; i < stack.GetFormsNum(); ++i) types.push_back(RefCast<SubForm>(stack.GetForm(i))->type_);
        return types;
    }

    GameForm& screen = *app.frmGame_;
};
