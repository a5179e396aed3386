// Attack spells and healing.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/WeaponData.h"
#include "game/world/GameUtil.h"
#include "game/world/MissibleObj.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// Bounds the loop over magic_ in GetMagicIndex, and so the offsets added to the spell ids.
constexpr int ATTRIBUTE_NUM = 3;
constexpr int RECOVERY_DIGITS = 2;

// Read from the equipment parameters; damage, healing and the chance of a triple spell all build
// on it.
int MagicPowerOf(const Character2& human) {
    return human.GetCharacterData()->equipParam_[CharacterData::EP_MAGIC];
}

// The tick of the casting animation on which a spell takes effect.
int ReleaseTime() {
    return Character2::HUMAN_ANIME[Character2::SEB_H_MAGIC][0];
}

}  // namespace

// Monsters get the bookkeeping of an action but no commands. For adventurers the animation is
// queued ahead of the spell, because Proc_humanMagic times itself by sebCnt_ and seb_.
void Character2::SetMagic(const Ref<Character2>& enemy) {
    AddActNum();
    actInfo_ = ACTINFO_MAGIC;
    BeginAction();
    if (!IsHuman()) return;

    chargeMiss_ = false;
    Face(*enemy);
    AddCommandChangeSeb(SEB_H_MAGIC);
    AddCommandHumanMagic();
    QueueActionEnd();
    UserData::PlaySeMain(AppData::RESSOUND_SND_SE_MAGICSTART, camera_pos);
}

// A change of job during the cast may have taken the last spell away; then nothing comes of it.
bool Character2::Proc_humanMagic() {
    if (sebCnt_ == 1) AddEffectMagicStart(screen_pos_[0], screen_pos_[1] - 1);
    if (sebCnt_ == ReleaseTime()) {
        const Ref<Character2> target = GetNearEnemy2();
        // No enemy left means no missile, but the result is still false, so the cast is not
        // reported as finished on this tick.
        if (!target) return false;
        if (const int spell = GetMagicIndex(); spell >= 0) {
            const int damage = GetMagicDamage(spell, RefOf(*this));
            Face(*target);
            const Ref<MissibleObj> ball =
                MissibleObj::RegistMissibleObj(MissibleObj::TYPE_MAGIC00, RefOf(*this), target);
            // The missile carries the spell and its damage, so the amount is settled at release
            // and not on impact.
            ball->value_ = spell;
            ball->value2_ = damage;
        }
    }
    return FinishSpell();
}

bool Character2::FinishSpell() {
    // The last number in the animation's row is its end. Until sebCnt_ reaches it the spell counts
    // as running.
    if (sebCnt_ < GameUtil::GetLast(HUMAN_ANIME[seb_])) return false;
    lastChargeFrame_ = 0;
    return true;
}

// The triple form comes more often with more power.
int Character2::GetMagicIndex() const {
    Vector<int> known;
    for (int attribute = 0; attribute < ATTRIBUTE_NUM; ++attribute) {
        if (GetCharacterData()->magic_[attribute]) known.AddElement(attribute);
    }
    // Answers -1 for a caster without spells, which Proc_humanMagic checks; it also keeps Random
    // from drawing out of nothing.
    if (known.IsEmpty()) return -1;

    // Known attributes 0 and 2 give the list {0, 2}. Drawing position 1 yields attribute 2, and so
    // MAGICID_FIRE + 2 or MAGICID_FIRE3 + 2.
    const int attribute = known[GameUtil::Random(known.Size())];
    const int tripleRate = GameUtil::RateConvert(MagicPowerOf(*this), 100, 1000, 5, 50, true);
    return (GameUtil::Random(100) < tripleRate ? MAGICID_FIRE3 : MAGICID_FIRE) + attribute;
}

// Only a human charger has a base damage; for others it is 0 before Scatter and the aura. The
// clamp to 0 keeps a scattered value from turning negative before the aura is applied.
int Character2::GetMagicDamage(int magicIndex, const Ref<Character2>& charger) {
    int damage = 0;
    if (charger->IsHuman()) {
        // Row 1 holds the triple forms and row 0 the single ones, by attribute: MAGICID_FIRE3 + 2
        // reads M_DAMAGE[1][2].
        const float factor = magicIndex >= MAGICID_FIRE3 ? M_DAMAGE[1][magicIndex - MAGICID_FIRE3]
                                                         : M_DAMAGE[0][magicIndex - MAGICID_FIRE];
        damage = ToInt(static_cast<float>(MagicPowerOf(*charger)) * factor);
        // Weak casters still do something: a product that comes to 0 is raised to 2 before
        // scattering.
        if (damage == 0) damage = 2;
    }
    return CharacterData::Aura_getEffect(CharacterData::AURA_EF_DAMAGE, std::max(Scatter(damage), 0), charger);
}

void Character2::SetRecover(const Ref<Character2>& /*enemy*/) {
    BeginAction();
    if (!IsHuman()) return;
    AddCommandChangeSeb(SEB_H_MAGIC);
    AddCommandHumanRecover();
    QueueActionEnd();
}

// Follows the timing of Proc_humanMagic, but the healing takes effect directly on the release
// tick, with no missile in between.
bool Character2::Proc_humanRecover() {
    if (sebCnt_ == 1) AddEffectMagicStart(screen_pos_[0], screen_pos_[1]);
    if (sebCnt_ == ReleaseTime()) {
        // The patient is sought only now, so someone who moved out of reach or recovered during
        // the cast is passed over.
        const Ref<Character2> patient = GetRecoverChara();
        if (!patient) return false;
        const int amount = GetRecover(RefOf(*this));
        AddEffectRecover1(patient->screen_pos_[0], patient->screen_pos_[1]);
        AddRecover(amount, patient);
    }
    return FinishSpell();
}

// The first in the list who needs it, the healer included.
Ref<Character2> Character2::GetRecoverChara() const {
    for (const Ref<Character2>& human : App().humans_) {
        // Need means either the isRecoverChara_ mark or lying down; one of them is enough.
        if (!human->isRecoverChara_ && human->state_ != STATE_HUMAN_DOWN) continue;
        if (GetAddressDis(human->address2_, address2_) <= WeaponData::MAGIC_LENGTH_ADDRESS) return human;
    }
    return nullptr;
}

int Character2::GetRecover(const Ref<Character2>& chara) const {
    // Proc_humanRecover passes the healer itself, so the monster test and the magic power concern
    // the same agent.
    return IsMonster() ? 0 : Scatter(MagicPowerOf(*chara));
}

// A downed adventurer gets up sooner by the share of its hit points that it has back.
int Character2::AddRecover(int recoverValue, const Ref<Character2>& target) {
    target->AddEffectDamage3(0, recoverValue, RECOVERY_DIGITS);
    target->StartPowerBar(recoverValue);
    // Read after StartPowerBar, since the value wanted is the one the bar is heading for.
    const int hp = target->powerBar_[PB_AFTER];
    if (target->state_ == STATE_HUMAN_DOWN) {
        const int rested = GameUtil::RateConvert(hp, 0, target->GetHpMax(), 0, DOWN_TIME, true);
        // With 50 of 200 hit points, a quarter of DOWN_TIME counts as rested. The maximum means
        // healing never sets back time already spent lying down.
        target->stateCnt_ = std::max(target->stateCnt_, rested);
    }
    return hp;
}

void Character2::AddRecoverDown(const Ref<Character2>& target, int recover) {
    auto& bar = target->powerBar_;
    // Both ends of the bar get the same value, so nothing is left to animate. At 90 of 100, a
    // recovery of 30 stops at 100.
    bar[PB_AFTER] = bar[PB_NOW] = std::min(bar[PB_NOW] + recover, target->GetHpMax());
}
