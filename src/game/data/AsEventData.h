#pragma once

#include "game/data/BaseData.h"

class CharacterData;

// An event that the player can hold in the village: one line of asEventData.txt.
class AsEventData : public BaseData {
public:
    static constexpr int STATE_FINISH = 2;

    // The game changes these bits, so flag_ is saved.
    static constexpr int FLAG_ONCE = 2;  // can be held once
    static constexpr int FLAG_ACT = 4;   // is being held
    static constexpr int FLAG_ACTASEVENT = 8;

    static constexpr int EFTYPE_NICONICO = 0;
    static constexpr int EFTYPE_PARAM = 1;
    static constexpr int EFTYPE_REPUTAION = 2;
    static constexpr int EFTYPE_EXTEND = 3;
    static constexpr int EFTYPE_FESTIVAL = 4;
    static constexpr int EFTYPE_MPOT_EXTEND = 5;
    static constexpr int EFTYPE_MPOT_INTRODUCE = 6;

    AsEventData() { LinkSingletons(); }
    explicit AsEventData(const String& src) : AsEventData() { Load(src); }

    void Load(const String& src);
    void NewGame();
    void Init();
    void ChangeState(int state) { EnterState(state); }
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    // Applies the event's effect to one adventurer.
    void SetAsEventParam(const Ref<CharacterData>& charaData) const;

    int icon_ = 0;
    int type_ = 0;
    int efType_ = EFTYPE_NICONICO;
    int efDetail_ = 0;  // the base parameter that EFTYPE_PARAM raises
    int price_ = 0;
    int efValue_ = 0;
    int townRank_ = 0;  // the rank that makes it available; -1 for none
    String explain_;
    String explain2_;
    int init_flag_ = 0;  // flag_ as packaged, for a new game

    int actNum_ = 0;  // times held
};
