#include "game/main/LoadChecks.h"

#include "framework/compat/Types.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/main/AppData.h"
#include "game/main/UnplayableSave.h"
#include "game/village/UserData.h"
#include "game/world/DelayEvent.h"
#include "game/world/Map.h"

namespace {

// `what` says in the log which value it was.
void Require(bool inRange, const String& what, int value) {
    if (!inRange) throw UnplayableSave(Concat(what, u" is ", value), UnplayableSave::OUT_OF_RANGE);
}

bool IsRow(int id, int rows) {
    return id >= 0 && id < rows;
}

// An empty slot holds EQUIP_NONE.
bool IsRowOrNone(int id, int rows) {
    return id == CharacterData::EQUIP_NONE || IsRow(id, rows);
}

int EquipmentRows(const AppData& game, int slot) {
    switch (slot) {
        case CharacterData::EPID_WEAPOM: return game.weaponData_.Length();
        case CharacterData::EPID_ARMOUR1:
        case CharacterData::EPID_ARMOUR2: return game.armourData_.Length();
        default: return game.accessoryData_.Length();
    }
}

void CheckAdventurer(const AppData& game, const CharacterData& adventurer) {
    const String who = Concat(u"adventurer ", adventurer.id_);
    Require(adventurer.gender_ == 0 || adventurer.gender_ == 1, Concat(who, u"'s gender"), adventurer.gender_);
    Require(IsRow(adventurer.jobId_, game.jobData_.Length()), Concat(who, u"'s job"), adventurer.jobId_);
    for (int slot = 0; slot < adventurer.equipDataId_.Length(); ++slot) {
        const int id = adventurer.equipDataId_[slot];
        Require(IsRowOrNone(id, EquipmentRows(game, slot)), Concat(who, u"'s equipment in slot ", slot), id);
    }
    for (const int level : adventurer.lv_) {
        Require(level >= CharacterData::LV_MIN && level <= CharacterData::LV_MAX, Concat(who, u"'s level"), level);
    }
    const int home = adventurer.myHouse_[CharacterData::MHP_STATE];
    Require(home >= CharacterData::MYHOME_STATE_YET && home <= CharacterData::MYHOME_STATE_NOTHAVE,
            Concat(who, u"'s home state"), home);
    if (home == CharacterData::MYHOME_STATE_HAVE) {
        Require(IsRow(adventurer.myHouse_[CharacterData::MHP_AX], Map::MAPCHIP_WNUM), Concat(who, u"'s home x"),
                adventurer.myHouse_[CharacterData::MHP_AX]);
        Require(IsRow(adventurer.myHouse_[CharacterData::MHP_AY], Map::MAPCHIP_HNUM), Concat(who, u"'s home y"),
                adventurer.myHouse_[CharacterData::MHP_AY]);
    }
}

void CheckAgent(const AppData& game, const Character2& agent) {
    const String who = Concat(agent.IsHuman() ? u"adventurer agent " : u"monster agent ", agent.uid_);
    const int records = agent.IsHuman() ? game.characterData_.Length() : game.monsterData_.Length();
    Require(IsRow(agent.charaDataId_, records), Concat(who, u"'s record"), agent.charaDataId_);
    if (!agent.IsHuman()) return;
    Require(IsRow(agent.jobId_, game.jobData_.Length()), Concat(who, u"'s job"), agent.jobId_);
    Require(IsRow(agent.weaponId_, game.weaponData_.Length()), Concat(who, u"'s weapon"), agent.weaponId_);
}

void CheckAgents(const AppData& game) {
    for (const Ref<Character2>& human : game.humans_) {
        Require(human->IsHuman(), u"an agent among the adventurers", human->objType_);
        CheckAgent(game, *human);
    }
    for (const Ref<Character2>& monster : game.monsters_) {
        Require(monster->IsMonster(), u"an agent among the monsters", monster->objType_);
        CheckAgent(game, *monster);
    }
}

// A paused script goes on at its line when its wait is over.
void CheckDelayedEvents(const AppData& game) {
    for (const Ref<DelayEvent>& event : game.delayEvents_) {
        Require(game.IsDelayIdOfTables(event->delayId_), u"a delayed event's script", event->delayId_);
        Require(event->line_ >= 0, u"a delayed event's line", event->line_);
    }
}

void CheckParty(const AppData& game, const UserData& village) {
    for (const int member : village.joinQuestList_) {
        Require(IsRow(member, game.characterData_.Length()), u"a member of the quest party", member);
    }
}

}  // namespace

void loadchecks::CheckPlayable(const AppData& game) {
    for (const Ref<CharacterData>& adventurer : game.characterData_) CheckAdventurer(game, *adventurer);
    CheckAgents(game);
    CheckDelayedEvents(game);
    CheckParty(game, *AppData::udat_);
}
