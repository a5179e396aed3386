#pragma once

#include "framework/compat/Types.h"

// The constants and tables of battle. Use them through Character2.
struct AgentBattleRules {
    // How a monster behaves for a turn.
    static constexpr int MACTPOLICY_M_C = 0;    // closes in and attacks
    static constexpr int MACTPOLICY_MN_C = 1;   // evades, but attacks what is in reach
    static constexpr int MACTPOLICY_MN_CN = 2;  // only evades
    // Cumulative percentages of the policies.
    static constexpr FixedArray<int, 3> MAP_RATE = {60, 80, 100};
    static constexpr FixedArray<int, 3> MAP_RATE_BOSS = {50, 67, 100};

    // What an adventurer does at its strike.
    static constexpr int ACTTYPE_ACCESS = 0;
    static constexpr int ACTTYPE_MAGIC = 1;
    static constexpr int ACTTYPE_WEAPON = 2;
    // The two choices when out of reach without magic, out of reach with magic, and in reach.
    static constexpr Table<int, 3, 2> ACT_TYPE = {
        {ACTTYPE_ACCESS, ACTTYPE_ACCESS}, {ACTTYPE_MAGIC, ACTTYPE_ACCESS}, {ACTTYPE_WEAPON, ACTTYPE_MAGIC}};
    // Their percentages, by JobData::battleType_.
    static constexpr FixedArray<Table<int, 3, 2>, 5> ACT_RATE2 = {
        {{100, 0}, {20, 80}, {90, 10}},  // knight
        {{100, 0}, {80, 20}, {50, 50}},  // mage
        {{100, 0}, {80, 20}, {50, 50}},  // monk
        {{100, 0}, {55, 45}, {70, 30}},  // archer
        {{100, 0}, {40, 60}, {70, 30}},  // king
    };
    // How a tactical step weighs nearness to the enemy against the influence on a half cell.
    static constexpr float w_dis = 0.5f;
    static constexpr float w_position = 0.5f;

    // The outcome of the last decision, for the debug labels.
    static constexpr int ACTINFO_WEAPON = 0;
    static constexpr int ACTINFO_MAGIC = 1;
    static constexpr int ACTINFO_STOP0 = 2;
    static constexpr int ACTINFO_STOP = 3;
    static constexpr int ACTINFO_STOP_MAANOTHING = 4;
    static constexpr int ACTINFO_STOP_EVAALL0 = 5;
    static constexpr int ACTINFO_MOVE = 6;
    static constexpr int ACTINFO_MOVE_CANCEL_BATTLE = 7;
    static constexpr int ACTINFO_MOVE_CANCEL_NOCKBACK = 8;
    static constexpr FixedArray<const char16_t*, 9> ACTINFO_NAME = {u"攻撃",
                                                                    u"魔法",
                                                                    u"待機移動決定後",
                                                                    u"待機",
                                                                    u"待機_MAAnull",
                                                                    u"待機_EVAALL0",
                                                                    u"移動",
                                                                    u"移動キャンセル_battle",
                                                                    u"移動キャンセル_nockBack"};
    static constexpr Table<int, 8, 3> ACTINFO_COLOR = {{255, 0, 0},  {96, 175, 255},  {255, 255, 140}, {96, 255, 140},
                                                       {218, 44, 0}, {112, 255, 255}, {255, 164, 0},   {255, 112, 255}};
    static constexpr FixedArray<const char16_t*, 7> NOBATTLESTARTREASON_STR = {
        u"処理が通ってません",   u"stateCnt<5",       u"isInMoveArea[0]==false",
        u"isHaveObject()==true", u"nearEnemy_==null", u"isInTown_!=enemyIsInTown",
        u"return true"};

    static constexpr int MISS_RATE = 12;  // of a monster's lunge, in percent
    static constexpr int DAMAGE_TIME = 7;
    // Between these ratios of attack to defence, damage runs between these percentages of the attack.
    static constexpr float DAMAGE_RATE_MIN = 0.6f;
    static constexpr float DAMAGE_RATE_MAX = 1.3f;
    static constexpr int DAMAGE_RATEMULT_MIN = 30;
    static constexpr int DAMAGE_RATEMULT_MAX = 120;

    static constexpr int MAGICID_START = 0;
    static constexpr int MAGICID_EXPLOSION = 1;
    static constexpr int MAGICID_RECOVER1 = 2;
    static constexpr int MAGICID_RECOVER2 = 3;
    static constexpr int MAGICID_FIRE = 4;
    static constexpr int MAGICID_ICE = 5;
    static constexpr int MAGICID_LIGHTING = 6;
    static constexpr int MAGICID_FIRE3 = 7;
    static constexpr int MAGICID_ICE3 = 8;
    static constexpr int MAGICID_LIGHTING3 = 9;
    static constexpr int MAGIC_ATTRIBUTE_FIRE = 0;
    static constexpr int MAGIC_ATTRIBUTE_ICE = 1;
    static constexpr int MAGIC_ATTRIBUTE_LIGHTING = 2;
    // Damage for a point of magic power, by attribute: the single spells, then the triple ones.
    static constexpr Table<float, 2, 3> M_DAMAGE = {{0.5f, 0.7f, 0.9f}, {1.1f, 1.3f, 1.5f}};

    // The ticks at which the phases of the two lunges end.
    static constexpr FixedArray<int, 5> MONSTER_CHARGE_ANIME = {10, 28, 34, 42, 56};
    static constexpr FixedArray<int, 4> MONSTER_CHARGE_ANIME2 = {6, 12, 20, 30};
    // A lunge's heights on the way out and back; UserData::Setting fills them.
    static inline FixedArray<float, MONSTER_CHARGE_ANIME[2] - MONSTER_CHARGE_ANIME[1]> MONSTER_CHARGE_MOTION_PY1;
    static inline FixedArray<float, MONSTER_CHARGE_ANIME[3] - MONSTER_CHARGE_ANIME[2]> MONSTER_CHARGE_MOTION_PY2;

    // The set-up and the debug screen keep these; no rule reads them.
    static inline FixedArray<int, 4> ENEMY_SIZE_NUM;
    static inline int NOCKBACK_HPRATE_HUMAN = 100;
    static inline const Array<Array<float>> ACT_WEIGHTS = Array<Array<float>>(0);
    static inline Array<float> ACT_WEIGHTS_SUM = Array<float>(0);
};
