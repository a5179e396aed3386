// An adventurer's fighting strength: derived parameters, equipment, the menus' comparisons, and the aura.
#include <algorithm>

#include "framework/util/Log.h"
#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MonsterData.h"
#include "game/data/WeaponData.h"
#include "game/main/AppData.h"
#include "game/world/GameUtil.h"

namespace {

constexpr int PARAM_LIMIT = 9999;

// Null for an empty slot. Also null while the table is not loaded: adventurers load before armour and accessories.
template <class Equipment>
Ref<Equipment> Equipped(const Array<Ref<Equipment>>& table, int id) {
    return table && id != CharacterData::EQUIP_NONE ? table[id] : nullptr;
}

void LogValues(const String& heading, ArrayView<int> values) {
    Log::Info(heading);
    for (int i = 0; i < values.Length(); ++i) Log::Info(Concat(i, u" : ", values[i]));
}

}  // namespace

// Rebuilds the derived values in an order that matters: the job additions feed baseParam_,
// baseParam_ seeds equipParam_, and the equipment is added on top. No derived value is carried
// over from an earlier call, so the comparisons below can run it with trial values and then run it
// again to put the record back.
void CharacterData::UpdateBattleParam(int putUpBonus, int jobId) {
    const JobData& job = *apdat_->jobData_[jobId];
    // Only whole tens of the bonus count: 37 gives 130 percent, and 9 gives 100.
    const int putUpRate = 100 + putUpBonus / 10 * 10;

    UpdateJobAddParam();
    for (int k = 0; k < BP_MAX; ++k) {
        const int trained = init_baseParam_[k] + jobAddParam_[k] + tenantAddParam_[k];
        // Integer percentages, cut off at each step: a trained 155 at a job rate of 90 gives 139,
        // and 130 percent of that gives 180.
        const int inJob = std::min(trained * job.bp_xlsRate_[k] / 100, PARAM_LIMIT);
        baseParam_[k] = std::min(inJob * putUpRate / 100, PARAM_LIMIT);
    }
    // The order has to match the entries of eq_param_, which AddEquipmentParam adds index by
    // index. Assigning afresh also keeps equipment from being added twice when the method runs
    // again.
    equipParam_ = {baseParam_[BP_HP], baseParam_[BP_CHARGE], baseParam_[BP_DEFFENCE], baseParam_[BP_MAGIC]};
    AddEquipmentParam();
    UpdateMagic(jobId);
}

// Every job that the adventurer has raised counts, not only the current one.
void CharacterData::UpdateJobAddParam() {
    jobAddParam_.Fill(0);
    for (int jobId = 0; jobId < apdat_->jobData_.Length(); ++jobId) {
        if (lv_[jobId] == LV_MIN) continue;
        const Array<int>& mastered = apdat_->jobData_[jobId]->bp_xlsMax_;
        for (int k = 0; k < mastered.Length(); ++k) {
            jobAddParam_[k] += GameUtil::RateConvert(lv_[jobId], LV_MIN, LV_MAX, 0, mastered[k], true);
        }
    }
}

void CharacterData::AddEquipmentParam() {
    const auto add = [this](const auto& piece) {
        if (!piece) return;
        for (int k = 0; k < EP_MAX; ++k) equipParam_[k] += piece->eq_param_[k];
    };
    add(Equipped(apdat_->weaponData_, equipDataId_[EPID_WEAPOM]));
    for (const Ref<ArmourData>& armour : GetArmour()) add(armour);
    add(GetAccessory());
    for (int& value : equipParam_) value = std::min(value, PARAM_LIMIT);
}

// A job gives its spell while it is held, and for good once it is mastered.
void CharacterData::UpdateMagic(int jobId) {
    // Starting over from the learned spells takes away the spell of a job that was left before it
    // was mastered, unless magicLearn_ has it.
    magic_ = magicLearn_;
    for (int spell = 0; spell < JobData::magicJob_.Size(); ++spell) {
        const int teacher = JobData::magicJob_[spell]->id_;
        if (teacher == jobId || lv_[teacher] == LV_MAX) magic_[spell] = true;
    }
}

void CharacterData::SetWeapon(const Ref<Character2>& chara, const Ref<CharacterData>& charaData, int weaponId) {
    // The agent holds its own weapon id, so both are written; without an agent only the record
    // changes.
    if (chara) chara->weaponId_ = weaponId;
    charaData->Equip(EPID_WEAPOM, weaponId);
}

void CharacterData::SetArmour(const Ref<Character2>& /*chara*/, const Ref<CharacterData>& charaData, int slot,
                              int armourId) {
    charaData->Equip(slot, armourId);
}

void CharacterData::Equip(int slot, int id) {
    // Stored first, because UpdateBattleParam reads the slots to add up the equipment.
    equipDataId_[slot] = id;
    UpdateBattleParam();
    equipDataIdMonth_[slot] = EQUIPDATAIDMONTH_NUM;
}

Ref<WeaponData> CharacterData::GetWeapon() const {
    return apdat_->weaponData_[equipDataId_[EPID_WEAPOM]];
}

FixedArray<Ref<ArmourData>, 2> CharacterData::GetArmour() const {
    return {Equipped(apdat_->armourData_, equipDataId_[EPID_ARMOUR1]),
            Equipped(apdat_->armourData_, equipDataId_[EPID_ARMOUR2])};
}

Ref<AccessoryData> CharacterData::GetAccessory() const {
    return Equipped(apdat_->accessoryData_, equipDataId_[EPID_ACCESSORY]);
}

void CharacterData::DispLog_param() const {
    Log::Info(u"■CharacterData dispLog_param() 能力値の詳細ログ表示 ----------------------------------------");
    LogValues(u"○基礎能力", baseParam_);
    LogValues(u"○職業の増加分", jobAddParam_);
    LogValues(u"○職業の倍率", GetJob()->bp_xlsRate_);
    LogValues(u"○装備ﾊﾟﾗﾒｰﾀ", equipParam_);
}

void CharacterData::SetCharaPutUpParam(const Ref<CharacterData>& charaData, int oldPutUp, int nextPutUp) {
    // Each call overwrites the record's derived values but returns equipParam_ by value, so it
    // does not matter which argument of Compare is evaluated first.
    const auto paramsAt = [&](int putUp) {
        charaData->UpdateBattleParam(putUp, charaData->jobId_);
        return charaData->equipParam_;
    };
    charaEquipParam[0] = Compare(paramsAt(oldPutUp), paramsAt(nextPutUp));
    charaData->UpdateBattleParam();
}

void CharacterData::SetCharaEquipParam(const Ref<CharacterData>& charaData, ArrayView<int> equipDataId,
                                       ArrayView<int> nextEquipDataId) {
    const auto paramsWith = [&](ArrayView<int> ids) {
        for (int slot = 0; slot < charaData->equipDataId_.Length(); ++slot) charaData->equipDataId_[slot] = ids[slot];
        charaData->UpdateBattleParam();
        return charaData->equipParam_;
    };
    // A copy, because the caller may have passed the record's own slots.
    const auto next = Array<int>::CopyOf(nextEquipDataId);
    // Runs in its own statement so that the call for the next set comes last: the record is left
    // wearing that set, with its parameters up to date. Both views need an id for each slot of the
    // record.
    const auto before = paramsWith(equipDataId);
    charaEquipParam[1] = Compare(before, paramsWith(next));
}

void CharacterData::SetCharaJobParam(const Ref<CharacterData>& charaData, const Ref<JobData>& nextJobData) {
    // A trial at the held bonus: jobId_ stays as it is, and only the derived values are worked out
    // for the other job until the next update replaces them.
    charaData->UpdateBattleParam(charaData->putUp_, nextJobData->id_);
    const auto after = charaData->baseParam_;
    charaData->UpdateBattleParam();
    charaJobParam = Compare(charaData->baseParam_, after);
}

void CharacterData::SetCharaPresentItemParam(const Ref<CharacterData>& charaData, const Ref<ItemData>& itemData) {
    charaData->UpdateBattleParam();
    const auto before = charaData->baseParam_;
    // For types above PRESENTTYPE_LUCK nothing is added and both sides of the comparison come out
    // equal. Otherwise the value goes into the record itself and is not taken back, so a call
    // gives the present rather than trying it out.
    if (itemData->type3_ <= ItemData::PRESENTTYPE_LUCK) {
        charaData->AddTUseValue(itemData->type3_, itemData->presentValue_);
    }
    charaData->UpdateBattleParam();
    charaJobParam = Compare(before, charaData->baseParam_);
}

// Finds what the last level brought by stepping the current job down and up again, with SetLv
// rebuilding the parameters each time. The level must already be raised, and so stand above
// LV_MIN. A parameter at the cap both times shows no increase and is left out.
void CharacterData::SetLvUpJobParam() {
    SetLv(GetLv() - 1);
    const auto before = equipParam_;
    SetLv(GetLv() + 1);

    // Slots after the last real increase keep this marker, so nothing from an earlier level-up
    // remains.
    jobAddEParam.Fill({DATA_NONE, DATA_NONE});
    int count = 0;
    for (int param = 0; param < EP_MAX; ++param) {
        const int increase = equipParam_[param] - before[param];
        if (increase > 0) jobAddEParam[count++] = {param, increase};
    }
    // The pop-up shows the first two, so the order in which this sort leaves equal increases can be seen.
    for (int i = 0; i < count - 1; ++i) {
        // Largest first, and not stable: increases of 2, 2 and 5 for parameters 0, 1 and 2 come
        // out in the order 2, 1, 0, because the swap that brings the 5 forward sends parameter 0
        // to the end.
        for (int k = count - 1; k > i; --k) {
            if (jobAddEParam[i][1] < jobAddEParam[k][1]) std::swap(jobAddEParam[i], jobAddEParam[k]);
        }
    }
}

void CharacterData::Aura_chStart(int startType, const Ref<Character2>& chara) {
    if (chara->Check(Character2::FLG_AURA)) return;

    // Stays 0 for a start type that is neither of the two, and then the draw cannot succeed.
    int bestChance = 0;
    if (startType == AURA_START_QUEST) bestChance = AURA_RATE_MAX_QUEST;
    if (startType == AURA_START_BATTLE) bestChance = AURA_RATE_MAX_BTTLE;
    const int putUp = chara->GetCharacterData()->putUp_;
    const int chance = GameUtil::RateConvert(putUp, PUTUP_MIN, PUTUP_MAX, 0, bestChance, true);
    if (GameUtil::Random(100) >= chance) return;

    chara->FlagOn(Character2::FLG_AURA);
    ExecEventOnce(AppData::EVENT_FIRST_AURA);
}

int CharacterData::Aura_getEffect(int efType, int value, const Ref<Character2>& chara) {
    if (!chara->Check(Character2::FLG_AURA)) return value;
    switch (efType) {
        case AURA_EF_DAMAGE:
        case AURA_EF_DEFFENCE:
        case AURA_EF_DUNGEON: return ToInt(value * AURA_EF_MULTI[efType]);
        case AURA_EF_CHARGENUM: return value == 1 ? 2 : ToInt(value * AURA_EF_MULTI[efType]);
        // Here the multiplier itself is the result, and value is ignored.
        case AURA_EF_SPEED: return ToInt(AURA_EF_MULTI[efType]);
        default: return value;
    }
}

void CharacterData::SetQuestJoinCost() {
    int cost = 200;
    // The levels of all jobs add up: 12 above the minimum in total cost 800, and the cap is
    // reached at 56.
    for (const int level : lv_) cost += 50 * (level - LV_MIN);
    questJoinCost_ = std::min(cost, 3000);
}

void CharacterData::SetDungeonChargeNum(const Ref<Character2>& chara) const {
    int strikes = 3;
    // Halved for each job on its own, so an odd level is lost: two jobs one level up add nothing,
    // while one job two levels up adds a strike.
    for (const int level : lv_) strikes += (level - LV_MIN) / 2;
    chara->dungeonChargeNum_ = strikes;
}

void CharacterData::InitQuestParam() {
    quest_nockOutNum_ = 0;
    quest_downNum_ = 0;
}

void CharacterData::StockMonsterExp(const Ref<MonsterData>& monsterData) {
    // Cut to a whole number for each monster, so many small kills can stock less than the same
    // rate on their sum.
    monsterDieExp_ += monsterData->GetExp() * MONSTEREXP_RATE_STOCK / 100;
    ++monsterDieNum_;
}

void CharacterData::InitStockMonsterExp() {
    monsterDieExp_ = 0;
    monsterDieNum_ = 0;
}
