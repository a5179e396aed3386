#pragma once

#include "framework/compat/Types.h"

// The animations of an agent's body and weapon. Use them through Character2.
struct AgentPoses {
    static constexpr int SEB_H_WALK = 0;
    static constexpr int SEB_H_SLASH = 1;
    static constexpr int SEB_H_BOW = 2;
    static constexpr int SEB_H_SPEAR = 3;
    static constexpr int SEB_H_MAGIC = 4;
    static constexpr int SEB_H_ROTATTESLASH = 5;
    static constexpr int SEB_H_JAMPGLAD = 6;
    static constexpr int SEB_H_DOWN = 7;
    static constexpr int SEB_H_HAVEWALK = 8;
    static constexpr int SEB_H_BUYWEAPON = 9;
    static constexpr int SEB_H_BUY = 10;
    static constexpr int SEB_H_RELAX = 11;
    static constexpr int SEB_H_END = 12;
    static constexpr FixedArray<const char16_t*, 12> SEB_NAME = {u"歩き",     u"ｽﾗｯｼｭ",      u"弓",   u"槍",
                                                                 u"マジック", u"回転切り",   u"喜び", u"ﾀﾞｳﾝ",
                                                                 u"持ち歩き", u"武器の購入", u"購入", u"リラックス"};

    static constexpr int SEB_M_WALK = 0;
    static constexpr int SEB_M_CHARGE = 3;
    static constexpr int SEB_M_CHARGE2 = 6;
    static constexpr int SEB_M_DIE = 9;
    static constexpr int SEB_M_END = 12;
    // By SEB_M_ value / 3.
    static constexpr FixedArray<const char16_t*, 4> SEB_NAME_MONSTER = {u"歩き", u"攻撃１", u"攻撃２", u"倒れる"};

    // By SEB_H_ value: the tick at which each step ends, the first of the four sheets, and each step's frame.
    static const Array<Array<int>> HUMAN_ANIME;
    static constexpr FixedArray<int, 12> HUMAN_ANIME_SEB = {0, 4, 4, 4, 20, 4, 8, 12, 16, 20, 24, 20};
    static const Array<Array<int>> HUMAN_ANIME_SEB_F;

    // Ticks to a walking frame; for monsters by size.
    static constexpr int SEB_H_WALK_ASPEED = 4;
    static constexpr FixedArray<int, 4> SEB_H_WALK_MONSTER_SPEED = {6, 6, 8, 10};

    static constexpr int WEAPOINANIME_WALK = 0;
    static constexpr int WEAPOINANIME_SLASH = 1;
    static constexpr int WEAPOINANIME_BOW = 2;
    static constexpr int WEAPOINANIME_SPEAR = 3;
    static constexpr int WEAPOINANIME_MAGIC = 4;
    // The weapon's frame by its charge type, its WEAPOINANIME_ pose and the step.
    static const Array<Array<Array<int>>> WEAPON_ANIME_F;

    // Pixel offsets of the body: by animation, and for the slash by facing and tick (UserData::Setting fills that).
    static constexpr Table<int, 18, 2> body_off{};
    static inline FixedArray<Table<int, 12, 2>, 4> body_off_slash;
    // The mark for low hit points: for facings 0 and 1, and for 2 and 3.
    static constexpr Table<int, 2, 2> OFF_EFPINCE = {{-14, -28}, {5, -28}};

    // The elements of draw_param.
    static constexpr int DRAW_HEAD_OX = 0;
    static constexpr int DRAW_HEAD_OY = 1;
    static constexpr int DRAW_HEAD_SEB = 2;
    static constexpr int DRAW_HEAD_IMG = 3;
    static constexpr int DRAW_HEAD_F = 4;
    static constexpr int DRAW_BODY_OX = 5;
    static constexpr int DRAW_BODY_OY = 6;
    static constexpr int DRAW_BODY_SEB = 7;
    static constexpr int DRAW_BODY_IMG = 8;
    static constexpr int DRAW_BODY_F = 9;
    static constexpr int DRAW_HAT_IMG = 10;

    static constexpr int LAYER_HEAD_FRONT = 0;
    static constexpr int LAYER_HEAD_BACK = 1;

    // In pixels.
    static constexpr int IMG_W = 14;
    static constexpr int IMG_H = 20;
    static constexpr int POWERBAR_W = 20;
    static constexpr int POWERBAR_W_INN = 28;
    static constexpr int POWERBAR_H = 4;
};
