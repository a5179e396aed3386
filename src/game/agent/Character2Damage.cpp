// What a blow is worth, and what follows when it beats its target.
#include <algorithm>

#include "framework/util/Log.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/ItemObj.h"
#include "game/world/MAA.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// What the kill count scales.
constexpr int ROOT_STRENGTH = 0;
constexpr int ROOT_REWARD = 1;
constexpr int ROOT_LEVEL = 2;

constexpr int KILLS_PER_LEVEL = 100;
constexpr int MONSTER_LEVEL_MAX = 5;
constexpr int BOSS_LEVEL_MAX = 10;

constexpr int NEWSWORTHY_BOSS = 5;  // a MonsterData::sizeIndex_
constexpr int DOWNS_BEFORE_ADVICE = 5;

// The ratio is a whole number, so there are three levels of damage: below the defence, below twice the defence, and
// beyond. All of the game's balance rests on these steps.
int GetBaseDamage(int attack, int defence) {
    const int least = attack * Character2::DAMAGE_RATEMULT_MIN / 100;
    const int most = attack * Character2::DAMAGE_RATEMULT_MAX / 100;
    if (defence == 0) return std::max(most, 2);
    const float damage =
        GameUtil::RateConvert(static_cast<float>(Div(attack, defence)), Character2::DAMAGE_RATE_MIN,
                              Character2::DAMAGE_RATE_MAX, static_cast<float>(least), static_cast<float>(most), true);
    return std::max(ToInt(damage), 2);
}

int GetHitSound(const Character2& charger) {
    if (charger.IsMonster()) return AppData::RESSOUND_SND_SE_B01;
    switch (charger.GetWeaponData()->chargeType_) {
        case WeaponData::TYPE_SLASH: return AppData::RESSOUND_SND_SE_B02;
        case WeaponData::TYPE_SPEAR: return AppData::RESSOUND_SND_SE_B03_SPEAR;
        default: return AppData::RESSOUND_SND_SE_B00;
    }
}

// Heard only while both are in view.
void PlayHitSound(const Character2& charger, const Character2& target) {
    const Int2 feet = Camera::ConvertGlobalToCamera(charger.shadowPos_);
    constexpr int HALF_W = Character2::IMG_W / 2;
    if (!Camera::IsInView(feet[0] - HALF_W, feet[1] - Character2::IMG_H, feet[0] + HALF_W, feet[1])) return;
    UserData::PlaySeMain(GetHitSound(charger), Camera::ConvertGlobalToCamera(target.pos_));
}

bool IsInParty(const CharacterData& adventurer) {
    return Village().joinQuestList_.Contains(adventurer.id_);
}

}  // namespace

// By about a tenth either way.
int Character2::Scatter(int value) {
    const int width = std::max(2, value / 5);
    return value + GameUtil::Random(width) - width / 2;
}

int Character2::GetDamage(const Ref<Character2>& charger, const Ref<Character2>& target) {
    const auto roll = [](int base) { return std::max(Scatter(base), 0); };
    if (charger->IsHuman()) {
        const int attack = charger->GetCharacterData()->equipParam_[CharacterData::EP_CHARGE];
        const int defence = target->ScaleStrength(target->GetMonsterData()->deffence_);
        const int damage = roll(GetBaseDamage(attack, defence));
        const int dealt = CharacterData::Aura_getEffect(CharacterData::AURA_EF_DAMAGE, damage, charger);
        return MonsterData::Aura_getEffect(MonsterData::AURA_EF_DEFFENCE, dealt, target);
    }
    if (charger->IsMonster()) {
        const int attack = charger->ScaleStrength(charger->GetMonsterData()->charge_);
        const int defence = target->GetCharacterData()->equipParam_[CharacterData::EP_DEFFENCE];
        const int damage = roll(GetBaseDamage(attack, defence));
        const int taken = CharacterData::Aura_getEffect(CharacterData::AURA_EF_DEFFENCE, damage, target);
        return MonsterData::Aura_getEffect(MonsterData::AURA_EF_DAMAGE, taken, charger);
    }
    return roll(0);
}

// A value of this monster's record, as its kind has grown by being beaten.
int Character2::ScaleStrength(int value) const {
    const Ref<MonsterData> kind = GetMonsterData();
    return kind->Check(MonsterData::FLAG_BOSS) ? GetDieRateBossValue(kind, value, ROOT_STRENGTH)
                                               : GetDieRateValue(kind, value, ROOT_STRENGTH);
}

// A reward grows by a fifth for each level, and once more after the last.
int Character2::GetDieRateValue(const Ref<MonsterData>& monsterData, int value, int root) {
    const int rises = std::clamp(monsterData->dieCnt_total_ / KILLS_PER_LEVEL, 0, MONSTER_LEVEL_MAX);
    const int level = std::min(rises + 1, MONSTER_LEVEL_MAX);
    switch (root) {
        case ROOT_STRENGTH: return value * level;
        case ROOT_REWARD: return value * (10 + 2 * rises) / 10;
        case ROOT_LEVEL: return level;
        default: return value;
    }
}

int Character2::GetDieRateBossValue(const Ref<MonsterData>& monsterData, int value, int root) {
    const int kills = monsterData->dieCnt_total_;
    const int level = std::min(kills + 1, BOSS_LEVEL_MAX);
    switch (root) {
        case ROOT_STRENGTH: return value * std::max(level, 1);
        case ROOT_REWARD: return value * GameUtil::RateConvert(kills, 0, BOSS_LEVEL_MAX - 1, 100, 200, true) / 100;
        case ROOT_LEVEL: return level;
        default: return value;
    }
}

bool Character2::AddDamage(const Ref<Character2>& charger, const Ref<Character2>& target, int damage) {
    if (!charger || !target) return false;
    target->damageCnt = DAMAGE_TIME;
    if (charger->chargeMiss_) {
        target->RegistEffMiss();
        target->Face(*charger);
        return false;
    }
    PlayHitSound(*charger, *target);
    target->RegistEffDamage(damage);
    target->StartPowerBar(-damage);

    const int hp = target->powerBar_[PB_AFTER];
    if (hp >= 1) {
        if (target->Check(FLG_BOSS) && hp < target->GetHpMax() / 3) target->FlagOn(FLG_AURA_MONSTER);
        return true;
    }
    // Missiles and blows that were already on their way beat nobody twice.
    if (target->state_ == STATE_MONSTER_DIE || target->state_ == STATE_HUMAN_DOWN) return true;

    target->FlagOff(FLG_BATTLEINGROUP);
    if (target->IsMonster()) target->Die(charger);
    else target->GoDown(*charger);
    return true;
}

// This credits the slayer. The village and the nest get their share when the monster is gone.
void Character2::Die(const Ref<Character2>& slayer) {
    if (!UserMonsterSpPos()) monsterChargePos_ = pos_;
    ChangeState(STATE_MONSTER_DIE);

    const Ref<MonsterData> kind = GetMonsterData();
    const Ref<CharacterData> adventurer = slayer->GetCharacterData();
    adventurer->AddYearRecordPoint(CharacterData::YEARRECORD_M_NOCKNUM, 1);
    adventurer->AddYearRecordPoint(CharacterData::YEARRECORD_TOWNPOINT, kind->townPoint_);
    adventurer->monsterMoney_ += kind->GetDropMoney();
    adventurer->StockMonsterExp(kind);
    if (maa_ && maa_->state_ == MAA::STATE_QUEST && IsInParty(*adventurer)) ++adventurer->quest_nockOutNum_;

    if (GameUtil::Random(100) < ItemObj::TREASURE_DROPRATE && !slayer->Check(FLG_FIRSTCHARA)) {
        ItemObj::RegistDropItem3_here(slayer, RefOf(*this));
    }
    if (kind->Check(MonsterData::FLAG_BOSS) && kind->sizeIndex_ == NEWSWORTHY_BOSS) {
        ExecEventOnce(AppData::EVENT_NEWS_DIE_DOSUKOI);
    }
    Village().RegistMonthDieMData(kind);
}

// The experience of this battle's kills is lost.
void Character2::GoDown(const Character2& monster) {
    ChangeState(STATE_HUMAN_DOWN);
    Regist_charaFukidashi(CF_ID_DOWN, 16);
    ResetActNum();
    DownHaveObj();
    FlagOff(FLG_AURA);

    const Ref<CharacterData> adventurer = GetCharacterData();
    if (IsInParty(*adventurer)) ++adventurer->quest_downNum_;
    if (++Village().downNum_ >= DOWNS_BEFORE_ADVICE) ExecEventOnce(AppData::EVENT_FIRST_DOWN5OVER);
    adventurer->InitStockMonsterExp();
    ++monster.GetMonsterData()->nockOutNum_;
}

void Character2::DownHaveObj() {
    if (haveObj_ != HAVEOBJ_DOWNCHARA) return;
    if (rescueChara_) {
        rescueChara_->ChangeState(STATE_HUMAN_DOWN);
        rescueChara_->rescueChara_ = nullptr;
    } else {
        Log::Info(u"■Character downHaveObj() ※バグ※　レスキューキャラがnullになっています");
    }
    haveObj_ = HAVEOBJ_NONE;
    rescueChara_ = nullptr;
}

// The one who was carried arrives as a guest, and pays for the stay.
int Character2::DownHaveObj(const Ref<Tenant>& tenant, const Ref<TenantData>& tenantData) {
    if (haveObj_ != HAVEOBJ_DOWNCHARA || !rescueChara_) return 0;
    if (tenantData->role_ != TenantData::ROLE_INN && tenantData->role_ != TenantData::ROLE_FORT) return 0;

    const Ref<Character2> guest = rescueChara_;
    guest->rescueChara_ = nullptr;
    guest->ChangeState(STATE_GOTENANT);
    guest->Arrive(tenant, tenantData);
    guest->ActAfterArrive(tenantData, ACTAFTERARRIVE_PARAM_HDOWN);
    guest->useTenant_ = useTenant_;
    guest->pos_ = pos_;
    guest->address_ = address_;

    rescueChara_ = nullptr;
    haveObj_ = HAVEOBJ_NONE;
    FlagOn(FLG_USEINN_RESCUE);
    return 0;
}
