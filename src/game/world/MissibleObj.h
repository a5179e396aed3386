#pragma once

#include "framework/compat/Types.h"
#include "framework/util/Vector3D.h"

class Character2;
class Graphics;
class InputStream;
class OutputStream;

// Something on its way from an adventurer to a monster: an arrow, a magic ball, or the delayed hit that a ball leaves.
class MissibleObj {
public:
    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_TENANT = 1;
    static constexpr int STATE_ROAD = 2;

    static constexpr int TYPE_ARROW = 0;
    static constexpr int TYPE_MAGIC00 = 1;
    static constexpr int TYPE_MAGICDAMAGE = 2;

    // In world units a tick.
    static constexpr float ARROW_SPEED = 17.0f;
    static constexpr float MAGIC_SPEED = 10.0f;
    static constexpr float ARROW_OFF = 50.0f;
    // The launch height by the shooter's facing.
    static constexpr FixedArray<int, 4> ARROW_OY = {4, 12, 12, 4};
    // By type: the collision box, and the longest life in ticks.
    static constexpr FixedArray<int, 3> COLLIID_TYPE_TO_DATA = {8, 9, 9};
    static constexpr FixedArray<int, 3> EXIST_TIME = {100, 100, 100};

    // Launches one and adds it to AppData::missibleObjs_. A delayed hit lands after `endTime` ticks.
    static Ref<MissibleObj> RegistMissibleObj(int type, const Ref<Character2>& sourceChara,
                                              const Ref<Character2>& targetChara, int endTime = 0);
    // Sets kind, links, position and motion, without joining the world.
    void Launch(int type, const Ref<Character2>& sourceChara, const Ref<Character2>& targetChara, int endTime);

    void Init() {}
    void ChangeState(int nextState);
    // True when it is to be removed.
    bool Update();
    // Hits the first monster that it touches; false when there is none.
    bool Proc_collision();

    void Draw(Graphics& g);
    // Called back by the depth-sorted pool.
    void Draw_arrow(Graphics& g);

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    void Deserialize2();

    int objType_ = TYPE_ARROW;
    Vector3D pos_;
    Ref<Character2> sourceChara_;
    Ref<Character2> targetChara_;
    Vector3D v_;
    Vector3D a_;
    Int2 address_;
    int direct_ = 0;
    int endTime_ = 0;
    int value_ = 0;   // a ball's spell, or a delayed hit's damage
    int value2_ = 0;  // a ball's damage
    int state_ = STATE_NONE;
    int stateCnt_ = 0;
    int loadData_sourceChara_ = 0;
    int loadData_targetChara_ = 0;

private:
    void Aim(float speed);
    void Lob();
    bool Touches(const Character2& monster) const;
    void Land();
    void BurstOn(const Ref<Character2>& monster) const;
    void DrawBall() const;
};
