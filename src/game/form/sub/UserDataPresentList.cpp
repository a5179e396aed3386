// The list from which the player picks a present.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "framework/surface/TouchOption.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/BaseData.h"
#include "game/data/CharacterData.h"
#include "game/data/EquipmentData.h"
#include "game/data/ItemData.h"
#include "game/data/WeaponData.h"
#include "game/data/WindowItem.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/draw/ScreenText.h"
#include "game/draw/WindowArt.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"

namespace {

// Shared by the row loop and the scroll bar's page size, which have to agree. Four rows 24 apart
// start at 95, 119, 143 and 167, and the last one ends at 183.
constexpr int VISIBLE_ROWS = 4;

void DrawPageHead(Graphics& g, int page, const WindowList& list) {
    const bool itemPage = page == CharacterData::PRESENT_ITEM;
    DrawCommonFrame(g, 25, 66, AppData::RESCOM_SEB_ICON_OBJROOTS, AppData::RESCOM_IMG_ICON_OBJROOTS,
                    CharacterData::PRESENT_ICON[page]);
    // Looks through the whole list, so a new piece that is scrolled out of view still marks the
    // page. On the item page the first test stops the search.
    if (!itemPage &&
        std::ranges::any_of(list.List(), [](const WindowItem& entry) { return entry.As<BaseData>()->new_; })) {
        // The mark follows the page's icon, whose width depends on the page and the language. The
        // icon is drawn at 25, so a width of 40 puts the mark at 67.
        const int iconW = (UserData::Jp() ? CharacterData::PRESENT_ICON_W : CharacterData::PRESENT_ICON_W_EN)[page];
        g.DrawImage(CommonImage(AppData::RESCOM_IMG_WND_GET), iconW + 27, 70);
    }
    g.SetColor(WindowArt::SC_WINDOW_BLACK);
    // Equipment pages are headed as prices, though DrawEquipmentRow shows a count for a piece that
    // is already held.
    g.DrawString(itemPage ? u"残り" : u"値段", 224, 69, Graphics::ANCHOR_RIGHT);
    if (list.IsEmpty()) g.DrawString(u"アイテムを所持していません", 120, 97, Graphics::ANCHOR_CENTER);
}

void DrawName(Graphics& g, int y, const BaseData& record) {
    g.SetColor(WindowArt::SC_WINDOW_BLACK);
    g.DrawString(record.name_, 50, y + 2);
}

// `y` is the top of the row, `value` its touch value.
void DrawItemRow(Graphics& g, int y, int value, const ItemData& item) {
    GameView::AddTouch(g, GameView::ID_SLIST, 23, y, 191, 16, value,
                       TouchOption::Create(TouchOption::FLAG_MARKER)->Margin(20, 20, 0, 0));
    if (item.new_) g.DrawImage(CommonImage(AppData::RESCOM_IMG_WND_NEW), 10, y + 4);
    WindowArt::Draw_icon(g, 31, y, WindowArt::ICON_ITEM_BACK, item.icon_);
    DrawName(g, y, item);
    UserData::apdat_->Draw_multiValue(g, 210, y + 3, item.haveNum_, panel::DIGITS_GAIN);
}

// A piece that the village does not hold has to be bought.
template <class Equipment>
void DrawEquipmentRow(Graphics& g, int y, int value, const Equipment& piece, int iconMode) {
    AppData& game = *UserData::apdat_;
    GameView::AddTouch(g, GameView::ID_SLIST, 3, y, 231, 16, value);
    if (piece.new_) g.DrawImage(CommonImage(AppData::RESCOM_IMG_WND_GET), 10, y + 4);
    WindowArt::Draw_icon(g, 30, y - 1, iconMode, piece.icon_);
    DrawName(g, y, piece);
    if (piece.haveNum_ > 0) {
        game.Draw_count(g, 210, y + 3, piece.haveNum_, panel::DIGITS_GAIN);
    } else {
        const int price = piece.GetPresentPrice();
        // The digits alone tell whether the money is enough; the row's touch was registered above
        // in either case.
        game.Draw_money(g, 210, y + 3, price, game.ChPayMoney(price) ? panel::DIGITS_PLAIN : panel::DIGITS_LOSS);
    }
}

// The page alone decides the type that the entry is cast to, so a list must hold only the kind of
// its page. A page not named here is taken for armour.
void DrawRow(Graphics& g, int y, int value, int page, const WindowItem& entry) {
    switch (page) {
        case CharacterData::PRESENT_ITEM: return DrawItemRow(g, y, value, *entry.As<ItemData>());
        case CharacterData::PRESENT_WEAPON:
            return DrawEquipmentRow(g, y, value, *entry.As<WeaponData>(), WindowArt::ICON_WEAPON);
        case CharacterData::PRESENT_ACCESSORY:
            return DrawEquipmentRow(g, y, value, *entry.As<AccessoryData>(), WindowArt::ICON_ACCESSORY);
        default: return DrawEquipmentRow(g, y, value, *entry.As<ArmourData>(), WindowArt::ICON_ARMOUR);
    }
}

// Null for an empty slot.
Ref<EquipmentData> WornOnPage(const CharacterData& adventurer, int page) {
    switch (page) {
        case CharacterData::PRESENT_WEAPON: return adventurer.GetWeapon();
        case CharacterData::PRESENT_ACCESSORY: return adventurer.GetAccessory();
        // Armour pages run in the order of the slots: PRESENT_ARMOUR1 reads slot 0 and the page
        // after it slot 1. The item page has no slot, and DrawFooter keeps it away from here.
        default: return adventurer.GetArmour()[page - CharacterData::PRESENT_ARMOUR1];
    }
}

void DrawComparison(Graphics& g, int page, const EquipmentData& piece, const Ref<EquipmentData>& worn) {
    // Comparing ids is enough because WornOnPage reads the slot that belongs to the same page.
    if (worn && worn->id_ == piece.id_) {
        g.SetColor(WindowArt::SC_WINDOW_BLACK);
        g.DrawString(u"現在装備中です", 120, 199, Graphics::ANCHOR_CENTER);
        return;
    }
    const auto compare = [&](int x, int param) {
        // An empty slot counts as 0: a piece with 12 gives -3 against a worn 15, and +12 against
        // nothing.
        const int change = piece.eq_param_[param] - (worn ? worn->eq_param_[param] : 0);
        // The same number picks the value in eq_param_ and the icon beside it.
        WindowArt::Draw_icon(g, x, 197, WindowArt::ICON_EQUIPPARAM, param);
        if (change == 0) UserData::apdat_->Draw_plusValue(g, x + 63, 200, 0, panel::DIGITS_PLAIN);
        else panel::DrawChange(g, x + 63, 200, change);
    };
    const bool weapon = page == CharacterData::PRESENT_WEAPON;
    compare(43, weapon ? CharacterData::EP_CHARGE : CharacterData::EP_HP);
    compare(134, weapon ? CharacterData::EP_MAGIC : CharacterData::EP_DEFFENCE);
}

void DrawFooter(Graphics& g, int page, const WindowItem& entry, const CharacterData& adventurer) {
    if (page == CharacterData::PRESENT_ITEM) ItemData::Draw_itemExplain(g, entry.As<ItemData>(), 120, 199);
    else DrawComparison(g, page, *entry.As<EquipmentData>(), WornOnPage(adventurer, page));
}

// Once the hints have gone, a touch in their place brings them back.
void AddArrowHints(Graphics& g, bool showing) {
    if (showing) {
        const Ref<Seb> arrows = UserData::apdat_->resCom_->seb[AppData::RESCOM_SEB_ARROW02];
        GameView::AddTouch(g, GameView::ID_ARROW_UD, 120, 85, arrows, 0, GameView::KEYID_UP,
                           TouchOption::Create()->Margin(40, 40, 45, 0));
        GameView::AddTouch(g, GameView::ID_ARROW_UD, 120, 200, arrows, 1, GameView::KEYID_DOWN,
                           TouchOption::Create()->Margin(40, 40, -15, 60));
    } else {
        // Two touch areas without a picture, one above the list and one below it, carry the same
        // command.
        for (const int y : {48, 223})
            GameView::AddTouch(g, GameView::ID_DLGCMD, 90, y, 70, 30, GameView::VALUE_UDARROWCNT | 200);
    }
}

}  // namespace

// Both `select` and `scrollValue` count from the start of the page's list, not from the first
// visible row. `select` must lie within a list that is not empty, since the footer reads that
// entry. `page` counts from 0, so page 0 is titled 1/5.
void UserData::Draw_presentSelectItem(Graphics& g, int select, int page, const Ref<CharacterData>& charaData,
                                      const Array<WindowList>& arys, int scrollValue, SubForm& form) {
    const WindowList& list = arys[page];
    apdat_->DrawWindow(g, 220, 169, 0, ScreenText::LT(u"プレゼント <0>/5", page + 1));
    apdat_->DrawBox(g, 17, 74, 219, 184);
    form.Draw_titleBarArrow(g, 220, 168);
    DrawPageHead(g, page, list);

    // The second test ends the loop early at the tail of a list: with 6 entries and a scroll of 4,
    // only entries 4 and 5 are drawn.
    for (int row = 0; row < VISIBLE_ROWS && scrollValue + row < list.Size(); ++row) {
        const int index = scrollValue + row;
        const int y = 95 + 24 * row;
        // The bar has to lie under the row's icon and text and the finger over them, hence a test
        // on each side of DrawRow.
        if (index == select) {
            g.SetColor(WindowArt::SC_WINDOW_SELECT);
            g.FillRect(23, y, 191, 16);
        }
        // The touch value carries the index in the list, not the row on the screen, so it holds at
        // any scroll.
        DrawRow(g, y, GameView::VALUE_SELECT | index, page, list[index]);
        if (index == select) apdat_->resCom_->DrawSeb(g, 21, y + 10, AppData::RESCOM_SEB_FINGER_R);
    }
    // The maximum is the last index, not the count; an empty list passes -1.
    AppData::DrawVerticalScroll2(g, 221, 85, 4, 110, scrollValue, list.Size() - 1, VISIBLE_ROWS);

    if (!list.IsEmpty()) DrawFooter(g, page, list[select], *charaData);
    AddArrowHints(g, form.udArrowCnt > 0);
}
