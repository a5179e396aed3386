#pragma once

#include "game/data/BaseData.h"

class RecordLine;

// What weapons, armour and accessories have in common.
class EquipmentData : public BaseData {
public:
    static constexpr int FLAG_QUEST = 2;

    // Entries of eq_param_.
    static constexpr int EQP_HP = 0;
    static constexpr int EQP_CHARGE = 1;
    static constexpr int EQP_PROTECT = 2;
    static constexpr int EQP_MAGIC = 3;
    static constexpr int EQP_MAX = 4;

    void Init();
    void NewGame();
    // A first discovery gives one piece and puts a balloon over the shops that sell it.
    void ChangeState(int state);
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    int icon_ = 0;
    int rankQuest_ = 0;  // adventurers buy within a band around the rank of what they carry
    int price_ = 0;
    FixedArray<int, EQP_MAX> eq_param_;
    int presentType_ = 0;  // compared with the receiver's job when it is given as a present
    int older_ = 0;        // lists are sorted by it, smaller first

    int haveNum_ = 0;

protected:
    EquipmentData() { LinkSingletons(); }

    // The columns from price_ on, which end the lines of all three tables.
    void LoadSharedColumns(RecordLine& line);
    virtual void AnnounceDiscovery() const = 0;
};
