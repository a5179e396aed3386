// The effects that belong to the map: how they start, and how long they live.
#include "game/agent/Character2.h"
#include "game/main/AppData.h"
#include "game/world/GameUtil.h"

namespace {

// The magic indexes that have an animation and a sound.
constexpr int MAGIC_FIRE = 4;
constexpr int MAGIC_LIGHTNING = 6;
constexpr int MAGIC_FIRE_SOUND = 17;

// A wait is stored as a negative counter, which UpdateEffect counts up through zero. With wait 5
// and a life of 20, the effect goes on the 25th update.
WorldEffect Plain(int kind, int x, int y, int wait = 0, int value = 0, int state = 0) {
    return {.kind = kind, .counter = -wait, .x = x, .y = y, .value = value, .state = state};
}

// Gives the effect the parabola that has covered `distance` after `ticks`, and then falls back.
WorldEffect Rising(WorldEffect effect, int distance, int ticks) {
    // Below two ticks the divisors ticks - 1 and ticks * (ticks - 1) could be zero, so the effect
    // is returned without a rise.
    if (ticks < 2) return effect;
    // For distance 1000 and 5 ticks, the speed is 2000 / 4 = 500 and the acceleration -2000 / 20 =
    // -100. Adding the acceleration before each step gives 400, 300, 200, 100 and 0, which sum to
    // 1000.
    effect.riseSpeed = ToInt(2.0f * distance / (ticks - 1));
    effect.riseAcceleration = ToInt(-2.0f * distance / (ticks * (ticks - 1)));
    return effect;
}

// The result is signed, second height minus first, so it also carries the direction of the
// movement. At least two entries are needed.
int Climb(ArrayView<int> heights) {
    return heights[1] - heights[0];
}

int MagicLife(int magicIndex) {
    int life = 0;
    // Each row holds the duration of one step, so the life is their sum; an index with no rows
    // gets a life of 0.
    for (const Array<int>& row : AppData::EF_MAGIC_DATA[magicIndex]) life += row[AppData::EFMD_TIME];
    return life;
}

// None for a kind that does not age.
std::optional<int> Life(const WorldEffect& effect) {
    using A = AppData;
    switch (effect.kind) {
        case A::EFF_DAMAGE: return A::EFF_DAMAGE_TIME;
        // Where GetLast is used, the last table entry alone is the whole life and earlier entries
        // add nothing to it, unlike the summed rows of EFF_MAGIC.
        case A::EFF_DAMAGE2: return GameUtil::GetLast(A::EFF_DAMAGE2_TIME);
        case A::EFF_GETMONEY:
        case A::EFF_GETMONEY_MONSTER: return GameUtil::GetLast(A::EFF_GETMONEY_TIME);
        case A::EFF_COIN: return GameUtil::GetLast(A::EFF_COIN_TIME);
        case A::EFF_MAGICSTART: return GameUtil::GetLast(A::EFF_MAGICSTART_TIME);
        case A::EFF_EXPLOSION: return GameUtil::GetLast(A::EFF_EXPLOSION_TIME);
        case A::EFF_RECOVER1: return GameUtil::GetLast(A::EFF_RECOVER1_TIME);
        case A::EFF_RECOVER2: return GameUtil::GetLast(A::EFF_RECOVER2_TIME);
        case A::EFF_SATSMOKE: return GameUtil::GetLast(A::EFF_SATSMOKE_TIME);
        case A::EFF_SATSMOKE_DEST: return GameUtil::GetLast(A::EFF_SATSMOKEDEST_TIME);
        case A::EFF_CHARGE:
        case A::EFF_MAGIC_FIRE00:
        case A::EFF_MAGIC_ICE00:
        case A::EFF_MAGIC_LIGHTING00: return A::EFF_CHARGE_TIME;
        case A::EFF_DROPITEM: return GameUtil::GetLast(A::EFF_DROPITEM_TIME);
        // For this kind, value carries the magic index that AddEffectMagic stored there.
        case A::EFF_MAGIC: return MagicLife(effect.value);
        case A::EFF_SATSMOKE01: return GameUtil::GetLast(Character2::EFF_SATSMOKE01_TIME);
        case A::EFF_SATSMOKE02: return GameUtil::GetLast(Character2::EFF_SATSMOKE02_TIME);
        case A::EFF_SATSMOKE03: return GameUtil::GetLast(Character2::EFF_SATSMOKE03_TIME);
        case A::EFF_TENANT_OPEN: return GameUtil::GetLast(A::EFF_TENANT_OPEN_TIME);
        case A::EFF_TOWNPP: return GameUtil::GetLast(A::EFF_TOWNPP_TIME);
        // A kind not listed above stays in effect_ until RemoveeEffect clears it, so a new kind
        // that should expire needs a case here.
        default: return std::nullopt;
    }
}

void StartDueMagic(AppData& apdat) {
    // Runs backwards because started requests are removed on the way.
    for (int i = apdat.effectMagicAddList_.Size() - 1; i >= 0; --i) {
        MagicEffectRequest& request = apdat.effectMagicAddList_[i];
        // A delay of 3 is counted down on three passes, and the magic starts on the fourth.
        if (request.delay > 0) {
            --request.delay;
            continue;
        }
        if (request.magicIndex >= MAGIC_FIRE && request.magicIndex <= MAGIC_LIGHTNING) {
            // The sounds follow the magic indexes in order: 4, 5 and 6 play 17, 18 and 19. Other
            // indexes start silently.
            apdat.PlaySe(MAGIC_FIRE_SOUND + request.magicIndex - MAGIC_FIRE);
        }
        // The wait is 0 because the delay has already been counted down in the request.
        apdat.AddEffectMagic(request.magicIndex, 0, request.x, request.y);
        // The request is a reference into this list, so it must not be used after this removal.
        apdat.effectMagicAddList_.RemoveElementAt(i);
    }
}

}  // namespace

// Indexed by magic index. The first four entries are empty, so such an effect added without a wait
// is removed by the first UpdateEffect that ages it.
const Array<Array<Array<int>>> WorldEffectTables::EF_MAGIC_DATA = {
    Array<Array<int>>(0),
    Array<Array<int>>(0),
    Array<Array<int>>(0),
    Array<Array<int>>(0),
    {{0, -3, 0, 0, 3}, {0, -3, 1, 0, 4}, {0, -3, 0, 0, 2}},
    {{0, 6, 1, 0, 6}, {0, 6, 3, 0, 3}, {0, 6, 4, 0, 3}},
    {{0, -30, 0, 1, 2}, {0, -20, 0, 0, 0}, {0, -10, 1, 1, 2}, {0, 6, 2, 0, 1}, {0, 6, 3, 0, 1}},
};

// The peak falls at half the life, leaving the other half for the way down. The factor 100 keeps
// fractions that the conversion to int in Rising would lose: a climb of 10 in 11 ticks has an
// acceleration of about -0.18, held as -18.
void AppData::AddEffectDamage(int sx, int sy, int value, int state, int wait) {
    effect_.Add(
        Rising(Plain(EFF_DAMAGE, sx, sy, wait, value, state), Climb(EFF_DAMAGE_DIS_Y) * 100, EFF_DAMAGE_TIME / 2));
}

// Here the peak falls at the first entry of the time table, not at half the life.
void AppData::AddEffectDamage2(int sx, int sy, int value, int state, int wait) {
    effect_.Add(
        Rising(Plain(EFF_DAMAGE2, sx, sy, wait, value, state), Climb(EFF_DAMAGE2_DIS_Y) * 100, EFF_DAMAGE2_TIME[0]));
}

// The distance is scaled by 1000, not 100, so riseSpeed and riseAcceleration are in a finer unit
// than for the other rising kinds.
void AppData::AddEffectMoneyUp(int sx, int sy, int value, int wait) {
    effect_.Add(
        Rising(Plain(EFF_GETMONEY, sx, sy, wait, value), Climb(EFF_GETMONEY_DIS_Y) * 1000, EFF_GETMONEY_TIME[0]));
}

// Shares its life with EFF_GETMONEY but is added without the parabola from Rising.
void AppData::AddEffectMoneyMonsterUp(int sx, int sy, int value, int wait) {
    effect_.Add(Plain(EFF_GETMONEY_MONSTER, sx, sy, wait, value));
}

void AppData::AddEffectCoin(int sx, int sy, int wait) {
    // The first table entry is itself the distance; no difference of two heights is taken as Climb
    // does.
    effect_.Add(Rising(Plain(EFF_COIN, sx, sy, wait), EFF_COIN_DIS_Y[0] * 100, EFF_COIN_TIME[0] / 2));
}

void AppData::AddEffectTownPP(int sx, int sy, int value, int state, int wait) {
    effect_.Add(
        Rising(Plain(EFF_TOWNPP, sx, sy, wait, value, state), Climb(EFF_TOWNPP_DIS_Y) * 100, EFF_TOWNPP_TIME[0] / 2));
}

void AppData::AddEffectMagicStart(int sx, int sy) {
    effect_.Add(Plain(EFF_MAGICSTART, sx, sy));
}

void AppData::AddEffectExplosion(int sx, int sy) {
    effect_.Add(Plain(EFF_EXPLOSION, sx, sy));
}

void AppData::AddEffectRecover1(int sx, int sy) {
    effect_.Add(Plain(EFF_RECOVER1, sx, sy));
}

void AppData::AddEffectRecover2(int sx, int sy) {
    effect_.Add(Plain(EFF_RECOVER2, sx, sy));
}

void AppData::AddEffectSatSmoke(int sx, int sy) {
    effect_.Add(Plain(EFF_SATSMOKE, sx, sy));
}

void AppData::AddEffectCharge(int sx, int sy) {
    effect_.Add(Plain(EFF_CHARGE, sx, sy));
}

void AppData::AddEffectFire(int sx, int sy) {
    effect_.Add(Plain(EFF_MAGIC_FIRE00, sx, sy));
}

void AppData::AddEffectIce(int sx, int sy) {
    effect_.Add(Plain(EFF_MAGIC_ICE00, sx, sy));
}

void AppData::AddEffectLighting(int sx, int sy) {
    effect_.Add(Plain(EFF_MAGIC_LIGHTING00, sx, sy));
}

// The wait comes before the position here, while AddEffectCoin takes it last. All are ints, so a
// swapped order still compiles.
void AppData::AddEffectSatSmokeDestruct(int wait, int sx, int sy) {
    effect_.Add(Plain(EFF_SATSMOKE_DEST, sx, sy, wait));
}

void AppData::AddEffectDropItem(int wait, int sx, int sy) {
    effect_.Add(Plain(EFF_DROPITEM, sx, sy, wait));
}

void AppData::AddEffectTenantOpen(int wait, int sx, int sy) {
    effect_.Add(Plain(EFF_TENANT_OPEN, sx, sy, wait));
}

// The kind is taken unchecked from the caller; one that Life does not know would never age.
void AppData::AddEffectSatSmoke(int effId, int wait, int sx, int sy) {
    effect_.Add(Plain(effId, sx, sy, wait));
}

void AppData::AddEffectMagic(int efMagicIndex, int wait, int sx, int sy) {
    effect_.Add(Plain(EFF_MAGIC, sx, sy, wait, efMagicIndex));
}

void AppData::UpdateEffect() {
    // Due magic is added before the ageing loop, so a new magic effect already gains its first
    // tick in this same update.
    StartDueMagic(*this);
    for (int i = 0; i < effect_.Size();) {
        const std::optional<int> life = Life(effect_[i]);
        // The counter moves only for kinds with a life. After a removal the index stays, because
        // the next effect has moved into this place.
        if (life && ++effect_[i].counter >= *life) effect_.RemoveElementAt(i);
        else ++i;
    }
}

// Clears running effects only. Requests waiting in effectMagicAddList_ remain and still start once
// their delay runs out.
void AppData::RemoveeEffect() {
    effect_.RemoveAllElements();
}
