#pragma once

#include "framework/app/KeyIds.h"
#include "framework/compat/Types.h"
#include "game/surface/SheetPiece.h"

// The kinds of touch area and touch value, and the game view's tables. GameView inherits them: write GameView::ID_LIST.
struct GameViewConstants : SheetColumns, KeyIds {
    // Kinds of touch area.
    static constexpr int ID_TITLEMENU = 0;
    static constexpr int ID_DLGPAGE = 1;  // a page arrow: holds its key down
    static constexpr int ID_DLGCMD = 2;   // writes its value and decides
    static constexpr int ID_DLGSEL = 3;   // a choice: as ID_DLGCMD, but can be marked first
    static constexpr int ID_KEYCLICK = 4;
    static constexpr int ID_KEYPRESS = 5;
    static constexpr int ID_KEYDOWN = 6;
    static constexpr int ID_KEYUP = 7;
    static constexpr int ID_MAINMENU = 8;
    static constexpr int ID_SUBMENU = 9;
    static constexpr int ID_LIST = 10;
    static constexpr int ID_SLIST = 11;  // a row of a list that scrolls
    static constexpr int ID_VSCROLLBAR = 12;
    static constexpr int ID_VSCROLLBTN = 13;   // scrolls while a drag rests above or below a list
    static constexpr int ID_VSCROLLBAR2 = 14;  // for a list of two columns
    static constexpr int ID_VSCROLLBAR3 = 15;  // not drawn
    static constexpr int ID_UNMARKER = 16;
    static constexpr int ID_CAMERA = 17;
    static constexpr int ID_ARROW = 18;
    static constexpr int ID_TRACKBAR = 19;
    static constexpr int ID_PLUS = 20;
    static constexpr int ID_MINUS = 21;
    static constexpr int ID_OVER = 22;
    static constexpr int ID_ARROW_UD = 23;
    static constexpr int ID_RECT = 24;

    // Kinds of touch value, in its high half. The low half is the value, signed; with no kind it is a KEYID_.
    static constexpr int VALUE_KEY = 0x10000;
    static constexpr int VALUE_SELECT = 0x20000;
    static constexpr int VALUE_SELMENU = 0x30000;
    static constexpr int VALUE_SCROLL = 0x40000;
    static constexpr int VALUE_BUILDCATEGORY = 0x50000;
    static constexpr int VALUE_QUALITY = 0x60000;
    static constexpr int VALUE_GAMESPEED = 0x70000;
    static constexpr int VALUE_BGM_VOLUME = 0x80000;
    static constexpr int VALUE_SE_VOLUME = 0x90000;
    static constexpr int VALUE_CURRENCY = 0xA0000;
    static constexpr int VALUE_ORIENTATION = 0xB0000;
    static constexpr int VALUE_UDARROWCNT = 0xC0000;
    static constexpr int VALUE_TAVROAD = 0xD0000;

    // The key numbers are those of KeyIds. The third soft key is also known by this name.
    static constexpr int KEYID_APP = KEYID_SOFT3;

    // For each kind of area: its margins, 1 if it shares overlaps with its like, 1 if it is clipped to the surface.
    static constexpr int TPARAM_LEFT = 0;
    static constexpr int TPARAM_RIGHT = 1;
    static constexpr int TPARAM_TOP = 2;
    static constexpr int TPARAM_BOTTOM = 3;
    static constexpr int TPARAM_COLLISION = 4;
    static constexpr int TPARAM_SCREEN = 5;
    static constexpr Table<int, 25, 6> TOUCHPARAMS = {
        {10, 10, 10, 10, 1, 1},     // ID_TITLEMENU
        {120, 120, 120, 20, 1, 1},  // ID_DLGPAGE
        {31, 31, 18, 18, 1, 1},     // ID_DLGCMD
        {16, 16, 8, 8, 1, 1},       // ID_DLGSEL
        {0, 0, 0, 0, 0, 1},         // ID_KEYCLICK
        {0, 0, 0, 0, 1, 1},         // ID_KEYPRESS
        {0, 0, 0, 0, 1, 1},         // ID_KEYDOWN
        {0, 0, 0, 0, 1, 1},         // ID_KEYUP
        {40, 40, 10, 10, 1, 1},     // ID_MAINMENU
        {40, 40, 10, 10, 1, 1},     // ID_SUBMENU
        {240, 240, 10, 10, 1, 1},   // ID_LIST
        {80, -10, 3, 3, 1, 1},      // ID_SLIST
        {20, 40, 0, 0, 0, 1},       // ID_VSCROLLBAR
        {0, 0, 0, 0, 0, 0},         // ID_VSCROLLBTN
        {20, 40, 0, 0, 0, 1},       // ID_VSCROLLBAR2
        {20, 40, 0, 0, 0, 1},       // ID_VSCROLLBAR3
        {0, 0, 0, 0, 0, 1},         // ID_UNMARKER
        {0, 0, 0, 0, 0, 1},         // ID_CAMERA
        {0, 0, 0, 0, 1, 1},         // ID_ARROW
        {0, 0, 0, 0, 0, 0},         // ID_TRACKBAR
        {0, 0, 0, 0, 1, 1},         // ID_PLUS
        {0, 0, 0, 0, 1, 1},         // ID_MINUS
        {0, 0, 0, 0, 1, 1},         // ID_OVER
        {0, 0, 0, 0, 1, 1},         // ID_ARROW_UD
        {0, 0, 0, 0, 1, 1},         // ID_RECT
    };

    // The pieces of the texture sheet. _L is the pressed look.
    static constexpr int TEX_LEFT_ARW = 0;
    static constexpr int TEX_RIGHT_ARW = 1;
    static constexpr int TEX_LEFT_ARW_L = 2;
    static constexpr int TEX_RIGHT_ARW_L = 3;
    static constexpr int TEX_MINUS = 4;
    static constexpr int TEX_PLUS = 5;
    static constexpr int TEX_MINUS_L = 6;
    static constexpr int TEX_PLUS_L = 7;
    static constexpr int TEX_MARKER_LEFT = 8;
    static constexpr int TEX_MARKER_CENTER = 9;
    static constexpr int TEX_MARKER_RIGHT = 10;
    static constexpr int TEX_TRACK_BAR = 11;
    static constexpr int TEX_UP_ARW = 12;
    static constexpr int TEX_DOWN_ARW = 13;
    static constexpr int TEX_UP_ARW_L = 14;
    static constexpr int TEX_DOWN_ARW_L = 15;

    // For each piece a row of SheetColumns, for an image that is IMAGE_WIDTH wide.
    static constexpr Table<int, 16, 7> TEXTURES = {
        {0, -5, -8, 0, 57, 15, 20},     // TEX_LEFT_ARW
        {0, -4, -8, 15, 57, 15, 20},    // TEX_RIGHT_ARW
        {0, -9, -12, 31, 57, 20, 26},   // TEX_LEFT_ARW_L
        {0, -6, -12, 52, 57, 20, 26},   // TEX_RIGHT_ARW_L
        {0, -11, -11, 1, 85, 22, 21},   // TEX_MINUS
        {0, -11, -11, 24, 85, 22, 21},  // TEX_PLUS
        {0, -14, -14, 47, 85, 28, 28},  // TEX_MINUS_L
        {0, -14, -14, 76, 85, 28, 28},  // TEX_PLUS_L
        {0, 0, 0, 70, 1, 7, 26},        // TEX_MARKER_LEFT
        {0, 0, 0, 78, 1, 8, 26},        // TEX_MARKER_CENTER
        {0, 0, 0, 87, 1, 7, 26},        // TEX_MARKER_RIGHT
        {0, -2, -13, 73, 57, 9, 23},    // TEX_TRACK_BAR
        {0, -9, -7, 0, 3, 18, 14},      // TEX_UP_ARW
        {0, -9, 15, 0, 18, 18, 14},     // TEX_DOWN_ARW
        {0, -12, -10, 22, 0, 25, 17},   // TEX_UP_ARW_L
        {0, -12, 15, 22, 21, 25, 17},   // TEX_DOWN_ARW_L
    };
    static constexpr FixedArray<const char16_t*, 2> FILENAMES = {u"buttoneffect.png", u"notes.png"};
    static constexpr FixedArray<int, 2> IMAGE_WIDTH = {128, 63};
};
