// The windows' drawing kit of the common pack, which panels, records and the world share with the windows: colours,
// icon sets, cursors, small figures, signs and meters. SubForm inherits it, so a window writes SubForm::Draw_icon.
#pragma once

#include "framework/compat/Types.h"
#include "framework/graphics/Graphics.h"

// There are only constants and static methods here, so nothing is kept between calls: animated
// figures get their counter from the caller. Most drawing takes its pictures from AppData's common
// pack, which must be loaded by then; Draw_monster needs the monster table and pack instead.
struct WindowArt {
    // The icon sets of Draw_icon.
    static constexpr int ICON_ITEM = 0;
    // The back reaches one pixel beyond the icon on each side, so leave room at dx - 1 and dy - 1.
    static constexpr int ICON_ITEM_BACK = 1;
    static constexpr int ICON_WEAPON = 2;
    static constexpr int ICON_ARMOUR = 3;
    static constexpr int ICON_ACCESSORY = 4;
    // The index is the column of the back itself, without the lookup that ICON_ITEM_BACK makes for
    // an item.
    static constexpr int ICON_BACK = 5;
    static constexpr int ICON_MEDAL = 6;
    static constexpr int ICON_BASEPARAM = 7;
    static constexpr int ICON_EQUIPPARAM = 8;
    static constexpr int ICON_TENANTINFO = 9;
    // This and the next two draw the same 18 x 18 picture as modes 2 to 4, whatever the number in
    // the name suggests.
    static constexpr int ICON_WEAPON16 = 10;
    static constexpr int ICON_ARMOUR16 = 11;
    static constexpr int ICON_ACCESSORY16 = 12;
    // A picture of 40 x 55 pixels, where ICON_ASEVENT16 is a 16 x 16 icon from another sheet.
    static constexpr int ICON_ASEVENT = 13;
    static constexpr int ICON_MAGICPOT = 14;
    static constexpr int ICON_ASEVENT16 = 15;
    static constexpr int ICON_QUEST = 16;

    // The faces of Draw_spCharaClip, then the figures and poses of Draw_spChara.
    static constexpr int SPCHARA_HISHO = 0;
    static constexpr int SPCHARA_PRESIDENT = 1;
    // A new face needs an entry in both SPCHARA_SEB and SPCHARA_IMG, at the index given here.
    static constexpr int SPCHARA_LANTERN = 2;
    // The figures have a numbering of their own, so a face constant must not be passed to
    // Draw_spChara.
    static constexpr int SPCHARA_ID_HISHO = 0;
    static constexpr int SPCHARA_ID_HISHO2 = 1;
    static constexpr int SPCHARA_ID_PRESIDENT = 2;
    static constexpr int SPCHARA_ID_LANTERN = 3;
    static constexpr int SPCHARA_ID_AWARD = 4;
    static constexpr int SPCHARA_ID_MINI_HISHO = 5;
    static constexpr int SPCHARA_ID_MINI_PRESIDENT = 6;
    // The first three poses must stay 0, 1 and 2, because the small figures compute their frame
    // from the value.
    static constexpr int SPCHARA_SEB_TATI = 0;
    static constexpr int SPCHARA_SEB_GLAD = 1;
    static constexpr int SPCHARA_SEB_SAD = 2;
    static constexpr int SPCHARA_SEB_PASS = 3;
    // Only SPCHARA_ID_AWARD walks in this pose; the others fall back to a fixed frame.
    static constexpr int SPCHARA_SEB_LEFTMOVE = 4;

    // The colours are worked out at compile time, so GetColorOfRGB has to remain constexpr.
    static constexpr int SC_BUILD_TAB_SELECT = Graphics::GetColorOfRGB(42, 98, 4);
    static constexpr int SC_BUILD_TAB_NOTSELECT = Graphics::GetColorOfRGB(76, 126, 66);
    static constexpr int SC_BUILD_NAME = Graphics::GetColorOfRGB(33, 36, 51);
    static constexpr int SC_BUILD_PRICE_BRACK = Graphics::GetColorOfRGB(99, 101, 112);
    static constexpr int SC_BUILD_PRICE_RED = Graphics::GetColorOfRGB(210, 0, 0);
    static constexpr int SC_WINDOW_TITLE = Graphics::GetColorOfRGB(247, 253, 247);
    static constexpr int SC_WINDOW_TITLE2 = Graphics::GetColorOfRGB(44, 54, 105);
    // A dark brown in spite of the name, as is SC_WINDOW_BTM_BLACK.
    static constexpr int SC_WINDOW_BLACK = Graphics::GetColorOfRGB(92, 51, 31);
    static constexpr int SC_WINDOW_BTM_BLACK = Graphics::GetColorOfRGB(68, 58, 21);
    static constexpr int SC_WINDOW_RED = Graphics::GetColorOfRGB(255, 14, 1);
    static constexpr int SC_WINDOW_BLUE = Graphics::GetColorOfRGB(0, 100, 255);
    static constexpr int SC_WINDOW_SELECT = Graphics::GetColorOfRGB(255, 153, 55);
    static constexpr int SC_WINDOW_GRAY = Graphics::GetColorOfRGB(156, 155, 155);
    static constexpr int SC_STORY_TEXT = Graphics::GetColorOfRGB(37, 35, 54);
    static constexpr int SC_PLAIN_TEXT = Graphics::GetColorOfRGB(30, 30, 30);
    static constexpr int SC_MAINMENU_SELECT = Graphics::GetColorOfRGB(76, 58, 50);
    static constexpr int SC_MAINMENU_NOTSELECT = Graphics::GetColorOfRGB(255, 242, 220);

    // The position is the top left corner of the icon, whose size depends on the mode: from 14 x
    // 14 for a medal to 40 x 55 for ICON_ASEVENT.
    static void Draw_icon(Graphics& g, int dx, int dy, int iconMode, int iconIndex);
    // The pointing hand beside a chosen row or button.
    static void Draw_handCursor(Graphics& g, int dx, int dy);
    // The box is 16 x 16 whatever w and h say.
    static void Draw_charaBackRect(Graphics& g, int dx, int dy, int w, int h,
                                   int colorIn = Graphics::GetColorOfRGB(196, 236, 169),
                                   int colorOut = Graphics::GetColorOfRGB(204, 204, 204));
    static void Draw_charaClip(Graphics& g, int dx, int dy, int imgId, int direct, int clipW = 15, int clipH = 15);
    static void Draw_charaClip2(Graphics& g, int dx, int dy, int imgId, int direct, int clipW, int clipH);
    // Here dx and dy go straight to the frame, without the box offsets that the clipped variants
    // add. Only some poses use cnt, and the small figures ignore direct.
    static void Draw_spChara(Graphics& g, int dx, int dy, int spCharaId, int sp_seb, int direct, int cnt);
    static void Draw_spCharaClip(Graphics& g, int dx, int dy, int imgId, int direct, int clipW = 13, int clipH = 16);
    // direct runs from 0 to 3, one sheet for each.
    static void Draw_monster(Graphics& g, int dx, int dy, int dataId, int direct);
    static void Draw_up(Graphics& g, int dx, int dy, int cnt, int padding);
    // The anchor places the number, and the sign is put in front of it. Anchored left, the sign
    // starts at dx - 8, so that space must be free.
    static void Draw_upParam(Graphics& g, int dx, int dy, int value, int anchor = Graphics::ANCHOR_LEFT);
    static void Draw_multiParam(Graphics& g, int dx, int dy, int value, int anchor = Graphics::ANCHOR_LEFT);
    static void Draw_meter00(Graphics& g, int dx, int dy, int value, int max);
    // The frame takes 52 x 10 pixels. Draw_meter00 adds the value as a number from dx + 66.
    static void Draw_meter01(Graphics& g, int dx, int dy, int value, int max);
    // The blinking mark that asks for the decide key, visible for 15 frames of every 25.
    static void Draw_btmCursor(Graphics& g, int dx, int dy, int frame);
};
