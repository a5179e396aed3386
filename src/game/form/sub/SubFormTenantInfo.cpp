// The information on one facility: one that stands in the village, or the preview of a kind.
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MapchipData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubFormList.h"
#include "game/form/sub/SubFormTenantLists.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

namespace {

// Shows one facility in a window whose content and decide action depend on the kind that InfoKind
// works out. Init_tenantInfo fills ary1 with the goods or home seekers to count and ary2 with the
// neighbours' bonuses. Ordinary shops standing in the village also get a second page, which lists
// those bonuses. A preview has tenantData_ but no tenant_, so code that needs the standing
// facility first asks IsPreview or tests tenant_. Deciding closes a preview; otherwise it follows
// a resident or opens a further list for the same facility.
enum { PAGE_SUMMARY, PAGE_BONUS, PAGE_COUNT };

constexpr int MODE_PREVIEW = 1;  // in value1_
constexpr int STATUS_Y = 172;

// value1_ carries the mode that MakeTenantPreview hands to the constructor.
bool IsPreview(const SubForm& form) {
    return form.value1_ == MODE_PREVIEW;
}

// The order of the tests matters. A home is recognised by its type before its distinction is
// looked at, and the distinctions go before TYPE_MAPOBJ, so a map object that sells equipment
// counts as an equipment shop. Whatever is left is an ordinary shop.
int InfoKind(const TenantData& facility) {
    if (facility.type_ == TenantData::TYPE_MYHOME) return TenantData::TENANTINFO_TYPE_MYHOME;
    if (SellsEquipment(facility.distinctionIndex_)) return TenantData::TENANTINFO_TYPE_EQUIP;
    if (facility.distinctionIndex_ == TenantData::DISTINCTION_RESIDENT) return TenantData::TENANTINFO_TYPE_RESIDENT;
    if (facility.type_ == TenantData::TYPE_MAPOBJ) return TenantData::TENANTINFO_TYPE_PLANT;
    return TenantData::TENANTINFO_TYPE_TENANT;
}

// Update_tenantInfo and Draw_tenantInfo both ask this, so the page can be turned exactly when the
// paged window frame is drawn.
bool HasBonusPage(const SubForm& form) {
    return !IsPreview(form) && InfoKind(*form.tenantData_) == TenantData::TENANTINFO_TYPE_TENANT;
}

// Null for an empty house, and in a preview.
Ref<CharacterData> Resident(const SubForm& form) {
    if (!form.tenant_ || form.tenant_->myHomeCharaDataId_ < 0) return nullptr;
    return form.apdat_->characterData_[form.tenant_->myHomeCharaDataId_];
}

// Needs tenant_, which holds because Decide has already returned for a preview. If no adventurer
// is found for the id, the camera keeps its state and Decide just closes the window.
void FollowResident(SubForm& form) {
    const Ref<Character2> resident = world::FindAdventurer(form.tenant_->myHomeCharaDataId_);
    if (!resident) return;
    Camera& camera = *form.apdat_->camera;
    // The target is put in place before either state changes, and subTenant_ is cleared so that
    // the adventurer is the one target left when the chase starts.
    camera.subPlayer_ = resident;
    camera.subTenant_ = nullptr;
    form.apdat_->frmGame_->ChangeState(GameForm::STATE_CHASE_CHARA);
    camera.ChangeState(Camera::STATE_CHASE);
}

// The new window refers to the same facility as this one. The item choice and the resident list
// work on tenant_ directly, so it has to be handed on here.
bool OpenForFacility(SubForm& form, int type) {
    const Ref<SubForm> window = New<SubForm>(type);
    window->tenant_ = form.tenant_;
    window->tenantData_ = form.tenantData_;
    return form.Push(window);
}

// Acts on the facility's kind, with the same InfoKind that DrawSummary uses, so that the button's
// caption and the action belong together.
bool Decide(SubForm& form) {
    if (IsPreview(form)) return form.Pop();
    // The bonus page has no action, so the press is taken and the window stays open.
    if (form.page_ == PAGE_BONUS) return true;
    switch (InfoKind(*form.tenantData_)) {
        case TenantData::TENANTINFO_TYPE_MYHOME: FollowResident(form); return form.Pop();
        case TenantData::TENANTINFO_TYPE_EQUIP:
            // The distinction becomes value1_ of the list, which picks its goods by it.
            return form.Push(New<SubForm>(SubForm::TYPE_TENANT_EQUIPLIST, form.tenantData_->distinctionIndex_));
        case TenantData::TENANTINFO_TYPE_RESIDENT: return OpenForFacility(form, SubForm::TYPE_TENANT_RESIDENT_LIST);
        case TenantData::TENANTINFO_TYPE_TENANT: return OpenForFacility(form, SubForm::TYPE_TENANT_ITEMSELECT);
        // Decorations come here: there is nothing to open, and the back key closes the window.
        default: return true;
    }
}

// The summary page

void DrawPane(Graphics& g, int x, int y, int width, int height, int outline, int fill) {
    // The fill starts one pixel inside the outline and is one pixel smaller each way, so the
    // outline stays visible. A pane of 97 by 74 gets a fill of 96 by 73.
    g.SetColor(outline);
    g.DrawRect(x, y, width, height);
    g.SetColor(fill);
    g.FillRect(x + 1, y + 1, width - 1, height - 1);
}

void DrawNameAndPicture(Graphics& g, const TenantData& facility, int pictureX) {
    SubForm::Draw_icon(g, 21, 66, SubForm::ICON_TENANTINFO, facility.icon_);
    {
        // The block ends the font size with the name, before the picture is drawn.
        const EnglishFontSize size(g, 11);
        DrawColumnHead(g, facility.name_, 41);
    }
    DrawPane(g, pictureX, 88, 97, 74, Graphics::GetColorOfRGB(181, 219, 166), Graphics::GetColorOfRGB(219, 249, 207));
    // One pixel larger than the pane's width and height, to take in the outline's far edges. Parts
    // of the facility's picture that reach beyond the pane are cut off.
    const ClipScope clip(g, pictureX, 88, 98, 75);
    MapchipData::DrawMapchip2(g, pictureX + 49, 125, facility.mapchipDataId_, 0);
}

// With what the neighbours add, where the shop stands in the village.
int ShownParam(const SubForm& form, int param) {
    // The preview branch must not ask for the bonus, as it has no tenant_ to pass.
    const TenantData& shop = *form.tenantData_;
    return IsPreview(form) ? shop.GetTenantParam(param) : shop.GetTenantParamAndBonus(param, form.tenant_);
}

// Compares the value with the neighbours' bonus included, so a shop can reach the limit through
// its surroundings. The test is >= because the sum may pass the limit. A preview never gets the
// mark.
bool IsAtLimit(const SubForm& form, int param) {
    return !IsPreview(form) && ShownParam(form, param) >= form.tenantData_->GetTenantParamLimit(param);
}

void DrawShopPrice(const SubForm& form, Graphics& g) {
    {
        const EnglishFontSize size(g, 10);
        DrawBlueLabel(g, u"価格", ByLanguage(136, 133), ByLanguage(69, 70));
    }
    if (IsAtLimit(form, TenantData::TP_PRICE)) DrawMaxMark(g, 160, 72);
    form.apdat_->Draw_money(g, 223, 70, ShownParam(form, TenantData::TP_PRICE), panel::DIGITS_PLAIN);
}

void DrawShopLevel(Graphics& g, int level) {
    DrawCommonImage(g, 25, 151, AppData::RESCOM_IMG_WND_LV);
    // At the highest level the mark takes the number's place, unlike for price and parameters,
    // where mark and number stand side by side.
    if (level >= TenantData::TENANTLV_MAX) return DrawMaxMark(g, ByLanguage(44, 46), 154);
    panel::DrawNumber(g, ByLanguage(53, 55), 151, level, panel::DIGITS_GAIN);
}

// param serves twice, as the index of the label in TENANTITEM_NAME and as the parameter to read,
// so both must keep the same numbering.
void DrawShopParam(const SubForm& form, Graphics& g, int param, int y) {
    const EnglishFontSize size(g, 8);
    DrawBlueLabel(g, TenantData::TENANTITEM_NAME[param], ByLanguage(136, 130), y - ByLanguage(3, 1));
    if (IsAtLimit(form, param)) DrawMaxMark(g, 160, y);
    panel::DrawNumber(g, ByLanguage(205, 207), y - 3, ShownParam(form, param), panel::DIGITS_PLAIN);
}

// What a visit does for an adventurer, in stars.
void DrawVisitEffects(Graphics& g, const TenantData& shop) {
    constexpr int STAR_FRAME = 14;
    // Type and value are parallel arrays: entry k of one belongs to entry k of the other. Rows are
    // 17 pixels apart.
    for (int k = 0; k < shop.effectTUseType_.Length(); ++k) {
        SubForm::Draw_icon(g, 136, 127 + 17 * k, SubForm::ICON_BASEPARAM, shop.effectTUseType_[k]);
        // Stars grow leftwards from a fixed right edge: a value of 3 puts them at x 192, 184 and
        // 176, and 0 draws none.
        for (int star = 0; star < shop.effectTUseValue_[k]; ++star) {
            DrawCommonSheet(g, 192 - 8 * star, 130 + 17 * k, panel::DIGITS_PLAIN, STAR_FRAME);
        }
    }
}

void DrawVisitsToNextLevel(Graphics& g, const TenantData& shop) {
    constexpr int PEOPLE_FRAME = 18;
    // Leaves before the subtraction below, since there is no next level to count towards.
    if (shop.lv_ >= TenantData::TENANTLV_MAX) return DrawLabel(g, u"最高レベルに達しています", 45, STATUS_Y);
    DrawLabel(g, u"次のレベルまであと", 45, STATUS_Y);
    // Visits still missing: if the next level needs 50 and 38 have been counted, 12 is shown.
    panel::DrawNumber(g, 188, STATUS_Y, shop.GetNextLvUpNum() - shop.tenantUserNum_, AppData::RESCOM_SEB_NUMBER09);
    DrawCommonFrame(g, 189, 175, AppData::RESCOM_SEB_NUMBER05, AppData::RESCOM_IMG_NUMBER05, PEOPLE_FRAME);
    if (SubForm::En()) DrawCommonImage(g, 191, 174, AppData::RESCOM_IMG_PPL);
}

void DrawStatus(Graphics& g, const String& text) {
    DrawLabel(g, text, 120, STATUS_Y, Graphics::ANCHOR_CENTER);
}

// A preview gets no button, because deciding there just closes the window.
void DrawActionButton(const SubForm& form, Graphics& g, const String& caption) {
    if (!IsPreview(form)) SubForm::Draw_btmMsg(g, caption, 197);
}

void DrawShop(const SubForm& form, Graphics& g) {
    constexpr int OUTLINE = Graphics::GetColorOfRGB(255, 207, 99);
    constexpr int FILL = Graphics::GetColorOfRGB(255, 250, 213);
    const TenantData& shop = *form.tenantData_;
    DrawShopPrice(form, g);
    DrawShopLevel(g, shop.lv_);
    DrawPane(g, 123, 88, 90, 34, OUTLINE, FILL);
    DrawPane(g, 123, 124, 90, 38, OUTLINE, FILL);
    DrawShopParam(form, g, TenantData::TP_QUALITY, 96);
    DrawShopParam(form, g, TenantData::TP_CHARM, 111);
    DrawVisitEffects(g, shop);
    DrawVisitsToNextLevel(g, shop);
    DrawActionButton(form, g, u"ｱｲﾃﾑを使用する");
}

void DrawEquipmentShop(const SubForm& form, Graphics& g) {
    DrawBlueLabel(g, u"種類", 140, 69);
    // Init_tenantInfo has put the goods found so far into ary1, so this is the number of kinds on
    // sale.
    panel::DrawNumber(g, 214, 70, form.ary1.Size(), panel::DIGITS_PLAIN);
    DrawStatus(g, MyFormBase::LT(u"<0>を販売しています", GoodsName(form.tenantData_->distinctionIndex_)));
    DrawActionButton(form, g, u"売り物を見る");
}

void DrawPlot(const SubForm& form, Graphics& g) {
    // Counted when the window was initialised, from the same HomeSeekers list that the resident
    // window offers.
    const int seekers = form.ary1.Size();
    DrawStatus(g, seekers > 0 ? MyFormBase::LT(u"現在<0>名の入居希望者がいます", seekers)
                              : String(u"現在入居希望者はいません"));
    DrawActionButton(form, g, u"入居希望者");
}

void DrawHome(const SubForm& form, Graphics& g) {
    const Ref<CharacterData> resident = Resident(form);
    // An empty house, or a home in preview, shows just its name and picture.
    if (!resident) return;
    const int step = panel::WalkStep(form.frame_);
    UserData::SetDispPlayerData(Character2::SEB_H_WALK, panel::BodyImage(resident), step, panel::FACE_RIGHT,
                                form.frame_);
    UserData::DrawDispPlayer(g, 145, 155, resident->GetWeapon()->id_, step);
    DrawStatus(g, MyFormBase::LT(u"<0>さんの住居です", resident->GetName()));
}

void DrawDecoration(const SubForm& form, Graphics& g) {
    // For a decoration, entry 0 is what it adds to the price and entry 1 what it adds to the
    // quality. DrawBonusValues reads the two the same way.
    const Array<int>& bonus = form.tenantData_->effectAroundTenantValue_;
    {
        // The scope ends before the caption at the bottom, which is drawn in the size set outside.
        const FontScope font(g, ByLanguage(11, 10));
        const int y = ByLanguage(STATUS_Y, STATUS_Y + 1);
        DrawBlueLabel(g, u"価格", ByLanguage(54, 58), y);
        DrawLabel(g, Concat(u'+', MyFormBase::YEN(u"G", bonus[0])), ByLanguage(118, 108), y, Graphics::ANCHOR_RIGHT);
        DrawBlueLabel(g, u"品質", ByLanguage(134, 128), y);
        DrawLabel(g, Concat(u'+', bonus[1]), ByLanguage(187, 181), y, Graphics::ANCHOR_RIGHT);
    }
    if (!IsPreview(form)) DrawLabel(g, u"周囲に好影響を与えます", 120, 199, Graphics::ANCHOR_CENTER);
}

void DrawSummary(const SubForm& form, Graphics& g) {
    const int kind = InfoKind(*form.tenantData_);
    // A shop's picture moves left to x 23 and ends at 120, which leaves room for the panes that
    // start at 123. The other kinds put it at 71, where its middle, 71 + 49, is the 120 that the
    // centred texts use.
    DrawNameAndPicture(g, *form.tenantData_, kind == TenantData::TENANTINFO_TYPE_TENANT ? 23 : 71);
    switch (kind) {
        case TenantData::TENANTINFO_TYPE_MYHOME: return DrawHome(form, g);
        case TenantData::TENANTINFO_TYPE_EQUIP: return DrawEquipmentShop(form, g);
        case TenantData::TENANTINFO_TYPE_RESIDENT: return DrawPlot(form, g);
        case TenantData::TENANTINFO_TYPE_PLANT: return DrawDecoration(form, g);
        default: return DrawShop(form, g);
    }
}

// The bonus page

void DrawBonusValues(Graphics& g, const TenantData& neighbour, int y) {
    const EnglishFontSize size(g, 9);
    // The colour markup closes before the plus sign, so the label is blue and the value keeps the
    // ordinary text colour.
    const auto draw = [&](const String& label, int column, int x) {
        const int value = neighbour.effectAroundTenantValue_[column];
        g.DrawString2(Concat(u"<co=0065FF>", MyFormBase::LT(label), u"</co>+", value), x, y + ByLanguage(2, 4));
    };
    // Entry 0 has two meanings: charm for a neighbour that is a building, price for a map object.
    // Just the map object has its entry 1 shown.
    if (neighbour.type_ != TenantData::TYPE_MAPOBJ) return draw(u"魅力", 0, ByLanguage(147, 151));
    draw(u"価格", 0, ByLanguage(121, 130));
    draw(u"品質", 1, ByLanguage(171, 168));
}

// A row is the neighbour's record id and its number among the facilities of that record.
void DrawBonusRow(Graphics& g, const ListRow& row) {
    // Init_tenantInfo stores the pair in this order. The second number counts from 0, so 0 is
    // shown as 1.
    const Array<int> entry = row.item.As<Array<int>>();
    const Ref<TenantData> neighbour = AppData::GetInstance().tenantData_[entry[0]];
    DrawRowHand(g, row, 17);
    AddRowTouch(g, row, -1, 0, 231, 18);
    SubForm::Draw_icon(g, 26, row.y, SubForm::ICON_TENANTINFO, neighbour->icon_);
    {
        const EnglishFontSize size(g, 10);
        // Named as the list of buildings names it: "Flower Bed 1".
        DrawLabel(g, MyFormBase::LT(u"<0> その<1>", Concat(MyFormBase::LT(neighbour->name_), u'\t', entry[1] + 1)), 44,
                  row.y + ByLanguage(2, 3));
    }
    DrawBonusValues(g, *neighbour, row.y);
}

void DrawNeighbourBonuses(const SubForm& form, Graphics& g) {
    DrawColumnHead(g, u"施設ボーナス", 27);
    DrawBlueLabel(g, u"維持費", 132, 69);
    // The upkeep comes with the neighbours' bonus included, since this page is never reached in a
    // preview.
    form.apdat_->Draw_money(g, 214, 70, ShownParam(form, TenantData::TP_UPKEEP), panel::DIGITS_PLAIN);
    if (form.ary2.IsEmpty()) DrawLabel(g, u"ボーナスはありません", 120, 97, Graphics::ANCHOR_CENTER);
    for (const ListRow& row : VisibleRows(form, form.ary2)) DrawBonusRow(g, row);
    DrawScrollBar(form, g, form.ary2, 110);
    SubForm::Draw_btmMsg(g, u"周囲の施設からのボーナス", 197, false, false);
}

}  // namespace

// tenant_ stays unset, which is what Init_tenantInfo and Resident test, while the mode in value1_
// answers IsPreview. Both marks have to agree, because ShownParam and HasBonusPage go by the mode
// alone.
Ref<SubForm> SubForm::MakeTenantPreview(const Ref<TenantData>& tenantData) {
    const Ref<SubForm> form = New<SubForm>(TYPE_TENANT_INFO, MODE_PREVIEW);
    form->tenantData_ = tenantData;
    return form;
}

bool SubForm::Init_tenantInfo() {
    const int distinction = tenantData_->distinctionIndex_;
    // KnownGoods gives an empty list for a facility that sells no equipment, so ary1 is simply
    // empty for ordinary shops and decorations.
    ary1 = distinction == TenantData::DISTINCTION_RESIDENT ? HomeSeekers() : KnownGoods(distinction);
    // Emptied before the early return and the loop, so that a second Init neither keeps nor
    // doubles the rows.
    ary2.Clear();
    if (!tenant_) return true;
    // The pair is copied into an array object because the list's rows are read back as Array<int>.
    for (const Int2& bonus : tenant_->tenantBonusList_) ary2.AddElement(Array<int>{bonus[0], bonus[1]});
    return true;
}

bool SubForm::Update_tenantInfo() {
    // The cursor belongs to the bonus list, so the keys leave it alone while the summary is shown.
    if (page_ == PAGE_BONUS) MoveListCursor(*this, ary2);
    // Page turning comes before the decide test, so Decide works with the page as it is after this
    // frame's keys. Without a bonus page, page_ is never stepped.
    if (HasBonusPage(*this)) StepByLeftRight(page_, PAGE_COUNT);
    if (IsDecidePushed()) return Decide(*this);
    return IsBackPushed() ? Pop() : true;
}

void SubForm::Draw_tenantInfo(Graphics& g) {
    if (HasBonusPage(*this)) {
        DrawPagedListWindow(*this, g, LT(u"施設情報 <0>/2", page_ + 1));
    } else {
        DrawListWindow(g, u"施設情報");
    }
    // Needs no second test of HasBonusPage, since Update_tenantInfo turns the page for such
    // facilities alone.
    if (page_ == PAGE_BONUS) {
        DrawNeighbourBonuses(*this, g);
    } else {
        DrawSummary(*this, g);
    }
    // With no button to tap, the touch area takes the button's place.
    if (IsPreview(*this)) AddTouchAnywhere();
}
