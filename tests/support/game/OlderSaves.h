// Game records as earlier builds wrote them, before our tables grew.
#pragma once

#include <utility>

#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/Types.h"
#include "framework/util/Property.h"
#include "game/data/CharacterData.h"
#include "game/main/AppData.h"

// The table sections and the number of rows that the game's tables have now.
inline std::pair<int, int> TableSections(const AppData& game, int index) {
    const std::pair<int, int> sections[] = {
        {AppData::SAVEB_ACCESSORY, game.accessoryData_.Length()},
        {AppData::SAVEB_ARMOUR, game.armourData_.Length()},
        {AppData::SAVEB_ASEVENT, game.asEventData_.Length()},
        {AppData::SAVEB_ITEM, game.itemData_.Length()},
        {AppData::SAVEB_JOB, game.jobData_.Length()},
        {AppData::SAVEB_MPOTRECIPE, game.magicPotRecipe_.Length()},
        {AppData::SAVEB_MONSTER, game.monsterData_.Length()},
        {AppData::SAVEB_POPULARBONUS, game.popularBonus_.Length()},
        {AppData::SAVEB_QUEST, game.questData_.Length()},
        {AppData::SAVEB_RANKUPTERM, game.rankUpTerm_.Length()},
        {AppData::SAVEB_TENANTDATA, game.tenantData_.Length()},
        {AppData::SAVEB_WEAPON, game.weaponData_.Length()},
    };
    return sections[index];
}
constexpr int TABLE_SECTIONS_OTHER_THAN_ADVENTURERS = 12;

template <class T>
Array<T> WithoutLast(const Array<T>& values) {
    return Array<T>::CopyOf(ArrayView(values.begin(), values.Length() - 1));
}

// `save` as the game just saved it, rewritten as a build would have written it whose tables each had one row fewer:
// the last row of every table, of the event counters, and of each adventurer's levels by job.
inline void DropLastRows(const AppData& game, Property& save) {
    for (int i = 0; i < TABLE_SECTIONS_OTHER_THAN_ADVENTURERS; ++i) {
        const auto [section, rows] = TableSections(game, i);
        if (rows == 0) continue;
        const Bytes& bytes = save.bins[section];
        save.bins[section] = Bytes::CopyOf(ArrayView(bytes.begin(), bytes.Length() - bytes.Length() / rows));
    }
    ByteArrayOutputStream adventurers;
    for (int id = 0; id + 1 < game.characterData_.Length(); ++id) {
        CharacterData& adventurer = *game.characterData_[id];
        const Array<int> levels = std::exchange(adventurer.lv_, WithoutLast(adventurer.lv_));
        const Array<int> changes = std::exchange(adventurer.jobChangeNum_, WithoutLast(adventurer.jobChangeNum_));
        adventurer.Serialize(adventurers);
        adventurer.lv_ = levels;
        adventurer.jobChangeNum_ = changes;
    }
    save.bins[AppData::SAVEB_CHARADATA] = adventurers.ToByteArray();
    Array<int>& counters = save.pros[AppData::SAVEP_EVENT_NUM]->ints;
    counters = WithoutLast(counters);
}
