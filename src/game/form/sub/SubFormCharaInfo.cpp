// All about one adventurer, on four tabs, from which presents are given and jobs are changed.
#include <algorithm>
#include <utility>

#include "framework/app/Canvas.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/EquipmentData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/surface/GameView.h"
#include "game/world/WorldAccess.h"

namespace {

// Runs a window about one adventurer. Update_charaInfo first settles which tab is open and then
// acts on the decide, back and scope keys, while Draw_charaInfo paints the frame, the job panel
// and the picture before the body of the open tab. Both sides share three fields of the form:
// page_ is the open tab, scrollValue_ is its twin for the scroll bar, and select_ is the equipment
// slot under the cursor. The helpers keep page_ and scrollValue_ equal at the end of each move,
// and what decide does depends on page_.
enum { TAB_CONDITION, TAB_ABILITIES, TAB_EQUIPMENT, TAB_MAGIC, TAB_COUNT };

// Bounds the cursor on its way down and is also where it lands when coming back from the magic
// tab.
constexpr int LAST_SLOT = EQUIPMENT_SLOTS - 1;
constexpr int FOOTER_Y = 202;

// An adventurer without an agent in town counts as not down, so callers may pass a null agent.
bool IsDown(const Ref<Character2>& agent) {
    return agent && agent->seb_ == Character2::SEB_H_DOWN;
}

// Needs an agent in town, a recovery item in stock, and HP strictly below half or a downed agent.
// With a maximum of 100, 49 HP qualifies and 50 does not.
bool CanBeHealed(const Ref<CharacterData>& adventurer) {
    const Ref<Character2> agent = UserData::GetCharaInTownFromCharaInfoWindow(adventurer);
    return agent && UserData::IsHaveRecoverItem() && (agent->GetHp() < agent->GetHpMax() / 2 || IsDown(agent));
}

// The cursor enters the slots at the end that it comes from.
void EnterSlotsFrom(SubForm& form, int tab) {
    // Any other origin, the equipment tab itself included, leaves select_ alone, so the cursor
    // survives updates that change no tab.
    if (tab == TAB_ABILITIES) form.select_ = 0;
    if (tab == TAB_MAGIC) form.select_ = LAST_SLOT;
}

// The slots do not wrap: a step past either end opens the neighbouring tab, and select_ stays on
// the slot it left from.
void StepThroughSlots(SubForm& form) {
    if (form.canvas_->CheckKeyRepeat(Canvas::KEY_UP)) {
        if (form.select_ == 0) form.page_ = TAB_ABILITIES;
        else --form.select_;
    }
    if (form.canvas_->CheckKeyRepeat(Canvas::KEY_DOWN)) {
        if (form.select_ == LAST_SLOT) form.page_ = TAB_MAGIC;
        else ++form.select_;
    }
}

// The scroll bar stands for the tabs, so a drag has already moved scrollValue_.
void MoveThroughTabs(SubForm& form) {
    // Takes over a drag and keeps the old tab in one step. Without a drag both values are equal,
    // so before is simply the current tab.
    const int before = std::exchange(form.page_, form.scrollValue_);
    if (form.page_ == TAB_EQUIPMENT) {
        EnterSlotsFrom(form, before);
        StepThroughSlots(form);
    } else if (form.StepByUpDown(form.page_, TAB_COUNT) && form.page_ == TAB_EQUIPMENT) {
        // scrollValue_ still holds the tab from before the key step. Going up from magic, it is 3
        // while page_ is already 2, so the cursor lands on the last slot.
        EnterSlotsFrom(form, form.scrollValue_);
    }
    // Without this the next update would copy the old scrollValue_ into page_ and undo the key
    // step.
    form.scrollValue_ = form.page_;
}

// The held items that come before the catalogue's first recovery item, whether or not that one is held.
int FirstRecoveryRow() {
    int row = 0;
    for (const Ref<ItemData>& item : AppData::GetInstance().itemData_) {
        // Leaves before counting, so the recovery item's own row is not included. With held
        // numbers 2, 0 and 1 ahead of it the result is 2. If no item recovers anything, all held
        // items are counted.
        if (item->recoverValue_ > 0) break;
        if (item->haveNum_ > 0) ++row;
    }
    return row;
}

// The new window reuses page_ as the present category and select_ as the row, and gets both before
// it is pushed.
bool OpenPresents(SubForm& form, int category, int row = 0) {
    const Ref<SubForm> presents = New<SubForm>(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT);
    presents->charaData_ = form.charaData_;
    presents->page_ = category;
    presents->select_ = row;
    return form.Push(presents);
}

bool OpenFirstAid(SubForm& form) {
    // Same test as the footer caption in DrawCondition, so the caption and the window that opens
    // agree.
    if (!CanBeHealed(form.charaData_)) return OpenPresents(form, CharacterData::PRESENT_WEAPON);
    return OpenPresents(form, CharacterData::PRESENT_ITEM, FirstRecoveryRow());
}

bool OpenJobs(SubForm& form) {
    world::ExecEventOnce(AppData::EVENT_FIRST_JOBCHANGE);
    return OpenJobList(form);
}

bool Decide(SubForm& form) {
    switch (form.page_) {
        case TAB_CONDITION: return OpenFirstAid(form);
        case TAB_ABILITIES: return OpenJobs(form);
        // The slot number doubles as the present category, so the slots and the categories have to
        // keep the same order.
        case TAB_EQUIPMENT: return OpenPresents(form, form.select_);
        default: return true;
    }
}

// The head of the window

void DrawJobName(Graphics& g, const String& name) {
    constexpr int ROOM = 53;
    if (MyFormBase::Jp()) return DrawLabel(g, name, 123, 87);
    {
        const EnglishFontSize size(g, 9);
        // The block ends the first font size before the smaller one is set. A name 52 wide is
        // drawn at size 9, one of 53 at size 7.
        if (g.StringWidth(name) < ROOM) return DrawLabel(g, name, 123, 88);
    }
    const EnglishFontSize size(g, 7);
    DrawLabel(g, name, 123, 89);
}

void DrawJobPanel(Graphics& g, const CharacterData& adventurer) {
    const int level = adventurer.GetLv();
    const bool mastered = level == CharacterData::LV_MAX;
    g.SetColor(215, 249, 214);
    g.FillRect(119, 84, 91, 25);
    g.SetColor(172, 235, 169);
    g.FillRect(119, 109, 91, 13);
    DrawJobName(g, adventurer.GetJob()->name_);
    DrawLevelIcon(g, ByLanguage(172, 177), 88);
    DrawLevel(g, ByLanguage(206, mastered ? 210 : 208), 88, level, panel::DIGITS_GAIN);

    DrawExpBar(g, 123, 102, adventurer, 79, 1);
    DrawCommonFrame(g, 130, 112, AppData::RESCOM_SEB_WND_EXP, AppData::RESCOM_IMG_WND_EXP, 0);
    DrawCommonImage(g, ByLanguage(148, 149), ByLanguage(112, 113), AppData::RESCOM_IMG_WND_ATO);
    // At the top level there is no next level to count towards, so the missing experience is left
    // out.
    if (mastered) return;
    // If the next level needs 120 and the adventurer has 95, the panel shows 25.
    const int missing = CharacterData::GetNextLvUpExp(level, adventurer.GetJob()) - adventurer.exp_;
    panel::DrawNumber(g, 201, 110, missing, panel::DIGITS_PLAIN);
}

void DrawPicture(Graphics& g, const Ref<CharacterData>& adventurer, int frame) {
    AppData& apdat = AppData::GetInstance();
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_MP_BACK), 25, 69, 0, 5, 90, 57);
    g.SetColor(148, 148, 148);
    g.DrawRect(25, 69, 89, 56);
    if (HasHome(*adventurer)) DrawCommonImage(g, 27, 82, AppData::RESCOM_IMG_MYHOMEBACK);
    apdat.Draw_medal(g, 83, 70, adventurer->medalNum_);

    const Ref<Character2> agent = UserData::GetCharaInTownFromCharaInfoWindow(adventurer);
    // A null agent also takes this path, so Draw_charaInfoChara has to cope with adventurers who
    // are not in town.
    if (!IsDown(agent)) return UserData::Draw_charaInfoChara(g, agent, adventurer, frame);
    DrawFigure(g, 75, 121, adventurer, {Character2::SEB_H_DOWN}, panel::FACE_RIGHT, frame);
    apdat.Draw_fukidashi(g, u"ﾀﾞｳﾝ中", 75, 79);
}

// The tabs

void DrawCondition(Graphics& g, const Ref<CharacterData>& adventurer) {
    g.SetColor(193, 238, 247);
    g.FillRect(25, 153, 89, 36);
    DrawLabel(g, u"満足", 30, 157);
    DrawCommonFrame(g, ByLanguage(68, 60), 169, AppData::RESCOM_SEB_SMILE00, AppData::RESCOM_IMG_SMILE00, 0);
    panel::DrawNumber(g, 108, 158, adventurer->niconicoValue_, panel::DIGITS_GAIN);
    DrawLabel(g, u"がんばり", 30, 175);
    panel::DrawNumber(g, 108, 176, adventurer->putUp_, panel::DIGITS_GAIN);
    DrawWornIcons(g, 32, 129, *adventurer);
    for (int param = 0; param < CharacterData::EP_NAME.Length(); ++param) {
        // Rows are as high as their spacing, so neighbours share a border line: the third row
        // starts at 123 + 36 = 159.
        const int y = 123 + 18 * param;
        g.SetColor(173, 209, 221);
        g.DrawRect(119, y, 47, 18);
        g.DrawRect(166, y, 40, 18);
        SubForm::Draw_icon(g, 128, y + 2, SubForm::ICON_EQUIPPARAM, param);
        panel::DrawNumber(g, 203, y + 5, adventurer->equipParam_[param], panel::DIGITS_PLAIN);
    }
    SubForm::Draw_btmMsg(g, CanBeHealed(adventurer) ? u"回復ｱｲﾃﾑをﾌﾟﾚｾﾞﾝﾄ" : u"プレゼント", FOOTER_Y);
}

void DrawAbilities(Graphics& g, const CharacterData& adventurer) {
    for (int param = 0; param < CharacterData::BP_MAX; ++param) {
        const Int2 end = DrawAbilityCell(g, param);
        panel::DrawNumber(g, end[0], end[1], adventurer.baseParam_[param], panel::DIGITS_PLAIN);
    }
    SubForm::Draw_btmMsg(g, u"転職する", FOOTER_Y);
}

void DrawSlot(Graphics& g, int slot, const Ref<EquipmentData>& piece) {
    // Cells are 18 high but 17 apart, so their borders overlap by one pixel. Slot 2 starts at 162.
    const int y = 128 + 17 * slot;
    DrawCell(g, 25, y, 185, 18);
    GameView::AddTouch(g, GameView::ID_LIST, 5, y, 225, 18, GameView::VALUE_SELECT | slot);
    {
        // Lives only inside this block, so the name of the piece below is drawn outside its reach.
        const EnglishFontSize size(g, 10);
        DrawBlueLabel(g, CharacterData::EQUIP_NAME[slot], ByLanguage(37, 29), y + ByLanguage(3, 4));
    }
    DrawPieceIcon(g, 79, y, slot, piece);
    DrawLabel(g, PieceName(piece), 112, y + 3);
}

void DrawEquipment(Graphics& g, const CharacterData& adventurer, int selected) {
    for (int slot = 0; slot < EQUIPMENT_SLOTS; ++slot) DrawSlot(g, slot, WornPiece(adventurer, slot));
    // Uses the same spacing of 17 as DrawSlot; the two must change together.
    SubForm::Draw_handCursor(g, SubForm::En() ? 21 : 24, 138 + 17 * selected);

    const Ref<EquipmentData> piece = WornPiece(adventurer, selected);
    if (!piece) return DrawFooterNote(g, u"タッチでプレゼントできます", FOOTER_Y);
    const Int2 params = MainParams(selected);
    for (int column = 0; column < params.Length(); ++column) {
        const int x = 31 + 101 * column;
        const int value = piece->eq_param_[params[column]];
        SubForm::Draw_icon(g, x, FOOTER_Y, SubForm::ICON_EQUIPPARAM, params[column]);
        // A parameter that the piece does not raise keeps its icon but gets no number.
        if (value > 0) panel::DrawChange(g, x + 77, FOOTER_Y + 3, value);
    }
}

void DrawMagic(Graphics& g, const CharacterData& adventurer) {
    DrawCenteredLabel(g, u"習得魔法", 134);
    for (int spell = 0; spell < CharacterData::MP_MAX; ++spell) {
        // Fills column by column, two spells in each: spell 3 lands in the second column and
        // second row, at 117, 170.
        const int x = 25 + 92 * (spell / 2);
        const int y = 151 + 19 * (spell % 2);
        DrawCell(g, x, y);
        if (!adventurer.magic_[spell]) continue;
        DrawMagicIcon(g, x + 4, y + 2, spell);
        const EnglishFontSize size(g, 9);
        DrawBlueLabel(g, CharacterData::MAGIC_NAME[spell], x + 22, y + ByLanguage(4, 5));
    }
    // Serves as an index, so the explanation table needs an entry for no spell as well as for all
    // of them.
    const int known = static_cast<int>(std::ranges::count(adventurer.magic_, true));
    DrawFooterNote(g, CharacterData::MAGIC_NUM_EXPLAIN2[known], FOOTER_Y);
}

}  // namespace

bool SubForm::Init_charaInfo() {
    world::ExecEventOnce(AppData::EVENT_FIRST_CHARAINFO);
    if (charaInfoChase == CHARAINFO_CHASE_NG) OfferSoftKeys(AppData::SOFT_NONE, AppData::SOFT_MODORU);
    // Refreshes the battle values once on opening; the drawing code only reads what is stored.
    if (charaData_) charaData_->UpdateBattleParam();
    return true;
}

bool SubForm::Update_charaInfo() {
    // Comes first, so that a decision in the same update applies to the tab and slot just reached.
    MoveThroughTabs(*this);
    if (IsDecidePushed()) return Decide(*this);
    if (IsBackPushed()) return Pop();
    if (charaInfoChase == CHARAINFO_CHASE_OK && apdat_->IsPushSoftLabel(AppData::SOFT_SCOPE)) {
        udat_->ProcChaseCommandFromInfoWindow(charaData_);
    }
    return true;
}

void SubForm::Draw_charaInfo(Graphics& g) {
    apdat_->DrawWindow(g, DEF_WSIZE_W4, DEF_WSIZE_H4, 0, u"冒険者情報");
    apdat_->DrawBox(g, 17, 52, 219, 190);
    DrawLabel(g, charaData_->GetName(), 124, 71);
    DrawJobPanel(g, *charaData_);
    DrawPicture(g, charaData_, frame_);
    AppData::DrawVerticalScroll2(g, 221, 69, 4, 127, scrollValue_, TAB_COUNT - 1, 1);
    switch (page_) {
        case TAB_CONDITION: return DrawCondition(g, charaData_);
        case TAB_ABILITIES: return DrawAbilities(g, *charaData_);
        case TAB_EQUIPMENT: return DrawEquipment(g, *charaData_, select_);
        default: return DrawMagic(g, *charaData_);
    }
}
