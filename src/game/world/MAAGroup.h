#pragma once

#include "framework/compat/Types.h"

class Character2;
class Graphics;
class InputStream;
class OutputStream;

// The fight at one nest: its two sides, and the turn clock that tells each member when to strike.
class MAAGroup {
public:
    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_NORMAL = 1;
    static constexpr int TERN_HUMAN = 0;
    static constexpr int TERN_MONSTER = 1;

    // In ticks. Adventurers strike from CHARGETIME_START until before CHARGETIME_END, monsters half a turn later.
    static constexpr int ONETERN_TIME = 80;
    static constexpr int CHARGETIME_START = 10;
    static constexpr int CHARGETIME_END = 32;
    static constexpr int CHARGE_WAIT = 3;
    static constexpr int ESCAPETERN_CYCLE = 3;  // in turns

    void Init() {}
    void ChangeState(int nextState);
    // True when the fight has just ended.
    bool Update();
    void SetChargeTimeHuman();
    void SetChargeTimeMonster();
    // Drops the members that have left the fight.
    void Update_target();
    // Ends the fight.
    void Release();
    void Draw(Graphics&) {}

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    void Deserialize2();

    // In the order of joining. An agent can be listed twice.
    Vector<Ref<Character2>> humanList_;
    Vector<Ref<Character2>> monsterList_;
    int state_ = STATE_NONE;
    int stateCnt_ = 0;  // the tick of the turn
    int tern_ = TERN_HUMAN;
    int escapeTernCnt_ = 0;
    int oneTernTime_ = ONETERN_TIME;
    Array<int> loadData_humanList_;
    Array<int> loadData_monsterList_;
    float temp_dis = 0;
};
