#pragma once

#include "game/data/BaseData.h"

// A dungeon or monster quest that the village can be offered: one line of questData.txt.
class QuestData : public BaseData {
public:
    static constexpr int TYPE_DUNGEON = 0;
    static constexpr int TYPE_MONSTER = 1;

    static constexpr int FLAG_QUEST_BOSS = 2;
    static constexpr int FLAG_QUEST_MANYMONSTER = 4;
    static constexpr int FLAG_QUEST_RARE_DUNGEON = 8;

    static constexpr int TREASURELV_MIN = 1;
    static constexpr int TREASURELV_MAX = 9;
    static constexpr int JOIN_MIN = 3;
    static constexpr int JOIN_MAX = 9;
    static constexpr int JOIN_ADD = -1;

    // In table order; UserData::Setting fills them.
    static inline Vector<Ref<QuestData>> BOSS_QUESTS;
    static inline Vector<Ref<QuestData>> MANYMONSTER_QUESTS;
    // For debugging: while CH_MODE is 1, the next monster quest is BOSS_QUESTS[CH_INDEX].
    static inline int CH_MODE = 0;
    static inline int CH_INDEX = 0;

    QuestData() { LinkSingletons(); }
    explicit QuestData(const String& src) : QuestData() { Load(src); }

    void Load(const String& src);
    void NewGame();
    void Init();
    void ChangeState(int state) { EnterState(state); }
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    // The name with its repetition mark: that of the coming attempt, or with `isClear` of the one just won.
    String GetName(bool isClear = false) const;
    int GetMonsterNum() const;

    String nameDiscover_;
    int type_ = TYPE_DUNGEON;
    int dungeonSearchBack_ = 0;
    int appearRank_ = 0;
    int cost_ = 0;
    Array<int> dungeon_tenantData_;           // facility ids, of which one is drawn
    FixedArray<int, 2> dungeon_treasureNum_;  // least and most
    Array<int> monster_zakoData_;             // ids of the ordinary monsters
    int monster_bossData_ = 0;
    int monster_num_ = 0;
    EventScript execsScript_;
    int upTownPopular_ = 0;
    int evaQuest_ = 0;

    int clearNum_ = 0;
};
