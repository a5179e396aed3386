/*
 * Gathers the numbers that describe an agent's effects: their kinds, the timing of their steps,
 * the frames and offsets to draw, and the layout of spell animations. Tables that share a prefix
 * belong to one effect, and where a _TIME and a _SEBF table go together, the same step number
 * indexes both. Lengths do not agree everywhere, so an index that fits one table may not fit its
 * neighbour.
 */
#pragma once

#include "framework/compat/Types.h"

// The effects that ride on an agent. Use them through Character2; AppData's world effects have other values under
// some of the same names.
struct AgentEffectKinds {
    // Every record begins with its kind and a counter of ticks.
    static constexpr int EFP_KIND = 0;
    static constexpr int EFP_CNT = 1;

    static constexpr int EFF_DAMAGE = 0;
    static constexpr int EFF_DAMAGE2 = 1;
    // This kind has no entry in EFF_NAME, so from 3 on a name sits at the kind minus 1:
    // EFF_GETMONEY, 3, is at index 2.
    static constexpr int EFF_DAMAGE3 = 2;
    static constexpr int EFF_GETMONEY = 3;
    static constexpr int EFF_MAGICSTART = 4;
    static constexpr int EFF_EXPLOSION = 5;
    static constexpr int EFF_RECOVER1 = 6;
    static constexpr int EFF_RECOVER2 = 7;
    static constexpr int EFF_SATSMOKE = 8;
    static constexpr int EFF_SATSMOKE_DEST = 9;
    static constexpr int EFF_CHARGE = 10;
    static constexpr int EFF_FUKIDASHI = 11;
    static constexpr int EFF_CHARAFUKIDASHI = 12;
    static constexpr int EFF_CHARA_EFTUSE = 13;
    static constexpr int EFF_LVUP = 14;
    static constexpr int EFF_CHANGEWEAPON = 15;
    static constexpr int EFF_MAGIC = 16;
    static constexpr int EFF_SATSMOKE01 = 17;
    static constexpr int EFF_SATSMOKE02 = 18;
    static constexpr int EFF_SATSMOKE03 = 19;
    // From here on the kinds have no entry in EFF_NAME, whose last index, 18, belongs to
    // EFF_SATSMOKE03.
    static constexpr int EFF_MISS = 20;
    static constexpr int EFF_GET_ARMOUR = 21;
    static constexpr int EFF_GET_ACCESSORY = 22;
    static constexpr int EFF_CHARGEWIND = 23;
    static constexpr int EFF_TRA_GETEXP = 24;
    static constexpr int EFF_NICONICO = 25;
    static constexpr int EFF_PUTUP = 26;
    // One past the last kind, as the values run from 0 to 26 without a gap. A new kind at the end
    // has to raise it.
    static constexpr int EFF_MAX = 27;
    // For the debug screen: kinds 0, 1 and 3 to 19.
    static constexpr FixedArray<const char16_t*, 19> EFF_NAME = {
        u"ﾀﾞﾒｰｼﾞ1",  u"ﾀﾞﾒｰｼﾞ2",        u"入金",         u"魔法スタート",    u"爆発",
        u"回復1",    u"回復2",          u"土煙煙",       u"土煙り_施設撤去", u"攻撃",
        u"吹き出し", u"キャラ吹き出し", u"施設利用効果", u"ﾚﾍﾞﾙｱｯﾌﾟ",        u"武器変更",
        u"魔法",     u"土煙り01",       u"土煙り02",     u"土煙り03"};

    // _TIME: the ticks at which the steps end. _SEBF: each step's frame, -1 for none. _DIS_Y, _DY, _POS, _OFF: pixels.
    static constexpr int EFF_CHARGE_TIME = 5;
    static constexpr int EFF_FUKIDASHI_TIME = 30;
    static constexpr int EFF_CHARA_EFTUSE_TIIME = 40;
    static constexpr int EFF_CHARA_EFTUSE_DY = -20;
    static constexpr int EFF_LVUP_TIME = 48;
    static constexpr int EFF_HIT_TIME = 16;  // of the floating damage total, after the last blow
    // Has one entry more than EFF_DAMAGE_TIME, so its last index is out of range there.
    static constexpr FixedArray<int, 3> EFF_DAMAGE_DIS_Y = {34, 40, 34};
    // The ticks count from the effect's start, not from the step before: the first step lasts 12
    // ticks and the second 20.
    static constexpr FixedArray<int, 2> EFF_DAMAGE_TIME = {12, 32};
    static constexpr FixedArray<int, 2> EFF_DAMAGE2_DIS_Y = {32, 36};
    static constexpr FixedArray<int, 2> EFF_DAMAGE2_TIME = {6, 10};
    static constexpr FixedArray<int, 2> EFF_GETMONEY_DIS_Y = {-16, -26};
    static constexpr FixedArray<int, 2> EFF_GETMONEY_TIME = {6, 20};
    static constexpr FixedArray<int, 6> EFF_MAGICSTART_TIME = {4, 9, 13, 18, 22, 27};
    // The four frames are over at tick 18; the last two steps show none, though the effect's time
    // runs on to 27.
    static constexpr FixedArray<int, 6> EFF_MAGICSTART_SEBF = {0, 1, 2, 3, -1, -1};
    static constexpr FixedArray<int, 4> EFF_EXPLOSION_TIME = {4, 8, 12, 16};
    static constexpr FixedArray<int, 4> EFF_RECOVER1_TIME = {4, 8, 12, 16};
    static constexpr FixedArray<int, 6> EFF_RECOVER2_TIME = {4, 8, 12, 16, 20, 24};
    // Frames 1 and 2 play twice, at four ticks a step, before frame 3 closes the effect at tick
    // 24.
    static constexpr FixedArray<int, 6> EFF_RECOVER2_SEBF = {0, 1, 2, 1, 2, 3};
    static constexpr FixedArray<int, 12> EFF_SATSMOKE_TIME = {6, 12, 18, 24, 30, 36, 42, 48, 51, 54, 57, 67};
    // Frames 0 and 1 alternate every 6 ticks up to 48, then 2, 3 and 4 follow for 3 ticks each up
    // to 57, and the last 10 ticks show nothing.
    static constexpr FixedArray<int, 12> EFF_SATSMOKE_SEBF = {0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 4, -1};
    static constexpr FixedArray<int, 5> EFF_SATSMOKEDEST_TIME = {2, 4, 6, 8, 10};
    static constexpr FixedArray<int, 2> EFF_CHANGEWEAPON_DIS_Y = {0, 20};
    // The steps last 8, 24 and 8 ticks. EFF_CHANGEWEAPON_DIS_Y has two entries and
    // EFF_CHANGEWEAPON_OFF four rows, so neither can be walked with this table's index throughout.
    static constexpr FixedArray<int, 3> EFF_CHANGEWEAPON_TIME = {8, 32, 40};
    static constexpr FixedArray<int, 3> EFF_SATSMOKE01_TIME = {3, 6, 9};
    static constexpr FixedArray<int, 3> EFF_SATSMOKE02_TIME = {3, 6, 9};
    // The fourth step is shorter than the others, 2 ticks instead of 3.
    static constexpr FixedArray<int, 4> EFF_SATSMOKE03_TIME = {3, 6, 9, 11};
    static constexpr FixedArray<int, 3> EFF_SATSMOKE01_DIS_Y = {4, 4, 4};
    static constexpr FixedArray<int, 3> EFF_SATSMOKE02_DIS_Y = {4, 4, 4};
    static constexpr FixedArray<int, 4> EFF_SATSMOKE03_DIS_Y = {4, 4, 4, 4};
    static constexpr FixedArray<int, 2> EFF_MISS_TIME = {4, 8};
    static constexpr FixedArray<int, 2> EFF_MISS_DIS_Y = {24, 29};
    static constexpr FixedArray<int, 2> EFF_GETARMOUR_DIS_Y = {16, 28};
    static constexpr FixedArray<int, 2> EFF_GETARMOUR_TIME = {12, 22};
    static constexpr FixedArray<int, 3> EFF_CHARGEWIND_TIME = {2, 4, 6};
    static constexpr FixedArray<int, 2> EFF_EXPUP_DY = {-21, -28};
    static constexpr FixedArray<int, 2> EFF_NICONICO_DY = {16, 28};
    // The steps last 2 ticks each except the fourth, which runs for 10, from 6 to 16.
    static constexpr FixedArray<int, 6> EFF_NICONICO_TIME = {2, 4, 6, 16, 18, 20};
    static constexpr FixedArray<int, 2> EFF_PUTUP_DY = {-16, -16};
    static constexpr FixedArray<int, 2> EFF_PUTUP_TIME = {6, 20};
    static constexpr Table<int, 4, 2> EFF_RECOVER1_POS = {{0, -7}, {0, -4}, {0, -4}, {0, 0}};
    // There are four rows for the six steps of EFF_RECOVER2_TIME, so a step number can run past
    // the end; the frame numbers in EFF_RECOVER2_SEBF, 0 to 3, stay in range.
    static constexpr Table<int, 4, 2> EFF_RECOVER2_POS = {{0, -15}, {0, -2}, {0, -1}, {0, -2}};
    static constexpr Table<int, 4, 2> EFF_CHANGEWEAPON_OFF = {{7, -30}, {7, -30}, {-10, -30}, {-10, -30}};

    // The columns of a spell's rows. With HM_MOVE the sprite slides toward the next row's position.
    static constexpr int EFMD_X = 0;
    // The five EFMD_ indexes, 0 to 4, fill the row width of 5 in EF_MAGIC_DATA, so another column
    // means widening that type too.
    static constexpr int EFMD_Y = 1;
    static constexpr int EFMD_F = 2;
    static constexpr int EFMD_HMOVE = 3;
    static constexpr int EFMD_TIME = 4;
    // The HM_ values are what the EFMD_HMOVE column holds.
    static constexpr int HM_STOP = 0;
    static constexpr int HM_MOVE = 1;
    // By MAGICID_ value up to MAGICID_LIGHTING: the rows, and the image and sheet in AppData::resEffect_.
    static const Array<Array<FixedArray<int, 5>>> EF_MAGIC_DATA;
    // MAGICID_FIRE, 4, gives image 20 and sheet 17. The table ends at 6 while EF_MAGIC_NAME goes
    // on to 9, so the ids 7 to 9 have a name but no row here and must not be used as an index.
    static constexpr Table<int, 7, 2> EF_MAGIC_RESLIST = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 17}, {21, 18}, {22, 19}};
    static constexpr FixedArray<const char16_t*, 10> EF_MAGIC_NAME = {
        u"魔法ｽﾀｰﾄ", u"爆発", u"回復1", u"回復2", u"ﾌｧｲﾔ1", u"ｱｲｽ1", u"ﾗｲﾄﾆﾝｸﾞ1", u"ﾌｧｲﾔ2", u"ｱｲｽ2", u"ﾗｲﾄﾆﾝｸﾞ2"};

    // The ticks of all of a spell's rows.
    static int GetMagicEffectTime(int efMagicIndex);
};
