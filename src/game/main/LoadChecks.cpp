#include "game/main/LoadChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include "framework/compat/Types.h"
#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/MonsterData.h"
#include "game/data/PopularBonus.h"
#include "game/data/RankUpTerm.h"
#include "game/data/WeaponData.h"

#include "framework/util/Property.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/draw/PanelKit.h"
#include "game/main/AppData.h"
#include "game/main/UnplayableSave.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/DelayEvent.h"
#include "game/world/ItemObj.h"
#include "game/world/MAA.h"
#include "game/world/MAAGroup.h"
#include "game/world/Map.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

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

// The monster pack's images, for each size.
constexpr int MONSTER_IMAGES_PER_SIZE = 30;

// Up, right, down and left: each picks a row of the poses.
constexpr int DIRECTIONS = 4;

// The values that follow each command's opcode, in the order of the opcodes.
constexpr FixedArray<int, Character2::SCR_ITEMOPEN + 1> COMMAND_VALUES = {
    2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 3, 1, 0, 2, 0, 0, 1, 0, 2, 1, 2, 2, 1, 0, 0};

// A command of an agent's script names a direction, a pose, a state, a remark, a parameter or a piece of equipment.
void CheckCommand(const AppData& game, const Character2& agent, const String& who, const Array<int>& command) {
    const String what = Concat(who, u"'s command");
    Require(command.Length() > 0, what, command.Length());
    const int opcode = command[0];
    Require(IsRow(opcode, COMMAND_VALUES.Length()), what, opcode);
    Require(command.Length() > COMMAND_VALUES[opcode], Concat(what, u" ", opcode, u"'s length"), command.Length());
    const auto requireRow = [&](int at, int rows) {
        Require(IsRow(command[at], rows), Concat(what, u" ", opcode), command[at]);
    };
    switch (opcode) {
        case Character2::SCR_CHANGE_STATE: return requireRow(1, Character2::STATE_NAME.Length());
        case Character2::SCR_CHANGE_SEB:
            return requireRow(1, agent.IsHuman() ? Character2::SEB_H_END : Character2::SEB_M_END);
        case Character2::SCR_CHANGE_DIRECT: return requireRow(1, DIRECTIONS);
        case Character2::SCR_GOTENANT: return requireRow(1, Character2::GOMODE_CANNON + 1);
        case Character2::SCR_CAHRAFUKIDASHI: return requireRow(1, Character2::CF_RATE.Length());
        case Character2::SCR_CAHRA_EFTUSE: return requireRow(2, CharacterData::BP_MAX);
        case Character2::SCR_CHANGE_WEAPON: return requireRow(1, game.weaponData_.Length());
        case Character2::SCR_EFFECT_CHANGEWEAPON:
            requireRow(1, game.weaponData_.Length());
            return requireRow(2, game.weaponData_.Length());
        case Character2::SCR_CHANGE_ARMOUR:
            requireRow(1, CharacterData::EPID_ACCESSORY + 1);
            return requireRow(2, EquipmentRows(game, command[1]));
        case Character2::SCR_EFFECT_CHANGEARMOUR: {
            const int effect = command[1];
            Require(effect == Character2::EFF_GET_ARMOUR || effect == Character2::EFF_GET_ACCESSORY,
                    Concat(what, u" ", opcode), effect);
            return requireRow(
                2, effect == Character2::EFF_GET_ARMOUR ? game.armourData_.Length() : game.accessoryData_.Length());
        }
        default: return;
    }
}

void CheckAgent(const AppData& game, const Character2& agent) {
    const String who = Concat(agent.IsHuman() ? u"adventurer agent " : u"monster agent ", agent.uid_);
    const int records = agent.IsHuman() ? game.characterData_.Length() : game.monsterData_.Length();
    Require(IsRow(agent.charaDataId_, records), Concat(who, u"'s record"), agent.charaDataId_);
    Require(IsRow(agent.direct_, DIRECTIONS), Concat(who, u"'s direction"), agent.direct_);
    Require(IsRow(agent.seb_, agent.IsHuman() ? Character2::SEB_H_END : Character2::SEB_M_END), Concat(who, u"'s pose"),
            agent.seb_);
    // It walks its route one cell after the other; one step past the end was brought to the last cell before.
    Require(IsRow(agent.routeIndex_, agent.routeData_.Size()) || (agent.routeIndex_ == 0 && agent.routeData_.IsEmpty()),
            Concat(who, u"'s step on its route"), agent.routeIndex_);
    for (const Int2& cell : agent.routeData_) {
        Require(IsRow(cell[0], Map::MAPCHIP_WNUM) && IsRow(cell[1], Map::MAPCHIP_HNUM), Concat(who, u"'s route"),
                cell[0]);
    }
    for (const int visits : agent.cntUsePlace_) Require(visits >= 0, Concat(who, u"'s visits"), visits);
    Require(IsRow(agent.state_, Character2::STATE_NAME.Length()), Concat(who, u"'s state"), agent.state_);
    for (const Array<int>& command : agent.script_) CheckCommand(game, agent, who, command);
    if (!agent.IsHuman()) return;
    Require(agent.gender_ == 0 || agent.gender_ == 1, Concat(who, u"'s gender"), agent.gender_);
    Require(IsRow(agent.jobId_, game.jobData_.Length()), Concat(who, u"'s job"), agent.jobId_);
    Require(IsRow(agent.weaponId_, game.weaponData_.Length()), Concat(who, u"'s weapon"), agent.weaponId_);
    // The pieces that it means to buy next.
    Require(IsRow(agent.weaponIdNext_, game.weaponData_.Length()), Concat(who, u"'s next weapon"), agent.weaponIdNext_);
    Require(IsRow(agent.armourIdNext_, game.armourData_.Length()), Concat(who, u"'s next armour"), agent.armourIdNext_);
    Require(IsRow(agent.accessoryIdNext_, game.accessoryData_.Length()), Concat(who, u"'s next accessory"),
            agent.accessoryIdNext_);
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

// The slot's summary writes the date as year * 10000 + month * 100 + week, which must fit.
constexpr int YEAR_MAX = (std::numeric_limits<int>::max() - 9999) / 10000;

bool IsDate(int year, int month, int months) {
    return year >= 0 && year <= YEAR_MAX && IsRow(month, months);
}

// The month picks the row of the month's accounts, the year that of the yearly statistics, and a time past the week's
// end is carried into weeks one at a time.
void CheckCalendar(const AppData& game, const UserData& village) {
    const Array<int>& calendar = game.save_->ints;
    const int months = village.records_.Length();
    Require(calendar[AppData::SAVEI_YEAR] >= 0 && calendar[AppData::SAVEI_YEAR] <= YEAR_MAX, u"the year",
            calendar[AppData::SAVEI_YEAR]);
    Require(IsRow(calendar[AppData::SAVEI_MONTH], months), u"the month", calendar[AppData::SAVEI_MONTH]);
    Require(IsRow(calendar[AppData::SAVEI_WEEK], AppData::ONE_DAY_WEEK), u"the week", calendar[AppData::SAVEI_WEEK]);
    Require(IsRow(calendar[AppData::SAVEI_TIME], AppData::WEEK_SECOND), u"the time of the week",
            calendar[AppData::SAVEI_TIME]);
    // A date that was never reached holds 0 and 0.
    for (const auto& dates : village.tpClear_) {
        for (const Int2& date : dates) Require(IsDate(date[0], date[1], months), u"the date of a rank", date[1]);
    }
}

void CheckMagicPot(const UserData& village) {
    const auto& pot = village.mpotParam_;
    Require(pot[UserData::MPOTP_POTLV] >= 1 && pot[UserData::MPOTP_POTLV] <= UserData::MPOTLV_MAX,
            u"the magic pot's level", pot[UserData::MPOTP_POTLV]);
}

// The ranks pick the rows of the quest board, the rank-up terms, the rewards and the quests on offer.
void CheckVillage(const AppData& game, const UserData& village) {
    Require(IsRow(village.nowRank_, UserData::QUEST_NUM.Length()), u"the village's rank", village.nowRank_);
    Require(village.questRank_ >= 0 && village.questRank_ <= UserData::QUESTRANK_MAX, u"the quest rank",
            village.questRank_);
    // Each medal is handed to an adventurer, one at a time, and an adventurer's record holds 16 bits of them.
    Require(village.medalNum_ >= 0 && village.medalNum_ <= std::numeric_limits<int16_t>::max(), u"the medals",
            village.medalNum_);
    Require(village.questDungeonCnt_ >= 0, u"the count of dungeons since a rare one", village.questDungeonCnt_);
    Require(IsRow(UserData::townAddressIndex, Map::TOWN_ADDRESS.Length()), u"the size of the town",
            UserData::townAddressIndex);
    Require(village.monthWindowState_ >= UserData::MWSTATE_NOTDISP &&
                village.monthWindowState_ <= UserData::MWSTATE_NEXTSEASON,
            u"the month's window", village.monthWindowState_);
    const int adventurer = village.monthDispData_[UserData::MDISP_CHARADATAID];
    Require(IsRow(adventurer, game.characterData_.Length()), u"the adventurer of the month", adventurer);
    for (const int monster : village.monthDieDatas) {
        Require(IsRow(monster, game.monsterData_.Length()), u"a monster beaten this month", monster);
    }
    for (const int monster : village.monthDieDatasDisp) {
        Require(monster == -1 || IsRow(monster, game.monsterData_.Length()), u"a monster shown for the month", monster);
    }
    CheckMagicPot(village);
}

void CheckFacility(const AppData& game, const Tenant& tenant);

void CheckQuests(const AppData& game) {
    for (const Ref<Quest>& quest : game.quests_) {
        const String which = Concat(u"quest ", quest->uid_);
        Require(IsRow(quest->dataId_, game.questData_.Length()), Concat(which, u"'s record"), quest->dataId_);
        // A quest that the board has yet to give a level holds 0.
        Require(quest->treasureLv_ >= 0 && quest->treasureLv_ <= QuestData::TREASURELV_MAX,
                Concat(which, u"'s treasure level"), quest->treasureLv_);
        Require(IsRow(quest->address_[0], Map::MAPCHIP_WNUM), Concat(which, u"'s x"), quest->address_[0]);
        Require(IsRow(quest->address_[1], Map::MAPCHIP_HNUM), Concat(which, u"'s y"), quest->address_[1]);
        // The quest draws its dungeon's treasures and monsters, whether or not the repairs after a broken facility
        // record have kept that dungeon among the facilities.
        if (quest->dungeon_) CheckFacility(game, *quest->dungeon_);
    }
}

// A treasure names a row of the table of its kind; money names an amount.
int TreasureRows(const AppData& game, int kind) {
    switch (kind) {
        case UserData::GETID_ITEM: return game.itemData_.Length();
        case UserData::GETID_WEAPON: return game.weaponData_.Length();
        case UserData::GETID_ARMOUR: return game.armourData_.Length();
        case UserData::GETID_ACCESSORY: return game.accessoryData_.Length();
        default: return 0;
    }
}

void CheckDungeonObject(const AppData& game, const String& which, const Array<int>& object) {
    constexpr int VALUES = 6;
    Require(object.Length() == VALUES, Concat(which, u"'s length of a dungeon's treasure or monster"), object.Length());
    const int mode = object[UserData::DP_MODE];
    Require(mode == UserData::OBJMODE_TREASURE || mode == UserData::OBJMODE_MONSTER,
            Concat(which, u"'s kind of a dungeon's object"), mode);
    Require(object[UserData::DP_STATE] >= UserData::OBJSTATE_NORMAL &&
                object[UserData::DP_STATE] <= UserData::OBJSTATE_BACKJAMP,
            Concat(which, u"'s state of a dungeon's object"), object[UserData::DP_STATE]);
    if (mode == UserData::OBJMODE_MONSTER) {
        Require(IsRow(object[UserData::DP_MONSTER_DATA], game.monsterData_.Length()),
                Concat(which, u"'s monster in the dungeon"), object[UserData::DP_MONSTER_DATA]);
        return;
    }
    const int kind = object[UserData::DP_ITEM_TYPE];
    Require(kind >= UserData::GETID_ITEM && kind <= UserData::GETID_MONEY, Concat(which, u"'s kind of treasure"), kind);
    if (kind != UserData::GETID_MONEY) {
        Require(IsRow(object[UserData::DP_ITEM_DATA], TreasureRows(game, kind)), Concat(which, u"'s treasure"),
                object[UserData::DP_ITEM_DATA]);
    }
}

void CheckFacility(const AppData& game, const Tenant& tenant) {
    const String which = Concat(u"the facility at ", tenant.baseAddress_[0], u", ", tenant.baseAddress_[1]);
    Require(IsRow(tenant.tenantDataId_, game.tenantData_.Length()), Concat(which, u"'s record"), tenant.tenantDataId_);
    Require(tenant.state_ >= Tenant::STATE_BUILD && tenant.state_ <= Tenant::STATE_FADEOUT, Concat(which, u"'s state"),
            tenant.state_);
    Require(IsRow(tenant.inversion_, TenantData::SETMAPCHIP_ADDRESS[0].Length()), Concat(which, u"'s mirroring"),
            tenant.inversion_);
    Require(tenant.myHomeCharaDataId_ == -1 || IsRow(tenant.myHomeCharaDataId_, game.characterData_.Length()),
            Concat(which, u"'s owner"), tenant.myHomeCharaDataId_);
    for (const Int2& balloon : tenant.tenantFukidashi) {
        Require(IsRow(balloon[Tenant::TFP_TYPE], Tenant::TF_END_TIME.Length()), Concat(which, u"'s balloon"),
                balloon[Tenant::TFP_TYPE]);
    }
    for (const Int2& neighbour : tenant.tenantBonusList_) {
        Require(IsRow(neighbour[0], game.tenantData_.Length()), Concat(which, u"'s neighbour"), neighbour[0]);
    }
    for (const Array<int>& object : tenant.dungeonObjList_) CheckDungeonObject(game, which, object);
}

// What the items given to a shop have added to its price, quality and charm. Where no item of the table lowers one, a
// value below 0 is a gain past TUSEUP_MAX that an earlier build wrapped as it wrote the 16 bits: as those bits it is
// above TUSEUP_MAX, far above every figure's cap, so it is kept at TUSEUP_MAX. Below 0, the charm would weigh the shop
// against itself in the adventurers' choice of where to go.
void FitFacilityKindGains(const AppData& game) {
    const int params = game.itemData_.Length() == 0 ? 0 : game.itemData_[0]->tenantItemUp_.Length();
    for (int param = 0; param < params; ++param) {
        if (AnyOf(game.itemData_, [&](const ItemData& item) { return item.tenantItemUp_[param] < 0; })) continue;
        for (const Ref<TenantData>& kind : game.tenantData_) {
            if (kind->tenantParamTUseUp_[param] < 0) kind->tenantParamTUseUp_[param] = TenantData::TUSEUP_MAX;
        }
    }
}

// The item boxes lying on the map: each holds a row of the table of its kind.
void CheckItemBoxes(const AppData& game) {
    for (const Ref<ItemObj>& box : game.itemObjs_) {
        const int kind = box->treasureType_;
        Require(kind >= ItemObj::TREASURE_ITEM && kind <= ItemObj::TREASURE_ACCESSORY, u"an item box's kind", kind);
        Require(IsRow(box->treasureDataId_, TreasureRows(game, kind)), u"an item box's treasure", box->treasureDataId_);
    }
}

// An arrow or a spell in flight: its kind picks its time and its collision, its direction its pose.
void CheckMissiles(const AppData& game) {
    for (const Ref<MissibleObj>& missile : game.missibleObjs_) {
        Require(IsRow(missile->objType_, MissibleObj::EXIST_TIME.Length()), u"a missile's kind", missile->objType_);
        Require(IsRow(missile->direct_, DIRECTIONS), u"a missile's direction", missile->direct_);
    }
}

// A horde quest grows with its clears.
void CheckQuestKinds(const AppData& game) {
    for (const Ref<QuestData>& kind : game.questData_) {
        Require(kind->clearNum_ >= 0, Concat(u"the clears of quest kind ", kind->id_), kind->clearNum_);
    }
}

// A record of the tables is yet to be found, or found; a facility kind is also held, and a village event run through.
template <class Record>
void CheckStates(const Array<Ref<Record>>& table, const char16_t* which, int last = BaseData::STATE_FINDED) {
    for (const Ref<Record>& record : table) {
        Require(record->state_ >= BaseData::STATE_UNFINDED && record->state_ <= last,
                Concat(u"the state of ", which, u" ", record->id_), record->state_);
    }
}

// What a record of the tables holds or has counted: a number of pieces, of kills or of runs.
template <class Record, class Count>
void CheckCounts(const Array<Ref<Record>>& table, const char16_t* which, Count count, int most) {
    for (const Ref<Record>& record : table) {
        const int value = count(*record);
        Require(value >= 0 && value <= most, Concat(u"a count of ", which, u" ", record->id_), value);
    }
}

void CheckTables(const AppData& game) {
    constexpr int ANY = std::numeric_limits<int>::max();
    CheckStates(game.weaponData_, u"weapon");
    CheckStates(game.armourData_, u"armour");
    CheckStates(game.accessoryData_, u"accessory");
    CheckStates(game.itemData_, u"item");
    CheckStates(game.jobData_, u"job");
    CheckStates(game.magicPotRecipe_, u"recipe");
    CheckStates(game.monsterData_, u"monster");
    CheckStates(game.popularBonus_, u"popularity bonus");
    CheckStates(game.questData_, u"quest kind");
    CheckStates(game.rankUpTerm_, u"rank-up term");
    CheckStates(game.tenantData_, u"facility kind", TenantData::STATE_HAVE);
    CheckStates(game.asEventData_, u"village event", AsEventData::STATE_FINISH);
    const auto pieces = [](const EquipmentData& piece) { return piece.haveNum_; };
    CheckCounts(game.weaponData_, u"weapon", pieces, ANY);
    CheckCounts(game.armourData_, u"armour", pieces, ANY);
    CheckCounts(game.accessoryData_, u"accessory", pieces, ANY);
    CheckCounts(
        game.itemData_, u"item", [](const ItemData& item) { return item.haveNum_; }, ItemData::HAVE_MAX);
    CheckCounts(
        game.itemData_, u"item in the shop", [](const ItemData& item) { return item.restNum_; }, ANY);
    CheckCounts(
        game.tenantData_, u"facility kind", [](const TenantData& kind) { return kind.haveNum_; }, TenantData::HAVE_MAX);
    CheckCounts(
        game.tenantData_, u"facility kind's guests", [](const TenantData& kind) { return kind.tenantUserNum_; }, ANY);
    CheckCounts(
        game.asEventData_, u"village event", [](const AsEventData& event) { return event.actNum_; }, ANY);
    CheckCounts(
        game.monsterData_, u"monster kills",
        [](const MonsterData& kind) {
            return std::min({kind.dieCnt_month_, kind.dieCnt_total_, kind.dieCnt_total2_, kind.nockOutNum_});
        },
        ANY);
    for (int event = 0; event < game.eventNum_.Length(); ++event) {
        Require(game.eventNum_[event] >= 0, Concat(u"the runs of event ", event), game.eventNum_[event]);
    }
}

// The view is held within the map's scroll area each tick, which a coordinate that is no number escapes.
void FitCamera() {
    const auto fit = [](Vector3D& point, const Vector3D& instead) {
        if (!std::isfinite(point.x_) || !std::isfinite(point.y_) || !std::isfinite(point.z_)) point = instead;
    };
    const Vector3D centre((Camera::CAMERA_RECT[0][0] + Camera::CAMERA_RECT[1][0]) / 2.0f,
                          (Camera::CAMERA_RECT[0][1] + Camera::CAMERA_RECT[1][1]) / 2.0f, 0);
    fit(Camera::pos, centre);
    fit(Camera::old_pos, Camera::pos);
    fit(Camera::cursor_pos, Camera::pos);
}

// What the Parts fix, or what the game brings back into range by itself soon after, is set right in place.
void FitBattleGroup(MAAGroup& group) {
    group.oneTernTime_ = MAAGroup::ONETERN_TIME;
    if (!IsRow(group.stateCnt_, MAAGroup::ONETERN_TIME)) group.stateCnt_ = 0;
    constexpr int CYCLE = MAAGroup::ESCAPETERN_CYCLE;
    group.escapeTernCnt_ = (group.escapeTernCnt_ % CYCLE + CYCLE) % CYCLE;
    if (group.tern_ != MAAGroup::TERN_MONSTER) group.tern_ = MAAGroup::TERN_HUMAN;
}

// An agent walks toward the cell of its step and stays at the last one; a step one past the end, which an earlier
// build let a save hold, is brought to that last cell, where the agent stood.
void FitRouteSteps(const WorldList<Character2>& agents) {
    for (const Ref<Character2>& agent : agents) {
        const int cells = agent->routeData_.Size();
        if (cells > 0 && agent->routeIndex_ == cells) agent->routeIndex_ = cells - 1;
    }
}

// A paused script whose wait is at 0 or below goes on at the next step; counted down from the smallest int, the wait
// would wrap to the largest and the script never go on, so a wait below 0 is kept at 0.
void FitDelayWaits(const AppData& game) {
    for (const Ref<DelayEvent>& event : game.delayEvents_) event->wait_ = std::max(event->wait_, 0);
}

}  // namespace

void loadchecks::CheckPlayable(const AppData& game) {
    for (const Ref<CharacterData>& adventurer : game.characterData_) CheckAdventurer(game, *adventurer);
    CheckAgents(game);
    CheckDelayedEvents(game);
    CheckParty(game, *AppData::udat_);
    CheckCalendar(game, *AppData::udat_);
    CheckVillage(game, *AppData::udat_);
    CheckQuests(game);
    CheckQuestKinds(game);
    CheckTables(game);
    CheckItemBoxes(game);
    CheckMissiles(game);
    for (const Ref<Tenant>& tenant : AppData::udat_->tenantList_) CheckFacility(game, *tenant);
}

void loadchecks::BringIntoRange(AppData& game) {
    FitCamera();
    FitRouteSteps(game.humans_);
    FitRouteSteps(game.monsters_);
    FitDelayWaits(game);
    // A facility kind's level only ever weighs its figures within the levels that the tables give.
    for (const Ref<TenantData>& kind : game.tenantData_) {
        kind->lv_ = std::clamp(kind->lv_, TenantData::TENANTLV_MIN, TenantData::TENANTLV_MAX);
    }
    FitFacilityKindGains(game);
    for (const Ref<MAA>& nest : game.monsterAppearAreas_) {
        if (nest->maaGroup_) FitBattleGroup(*nest->maaGroup_);
    }
    // A monster's size and sprite are those of its kind, so one outside the tables is set from the kind; a kind that
    // the tables lack is refused later.
    for (const Ref<Character2>& monster : game.monsters_) {
        if (!monster->IsMonster() || !IsRow(monster->charaDataId_, game.monsterData_.Length())) continue;
        const MonsterData& kind = *game.monsterData_[monster->charaDataId_];
        if (!IsRow(monster->objSize_, MonsterData::SIZE_NUM)) monster->objSize_ = kind.size_;
        if (!IsRow(monster->bodyImg_, MonsterData::SIZE_NUM * MONSTER_IMAGES_PER_SIZE)) {
            monster->bodyImg_ = panel::BodyImage(kind);
        }
    }
}
