/*
 * Loads the popularity rewards in column order and starts a new game with only those flagged
 * FLAG_INIT found.
 */
#include "game/data/PopularBonus.h"

#include "game/data/RecordLine.h"

void PopularBonus::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    termValue_ = line.NextInt();
    charaDataId_ = line.NextInt();
    asEventDataId_ = line.NextInt();
    execsScript_ = line.NextScript();
    flag_ = line.NextInt();
}

void PopularBonus::NewGame() {
    Init();
    if (Check(FLAG_INIT)) ChangeState(STATE_FINDED);
}
