#pragma once

#include "framework/compat/Types.h"
#include "game/surface/SheetPiece.h"

// The pad's buttons and the pieces of its sheets. GamePad inherits them, and adapts the tables to the build and the
// device when it is made.
struct GamePadConstants : SheetColumns {
    // The buttons. ID_SOFTM is a third soft key on its own; those from ID_DEBUG to ID_HIDE are for developers.
    static constexpr int ID_SOFT1 = 0;
    static constexpr int ID_SOFT2 = 1;
    static constexpr int ID_SOFT3 = 2;
    static constexpr int ID_SOFT4 = 3;
    static constexpr int ID_SOFTM = 4;
    static constexpr int ID_WEB = 5;
    static constexpr int ID_UP = 6;
    static constexpr int ID_DOWN = 7;
    static constexpr int ID_LEFT = 8;
    static constexpr int ID_RIGHT = 9;
    static constexpr int ID_SELECT = 10;
    static constexpr int ID_DEBUG = 11;
    static constexpr int ID_SKIP = 12;
    static constexpr int ID_DIALOG = 13;
    static constexpr int ID_HITTEST = 14;
    static constexpr int ID_SLOW = 15;
    static constexpr int ID_OPTION = 16;
    static constexpr int ID_LAYOUT = 17;
    static constexpr int ID_PAUSE = 18;
    static constexpr int ID_CAPTCHA = 19;
    static constexpr int ID_HIDE = 20;
    static constexpr int ID_PAD_ON = 21;
    static constexpr int ID_PAD_OFF = 22;

    // The pieces. _L is the pressed look and _H the disabled one; the arrows at rest are part of TEX_BG_SHOW.
    static constexpr int TEX_BG_SHOW = 0;
    static constexpr int TEX_BG_HIDE1 = 1;
    static constexpr int TEX_BG_HIDE2_TOP = 2;
    static constexpr int TEX_BG_HIDE2_BOTTOM = 3;
    static constexpr int TEX_BUTTON = 4;
    static constexpr int TEX_BUTTON_L = 5;
    static constexpr int TEX_BUTTON_H = 6;
    static constexpr int TEX_SBUTTON = 7;
    static constexpr int TEX_SBUTTON_L = 8;
    static constexpr int TEX_SBUTTON_H = 9;
    static constexpr int TEX_UP_L = 10;
    static constexpr int TEX_DOWN_L = 11;
    static constexpr int TEX_LEFT_L = 12;
    static constexpr int TEX_RIGHT_L = 13;
    static constexpr int TEX_SELECT_L = 14;
    static constexpr int TEX_TAVRO1 = 15;
    static constexpr int TEX_TAVRO2 = 16;
    static constexpr int TEX_COPYLIGHT = 17;
    static constexpr int TEX_COPYLIGHT_EN = 18;
    static constexpr int TEX_PAD_ON = 19;
    static constexpr int TEX_PAD_OFF = 20;
    static constexpr int TEX_SOFT1_FRAME = 21;
    static constexpr int TEX_SOFT2_FRAME = 22;
    static constexpr int TEX_AM = 23;
    static constexpr int TEX_PM = 24;
    static constexpr int TEX_0 = 25;
    static constexpr int TEX_1 = 26;
    static constexpr int TEX_2 = 27;
    static constexpr int TEX_3 = 28;
    static constexpr int TEX_4 = 29;
    static constexpr int TEX_5 = 30;
    static constexpr int TEX_6 = 31;
    static constexpr int TEX_7 = 32;
    static constexpr int TEX_8 = 33;
    static constexpr int TEX_9 = 34;
    static constexpr int TEX_COLON = 35;
    static constexpr int TEX_BATTERY0 = 36;
    static constexpr int TEX_BATTERY1 = 37;
    static constexpr int TEX_BATTERY2 = 38;
    static constexpr int TEX_BATTERY3 = 39;
    static constexpr int TEX_BATTERY4 = 40;
    static constexpr int TEX_BATTERY5 = 41;
    static constexpr int TEX_BATTERY6 = 42;
    static constexpr int TEX_BATTERY7 = 43;
    static constexpr int TEX_BATTERY8 = 44;
    static constexpr int TEX_BATTERY9 = 45;
    static constexpr int TEX_BATTERY10 = 46;
    static constexpr int TEX_BATTERY11 = 47;
    static constexpr int TEX_BATTERY12 = 48;
    static constexpr int TEX_BATTERY13 = 49;
    static constexpr int TEX_BATTERY_CHARGE = 50;

    // For each piece a row of SheetColumns, for an image that is IMAGE_WIDTH wide.
    inline static Table<int, 51, 7> TEXTURES = {
        {0, 0, 0, 0, 0, 320, 160},      // TEX_BG_SHOW
        {1, 0, 0, 0, 0, 320, 65},       // TEX_BG_HIDE1
        {1, 0, 0, 0, 67, 320, 50},      // TEX_BG_HIDE2_TOP
        {1, 0, 0, 0, 118, 320, 90},     // TEX_BG_HIDE2_BOTTOM
        {0, 0, 0, 1, 161, 73, 37},      // TEX_BUTTON
        {0, -5, -7, 75, 161, 81, 47},   // TEX_BUTTON_L
        {0, -1, 1, 237, 161, 73, 34},   // TEX_BUTTON_H
        {0, 0, 0, 0, 198, 75, 20},      // TEX_SBUTTON
        {0, -5, -2, 320, 230, 82, 22},  // TEX_SBUTTON_L
        {0, -1, 0, 237, 196, 73, 17},   // TEX_SBUTTON_H
        {0, 0, 0, 322, 1, 109, 57},     // TEX_UP_L
        {0, 0, 0, 322, 59, 109, 57},    // TEX_DOWN_L
        {0, 0, 0, 322, 117, 56, 109},   // TEX_LEFT_L
        {0, 0, 0, 379, 117, 56, 109},   // TEX_RIGHT_L
        {0, 0, 0, 157, 161, 78, 78},    // TEX_SELECT_L
        {0, 0, 0, 432, 13, 21, 19},     // TEX_TAVRO1
        {0, 0, 0, 454, 13, 20, 19},     // TEX_TAVRO2
        {0, 0, 0, 432, 0, 52, 12},      // TEX_COPYLIGHT
        {0, 0, 0, 432, 53, 52, 12},     // TEX_COPYLIGHT_EN
        {0, 0, 0, 432, 65, 22, 12},     // TEX_PAD_ON
        {0, 0, 0, 453, 65, 22, 12},     // TEX_PAD_OFF
        {1, -1, 0, 320, 0, 85, 46},     // TEX_SOFT1_FRAME
        {1, 1, 0, 320, 46, 85, 46},     // TEX_SOFT2_FRAME
        {2, 0, 0, 106, 1, 10, 5},       // TEX_AM
        {2, 0, 0, 106, 7, 10, 5},       // TEX_PM
        {2, 0, 0, 2, 1, 8, 10},         // TEX_0
        {2, 0, 0, 12, 1, 8, 10},        // TEX_1
        {2, 0, 0, 22, 1, 8, 10},        // TEX_2
        {2, 0, 0, 32, 1, 8, 10},        // TEX_3
        {2, 0, 0, 42, 1, 8, 10},        // TEX_4
        {2, 0, 0, 52, 1, 8, 10},        // TEX_5
        {2, 0, 0, 62, 1, 8, 10},        // TEX_6
        {2, 0, 0, 72, 1, 8, 10},        // TEX_7
        {2, 0, 0, 82, 1, 8, 10},        // TEX_8
        {2, 0, 0, 92, 1, 8, 10},        // TEX_9
        {2, 0, 0, 102, 1, 3, 10},       // TEX_COLON
        {2, 0, 0, 0, 15, 21, 11},       // TEX_BATTERY0
        {2, 0, 0, 21, 15, 21, 11},      // TEX_BATTERY1
        {2, 0, 0, 42, 15, 21, 11},      // TEX_BATTERY2
        {2, 0, 0, 63, 15, 21, 11},      // TEX_BATTERY3
        {2, 0, 0, 84, 15, 21, 11},      // TEX_BATTERY4
        {2, 0, 0, 0, 27, 21, 11},       // TEX_BATTERY5
        {2, 0, 0, 21, 27, 21, 11},      // TEX_BATTERY6
        {2, 0, 0, 42, 27, 21, 11},      // TEX_BATTERY7
        {2, 0, 0, 63, 27, 21, 11},      // TEX_BATTERY8
        {2, 0, 0, 84, 27, 21, 11},      // TEX_BATTERY9
        {2, 0, 0, 0, 39, 21, 11},       // TEX_BATTERY10
        {2, 0, 0, 21, 39, 21, 11},      // TEX_BATTERY11
        {2, 0, 0, 42, 39, 21, 11},      // TEX_BATTERY12
        {2, 0, 0, 63, 39, 21, 11},      // TEX_BATTERY13
        {2, 0, 0, 84, 39, 21, 11},      // TEX_BATTERY_CHARGE
    };
    static constexpr FixedArray<const char16_t*, 3> FILENAMES = {u"keypad01.png", u"keypad02.png", u"battery.png"};
    inline static FixedArray<int, 3> IMAGE_WIDTH = {512, 512, 128};

    // For each button: how far its touch area reaches beyond its pressed piece, then its normal, pressed and disabled
    // piece, or -1 for none.
    static constexpr int C_L = 0;
    static constexpr int C_R = 1;
    static constexpr int C_T = 2;
    static constexpr int C_B = 3;
    static constexpr int C_TEX = 4;
    static constexpr int C_TEX_ON = 5;
    static constexpr int C_TEX_HIDE = 6;
    inline static Table<int, 23, 7> COMPONENTS = {
        {10, -7, 10, 10, TEX_BUTTON, TEX_BUTTON_L, TEX_BUTTON_H},     // ID_SOFT1
        {-6, 10, 10, 10, TEX_BUTTON, TEX_BUTTON_L, TEX_BUTTON_H},     // ID_SOFT2
        {10, -7, 10, 10, TEX_BUTTON, TEX_BUTTON_L, TEX_BUTTON_H},     // ID_SOFT3
        {-6, 10, 10, 10, TEX_BUTTON, TEX_BUTTON_L, TEX_BUTTON_H},     // ID_SOFT4
        {10, 10, 10, 10, TEX_BUTTON, TEX_BUTTON_L, TEX_BUTTON_H},     // ID_SOFTM
        {10, -7, 10, 10, TEX_BUTTON, TEX_BUTTON_L, TEX_BUTTON_H},     // ID_WEB
        {25, 29, 0, -9, TEX_UP_L, TEX_UP_L, -1},                      // ID_UP
        {27, 27, -5, 20, TEX_DOWN_L, TEX_DOWN_L, -1},                 // ID_DOWN
        {30, -8, 27, 27, TEX_LEFT_L, TEX_LEFT_L, -1},                 // ID_LEFT
        {-7, 30, 25, 26, TEX_RIGHT_L, TEX_RIGHT_L, -1},               // ID_RIGHT
        {-16, -15, -16, -15, TEX_SELECT_L, TEX_SELECT_L, -1},         // ID_SELECT
        {1, 1, 0, 0, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},      // ID_DEBUG
        {1, 1, 0, 0, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},      // ID_SKIP
        {1, 1, 0, 0, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},      // ID_DIALOG
        {1, 1, 0, 0, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},      // ID_HITTEST
        {1, 1, 0, 0, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},      // ID_SLOW
        {1, 1, 0, 0, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},      // ID_OPTION
        {1, 1, 0, 0, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},      // ID_LAYOUT
        {1, 1, 0, 0, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},      // ID_PAUSE
        {1, 1, 0, 0, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},      // ID_CAPTCHA
        {1, 1, 0, 0, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},      // ID_HIDE
        {10, 10, 10, 10, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},  // ID_PAD_ON
        {10, 10, 10, 10, TEX_SBUTTON, TEX_SBUTTON_L, TEX_SBUTTON_H},  // ID_PAD_OFF
    };

    // A left soft key with one of these labels is shown as the site button.
    static constexpr FixedArray<const char16_t*, 3> WEB_NAMES = {u"ｻｲﾄ", u"site", u"web"};
};
