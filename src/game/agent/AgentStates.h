#pragma once

#include "framework/compat/Types.h"

// The kinds, states, flags and record layouts of an agent, and its motion. Use them through Character2.
struct AgentStates {
    static constexpr int OBJTYPE_HUMAN = 0;
    static constexpr int OBJTYPE_MONSTER = 1;
    static constexpr int GENDER_MAN = 0;
    static constexpr int GENDER_WOMAN = 1;
    static constexpr int HAVEOBJ_DOWNCHARA = -2;
    static constexpr int HAVEOBJ_NONE = -1;

    static constexpr int STATE_GOTENANT = 0;
    static constexpr int STATE_BATTLE = 1;
    static constexpr int STATE_HUMAN_DOWN = 2;
    static constexpr int STATE_MONSTER_DIE = 3;
    static constexpr int STATE_NOCKBACK = 4;
    static constexpr int STATE_OUTWALK = 5;
    static constexpr int STATE_MONSTER_APPEAR = 8;
    static constexpr int STATE_MONSTER_APPEAR2 = 9;
    static constexpr int STATE_HUMAN_WIN = 10;
    static constexpr int STATE_HUMAN_GOITEM = 11;
    static constexpr int STATE_HUMAN_GETITEM = 12;
    static constexpr int STATE_HUMAN_GORESCUE = 13;
    static constexpr int STATE_TENANTUSE = 14;
    static constexpr int STATE_PARABOLA_AUTOMOVE = 15;
    static constexpr int STATE_RESCUED = 16;
    static constexpr int STATE_MONSTER_ACT = 17;
    static constexpr int STATE_BATTLE_PREPARE = 18;
    static constexpr int STATE_GOHOME = 19;
    static constexpr int STATE_DUNGEONOUT = 20;
    static constexpr FixedArray<const char16_t*, 21> STATE_NAME = {
        u"GOTENANT",       u"BATTLE",          u"DOWN",           u"MONSTER_DIE",       u"NOCKBACK",  u"OUTWALK",
        u"OUTWALK_MOVE",   u"OUTWALK_MONSTER", u"MONSTER_APPEAR", u"MONSTER_APPEAR2",   u"HUMAN_WIN", u"HUMAN_GOITEM",
        u"HUMAN_GETITEM",  u"HUMAN_GORESCUE",  u"TENANTUSE",      u"PARABOLA_AUTOMOVE", u"RESCUED",   u"MONSTER_ACT",
        u"BATTLE_PREPARE", u"GOHOME",          u"DUNGEONOUT"};

    // The values of dungeonState_.
    static constexpr int DUNGEONSTATE_SEARCH = 0;
    static constexpr int DUNGEONSTATE_GIVEUP = 1;

    static constexpr int FLG_NOTDISP = 1;
    static constexpr int FLG_ANIME = 2;   // set anew in every tick: clearing it freezes the pose until then
    static constexpr int FLG_CHARGE = 4;  // an attack, a spell or a healing is under way
    static constexpr int FLG_JOINBATTLE = 8;
    static constexpr int FLG_CAMP = 16;
    static constexpr int FLG_HOSPITAL = 32;  // rests in an inn
    static constexpr int FLG_MOVESTOP = 64;
    static constexpr int FLG_BATTLEINGROUP = 128;
    static constexpr int FLG_USEINN_RESCUE = 256;  // has just delivered a downed adventurer
    static constexpr int FLG_GOHOME = 512;
    static constexpr int FLG_GOHOME_NOTRETURN = 1024;  // found no way home
    static constexpr int FLG_AURA = 2048;
    static constexpr int FLG_AURA_MONSTER = 4096;
    static constexpr int FLG_FIRSTCHARA = 8192;  // the village's first adventurer
    static constexpr int FLG_BOSS = 16384;
    static constexpr int FLG_NON_MOVEAREA = 32768;  // left its area and is being sent home

    // The elements of powerBar_.
    static constexpr int PB_ADDVALUE = 0;  // the running change; negative for damage
    static constexpr int PB_NOW = 1;       // what the bar shows
    static constexpr int PB_PRI = 2;       // the hit points before the change
    static constexpr int PB_AFTER = 3;     // the true hit points
    static constexpr int PB_FLG = 4;       // 1 while the bar moves
    static constexpr int PB_CNT = 5;
    static constexpr int PB_END = 6;
    static constexpr FixedArray<int, 3> PB_ANIME_TIME_DAMAGE = {10, 20, 30};
    static constexpr FixedArray<int, 3> PB_ANIME_TIME_RECOVER = {10, 20, 30};

    // Times in ticks, heights in world units.
    static constexpr int JAMPGLAD_TIME = 14;
    static constexpr int CANNON_TIME = 60;
    static constexpr int CANNON_DIS_Y = 120;
    static constexpr int DUNGEONOUT_TIME = 36;
    static constexpr int DUNGEONOUT_DIS_Y = 40;
    static constexpr int DOWN_TIME = 900;
    static constexpr int MONSTE_APPEAR_JAMPTIME = 12;
    static constexpr int MONSTE_APPEAR_JAMPTIME_WAIT = 6;
    static constexpr float GROUND_FRICTION = 0.6f;
    static constexpr FixedArray<int, 1> MONSTER_DIE_ANIME = {12};

    // In world units a tick. The debug screen tunes it.
    static inline float MOVE_SPEED = 6.7f;

    // UserData::Setting assigns these before any agent moves.
    static inline float GRAVITY = 0;
    static inline float GRAVITY_JAMPGALD = 0;
    static inline float JAMPGLAD_VY = 0;
    static inline float CANNON_GRAVITY = 0;
    static inline float CANNON_VY = 0;
    static inline float DUNGEONOUT_GRAVITY = 0;
    static inline float NOCKBACK_VY = 0;
};
