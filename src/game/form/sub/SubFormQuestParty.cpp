// The list of a quest's party, before the start and on the way, and the hiring of further members. The rows of both
// lists are adventurer ids.
#include <utility>

#include "game/data/CharacterData.h"
#include "game/data/QuestData.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Quest.h"

namespace {

// Keeps a quest's party in udat_->joinQuestList_ and shows it through two windows that pass
// adventurer ids in ary1. The party window copies the list and ends it with the row JOIN_ADD,
// which opens the hiring window. That window charges the fee, appends the recruit's id and leaves
// its outcome in result_, which the party window reads on its next update through subForm_. From
// the party window the way leads on to the departure, which gets the quest from here.
enum { PAGE_FEES, PAGE_PARAMS, PAGE_COUNT };
enum { RESULT_HIRED, RESULT_LEFT };

// The row must hold an adventurer's id. Callers therefore keep JOIN_ADD away from here, and the
// list must not be empty.
Ref<CharacterData> Selected(const SubForm& form) {
    return AdventurerOf(form.ary1[form.select_].As<int>());
}

bool OpenHiring(SubForm& form) {
    // A full party is refused before any window is made, so subForm_ stays null and the next
    // update finds no result to read.
    if (form.udat_->joinQuestList_.Size() >= QuestData::JOIN_MAX) {
        return form.RefuseWithEvent(AppData::EVENT_QUEST_JOIN_NOT);
    }
    // Kept in subForm_ as well as pushed, since result_ has to be read after the hiring window has
    // closed.
    form.subForm_ = New<SubForm>(SubForm::TYPE_QUEST_GATHERLIST_ADD);
    return form.Push(form.subForm_);
}

bool OpenDeparture(SubForm& form) {
    const Ref<SubForm> departure = New<SubForm>(SubForm::TYPE_QUEST_START);
    // Both fields are filled before the push: Init_questStart picks its comment by questData_, and
    // BeginQuest needs quest_ too.
    departure->quest_ = form.quest_;
    departure->questData_ = form.quest_->GetQuestData();
    return form.Push(departure);
}

void DrawPartyRow(Graphics& g, const ListRow& row) {
    const int id = row.item.As<int>();
    AddRowTouch(g, row, 10, 2, 230);
    if (id == QuestData::JOIN_ADD) {
        DrawLabel(g, u"追加で参加依頼する", 29, row.y + 2);
    } else {
        const Ref<CharacterData> member = AdventurerOf(id);
        SubForm::Draw_charaBackRect(g, 29, row.y, 16, 16);
        SubForm::Draw_charaClip2(g, 29, row.y + 2, panel::BodyImage(member), panel::FACE_RIGHT, 15, 14);
        DrawLabel(g, member->GetName(), 48, row.y + 2);
        DrawLevel(g, 155, row.y + 2, member->GetLv());
        panel::DrawNumber(g, 207, row.y + 2, member->putUp_, panel::DIGITS_GAIN);
    }
    DrawRowHand(g, row);
}

// The caller has checked that the fee can be paid; nothing here checks it again. The recruit is
// recorded twice, by flag and by id, and BeginQuest later rebuilds the flags from the ids.
void Hire(SubForm& form, CharacterData& recruit) {
    form.apdat_->SubMoney(recruit.questJoinCost_, UserData::RECORD_ID_ELSE);
    recruit.quest_nockOutNum_ = 0;
    recruit.quest_downNum_ = 0;
    recruit.flag_ |= CharacterData::FLAG_JOINQUEST;
    form.udat_->joinQuestList_.AddElement(recruit.id_);
    // The event may yield no window, so the recruit is set as the speaker only when there is one.
    if (const Ref<SubForm> greeting = form.apdat_->ExecEvent(AppData::EVENT_QUEST_JOIN_ADD)) {
        greeting->humanCharaType_ = SubForm::TALK_TYPE_CHARA;
        greeting->humanCharaIndex_ = recruit.id_;
    }
}

void DrawRecruitRow(Graphics& g, const ListRow& row, int page) {
    const Ref<CharacterData> recruit = AdventurerOf(row.item.As<int>());
    DrawRowBar(g, row);
    DrawRowHand(g, row);
    AddMarkedRowTouch(g, row);
    DrawPortrait(g, 29, row.y, recruit);
    if (page == PAGE_PARAMS) return DrawBattleParamColumns(g, *recruit, row.y + 3);
    DrawLabel(g, recruit->GetName(), 48, row.y + 2);
    DrawLevel(g, 145, row.y + 2, recruit->GetLv());
    DrawPrice(g, 212, row.y + 3, recruit->questJoinCost_);
}

}  // namespace

// Members keep the order of joining and JOIN_ADD comes last: three members give four rows, the
// last at index 3. Even an empty party leaves one row, so ary1[select_] can be read without a
// check.
void SubForm::UpdateQuestGatherList() {
    ary1.RemoveAllElements();
    for (const int id : udat_->joinQuestList_) ary1.AddElement(id);
    ary1.AddElement(QuestData::JOIN_ADD);
}

bool SubForm::Init_questGatherList() {
    UpdateQuestGatherList();
    return true;
}

bool SubForm::Update_questGatherList() {
    // Taking the window out of subForm_ makes its result count once. Left there, it would rebuild
    // the list and throw the cursor to the end on every update.
    const Ref<SubForm> hiring = std::exchange(subForm_, nullptr);
    if (hiring && hiring->result_ == RESULT_HIRED) {
        UpdateQuestGatherList();
        // Puts the cursor back on the JOIN_ADD row, so that another press goes on hiring.
        select_ = ary1.Size() - 1;
    }
    MoveListCursor(*this, ary1);

    const bool onMember = ary1[select_].As<int>() != QuestData::JOIN_ADD;
    if (IsDecidePushed()) {
        if (!onMember) return OpenHiring(*this);
        // On a member, the decide key departs when this is the list before the start; in the other
        // type of list it only closes the window.
        return type_ == TYPE_QUEST_GATHERLIST ? OpenDeparture(*this) : Pop();
    }
    // The list offers the start key before the departure, and the back key after it.
    if (apdat_->IsPushSoftLabel(AppData::SOFT_START)) return OpenDeparture(*this);
    if (IsBackPushed()) return Pop();
    // The test for a member comes before Selected, which would otherwise take JOIN_ADD for an id.
    if (!apdat_->IsPushSoftLabel(AppData::SOFT_INFO) || !onMember) return true;
    return OpenAdventurerInfo(*this, Selected(*this), CHARAINFO_CHASE_NG);
}

void SubForm::Draw_questGatherList(Graphics& g) {
    DrawListWindow(g, u"参加者リスト");
    // Counted from the party itself, since ary1 has one row more than there are members.
    DrawColumnHead(g, LT(u"<0>名が参加", udat_->joinQuestList_.Size()), 74, Graphics::ANCHOR_CENTER);
    DrawLevelIcon(g, 140, 70);
    DrawColumnHead(g, u"がんばり", 191, Graphics::ANCHOR_CENTER);
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawPartyRow(g, row);
    DrawScrollBar(*this, g, ary1);
    if (type_ == TYPE_QUEST_GATHERLIST) {
        DrawCenteredLabel(g, u"[開始]で出発！", 200);
    } else if (udat_->selectQuest_) {
        DrawCenteredLabel(g, LT(u"<0>を実行中", udat_->selectQuest_->GetQuestData()->GetName()), 200);
    }
}

bool SubForm::Init_questGatherListAdd() {
    for (const WindowItem& entry : KnownAdventurers()) {
        const Ref<CharacterData> adventurer = entry.As<CharacterData>();
        if (udat_->joinQuestList_.Contains(adventurer->id_)) continue;
        // Sets the fee before the row is shown; the price column, the check of the purse and the
        // payment all read this one field.
        adventurer->SetQuestJoinCost();
        ary1.AddElement(adventurer->id_);
    }
    // With nobody left to ask the window closes, so the update can read the selected row
    // unchecked.
    return ary1.IsEmpty() ? CloseWithEvent(AppData::EVENT_QUEST_JOIN_NOT) : true;
}

bool SubForm::Update_questGatherListAdd() {
    MoveListCursor(*this, ary1);
    StepByLeftRight(page_, PAGE_COUNT);
    const Ref<CharacterData> recruit = Selected(*this);
    if (IsDecidePushed()) {
        // Has to come before Hire, which takes the money without asking.
        if (!apdat_->ChPayMoney(recruit->questJoinCost_)) return RefuseWithEvent(AppData::EVENT_NONE_MONEY);
        Hire(*this, *recruit);
        result_ = RESULT_HIRED;
        return Pop();
    }
    if (IsBackPushed()) {
        // Any result but RESULT_HIRED leaves the party window's rows and cursor as they were.
        result_ = RESULT_LEFT;
        return Pop();
    }
    return apdat_->IsPushSoftLabel(AppData::SOFT_INFO) ? OpenAdventurerInfo(*this, recruit, CHARAINFO_CHASE_NG) : true;
}

void SubForm::Draw_questGatherListAdd(Graphics& g) {
    DrawPagedListWindow(*this, g, LT(u"参加依頼 <0>/2", page_ + 1));
    if (page_ == PAGE_FEES) {
        DrawColumnHead(g, u"名前", 30);
        DrawColumnHead(g, u"参加費用", 184, Graphics::ANCHOR_CENTER);
        DrawLevelIcon(g, 129, 70);
    } else {
        DrawBattleParamHeads(g, 53);
    }
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawRecruitRow(g, row, page_);
    DrawScrollBar(*this, g, ary1);
    DrawCenteredLabel(g, u"冒険者を選択してください", 200);
}
