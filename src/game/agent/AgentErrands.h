#pragma once

#include "framework/compat/Types.h"

// The commands of an agent's queue, and what its choice of a destination rests on. Use them through Character2.
struct AgentErrands {
    // Opcodes. Saves store them with their arguments.
    static constexpr int SCR_MOVE_GOALPOS = 0;
    static constexpr int SCR_WAIT = 1;
    static constexpr int SCR_CHANGE_STATE = 2;
    static constexpr int SCR_CHANGE_SEB = 3;
    static constexpr int SCR_CHANGE_DIRECT = 4;
    static constexpr int SCR_FLAG = 5;
    static constexpr int SCR_FLAG_ON = 6;
    static constexpr int SCR_FLAG_OFF = 7;
    static constexpr int SCR_GOTENANT = 8;
    static constexpr int SCR_GOOUTTOWN = 9;
    static constexpr int SCR_OUTWALK = 10;
    static constexpr int SCR_OUTWALK_TOPLACE = 11;
    static constexpr int SCR_OUTWALK_MONSTER = 12;
    static constexpr int SCR_MONSTER_BOSSAROUND = 13;
    static constexpr int SCR_HUMAN_CHARGE = 14;
    static constexpr int SCR_HUMAN_MAGIC = 15;
    static constexpr int SCR_HUMAN_RECOVER = 16;
    static constexpr int SCR_MONSTER_CHARGE = 17;
    static constexpr int SCR_CAHRAFUKIDASHI = 18;
    static constexpr int SCR_CAHRA_EFTUSE = 19;
    static constexpr int SCR_GETRANKUPPOINT = 20;
    static constexpr int SCR_TENANTUSE = 21;
    static constexpr int SCR_SETPOSY = 22;
    static constexpr int SCR_SETPARABOLADATA = 23;
    static constexpr int SCR_FINISHTENANTUSE = 24;
    static constexpr int SCR_EFFECT_RECOVER = 25;
    static constexpr int SCR_RETURN_TOWN = 26;
    static constexpr int SCR_EFFECT_CHANGEWEAPON = 27;
    static constexpr int SCR_CHANGE_WEAPON = 28;
    static constexpr int SCR_EFFECT_CHANGEARMOUR = 29;
    static constexpr int SCR_CHANGE_ARMOUR = 30;
    static constexpr int SCR_GETNICOVALUE = 31;
    static constexpr int SCR_JAMPGLADVY = 32;
    static constexpr int SCR_ITEMOPEN = 33;

    static constexpr int GOMODE_FREE = 0;
    static constexpr int GOMODE_SELECTDUNGEON = 1;
    static constexpr int GOMODE_MONSTER_APPEAR = 2;
    static constexpr int GOMODE_ITEM_COLLECT = 3;
    static constexpr int GOMODE_INN = 4;
    static constexpr int GOMODE_GOHOME = 5;
    static constexpr int GOMODE_FREE_OUT = 6;
    static constexpr int GOMODE_MONSTER_GOTOWN = 7;
    static constexpr int GOMODE_CANNON = 8;

    static constexpr int WALKMODE_NORMAL = 0;
    static constexpr int WALKMODE_ENEMYAREA = 1;

    // Who arrives: an adventurer on its own, a downed one who was carried, or the carrier.
    static constexpr int ACTAFTERARRIVE_PARAM_NORMAL = 0;
    static constexpr int ACTAFTERARRIVE_PARAM_HDOWN = 1;
    static constexpr int ACTAFTERARRIVE_PARAM_RESCUE = 2;

    // The elements of useTenant_: the goal's cell, and its facility's record and uid or -1.
    static constexpr int USET_AX = 0;
    static constexpr int USET_AY = 1;
    static constexpr int USET_TDATAID = 2;
    static constexpr int USET_TUID = 3;
    static constexpr int USET_MAX = 4;

    // The elements of cntUsePlace_.
    static constexpr int USE_TENANT = 0;
    static constexpr int USE_OUTTOWN = 1;
    static constexpr int USE_INN = 2;
    static constexpr int USE_FORT = 3;
    static constexpr int USE_GIMIC = 4;
    static constexpr int USE_RETURN = 5;
    static constexpr int USE_MAX = 6;

    // The weight of each USE_ kind by its visits so far; the last value of a row holds from there on.
    static const Array<Array<int>> USE_PLACEPOINT;
    // How much less willing an adventurer is to leave town, by facility visits; row 1 after a stay at an inn.
    static const Array<Array<int>> USEOUTTOWN_RATE_SUB;
};
