// The magic pot: its top window, the choice and the drop of an item, and the report of what it has brewed.
#include <algorithm>

#include "framework/text/Language.h"
#include "game/data/ItemData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/world/WorldAccess.h"

namespace {

// The order is that of the buttons from left to right, and BUTTON_COUNT is the ring for select_.
enum { BUTTON_DROP, BUTTON_RECIPES, BUTTON_COUNT };

constexpr const char16_t* TITLE = u"マジックポット";

// The frames of a drop. The gains follow the timing of a shop's, counted from the splash.
constexpr int GAINS_BEGIN = SubForm::MPOT_ANIME_TIME1[2];
// From this frame on a press closes the window. Before it, a press can only move the clock
// forward.
constexpr int DROP_END = SubForm::MPOT_ANIME_TIME1[3];
// The shop's table counts from its own start, so GAINS_BEGIN is added to bring these onto the
// clock of the drop.
constexpr int JUMPS_BEGIN = GAINS_BEGIN + SubForm::TENANTITEM_ANIME_TIME2[0];
constexpr int JUMPS_END = GAINS_BEGIN + SubForm::TENANTITEM_ANIME_TIME2[1];
constexpr int COUNT_END = GAINS_BEGIN + SubForm::TENANTITEM_ANIME_TIME2[3];
constexpr int GAINS_END = GAINS_BEGIN + SubForm::TENANTITEM_ANIME_TIME2[4];

int Pot(int slot) {
    return UserData::GetInstance().mpotParam_[slot];
}

int Capacity() {
    // The capacity follows from the pot's level, which has to be a valid index of the table.
    return UserData::MPOTP_CAPACITY[Pot(UserData::MPOTP_POTLV)];
}

bool IsPotFull() {
    // Also true above the capacity, so an overfull pot counts as full.
    return Pot(UserData::MPOTP_MATERIAL) >= Capacity();
}

void DrawSlash(Graphics& g, int x, int y) {
    constexpr int SLASH_FRAME = 3;
    DrawCommonSheet(g, x, y, AppData::RESCOM_SEB_MENURT01, SLASH_FRAME);
}

void DrawPotPanel(Graphics& g, int frame) {
    const int level = Pot(UserData::MPOTP_POTLV);
    UserData::Draw_magicPot(g, 21, 88, level, frame, 0, UserData::MP_MODE_NORMAL);
    DrawLevelIcon(g, 23, 158);
    panel::DrawNumber(g, 50, 158, level, panel::DIGITS_GAIN);
}

// The top window

void DrawPotHeadLine(Graphics& g) {
    const int materials = Pot(UserData::MPOTP_MATERIAL);
    const EnglishFontSize size(g, 10);
    DrawLabel(g, u"素材", ByLanguage(26, 23), ByLanguage(70, 71));
    if (MyFormBase::Jp()) {
        AppData::GetInstance().Draw_div(g, 102, 71, materials, Capacity(), panel::DIGITS_GAIN);
    } else {
        // The capacity ends at x 120, and the slash goes in front of it by 8 pixels a digit. A
        // capacity of 100 puts it at 111 - 24 = 87, and the materials end at 88.
        const int slashX = 111 - 8 * AppData::GetFig(Capacity());
        AppData::GetInstance().DrawNumImageComma(g, panel::DIGITS_GAIN, Capacity(), 120, 71, 0, 0,
                                                 Graphics::ANCHOR_RIGHT);
        DrawSlash(g, slashX, 71);
        panel::DrawNumber(g, slashX + 1, 71, materials, panel::DIGITS_GAIN);
    }
    DrawLabel(g, u"知識", ByLanguage(148, 126), ByLanguage(70, 71));
    panel::DrawNumber(g, ByLanguage(208, 210), 69, Pot(UserData::MPOTP_KNOWLEDGE), AppData::RESCOM_SEB_NUMBER09);
}

void DrawElements(Graphics& g) {
    constexpr int WHITE_CORNERS = 1;
    AppData::GetInstance().DrawBox(g, 117, 77, 215, 159, WHITE_CORNERS);
    const EnglishFontSize size(g, 10);
    for (int element = 0; element < UserData::MPOTP_ELEMENTNUM; ++element) {
        const int y = 98 + 18 * element;
        SubForm::Draw_icon(g, ByLanguage(127, 124), y - 3, SubForm::ICON_MAGICPOT, element);
        DrawBlueLabel(g, UserData::MPOTP_ELEMENTNAME[element], ByLanguage(146, 143), ByLanguage(y - 1, y));
        // Relies on the slots of the elements following MPOTP_M1 without a gap, in the order of
        // the names and icons.
        panel::DrawNumber(g, ByLanguage(205, 207), y, Pot(UserData::MPOTP_M1 + element), panel::DIGITS_GAIN);
    }
}

// The choice of an item

bool LeaveItemList(SubForm& form) {
    // The follow-up event needs something in the pot. A player who leaves without having dropped
    // anything can still get it on a later visit.
    if (Pot(UserData::MPOTP_MATERIAL) > 0) world::ExecEventOnce(AppData::EVENT_FIRST_MPOT_AFTERITEM);
    return form.Pop();
}

// Uses up the item and changes the pot before the animation starts, so the window pushed here only
// shows what has already happened.
bool DropSelectedItem(SubForm& form) {
    const Ref<SubForm> drop = New<SubForm>(SubForm::TYPE_DEVELMP_ANIME1);
    // The window holds its own reference to the item, which stays usable when the entry leaves the
    // list below.
    drop->itemData_ = form.ary1[form.select_].As<ItemData>();
    drop->itemData_->SubItem();
    if (drop->itemData_->haveNum_ == 0) {
        form.ary1.RemoveElementAt(form.select_);
        // Keeps the cursor on a valid entry. If the last of 3 goes, the cursor moves from 2 to 1.
        // If the only one goes, min gives -1 and max makes it 0.
        form.select_ = std::max(0, std::min(form.select_, form.ary1.Size() - 1));
    }
    // Comes after the removal, because the view has to fit the shortened list and the corrected
    // cursor.
    form.Update_scrollValue(form.ary1, SubForm::LIST_ROWS);
    UserData::SetMPotParam(drop->itemData_);
    return form.Push(drop);
}

void DrawItemListHeads(Graphics& g) {
    const EnglishFontSize size(g, 10);
    const int y = ByLanguage(69, 70);
    DrawLabel(g, u"名前", 26, y);
    // English has a heading of its own that joins the translated word with "Left". The other
    // languages keep the plain word, and Japanese also gets a separate heading over the counts.
    if (!MyFormBase::Jp() && Language::GetLanguageCode() == Language::ENGLISH_CODE) {
        DrawLabel(g, MyFormBase::LT(u"素材") + u" Left", 77, y);
    } else {
        DrawLabel(g, u"素材", 85, y);
    }
    panel::DrawNumber(g, ByLanguage(126, 180), 70, Pot(UserData::MPOTP_MATERIAL), panel::DIGITS_GAIN);
    DrawSlash(g, ByLanguage(129, 181), 70);
    panel::DrawNumber(g, ByLanguage(156, 207), 70, Capacity(), panel::DIGITS_GAIN);
    if (MyFormBase::Jp()) DrawColumnHead(g, u"残り", 185);
}

void DrawItemRow(Graphics& g, const ListRow& row) {
    const Ref<ItemData> item = row.item.As<ItemData>();
    DrawRowBar(g, row);
    DrawRowHand(g, row);
    // Dropping cannot be taken back in this window, and with this kind of area a first tap only
    // marks the row.
    AddMarkedRowTouch(g, row);
    SubForm::Draw_icon(g, 30, row.y - 1, SubForm::ICON_ITEM_BACK, item->icon_);
    DrawLabel(g, item->name_, 50, row.y + 2);
    AppData::GetInstance().Draw_count(g, 210, row.y + 3, item->haveNum_, panel::DIGITS_GAIN);
}

// Turns a gain into a rough hint instead of the exact number: 4 gives one mark, 5 and 9 give two,
// 10 gives three.
int PlusMarks(int gain) {
    if (gain == 0) return 0;
    if (gain < 5) return 1;
    return gain < 10 ? 2 : 3;
}

void DrawItemElements(Graphics& g, const ItemData& item) {
    // One cell for each element, 50 pixels apart, with the icon 18 to the left of its marks:
    // element 2 has its marks at 148 and its icon at 130.
    for (int element = 0; element < UserData::MPOTP_ELEMENTNUM; ++element) {
        const int x = 48 + 50 * element;
        SubForm::Draw_icon(g, x - 18, 197, SubForm::ICON_MAGICPOT, element);
        AppData::GetInstance().Draw_plus_left(g, x, 200, PlusMarks(item.mpotValue_[element]), panel::DIGITS_PLAIN);
    }
}

// The report

void DrawDigested(Graphics& g, int digested) {
    const String materials = u"素材";
    const String used = u"消費";
    if (MyFormBase::Jp()) {
        DrawLabel(g, materials, 94, 70, Graphics::ANCHOR_CENTER);
        DrawLabel(g, used, 146, 70, Graphics::ANCHOR_CENTER);
        AppData::GetInstance().DrawNumImage(g, panel::DIGITS_LOSS, digested, 120, 71, 0, Graphics::ANCHOR_CENTER);
        return;
    }
    const EnglishFontSize size(g, 11);
    // Takes the number as a third wider than its text in the current font. If the number measures
    // 18 and the words 30 and 36, the line is 24 + 30 + 36 + 10 = 100 wide, so it runs from 70 to
    // 170 with gaps of 5.
    const int half =
        (4 * g.StringWidth(Concat(digested)) / 3 + g.StringWidth(materials) + g.StringWidth(used) + 10) / 2;
    DrawLabel(g, materials, 120 - half, 69);
    DrawLabel(g, used, 125 - half + g.StringWidth(materials), 69);
    panel::DrawNumber(g, 120 + half, 70, digested, panel::DIGITS_LOSS);
}

// The gains of the last change, in the order of the rows that show them.
FixedArray<int, UserData::MPOTINDEX.Length()> Gains() {
    FixedArray<int, UserData::MPOTINDEX.Length()> gains;
    for (int row = 0; row < gains.Length(); ++row) {
        gains[row] = UserData::mpParam[UserData::CHANGE_GAIN][UserData::MPOTINDEX[row]];
    }
    return gains;
}

}  // namespace

bool SubForm::Init_magicPotTop() {
    world::ExecEventOnce(AppData::EVENT_FIRST_MPOT);
    return true;
}

bool SubForm::Update_magicPotTop() {
    StepByLeftRight(select_, BUTTON_COUNT);
    // The select key is looked at first, so back has no effect in a frame in which both are
    // pushed.
    if (!IsDecidePushed()) return IsBackPushed() ? Pop() : true;
    if (select_ == BUTTON_RECIPES) return Push(New<SubForm>(TYPE_DEVELMP_RECIPESELECT));
    // A full pot blocks the dropping of items, while the recipes stay open.
    if (IsPotFull()) return RefuseWithEvent(AppData::EVENT_MPOT_MATERIALOVER);
    return Push(New<SubForm>(TYPE_DEVELMP_ITEMSELECT));
}

void SubForm::Draw_magicPotTop(Graphics& g) {
    DrawListWindow(g, TITLE);
    DrawPotHeadLine(g);
    DrawPotPanel(g, frame_);
    DrawElements(g);
    DrawButton(*this, g, u"ｱｲﾃﾑを投下", 74, 174, BUTTON_DROP);
    DrawButton(*this, g, u"ﾚｼﾋﾟを見る", 166, 174, BUTTON_RECIPES);
    DrawFooterNote(g, select_ == BUTTON_DROP ? u"ｱｲﾃﾑを投下して魔法ﾎﾟｲﾝﾄｹﾞｯﾄ" : u"魔法ﾎﾟｲﾝﾄを使用してｱｲﾃﾑを生成");
}

bool SubForm::Init_magicPotItemSelect() {
    ary1 = HeldItems();
    // With nothing to drop, the window closes with an event instead of showing an empty list.
    return ary1.IsEmpty() ? CloseWithEvent(AppData::EVENT_ITEM_NONE) : true;
}

bool SubForm::Update_magicPotItemSelect() {
    // Catches the state after a drop has used the last item or filled the pot. It has to come
    // before the select key is read, because DropSelectedItem takes an entry from ary1 without
    // looking whether there is one.
    if (ary1.IsEmpty() || IsPotFull()) return LeaveItemList(*this);
    MoveListCursor(*this, ary1);
    if (IsDecidePushed()) return DropSelectedItem(*this);
    return IsBackPushed() ? LeaveItemList(*this) : true;
}

void SubForm::Draw_magicPotItemSelect(Graphics& g) {
    DrawListWindow(g, TITLE);
    DrawItemListHeads(g);
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawItemRow(g, row);
    DrawScrollBar(*this, g, ary1, 110);
    // After the last item has gone, the window is drawn once more before it closes.
    if (!ary1.IsEmpty()) DrawItemElements(g, *ary1[select_].As<ItemData>());
    AddScrollHints(*this, g);
}

bool SubForm::Update_magicPotAnime1() {
    const auto gains = Gains();
    // Only the first MPOTP_ELEMENTNUM gains are passed, so MPOTINDEX has to name the elements
    // before anything else.
    SkipIdleRows(JUMPS_BEGIN, JUMPS_END, {gains.begin(), UserData::MPOTP_ELEMENTNUM});
    if (!IsDecidePushed() || frame_ < GAINS_BEGIN) return true;
    if (frame_ >= DROP_END) return Pop();
    // A press skips in two steps: first to the end of the count, and the next one to the end of
    // the gains. The max keeps a late press from setting the clock back.
    frame_ = frame_ < COUNT_END ? COUNT_END : std::max(frame_, GAINS_END);
    return true;
}

void SubForm::Draw_magicPotAnime1(Graphics& g) {
    udat_->Draw_mpotAnime(g, itemData_, frame_, frame2_);
    AddTouchAnywhere();
}

bool SubForm::Update_magicPotOpenParam() {
    // The report shows all rows of Gains, where the drop shows the elements alone.
    SkipIdleRows(CHARAPUTUP_ANIME_TIME_OPEN[0], CHARAPUTUP_ANIME_TIME_OPEN[1], Gains());
    return IsDecidedAfterCount(CHARAPUTUP_ANIME_TIME_OPEN) ? Pop() : true;
}

void SubForm::Draw_magicPotOpenParam(Graphics& g) {
    DrawListWindow(g, u"研究報告");
    // Reads the amount from the pot's own parameters, whereas the gains come from the shared
    // mpParam.
    DrawDigested(g, Pot(UserData::MPOTP_LOSTMATERIAL));
    DrawPotPanel(g, frame_);
    apdat_->DrawBox(g, 117, 77, 215, 159);
    UserData::Draw_develMPot(g, frame_);
    DrawCenteredLabel(g, u"ぐつぐつ煮込んでます", 199);
    AddTouchAnywhere();
}
