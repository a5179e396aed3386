#pragma once

#include "framework/compat/Types.h"

// What adventurers say in their speech balloons. Use them through Character2.
struct AgentRemarks {
    static constexpr int CF_ID_YARARE = 0;
    static constexpr int CF_ID_CHARGE = 1;
    static constexpr int CF_ID_DOWN = 2;
    static constexpr int CF_ID_DOWING = 3;
    static constexpr int CF_ID_DOWN_RETURN = 4;
    static constexpr int CF_ID_BATTLE_WIN = 5;
    static constexpr int CF_ID_BATTLESTART_A = 6;
    static constexpr int CF_ID_BATTLESTART_B = 7;
    static constexpr int CF_ID_SEARCH = 8;
    static constexpr int CF_ID_TENANT_USE = 9;
    static constexpr int CF_ID_TOWN_GOOUT = 10;
    static constexpr int CF_ID_TOWN_RETURN = 11;
    static constexpr int CF_ID_GET_ITEM = 12;
    static constexpr int CF_ID_GET_RESCUE = 13;
    static constexpr int CF_ID_GET_TREASUREBOX = 14;
    static constexpr int CF_ID_USE_FORT = 15;
    static constexpr int CF_ID_USE_CANNON = 16;
    static constexpr int CF_ID_RESCUE = 17;
    static constexpr int CF_ID_NOTRETURN = 18;

    // By CF_ID_ value: the chance per mille, the ticks on show, and the lines to draw from.
    static constexpr int CF_TIME_NORMAL = 30;
    static constexpr FixedArray<int, 19> CF_RATE = {200, 200, 1000, 3,    1000, 1000, 0,    1000, 2,   1000,
                                                    300, 300, 1000, 1000, 1000, 1000, 1000, 3,    1000};
    static constexpr FixedArray<int, 19> CF_TIME = {8,  12, 30, 30, 30, 30, 12, 12, 30, 30,
                                                    30, 30, 30, 30, 30, 30, 30, 30, 30};
    static const Array<Array<String>> CF_STR;
    // All lines in one list.
    static const Array<String> CF_STR2;
    static constexpr int FUKIDASHI_END = 59;

    // A sprite frame for each line on offer, in Japanese and in the other languages. Only the row lengths matter.
    static const Array<Array<int>> CF_STR_PARAM_SEB;
    static const Array<Array<int>> CF_STR_PARAM_SEB_EN;

    // The label balloons.
    static constexpr FixedArray<const char16_t*, 2> FUKIDASHI_STR = {u"選択中", u"キャンプ中"};

    // Widths in pixels, which UserData::Setting measures.
    static inline FixedArray<int, 2> FUKIDASHI_W;
    static inline Array<Array<int>> CF_STR_PARAM_LEN;
};
