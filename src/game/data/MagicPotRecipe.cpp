/*
 * Loads the magic pot's recipes in column order and starts a new game with only those flagged
 * FLAG_INIT found.
 */
#include "game/data/MagicPotRecipe.h"

#include "game/data/RecordLine.h"

void MagicPotRecipe::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    objType_ = line.NextInt();
    objDataId_ = line.NextInt();
    mpotKnowLedge_ = line.NextInt();
    mpotParam_ = line.NextInts<4>();
    flag_ = line.NextInt();
}

void MagicPotRecipe::NewGame() {
    Init();
    if (Check(FLAG_INIT)) ChangeState(STATE_FINDED);
}
