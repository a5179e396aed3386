#pragma once

#include <memory>

#include "framework/compat/Types.h"
#include "game/world/EvaGrid.h"

class Character2;
class Graphics;
class InputStream;
class MAAGroup;
class OutputStream;
class QuestData;

// A monster nest ("monster appear area"): an unseen spot outside the town that sends out monsters and rewards those
// who beat them all. Every battle takes place around one.
class MAA : public RefTarget {
public:
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_DISAPPEAR = 1;
    static constexpr int STATE_BOSS = 2;
    static constexpr int STATE_QUEST = 3;

    static constexpr int MATYPE_NORMAL = 0;
    static constexpr int MATYPE_BOSS = 1;
    static constexpr int MATYPE_QUEST = 2;

    static constexpr int DISAPPEAR_TIME = 100;
    static constexpr int WITHDRAWAL_TIME = 600;  // ticks without a fight
    static constexpr int MAA_APPEAR_W = 3;       // the side of its square, in cells
    static constexpr int MAA_GENERATE_W = 4;     // no normal nest opens within this many cells of another

    // Cumulative percentages for a new nest with 1, 2, 3 and 4 monsters.
    static constexpr FixedArray<int, 3> APPEAR_NUM = {80, 95, 100};
    static constexpr FixedArray<int, 4> APPEAR_NUM_AFTER5YEAR = {50, 80, 95, 100};

    static inline int MAA_UID = 0;        // the last one handed out
    static inline int FIXED_MONSTER = 0;  // 1 makes normal nests send out the debug monster
    // Why the last nest was refused.
    static inline int GMAB_ERROR_LINE = 0;
    static constexpr FixedArray<const char16_t*, 3> GMAB_ERROR_STR = {u"街範囲内", u"maaと被る_NORMAL",
                                                                      u"maaと被る_QUEST"};

    // Opens a nest and adds it to AppData::monsterAppearAreas_; null when there is no room for it.
    static Ref<MAA> GenerateMonsterAppearBox(int maType, Int2 appear_address, const Ref<Character2>& boss = nullptr);
    static void AppearMonsterFromHuman(const Ref<Character2>& chara);
    // Puts an attacker and its target into the nest's battle group.
    static void GenerateMAAGroupFromChara(const Ref<MAA>& maa, const Ref<Character2>& charger,
                                          const Ref<Character2>& target);
    // Adds a beaten monster's experience to its nest's reward.
    static void AddMyExp(const Ref<Character2>& monster);
    static int GetUniqueId();
    // Marks again the monsters' ground (Mapchip::FLG_ENEMYAREA): the cells around every nest in STATE_NORMAL or
    // STATE_QUEST that lie on the map and outside the town's fence. A nest calls it whenever it opens or changes state.
    static void UpdateEnemyAppearData();

    MAA() { Init(); }
    void Init();
    // Drops the links to agents when the nest leaves the world.
    void Detach();
    void ChangeState(int nextState);

    // True when the nest is to be removed.
    bool Update();
    void Proc_monsterAppear();
    void Proc_monsterAppear2(const Ref<QuestData>& questData);
    // With sizeCheck, null when the world is full. `characterDataId` names a monster record.
    Ref<Character2> AppearMonster(Int2 appear_address, bool sizeCheck, int characterDataId);
    // Its monsters vanish without reward.
    void Dissolution();

    bool IsAppearMonster() const;
    int GetAppearRate() const;  // per mille
    bool IsAppearMonster2() const;

    // Nests are invisible.
    void Draw(Graphics&) {}
    void Draw_afterZSort(Graphics&) {}

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    // Finds the group's members, once the agents are loaded.
    void Deserialize2();

    int uid_ = 0;
    Int2 address_;
    int appearNumSum_ = 0;  // monsters sent out so far
    int appearNumMax_ = 0;  // monsters that a quest's nest sends out in all
    int getExpSum_ = 0;
    int maType_ = MATYPE_NORMAL;
    Ref<Character2> boss_;
    int monsterArmyDataId_ = 0;
    Ref<MAAGroup> maaGroup_;
    Vector<Ref<Character2>> monsterList_;
    int state_ = STATE_NORMAL;
    int stateCnt_ = 0;
    int withdrawalCnt_ = 0;
    int appearNum_ = 0;  // its living monsters
    int aroundHumanNum_ = 0;
    // The other side's influence as each side saw it when the nest last looked, and what its members work on: the
    // map's grids of that tick, which nobody changes.
    std::shared_ptr<const EvaGrid> mapEva_human_base;
    std::shared_ptr<const EvaGrid> mapEva_human_chara;
    std::shared_ptr<const EvaGrid> mapEva_monster_base;
    std::shared_ptr<const EvaGrid> mapEva_monster_chara;
    int loadData_boss_ = 0;
    int temp_disAddress = 0;  // in cells, from the last agent that looked for a nest

private:
    bool IsAround(const Character2& agent) const;
    bool Owns(const Character2& monster) const;
    bool IsEmptied() const { return appearNumSum_ >= 1 && appearNum_ == 0; }
    int CountHumansAround() const;
    void CountAgents();
    void OpenNormal();
    void ChangeStateOnMap(int nextState);
    int DrawMonsterCount() const;
    void UpdateNormal();
    void UpdateQuest();
    void CopyInfluence();
    void Withdraw();
    void RewardClearing();
    void WinQuest();
};
