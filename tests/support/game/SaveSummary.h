// What a loaded game holds, one fact to a line, so that what two builds read from the same save can be compared.
#pragma once

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/compat/String.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/TenantData.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Map.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace savesummary {

// The first word of a line names the fact; facility lines are "facility <kind> <x>,<y>".
inline std::vector<std::string> Describe() {
    // A game must be loaded before this call, since save_ and the records below are dereferenced
    // unchecked.
    AppData& game = AppData::GetInstance();
    UserData& village = UserData::GetInstance();
    const auto& ints = game.save_->ints;
    std::vector<std::string> lines;
    // Lines come out in the order of these calls, so two summaries line up only if both were built
    // in the same order.
    const auto line = [&](const std::string& text) { lines.push_back(text); };
    line("date " + std::to_string(ints[AppData::SAVEI_YEAR]) + " " + std::to_string(ints[AppData::SAVEI_MONTH]) + " " +
         std::to_string(ints[AppData::SAVEI_WEEK]));
    line("money " + std::to_string(game.save_->lngs[AppData::SAVEL_MONEY]));
    line("popularity " + std::to_string(village.townPopuarPoint_));
    line("rank " + std::to_string(village.nowRank_));
    line("town " + std::to_string(UserData::townAddressIndex));

    std::string events = "events";
    for (int i = 0; i < game.eventNum_.Length(); ++i) {
        // An eventNum_[3] of 2 adds " 3x2". Zeros are left out, so a table that merely gained
        // empty rows still gives the same line.
        if (game.eventNum_[i] != 0) events += " " + std::to_string(i) + "x" + std::to_string(game.eventNum_[i]);
    }
    line(events);
    std::string owned = "village-events";
    for (const auto& event : game.asEventData_) {
        // Empty slots and events in state 0 are skipped. The rest keep table order, so reordering
        // the table would change this line.
        if (event && event->state_ != 0) owned += " " + event->name_.ToUtf8() + "=" + std::to_string(event->state_);
    }
    line(owned);
    // Only the number is recorded, so a different set of delayed events of the same size looks the
    // same.
    line("delayed " + std::to_string(game.delayEvents_.Size()));

    std::vector<std::string> quests;
    for (const auto& quest : game.quests_) {
        // A quest with dataId_ 12 at 3,4 becomes "12@3,4".
        quests.push_back(std::to_string(quest->dataId_) + "@" + std::to_string(quest->address_[0]) + "," +
                         std::to_string(quest->address_[1]));
    }
    // Sorting hides the order in which the game holds its quests. It compares text, so "12@3,4"
    // comes before "9@1,1"; that is harmless as long as both summaries sort alike.
    std::ranges::sort(quests);
    std::string questLine = "quests " + std::to_string(quests.size());
    for (const std::string& quest : quests) questLine += " " + quest;
    line(questLine);

    std::vector<std::string> facilities;
    for (const auto& tenant : village.tenantList_) {
        // The id after '#' separates facilities that share a name, and the position separates two
        // of the same kind.
        facilities.push_back("facility " + tenant->GetTenantData()->name_.ToUtf8() + "#" +
                             std::to_string(tenant->tenantDataId_) + " " + std::to_string(tenant->baseAddress_[0]) +
                             "," + std::to_string(tenant->baseAddress_[1]));
    }
    std::ranges::sort(facilities);
    // The count goes ahead of the sorted lines, so a lost or extra facility shows before the
    // details.
    line("facilities " + std::to_string(facilities.size()));
    for (const std::string& facility : facilities) line(facility);

    std::vector<std::string> adventurers;
    for (int i = 0; i < game.humans_.Size(); ++i) {
        // Names are not made unique: two adventurers with the same name are listed twice and both
        // count.
        adventurers.push_back(game.humans_[i]->GetCharacterData()->name_.ToUtf8());
    }
    std::ranges::sort(adventurers);
    std::string humanLine = "adventurers " + std::to_string(adventurers.size());
    for (const std::string& name : adventurers) humanLine += " " + name;
    line(humanLine);
    std::vector<std::string> known;
    for (const auto& record : game.characterData_) {
        // This reads the whole character table rather than humans_, so the two adventurer lines
        // can differ. Null rows and records in state 0 are left out.
        if (record && record->state_ != 0) known.push_back(record->name_.ToUtf8());
    }
    std::ranges::sort(known);
    std::string knownLine = "adventurers-known " + std::to_string(known.size());
    for (const std::string& name : known) knownLine += " " + name;
    line(knownLine);

    std::map<std::string, int> monsters;
    // A name's count starts at 0 on first use, and the map keeps names sorted, so no separate sort
    // is needed. Three monsters named "Bat" give " Batx3", and the counts add up to the total
    // printed first.
    for (int i = 0; i < game.monsters_.Size(); ++i) ++monsters[game.monsters_[i]->GetMonsterData()->name_.ToUtf8()];
    std::string monsterLine = "monsters " + std::to_string(game.monsters_.Size());
    for (const auto& [name, count] : monsters) monsterLine += " " + name + "x" + std::to_string(count);
    line(monsterLine);
    // Positions are not recorded, so a nest that moved leaves this line unchanged.
    line("nests " + std::to_string(game.monsterAppearAreas_.Size()));
    return lines;
}

inline std::string Join(const std::vector<std::string>& lines) {
    std::ostringstream text;
    // The last line ends in a newline too, and an empty list gives an empty string.
    for (const std::string& l : lines) text << l << "\n";
    return text.str();
}

}  // namespace savesummary
