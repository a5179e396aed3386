// The recipes of the magic pot: their list, the notice of a new one, and the making of a product.
#include "game/data/CharacterData.h"
#include "game/data/EquipmentData.h"
#include "game/data/ItemData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"

namespace {

// Lists the magic pot's recipes and, in a second window, announces a new recipe or makes its
// product. ChooseRecipe passes the selected recipe on in magicPotRecipe_, and type_ tells the
// second window which of its two tasks it has. ProductOf turns items, equipment and facilities
// into one description that both windows draw. Costs are held against the village's points in
// mpotParam_; Create deducts them and delivers the product in the way its kind requires.
enum { PAGE_STOCK, PAGE_COSTS, PAGE_COUNT };

// A press that was meant for the window before is not taken for an answer.
constexpr int FIRST_ANSWER_FRAME = 7;

// The common form of whatever a recipe makes. The defaults stand for a recipe of unknown type,
// which is drawn with an empty name.
struct Product {
    String name;
    int iconMode = SubForm::ICON_ITEM;
    int icon = 0;
    bool obtained = false;  // never true of an item, which can be made again and again
};

// Null unless the recipe makes equipment.
Ref<EquipmentData> PieceMadeBy(const MagicPotRecipe& recipe) {
    // objDataId_ counts within its own kind, so the same number means different pieces for a
    // weapon and an accessory.
    switch (recipe.objType_) {
        case MagicPotRecipe::TYPE_WEAPON: return PieceOf(CharacterData::EPID_WEAPOM, recipe.objDataId_);
        case MagicPotRecipe::TYPE_ARMOUR: return PieceOf(CharacterData::EPID_ARMOUR1, recipe.objDataId_);
        case MagicPotRecipe::TYPE_ACCESSORY: return PieceOf(CharacterData::EPID_ACCESSORY, recipe.objDataId_);
        default: return nullptr;
    }
}

Product Describe(const ItemData& item) {
    return {item.name_, SubForm::ICON_ITEM_BACK, item.icon_};
}

Product Describe(const EquipmentData& piece, int iconMode) {
    // Equipment counts as obtained once found, which is why Create only has to change the piece's
    // state.
    return {piece.name_, iconMode, piece.icon_, IsFound(piece)};
}

Product Describe(const TenantData& facility) {
    // A facility counts as obtained when the village has it, not merely when it is known.
    return {facility.name_, SubForm::ICON_TENANTINFO, facility.icon_, facility.state_ == TenantData::STATE_HAVE};
}

Product ProductOf(const MagicPotRecipe& recipe) {
    const AppData& apdat = AppData::GetInstance();
    switch (recipe.objType_) {
        case MagicPotRecipe::TYPE_ITEM: return Describe(*apdat.itemData_[recipe.objDataId_]);
        // PieceMadeBy cannot be null in these three cases, because it handles the same types.
        case MagicPotRecipe::TYPE_WEAPON: return Describe(*PieceMadeBy(recipe), SubForm::ICON_WEAPON16);
        case MagicPotRecipe::TYPE_ARMOUR: return Describe(*PieceMadeBy(recipe), SubForm::ICON_ARMOUR16);
        case MagicPotRecipe::TYPE_ACCESSORY: return Describe(*PieceMadeBy(recipe), SubForm::ICON_ACCESSORY16);
        case MagicPotRecipe::TYPE_TENANT: return Describe(*apdat.tenantData_[recipe.objDataId_]);
        default: return {};
    }
}

int ElementValue(int element) {
    // The village's array holds other values too, so its elements start at MPOTP_M1, while a
    // recipe's array of the same name starts at 0.
    return UserData::GetInstance().mpotParam_[UserData::MPOTP_M1 + element];
}

void DrawCost(Graphics& g, int x, int y, const MagicPotRecipe& recipe, int element) {
    const int cost = recipe.mpotParam_[element];
    // Having exactly the cost is enough: 5 points against a cost of 5 are drawn plain, 4 against 5
    // in the colour of a loss.
    panel::DrawNumber(g, x, y, cost, ElementValue(element) < cost ? panel::DIGITS_LOSS : panel::DIGITS_PLAIN);
}

// The list

bool ChooseRecipe(SubForm& form, const Ref<MagicPotRecipe>& recipe) {
    // Nothing to do, so nothing to run again: the held debug key would repeat the update for ever.
    if (!IsFound(*recipe)) return true;
    const Product product = ProductOf(*recipe);
    // Equipment and facilities are made only once. Items are never marked as obtained and always
    // get through.
    if (product.obtained) return form.RefuseWithEvent(AppData::EVENT_MPOT_PREGETRECIPE, product.name);
    // Opened even when the points fall short, as that window is the one to say so.
    const Ref<SubForm> creation = New<SubForm>(SubForm::TYPE_DEVELMP_CREATE);
    creation->magicPotRecipe_ = recipe;
    return form.Push(creation);
}

void DrawListHeads(Graphics& g, int page) {
    const EnglishFontSize size(g, 11);
    DrawColumnHead(g, u"つくるもの", 26);
    if (page == PAGE_STOCK) return DrawColumnHead(g, u"所持数", 168);
    for (int element = 0; element < UserData::MPOTP_ELEMENTNUM; ++element) {
        SubForm::Draw_icon(g, 107 + 28 * element, 67, SubForm::ICON_MAGICPOT, element);
    }
}

void DrawStock(Graphics& g, int y, const Ref<MagicPotRecipe>& recipe, const Product& product) {
    AppData& apdat = AppData::GetInstance();
    // Red warns of a product that is still to be had but cannot be paid for. One already obtained
    // stays black whatever the points.
    const bool outOfReach = !product.obtained && !UserData::GetInstance().ChPayMagicPotPoint(recipe);
    g.SetColor(outOfReach ? SubForm::SC_WINDOW_RED : SubForm::SC_WINDOW_BLACK);
    g.DrawString(product.name, 46, y + 2);
    // Items show how many are in stock and return here; the words for obtained or not are for
    // things made once.
    if (recipe->objType_ == MagicPotRecipe::TYPE_ITEM) {
        return apdat.Draw_multiValue(g, 206, y + 3, apdat.itemData_[recipe->objDataId_]->haveNum_, panel::DIGITS_GAIN);
    }
    const EnglishFontSize size(g, 10);
    if (product.obtained) return DrawLabel(g, u"取得済み", ByLanguage(186, 183), y + 2, Graphics::ANCHOR_CENTER);
    g.SetColor(SubForm::SC_WINDOW_GRAY);
    g.DrawString(u"未取得", ByLanguage(186, 182), y + 2, Graphics::ANCHOR_CENTER);
}

void DrawRecipeRow(Graphics& g, const ListRow& row, int page) {
    const Ref<MagicPotRecipe> recipe = row.item.As<MagicPotRecipe>();
    if (row.selected) {
        g.SetColor(SubForm::SC_WINDOW_SELECT);
        g.FillRect(ByLanguage(19, 21), row.y, ByLanguage(191, 194), 16);
    }
    DrawRowHand(g, row, 17);
    AddRowTouch(g, row, -1);
    // Comes before ProductOf, so an unknown recipe gives away neither name nor icon. The row can
    // still be selected and touched, but ChooseRecipe ignores it.
    if (!IsFound(*recipe)) return DrawUnknownName(g, 26, row.y + 2);

    const Product product = ProductOf(*recipe);
    SubForm::Draw_icon(g, 26, row.y, product.iconMode, product.icon);
    if (page == PAGE_STOCK) return DrawStock(g, row.y, recipe, product);
    for (int element = 0; element < UserData::MPOTP_ELEMENTNUM; ++element) {
        DrawCost(g, 123 + 28 * element, row.y + 3, *recipe, element);
    }
}

// One recipe

void Create(SubForm& form, const Ref<MagicPotRecipe>& recipe) {
    AppData& apdat = *form.apdat_;
    // Takes the points without checking them; Update_magicPotRecipe has done that just before.
    form.udat_->SubMagicPotPoint(recipe);
    apdat.ExecEvent(AppData::EVENT_MPOT_CREATE, recipe->name_);
    if (recipe->objType_ == MagicPotRecipe::TYPE_ITEM) {
        apdat.itemData_[recipe->objDataId_]->AddItem(1);
    } else if (recipe->objType_ == MagicPotRecipe::TYPE_TENANT) {
        // A facility is handed over by a window of its own, while an item is added to the stock
        // and a piece of equipment marked as found on the spot.
        const Ref<SubForm> reward = New<SubForm>(SubForm::TYPE_GET_OBJ);
        reward->getObjType_ = SubForm::ITEMGETTYPE_TENANT;
        reward->getObjValue_ = apdat.tenantData_[recipe->objDataId_]->id_;
        form.Push(reward);
    } else if (const Ref<EquipmentData> piece = PieceMadeBy(*recipe)) {
        piece->ChangeState(BaseData::STATE_FINDED);
    }
}

// What the window says of its recipe. The particle joins the product's name to the message.
struct Verdict {
    String particle;
    String message;
    String button;
};

Verdict VerdictOf(const SubForm& form) {
    // The notice is tested first, so a new recipe is announced without a word about missing
    // points.
    if (form.type_ == SubForm::TYPE_DEVELMP_GETRECIPE) return {u"が", u"作成可能になりました!", u"了解"};
    if (form.udat_->ChPayMagicPotPoint(form.magicPotRecipe_)) return {u"を", u"作成しますか", u"作成する!"};
    return {u"", u"魔法ﾎﾟｲﾝﾄがたりません", u"了解"};
}

void DrawProductLine(Graphics& g, const Product& product, const String& particle) {
    // The icon takes 20 pixels and a particle 14 more. A name 60 wide with a particle gives half =
    // 47: icon at 73, name from 93 to 153, particle at 155.
    const int half = (g.StringWidth(product.name) + (particle.IsEmpty() ? 20 : 34)) / 2;
    SubForm::Draw_icon(g, 120 - half, 90, product.iconMode, product.icon);
    DrawLabel(g, product.name, 140 - half, 93);
    if (!particle.IsEmpty()) DrawLabel(g, particle, 108 + half, 93);
}

void DrawCostGrid(Graphics& g, const MagicPotRecipe& recipe) {
    for (int element = 0; element < UserData::MPOTP_ELEMENTNUM; ++element) {
        // Two columns, filled row by row: element 3 lies at x = 131, y = 153.
        const int x = 34 + 97 * (element % 2);
        const int y = 135 + 18 * (element / 2);
        SubForm::Draw_icon(g, x, y, SubForm::ICON_MAGICPOT, element);
        {
            // The English names are wider than the Japanese, and a cost of three digits follows them.
            const EnglishFontSize size(g, 10);
            DrawBlueLabel(g, UserData::MPOTP_ELEMENTNAME[element], x + 18, y + 2);
        }
        // An element that costs nothing keeps its name but shows no number, unlike the list's cost
        // page, which prints the zero.
        if (recipe.mpotParam_[element] > 0) DrawCost(g, x + 68, y + 3, recipe, element);
    }
}

}  // namespace

bool SubForm::Init_magicPotRecipeSelect() {
    // FLAG_RECIPE decides whether a recipe is listed at all; whether it has been found decides
    // only if its row is readable.
    ary1 = ListOf(apdat_->magicPotRecipe_,
                  [](const MagicPotRecipe& recipe) { return recipe.Check(MagicPotRecipe::FLAG_RECIPE); });
    return true;
}

bool SubForm::Update_magicPotRecipeSelect() {
    MoveListCursor(*this, ary1);
    StepByLeftRight(page_, PAGE_COUNT);
    if (!IsDecidePushed()) return IsBackPushed() ? Pop() : true;
    // The list may be empty here, as Init does not close the window for it, so the row is read
    // only after this test.
    return ary1.IsEmpty() ? true : ChooseRecipe(*this, ary1[select_].As<MagicPotRecipe>());
}

void SubForm::Draw_magicPotRecipeSelect(Graphics& g) {
    DrawPagedListWindow(*this, g, LT(u"レシピ選択 <0>/2", page_ + 1));
    DrawListHeads(g, page_);
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawRecipeRow(g, row, page_);
    DrawScrollBar(*this, g, ary1, 110);
    for (int element = 0; element < UserData::MPOTP_ELEMENTNUM; ++element) {
        const int x = 61 + 50 * element;
        Draw_icon(g, x - 42, 197, ICON_MAGICPOT, element);
        panel::DrawNumber(g, x, 201, ElementValue(element), panel::DIGITS_PLAIN);
    }
}

bool SubForm::Update_magicPotRecipe() {
    // Only the decide key has to wait for FIRST_ANSWER_FRAME; the back key closes the window at
    // once.
    if (!IsDecidePushed() || frame_ < FIRST_ANSWER_FRAME) return IsBackPushed() ? Pop() : true;
    // Accepting the notice marks the recipe as found, which is what the list checks before it
    // shows or offers it.
    if (type_ == TYPE_DEVELMP_GETRECIPE) magicPotRecipe_->ChangeState(BaseData::STATE_FINDED);
    else if (udat_->ChPayMagicPotPoint(magicPotRecipe_)) Create(*this, magicPotRecipe_);
    // Closes after the notice, after the making, and also when the points fall short, in which
    // case nothing has changed.
    return Pop();
}

void SubForm::Draw_magicPotRecipe(Graphics& g) {
    // Worked out anew for each drawing from the same test the update uses, so the button's words
    // match what a press will do.
    const Verdict verdict = VerdictOf(*this);
    apdat_->DrawWindow(g, DEF_WSIZE_W9, DEF_WSIZE_H9, 0, u"レシピ作成");
    apdat_->DrawBox(g, 17, 73, 219, 169);
    DrawProductLine(g, ProductOf(*magicPotRecipe_), verdict.particle);
    DrawCenteredLabel(g, verdict.message, 113);
    DrawCostGrid(g, *magicPotRecipe_);
    Draw_btmMsg(g, verdict.button, 181);
}
