// The choice of a present for an adventurer, its confirmation, and what giving it changes. The pages of the list are
// the four equipment slots and then the items.
#include <utility>

#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/WeaponData.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/world/WorldAccess.h"

namespace {

// Lets the player give an adventurer equipment or an item and applies what follows from it. In
// Update_charaPresentItemSelect an item is given at once, while a piece goes through OfferPiece,
// which checks the money and pushes a confirmation kept in subForm_. After that window closes, the
// next update reads its result_, and on a yes pays and calls SetPresentParam, which hands the
// present over, scores it and pushes the windows that show the effect. Offer, payment and
// hand-over each read the selected entry anew, so page_ and select_ must not move between them.
enum { RESULT_CONFIRMED, RESULT_DECLINED };

// Goes to both the cursor movement and the scroll correction, which have to agree on the height of
// the list.
constexpr int PRESENT_ROWS = 4;
// Takes the place of a price: the piece comes out of the player's own stock and costs no money.
constexpr int FROM_STOCK = -1;

bool IsItemPage(const SubForm& form) {
    return form.page_ == CharacterData::PRESENT_ITEM;
}

// The list must have an entry at select_. Update_charaPresentItemSelect makes sure of that with
// onRow.
const WindowItem& Selected(const SubForm& form) {
    return form.arys[form.page_][form.select_];
}

// Of the selected piece, or FROM_STOCK.
int PresentPrice(const SubForm& form) {
    // The default serves the remaining slots, which all hold armour. An item is no piece, so this
    // must not be called on the item page.
    switch (form.page_) {
        case CharacterData::PRESENT_WEAPON: return Selected(form).As<WeaponData>()->GetPresentPrice();
        case CharacterData::PRESENT_ACCESSORY: return Selected(form).As<AccessoryData>()->GetPresentPrice();
        default: return Selected(form).As<ArmourData>()->GetPresentPrice();
    }
}

// A window about the selected piece.
Ref<SubForm> MakePieceWindow(const SubForm& form, int type) {
    // For equipment the page number is also the slot number, so page_ can be passed as the slot.
    const Ref<SubForm> window = New<SubForm>(type, form.page_);
    window->value2_ = Selected(form).As<EquipmentData>()->id_;
    window->charaData_ = form.charaData_;
    return window;
}

bool OfferPiece(SubForm& form) {
    const int price = PresentPrice(form);
    // Only checks that the money is there. It is taken in PayForPiece after the confirmation, so
    // declining costs nothing.
    if (price != FROM_STOCK && !form.apdat_->ChPayMoney(price)) return form.RefuseWithEvent(AppData::EVENT_NONE_MONEY);
    // The offer alone ends the piece's new mark, even if the player then declines.
    Selected(form).As<EquipmentData>()->new_ = false;
    // Kept so that its result_ can still be read after the window has been popped.
    form.subForm_ = MakePieceWindow(form, SubForm::TYPE_CHARA_PRESENT_ITEMSELECT_INFO);
    return form.Push(form.subForm_);
}

void PayForPiece(const SubForm& form) {
    // The price is asked for again, not remembered from the offer. FROM_STOCK lowers the count by
    // one; any other value is subtracted as money.
    const int price = PresentPrice(form);
    if (price == FROM_STOCK) --Selected(form).As<EquipmentData>()->haveNum_;
    else form.apdat_->SubMoney(price, UserData::RECORD_ID_CHARA);
}

// Sets the one of the window's four record fields that belongs to the category, and clears the others.
void SetPresent(SubForm& window, const Ref<BaseData>& present) {
    // RefCast yields null for a record of another kind. Later steps use itemData_ to tell an item
    // from a piece, so leftovers of an earlier present must not remain.
    window.itemData_ = RefCast<ItemData>(present);
    window.weaponData_ = RefCast<WeaponData>(present);
    window.armourData_ = RefCast<ArmourData>(present);
    window.accessoryData_ = RefCast<AccessoryData>(present);
}

// These two hand the present over and return its score.
int GiveItem(CharacterData& adventurer, const ItemData& item) {
    if (item.type3_ == ItemData::PRESENTTYPE_MAGICLEARN) adventurer.magicLearn_[item.magicIndex_] = true;
    // How well an item is received depends on the job, which holds a rating for each type2_.
    return UserData::GetUpParamEva_Item(adventurer.GetJob()->presentItemType_[item.type2_], item.rankQuest_);
}

int GivePiece(const SubForm& form, int slot, const EquipmentData& piece) {
    // Read before SetWeapon or SetArmour replaces it, because the score compares the old rank with
    // the new one. An empty slot counts as rank 0.
    const Ref<EquipmentData> worn = WornPiece(*form.charaData_, slot);
    const int score = UserData::GetUpParamEva(worn ? worn->rankQuest_ : 0, piece.rankQuest_,
                                              form.charaData_->GetJob()->presentType_, piece.presentType_);
    if (slot == CharacterData::EPID_WEAPOM) CharacterData::SetWeapon(form.chara_, form.charaData_, piece.id_);
    else CharacterData::SetArmour(form.chara_, form.charaData_, slot, piece.id_);
    return score;
}

// Null when the present has changed no parameter. An item raises its ability only here.
Ref<SubForm> MakeEffectWindow(const SubForm& form, const Array<int>& wornBefore) {
    if (form.itemData_) {
        // Relies on the order of the PRESENTTYPE_ constants: those after PRESENTTYPE_LUCK raise no
        // ability and get no effect window.
        if (form.itemData_->type3_ > ItemData::PRESENTTYPE_LUCK) return nullptr;
        CharacterData::SetCharaPresentItemParam(form.charaData_, form.itemData_);
        const Ref<SubForm> effect = New<SubForm>(SubForm::TYPE_CHARA_ITEM_EFFECT);
        effect->itemData_ = form.itemData_;
        return effect;
    }
    const Array<int> wornNow = form.charaData_->equipDataId_.Clone();
    // Giving the piece that is already worn leaves the id as it was, so there is nothing to apply
    // or to show.
    if (wornNow[form.page_] == wornBefore[form.page_]) return nullptr;
    CharacterData::SetCharaEquipParam(form.charaData_, wornBefore, wornNow);
    return MakePieceWindow(form, SubForm::TYPE_CHARA_EQUIP_EFFECT);
}

// The confirmation

void DrawPieceHead(Graphics& g, int center, int slot, const Ref<EquipmentData>& piece) {
    // The size has to be set before the name is measured below, or the centring would use the
    // wrong width.
    const EnglishFontSize size(g, 10);
    // Icon and name are centred as one, the icon taking 20. A name 40 wide around 65 starts at 65
    // - 60 / 2 = 35.
    const int x = center - (g.StringWidth(PieceName(piece)) + 20) / 2;
    DrawPieceIcon(g, x, 108, slot, piece);
    DrawLabel(g, PieceName(piece), x + 20, SubForm::En() ? 112 : 111);
}

void DrawParamChange(Graphics& g, int y, int param, int now, int next) {
    SubForm::Draw_icon(g, 34, y - 3, SubForm::ICON_EQUIPPARAM, param);
    SubForm::Draw_icon(g, 138, y - 3, SubForm::ICON_EQUIPPARAM, param);
    panel::DrawNumber(g, 96, y, now, panel::DIGITS_PLAIN);
    // Matters only if the values differ: 12 to 15 is drawn as a gain and 12 to 9 as a loss, while
    // equal values use the plain digits.
    const int changed = next > now ? panel::DIGITS_GAIN : panel::DIGITS_LOSS;
    panel::DrawNumber(g, 200, y, next, next == now ? panel::DIGITS_PLAIN : changed);
}

}  // namespace

void SubForm::SetPresentParam() {
    const Ref<BaseData> present = Selected(*this).As<BaseData>();
    // A copy, because the hand-over changes equipDataId_ itself. Without it MakeEffectWindow would
    // compare the new state with itself and find no difference.
    const Array<int> wornBefore = charaData_->equipDataId_.Clone();
    // Has to come before the score, which branches on itemData_.
    SetPresent(*this, present);
    const int score =
        itemData_ ? GiveItem(*charaData_, *itemData_) : GivePiece(*this, page_, *Selected(*this).As<EquipmentData>());
    const Int2 gains = UserData::GetUpParamutUpAndNicoNico(score);
    const Ref<SubForm> bonus = UserData::SetMedalParam(charaData_, gains[0], gains[1]);

    const Ref<SubForm> handOver = New<SubForm>(TYPE_CHARA_PRESENT_ANIME);
    SetPresent(*handOver, present);
    handOver->chara_ = chara_;
    handOver->presentEva_ = score;
    handOver->presentMsg_ = UserData::GetUpParamMsg(score);
    // Each lands directly above the list, so they show in this order.
    for (const Ref<SubForm>& window : {handOver, MakeEffectWindow(*this, wornBefore), bonus}) {
        // The effect window is missing when no parameter changed, and the bonus may be null as
        // well.
        if (!window) continue;
        window->charaData_ = charaData_;
        Push(window);
    }
    // The figure in the world keeps its own weapon id, which is brought in line here. If the
    // adventurer is not found there, nothing needs updating.
    if (const Ref<Character2> agent = world::FindAdventurer(charaData_->id_)) {
        agent->weaponId_ = charaData_->equipDataId_[CharacterData::EPID_WEAPOM];
    }
}

bool SubForm::Init_charaPresentItemSelect() {
    world::ExecEventOnce(AppData::EVENT_FIRST_PRESENTSELECT);
    // One list for each page, so that page_ can index arys directly.
    arys = Array<WindowList>(CharacterData::PRESENT_MAX);
    for (int slot = 0; slot < EQUIPMENT_SLOTS; ++slot) {
        arys[slot] = KnownPieces(slot);
        SortAsCatalogue(arys[slot]);
    }
    arys[CharacterData::PRESENT_ITEM] = HeldItems();
    return true;
}

bool SubForm::Update_charaPresentItemSelect() {
    // Taking the window out of subForm_ means its answer is handled once; otherwise each later
    // update would pay for and give the piece again. After a refusal the method goes on as an
    // ordinary update.
    const Ref<SubForm> confirmation = std::exchange(subForm_, nullptr);
    if (confirmation && confirmation->result_ == RESULT_CONFIRMED) {
        // Paid first, so the price is worked out while the adventurer still wears the old piece.
        PayForPiece(*this);
        SetPresentParam();
        UserData::RefreshNewItem();
        return false;
    }
    // The information key works for equipment only. Its label goes away on the item page, in line
    // with the test at the end of this method.
    if (TurnListPage(*this))
        OfferSoftKeys(IsItemPage(*this) ? AppData::SOFT_NONE : AppData::SOFT_INFO, AppData::SOFT_MODORU);
    WindowList& list = arys[page_];
    MoveListCursor(*this, list, PRESENT_ROWS);

    // Fails on an empty list too, which keeps both the decision and the information key from
    // reading an entry that does not exist.
    const bool onRow = select_ < list.Size();
    if (IsDecidePushed() && onRow) {
        if (!IsItemPage(*this)) return OfferPiece(*this);
        // Must come before PresentItem, which is given the itemData_ that this call sets.
        SetPresentParam();
        UserData::PresentItem(itemData_, list);
        // PresentItem was handed the list, so the scroll position is fitted to it again.
        Update_scrollValue(list, PRESENT_ROWS);
        UserData::RefreshNewItem();
        return true;
    }
    if (IsBackPushed()) {
        UserData::RefreshNewItem();
        return Pop();
    }
    if (!apdat_->IsPushSoftLabel(AppData::SOFT_INFO) || IsItemPage(*this) || !onRow) return true;
    return Push(MakePieceWindow(*this, TYPE_EQUIP_INFO_FROM_PRESENT));
}

void SubForm::Draw_charaPresentItemSelect(Graphics& g) {
    UserData::Draw_presentSelectItem(g, select_, page_, charaData_, arys, scrollValue_, *this);
}

bool SubForm::Update_charaPresentItemSelectInfo() {
    // result_ is set before the pop, because the list reads it in its next update. Any other input
    // leaves the window open.
    if (IsDecidePushed()) result_ = RESULT_CONFIRMED;
    else if (IsBackPushed()) result_ = RESULT_DECLINED;
    else return true;
    return Pop();
}

// value1_ is the slot, and value2_ the piece on offer.
void SubForm::Draw_charaPresentItemSelectInfo(Graphics& g) {
    const Ref<EquipmentData> worn = WornPiece(*charaData_, value1_);
    const Ref<EquipmentData> offered = PieceOf(value1_, value2_);
    apdat_->DrawWindow(g, 220, 136, 0, u"プレゼント");
    apdat_->DrawBox(g, 17, 90, 219, 168);
    DrawCenteredLabel(g, u"プレゼントで装備変更", 85);
    DrawPieceHead(g, 65, value1_, worn);
    DrawPieceHead(g, 169, value1_, offered);
    const Int2 params = MainParams(value1_);
    for (int row = 0; row < params.Length(); ++row) {
        const int param = params[row];
        // An empty slot counts as 0 in each parameter, so a first piece shows its full values as
        // the change. The rows stand at 140 and 160.
        DrawParamChange(g, 140 + 20 * row, param, worn ? worn->eq_param_[param] : 0, offered->eq_param_[param]);
    }
    DrawChangeArrows(g, 153, frame_);
    Draw_btmMsg(g, u"プレゼントする", 181);
}
