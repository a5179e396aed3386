#pragma once

#include "game/data/BaseData.h"

class Character2;

// A kind of monster: one line of monster.txt, with the counts of how often it has been beaten.
class MonsterData : public BaseData {
public:
    static constexpr int FLAG_DOSUKOI = 2;
    static constexpr int FLAG_BOSS = 4;

    static constexpr int SIZE_S = 0;
    static constexpr int SIZE_M = 1;
    static constexpr int SIZE_L = 2;
    static constexpr int SIZE_LL = 3;
    static constexpr int SIZE_NUM = 4;

    static constexpr int ACTTYPE_NORMAL = 0;
    static constexpr int ACTTYPE_GOTOWN = 1;
    static constexpr int ACTTYPE_WAIT = 2;
    static constexpr int ACTTYPE_BOSSAROUND = 3;
    static constexpr int ACTTYPE_CANNON = 4;

    static constexpr int NEXT_MONSTER_APPEAR_CNT = 8;

    static constexpr int AURA_EF_DAMAGE = 0;
    static constexpr int AURA_EF_DEFFENCE = 1;
    static constexpr FixedArray<float, 2> AURA_EF_MULTI{1.2f, 0.5f};

    // By size class.
    static constexpr FixedArray<int, 6> MONSTER_IMGW{16, 20, 30, 40, 40, 40};
    static constexpr FixedArray<int, 6> MONSTER_IMGH{16, 28, 30, 60, 60, 60};
    static constexpr FixedArray<int, SIZE_NUM> MONSTER_CHARGE_DAMAGE{4, 6, 8, 12};
    static const Array<Array<int>> MONSTER_FACE_SEB;  // by size class and sizeIndex_

    // The reach of a charge by size class, in world units. SetMonsterChargeData derives the two tables.
    static inline int MCL_S = 100;
    static inline int MCL_M = 130;
    static inline int MCL_L = 130;
    static inline int MCL_LL = 130;
    static inline int MONSTER_CHARGE_SPACE = 70;
    static inline FixedArray<int, SIZE_NUM> MONSTER_CHARGE_LENGTH;
    static inline FixedArray<int, SIZE_NUM> MONSTER_CHARGE_INTARGET;

    // The records by size class and by rank, in table order; UserData::Setting fills them.
    static inline Vector<Ref<MonsterData>> monsters_s;
    static inline Vector<Ref<MonsterData>> monsters_m;
    static inline Vector<Ref<MonsterData>> monsters_l;
    static inline Vector<Ref<MonsterData>> monsters_ll;
    static inline FixedArray<Vector<Ref<MonsterData>>, 6> monsters_rank;

    MonsterData() { LinkSingletons(); }
    explicit MonsterData(const String& src) : MonsterData() { Load(src); }

    void Load(const String& src);
    void NewGame();
    void Init();
    void ChangeState(int state) { EnterState(state); }
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    // Both grow with dieCnt_total_.
    int GetExp();
    int GetDropMoney();

    // `value` as the monster's aura changes it, if it has one.
    static int Aura_getEffect(int efType, int value, const Ref<Character2>& monster);
    static void SetMonsterChargeData();

    int size_ = SIZE_S;
    int auraSize_ = 0;
    int sizeIndex_ = 0;  // among the sprites of its size class
    int shadowFrame_ = 0;
    int monsterRank_ = 0;
    int hp_ = 0;
    int charge_ = 0;  // attack strength
    int deffence_ = 0;
    int exp_ = 0;
    int townPoint_ = 0;
    int dungeonHp_ = 0;
    int dropMoney_ = 0;
    String explain_;
    EventScript execsScript_;
    int faceIconSeb_ = 0;

    int dieCnt_month_ = 0;
    int dieCnt_total_ = 0;
    int dieCnt_total2_ = 0;
    int nockOutNum_ = 0;           // adventurers that this kind knocked out
    bool isAppearWindow_ = false;  // its first appearance has been announced

private:
    int ScaleByKills(int value);
};
