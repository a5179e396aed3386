// The lists of the items held, of all equipment, and of the village's shops.
#include "game/data/EquipmentData.h"
#include "game/data/ItemData.h"
#include "game/draw/PanelKit.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/Tenant.h"

namespace {

// Rows are at y 94, 118, 142 and 166. The cursor and the scroll bar are given the same number of
// rows, or the selection could leave the visible part.
constexpr ListLayout CATALOGUE_LAYOUT = {.top = 94, .pitch = 24, .rows = 4};

void DrawItemRow(Graphics& g, const ListRow& row) {
    const Ref<ItemData> item = row.item.As<ItemData>();
    AddRowTouch(g, row);
    // The mark stays for as long as the list is open, as Update_infoItem calls RefreshNewItem only
    // on leaving.
    if (item->new_) DrawNewMark(g, 10, row.y + 4);
    DrawRowHand(g, row);
    SubForm::Draw_icon(g, 30, row.y, SubForm::ICON_ITEM_BACK, item->icon_);
    DrawLabel(g, item->name_, 50, row.y + 2);
    AppData::GetInstance().Draw_count(g, 210, row.y + 3, item->haveNum_, panel::DIGITS_GAIN);
}

void DrawKnownPiece(Graphics& g, int y, int slot, const Ref<EquipmentData>& piece) {
    DrawPieceIcon(g, 30, y, slot, piece);
    {
        // The inner block limits the smaller English size to the name; the values after it are
        // drawn with the size restored.
        const EnglishFontSize size(g, 11);
        DrawLabel(g, piece->name_, 50, y + 3);
    }
    // Only the slot's two main parameters fit in a row. Draw_infoEquip puts the icons of the same
    // two above the columns, so both must take them from MainParams in the same order.
    const Int2 params = MainParams(slot);
    for (int column = 0; column < params.Length(); ++column) {
        const int value = piece->eq_param_[params[column]];
        // A parameter that the piece doesn't raise leaves its column blank instead of showing a
        // zero.
        if (value > 0) panel::DrawChange(g, 164 + 43 * column, y + 4, value);
    }
    if (piece->new_) DrawGetMark(g, 10, y + 5);
}

void DrawCatalogueRow(Graphics& g, const ListRow& row, int slot) {
    const Ref<EquipmentData> piece = row.item.As<EquipmentData>();
    AddRowTouch(g, row, 3, 1);
    // Pieces not yet found keep their row, so the list has its full length, but the name and
    // values are withheld.
    if (IsFound(*piece)) DrawKnownPiece(g, row.y, slot, piece);
    else DrawUnknownName(g, 30, row.y + 3);
    // Drawn last so that the hand lies over the icon and the name.
    DrawRowHand(g, row, 21, 11);
}

// Leaves the list for the game screen with the camera following `shop`. The change of form
// replaces a Pop, so the caller doesn't close the window itself.
void GoToShop(SubForm& form, const Ref<Tenant>& shop) {
    AppData& apdat = *form.apdat_;
    form.formMan_->ChangeCurrentForm(apdat.frmGame_);
    apdat.frmGame_->ChangeState(GameForm::STATE_CHASE_TENANT);
    apdat.camera->subTenant_ = shop;
    apdat.camera->state_ = Camera::STATE_NORMAL;
}

void DrawShopRow(Graphics& g, const ListRow& row) {
    const Ref<Tenant> shop = row.item.As<Tenant>();
    const Ref<TenantData> kind = shop->GetTenantData();
    DrawRowBar(g, row);
    AddRowTouch(g, row);
    DrawRowHand(g, row);
    SubForm::Draw_icon(g, 30, row.y, SubForm::ICON_TENANTINFO, kind->icon_);
    // The numbers in tenantUId_ start at 0 and players see them from 1, so 0 is shown as 1. The
    // tab divides the two values for the placeholders.
    DrawLabel(g, MyFormBase::LT(u"<0> その<1>", Concat(kind->name_, u'\t', shop->tenantUId_ + 1)), 48, row.y + 2);
    // Only the colour of the digits marks a loss.
    const int64_t profit = shop->GetRecordIncome();
    // The amount is passed without its sign: a record of -300 is drawn as 300 in the loss digits.
    // Zero counts as a gain.
    AppData::GetInstance().Draw_money(g, 210, row.y + 3, profit < 0 ? -profit : profit,
                                      profit < 0 ? panel::DIGITS_LOSS : panel::DIGITS_GAIN);
}

}  // namespace

bool SubForm::Init_infoItem() {
    ary1 = HeldItems();
    // An empty list never stays open, which lets Draw_infoItem read the entry at select_
    // unchecked. Init_infoTenant gives Update_infoTenant the same guarantee.
    return ary1.IsEmpty() ? CloseWithEvent(AppData::EVENT_ITEM_NONE) : true;
}

bool SubForm::Update_infoItem() {
    MoveListCursor(*this, ary1);
    if (!IsDecidePushed() && !IsBackPushed()) return true;
    // Both ways out pass through here, so the items stop being new however the window is closed.
    UserData::RefreshNewItem();
    return Pop();
}

void SubForm::Draw_infoItem(Graphics& g) {
    DrawListWindow(g, u"所持ｱｲﾃﾑ");
    DrawColumnHead(g, u"名前", 30);
    DrawColumnHead(g, u"所持", ByLanguage(185, 175));
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawItemRow(g, row);
    DrawScrollBar(*this, g, ary1, 110);
    DrawCenteredLabel(g, ary1[select_].As<ItemData>()->explain_, 200);
}

// A page for each slot.
bool SubForm::Init_infoEquip() {
    arys = Array<WindowList>(EQUIPMENT_SLOTS);
    for (int slot = 0; slot < EQUIPMENT_SLOTS; ++slot) {
        // Takes all pieces, found or not; DrawCatalogueRow decides what to reveal. The index is
        // the slot and also the page, so page_ can be passed wherever a slot is wanted.
        arys[slot] = AllPieces(slot);
        SortAsCatalogue(arys[slot]);
    }
    return true;
}

bool SubForm::Update_infoEquip() {
    // The page is turned first so that the cursor moves within the list that will be drawn.
    TurnListPage(*this);
    MoveListCursor(*this, arys[page_], CATALOGUE_LAYOUT.rows);
    return IsDecidePushed() || IsBackPushed() ? Pop() : true;
}

void SubForm::Draw_infoEquip(Graphics& g) {
    const WindowList& pieces = arys[page_];
    DrawPagedListWindow(*this, g, LT(u"装備一覧 <0>/<1>", Concat(page_ + 1, u'\t', arys.Length())));
    DrawSlotHead(g, 25, 66, page_);
    Draw_icon(g, 137, 67, ICON_EQUIPPARAM, MainParams(page_)[0]);
    Draw_icon(g, 180, 67, ICON_EQUIPPARAM, MainParams(page_)[1]);
    // Here a page may be empty, unlike the other two lists; the row loop then draws nothing and
    // this text fills the box.
    if (pieces.IsEmpty()) DrawCenteredLabel(g, u"アイテムを所持していません", 97);
    for (const ListRow& row : VisibleRows(*this, pieces, CATALOGUE_LAYOUT)) DrawCatalogueRow(g, row, page_);
    DrawScrollBar(*this, g, pieces, 110, CATALOGUE_LAYOUT.rows);
    g.SetColor(SC_WINDOW_BLACK);
    // Counts only the pieces found, so it can be less than the number of rows. The tag in the text
    // colours the number.
    g.DrawString2(LT(u"現在 <co=0064FF><0></co> 種類を所持", KnownPieces(page_).Size()), 120, 200,
                  Graphics::ANCHOR_CENTER);
}

bool SubForm::Init_infoTenant() {
    ary1 = ListOf(udat_->tenantList_,
                  [](const Tenant& tenant) { return tenant.GetTenantData()->type_ == TenantData::TYPE_TENANT; });
    return ary1.IsEmpty() ? CloseWithEvent(AppData::EVENT_TENANT_NONE) : true;
}

bool SubForm::Update_infoTenant() {
    MoveListCursor(*this, ary1);
    // Back is looked at only if decide wasn't pushed, so going to the shop wins when both are.
    if (!IsDecidePushed()) return IsBackPushed() ? Pop() : true;
    GoToShop(*this, ary1[select_].As<Tenant>());
    return true;
}

void SubForm::Draw_infoTenant(Graphics& g) {
    DrawListWindow(g, u"施設一覧");
    DrawColumnHead(g, u"名前", ByLanguage(26, 28));
    DrawColumnHead(g, u"利益", ByLanguage(185, 179));
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawShopRow(g, row);
    DrawScrollBar(*this, g, ary1, 110);
    DrawBlueLabel(g, u"タッチでお店に移動します", 120, 198, Graphics::ANCHOR_CENTER);
}
