// The merchant company: items bought and sold for money, and facilities for town points.
#include "game/data/ItemData.h"
#include "game/data/MapchipData.h"
#include "game/data/TenantData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormList.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"

namespace {

// The counters of the shop. The first two are also the item list's value1_.
enum { COUNTER_BUY, COUNTER_SELL, COUNTER_FACILITIES, COUNTER_COUNT };
// The pages of the list for buying.
enum { PAGE_STOCK, PAGE_OWNED, PAGE_COUNT };

// Indexed by the counter constants, like COUNTER_HINTS, so a new counter needs an entry in both.
// The last name is also the title of the facility window.
constexpr FixedArray<const char16_t*, COUNTER_COUNT> COUNTER_NAMES = {u"ｱｲﾃﾑの購入", u"ｱｲﾃﾑの売却", u"施設の購入"};
constexpr FixedArray<const char16_t*, COUNTER_COUNT> COUNTER_HINTS = {u"アイテムを購入します", u"アイテムを売却します",
                                                                      u"施設を購入します"};
// Indexed by value1_ of the item list, which is COUNTER_BUY or COUNTER_SELL; the facility window
// has no question here.
constexpr FixedArray<const char16_t*, 2> SHOPMODE_HELPMSGS = {u"何を買いますか", u"何を売りますか"};
constexpr const char16_t* TBMODE_HELPMSG_WELCOME = u"いらっしゃいませ";
constexpr const char16_t* TBMODE_HELPMSG_ALLWAYS = u"まいどあり!";
// Counted in updates of the item list. While the count runs, the receipt is shown and a decide
// press does not trade.
constexpr int HELPMSG_FRAMES = 20;

// Three rows of 34 from y 89 end at 191, which leaves the merchant's line at 199 free.
constexpr ListLayout FACILITY_LAYOUT = {.top = 89, .pitch = 34, .rows = 3};

void DrawMerchant(Graphics& g, int x, int y) {
    SubForm::Draw_spCharaClip(g, x, y, SubForm::SPCHARA_LANTERN, 0, 18, 18);
}

// Run when a list is left, not when it opens, so the marks for new entries stay visible while the
// player looks. Record must be the type the rows really hold.
template <class Record>
void MarkAllSeen(const WindowList& list) {
    for (const WindowItem& row : list) row.As<Record>()->isShopSee = true;
}

// The counters

bool HasNews(const UserData& udat, int counter) {
    // Selling has no news: only the shop's items and facilities can be unseen.
    if (counter == COUNTER_BUY) return UserData::IsExistShopSeeItem();
    return counter == COUNTER_FACILITIES && udat.IsExistShopSeeTenant();
}

void DrawCounterButton(const SubForm& form, Graphics& g, int counter) {
    constexpr int HEIGHT = 26;
    const int y = 101 + HEIGHT * counter;
    const bool selected = counter == form.select_;
    // The picture holds both states one above the other: the selected bar at offset 0 and the
    // plain one 26 pixels lower.
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_BAR_MIDDLEWINDOW), 53, y, 0, selected ? 0 : HEIGHT, 134, HEIGHT);
    // The touch area reaches 20 pixels past the bar on both sides. The counter's number is packed
    // into the value together with the select flag.
    GameView::AddTouch(g, GameView::ID_SLIST, 33, y, 174, HEIGHT, GameView::VALUE_SELECT | counter);
    {
        const EnglishFontSize size(g, 11);
        DrawLabel(g, COUNTER_NAMES[counter], ByLanguage(127, 129), y + 7, Graphics::ANCHOR_CENTER);
    }
    if (HasNews(*form.udat_, counter)) DrawNewMark(g, 164, y + 14);
    const ResourceManager& pack = *form.apdat_->resCom2_;
    AppData::DrawSeb(g, ByLanguage(77, 75), y + 4, pack.seb[AppData::RESCOM2_SEB_ICON_SHOPTOP],
                     pack.img[AppData::RESCOM2_IMG_ICON_SHOPTOP], counter);
    if (selected) SubForm::Draw_handCursor(g, ByLanguage(68, 66), y + 13);
}

// Items

bool IsSelling(const SubForm& form) {
    // Update_shoppingTop passes its cursor on as value1_, which is why the numbers of the first
    // two counters decide the mode here.
    return form.value1_ == COUNTER_SELL;
}

// Integer division rounds down, so an item priced 25 shows 12. The rows and the receipt both use
// this, which keeps the two figures equal.
int ResalePrice(const ItemData& item) {
    return item.price_ / 2;
}

// False when a refusal has opened, so that its update runs in this frame.
bool TradeSelectedItem(SubForm& form) {
    AppData& apdat = *form.apdat_;
    const bool selling = IsSelling(form);
    // Fetched before the trade, because the trade is given the list and the row at select_ may be
    // another one, or gone, afterwards.
    const Ref<ItemData> item = form.ary1[form.select_].As<ItemData>();
    // Selling skips the payment through the short circuit. When the money is lacking, nothing has
    // been changed yet.
    if (!selling && !apdat.ChPayMoney(item->price_)) {
        apdat.ExecEvent(AppData::EVENT_NONE_MONEY);
        return false;
    }
    selling ? UserData::SellItem(item, form.ary1) : UserData::BuyItem(item, form.ary1);
    // The trade may have shortened the list, so the scroll values are fitted to it before the rows
    // are read again.
    form.Update_scrollValue(form.ary1, SubForm::LIST_ROWS);

    // The follow-up window gets the mode and the item, since it cannot look them up in the list
    // any more.
    const Ref<SubForm> after = New<SubForm>(SubForm::TYPE_SHOPPING_ACT_AFTER, form.value1_);
    after->itemData_ = item;
    form.Push(after);
    apdat.PlaySe(AppData::SHOP_SE[apdat.shopSeIndex]);

    // With no row left there is nothing for select_ to point at, so the list closes with a message
    // instead of showing a receipt.
    if (form.ary1.IsEmpty()) {
        return form.CloseWithEvent(selling ? AppData::EVENT_SHOP_NONE_SELL : AppData::EVENT_SHOP_NONE);
    }
    SubForm::SetHelpMsg(TBMODE_HELPMSG_ALLWAYS, selling ? ResalePrice(*item) : item->price_);
    return true;
}

// The columns must match DrawItemNumbers: name and count owned on the owned page, otherwise name,
// count and price. Only buying can reach the owned page.
void DrawItemHeads(const SubForm& form, Graphics& g) {
    DrawColumnHead(g, u"名前", 30);
    if (form.page_ == PAGE_OWNED) return DrawColumnHead(g, u"所持", ByLanguage(185, 175));
    if (IsSelling(form)) {
        DrawColumnHead(g, u"所持", ByLanguage(134, 125));
    } else {
        DrawColumnHead(g, u"残り", 134);
    }
    DrawColumnHead(g, u"価格", ByLanguage(185, 179));
}

void DrawItemNumbers(const SubForm& form, Graphics& g, const ItemData& item, int y) {
    AppData& apdat = *form.apdat_;
    if (IsSelling(form)) {
        apdat.Draw_count(g, 158, y, item.haveNum_, panel::DIGITS_GAIN);
        apdat.Draw_money(g, 210, y, ResalePrice(item), panel::DIGITS_PLAIN);
    } else if (form.page_ == PAGE_STOCK) {
        apdat.Draw_count(g, 158, y, item.restNum_, panel::DIGITS_GAIN);
        DrawPrice(g, 210, y, item.price_);
    } else {
        apdat.Draw_count(g, 210, y, item.haveNum_, panel::DIGITS_GAIN);
    }
}

void DrawItemRow(const SubForm& form, Graphics& g, const ListRow& row) {
    const Ref<ItemData> item = row.item.As<ItemData>();
    // The bar is the background of the row, so it has to be drawn before the mark, hand, icon and
    // text.
    DrawRowBar(g, row);
    AddMarkedRowTouch(g, row);
    if (!item->isShopSee) DrawNewMark(g, 10, row.y + 4);
    DrawRowHand(g, row);
    SubForm::Draw_icon(g, 30, row.y, SubForm::ICON_ITEM_BACK, item->icon_);
    const EnglishFontSize size(g, 10);
    DrawLabel(g, item->name_, 50, row.y + ByLanguage(2, 3));
    DrawItemNumbers(form, g, *item, row.y + 3);
}

// The merchant's thanks, and the money that has changed hands.
void DrawReceipt(const SubForm& form, Graphics& g) {
    // The currency sign is taken from this frame of the number pictures and shares the anchor of
    // the amount.
    constexpr int CURRENCY_FRAME = 20;
    DrawLabel(g, SubForm::shopMode_helpMsg, 54, 199);
    DrawMerchant(g, 30, 195);
    if (IsSelling(form)) {
        form.apdat_->Draw_plusValue(g, 201, 200, SubForm::shopMode_helpMsgMoney, panel::DIGITS_GAIN);
        DrawCommonFrame(g, 201, 200, panel::DIGITS_GAIN, AppData::RESCOM_IMG_NUMBER05, CURRENCY_FRAME);
    } else {
        form.apdat_->Draw_minusValue(g, 201, 200, SubForm::shopMode_helpMsgMoney, panel::DIGITS_LOSS);
        DrawCommonFrame(g, 201, 200, panel::DIGITS_LOSS, AppData::RESCOM_IMG_NUMBER12, CURRENCY_FRAME);
    }
}

// Facilities

// The reward window hands the facility over when it closes. False as for an item.
bool BuyFacility(SubForm& form, const TenantData& facility) {
    // Checked before any change, so a refusal leaves both the points and the list as they were.
    if (form.udat_->townPoint_ < facility.buyCost_) {
        form.apdat_->ExecEvent(AppData::EVENT_NONE_TOWNPOINT);
        return false;
    }
    form.udat_->SubTownPoint(facility.buyCost_);
    // The points are gone at once, but the facility is granted by Grant in the reward window.
    // TYPE_GET_OBJ has no giver and still grants it, as kind 3 is below the limit of 8.
    const Ref<SubForm> reward = New<SubForm>(SubForm::TYPE_GET_OBJ);
    reward->getObjType_ = SubForm::ITEMGETTYPE_TENANT;
    reward->getObjValue_ = facility.id_;
    form.Push(reward);
    MarkAllSeen<TenantData>(form.ary1);
    // The list closes itself under the reward it has just opened, so the player does not return to
    // rows that still offer the bought facility.
    return form.Pop();
}

void DrawFacilityRow(Graphics& g, const ListRow& row) {
    constexpr int OUTLINE = Graphics::GetColorOfRGB(0, 255, 128);
    const Ref<TenantData> facility = row.item.As<TenantData>();
    g.SetColor(OUTLINE);
    g.DrawRect(21, row.y, 89, 34);
    {
        // One pixel inside the outline on each side, so the building cannot paint over the frame.
        // The block ends the clip before the mark for new entries is drawn.
        const ClipScope clip(g, 22, row.y + 1, 88, 33);
        MapchipData::DrawMapchip2(g, 65, row.y + 11, facility->mapchipDataId_, 0);
    }
    if (!facility->isShopSee) DrawNewMark(g, 22, row.y + 25);

    g.SetColor(OUTLINE);
    g.DrawRect(110, row.y, 105, 34);
    if (row.selected) {
        g.SetColor(SubForm::SC_WINDOW_SELECT);
        // Fills only the inside of the right box, x 111 to 214, and leaves its outline visible.
        g.FillRect(111, row.y + 1, 104, 33);
    }
    AddMarkedRowTouch(g, row, 110, 0, 106, 35);
    DrawLabel(g, facility->name_, 116, row.y + 5);
    DrawTownPointPrice(g, 206, row.y + 20, facility->buyCost_);
}

}  // namespace

// Count 0 means that no receipt is showing; the item list then trades again on a decide press.
void SubForm::SetHelpMsgInit(int index) {
    shopMode_helpMsg = SHOPMODE_HELPMSGS[index];
    shopMode_helpMsgCnt = 0;
}

// Acts only on the step from 1 to 0. A count of 20 therefore brings the question back on the
// twentieth update, and later calls do nothing.
void SubForm::UpdateHelpMsg(int index) {
    if (shopMode_helpMsgCnt > 0 && --shopMode_helpMsgCnt == 0) SetHelpMsgInit(index);
}

// Sets text, count and amount together, because DrawReceipt reads the text and the amount while
// the count is above 0.
void SubForm::SetHelpMsg(const String& helpMsg, int price) {
    shopMode_helpMsg = helpMsg;
    shopMode_helpMsgCnt = HELPMSG_FRAMES;
    shopMode_helpMsgMoney = price;
}

bool SubForm::Update_shoppingTop() {
    StepByUpDown(select_, COUNTER_COUNT);
    if (!IsDecidePushed()) return IsBackPushed() ? Pop() : true;
    if (select_ == COUNTER_FACILITIES) return Push(New<SubForm>(TYPE_SHOPPING_TENANT));
    // Only the buying and selling counters get here, and select_ becomes value1_ of the new
    // window.
    return Push(New<SubForm>(TYPE_SHOPPING_ITEMSELECT, select_));
}

void SubForm::Draw_shoppingTop(Graphics& g) {
    DrawListWindow(g, LANTERN_NAME);
    DrawCommonImage(g, 181, 71, AppData::RESCOM_IMG_WND_LV);
    // The rank is stored from 0 and shown from 1.
    apdat_->DrawNumImage(g, AppData::RESCOM_SEB_NUMBER03, udat_->nowRank_ + 1, 202, 69);
    DrawLabel(g, TBMODE_HELPMSG_WELCOME, 45, 70);
    DrawMerchant(g, 21, 66);
    for (int counter = 0; counter < COUNTER_COUNT; ++counter) DrawCounterButton(*this, g, counter);
    DrawLabel(g, COUNTER_HINTS[select_], 120, 198, Graphics::ANCHOR_CENTER);
}

bool SubForm::Init_shoppingItemSelect() {
    const bool selling = IsSelling(*this);
    // Selling lists what the player holds, buying what the shop has left.
    ary1 = ListOf(apdat_->itemData_,
                  [selling](const ItemData& item) { return (selling ? item.haveNum_ : item.restNum_) > 0; });
    // Must close here: drawing and trading read ary1[select_] and need at least one row.
    if (ary1.IsEmpty()) return CloseWithEvent(selling ? AppData::EVENT_ITEM_NONE : AppData::EVENT_SHOP_NONE);
    SetHelpMsgInit(value1_);
    return true;
}

bool SubForm::Update_shoppingItemSelect() {
    // Runs before the key test, so a press in the very frame in which the receipt expires already
    // trades.
    UpdateHelpMsg(value1_);
    MoveListCursor(*this, ary1);
    if (!IsSelling(*this)) StepByLeftRight(page_, PAGE_COUNT);
    if (IsDecidePushed()) {
        if (shopMode_helpMsgCnt < 1) return TradeSelectedItem(*this);
        // This press only dismisses the receipt.
        SetHelpMsgInit(value1_);
        return false;
    }
    if (!IsBackPushed()) return true;
    // Leaving with the back key counts as having seen the items.
    MarkAllSeen<ItemData>(ary1);
    return Pop();
}

void SubForm::Draw_shoppingItemSelect(Graphics& g) {
    if (IsSelling(*this)) {
        DrawListWindow(g, LANTERN_NAME);
    } else {
        DrawPagedListWindow(*this, g, LT(u"ﾗﾝﾀﾝ商会 <0>/2", page_ + 1));
    }
    DrawItemHeads(*this, g);
    for (const ListRow& row : VisibleRows(*this, ary1)) DrawItemRow(*this, g, row);
    DrawScrollBar(*this, g, ary1, 110);
    // The receipt takes the place of the item's explanation at the bottom, so only one of them is
    // drawn.
    if (shopMode_helpMsgCnt > 0) return DrawReceipt(*this, g);
    ItemData::Draw_itemExplain(g, ary1[select_].As<ItemData>(), 120, 199);
}

bool SubForm::Init_shoppingTenant() {
    // The test for -1 is needed apart from the comparison, because -1 would pass as below any
    // rank. A facility with sellTownRank_ 2 appears once nowRank_ is 2, which the shop shows as 3.
    ary1 = ListOf(apdat_->tenantData_, [rank = udat_->nowRank_](const TenantData& facility) {
        return facility.state_ != TenantData::STATE_HAVE && facility.sellTownRank_ != -1 &&
               facility.sellTownRank_ <= rank;
    });
    return ary1.IsEmpty() ? CloseWithEvent(AppData::EVENT_SHOP_NONE) : true;
}

bool SubForm::Update_shoppingTenant() {
    MoveListCursor(*this, ary1, FACILITY_LAYOUT.rows);
    // Read after the cursor has moved, so buying and the preview act on the row now selected.
    // Init_shoppingTenant has made sure that there is one.
    const Ref<TenantData> facility = ary1[select_].As<TenantData>();
    if (IsDecidePushed()) return BuyFacility(*this, *facility);
    if (IsBackPushed()) {
        MarkAllSeen<TenantData>(ary1);
        return Pop();
    }
    // The preview key is looked at only when neither decide nor back was pressed.
    return apdat_->IsPushSoftLabel(AppData::SOFT_INFO) ? Push(MakeTenantPreview(facility)) : true;
}

void SubForm::Draw_shoppingTenant(Graphics& g) {
    DrawListWindow(g, COUNTER_NAMES[COUNTER_FACILITIES]);
    const String price = LT(u"価格");
    DrawColumnHead(g, u"施設", 51);
    DrawColumnHead(g, price, ByLanguage(162, 158));
    // Placed by the measured width of the label, so the icon follows the word for the price in
    // each language.
    DrawTownPointIcon(g, 166 + g.GetFont().StringWidth(price), 67);
    for (const ListRow& row : VisibleRows(*this, ary1, FACILITY_LAYOUT)) DrawFacilityRow(g, row);
    DrawScrollBar(*this, g, ary1, 110, FACILITY_LAYOUT.rows);
    DrawLabel(g, u"街ポイントで購入できます。", 45, 199);
    DrawMerchant(g, 21, 195);
}
