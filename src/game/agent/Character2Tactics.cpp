// What a fighter decides in a tick of battle: to strike, to cast, to wait, or to step to a better half cell.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/MonsterData.h"
#include "game/data/WeaponData.h"
#include "game/world/GameUtil.h"
#include "game/world/MAA.h"
#include "game/world/MAAGroup.h"
#include "game/world/Map.h"

namespace {

// In ticks before the strike.
constexpr int STAND_STILL_TIME = 16;
constexpr int WIND_UP_TIME = 6;

constexpr int REACH_MARGIN = 10;  // by which an adventurer closes in further than its weapon needs
constexpr int ESCAPE_TURN = MAAGroup::ESCAPETERN_CYCLE - 1;

// A value for each half cell of GameUtil::DIRECT_RECT.
using NineBlocks = FixedArray<int, 9>;
constexpr int OWN_BLOCK = 4;
constexpr int BEST_VALUE = 100;

Int2 HalfCellOf(const Character2& agent, int block) {
    const Int2 offset = GameUtil::DIRECT_RECT[block];
    return {agent.address2_[0] + offset[0], agent.address2_[1] + offset[1]};
}

bool IsOnMap(Int2 half) {
    return IsIndexOf(half[0], Map::MAPCHIP_WNUM2) && IsIndexOf(half[1], Map::MAPCHIP_HNUM2);
}

bool IsOnBattlefield(const Character2& agent, Int2 half) {
    return IsOnMap(half) && GameUtil::IsWithin({half[0] / 2, half[1] / 2}, agent.maa_->address_, 1);
}

// How strongly the other side bears on a half cell of the map.
int RateInfluence(const Character2& agent, Int2 half) {
    const EvaGrid& grid = agent.IsHuman() ? *agent.maa_->mapEva_human_chara : *agent.maa_->mapEva_monster_chara;
    return std::min(grid[half[1]][half[0]], BEST_VALUE);
}

float DistanceTo(const Vector3D& enemy, Int2 half) {
    constexpr float FAR = 1000;
    return IsOnMap(half) ? GameUtil::GetGroundDistance(enemy, Map::GetGlobalPosFromAddress2(half[0], half[1])) : FAR;
}

// Coming a whole half cell nearer is as good as it gets.
int RateApproach(const Vector3D& enemy, Int2 from, Int2 to) {
    const float gain = DistanceTo(enemy, from) - DistanceTo(enemy, to);
    return ToInt(GameUtil::RateConvert(gain, 0.0f, 50.0f, 0.0f, static_cast<float>(BEST_VALUE), true));
}

// Half cells beyond the nest's square count 0.
template <class Rate>
NineBlocks RateBlocks(const Character2& agent, Rate rate) {
    NineBlocks values;
    for (int block = 0; block < values.Length(); ++block) {
        const Int2 half = HalfCellOf(agent, block);
        if (IsOnBattlefield(agent, half)) values[block] = rate(half);
    }
    return values;
}

}  // namespace

void Character2::Proc_battleAct() {
    const Ref<Character2> target = GetNearEnemy2();
    if (!target) return;
    if (!Check(FLG_BATTLEINGROUP)) return MAA::GenerateMAAGroupFromChara(maa_, RefOf(*this), target);
    if (IsMonster() && monsterActPolicy_ == MACTPOLICY_MN_CN) return SetMove_bossMonster(nearEnemy_->pos_);

    const int untilStrike = chargeTime_ - maaGroup_->stateCnt_;
    if (untilStrike > 0 && untilStrike <= STAND_STILL_TIME) {
        Face(*target);
        FlagOff(FLG_ANIME);
    }
    if (untilStrike == WIND_UP_TIME) AddEffectNormal(EFF_CHARGEWIND, 0, screen_pos_[0], screen_pos_[1]);

    if (IsMonster()) ActAsMonster(target, untilStrike == 0);
    else if (untilStrike == 0) DecideCharge();
    else DecideMove();
}

void Character2::ActAsMonster(const Ref<Character2>& target, bool isStrike) {
    const bool isInReach = target->temp_dis < static_cast<float>(MonsterData::MONSTER_CHARGE_LENGTH[objSize_]);
    if (isStrike && isInReach) SetCharge(target);
    if (isStrike || isInReach) return;

    if (monsterActPolicy_ == MACTPOLICY_M_C) SetMove(nearEnemy_->pos_);
    else SetMove_bossMonster(nearEnemy_->pos_);
}

Character2::Options Character2::GetOptions() const {
    const auto knows = GetCharacterData()->magic_;
    const bool knowsAttack =
        knows[CharacterData::MP_FIRE] || knows[CharacterData::MP_ICE] || knows[CharacterData::MP_LIGHT];
    return {
        .weapon = nearEnemyDis_ < static_cast<float>(GetWeaponData()->length_ - REACH_MARGIN),
        .attackMagic = knowsAttack && nearEnemyDis_ < WeaponData::MAGIC_LENGTH,
        .healing = knows[CharacterData::MP_RECOVER] && GetRecoverChara(),
    };
}

void Character2::DecideCharge() {
    const Options options = GetOptions();
    const int situation = options.Situation();
    const bool takesFirst = GameUtil::Random(100) < ACT_RATE2[GetJobData()->battleType_][situation][0];
    int action = ACT_TYPE[situation][takesFirst ? 0 : 1];
    if (action == ACTTYPE_MAGIC && !options.AnyMagic()) action = options.weapon ? ACTTYPE_WEAPON : ACTTYPE_ACCESS;

    if (action == ACTTYPE_MAGIC) return CastSpell(options);
    if (!nearEnemy_) return;
    if (action == ACTTYPE_WEAPON) SetCharge(nearEnemy_);
    else SetMove(nearEnemy_->pos_);
}

// Whoever can do both attacks four times in ten.
void Character2::CastSpell(const Options& options) {
    if (options.attackMagic && (!options.healing || GameUtil::Random(10) < 4)) SetMagic(nearEnemy_);
    else SetRecover(nearEnemy_);
}

// Archers and mages back away in every third turn. Those who would rather cast than walk keep their distance.
void Character2::DecideMove() {
    actInfo_ = ACTINFO_STOP0;
    const Options options = GetOptions();
    const int battleType = GetJobData()->battleType_;

    if (maaGroup_->escapeTernCnt_ == ESCAPE_TURN &&
        (GetCharacterData()->GetWeapon()->chargeType_ == WeaponData::TYPE_BOW ||
         (options.AnyMagic() && battleType == JobData::BATTLETYPE_MAGIC))) {
        if (nearEnemy_) SetMove_bossMonster(nearEnemy_->pos_);
        return;
    }
    if (options.weapon) return;
    const Int2 rates = ACT_RATE2[battleType][options.Situation()];
    if (!options.AnyMagic() || rates[0] < rates[1]) SetMove(nearEnemy_->pos_);
}

// Among equals the first half cell wins, here and in the evasive step.
void Character2::SetMove(const Vector3D& enemy_pos) {
    if (!BeginStep()) return;
    const NineBlocks values = RateBlocks(*this, [&](Int2 half) {
        const float approach = w_dis * static_cast<float>(RateApproach(enemy_pos, address2_, half));
        const float position = w_position * static_cast<float>(RateInfluence(*this, half));
        return ToInt((approach + position) / (w_dis + w_position));
    });
    const int* best = std::ranges::max_element(values);
    StepTo(*best > 0 ? static_cast<int>(best - values.begin()) : OWN_BLOCK);
}

void Character2::SetMove_bossMonster(const Vector3D& /*enemy_pos*/) {
    if (!BeginStep()) return;
    const NineBlocks values = RateBlocks(*this, [this](Int2 half) { return RateInfluence(*this, half); });
    StepTo(static_cast<int>(std::ranges::min_element(values) - values.begin()));
}

// Refreshes the influence that the step is judged by; false without a nest.
bool Character2::BeginStep() {
    actInfo_ = maa_ ? ACTINFO_STOP : ACTINFO_STOP_MAANOTHING;
    if (!maa_) return false;
    if (IsHuman()) maa_->mapEva_human_chara = maa_->mapEva_human_base;
    else maa_->mapEva_monster_chara = maa_->mapEva_monster_base;
    return true;
}

void Character2::StepTo(int block) {
    if (block == OWN_BLOCK) {
        actInfo_ = ACTINFO_STOP_EVAALL0;
        return;
    }
    const Int2 half = HalfCellOf(*this, block);
    Proc_move(Map::GetGlobalPosFromAddress2(half[0], half[1]));
}
