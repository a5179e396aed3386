/*
 * Gathers small services for the world's sources on top of the AppData and UserData singletons:
 * starting one-time events, finding an adventurer's agent, granting experience, building quest
 * reports and queuing or drawing sprites. The functions keep no state of their own; they work on
 * what those two hold and on their arguments.
 */
#include "game/world/WorldAccess.h"

#include "framework/image/ResourceManager.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/form/sub/SubForm.h"
#include "game/world/GameUtil.h"
#include "game/world/Quest.h"

namespace world {

void ExecEventOnce(int id, const std::optional<String>& args) {
    if (!App().CheckAlreadyEvent(id)) App().ExecEvent(id, args);
}

Ref<Character2> FindAdventurer(int charaDataId) {
    for (const Ref<Character2>& human : App().humans_) {
        if (human->GetCharacterData()->id_ == charaDataId) return human;
    }
    return nullptr;
}

void GrantExp(Character2& human, int wait, int exp) {
    // The effect is given a delay shorter by STOCKEXP_WAIT than the booking, so a smaller `wait`
    // makes that delay negative.
    human.AddEffectExpUp(wait - CharacterData::STOCKEXP_WAIT, exp);
    human.GetCharacterData()->StockExp(wait, exp);
}

Ref<SubForm> ShowQuestResult(const Ref<Quest>& quest, int reportType, int exp) {
    const Ref<SubForm> finish = New<SubForm>(SubForm::TYPE_QUEST_FINISH);
    finish->value1_ = exp;
    finish->questData_ = quest->GetQuestData();
    App().Push(finish);

    const Vector<int>& party = Village().joinQuestList_;
    const Ref<SubForm> report = New<SubForm>(reportType);
    report->quest_ = quest;
    report->questData_ = finish->questData_;
    // A member's record id here, where the first window's value1_ holds the experience. The two
    // draws are independent, so one member may be drawn twice; the party must not be empty.
    report->value1_ = party[GameUtil::Random(party.Size())];
    report->value2_ = party[GameUtil::Random(party.Size())];
    return report;
}

void Submit(int type, int id, int depth, int img, int seb, int frame, Int2 view) {
    App().InsertGameObject(type, id, depth, img, seb, frame, view[0], view[1], false, 0);
}

void SubmitCommon(int depth, int img, int seb, int frame, Int2 view) {
    Submit(AppData::GOBJTYPE_COM_SEB, 0, depth, img, seb, frame, view);
}

void DrawCommon(Graphics& g, int x, int y, int seb, int img, int frame) {
    AppData::DrawSeb(g, x, y, App().resCom_->seb[seb], App().resCom_->img[img], frame);
}

}  // namespace world
