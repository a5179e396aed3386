// The goods of an equipment shop, and the choice of who moves into a housing plot.
#include "game/form/sub/SubFormTenantLists.h"

#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/draw/PanelKit.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubFormList.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/Tenant.h"

namespace {

// Runs two list windows reached from the facility information, and supplies the lists and names
// that window shows. The goods list has a price page and a parameter page, and KindOf turns the
// shop's distinction in value1_ into the icons, slot and columns to use. The resident list offers
// those who want a home; choosing one who can be paid for replaces the plot in tenant_ with that
// resident's home and returns to the game. Both lists are built in Init and kept in ary1, which
// the cursor and drawing code share.
enum { PAGE_PRICES, PAGE_PARAMS, PAGE_COUNT };

// The cursor, the visible rows and the scroll bar must all use this row count, or the selection
// could leave the rows on show.
constexpr ListLayout GOODS_LAYOUT = {.pitch = 24, .rows = 4};

// What the goods window needs to know about one kind of shop. The name is the untranslated text,
// so it goes through GoodsName before it is shown.
struct GoodsKind {
    const char16_t* name;
    int iconMode;
    int slot;     // a CharacterData::EPID_
    Int2 params;  // the two of eq_param_ that the list shows
};

// The same numbers index eq_param_ in the rows and choose the icons above the columns.
constexpr Int2 ATTACK_PARAMS = {EquipmentData::EQP_CHARGE, EquipmentData::EQP_MAGIC};
constexpr Int2 DEFENCE_PARAMS = {EquipmentData::EQP_HP, EquipmentData::EQP_PROTECT};

GoodsKind KindOf(int shopKind) {
    switch (shopKind) {
        case TenantData::DISTINCTION_WEAPON:
            return {u"武器", SubForm::ICON_WEAPON, CharacterData::EPID_WEAPOM, ATTACK_PARAMS};
        case TenantData::DISTINCTION_ARMOUR:
            return {u"防具", SubForm::ICON_ARMOUR, CharacterData::EPID_ARMOUR1, DEFENCE_PARAMS};
        // Stands for accessories but takes in anything else too, so callers should have asked
        // SellsEquipment first, as InfoKind does.
        default: return {u"ｱｸｾｻﾘｰ", SubForm::ICON_ACCESSORY, CharacterData::EPID_ACCESSORY, DEFENCE_PARAMS};
    }
}

void DrawGoodsRow(Graphics& g, const ListRow& row, const GoodsKind& kind, int page) {
    AppData& apdat = AppData::GetInstance();
    const Ref<EquipmentData> piece = row.item.As<EquipmentData>();
    AddRowTouch(g, row, 1, 1, 233);
    if (piece->new_) DrawGetMark(g, 10, row.y + 5);
    SubForm::Draw_icon(g, 30, row.y, kind.iconMode, piece->icon_);
    DrawRowHand(g, row, 19, 11);
    {
        const EnglishFontSize size(g, 10);
        DrawLabel(g, piece->name_, 50, row.y + ByLanguage(3, 4));
    }
    // The price page ends here; the loop below belongs to the parameter page.
    if (page == PAGE_PRICES) return apdat.Draw_money(g, 211, row.y + 4, piece->price_, panel::DIGITS_PLAIN);
    for (int column = 0; column < kind.params.Length(); ++column) {
        const int value = piece->eq_param_[kind.params[column]];
        // The two columns start at x 160 and 206. A parameter of zero or less leaves its column
        // blank.
        if (value > 0) apdat.Draw_plusValue(g, 160 + 46 * column, row.y + 4, value, panel::DIGITS_GAIN);
    }
}

// The plot gives way to the resident's home.
void MoveIn(SubForm& form, const Ref<CharacterData>& resident) {
    // Takes the money without a test of its own: Update_tenantResidentList has already asked
    // ChPayMoney for the same cost.
    form.apdat_->SubMoney(resident->needMyHomeCost_, UserData::RECORD_ID_CHARA);
    // Read before the plot is torn down, and used for both the removal and the new building.
    const Int2 address = form.tenant_->baseAddress_;
    TenantData::DestructTenant(address, false);
    // Must follow the removal, as the home goes up on the same address.
    const Ref<Tenant> home = TenantData::Build(address, TenantData::tenantData_myhomes[0]->id_, 0, true, true);
    home->firstMyHome_ = 1;
    TenantData::SetMyHomeParam(home, resident);
    form.udat_->Update_residentFlg(false);
    // Goes straight to the game instead of popping, because the information window beneath still
    // refers to the plot that has just been removed.
    form.formMan_->ChangeCurrentForm(form.apdat_->frmGame_);
}

void DrawSeekerRow(Graphics& g, const ListRow& row) {
    const Ref<CharacterData> seeker = row.item.As<CharacterData>();
    DrawRowBar(g, row);
    AddMarkedRowTouch(g, row);
    DrawPortrait(g, 29, row.y, seeker);
    DrawRowHand(g, row);
    DrawLabel(g, seeker->GetName(), 48, row.y + 2);
    DrawPrice(g, 212, row.y + 3, seeker->needMyHomeCost_);
}

}  // namespace

// The same three kinds appear in KindOf and KnownGoods; a new kind has to be added in all three
// places.
bool SellsEquipment(int shopKind) {
    return shopKind == TenantData::DISTINCTION_WEAPON || shopKind == TenantData::DISTINCTION_ARMOUR ||
           shopKind == TenantData::DISTINCTION_ACCESSORY;
}

String GoodsName(int shopKind) {
    return MyFormBase::LT(KindOf(shopKind).name);
}

// Lists just the pieces that pass IsFound. A kind that sells no equipment gives an empty list,
// which Init_tenantInfo relies on, as it asks for any distinction but that of a plot.
WindowList KnownGoods(int shopKind) {
    const AppData& apdat = AppData::GetInstance();
    switch (shopKind) {
        case TenantData::DISTINCTION_WEAPON: return ListOf(apdat.weaponData_, IsFound);
        case TenantData::DISTINCTION_ARMOUR: return ListOf(apdat.armourData_, IsFound);
        case TenantData::DISTINCTION_ACCESSORY: return ListOf(apdat.accessoryData_, IsFound);
        default: return {};
    }
}

// Collected anew on each call, so the count in the information window and the rows of the resident
// list each show the state at their own Init.
WindowList HomeSeekers() {
    Vector<Ref<CharacterData>> seekers;
    TenantData::EnumerateMyHomeChara(seekers);
    return ListOf(seekers);
}

// value1_ is the kind of shop.
bool SubForm::Init_tenantEquipList() {
    ary1 = KnownGoods(value1_);
    // The order comes from older_ and not from the record ids. The information window just counts
    // the goods, so it leaves them unsorted.
    ExchangeSort<EquipmentData>(ary1, [](const EquipmentData& piece) { return piece.older_; });
    return true;
}

bool SubForm::Update_tenantEquipList() {
    MoveListCursor(*this, ary1, GOODS_LAYOUT.rows);
    StepByLeftRight(page_, PAGE_COUNT);
    // Both keys leave the list. The refresh waits until then, so the marks that DrawGoodsRow takes
    // from new_ can be seen while the window is open.
    if (IsDecidePushed() || IsBackPushed()) {
        UserData::RefreshNewEquipParts(value1_);
        return Pop();
    }
    // The test for an empty list protects the read of ary1[select_] below: a shop may have no
    // found goods yet.
    if (!apdat_->IsPushSoftLabel(AppData::SOFT_INFO) || ary1.IsEmpty()) return true;
    const Ref<SubForm> info = New<SubForm>(TYPE_EQUIP_INFO_FROM_TENANT, KindOf(value1_).slot);
    // The details window gets the slot as its value1_ and the piece's id as value2_; an id alone
    // would not tell which kind of equipment is meant.
    info->value2_ = ary1[select_].As<EquipmentData>()->id_;
    return Push(info);
}

void SubForm::Draw_tenantEquipList(Graphics& g) {
    const GoodsKind kind = KindOf(value1_);
    DrawPagedListWindow(*this, g, LT(u"売り物 <0>/2", page_ + 1));
    DrawColumnHead(g, u"名前", 30);
    if (page_ == PAGE_PRICES) {
        DrawColumnHead(g, u"価格", 193, Graphics::ANCHOR_CENTER);
    } else {
        // Icon 0 belongs to the left column and icon 1 to the right, in the order in which
        // DrawGoodsRow goes through params.
        Draw_icon(g, 134, 67, ICON_EQUIPPARAM, kind.params[0]);
        Draw_icon(g, 181, 67, ICON_EQUIPPARAM, kind.params[1]);
    }
    for (const ListRow& row : VisibleRows(*this, ary1, GOODS_LAYOUT)) DrawGoodsRow(g, row, kind, page_);
    DrawScrollBar(*this, g, ary1, 111, GOODS_LAYOUT.rows);
    // The tab separates the two arguments: the count fills <0> and the name of the goods fills
    // <1>.
    Draw_btmMsg(g, LT(u"<0>種類の<1>を販売中", Concat(ary1.Size(), u'\t', GoodsName(value1_))), 197, false, false);
}

bool SubForm::Init_tenantResidentList() {
    ary1 = HomeSeekers();
    // With nobody to choose, an event takes the window's place, so Update_tenantResidentList can
    // read the selected row without a test.
    return ary1.IsEmpty() ? CloseWithEvent(AppData::EVENT_RESIDENT_NONE) : true;
}

bool SubForm::Update_tenantResidentList() {
    MoveListCursor(*this, ary1);
    if (!IsDecidePushed()) return IsBackPushed() ? Pop() : true;
    const Ref<CharacterData> resident = ary1[select_].As<CharacterData>();
    // Asked before MoveIn, which spends the money and tears down the plot. Without enough money an
    // event is started and the plot stays as it is.
    if (!apdat_->ChPayMoney(resident->needMyHomeCost_)) {
        apdat_->ExecEvent(AppData::EVENT_NONE_MONEY);
        return false;
    }
    MoveIn(*this, resident);
    return true;
}

void SubForm::Draw_tenantResidentList(Graphics& g) {
    DrawListWindow(g, u"入居者選択");
    DrawColumnHead(g, u"名前", 30);
    DrawColumnHead(g, u"費用", 192, Graphics::ANCHOR_CENTER);
    // Shows needMyHomeCost_ in each row, the same amount that is checked and paid on choosing.
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawSeekerRow(g, row);
    DrawScrollBar(*this, g, ary1);
    Draw_btmMsg(g, u"入居希望者を選択してください", 197, false, false);
}
