#pragma once

#include "framework/compat/Types.h"

// A short animation that belongs to the map rather than to an agent.
struct WorldEffect {
    int kind = 0;
    int counter = 0;  // ticks since it became visible; negative while it waits
    int x = 0;        // on the map's screen, before the camera; EFF_TOWNPP alone is in view coordinates
    int y = 0;
    int value = 0;      // the number shown, or the magic index of EFF_MAGIC
    int riseSpeed = 0;  // both in 1/100 pixel, for EFF_GETMONEY in 1/1000
    int riseAcceleration = 0;
    int state = 0;  // chooses the digits of a number
};

// A magic effect that starts, with its sound, once the delay has run out.
struct MagicEffectRequest {
    int magicIndex = 0;
    int delay = 0;
    int x = 0;
    int y = 0;
};

// Kinds and timings of the world effects; code names them through AppData. Character2 has a set of its own, with
// some of the same names and other values.
struct WorldEffectTables {
    // Kinds.
    static constexpr int EFF_DAMAGE = 0;
    static constexpr int EFF_DAMAGE2 = 1;
    static constexpr int EFF_GETMONEY = 2;
    static constexpr int EFF_GETMONEY_MONSTER = 3;
    static constexpr int EFF_COIN = 4;
    static constexpr int EFF_MAGICSTART = 5;
    static constexpr int EFF_EXPLOSION = 6;
    static constexpr int EFF_RECOVER1 = 7;
    static constexpr int EFF_RECOVER2 = 8;
    static constexpr int EFF_SATSMOKE = 9;
    static constexpr int EFF_SATSMOKE_DEST = 10;
    static constexpr int EFF_CHARGE = 11;
    static constexpr int EFF_DROPITEM = 12;
    static constexpr int EFF_MAGIC_FIRE00 = 13;
    static constexpr int EFF_MAGIC_FIRE01 = 14;
    static constexpr int EFF_MAGIC_ICE00 = 15;
    static constexpr int EFF_MAGIC_ICE01 = 16;
    static constexpr int EFF_MAGIC_LIGHTING00 = 17;
    static constexpr int EFF_MAGIC_LIGHTING01 = 18;
    static constexpr int EFF_MAGIC = 19;
    static constexpr int EFF_SATSMOKE01 = 20;
    static constexpr int EFF_SATSMOKE02 = 21;
    static constexpr int EFF_SATSMOKE03 = 22;
    static constexpr int EFF_TENANT_OPEN = 23;
    static constexpr int EFF_TOWNPP = 24;
    static constexpr int EFF_MAX = 25;

    // Lives, in ticks.
    static constexpr int EFF_DAMAGE_TIME = 12;
    static constexpr int EFF_CHARGE_TIME = 5;

    // Columns of a row of EF_MAGIC_DATA.
    static constexpr int EFMD_X = 0;
    static constexpr int EFMD_Y = 1;
    static constexpr int EFMD_FRAME = 2;
    static constexpr int EFMD_HMOVE = 3;
    static constexpr int EFMD_TIME = 4;

    // _TIME: the tick at which each phase ends. _SEBF: the frame of each phase, -1 for none. _DIS_Y, _POS: pixels.
    static constexpr FixedArray<int, 3> EFF_DAMAGE_DIS_Y{22, 40, 36};
    static constexpr FixedArray<int, 2> EFF_DAMAGE2_DIS_Y{22, 40};
    static constexpr FixedArray<int, 2> EFF_DAMAGE2_TIME{6, 10};
    static constexpr FixedArray<int, 2> EFF_GETMONEY_DIS_Y{-16, -26};
    static constexpr FixedArray<int, 2> EFF_GETMONEY_TIME{6, 20};
    static constexpr FixedArray<int, 2> EFF_GETMONEYMONSTER_DIS_Y{-16, -29};
    static constexpr FixedArray<int, 2> EFF_GETMONEYMONSTER_TIME = EFF_GETMONEY_TIME;
    static constexpr FixedArray<int, 1> EFF_COIN_DIS_Y{-16};
    static constexpr FixedArray<int, 1> EFF_COIN_TIME{23};
    static constexpr FixedArray<int, 6> EFF_MAGICSTART_TIME{4, 8, 12, 16, 20, 24};
    static constexpr FixedArray<int, 6> EFF_MAGICSTART_SEBF{0, 1, 2, 3, -1, -1};
    static constexpr FixedArray<int, 4> EFF_EXPLOSION_TIME{4, 8, 12, 16};
    static constexpr FixedArray<int, 4> EFF_RECOVER1_TIME{4, 8, 12, 16};
    // The debug screen tunes the offsets of the two recovery effects.
    static inline Table<int, 4, 2> EFF_RECOVER1_POS{{0, -7}, {0, -4}, {0, -4}, {0, 0}};
    static constexpr FixedArray<int, 6> EFF_RECOVER2_TIME{4, 8, 12, 16, 20, 24};
    static constexpr FixedArray<int, 6> EFF_RECOVER2_SEBF{0, 1, 2, 1, 2, 3};
    static inline Table<int, 4, 2> EFF_RECOVER2_POS{{0, -15}, {0, -2}, {0, -1}, {0, -2}};
    static constexpr FixedArray<int, 17> EFF_SATSMOKE_TIME{4,  8,  12, 16, 20, 24, 28, 32, 36,
                                                           40, 44, 48, 54, 57, 60, 63, 73};
    static constexpr FixedArray<int, 17> EFF_SATSMOKE_SEBF{0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 3, 4, -1};
    static constexpr FixedArray<int, 5> EFF_SATSMOKEDEST_TIME{2, 4, 6, 8, 10};
    static constexpr FixedArray<int, 3> EFF_DROPITEM_TIME{4, 8, 12};
    static constexpr FixedArray<int, 5> EFF_TENANT_OPEN_TIME{4, 8, 12, 16, 22};
    static constexpr FixedArray<int, 3> EFF_TOWNPP_DIS_Y{10, 16, 10};
    static constexpr FixedArray<int, 2> EFF_TOWNPP_TIME{8, 34};

    // By magic index: the image and the sheet in resEffect_, and the rows of the animation.
    static constexpr Table<int, 7, 2> EF_MAGIC_RESLIST{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 17}, {21, 18}, {22, 19}};
    static const Array<Array<Array<int>>> EF_MAGIC_DATA;
    static constexpr FixedArray<const char16_t*, 10> EF_MAGIC_NAME{
        u"魔法ｽﾀｰﾄ", u"爆発", u"回復1", u"回復2", u"ﾌｧｲﾔ1", u"ｱｲｽ1", u"ﾗｲﾄﾆﾝｸﾞ1", u"ﾌｧｲﾔ2", u"ｱｲｽ2", u"ﾗｲﾄﾆﾝｸﾞ2"};
};
