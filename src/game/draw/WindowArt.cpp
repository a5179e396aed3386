// The drawing kit of the windows, which panels and records outside the windows share: icons, cursors, small figures
// and signs from the common pack.
#include "game/draw/WindowArt.h"

#include <algorithm>
#include <cstdlib>

#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/Seb.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/draw/CommonArt.h"
#include "game/village/UserData.h"

namespace {

// The monster pack is laid out by size: 4 sheets, then 30 images, for each size. A direct of 4 or
// more, or a sizeIndex_ of 30 or more, would run into the next size's group.
constexpr int MONSTER_SHEETS_PER_SIZE = 4;
constexpr int MONSTER_IMAGES_PER_SIZE = 30;

// Frames of the small digit sheet that follow the digits.
constexpr int SIGN_UP = 14;
constexpr int SIGN_DOWN = 15;
constexpr int SIGN_TIMES = 16;

// Both tables are indexed by the imgId of Draw_spCharaClip, so they must keep the same length and
// order as SPCHARA_HISHO to SPCHARA_LANTERN.
constexpr FixedArray SPCHARA_SEB = {AppData::RESCOM_SEB_CHARA_HISHOKO, AppData::RESCOM_SEB_CHARA_HISHOKO,
                                    AppData::RESCOM_SEB_CHARA_LANTERN};
constexpr FixedArray SPCHARA_IMG = {AppData::RESCOM_IMG_CHARA_HISHOKO, AppData::RESCOM_IMG_CHARA_HISHOKO,
                                    AppData::RESCOM_IMG_CHARA_LANTERN};

// The cell size is also the step from cell to cell, so a sheet drawn this way has no gaps. Column
// 3, row 1 of a 16 x 16 sheet is cut from (48, 16).
void DrawCell(Graphics& g, int x, int y, int image, int column, int row, int width, int height) {
    g.DrawImage(CommonImage(image), x, y, column * width, row * height, width, height);
}

void DrawIconBack(Graphics& g, int x, int y, int index) {
    DrawCell(g, x, y, AppData::RESCOM_IMG_ICON_BACK00, index, 0, 18, 18);
}

void DrawItemIcon(Graphics& g, int x, int y, int index, bool withBack) {
    // The back is 18 x 18 and the icon 16 x 16, so starting one pixel up and left leaves an even
    // rim. The column takes two lookups: ITEMBACK_ROOT gives the item's group, ITEMBACK_INDEX the
    // group's back. The back goes first, or it would cover the icon.
    if (withBack) DrawIconBack(g, x - 1, y - 1, ItemData::ITEMBACK_INDEX[ItemData::ITEMBACK_ROOT[index]]);
    // Fifteen icons to a row: index 32 is column 2, row 2.
    DrawCell(g, x, y, AppData::RESCOM_IMG_TREASUREICON00, index % 15, index / 15, 16, 16);
}

// Equipment shares one back, the last entry of ITEMBACK_INDEX, so adding an entry at the end of
// that table changes it. Back and icon are both 18 x 18 and need no shift. Ten icons to a row:
// index 23 is column 3, row 2.
void DrawEquipIcon(Graphics& g, int x, int y, int image, int index) {
    DrawIconBack(g, x, y, ItemData::ITEMBACK_INDEX[ItemData::ITEMBACK_INDEX.Length() - 1]);
    DrawCell(g, x, y, image, index % 10, index / 10, 18, 18);
}

// The figure's data is set first and drawn by a second call that takes only a position, so the two
// calls must stay together and in this order. The offsets lead from the corner of the box to the
// point at which the figure is placed.
void DrawStandingFigure(Graphics& g, int boxX, int boxY, int imgId, int direct) {
    UserData::SetDispPlayerData(0, imgId, 0, direct, 0);
    UserData::DrawDispPlayer(g, boxX + 8, boxY + 21);
}

// The frames of a pose come in pairs, one for each facing.
int GladOffset(int cnt) {
    // Counts 0 to 3 give 4 and counts 4 to 7 give 6, then it starts again. The step of 2 keeps the
    // facing, which the caller adds.
    return 4 + cnt % 8 / 4 * 2;
}

// The sad pose changes picture every 6 counts: cnt 7 gives 7 % 12 / 6 * 2 = 2. A pose without a
// case, such as SPCHARA_SEB_LEFTMOVE, stands still at 0.
int StaffPoseOffset(int pose, int cnt) {
    switch (pose) {
        case WindowArt::SPCHARA_SEB_GLAD: return GladOffset(cnt);
        case WindowArt::SPCHARA_SEB_SAD: return cnt % 12 / 6 * 2;
        case WindowArt::SPCHARA_SEB_PASS: return 8;
        default: return 0;
    }
}

int MinisterPoseOffset(int pose, int cnt) {
    // The standing pair comes between the two steps, and each entry lasts 4 counts: cnt 13 picks
    // entry 3, offset 10. The count must not be negative, since it becomes an index here.
    constexpr FixedArray WALK = {0, 8, 0, 10};
    switch (pose) {
        case WindowArt::SPCHARA_SEB_GLAD: return GladOffset(cnt);
        case WindowArt::SPCHARA_SEB_PASS: return 2;
        case WindowArt::SPCHARA_SEB_LEFTMOVE: return WALK[cnt % 16 / 4];
        default: return 0;
    }
}

// The two small figures take alternate frames of one sheet: from 3 the poses are 3, 5 and 7, from
// 2 they are 2, 4 and 6. Poses after SPCHARA_SEB_SAD have no picture of their own and give frame
// 0.
int MiniFigureFrame(int standingFrame, int pose) {
    const bool hasPose = pose >= WindowArt::SPCHARA_SEB_TATI && pose <= WindowArt::SPCHARA_SEB_SAD;
    return hasPose ? standingFrame + 2 * pose : 0;
}

void DrawSign(Graphics& g, int x, int y, int sign) {
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_NUMBER05, AppData::RESCOM_IMG_NUMBER05, sign);
}

// Where the sign in front of a number of small digits goes.
int SignX(int numberX, int value, int anchor) {
    // A digit and a sign are 8 pixels wide each. For a three-digit number at x = 100 the sign goes
    // to 68 when anchored right, 80 when centred and 92 when anchored left.
    const int width = 8 * AppData::GetFig(value);
    if (anchor & Graphics::ANCHOR_RIGHT) return numberX - width - 8;
    return anchor & Graphics::ANCHOR_CENTER ? numberX - width / 2 - 8 : numberX - 8;
}

}  // namespace

void WindowArt::Draw_btmCursor(Graphics& g, int dx, int dy, int frame) {
    if (frame % 25 <= 14) DrawCommonFrame(g, dx, dy, AppData::RESCOM_SEB_ARROW01, AppData::RESCOM_IMG_ARROW01, 0);
}

// An unknown mode draws nothing, but the index is not checked against the sheet. The modes ending
// in 16 draw equipment exactly as the plain ones do.
void WindowArt::Draw_icon(Graphics& g, int dx, int dy, int iconMode, int iconIndex) {
    using A = AppData;
    const int i = iconIndex;
    switch (iconMode) {
        case ICON_ITEM: return DrawItemIcon(g, dx, dy, i, false);
        case ICON_ITEM_BACK: return DrawItemIcon(g, dx, dy, i, true);
        case ICON_WEAPON:
        case ICON_WEAPON16: return DrawEquipIcon(g, dx, dy, A::RESCOM_IMG_ICON_WEAPON00, i);
        case ICON_ARMOUR:
        case ICON_ARMOUR16: return DrawEquipIcon(g, dx, dy, A::RESCOM_IMG_ICON_ARMOUR00, i);
        case ICON_ACCESSORY:
        case ICON_ACCESSORY16: return DrawEquipIcon(g, dx, dy, A::RESCOM_IMG_ICON_ACCESSRY00, i);
        case ICON_BACK: return DrawIconBack(g, dx, dy, i);
        // A one-row sheet of ten: the remainder keeps the column on it, so index 12 shows column
        // 2.
        case ICON_MEDAL: return DrawCell(g, dx, dy, A::RESCOM_IMG_ICON_MEDAL00, i % 10, 0, 14, 14);
        // Index 5 is taken from column 6, so 5 and 6 show the same picture. These icons lie in the
        // second row of the image that ICON_EQUIPPARAM cuts through its own sheet.
        case ICON_BASEPARAM: return DrawCell(g, dx, dy, A::RESCOM_IMG_ICON_PARAM, i == 5 ? 6 : i % 10, 1, 16, 16);
        case ICON_EQUIPPARAM:
            return DrawCommonFrame(g, dx, dy, A::RESCOM_SEB_ICON_PARAM00, A::RESCOM_IMG_ICON_PARAM, i);
        case ICON_TENANTINFO: return DrawCell(g, dx, dy, A::RESCOM_IMG_ICON_TENANTINFO, i % 10, 0, 16, 16);
        // Large cells, four to a row: index 6 is column 2, row 1, cut from (80, 55).
        case ICON_ASEVENT: return DrawCell(g, dx, dy, A::RESCOM_IMG_ASEVENTBACK, i % 4, i / 4, 40, 55);
        case ICON_MAGICPOT: return DrawCell(g, dx, dy, A::RESCOM_IMG_ICON_MAGICPOT, i % 10, 0, 16, 16);
        case ICON_ASEVENT16: return DrawCell(g, dx, dy, A::RESCOM_IMG_ICON_ASEVENT, i % 10, 0, 16, 16);
        case ICON_QUEST: return DrawCell(g, dx, dy, A::RESCOM_IMG_ICON_QUEST, i % 10, 0, 16, 16);
        default: return;
    }
}

void WindowArt::Draw_handCursor(Graphics& g, int dx, int dy) {
    CommonSheet(AppData::RESCOM_SEB_FINGER_R)->Draw(g, dx, dy, AppData::GetInstance().resCom_->img, -1);
}

void WindowArt::Draw_charaBackRect(Graphics& g, int dx, int dy, int /*w*/, int /*h*/, int colorIn, int colorOut) {
    g.SetColor(colorIn);
    g.FillRect(dx, dy, 16, 16);
    // The outline comes after the fill, which would otherwise cover it.
    g.SetColor(colorOut);
    g.DrawRect(dx, dy, 15, 15);
}

void WindowArt::Draw_charaClip(Graphics& g, int dx, int dy, int imgId, int direct, int clipW, int clipH) {
    // Both scopes are named locals so that they last until the figure is drawn. The figure's point
    // lies 21 pixels down, below a box of the default height, so its lower part is cut off.
    const ClipScope clip(g, dx, dy, clipW, clipH);
    // The offscreen layer has no clip, but it does cut images.
    const ImageClipScope imageClip(g, dx, dy, clipW, clipH);
    DrawStandingFigure(g, dx, dy, imgId, direct);
}

void WindowArt::Draw_charaClip2(Graphics& g, int dx, int dy, int imgId, int direct, int clipW, int clipH) {
    // The clip starts one pixel above the box while the figure stays where Draw_charaClip would
    // put it, which shows one more row at the top.
    const ClipScope clip(g, dx, dy - 1, clipW, clipH);
    DrawStandingFigure(g, dx, dy, imgId, direct);
}

void WindowArt::Draw_spChara(Graphics& g, int dx, int dy, int spCharaId, int sp_seb, int direct, int cnt) {
    using A = AppData;
    const auto draw = [&](int sheet, int image, int frame) { DrawCommonFrame(g, dx, dy, sheet, image, frame); };
    // Frames are facing plus pose offset: direct 1 in the glad pose at cnt 5 gives 1 + 6 = 7. Only
    // SPCHARA_ID_HISHO2 and SPCHARA_ID_PRESIDENT use this one.
    const int staffFrame = direct + StaffPoseOffset(sp_seb, cnt);
    switch (spCharaId) {
        case SPCHARA_ID_HISHO: return draw(A::RESCOM_SEB_CHARA_HISHOKO, A::RESCOM_IMG_CHARA_HISHOKO01, direct);
        case SPCHARA_ID_HISHO2: return draw(A::RESCOM_SEB_CHARA_HISHOKO, A::RESCOM_IMG_CHARA_HISHOKO, staffFrame);
        case SPCHARA_ID_PRESIDENT:
            return draw(A::RESCOM_SEB_CHARA_PRESIDENT, A::RESCOM_IMG_CHARA_PRESIDENT, staffFrame);
        case SPCHARA_ID_LANTERN: return draw(A::RESCOM_SEB_CHARA_LANTERN, A::RESCOM_IMG_CHARA_LANTERN, direct);
        case SPCHARA_ID_AWARD:
            return draw(A::RESCOM_SEB_CHARA_AWARD, A::RESCOM_IMG_CHARA_AWARD, direct + MinisterPoseOffset(sp_seb, cnt));
        case SPCHARA_ID_MINI_HISHO:
            return draw(A::RESCOM_SEB_CHARA_MINI, A::RESCOM_IMG_CHARA_MINI, MiniFigureFrame(3, sp_seb));
        case SPCHARA_ID_MINI_PRESIDENT:
            return draw(A::RESCOM_SEB_CHARA_MINI, A::RESCOM_IMG_CHARA_MINI, MiniFigureFrame(2, sp_seb));
        // An unknown figure still draws something, the first frame of sheet 0 with image 0.
        default: return draw(0, 0, 0);
    }
}

void WindowArt::Draw_spCharaClip(Graphics& g, int dx, int dy, int imgId, int direct, int clipW, int clipH) {
    // imgId must be 0 to 2, from the SPCHARA_ faces and not the SPCHARA_ID_ figures: the lantern
    // is 2 here but 3 in Draw_spChara.
    const ClipScope clip(g, dx, dy, clipW, clipH);
    DrawCommonFrame(g, dx + 9, dy + 28, SPCHARA_SEB[imgId], SPCHARA_IMG[imgId], direct);
}

void WindowArt::Draw_monster(Graphics& g, int dx, int dy, int dataId, int direct) {
    const AppData& apdat = AppData::GetInstance();
    const MonsterData& monster = *apdat.monsterData_[dataId];
    const ResourceManager& pack = *apdat.resMonster_;
    // The facing picks the sheet, so the frame stays 0. Size 2, direct 1 and sizeIndex_ 5 give
    // sheet 9 and image 65.
    AppData::DrawSeb(g, dx, dy, pack.seb[monster.size_ * MONSTER_SHEETS_PER_SIZE + direct],
                     pack.img[monster.size_ * MONSTER_IMAGES_PER_SIZE + monster.sizeIndex_], 0);
}

void WindowArt::Draw_up(Graphics& g, int dx, int dy, int cnt, int padding) {
    // One arrow for each unit, and none for 0. A cnt of -3 with padding 2 draws three down arrows
    // at dx, dx + 10 and dx + 20.
    for (int i = 0; i < std::abs(cnt); ++i) DrawSign(g, dx + i * (padding + 8), dy, cnt > 0 ? SIGN_UP : SIGN_DOWN);
}

void WindowArt::Draw_upParam(Graphics& g, int dx, int dy, int value, int anchor) {
    // Zero counts as a rise and gets the up sign.
    DrawSign(g, SignX(dx, value, anchor), dy, value < 0 ? SIGN_DOWN : SIGN_UP);
    // The sign already tells the direction, so the digits show the size alone. Widening comes
    // before abs because the lowest int has no positive counterpart in 32 bits.
    AppData::GetInstance().DrawNumImage(g, AppData::RESCOM_SEB_NUMBER05, std::abs(int64_t{value}), dx, dy, 0, anchor);
}

void WindowArt::Draw_multiParam(Graphics& g, int dx, int dy, int value, int anchor) {
    DrawSign(g, SignX(dx, value, anchor), dy, SIGN_TIMES);
    AppData::GetInstance().DrawNumImageComma(g, AppData::RESCOM_SEB_NUMBER05, value, dx, dy, 0, 0, anchor);
}

void WindowArt::Draw_meter00(Graphics& g, int dx, int dy, int value, int max) {
    Draw_meter01(g, dx, dy, value, max);
    // The number is not limited as the bar is: 120 of 100 fills the bar and still prints 120.
    AppData::GetInstance().DrawNumImage(g, AppData::RESCOM_SEB_NUMBER05, value, dx + 66, dy);
}

void WindowArt::Draw_meter01(Graphics& g, int dx, int dy, int value, int max) {
    constexpr int64_t BAR_WIDTH = 50;
    const Ref<Image>& meter = CommonImage(AppData::RESCOM_IMG_DUNGEON_BAR);
    // The 64-bit BAR_WIDTH makes the product 64-bit too, so large values don't overflow. 30 of 80
    // gives 1500 / 80 = 18 pixels. A max of 0 gives an empty bar instead of a division by zero,
    // and values outside the range stop at 0 or 50.
    const int64_t width = max == 0 ? 0 : std::clamp<int64_t>(value * BAR_WIDTH / max, 0, BAR_WIDTH);
    g.DrawImage(meter, dx, dy, 0, 0, 52, 10);
    // The filling lies under the frame in the same image, from row 10 on. It is drawn second and
    // one pixel in, so the frame's rim stays visible.
    g.DrawImage(meter, dx + 1, dy + 1, 0, 10, static_cast<int>(width), 8);
}
