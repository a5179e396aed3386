// One piece of equipment at a time: of those that an adventurer wears, that a shop sells, or that can be given. Each
// entry of ary1 is a page.
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"

namespace {

enum { ENTRY_SLOT, ENTRY_ID };

void AddPage(SubForm& form, int slot, int id, bool showFirst) {
    if (showFirst) form.page_ = form.ary1.Size();
    form.ary1.AddElement(Array<int>{slot, id});
}

// An armour shop sells for both armour slots.
WindowList PiecesOnShow(const SubForm& form, int slot) {
    const bool armour = slot == CharacterData::EPID_ARMOUR1 || slot == CharacterData::EPID_ARMOUR2;
    if (armour && form.type_ == SubForm::TYPE_EQUIP_INFO_FROM_TENANT) return ListOf(form.apdat_->armourData_, IsFound);
    return KnownPieces(slot);
}

void DrawFrame(SubForm& form, Graphics& g) {
    constexpr int WIDTH = SubForm::DEF_WSIZE_W5;
    constexpr int HEIGHT = SubForm::DEF_WSIZE_H5;
    if (form.ary1.Size() == 1 && form.type_ != SubForm::TYPE_EQUIP_INFO_FROM_TENANT) {
        form.apdat_->DrawWindow(g, WIDTH, HEIGHT, 0, u"装備情報");
    } else {
        const String title = MyFormBase::LT(u"装備情報 <0>/<1>", Concat(form.page_ + 1, u'\t', form.ary1.Size()));
        form.apdat_->DrawWindow(g, WIDTH, HEIGHT, 0, title);
        form.Draw_titleBarArrow(g, WIDTH, HEIGHT);
    }
    form.apdat_->DrawBox(g, 42, 95, 197, 177);
}

}  // namespace

// value1_ is the slot to show first.
bool SubForm::Init_equipInfo() {
    for (int slot = 0; slot < EQUIPMENT_SLOTS; ++slot) {
        if (const Ref<EquipmentData> piece = WornPiece(*charaData_, slot))
            AddPage(*this, slot, piece->id_, slot == value1_);
    }
    return ary1.IsEmpty() ? Pop() : true;
}

// value1_ is the slot, and value2_ the piece to show first.
bool SubForm::Init_equipInfoOfKind() {
    WindowList pieces = PiecesOnShow(*this, value1_);
    SortAsCatalogue(pieces);
    for (const WindowItem& piece : pieces) {
        const int id = piece.As<EquipmentData>()->id_;
        AddPage(*this, value1_, id, id == value2_);
    }
    return ary1.IsEmpty() ? Pop() : true;
}

bool SubForm::Update_equipInfo() {
    StepByLeftRight(page_, ary1.Size());
    return IsDecidePushed() || IsBackPushed() ? Pop() : true;
}

void SubForm::Draw_equipInfo(Graphics& g) {
    const Array<int> entry = ary1[page_].As<Array<int>>();
    const Ref<EquipmentData> piece = PieceOf(entry[ENTRY_SLOT], entry[ENTRY_ID]);
    DrawFrame(*this, g);
    DrawPieceIcon(g, 49, 88, entry[ENTRY_SLOT], piece);
    DrawLabel(g, piece->name_, 69, 91);
    apdat_->Draw_money(g, 189, 92, piece->price_, panel::DIGITS_PLAIN);
    for (int param = 0; param < CharacterData::EP_NAME.Length(); ++param) {
        const int y = 112 + 18 * param;
        Draw_icon(g, 53, y, ICON_EQUIPPARAM, param);
        if (piece->eq_param_[param] > 0)
            apdat_->Draw_plusValue(g, 184, y + 3, piece->eq_param_[param], panel::DIGITS_PLAIN);
    }
    AddTouchAnywhere();
}
