#pragma once

#include "framework/compat/Types.h"
#include "framework/util/Vector3D.h"

class Character2;
class Graphics;
class InputStream;
class OutputStream;

// A treasure box on the map, which holds one item or piece of equipment.
class ItemObj {
public:
    static constexpr int STATE_PARABOLA = 2;            // thrown
    static constexpr int STATE_TRESUREBOX = 3;          // lies ready
    static constexpr int STATE_DISCOVER = 5;            // being opened
    static constexpr int STATE_TRESUREBOX_PRIDISP = 6;  // dropped, but still hidden

    static constexpr int TREASURE_ITEM = 0;
    static constexpr int TREASURE_WEAPON = 1;
    static constexpr int TREASURE_ARMOUR = 2;
    static constexpr int TREASURE_ACCESSORY = 3;

    static constexpr int TREASUREBOS_PRIDISP_TIME = 20;
    // In percent: that a beaten monster drops a box, and that a box tries for equipment.
    static constexpr int TREASURE_DROPRATE = 6;
    static constexpr int TREASURE_DROPRARERATE = 15;
    // The ticks at which the lid opens, the icon has risen, and the box goes.
    static constexpr FixedArray<int, 3> DISCOVER_ANIME = {20, 28, 60};

    // Drops a box where the monster stands; null when there is nothing to put in it.
    static Ref<ItemObj> RegistDropItem3_here(const Ref<Character2>& human, const Ref<Character2>& monster);
    // Throws a box onto a neighbouring cell; null when none is free.
    static Ref<ItemObj> RegistDropItem2_parabola(Int2 appear_address, int treasureType, int treasureDataId);
    // Grants a dungeon's treasure, which has no box.
    static void Proc_getTreasure2(int treasureType, int treasureDataId);

    void Init() {}
    void ChangeState(int nextState);
    // True when it is to be removed.
    bool Update();
    void Proc_getTreasure();

    void Draw(Graphics& g);
    void Draw_treasure(Graphics& g, int dx, int dy);

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    int objType_ = 0;
    Vector3D pos_;
    Vector3D fallPos_;
    Vector3D v_;
    Vector3D a_;
    int parabolaTime_ = 0;
    Int2 address_;  // where it was made; it does not follow pos_
    int state_ = 0;
    int stateCnt_ = 0;
    int treasureType_ = TREASURE_ITEM;
    int treasureDataId_ = 0;
    bool isInTown_ = false;
    int wait_ = 0;
    float temp_dis = 0;  // from the last adventurer that looked for a box

private:
    void Fly();
};
