// The bottom of the view: the bar about what the camera follows, and the popularity gauge with its changes.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsScopes.h"
#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/EquipmentData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/draw/ScreenText.h"
#include "game/draw/ViewArea.h"
#include "game/draw/WindowArt.h"
#include "game/form/GameForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/Tenant.h"

namespace {

// Stacks the strips at the bottom of the view and shows popularity changes there. GetOyBtmBar is
// the common measure: the info bar and the popularity plate both take their height from it, so
// they move together as the dungeon bar and the info bar come and go. SetDispBtmBar switches the
// info bar and restarts its slide, and Draw_btmBarMsg fills it from what the camera follows.
// Changes wait in effBtmBar, where Update_effectBtmBar ages them for the two methods that draw
// them.
constexpr int BAR_H = GameForm::BOTTOM_INFO_BAR;

// The elements of a popularity change in effBtmBar, and its only kind.
enum { EFFECT_KIND, EFFECT_AGE, EFFECT_VALUE };
constexpr int KIND_POPULARITY = 0;
constexpr int EFFECT_SLIDE = 3;  // ticks

// Where the info bar's parts lie.
struct BarLayout {
    int left;   // of the icon
    int right;  // where the right panel begins
    int end;
    int y;
};

BarLayout DrawBarFrame(Graphics& g, int y) {
    const int soft = GameView::GetInstance().GetSideSoftWidth();
    // Width beyond 240 between the soft keys is shared by the two panels. A view of 400 with soft
    // keys of 20 gives each (400 - 40 - 240) / 2 = 60 more. In a narrower view the panels keep
    // their base widths.
    const int extra = std::max(ViewArea::VIEW_W - 2 * soft - 240, 0) / 2;
    const int iconW = GameForm::BBAR_ICON_DATA[2];
    const int leftW = GameForm::BBAR_LEFT_BASE_W + extra;
    const int rightW = GameForm::BBAR_RIGHT_BASE_W + extra;
    GameForm::Draw_btmBarParts(g, GameForm::BBARTYPE_ICON, soft, y, iconW);
    GameForm::Draw_btmBarParts(g, GameForm::BBARTYPE_LEFT, soft + iconW, y, leftW);
    GameForm::Draw_btmBarParts(g, GameForm::BBARTYPE_RIGHT, soft + iconW + leftW, y, rightW);
    return {soft, soft + iconW + leftW, soft + iconW + leftW + rightW, y};
}

void DrawPortrait(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer) {
    WindowArt::Draw_charaBackRect(g, x, y, 16, 16, Graphics::GetColorOfRGB(234, 198, 165),
                                  Graphics::GetColorOfRGB(105, 75, 64));
    panel::DrawFace(g, x, y, adventurer);
}

void DrawLabel(Graphics& g, const String& text, int x, int y) {
    g.SetColor(WindowArt::SC_WINDOW_BTM_BLACK);
    g.DrawString(text, x, y);
}

// A null piece is an empty equipment slot and gets the placeholder icon, so the four icons keep
// their places.
void DrawEquipmentIcon(Graphics& g, int x, int y, int iconMode, const Ref<EquipmentData>& piece) {
    if (piece) WindowArt::Draw_icon(g, x, y, iconMode, piece->icon_);
    else WindowArt::Draw_icon(g, x, y, WindowArt::ICON_BACK, CharacterData::EQUIP_NONE_ICON);
}

void DrawAdventurerInfo(Graphics& g, const BarLayout& bar, const Character2& human) {
    const Ref<CharacterData> adventurer = human.GetCharacterData();
    DrawPortrait(g, bar.left + 3, bar.y + 3, adventurer);
    {
        // The block limits the font size to the name; what is drawn after it has the usual size
        // again.
        const EnglishFontSize size(g, 11);
        DrawLabel(g, adventurer->GetName(), bar.left + 26, bar.y + 5);
    }

    // A fourth digit takes its room from the label.
    const int hp = human.GetHp();
    // From 1000 on, the label loses two pixels at each end of its source and begins two further
    // left, so it covers 3 to 20 where it covered 5 to 26. The number moves two to the right.
    const int squeeze = hp >= 1000 ? 2 : 0;
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_ICON_PARAM), bar.right + 5 - squeeze, bar.y + 3, squeeze, 0,
                21 - 2 * squeeze, 15);
    panel::DrawNumber(g, bar.right + 52 + squeeze, bar.y + 6, hp, panel::DIGITS_PLAIN);

    DrawEquipmentIcon(g, bar.right + 55, bar.y + 2, WindowArt::ICON_WEAPON, adventurer->GetWeapon());
    DrawEquipmentIcon(g, bar.right + 73, bar.y + 2, WindowArt::ICON_ARMOUR, adventurer->GetArmour()[0]);
    DrawEquipmentIcon(g, bar.right + 91, bar.y + 2, WindowArt::ICON_ARMOUR, adventurer->GetArmour()[1]);
    DrawEquipmentIcon(g, bar.right + 109, bar.y + 2, WindowArt::ICON_ACCESSORY, adventurer->GetAccessory());
}

void DrawFacilityInfo(Graphics& g, const BarLayout& bar, const Tenant& tenant) {
    AppData& game = *UserData::apdat_;
    const Ref<TenantData> kind = tenant.GetTenantData();
    WindowArt::Draw_icon(g, bar.left + 3, bar.y + 3, WindowArt::ICON_TENANTINFO, kind->icon_);
    {
        const EnglishFontSize size(g, 10);
        DrawLabel(g, kind->name_, bar.left + 26, bar.y + (UserData::Jp() ? 5 : 6));
    }

    if (kind->type_ == TenantData::TYPE_TENANT || kind->type_ == TenantData::TYPE_ITEMCOLLECT) {
        const int64_t profit = tenant.GetRecordIncome();
        DrawLabel(g, u"利益", bar.right + 4, bar.y + 5);
        // The sign shows only in the choice of digits, since the amount itself is drawn without
        // it.
        game.Draw_money(g, bar.end - 5, bar.y + 7, std::abs(profit),
                        profit < 0 ? panel::DIGITS_LOSS : panel::DIGITS_GAIN);
    } else if (kind->type_ == TenantData::TYPE_MYHOME && tenant.myHomeCharaDataId_ != -1) {
        // A home without a resident holds -1, which must not reach this index; its right panel
        // stays empty.
        const Ref<CharacterData> resident = game.characterData_[tenant.myHomeCharaDataId_];
        DrawPortrait(g, bar.right + 12, bar.y + 4, resident);
        DrawLabel(g, resident->GetName(), bar.right + 32, bar.y + 6);
    }
}

void DrawPopularityLabel(Graphics& g, int x, int y) {
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_BTMBAR_POPULAR01), x, y, 0, 0, 25, UserData::Jp() ? 14 : 16);
}

}  // namespace

// Gives the top of the stack of strips, counted up from the view's bottom edge. BTMBAR_TYPE_QUEST
// leaves out the info bar and so gives the line on which that bar stands. The info bar's share
// grows with cntDispBtmBar while it slides in and drops to nothing at once when isDispBtmBar is
// cleared.
int UserData::GetOyBtmBar(int type) const {
    int y = ViewArea::VIEW_Y + ViewArea::VIEW_H;
    // The counter may lie outside the bar's height; the clamp keeps the strips from sinking below
    // the view or rising too far.
    if (IsDungeonQuestSelected()) y -= std::clamp(cnt_dungeonBar_, 0, DUNGEONBAR_H);
    if (type != BTMBAR_TYPE_QUEST && isDispBtmBar)
        y -= GameUtil::RateConvert(cntDispBtmBar, 0, DISPBTMBAR_ANIME, 0, BAR_H, true);
    return y;
}

void UserData::SetDispBtmBar(bool isStart) {
    // Asking for the present state again must not restart the slide.
    if (isStart == isDispBtmBar) return;
    isDispBtmBar = isStart;
    cntDispBtmBar = 0;
}

void UserData::Draw_btmBarMsg(Graphics& g) const {
    if (!isDispBtmBar) return;
    // Clips to the bar's final place. Halfway through the slide its lower half would otherwise be
    // painted over the dungeon bar.
    const ClipScope clip(g, ViewArea::VIEW_X, GetOyBtmBar(BTMBAR_TYPE_QUEST) - BAR_H, ViewArea::VIEW_W, BAR_H);
    const BarLayout bar = DrawBarFrame(g, GetOyBtmBar(BTMBAR_TYPE_BAR));
    const Camera& camera = *apdat_->camera;
    // An adventurer goes before a facility. While a monster is followed the frame stays empty,
    // even if a facility is set as well.
    if (camera.subPlayer_) DrawAdventurerInfo(g, bar, *camera.subPlayer_);
    else if (!camera.subMonster_ && camera.subTenant_) DrawFacilityInfo(g, bar, *camera.subTenant_);
}

// The bar does not announce arrivals and departures, so nothing is queued.
void UserData::Regist_btmBarMsg(int /*mode*/, int /*charaDataId*/) {}

// A message gives way sooner when another waits.
void UserData::Update_btmBarMsg() {
    if (btmBarMsgList_.IsEmpty()) return;
    // Element 1 is the message's age. One that is already past 20 when a second arrives goes at
    // the next update, and at most one goes per update.
    if (++btmBarMsgList_[0][1] >= (btmBarMsgList_.Size() > 1 ? 20 : 60)) btmBarMsgList_.RemoveElementAt(0);
}

// Changes that still show merge with the new one, which then need not slide in.
void UserData::AddEffectBtmBar(int wait, int value) {
    // A negative age is the wait still to come: with an empty list, a wait of 5 starts at -5 and
    // the slide begins five updates later. If a change is still listed and there is no wait, the
    // age starts at 3, with the plate already up.
    const int age = effBtmBar.IsEmpty() ? -wait : EFFECT_SLIDE - wait;
    // The sum has to be taken before the list is emptied. A listed +5 and a new -2 become a single
    // +3.
    for (const auto& effect : effBtmBar) value += effect[EFFECT_VALUE];
    effBtmBar.RemoveAllElements();
    effBtmBar.AddElement({KIND_POPULARITY, age, value});
}

void UserData::Update_effectBtmBar() {
    // Backwards, so that a removal does not shift entries still to be visited.
    for (int i = effBtmBar.Size() - 1; i >= 0; --i) {
        if (effBtmBar[i][EFFECT_KIND] != KIND_POPULARITY) continue;
        if (++effBtmBar[i][EFFECT_AGE] >= EFFBTMBAR_POPULAR) effBtmBar.RemoveElementAt(i);
    }
}

void UserData::DrawEffectBtmBar(Graphics& g, int /*oy*/) {
    for (const auto& effect : effBtmBar) {
        if (effect[EFFECT_KIND] != KIND_POPULARITY) continue;
        const int age = effect[EFFECT_AGE];
        // The smaller of the time since the start and the time left makes the plate sink as it
        // rose. It stands at its full 28 pixels from age 3 until three ticks before the end.
        const int rise = GameUtil::RateConvert(std::min(age, EFFBTMBAR_POPULAR - age), 0, EFFECT_SLIDE, 0, 28, true);
        const int y = ViewArea::VIEW_Y + ViewArea::VIEW_H - rise;
        g.DrawImage(CommonImage(AppData::RESCOM_IMG_BTMBAR_POPULAR00), 176, y);
        // Label and figure wait until the plate is fully up, then sink along with it.
        if (age < EFFECT_SLIDE) continue;
        DrawPopularityLabel(g, 188, y + 13);
        panel::DrawChange(g, 238, y + 17, effect[EFFECT_VALUE]);
    }
}

// Beside a wide view the plate stands against the soft key, whose frame reaches a little over its right end: the
// figures keep clear of the frame.
void UserData::Draw_townPopular(Graphics& g) const {
    GameView& view = GameView::GetInstance();
    const int x = ViewArea::VIEW_W - view.GetSideSoftWidth();
    // With a view of 400, a soft key of 30 and a frame of 34, the plate ends at 370 but the
    // figures at 365.
    const int figures = std::min(x, ViewArea::VIEW_W - view.GetSideFrameWidth()) - 1;
    const int y = GetOyBtmBar(BTMBAR_TYPE_BAR);
    g.DrawImage(CommonImage(AppData::RESCOM_IMG_BTMBAR_POPULAR00), x - 64, y - 41);
    DrawPopularityLabel(g, x - 52, y - 33);
    panel::DrawNumber(g, figures, y - 18, townPopuarPoint_, AppData::RESCOM_SEB_NUMBER11);

    // The gauge fills anew with every hundred.
    const Ref<Image> gauge = CommonImage(AppData::RESCOM_IMG_BTMBAR_POPULAR01);
    // Points below zero count as none, since a negative remainder would give the gauge a negative
    // width. 230 points leave 30, drawn 15 pixels wide; a locked gauge is full at 50 and takes its
    // colour from another row of the image.
    const int filled =
        townPopularBarLock_ ? TOWNPOPULARPOINT_MAX : std::max(townPopuarPoint_, 0) % TOWNPOPULARPOINT_MAX;
    g.DrawImage(gauge, x - 52, y - 8, 25, 5, 52, 5);
    g.DrawImage(gauge, x - 51, y - 7, 26, townPopularBarLock_ ? 11 : 1, filled / 2, 3);

    // The change stands above the total. AddEffectBtmBar merges changes into one entry, so figures
    // do not pile up here.
    for (const auto& effect : effBtmBar) {
        if (effect[EFFECT_KIND] == KIND_POPULARITY) panel::DrawChange(g, figures, y - 31, effect[EFFECT_VALUE]);
    }
}

void UserData::Draw_btmCursor(Graphics& g, int dx, int dy, int frame) {
    WindowArt::Draw_btmCursor(g, dx, dy, frame);
}

void UserData::Draw_btmCursor(Graphics& g, int f) {
    Draw_btmCursor(g, 212, 204, f);
}

// Eight pixels further left than the usual place.
void UserData::Draw_btmCursor2(Graphics& g, int f) {
    Draw_btmCursor(g, 204, 204, f);
}
