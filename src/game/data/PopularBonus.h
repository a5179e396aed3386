#pragma once

#include "game/data/BaseData.h"

// A reward for the village's popularity: one line of popularBonus.txt, which lists them by rising threshold.
class PopularBonus : public BaseData {
public:
    static constexpr int FLAG_CHARA = 2;
    static constexpr int FLAG_ASEVENT = 4;

    PopularBonus() { LinkSingletons(); }
    explicit PopularBonus(const String& src) : PopularBonus() { Load(src); }

    void Load(const String& src);
    void NewGame();
    void Init() { state_ = STATE_UNFINDED; }
    void ChangeState(int state) { EnterState(state); }
    void Serialize(OutputStream& os) const { WriteState(os); }
    void Deserialize(InputStream& stream) { ReadState(stream); }

    int termValue_ = 0;  // the popularity that earns it
    int charaDataId_ = 0;
    int asEventDataId_ = 0;  // -1 for none
    EventScript execsScript_;
};
