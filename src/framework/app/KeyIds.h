/*
 * Gives every key a bit position and a mask, so that the state of the whole keypad fits in one
 * int. Each KEY_ constant is 1 shifted left by the KEYID_ of the same name; masks are combined
 * with | and tested with &. There is no data or code at run time, so inheriting the struct only
 * brings the names into scope. Both kinds are plain ints and the compiler does not tell them
 * apart: KEYID_LEFT is 16, which as a mask would be KEY_4.
 */
#pragma once

// The keys of a phone keypad: the number of each key, which is its bit in a key state, and the masks. Canvas and the
// game view inherit them, so that Canvas::KEY_LEFT and GameView::KEYID_LEFT name the same key.
struct KeyIds {
    // For the digits the number equals the digit, so a digit's id can be computed.
    static constexpr int KEYID_0 = 0;
    static constexpr int KEYID_1 = 1;
    static constexpr int KEYID_2 = 2;
    static constexpr int KEYID_3 = 3;
    static constexpr int KEYID_4 = 4;
    static constexpr int KEYID_5 = 5;
    static constexpr int KEYID_6 = 6;
    static constexpr int KEYID_7 = 7;
    static constexpr int KEYID_8 = 8;
    static constexpr int KEYID_9 = 9;
    static constexpr int KEYID_ASTERISK = 10;
    static constexpr int KEYID_POUND = 11;
    // The numbers 12 to 15 are not assigned here.
    static constexpr int KEYID_LEFT = 16;
    static constexpr int KEYID_UP = 17;
    static constexpr int KEYID_RIGHT = 18;
    static constexpr int KEYID_DOWN = 19;
    static constexpr int KEYID_SELECT = 20;
    static constexpr int KEYID_SOFT1 = 21;
    static constexpr int KEYID_SOFT2 = 22;
    static constexpr int KEYID_SOFT3 = 23;
    static constexpr int KEYID_SOFT4 = 24;
    static constexpr int KEYID_USER1 = 25;
    static constexpr int KEYID_USER2 = 26;
    static constexpr int KEYID_USER3 = 27;
    static constexpr int KEYID_USER4 = 28;
    static constexpr int KEYID_USER5 = 29;
    // The highest position in use; bit 31, the sign bit, stays clear, so any combination of masks
    // is positive.
    static constexpr int KEYID_USER6 = 30;

    static constexpr int KEY_0 = 1 << KEYID_0;
    static constexpr int KEY_1 = 1 << KEYID_1;
    static constexpr int KEY_2 = 1 << KEYID_2;
    static constexpr int KEY_3 = 1 << KEYID_3;
    static constexpr int KEY_4 = 1 << KEYID_4;
    static constexpr int KEY_5 = 1 << KEYID_5;
    static constexpr int KEY_6 = 1 << KEYID_6;
    static constexpr int KEY_7 = 1 << KEYID_7;
    static constexpr int KEY_8 = 1 << KEYID_8;
    static constexpr int KEY_9 = 1 << KEYID_9;
    static constexpr int KEY_ASTERISK = 1 << KEYID_ASTERISK;
    static constexpr int KEY_POUND = 1 << KEYID_POUND;
    // 1 << 16 is 65536; together with KEY_UP, 131072, a state holding both is 196608.
    static constexpr int KEY_LEFT = 1 << KEYID_LEFT;
    static constexpr int KEY_UP = 1 << KEYID_UP;
    static constexpr int KEY_RIGHT = 1 << KEYID_RIGHT;
    static constexpr int KEY_DOWN = 1 << KEYID_DOWN;
    static constexpr int KEY_SELECT = 1 << KEYID_SELECT;
    static constexpr int KEY_SOFT1 = 1 << KEYID_SOFT1;
    static constexpr int KEY_SOFT2 = 1 << KEYID_SOFT2;
    static constexpr int KEY_SOFT3 = 1 << KEYID_SOFT3;
    static constexpr int KEY_SOFT4 = 1 << KEYID_SOFT4;
    static constexpr int KEY_USER1 = 1 << KEYID_USER1;
    static constexpr int KEY_USER2 = 1 << KEYID_USER2;
    static constexpr int KEY_USER3 = 1 << KEYID_USER3;
    static constexpr int KEY_USER4 = 1 << KEYID_USER4;
    static constexpr int KEY_USER5 = 1 << KEYID_USER5;
    static constexpr int KEY_USER6 = 1 << KEYID_USER6;
};
