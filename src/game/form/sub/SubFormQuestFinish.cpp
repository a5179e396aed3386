// The end of a quest: the victory, and the report of a hunt or of a dungeon. The quest has left the board by then.
#include <utility>

#include "game/data/CharacterData.h"
#include "game/data/EquipmentData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormQuestStage.h"
#include "game/village/UserData.h"
#include "game/world/Quest.h"

namespace {

// Closes a quest with a victory announcement in two pages and with two kinds of report, one
// listing hunters and one listing treasures. The victory steps through its pages by frame_, while
// the reports are lists over ary1 that a press closes. Entries of ary1 are adventurer ids in the
// hunt's report and pairs of kind and record id in the dungeon's, so each report must be drawn
// with its own row function. The hunters' figures are read from the adventurers' records when
// drawn.
enum { PAGE_CLEARED, PAGE_POPULARITY };

constexpr const char16_t* REPORT_TITLE = u"成果";

void DrawExperience(Graphics& g, int experience) {
    // Centres frame and number together on 120, allowing 8 pixels a digit and 22 for the caption.
    // With three digits the width is 46, so the frame starts at 97 and the number at 119.
    const int left = 120 - (8 * AppData::GetFig(experience) + 22) / 2;
    DrawCommonFrame(g, left, 74, AppData::RESCOM_SEB_WND_EXP, AppData::RESCOM_IMG_WND_EXP, 0);
    AppData::GetInstance().DrawNumImage(g, panel::DIGITS_GAIN, experience, left + 22, 73);
}

void DrawVictoryText(const SubForm& form, Graphics& g) {
    // Must stay alive to the end of the function, since it clips the text of either page as the
    // wipe advances.
    const ClipScope wipe = panel::WipeText(g, form.frame_);
    if (form.page_ == PAGE_CLEARED) {
        DrawCenteredLabel(g, form.questData_->GetName(true), 164);
        DrawCenteredLabel(g, u"をクリアしました!!", 188);
    } else {
        DrawCenteredLabel(g, u"クエストクリアにより", 158);
        DrawCenteredLabel(g, u"街の人気が", 176);
        DrawRise(g, form.questData_->upTownPopular_, 194);
    }
}

// There is only one boss: the first member who struck it down gets the credit.
void CreditBossToOne(const Vector<int>& party) {
    int credit = 1;
    for (const int id : party) {
        // A reference, so the change goes into the adventurer's own record, where DrawHunterRow
        // reads it.
        int& knockOuts = AdventurerOf(id)->quest_nockOutNum_;
        // The first nonzero count takes the 1 and leaves 0 for those after it: 0, 2, 1 becomes 0,
        // 1, 0. Zeros are passed over, so if nobody has a count, nobody gets the credit. The
        // result depends on the order of the party.
        if (knockOuts != 0) knockOuts = std::exchange(credit, 0);
    }
}

void DrawHunterRow(Graphics& g, const ListRow& row) {
    AppData& apdat = AppData::GetInstance();
    // Init_questFinishMonster puts plain ids into the list, so the row looks the adventurer up
    // again.
    const Ref<CharacterData> member = AdventurerOf(row.item.As<int>());
    DrawLowPortrait(g, 29, row.y, member);
    DrawRowHand(g, row);
    DrawLabel(g, member->GetName(), 48, row.y + 2);
    apdat.Draw_count3(g, 162, row.y + 3, member->quest_nockOutNum_, panel::DIGITS_GAIN);
    apdat.Draw_count2(g, 210, row.y + 3, member->quest_downNum_, panel::DIGITS_GAIN);
}

void DrawTreasureText(Graphics& g, int y, const String& name, int price) {
    DrawLabel(g, name, 50, y - 1);
    AppData::GetInstance().Draw_money(g, 210, y, price, panel::DIGITS_PLAIN);
}

void DrawFoundItem(Graphics& g, int y, int id) {
    const Ref<ItemData> item = AppData::GetInstance().itemData_[id];
    SubForm::Draw_icon(g, 30, y - 4, SubForm::ICON_ITEM_BACK, item->icon_);
    DrawTreasureText(g, y, item->name_, item->price_);
}

void DrawFoundPiece(Graphics& g, int y, int slot, int id) {
    const Ref<EquipmentData> piece = PieceOf(slot, id);
    DrawPieceIcon(g, 30, y - 4, slot, piece);
    DrawTreasureText(g, y, piece->name_, piece->price_);
}

// A treasure is {GETID_ kind, record id}.
void DrawTreasureRow(Graphics& g, const ListRow& row) {
    const Array<int> treasure = row.item.As<Array<int>>();
    const int id = treasure[1];
    // The kind decides which table the id belongs to. For equipment it is turned into a slot, by
    // which PieceOf finds the record. An unknown kind leaves its row blank.
    switch (treasure[0]) {
        case UserData::GETID_ITEM: return DrawFoundItem(g, row.y, id);
        case UserData::GETID_WEAPON: return DrawFoundPiece(g, row.y, CharacterData::EPID_WEAPOM, id);
        case UserData::GETID_ARMOUR: return DrawFoundPiece(g, row.y, CharacterData::EPID_ARMOUR1, id);
        case UserData::GETID_ACCESSORY: return DrawFoundPiece(g, row.y, CharacterData::EPID_ACCESSORY, id);
        default: return;
    }
}

}  // namespace

bool SubForm::Update_questFinish() {
    // The page test is needed because frame_ starts again on the second page and would set off the
    // jingle a second time.
    if (page_ == PAGE_CLEARED && frame_ == 1) apdat_->PlayJingle(AppData::RESSOUND_SND_SE_YOROKOBI);
    if (!IsDecidePushed() && !IsBackPushed()) return true;
    // A press during the wipe only completes the text. It takes a further press to turn the page
    // or close, so no page is left before its text has been shown in full.
    if (frame_ < REVEAL_END) {
        frame_ = REVEAL_END;
        return true;
    }
    if (page_ == PAGE_POPULARITY) return Pop();
    page_ = PAGE_POPULARITY;
    // Starts the wipe again for the second text. frame2_ is left alone, so the party's hopping,
    // which is timed by it, goes on without a break.
    frame_ = 0;
    return true;
}

// value1_ is the experience that each member gets.
void SubForm::Draw_questFinish(Graphics& g) {
    panel::DrawAnnouncement(g, u"勝利！");
    panel::DrawStage(g);
    DrawExperience(g, value1_);
    DrawPartyLineUp(g, HoppingStance(frame2_), frame2_);
    DrawVictoryText(*this, g);
    // The cursor appears at the same frame from which a press moves on.
    if (frame_ >= REVEAL_END) Draw_btmCursor(g);
    AddTouchAnywhere();
}

bool SubForm::Init_questFinishMonster() {
    // Appends to ary1, so it must run once on an empty list, or members would be listed twice.
    for (const int id : udat_->joinQuestList_) ary1.AddElement(id);
    // Done before the first drawing, so the rows already show the corrected counts. Other quests
    // keep each member's own count.
    if (questData_->Check(QuestData::FLAG_QUEST_BOSS)) CreditBossToOne(udat_->joinQuestList_);
    return true;
}

bool SubForm::Update_questFinishMonster() {
    MoveListCursor(*this, ary1);
    return IsDecidePushed() ? Pop() : true;
}

void SubForm::Draw_questFinishMonster(Graphics& g) {
    DrawListWindow(g, REPORT_TITLE);
    DrawColumnHead(g, u"名前", 30);
    DrawColumnHead(g, u"倒した数", 127);
    DrawColumnHead(g, u"ﾀﾞｳﾝ", 185);
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawHunterRow(g, row);
    DrawScrollBar(*this, g, ary1, 110);
    {
        const EnglishFontSize size(g, 10);
        DrawFooterNote(g, LT(u"<0>をクリア!", questData_->GetName(true)), ByLanguage(197, 198));
    }
    DrawFooterFaces(*this, g, 13, 210);
    AddTouchAnywhere();
}

// The list has no cursor: the keys scroll it.
bool SubForm::Update_questFinishDungeon() {
    // The last argument is the number of scroll positions: two entries more than LIST_ROWS give
    // three, 0 to 2, and the last one shows the end of the list.
    StepByUpDown(scrollValue_, ary1.Size() - LIST_ROWS + 1);
    return IsDecidePushed() ? Pop() : true;
}

void SubForm::Draw_questFinishDungeon(Graphics& g) {
    constexpr int CHEST_FRAME = 2;
    DrawListWindow(g, REPORT_TITLE);
    DrawColumnHead(g, questData_->GetName(true), 34);
    DrawCommonFrame(g, 186, 81, AppData::RESCOM_SEB_TREASURE00, AppData::RESCOM_IMG_TREASURE00, CHEST_FRAME);
    // A report opened from the debug screen may have no quest.
    if (quest_) panel::DrawNumber(g, 208, 69, quest_->treasureLv_, DIGITS_LEVEL);
    // The rows start at 98, which leaves the space above to the chest and its level.
    for (const ListRow& row : VisibleRows(*this, ary1, {.top = 98})) DrawTreasureRow(g, row);
    DrawScrollBar(*this, g, ary1, 110);
    DrawFooterNote(g, u"お宝をｹﾞｯﾄしました!");
    DrawFooterFaces(*this, g, 34, 188);
    AddTouchAnywhere();
}
