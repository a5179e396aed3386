// The list of the quests on offer.
#include "game/data/QuestData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubFormList.h"
#include "game/village/UserData.h"
#include "game/world/Quest.h"

namespace {

// Offers the quests of apdat_->quests_ and sends the chosen one on its way. Init copies them into
// ary1 and closes the window with an event when there are none, so the update can index the
// selected row freely. Deciding pushes a gathering window that carries the quest, while the change
// key switches to the game form instead. Each way out calls RefreshNewQuest first.
void DrawRow(Graphics& g, const ListRow& row) {
    const Ref<Quest> quest = row.item.As<Quest>();
    const Ref<QuestData> record = quest->GetQuestData();
    DrawRowBar(g, row);
    AddRowTouch(g, row, 10, 2, 230);
    if (quest->new_) DrawNewMark(g, 10, row.y + 4);
    DrawRowHand(g, row);
    {
        const EnglishFontSize size(g, 9);
        DrawLabel(g, record->GetName(), 29, row.y + ByLanguage(3, 4));
    }
    // Only a dungeon has a treasure level to show; other quests leave the column blank.
    if (record->type_ == QuestData::TYPE_DUNGEON) {
        DrawCommonFrame(g, 136, row.y + 14, AppData::RESCOM_SEB_TREASURE00, AppData::RESCOM_IMG_TREASURE00, 2);
        panel::DrawNumber(g, 156, row.y + 2, quest->treasureLv_, AppData::RESCOM_SEB_NUMBER04);
    }
    DrawPrice(g, 214, row.y + 3, record->cost_);
}

}  // namespace

bool SubForm::Init_questSelect() {
    ary1 = ListOf(apdat_->quests_);
    return ary1.IsEmpty() ? CloseWithEvent(AppData::EVENT_DUNGEON_NUM0) : true;
}

bool SubForm::Update_questSelect() {
    MoveListCursor(*this, ary1);
    if (IsDecidePushed()) {
        UserData::RefreshNewQuest();
        const Ref<SubForm> gather = New<SubForm>(TYPE_QUEST_GATHER);
        // The quest is set before the push, so the gathering window has it from the start.
        gather->quest_ = ary1[select_].As<Quest>();
        return Push(gather);
    }
    if (IsBackPushed()) {
        UserData::RefreshNewQuest();
        return Pop();
    }
    if (apdat_->IsPushSoftLabel(AppData::SOFT_CHANGE)) {
        UserData::RefreshNewQuest();
        // The game form is given the row number, not the quest, and is prepared before it becomes
        // the current form.
        apdat_->frmGame_->StartDungeonStart(select_);
        formMan_->ChangeCurrentForm(apdat_->frmGame_);
    }
    return true;
}

void SubForm::Draw_questSelect(Graphics& g) {
    DrawListWindow(g, u"ｸｴｽﾄ選択");
    DrawColumnHead(g, u"名前", 30);
    DrawColumnHead(g, u"費用", 185);
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawRow(g, row);
    DrawScrollBar(*this, g, ary1);
    Draw_btmMsg(g, u"ｸｴｽﾄを選択してください", 197, false, false);
}
