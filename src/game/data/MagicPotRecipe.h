#pragma once

#include "game/data/BaseData.h"

// Something that the magic pot can make: one line of magicPot.txt.
class MagicPotRecipe : public BaseData {
public:
    static constexpr int FLAG_RECIPE = 2;  // listed in the pot's menu

    // Values of objType_: the table that objDataId_ indexes.
    static constexpr int TYPE_ITEM = 0;
    static constexpr int TYPE_WEAPON = 1;
    static constexpr int TYPE_ARMOUR = 2;
    static constexpr int TYPE_ACCESSORY = 3;
    static constexpr int TYPE_TENANT = 4;

    MagicPotRecipe() { LinkSingletons(); }
    explicit MagicPotRecipe(const String& src) : MagicPotRecipe() { Load(src); }

    void Load(const String& src);
    void NewGame();
    void Init() { ResetState(); }
    void ChangeState(int state) { EnterState(state); }
    void Serialize(OutputStream& os) const { WriteState(os); }
    void Deserialize(InputStream& stream) { ReadState(stream); }

    int objType_ = TYPE_ITEM;
    int objDataId_ = 0;
    int mpotKnowLedge_ = 0;         // the pot's knowledge from which the recipe is known
    FixedArray<int, 4> mpotParam_;  // the cost in each element
};
