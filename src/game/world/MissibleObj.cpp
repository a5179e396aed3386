/*
 * Moves the shots of adventurers, finds what they hit and draws them. Launch sets the course once,
 * from where shooter and target stand at that moment, and Update advances it tick by tick and
 * returns true when the shot is spent. An arrow deals its damage on touch. A ball that comes down
 * on a monster starts the spell's effect and registers a third kind of object, which waits out a
 * delay and then deals the damage.
 */
#include "game/world/MissibleObj.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "game/agent/Character2.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/ListSteps.h"
#include "game/world/SaveFields.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// In world units.
constexpr float BALL_LAUNCH_HEIGHT = 10;
constexpr float BALL_RISE = 30;
constexpr float ARROW_LENGTH = 30;

constexpr int ARROW_HIDDEN_TIME = 5;  // while it is still in the shooter's picture
constexpr int ARROW_HEAD_FRAME = 3;

// A single spell hurts after its first picture, a triple one when its first burst is over.
int DamageDelay(int magicIndex) {
    // The triple ids are mapped onto the single ones by their distance from the first, so both
    // groups must keep the same order: MAGICID_FIRE3 asks for the time of MAGICID_FIRE.
    if (magicIndex >= Character2::MAGICID_FIRE3 && magicIndex <= Character2::MAGICID_LIGHTING3) {
        return Character2::GetMagicEffectTime(magicIndex - Character2::MAGICID_FIRE3 + Character2::MAGICID_FIRE);
    }
    if (magicIndex >= Character2::MAGICID_FIRE && magicIndex <= Character2::MAGICID_LIGHTING) {
        return Character2::EF_MAGIC_DATA[magicIndex][0][Character2::EFMD_TIME];
    }
    return 0;
}

int MagicAttribute(int magicIndex) {
    switch (magicIndex) {
        case Character2::MAGICID_ICE:
        case Character2::MAGICID_ICE3: return Character2::MAGIC_ATTRIBUTE_ICE;
        case Character2::MAGICID_LIGHTING:
        case Character2::MAGICID_LIGHTING3: return Character2::MAGIC_ATTRIBUTE_LIGHTING;
        default: return Character2::MAGIC_ATTRIBUTE_FIRE;
    }
}

}  // namespace

Ref<MissibleObj> MissibleObj::RegistMissibleObj(int type, const Ref<Character2>& sourceChara,
                                                const Ref<Character2>& targetChara, int endTime) {
    const Ref<MissibleObj> missile = New<MissibleObj>();
    missile->Launch(type, sourceChara, targetChara, endTime);
    App().missibleObjs_.AddElement(missile);
    return missile;
}

void MissibleObj::Launch(int type, const Ref<Character2>& sourceChara, const Ref<Character2>& targetChara,
                         int endTime) {
    objType_ = type;
    sourceChara_ = sourceChara;
    targetChara_ = targetChara;
    if (type == TYPE_MAGICDAMAGE) {
        endTime_ = endTime;
    } else if (type == TYPE_ARROW) {
        // Aim puts the arrow on the ground and sets direct_, so the height can only be looked up
        // and set afterwards.
        Aim(ARROW_SPEED);
        pos_.y_ = static_cast<float>(ARROW_OY[direct_]);
    } else if (type == TYPE_MAGIC00) {
        Aim(MAGIC_SPEED);
        Lob();
    }
}

// A target on the shooter's own spot gives no direction: the shot then goes where the shooter faces.
void MissibleObj::Aim(float speed) {
    const Vector3D& from = sourceChara_->pos_;
    const Vector3D& to = targetChara_->pos_;
    pos_.Set(from.x_, 0, from.z_);
    direct_ = sourceChara_->direct_;

    // Dividing by the distance gives the same ground speed however far the target is. With offsets
    // of 30 and 40 and a distance of 50, an arrow gets 17 * 30 / 50 = 10.2 and 17 * 40 / 50 = 13.6
    // a tick.
    const float distance = GameUtil::GetGroundDistance(to, from);
    if (distance == 0) v_.Set(GameUtil::DIRECT[direct_][0] * speed, 0, GameUtil::DIRECT[direct_][1] * speed);
    else v_.Set((to.x_ - from.x_) * speed / distance, 0, (to.z_ - from.z_) * speed / distance);
}

void MissibleObj::Lob() {
    constexpr int SHORTEST = 4;
    // Needs the speed from Aim. The flight time is read off the x axis alone, with SHORTEST where
    // a zero speed would be the divisor. A target 200 units off at 10 a tick takes 20 ticks, which
    // gives a rise of (20 + 4) / 2 = 12; one 20 units off takes 2, counts as 4 and rises for 4.
    const int flightTime = v_.x_ == 0 ? SHORTEST : ToInt((targetChara_->pos_.x_ - pos_.x_) / v_.x_);
    const int riseTime = (std::max(flightTime, SHORTEST) + SHORTEST) / 2;
    pos_.y_ = BALL_LAUNCH_HEIGHT;
    v_.y_ = GameUtil::SetVStop(BALL_RISE, riseTime);
    a_.y_ = GameUtil::SetAStop(BALL_RISE, riseTime);
}

void MissibleObj::ChangeState(int nextState) {
    state_ = nextState;
    stateCnt_ = 0;
}

bool MissibleObj::Update() {
    if (!sourceChara_ || !targetChara_) return true;
    v_.Add(a_);
    pos_.Add(v_);

    if (objType_ == TYPE_ARROW && (Proc_collision() || pos_.y_ < 0)) return true;
    // A ball is tested for a hit only as it drops below the ground, so it flies over the monsters
    // on its way. An arrow is tested on every tick.
    if (objType_ == TYPE_MAGIC00 && pos_.y_ < 0) {
        Land();
        return true;
    }
    // The counter is compared before it grows: an endTime_ of 3 lets three updates pass and hits
    // on the fourth. It has to stay below EXIST_TIME, as with 100 the hundredth update would
    // remove the object without damage.
    if (objType_ == TYPE_MAGICDAMAGE && stateCnt_ >= endTime_) {
        Character2::AddDamage(sourceChara_, targetChara_, value_);
        return true;
    }
    return ++stateCnt_ >= EXIST_TIME[objType_];
}

void MissibleObj::Land() {
    pos_.y_ = 0;
    if (Proc_collision()) return;
    const Int2 screen = Camera::ConvertGlobalToScreen(pos_);
    App().AddEffectSatSmoke(AppData::EFF_SATSMOKE03, 0, screen[0], screen[1]);
}

bool MissibleObj::Proc_collision() {
    const auto& monsters = App().monsters_.List();
    // Takes the first match in list order, which need not be the nearest monster or the one aimed
    // at.
    const auto hit =
        std::ranges::find_if(monsters, [this](const Ref<Character2>& monster) { return Touches(*monster); });
    if (hit == monsters.end()) return false;

    const Ref<Character2> monster = *hit;
    if (objType_ == TYPE_ARROW) {
        Character2::AddDamage(sourceChara_, monster, Character2::GetDamage(sourceChara_, monster));
        UserData::StartHitEffect(pos_, monster->pos_, monster);
    } else if (objType_ == TYPE_MAGIC00) {
        BurstOn(monster);
    }
    return true;
}

bool MissibleObj::Touches(const Character2& monster) const {
    const auto own = UserData::GetCollisionData(COLLIID_TYPE_TO_DATA[objType_]);
    const auto other = UserData::GetCollisionData(UserData::COLLISIONID_MONSTER_S + monster.objSize_);
    // The boxes are compared on the ground plane, x against z, so height plays no part.
    return GameUtil::ChRectHitRect(pos_.x_ + own[0], pos_.z_ + own[1], static_cast<float>(own[2]),
                                   static_cast<float>(own[3]), monster.pos_.x_ + other[0], monster.pos_.z_ + other[1],
                                   static_cast<float>(other[2]), static_cast<float>(other[3]), true);
}

void MissibleObj::BurstOn(const Ref<Character2>& monster) const {
    const Vector3D halfway((pos_.x_ + monster->pos_.x_) / 2, 0, (pos_.z_ + monster->pos_.z_) / 2);
    const Int2 screen = Camera::ConvertGlobalToScreen(halfway);
    monster->SetMagicEffect(value_, screen[0], screen[1]);
    // value_ changes its meaning here: in the ball it is the spell, in the new object the damage,
    // which the ball carried in value2_. Setting it after registration is soon enough, as only
    // Update reads it for this kind.
    RegistMissibleObj(TYPE_MAGICDAMAGE, sourceChara_, monster, DamageDelay(value_))->value_ = value2_;
}

void MissibleObj::Draw(Graphics&) {
    if (objType_ == TYPE_MAGIC00) DrawBall();
    if (objType_ != TYPE_ARROW || stateCnt_ < ARROW_HIDDEN_TIME) return;

    const auto& missiles = App().missibleObjs_.List();
    // The pool gets the arrow as its index in missibleObjs_, so the arrow must be in that list
    // when it is drawn.
    const auto self = std::ranges::find(missiles, this, &Ref<MissibleObj>::Get);
    const Int2 view = Camera::ConvertGlobalToCamera(pos_);
    Submit(AppData::GOBJTYPE_WEAPON_ARROW, static_cast<int>(self - missiles.begin()), view[1],
           AppData::RESWEAPON_IMG_BOW, AppData::RESWEAPON_SEB_BOW + direct_, ARROW_HEAD_FRAME, view);
}

// Each attribute has a pair of frames that blink.
void MissibleObj::DrawBall() const {
    const Int2 shadow = Camera::ConvertGlobalToCamera({pos_.x_, 0, pos_.z_});
    SubmitCommon(shadow[1], AppData::RESCOM_IMG_SHADOW00, AppData::RESCOM_SEB_SHADOW00, 1, shadow);
    // The ball is sorted by the depth of its shadow, so its height does not change what it stands
    // behind. With stateCnt_ at 0, 1, 2, 3 an attribute of 1 shows frames 2, 2, 3, 3.
    SubmitCommon(shadow[1], AppData::RESCOM_IMG_MAGICBALL, AppData::RESCOM_SEB_MAGICBALL,
                 2 * MagicAttribute(value_) + stateCnt_ % 4 / 2, Camera::ConvertGlobalToCamera(pos_));
}

void MissibleObj::Draw_arrow(Graphics& g) {
    if (objType_ != TYPE_ARROW) return;
    const float speed = std::sqrt(GameUtil::Dot(v_, v_));
    const Int2 head = Camera::ConvertGlobalToCamera(pos_);
    // The tail lies ARROW_LENGTH behind the head, reckoned in world units before the camera
    // converts it. Launch gives an arrow its speed, so the divisor is not zero.
    const Int2 tail = Camera::ConvertGlobalToCamera(
        {pos_.x_ - ARROW_LENGTH * v_.x_ / speed, pos_.y_, pos_.z_ - ARROW_LENGTH * v_.z_ / speed});
    g.SetColor(78, 29, 0);
    g.DrawLine(head[0], head[1], tail[0], tail[1], 1);

    const ResourceManager& weapons = *App().resWeapon_;
    AppData::DrawSeb(g, head[0], head[1], weapons.seb[AppData::RESWEAPON_SEB_BOW + direct_],
                     weapons.img[AppData::RESWEAPON_IMG_BOW], ARROW_HEAD_FRAME);
}

void MissibleObj::Serialize(OutputStream& os) const {
    StreamUtil::WriteShort(os, objType_);
    StreamUtil::WriteVector3D(os, pos_);
    StreamUtil::WriteShort(os, UidOf(sourceChara_));
    StreamUtil::WriteShort(os, UidOf(targetChara_));
    StreamUtil::WriteVector3D(os, v_);
    StreamUtil::WriteVector3D(os, a_);
    WritePair(os, address_);
    StreamUtil::WriteShort(os, direct_);
    StreamUtil::WriteShort(os, endTime_);
    StreamUtil::WriteInt(os, value_);
    StreamUtil::WriteInt(os, value2_);
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteInt(os, stateCnt_);
}

// Reads in the order and widths that Serialize writes, so a change to one needs the same change in
// the other. The two uids are only parked until Deserialize2.
void MissibleObj::Deserialize(InputStream& stream) {
    objType_ = StreamUtil::ReadShort(stream);
    pos_ = StreamUtil::ReadVector3D(stream);
    loadData_sourceChara_ = StreamUtil::ReadShort(stream);
    loadData_targetChara_ = StreamUtil::ReadShort(stream);
    v_ = StreamUtil::ReadVector3D(stream);
    a_ = StreamUtil::ReadVector3D(stream);
    address_ = ReadPair(stream);
    direct_ = StreamUtil::ReadShort(stream);
    endTime_ = StreamUtil::ReadShort(stream);
    value_ = StreamUtil::ReadInt(stream);
    value2_ = StreamUtil::ReadInt(stream);
    state_ = StreamUtil::ReadShort(stream);
    stateCnt_ = StreamUtil::ReadInt(stream);
}

void MissibleObj::Deserialize2() {
    // Shooters are looked up among the humans and targets among the monsters. Update removes an
    // object that lacks either link.
    sourceChara_ = ResolveUid(App().humans_, loadData_sourceChara_);
    targetChara_ = ResolveUid(App().monsters_, loadData_targetChara_);
}
