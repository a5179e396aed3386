/*
 * Puts a loaded game in order by working in place on the shared state behind App() and Village():
 * the facility list, the map cells, the quests and the record tables. After a facility error, one
 * chain of steps makes the cells, the list and the adventurers' homes agree, then infers lost
 * progress from what remains, and lays the entrances and the gate last. The other entry point
 * removes what cannot coexist and ends a selected quest that cannot go on. Order matters in both,
 * since later steps read what earlier ones left behind.
 */
#include "game/main/LoadRepairs.h"

#include <cstdlib>

#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/PopularBonus.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/form/GameForm.h"
#include "game/village/RecordSearch.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using world::App;
using world::Village;

namespace {

// A reference to the village's own list, not a copy: DropDuplicateListEntries replaces the list
// through it.
Vector<Ref<Tenant>>& Tenants() {
    return Village().tenantList_;
}

void Destroy(Int2 address) {
    TenantData::DestructTenant(address, false);
}

// From the last to the first, while `visit` removes facilities.
template <class Visit>
void ForEachTenantBackwards(Visit visit) {
    for (int i = Tenants().Size() - 1; i >= 0; --i) {
        // One visit may remove several entries, which can leave the index past the end. With five
        // entries, a visit at 4 that removes entries 4 and 2 leaves three, so 3 is skipped and 2
        // comes next. An entry that slides down can be visited a second time, so visitors must
        // bear that.
        if (i < Tenants().Size()) visit(Tenants().ElementAt(i), i);
    }
}

// Quests

// True when it removed any.
bool RemoveQuestsWithoutDungeon() {
    Vector<Ref<Quest>>& quests = App().quests_;
    const Ref<Quest> selected = Village().selectQuest_;
    bool removed = false;
    for (int i = quests.Size() - 1; i >= 0; --i) {
        const Quest& quest = *quests[i];
        // Monster quests are kept, as they need no dungeon.
        if (quest.GetQuestData()->type_ == QuestData::TYPE_MONSTER) continue;
        // The selected quest stays even without its dungeon, because it has to be ended through
        // Quest::EndSelectQuest, which EndBrokenSelectedQuest does.
        if (quest.dungeon_ || (selected && selected->uid_ == quest.uid_)) continue;
        // The map is cleared before the list entry goes: `quest` refers to an object that the
        // entry may be the last to hold.
        Map::CellAt(quest.address_).DestructTenant(false);
        quests.RemoveElementAt(i);
        removed = true;
    }
    // The map ids and roads are worked out once after the loop, not for each quest, and not at all
    // when nothing changed.
    if (removed) {
        App().map_->UpdateMapchipId();
        App().map_->Update_roadCompretion();
        App().frmGame_->SetAllDraw();
    }
    return removed;
}

void EndBrokenSelectedQuest() {
    const Ref<Quest> quest = Village().selectQuest_;
    if (!quest || quest->GetQuestData()->type_ != QuestData::TYPE_DUNGEON || quest->dungeon_) return;
    Quest::EndSelectQuest();
    Log::Info(u"■AppData loadGame() 選択中のﾀﾞﾝｼﾞｮﾝ選択がこわれてるので削除");
}

// A quest under way has a party, and the report of its end names two of them; without one it could never end.
void EndSelectedQuestWithoutParty() {
    if (!Village().selectQuest_ || !Village().joinQuestList_.IsEmpty()) return;
    Quest::EndSelectQuest();
    Log::Info(u"■AppData loadGame() the selected quest has no party, so it ends");
}

// Homes

// Null for data without homes.
Ref<TenantData> HomeRecord() {
    return FindFirst(App().tenantData_, [](const TenantData& kind) { return kind.type_ == TenantData::TYPE_MYHOME; });
}

// Adventurers not yet found count as having no home state, so they neither get a house rebuilt nor
// add one to the stock.
bool HasHomeState(const CharacterData& adventurer, int state) {
    return IsFound(adventurer) && adventurer.myHouse_[CharacterData::MHP_STATE] == state;
}

// Goes over the cells and then over the list, because the two may disagree at this point: a home
// can stand on the map without being listed, or be listed without standing there. An owner of -1
// means nobody.
void RemoveOwnerlessHomes() {
    const auto removeIfOwnerless = [](const Ref<Tenant>& tenant, const char16_t* note) {
        if (!tenant || tenant->GetTenantData()->type_ != TenantData::TYPE_MYHOME) return;
        if (tenant->myHomeCharaDataId_ != -1) return;
        Destroy(tenant->baseAddress_);
        Log::Info(note);
    };
    ForEachCell(App().mapchip_, [&](const Mapchip& cell) {
        removeIfOwnerless(cell.GetTenant(), u"■AppData loadGame() ch1 MYHOME撤去");
    });
    ForEachTenantBackwards(
        [&](const Ref<Tenant>& tenant, int) { removeIfOwnerless(tenant, u"■AppData loadGame() ch2 MYHOME撤去"); });
}

void RebuildMissingHomes() {
    const Ref<TenantData> home = HomeRecord();
    if (!home) return;
    for (const Ref<CharacterData>& owner : App().characterData_) {
        if (!HasHomeState(*owner, CharacterData::MYHOME_STATE_HAVE)) continue;
        const Int2 address = {owner->myHouse_[CharacterData::MHP_AX], owner->myHouse_[CharacterData::MHP_AY]};
        // A cell that already holds a facility, of whatever kind, is left as it is.
        if (Map::CellAt(address).tenant_) continue;
        TenantData::SetMyHomeParam(TenantData::Build(address, home->id_, 0, true, false), owner);
    }
}

// The stock holds one house for each adventurer who has lost theirs.
void CountHomesInStock() {
    if (const Ref<TenantData> home = HomeRecord()) {
        // The number is counted afresh and overwritten, not added to, so running this twice does
        // no harm.
        home->haveNum_ = CountOf(App().characterData_, [](const CharacterData& adventurer) {
            return HasHomeState(adventurer, CharacterData::MYHOME_STATE_NOTHAVE);
        });
    }
}

// Facilities

bool IsListed(const Tenant& tenant) {
    // Both the kind and the base address must match. A listed facility of another kind at the same
    // address does not count.
    return AnyOf(Tenants(), [&](const Tenant& listed) {
        return listed.tenantDataId_ == tenant.GetTenantData()->id_ && listed.baseAddress_ == tenant.baseAddress_;
    });
}

// The pattern and the inversion choose the facility's footprint as offsets from its base: base {5,
// 7} with offset {1, 0} tests cell {6, 7}. One refused cell refuses the whole facility.
bool CanBuild(const TenantData& kind, Int2 base, int inversion) {
    for (const Int2& offset : TenantData::SETMAPCHIP_ADDRESS[kind.mapchipPattern_][inversion]) {
        const Int2 cell = {base[0] + offset[0], base[1] + offset[1]};
        if (!App().frmGame_->ChBuild(cell, TenantData::TBMODE_B_TENANT, false)) return false;
    }
    return true;
}

void RebuildUnlistedFacilities() {
    ForEachCell(App().mapchip_, [](const Mapchip& cell) {
        const Ref<Tenant> tenant = cell.GetTenant();
        if (!tenant || IsListed(*tenant)) return;

        const TenantData& kind = *tenant->GetTenantData();
        // Destroyed before the test, so that the facility does not stand in its own way. The local
        // Ref keeps the object alive, as its address and inversion are still needed below. If the
        // place is refused, the facility stays removed.
        Destroy(tenant->baseAddress_);
        if (CanBuild(kind, tenant->baseAddress_, tenant->inversion_)) {
            Log::Info(Concat(u"■AppData loadGame() 登録されていない施設 建設 name = ", kind.name_));
            TenantData::Build(tenant->baseAddress_, kind.id_, tenant->inversion_, true, false);
        } else {
            Log::Info(Concat(u"■AppData loadGame() 登録されていない施設 建設できず name = ", kind.name_));
        }
    });
}

// The first entry at an address is kept and later ones are dropped, even if their kinds differ:
// places A, B, A become A, B. Only the list changes; nothing is destroyed on the map.
void DropDuplicateListEntries() {
    Vector<Ref<Tenant>> unique;
    for (const Ref<Tenant>& tenant : Tenants()) {
        const auto samePlace = [&](const Tenant& kept) { return kept.baseAddress_ == tenant->baseAddress_; };
        if (!AnyOf(unique, samePlace)) unique.AddElement(tenant);
    }
    if (unique.Size() == Tenants().Size()) return;
    Log::Info(Concat(u"■AppData loadGame() 重複の除外 oldSize = ", Tenants().Size(), u", now_size = ", unique.Size()));
    Tenants() = unique;
}

bool Overlap(const Ref<Tenant>& t1, const Ref<Tenant>& t2) {
    // The cheap distance test comes first, and the exact one is asked only for bases at most one
    // cell apart on both axes: {4, 4} and {5, 3} go on to it, {4, 4} and {6, 4} do not.
    return std::abs(t1->baseAddress_[0] - t2->baseAddress_[0]) <= 1 &&
           std::abs(t1->baseAddress_[1] - t2->baseAddress_[1]) <= 1 && AppData::ChTenantHitTenant(t1, t2);
}

// There is no telling which of two has the right to the place, so both go.
void RemoveOverlappingFacilities() {
    ForEachTenantBackwards([](const Ref<Tenant>& t1, int index) {
        bool overlapped = false;
        for (int j = index - 1; j >= 0; --j) {
            // A copy of the Ref, so that t2 outlives its place in the list. Removing entry j
            // shifts only the entries above it, so the walk down can go on.
            const Ref<Tenant> t2 = Tenants().ElementAt(j);
            if (!Overlap(t1, t2)) continue;
            Log::Info(Concat(u"■AppData loadGame() 重複データの削除 t1 = ", t1->GetTenantData()->name_, u", t2 = ",
                             t2->GetTenantData()->name_));
            Destroy(t2->baseAddress_);
            overlapped = true;
        }
        if (overlapped) Destroy(t1->baseAddress_);
    });
}

// Progress that the rest of the save proves

void RediscoverAdventurers() {
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        if (IsFound(*adventurer)) continue;
        const auto isAgent = [&](const Character2& human) { return human.GetCharacterData()->id_ == adventurer->id_; };
        // Any one of these is proof enough: a positive value in either field, or a figure in the
        // world that belongs to this adventurer.
        if (adventurer->niconicoValue_ > 0 || adventurer->putUp_ > 0 || AnyOf(App().humans_, isAgent)) {
            adventurer->state_ = BaseData::STATE_FINDED;
            Log::Info(u"■AppData loadGame() キャラの再発見");
        }
    }
}

// The calendar cannot stand before the last rank-up.
void CatchUpCalendar() {
    // Turns a date into one number, so that years outweigh months: {2, 11} gives 35 and {3, 1}
    // gives 37.
    const auto inMonths = [](Int2 date) { return date[0] * 12 + date[1]; };
    Int2 latest;
    for (const auto& dates : Village().tpClear_) {
        for (const Int2& date : dates) {
            if (inMonths(date) > inMonths(latest)) latest = date;
        }
    }
    // References into the save, so the assignments below change the saved date itself.
    int& year = App().save_->ints[AppData::SAVEI_YEAR];
    int& month = App().save_->ints[AppData::SAVEI_MONTH];
    // The calendar is only ever moved forward. With a save at {2, 5}, which is 29, and a last
    // rank-up at {3, 1}, which is 37, the date becomes {3, 1}.
    if (inMonths({year, month}) >= inMonths(latest)) return;
    year = latest[0];
    month = latest[1];
}

void UnlockUsedFacilities() {
    const auto unlock = [](TenantData& kind) {
        // Kinds already found keep their state, which may differ from STATE_HAVE.
        if (!IsFound(kind)) kind.state_ = TenantData::STATE_HAVE;
    };
    // Runs after the rebuilding steps, so that facilities they put back count as used too.
    for (const Ref<Tenant>& tenant : Tenants()) unlock(*tenant->GetTenantData());
    for (const Ref<TenantData>& kind : App().tenantData_) {
        if (kind->tenantUserNum_ > 0) unlock(*kind);
    }
}

void UnlockEarnedVillageEvents() {
    for (const Ref<AsEventData>& event : App().asEventData_) {
        // A rank of -1 marks an event that no town rank unlocks. Without that test, -1 would pass
        // as reached at once.
        if (event->townRank_ != -1 && event->townRank_ <= Village().nowRank_) event->state_ = BaseData::STATE_FINDED;
    }
    for (const Ref<PopularBonus>& bonus : App().popularBonus_) {
        // Stopping here relies on the table being sorted by rising termValue_: with 500 points and
        // terms 100, 400, 800, the loop ends at 800.
        if (Village().townPopuarPoint_ < bonus->termValue_) break;
        // The id is used as an index just below, so a negative one must be skipped here.
        if (!bonus->Check(PopularBonus::FLAG_ASEVENT) || bonus->asEventDataId_ < 0) continue;
        AsEventData& event = *App().asEventData_[bonus->asEventDataId_];
        if (!IsFound(event)) event.state_ = BaseData::STATE_FINDED;
    }
}

BaseData& EquipmentRecord(int slot, int id) {
    // The weapon slot is tested first; of the rest, slots below EPID_ACCESSORY are armour and the
    // others accessories. The id indexes the table directly, so the caller must keep out -1, the
    // empty slot.
    if (slot == CharacterData::EPID_WEAPOM) return *App().weaponData_[id];
    if (slot < CharacterData::EPID_ACCESSORY) return *App().armourData_[id];
    return *App().accessoryData_[id];
}

void UnlockWornEquipment() {
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        for (int slot = 0; slot < adventurer->equipDataId_.Length(); ++slot) {
            const int id = adventurer->equipDataId_[slot];
            if (id != -1) EquipmentRecord(slot, id).state_ = BaseData::STATE_FINDED;
        }
    }
}

void UnlockKnownRecipes() {
    const int knowledge = Village().mpotParam_[UserData::MPOTP_KNOWLEDGE];
    for (const Ref<MagicPotRecipe>& recipe : App().magicPotRecipe_) {
        // Every recipe is tested, so this table needs no order. A recipe whose need equals the
        // knowledge counts as known.
        if (recipe->mpotKnowLedge_ <= knowledge) recipe->state_ = BaseData::STATE_FINDED;
    }
}

// The ways into the town

void RebuildEntrances() {
    struct Entrance {
        Int2 address;
        int mapchipIndex;
    };
    Vector<Entrance> entrances;
    ForEachTenantBackwards([&](const Ref<Tenant>& tenant, int) {
        const TenantData& kind = *tenant->GetTenantData();
        if (kind.type_ != TenantData::TYPE_ENTRANCE1) return;
        // Place and picture index are noted before the facility is destroyed, since the new one is
        // built from them.
        entrances.AddElement({tenant->baseAddress_, kind.mapchipIndex_});
        Destroy(tenant->baseAddress_);
    });
    // With no entrance left, a left and a right one go to the default cells side by side.
    if (entrances.IsEmpty()) entrances = {{{11, 2}, 0}, {{12, 2}, 1}};

    // Each size of the town has a pair of its own.
    const int leftId = TenantData::tenantData_entranceLeft->id_ + UserData::townAddressIndex * 2;
    for (const Entrance& entrance : entrances) {
        // Needed for the default cells, where something else may stand; the noted places were
        // cleared above.
        Destroy(entrance.address);
        // An even picture index gives the left half and an odd one the right. If the first left id
        // were 30 and the town index 2, the pair would be 34 and 35.
        TenantData::Build(entrance.address, leftId + entrance.mapchipIndex % 2, 0, true, false);
    }
}

void RebuildGate() {
    if (Map::doorPosList.IsEmpty()) return;
    // Old doors are wiped from the whole map first, so that the two cells set below are the ones
    // left with a door.
    ForEachCell(App().mapchip_, [](Mapchip& cell) { cell.mapchipDoor_ = -1; });

    const int x = Map::doorPosList[0][0];
    const int door = Map::doorPosList[0][2];
    // The row comes from the town's rectangle, while the column and the door picture come from the
    // first door position.
    const int y = Map::TownRect()[0][1];
    // Both cells are cleared before either half is built, so that clearing the second cannot touch
    // a new first half.
    for (const int side : {0, 1}) Destroy({x + side, y});
    for (const int side : {0, 1}) {
        TenantData::Build({x + side, y}, TenantData::tenantData_gateLeft->id_ + side, 0, false, false);
        Mapchip& cell = Map::CellAt(x + side, y);
        // Set after Build, so that these values have the last word on the cell. With x 11 and door
        // 6, cells 11 and 12 get doors 6 and 7.
        cell.mapchipFence_ = -1;
        cell.mapchipDoor_ = door + side;
        cell.routeState_ = Mapchip::ROUTESTATE_PASS;
        cell.state_ = Mapchip::STATE_ENTRANCE2;
        cell.stateCnt_ = 0;
    }
}

}  // namespace

void repairs::AfterFacilityError() {
    Log::Info(u"■AppData loadGame() tenantLoadError == true");
    if (RemoveQuestsWithoutDungeon()) Log::Info(u"■AppData loadGame() destructTenant == true");
    // Ownerless homes go first, which frees their places for the homes rebuilt next.
    RemoveOwnerlessHomes();
    RebuildMissingHomes();
    CountHomesInStock();
    RebuildUnlistedFacilities();
    DropDuplicateListEntries();
    EndBrokenSelectedQuest();

    RediscoverAdventurers();
    CatchUpCalendar();
    UnlockUsedFacilities();
    UnlockEarnedVillageEvents();
    UnlockWornEquipment();
    UnlockKnownRecipes();

    RebuildEntrances();
    RebuildGate();
}

void repairs::AfterEveryLoad() {
    RemoveOverlappingFacilities();
    RemoveQuestsWithoutDungeon();
    // A dungeon that closes reports the treasures of its quest's dungeon.
    EndBrokenSelectedQuest();
    // Reads the selection anew, so it does nothing if no quest is selected by now.
    EndSelectedQuestWithoutParty();
    CountHomesInStock();
    App().ChTenantMapchip();
}
