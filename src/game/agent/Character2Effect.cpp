// The effects that ride on an agent: registering and ageing them.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/world/GameUtil.h"
#include "game/world/WorldAccess.h"

namespace {

using Kinds = AgentEffectKinds;

// The elements of a burst in effectMagicAddList_.
constexpr int BURST_SPELL = 0;
// Ticks still to wait, counted down in place by UpdateEffect.
constexpr int BURST_WAIT = 1;
constexpr int BURST_SX = 2;
constexpr int BURST_SY = 3;

// A label's way from one height to another, slowing down; in hundredths of a pixel.
struct Rise {
    Rise(Int2 heights, int time) {
        const float distance = static_cast<float>(heights[1] - heights[0]) * 100;
        speed = ToInt(GameUtil::SetVStop(distance, time));
        accel = ToInt(GameUtil::SetAStop(distance, time));
    }

    int speed = 0;
    int accel = 0;
};

// The counter value at which the effect is over.
int GetEndTime(const Array<int>& effect) {
    switch (effect[Kinds::EFP_KIND]) {
        case Kinds::EFF_DAMAGE: return GameUtil::GetLast(Kinds::EFF_DAMAGE_TIME);
        case Kinds::EFF_DAMAGE2:
        case Kinds::EFF_DAMAGE3: return GameUtil::GetLast(Kinds::EFF_DAMAGE2_TIME);
        case Kinds::EFF_GETMONEY: return GameUtil::GetLast(Kinds::EFF_GETMONEY_TIME);
        case Kinds::EFF_MAGICSTART: return GameUtil::GetLast(Kinds::EFF_MAGICSTART_TIME);
        case Kinds::EFF_EXPLOSION: return GameUtil::GetLast(Kinds::EFF_EXPLOSION_TIME);
        case Kinds::EFF_RECOVER1: return GameUtil::GetLast(Kinds::EFF_RECOVER1_TIME);
        case Kinds::EFF_RECOVER2: return GameUtil::GetLast(Kinds::EFF_RECOVER2_TIME);
        case Kinds::EFF_SATSMOKE: return GameUtil::GetLast(Kinds::EFF_SATSMOKE_TIME);
        case Kinds::EFF_SATSMOKE_DEST: return GameUtil::GetLast(Kinds::EFF_SATSMOKEDEST_TIME);
        case Kinds::EFF_CHARGE: return Kinds::EFF_CHARGE_TIME;
        case Kinds::EFF_FUKIDASHI: return Kinds::EFF_FUKIDASHI_TIME;
        // This kind carries its own duration in the record. EFF_MAGIC below also looks at element
        // 2, but there it is the spell, from which the duration follows.
        case Kinds::EFF_CHARAFUKIDASHI: return effect[2];
        case Kinds::EFF_CHARA_EFTUSE: return Kinds::EFF_CHARA_EFTUSE_TIIME;
        case Kinds::EFF_LVUP: return Kinds::EFF_LVUP_TIME;
        case Kinds::EFF_CHANGEWEAPON: return GameUtil::GetLast(Kinds::EFF_CHANGEWEAPON_TIME);
        case Kinds::EFF_MAGIC: return Kinds::GetMagicEffectTime(effect[2]);
        case Kinds::EFF_SATSMOKE01: return GameUtil::GetLast(Kinds::EFF_SATSMOKE01_TIME);
        case Kinds::EFF_SATSMOKE02: return GameUtil::GetLast(Kinds::EFF_SATSMOKE02_TIME);
        case Kinds::EFF_SATSMOKE03: return GameUtil::GetLast(Kinds::EFF_SATSMOKE03_TIME);
        case Kinds::EFF_MISS: return GameUtil::GetLast(Kinds::EFF_MISS_TIME);
        case Kinds::EFF_GET_ARMOUR:
        case Kinds::EFF_GET_ACCESSORY: return GameUtil::GetLast(Kinds::EFF_GETARMOUR_TIME);
        case Kinds::EFF_CHARGEWIND: return GameUtil::GetLast(Kinds::EFF_CHARGEWIND_TIME);
        case Kinds::EFF_TRA_GETEXP: return CharacterData::STOCKEXP_ENDTIME;
        case Kinds::EFF_NICONICO: return GameUtil::GetLast(Kinds::EFF_NICONICO_TIME);
        default: return GameUtil::GetLast(Kinds::EFF_PUTUP_TIME);
    }
}

// One burst of fire, ice or lightning, with its sound.
void Burst(Character2& agent, int spell, int sx, int sy) {
    if (spell >= Character2::MAGICID_FIRE && spell <= Character2::MAGICID_LIGHTING) {
        // The sound is found by the distance from the fire spell, so the three sounds must stand
        // in the same order as the three spells.
        UserData::PlaySeMain(AppData::RESSOUND_SND_SE_MA_FIRE00 + spell - Character2::MAGICID_FIRE, agent.camera_pos);
    }
    agent.AddEffectMagic(spell, 0, sx, sy);
}

}  // namespace

// The counter starts at minus the wait and reaches 0 when the effect begins. With a wait of 5 that
// takes five updates. The painter reads the elements by position, so their order here is fixed.
void Character2::AddEffectDamage3(int wait, int value, int state) {
    const Rise rise(EFF_DAMAGE2_DIS_Y, EFF_DAMAGE2_TIME[0]);
    effect_.AddElement({EFF_DAMAGE3, -wait, value, rise.speed, rise.accel, state});
}

void Character2::AddEffectMagicStart(int sx, int sy) {
    AddEffectNormal(EFF_MAGICSTART, 0, sx, sy);
}

void Character2::AddEffectExplosion(int sx, int sy) {
    AddEffectNormal(EFF_EXPLOSION, 0, sx, sy);
}

void Character2::AddEffectRecover1(int wait, int sx, int sy) {
    AddEffectNormal(EFF_RECOVER1, wait, sx, sy);
}

void Character2::AddEffectRecover1(int sx, int sy) {
    AddEffectRecover1(0, sx, sy);
}

void Character2::AddEffectRecover2(int wait, int x, int y) {
    AddEffectNormal(EFF_RECOVER2, wait, x, y);
}

void Character2::AddEffectRecover2(int sx, int sy) {
    AddEffectRecover2(0, sx, sy);
}

void Character2::AddEffectSatSmoke(int effId, int wait, int sx, int sy) {
    AddEffectNormal(effId, wait, sx, sy);
}

// The common layout: kind, counter, then two position values. What the position is measured from
// depends on the kind; some painters take it as a place on the screen and others as a shift from
// the feet.
void Character2::AddEffectNormal(int effectId, int wait, int sx, int sy) {
    effect_.AddElement({effectId, -wait, sx, sy});
}

// The last element chooses between the two spark images when it is painted.
void Character2::AddEffectCharge(int sx, int sy, int human) {
    effect_.AddElement({EFF_CHARGE, 0, sx, sy, human});
}

// It takes the place of the experience bar, and shows once however many levels were gained.
void Character2::AddEffectLvUp(int wait) {
    RemoveEffect(EFF_TRA_GETEXP);
    const auto isLvUp = [](const Array<int>& effect) { return effect[EFP_KIND] == EFF_LVUP; };
    // While a label is already listed, even one still waiting, a further call adds nothing and its
    // wait is ignored.
    if (std::ranges::none_of(effect_.List(), isLvUp)) effect_.AddElement({EFF_LVUP, -wait});
}

void Character2::AddEffectChangeWeapon(int pri_weaponId, int next_weaponId) {
    const Rise rise(EFF_CHANGEWEAPON_DIS_Y, EFF_CHANGEWEAPON_TIME[0]);
    effect_.AddElement(
        {EFF_CHANGEWEAPON, 0, screen_pos_[0], screen_pos_[1], pri_weaponId, next_weaponId, rise.speed, rise.accel});
}

void Character2::AddEffectMagic(int efMagicIndex, int wait, int sx, int sy) {
    // Goes to the front of the list. DrawEffect paints in list order, so spells lie beneath the
    // agent's other effects.
    effect_.InsertElementAt({EFF_MAGIC, -wait, efMagicIndex, sx, sy}, 0);
}

// Armour and accessories share this layout, and eff_id decides in which of the two data lists the
// painter looks up dataId.
void Character2::AddEffectgetArmour(int eff_id, int dataId) {
    const Rise rise(EFF_GETARMOUR_DIS_Y, EFF_GETARMOUR_TIME[0]);
    effect_.AddElement({eff_id, 0, rise.speed, rise.accel, dataId});
}

void Character2::AddEffectExpUp(int wait, int value) {
    effect_.AddElement({EFF_TRA_GETEXP, -wait, 0, value, 0, 0});
}

void Character2::SetMagicEffect(int efMagicIndex, int sx, int sy) {
    switch (efMagicIndex) {
        case MAGICID_START: return AddEffectMagicStart(sx, sy);
        case MAGICID_EXPLOSION: return AddEffectExplosion(sx, sy);
        case MAGICID_RECOVER1:
            UserData::PlaySeMain(AppData::RESSOUND_SND_SE_MA_HEAL00, camera_pos);
            return AddEffectRecover1(sx, sy);
        case MAGICID_RECOVER2: return AddEffectRecover2(sx, sy);
        case MAGICID_FIRE:
        case MAGICID_ICE:
        case MAGICID_LIGHTING: return Burst(*this, efMagicIndex, sx, sy);
        case MAGICID_FIRE3:
        case MAGICID_ICE3:
        case MAGICID_LIGHTING3:
            // Keeps the distance from the first threefold spell, so both groups of three must be
            // in the same order.
            const int spell = efMagicIndex - MAGICID_FIRE3 + MAGICID_FIRE;
            effectMagicAddList_.AddElement({spell, 0, sx, sy});
            // The waits of 0, 3 and 6 let the bursts go off in the first, fourth and seventh
            // update from now. None starts within this call.
            effectMagicAddList_.AddElement({spell, 3, sx - 5, sy + 5});
            effectMagicAddList_.AddElement({spell, 6, sx + 5, sy + 8});
    }
}

void Character2::UpdateEffect() {
    // Runs backwards, so that removing a burst does not make the loop skip its neighbour.
    for (int i = effectMagicAddList_.Size() - 1; i >= 0; --i) {
        auto& burst = effectMagicAddList_[i];
        // Tests the old value and then lowers it. A wait of 1 passes once more, and the burst goes
        // off at 0.
        if (burst[BURST_WAIT]-- >= 1) continue;
        // Adds to effect_, not to the list being walked. The loop below follows at once, so the
        // new record is already counted up to 1 in this same update.
        Burst(*this, burst[BURST_SPELL], burst[BURST_SX], burst[BURST_SY]);
        effectMagicAddList_.RemoveElementAt(i);
    }
    // The index stays put after a removal, because the next record has moved into its place. The
    // order of the remaining records, and so of painting, is kept.
    for (int i = 0; i < effect_.Size();) {
        const Array<int>& effect = effect_[i];
        // A record whose kind is outside the valid range is neither counted nor removed here.
        if (IsIndexOf(effect[EFP_KIND], EFF_MAX) && ++effect[EFP_CNT] >= GetEndTime(effect)) effect_.RemoveElementAt(i);
        else ++i;
    }
}

// Removes all records of the kind, including those that are still waiting.
void Character2::RemoveEffect(int effId) {
    std::erase_if(effect_.List(), [effId](const Array<int>& effect) { return effect[EFP_KIND] == effId; });
}

// Bursts that are still to come stay.
void Character2::RemoveAllEffect() {
    effect_.RemoveAllElements();
}

// A miss never interrupts a series of hits.
void Character2::RegistEffMiss() {
    // A miss that is already on show is not restarted either.
    if (effD_hitTime >= 1) return;
    effD_hitTime = EFF_HIT_TIME;
    effD_miss = true;
}

// Hits add up as long as the time has not run out, and each one starts the time anew. A hit of 12
// followed in time by one of 8 shows 20 and two hits. It also takes over from a miss on show.
void Character2::RegistEffDamage(int addDamage) {
    effD_damage += addDamage;
    ++effD_hitNum;
    effD_hitTime = EFF_HIT_TIME;
    effD_miss = false;
}

void Character2::UpdateEffDamage() {
    // The sums are cleared in the one update that brings the time to 0, so the next hit starts a
    // new series from nothing.
    if (effD_hitTime < 1 || --effD_hitTime > 0) return;
    effD_miss = false;
    effD_damage = effD_hitNum = 0;
}
