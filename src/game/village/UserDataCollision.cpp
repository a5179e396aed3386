// Keeps fighters from standing inside each other.
#include <cmath>

#include "framework/util/Vector3D.h"
#include "game/agent/Character2.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/WorldList.h"

// Pushes overlapping fighters apart and prepares the shapes used for it. Collision chooses the
// pairs, Separate draws which of the two moves, and Collision_proc tests their boxes and shifts
// that one. The boxes take their corner from this table, so SetCollisionPos has to fill it before
// Collision or the GetCollisionData methods are used. The same method stores screen versions of
// the shapes, and StartHitEffect places the spark of a blow.
Table<Vector3D, UserData::COLLISIONID_END, 4> UserData::COLLISION_GPOS;

namespace {

// The elements of a CollisionBox.
enum { LEFT, TOP, WIDTH, DEPTH };

UserData::CollisionBox BoxOf(const Character2& fighter) {
    // The monster rows of COLLISION_DATA follow each other by size, so objSize_ must run from 0 to
    // 3: 2 gives 3 + 2 = 5, COLLISIONID_MONSTER_L. Reordering those ids would break this sum.
    return UserData::GetCollisionData(fighter.IsMonster() ? UserData::COLLISIONID_MONSTER_S + fighter.objSize_
                                                          : UserData::COLLISIONID_PLAYER_BATTLE);
}

// Touching counts.
bool Overlap(const Vector3D& pos1, const UserData::CollisionBox& box1, const Vector3D& pos2,
             const UserData::CollisionBox& box2) {
    // The box's LEFT and TOP are offsets from the fighter, and the position turns them into world
    // coordinates on the ground plane; height plays no part.
    return GameUtil::ChRectHitRect(pos1.x_ + box1[LEFT], pos1.z_ + box1[TOP], static_cast<float>(box1[WIDTH]),
                                   static_cast<float>(box1[DEPTH]), pos2.x_ + box2[LEFT], pos2.z_ + box2[TOP],
                                   static_cast<float>(box2[WIDTH]), static_cast<float>(box2[DEPTH]), true);
}

// The coordinate at `distance` from `anchor`, on the side on which `own` lies.
float Beside(float anchor, float own, float distance) {
    return own >= anchor ? anchor + distance : anchor - distance;
}

// Chance decides which of the two gives way.
void Separate(const Ref<Character2>& outer, const Ref<Character2>& inner) {
    // Collision_proc moves its first argument and leaves the second where it is.
    if (GameUtil::Random(2) != 0) UserData::Collision_proc(inner, outer);
    else UserData::Collision_proc(outer, inner);
}

void SeparateFromMonsters(const Ref<Character2>& fighter, const WorldList<Character2>& monsters) {
    for (const Ref<Character2>& monster : monsters) {
        // Compares references, so a monster met in its own list is passed over.
        if (monster != fighter && Character2::IsBattleChara(monster)) Separate(fighter, monster);
    }
}

}  // namespace

void UserData::Collision() {
    const int townRow = Map::TOWN_ADDRESS[townAddressIndex][1][1];
    const auto isFighting = [=](const Ref<Character2>& human) {
        // Humans count only on rows beyond the town's, and only while in battle.
        return human->state_ == Character2::STATE_BATTLE && human->address_[1] > townRow;
    };

    const WorldList<Character2>& humans = apdat_->humans_;
    for (int i = 0; i < humans.Size(); ++i) {
        if (!isFighting(humans[i])) continue;
        if (!humans[i]->isInTown_) {
            // Starting after i handles each pair of humans once. Those with isInTown_ set skip
            // this step but are still kept apart from monsters below.
            for (int j = i + 1; j < humans.Size(); ++j) {
                if (isFighting(humans[j]) && !humans[j]->isInTown_) Separate(humans[i], humans[j]);
            }
        }
        SeparateFromMonsters(humans[i], apdat_->monsters_);
    }
    for (const Ref<Character2>& monster : apdat_->monsters_) {
        // Both loops run over the same list, so two fighting monsters meet twice in a pass, once
        // from each side.
        if (Character2::IsBattleChara(monster)) SeparateFromMonsters(monster, apdat_->monsters_);
    }
}

// Pushes p1 away along the line from p2, to the edge of a square around p2. Its addresses follow in its next update.
void UserData::Collision_proc(const Ref<Character2>& p1, const Ref<Character2>& p2) {
    // A cheap test on cells spares distant pairs the box test. The addresses are those from before
    // this pass, since a push changes only pos_.
    if (!GameUtil::IsWithin(p1->address_, p2->address_, 1)) return;
    // A reference, so the assignments below move the fighter itself.
    Vector3D& pos = p1->pos_;
    const Vector3D& anchor = p2->pos_;
    const CollisionBox anchorBox = BoxOf(*p2);
    if (!Overlap(pos, BoxOf(*p1), anchor, anchorBox)) return;

    const float dx = std::fabs(anchor.x_ - pos.x_);
    const float dz = std::fabs(anchor.z_ - pos.z_);
    // Nearly in line on either axis, the fighter goes back to its previous place instead of being
    // pushed. This also keeps two fighters on the same spot from reaching the divisions below with
    // zero.
    if (dx < 0.001f || dz < 0.001f) {
        pos.x_ = p1->old_pos.x_;
        pos.z_ = p1->old_pos.z_;
        return;
    }
    // The axis with the larger gap gets the full reach, and the other is scaled to keep the
    // direction.
    const bool alongZ = dz > dx;
    // The whole-number halving rounds an odd size down, so 31 gives 30. With a 30 by 30 anchor
    // box, dx 6 and dz 12, the fighter ends 30 away in z and 30 * 6 / 12 = 15 away in x.
    const auto reach = static_cast<float>(2 * (anchorBox[alongZ ? DEPTH : WIDTH] / 2));
    pos.x_ = Beside(anchor.x_, pos.x_, alongZ ? reach * dx / dz : reach);
    pos.z_ = Beside(anchor.z_, pos.z_, alongZ ? reach : reach * dz / dx);
}

// The corner comes from the stored table and the size straight from COLLISION_DATA; all four
// become whole world units.
UserData::CollisionBox UserData::GetCollisionData(int collisionId) {
    const Vector3D& corner = COLLISION_GPOS[collisionId][0];
    return {ToInt(corner.x_), ToInt(corner.z_), ToInt(COLLISION_DATA[collisionId][WIDTH]),
            ToInt(COLLISION_DATA[collisionId][DEPTH])};
}

UserData::CollisionBox UserData::GetCollisionDataWeapon(int collisionId, const Ref<Character2>& human) {
    CollisionBox box = GetCollisionData(collisionId);
    const Int2 facing = GameUtil::DIRECT[human->direct_];
    // Moves the box half its own size the way the fighter faces: a width of 60 and a facing of 1
    // in x shift LEFT by 30. It multiplies before halving, so facing left gives -30.
    box[LEFT] += facing[0] * box[WIDTH] / 2;
    box[TOP] += facing[1] * box[DEPTH] / 2;
    return box;
}

void UserData::SetCollisionPos() {
    constexpr Table<float, 4, 2> CORNERS = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int id = 0; id < COLLISIONID_END; ++id) {
        // The first two columns hold the centre of the shape here, unlike in a CollisionBox, where
        // LEFT and TOP hold a corner.
        const FixedArray<float, 4>& shape = COLLISION_DATA[id];
        const float halfW = shape[WIDTH] / 2;
        const float halfD = shape[DEPTH] / 2;
        for (int i = 0; i < CORNERS.Length(); ++i) {
            // Corner 0 is the one GetCollisionData reads, so the order of CORNERS matters beyond
            // drawing.
            const Vector3D corner(shape[0] + CORNERS[i][0] * halfW, 0, shape[1] + CORNERS[i][1] * halfD);
            COLLISION_GPOS[id][i] = corner;
            COLLISION_SPOS[id][i] = Camera::ConvertGlobalToScreen(corner);
            for (int direct = 0; direct < GameUtil::DIRECT.Length(); ++direct) {
                const Int2 facing = GameUtil::DIRECT[direct];
                // The same half-size shift as in GetCollisionDataWeapon, worked out in advance for
                // each facing. Change both together, or the stored outline no longer matches the
                // box.
                const Vector3D ahead(corner.x_ + facing[0] * halfW, 0, corner.z_ + facing[1] * halfD);
                COLLISION_WEAPON_SPOS[id][direct][i] = Camera::ConvertGlobalToScreen(ahead);
            }
        }
    }
}

// The spark flies 20 world units in front of the target, or on it when the attacker stands there too.
void UserData::StartHitEffect(const Vector3D& charger_pos, const Vector3D& target_pos,
                              const Ref<Character2>& ef_chara) {
    const float dx = charger_pos.x_ - target_pos.x_;
    const float dz = charger_pos.z_ - target_pos.z_;
    const float distance = std::sqrt(dx * dx + dz * dz);
    Vector3D charge_gpos(target_pos.x_, 0, target_pos.z_);
    // Scales the direction towards the attacker to length 20: offsets of 30 and 40 give a distance
    // of 50 and a step of 12 and 16. The test prevents a division by zero when both share a spot.
    if (distance > 0) charge_gpos.Add(dx * 20 / distance, 0, dz * 20 / distance);
    const Int2 charge_spos = Camera::ConvertGlobalToScreen(charge_gpos);
    ef_chara->AddEffectCharge(charge_spos[0], charge_spos[1] + 10, ef_chara->IsHuman() ? 1 : 0);
}
