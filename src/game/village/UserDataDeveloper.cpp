// The debug screen's test set-ups, and keys for tuning values.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/util/Log.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/EquipmentData.h"
#include "game/data/MonsterData.h"
#include "game/data/WeaponData.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

constexpr FixedArray<int, 3> TEST_CAREER = {0, 4, 12};  // job ids

// Spreads one total of levels over the three jobs in order, filling a job to LV_MAX before the
// next gets the rest. The job that takes the last level becomes the current one: a total of LV_MAX
// + 3 leaves job 0 full and job 4 at level 3, with job 4 chosen. Jobs it doesn't reach keep the
// level they had.
void TrainByDifficulty(const Ref<CharacterData>& adventurer, int eva) {
    int levels = GameUtil::RateConvert(eva, 0, 100, 1, TEST_CAREER.Length() * CharacterData::LV_MAX, true);
    for (const int job : TEST_CAREER) {
        adventurer->lv_[job] = std::min(levels, CharacterData::LV_MAX);
        levels -= adventurer->lv_[job];
        if (levels < 1) return CharacterData::SetJob(adventurer, job);
    }
}

void MasterEveryJob(const Ref<CharacterData>& adventurer, bool withBonuses) {
    adventurer->lv_.Fill(CharacterData::LV_MAX);
    CharacterData::SetJob(adventurer, GameUtil::GetLast(TEST_CAREER));
    if (withBonuses) adventurer->tenantAddParam_.Fill(9999);
}

template <class List>
void EquipEveryone(int slot, const List& pieces, int rank) {
    // The choice is narrowed once, to pieces of exactly this rank, and then each adventurer gets a
    // draw of their own from it.
    const auto candidates = Select(pieces, [=](const EquipmentData& piece) { return piece.rankQuest_ == rank; });
    for (const Ref<CharacterData>& adventurer : UserData::apdat_->characterData_) {
        // With no piece of that rank the slot is set to id 0, which replaces whatever was worn
        // there.
        adventurer->equipDataId_[slot] = candidates.IsEmpty() ? 0 : PickRandom(candidates)->id_;
    }
}

void TuneByKeys(int& value, int lessKey, int moreKey) {
    const Canvas& canvas = Canvas::GetInstance();
    // The two tests are independent, so if both keys report in one call the value ends where it
    // began.
    if (canvas.CheckKeyRepeat(lessKey)) --value;
    if (canvas.CheckKeyRepeat(moreKey)) ++value;
}

}  // namespace

void UserData::Test_charaParam(int eva, int mode) {
    const bool master = mode == TEST_MASTER || mode == TEST_MASTER_WITH_BONUSES;
    // The two master modes ignore eva. The clamp keeps the rank worked out below between 0 and 10.
    const int percent = master ? 100 : std::clamp(eva, 0, 100);
    for (const Ref<CharacterData>& adventurer : apdat_->characterData_) {
        // A mode that is none of the three leaves levels and jobs alone, but the equipment and
        // putUp_ are still set.
        if (master) MasterEveryJob(adventurer, mode == TEST_MASTER_WITH_BONUSES);
        else if (mode == TEST_BY_DIFFICULTY) TrainByDifficulty(adventurer, percent);
        adventurer->UpdateBattleParam();
    }

    // One armour table feeds two slots: pieces of TYPE_ARMOUR go to ARMOUR1, and those of other
    // types to ARMOUR2.
    const auto armour = [](bool forBody) {
        return Select(apdat_->armourData_,
                      [=](const ArmourData& piece) { return (piece.type_ == ArmourData::TYPE_ARMOUR) == forBody; });
    };
    // Whole tens count, so 0 to 9 give rank 0, 57 gives rank 5, and rank 10 takes the full 100.
    const int rank = percent / 10;
    EquipEveryone(CharacterData::EPID_WEAPOM, apdat_->weaponData_, rank);
    EquipEveryone(CharacterData::EPID_ARMOUR1, armour(true), rank);
    EquipEveryone(CharacterData::EPID_ARMOUR2, armour(false), rank);
    EquipEveryone(CharacterData::EPID_ACCESSORY, apdat_->accessoryData_, rank);

    for (const Ref<CharacterData>& adventurer : apdat_->characterData_) {
        // AddPutUp is handed a difference: to get from 45 to 70 it is given 25, and from 90 to 70
        // it is given -20. The battle values are worked out again afterwards because equipment and
        // putUp_ have changed since the first loop.
        adventurer->AddPutUp(percent - adventurer->putUp_);
        adventurer->UpdateBattleParam();
    }
}

void UserData::Test_monsterParam(int eva, int /*mode*/) {
    const int count = GameUtil::RateConvert(eva, 0, 100, 0, apdat_->monsterData_.Length(), true);
    Log::Info(Concat(u"■UserData test_monsterParam() monsterAppearNum = ", count));
    // Takes kinds from the start of the table. Those past the count keep their state, so a lower
    // eva later doesn't hide what was already found.
    for (int i = 0; i < count; ++i) {
        MonsterData& kind = *apdat_->monsterData_[i];
        // This has to come before state_ is overwritten, so that a kind found earlier isn't marked
        // as new again.
        if (!IsFound(kind)) kind.new_ = true;
        kind.state_ = MonsterData::STATE_FINDED;
    }
}

void UserData::PrintOut() {
    Log::Info(Concat(u"VALUE1=", TEST_VALUE1, u", VALUE2=", TEST_VALUE2, u", VALUE3 = ", TEST_VALUE3));
}

void UserData::Update_45v1() {
    TuneByKeys(TEST_VALUE1, Canvas::KEY_4, Canvas::KEY_5);
}

void UserData::Update_78v2() {
    TuneByKeys(TEST_VALUE2, Canvas::KEY_7, Canvas::KEY_8);
}

void UserData::Update_12v3() {
    TuneByKeys(TEST_VALUE3, Canvas::KEY_1, Canvas::KEY_2);
}
