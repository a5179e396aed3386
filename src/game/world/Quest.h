#pragma once

#include "framework/compat/Types.h"

class Graphics;
class InputStream;
class MAA;
class OutputStream;
class QuestData;
class Tenant;

// A task on offer somewhere on the map: a dungeon to search, or a place where monsters gather once a party comes.
class Quest {
public:
    static constexpr int STATE_NORMAL = 0;
    static inline int QUEST_UID = 0;  // the last one handed out

    // Adds a quest to AppData::quests_. The caller sets treasureLv_ and the dungeon.
    static Ref<Quest> GenerateQuest(const Ref<QuestData>& questData, Int2 address);
    static int GetUniqueId();
    // A free place for a quest or a nest, if twenty tries find one.
    static std::optional<Int2> GetQuestAppearAddress();
    // Whether a nest may open on this cell.
    static bool GetQuestAppearAddress2(Int2 address);
    // Books a success. Call it before EndSelectQuest.
    static void ClearQuest(const Ref<QuestData>& questData);
    // Releases the party and takes the selected quest off the board.
    static void EndSelectQuest();

    void Init() {}
    void ChangeState(int nextState);
    bool Update();
    void Draw(Graphics&) {}

    Ref<QuestData> GetQuestData() const;
    Ref<Tenant> GetDungeon() const { return dungeon_; }
    void SetDungeon(const Ref<Tenant>& dungeon) { dungeon_ = dungeon; }
    void SetDungeonData(const Ref<Tenant>& dungeon) { SetDungeon(dungeon); }

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    // Finds the dungeon and the nest, once they are loaded.
    void Deserialize2();

    int uid_ = 0;
    int dataId_ = 0;
    int treasureLv_ = 0;  // 1 to 9
    Int2 address_;
    Ref<Tenant> dungeon_;
    Ref<MAA> maa_;  // a hunt's nest, once the party has arrived
    int state_ = STATE_NORMAL;
    int stateCnt_ = 0;
    bool new_ = true;  // not yet seen in the quest list
    int loadData_dungeon_ = 0;
    int loadData_maa_ = 0;
};
