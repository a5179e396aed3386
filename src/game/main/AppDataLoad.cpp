// Reading a game save over a new game.
#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/JSystem.h"
#include "framework/io/RecordStore.h"
#include "framework/system/TavroBase.h"
#include "framework/text/Language.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "framework/util/StreamUtil.h"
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
#include "game/data/QuestData.h"
#include "game/data/RankUpTerm.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/form/GameForm.h"
#include "game/form/TitleForm.h"
#include "game/main/AppData.h"
#include "game/main/LoadChecks.h"
#include "game/main/LoadRepairs.h"
#include "game/main/UnplayableSave.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/DelayEvent.h"
#include "game/world/ItemObj.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/SaveFields.h"
#include "game/world/Tenant.h"

namespace {

// The footprint of two cells gets its mirroring from the map, since it covers other cells when mirrored.
constexpr int PATTERN_TWO_CELLS = 1;
constexpr int JOB_ENTRY_BYTES = 3;  // a job's state and its new mark

// What the title tells of a game that did not load: the slot, the kind of save, why, where it was, and where it is now.
constexpr const char16_t* UNLOADABLE_ASIDE =
    u"スロット<0>の<1>を読めませんでした。<2>\n<3>\n新しいゲームが上書きしないよう、そばに<4>として残しました。";
constexpr const char16_t* UNLOADABLE_HELD =
    u"スロット<0>の<1>を読めませんでした。<2>\n<3>\nそばに残せませんでした（<4>）。そのままにして、上書きしません。";

// Our data adds rows only at a table's end. A save from before a table grew has fewer, and the rows that it lacks keep
// what the new game gave them; one with more comes from a later version, which knows rows that this one does not.
template <class Record, class Read>
void ReadRows(InputStream& stream, const Array<Ref<Record>>& table, Read read) {
    for (const Ref<Record>& record : table) {
        if (stream.Available() == 0) return;
        read(*record);
    }
    if (stream.Available() > 0) {
        throw UnplayableSave(Concat(u"a table section of the save has more rows than the ", table.Length(), u" known"),
                             UnplayableSave::LATER_VERSION);
    }
}

template <class Record>
void ReadTable(InputStream& stream, const Array<Ref<Record>>& table) {
    ReadRows(stream, table, [&](Record& record) { record.Deserialize(stream); });
}

// An adventurer's levels come one for each job of the table that the save was written with.
void ReadAdventurers(InputStream& stream, AppData& game) {
    const int savedJobs = game.save_->bins[AppData::SAVEB_JOB].Length() / JOB_ENTRY_BYTES;
    ReadRows(stream, game.characterData_,
             [&](CharacterData& adventurer) { adventurer.Deserialize(stream, savedJobs); });
}

template <class Element, class List>
void ReadList(InputStream& stream, List& list) {
    list.Clear();
    for (int left = StreamUtil::ReadInt(stream); left > 0; --left) {
        const auto element = New<Element>();
        element->Deserialize(stream);
        list.AddElement(element);
    }
}

// The sections that stand before those of the map and the facilities.
void ReadSection(InputStream& stream, AppData& game, int section) {
    switch (section) {
        case AppData::SAVEB_DELAY_EVENTS: return ReadList<DelayEvent>(stream, game.delayEvents_);
        case AppData::SAVEB_ACCESSORY: return ReadTable(stream, game.accessoryData_);
        case AppData::SAVEB_ARMOUR: return ReadTable(stream, game.armourData_);
        case AppData::SAVEB_ASEVENT: return ReadTable(stream, game.asEventData_);
        case AppData::SAVEB_CHARADATA: return ReadAdventurers(stream, game);
        case AppData::SAVEB_ITEM: return ReadTable(stream, game.itemData_);
        case AppData::SAVEB_JOB: return ReadTable(stream, game.jobData_);
        case AppData::SAVEB_MPOTRECIPE: return ReadTable(stream, game.magicPotRecipe_);
        case AppData::SAVEB_MONSTER: return ReadTable(stream, game.monsterData_);
        case AppData::SAVEB_POPULARBONUS: return ReadTable(stream, game.popularBonus_);
        case AppData::SAVEB_QUEST: return ReadTable(stream, game.questData_);
        case AppData::SAVEB_RANKUPTERM: return ReadTable(stream, game.rankUpTerm_);
        case AppData::SAVEB_TENANTDATA: return ReadTable(stream, game.tenantData_);
        case AppData::SAVEB_WEAPON: return ReadTable(stream, game.weaponData_);
        case AppData::SAVEB_CAMERA: return game.camera->Deserialize(stream);
        case AppData::SAVEB_CHARA_HUMAN: return ReadList<Character2>(stream, game.humans_);
        case AppData::SAVEB_CHARA_MONSTER: return ReadList<Character2>(stream, game.monsters_);
        case AppData::SAVEB_ITEMOBJ: return ReadList<ItemObj>(stream, game.itemObjs_);
        case AppData::SAVEB_MAA: return ReadList<MAA>(stream, game.monsterAppearAreas_);
        case AppData::SAVEB_MOBJ: return ReadList<MissibleObj>(stream, game.missibleObjs_);
        case AppData::SAVEB_QUESTOBJ: return ReadList<Quest>(stream, game.quests_);
        case AppData::SAVEB_USERDATA: return AppData::udat_->Deserialize(stream);
        case AppData::SAVEB_SERVICE: return TavroBase::GetInstance().OnLoadGame(stream);
    }
}

bool IsGate(const Tenant& tenant) {
    const Array<Ref<TenantData>>& kinds = AppData::GetInstance().tenantData_;
    return IsIndexOf(tenant.tenantDataId_, kinds.Length()) &&
           kinds[tenant.tenantDataId_]->type_ == TenantData::TYPE_ENTRANCE2;
}

bool IsListed(const Vector<Ref<Tenant>>& tenants, const Ref<Tenant>& tenant) {
    return FindFirst(tenants, [&](const Tenant& t) { return &t == &*tenant; }) != nullptr;
}

// The gate of a save whose town has another top row now: the map has built it on today's edge, and that wing takes the
// saved one's place in the list and its serial numbers, by which the adventurers know it.
Ref<Tenant> TodaysGateWing(const Tenant& saved, const Vector<Ref<Tenant>>& built, const Vector<Ref<Tenant>>& tenants) {
    for (const Ref<Tenant>& wing : built) {
        if (!IsGate(*wing) || wing->tenantDataId_ != saved.tenantDataId_ || IsListed(tenants, wing)) continue;
        wing->uid_ = saved.uid_;
        wing->tenantUId_ = saved.tenantUId_;
        return wing;
    }
    return nullptr;
}

// Gives the facilities that the map has built their saved state and order. False when they do not match one to one.
// `tenants` is the village's list, which the serial numbers are counted in.
bool ReadTenants(InputStream& stream, const Map& map, Vector<Ref<Tenant>>& tenants) {
    const Vector<Ref<Tenant>> built = tenants;
    tenants.Clear();

    bool matched = true;
    const int count = StreamUtil::ReadInt(stream);
    // The repairs are drastic, so a release leaves a mere difference in number alone.
    if (Config::PRINT && count != built.Size()) {
        matched = false;
        Log::Info(Concat(u"■APpData loadGame() エラー 施設の数が異なります セーブデータ = ", count, u", temp.size() = ",
                         built.Size()));
    }
    try {
        for (int i = 0; i < count; ++i) {
            const Int2 address = map.TodaysPlace(world::ReadPair(stream));
            const Ref<Tenant> tenant = FindFirst(built, [&](const Tenant& t) { return t.baseAddress_ == address; });
            if (!tenant) {
                Tenant gone;
                gone.Deserialize(stream);
                if (!IsGate(gone)) {
                    throw FormatException(Concat(u"no facility stands at ", address[0], u", ", address[1]));
                }
                if (const Ref<Tenant> wing = TodaysGateWing(gone, built, tenants)) tenants.AddElement(wing);
                continue;
            }
            tenant->Deserialize(stream);
            tenant->baseAddress_ = address;  // scenery that the map has moved keeps its new place
            tenants.AddElement(tenant);
        }
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
        matched = false;
    }
    // The map builds the gate on every load, and a save that an earlier load left without it gets it back, with serial
    // numbers that none of the saved facilities has.
    for (const Ref<Tenant>& wing : built) {
        if (!IsGate(*wing) || IsListed(tenants, wing)) continue;
        wing->uid_ = Tenant::GetUniqueId();
        wing->tenantUId_ = Tenant::GetTenantDataUniqueId(wing->tenantDataId_);
        tenants.AddElement(wing);
    }
    return matched;
}

// By index, because an element may leave its list meanwhile.
template <class List>
void ResolveLinks(const List& list) {
    for (int i = 0; i < list.Size(); ++i) list.ElementAt(i)->Deserialize2();
}

void ReadInversions(InputStream& stream, const Map& map, const Vector<Ref<Tenant>>& tenants) {
    for (int left = StreamUtil::ReadInt(stream); left > 0; --left) {
        const int tenantDataId = StreamUtil::ReadShort(stream);
        const Int2 address = map.TodaysPlace(world::ReadPair(stream));
        const int inversion = StreamUtil::ReadShort(stream);
        for (const Ref<Tenant>& tenant : tenants) {
            const TenantData& kind = *tenant->GetTenantData();
            if (kind.type_ != TenantData::TYPE_TENANT || kind.mapchipPattern_ == PATTERN_TWO_CELLS) continue;
            if (kind.id_ == tenantDataId && tenant->baseAddress_ == address) tenant->inversion_ = inversion;
        }
    }
}

// False when the facilities were not restored one to one.
bool ReadSections(AppData& game) {
    const Array<Bytes> sections = game.save_->bins;
    UserData& village = *AppData::udat_;
    // An adventurer works out its strength from the jobs and the equipment as it is read, so those tables come first:
    // else it would use what a load that failed part-way left in them.
    const auto read = [&](int section) {
        ByteArrayInputStream stream(sections[section]);
        ReadSection(stream, game, section);
    };
    for (int section = 0; section <= AppData::SAVEB_WEAPON; ++section) {
        if (section != AppData::SAVEB_CHARADATA) read(section);
    }
    read(AppData::SAVEB_CHARADATA);
    for (int section = AppData::SAVEB_WEAPON + 1; section <= AppData::SAVEB_USERDATA; ++section) read(section);
    // A save of an earlier build has no service blocks; the new game that every load begins with has reset their data.
    if (const Bytes& service = sections[AppData::SAVEB_SERVICE]; service && service.Length() > 0) {
        read(AppData::SAVEB_SERVICE);
    }
    ByteArrayInputStream cells(sections[AppData::SAVEB_MAP]);
    game.map_->Deserialize(cells);
    ByteArrayInputStream tenants(sections[AppData::SAVEB_TENANT]);
    const bool tenantsMatched = ReadTenants(tenants, *game.map_, village.tenantList_);

    ResolveLinks(game.humans_);
    ResolveLinks(game.monsters_);
    ResolveLinks(game.monsterAppearAreas_);
    ResolveLinks(game.missibleObjs_);
    ResolveLinks(game.quests_);
    ResolveLinks(village.tenantList_);
    village.Deserialize2();

    ByteArrayInputStream bases(sections[AppData::SAVEB_TENANT_BASE]);
    ReadInversions(bases, *game.map_, village.tenantList_);
    return tenantsMatched;
}

// What a fresh start has on the map, as a save holds it: a load that fails leaves the map so, and the next new game or
// load begins there.
struct FreshMap {
    Bytes bases;
    Bytes cells;
    Bytes tenants;
    int townAddressIndex = 0;
};

FreshMap TakeFreshMap(AppData& game) {
    return {game.SaveSection(AppData::SAVEB_TENANT_BASE), game.SaveSection(AppData::SAVEB_MAP),
            game.SaveSection(AppData::SAVEB_TENANT), UserData::townAddressIndex};
}

// A load that fails part-way leaves facilities with whatever it had read of them, such as a wrong address or kind, some
// of them on the map but in no list, and the roads of the save.
void RestoreFreshMap(AppData& game, const FreshMap& fresh) {
    UserData& village = *AppData::udat_;
    ForEachCell(game.mapchip_, [](Mapchip& cell) {
        if (cell.tenant_) cell.DestructTenant(false);
    });
    village.tenantList_.RemoveAllElements();
    UserData::townAddressIndex = fresh.townAddressIndex;
    ByteArrayInputStream cells(fresh.cells);
    game.map_->Deserialize(cells);
    ByteArrayInputStream tenants(fresh.tenants);
    if (!ReadTenants(tenants, *game.map_, village.tenantList_)) {
        throw InvalidOperationException(u"the fresh map did not come back");
    }
    ResolveLinks(village.tenantList_);
    ByteArrayInputStream bases(fresh.bases);
    ReadInversions(bases, *game.map_, village.tenantList_);
}

}  // namespace

void AppData::LoadGame(int slot, bool automatic) {
    NewGame(slot, frmTitle_->newGameName_);
    const FreshMap fresh = TakeFreshMap(*this);
    try {
        const Bytes payload = RecordStore::ReadRecord(RS_SYSTEM, GameRecordOf(slot, automatic));
        save_ = New<Property>(defSaveP_, defSaveI_, defSaveL_, defSaveS_, defSaveB_);
        save_->Load(payload);

        eventNum_ = Array<int>(eventData_.Length());
        if (const Array<int>& counters = save_->pros[SAVEP_EVENT_NUM]->ints) {
            if (counters.Length() > eventNum_.Length()) {
                throw UnplayableSave(
                    Concat(u"the save counts ", counters.Length(), u" events, the table has ", eventNum_.Length()),
                    UnplayableSave::LATER_VERSION);
            }
            JSystem::Arraycopy(counters, 0, eventNum_, 0, counters.Length());
        }

        const bool tenantLoadError = !ReadSections(*this);
        if (tenantLoadError) repairs::AfterFacilityError();
        repairs::AfterEveryLoad();
        loadchecks::BringIntoRange(*this);
        loadchecks::CheckPlayable(*this);

        frmGame_->SetAllDraw();
        canvas_->SetLinearFilterEnable(save_->ints[SAVEI_QUALITY] == 1);
    } catch (const std::exception& e) {
        try {
            RestoreFreshMap(*this, fresh);
        } catch (const std::exception& restore) {  // the player is still told of the load
            Log::Info(restore);
            Swallow(restore);
        }
        KeepUnloadableGame(slot, automatic, e);
        throw;
    }
}

// The record stays whole beside its place, so that no new game in the slot writes over it; the title says where.
// When the game's own data is damaged, the record is not at fault and stays where it is.
void AppData::KeepUnloadableGame(int slot, bool automatic, const std::exception& e) {
    if (!damagedData_.IsEmpty()) return;
    const RecordStore store(RS_SYSTEM);
    const int record = GameRecordOf(slot, automatic);
    if (store.GetRecordSize(record) <= 0) return;
    const auto* refusal = dynamic_cast<const UnplayableSave*>(&e);
    // Reading itself looks a value up in a table now and then.
    const bool outside = dynamic_cast<const IndexOutOfRangeException*>(&e) != nullptr;
    const String reason = refusal   ? refusal->reason_
                          : outside ? String(UnplayableSave::OUT_OF_RANGE)
                                    : String(u"セーブが壊れています。");
    const String location = RecordStore::GetLocation(RecordStore::GetFileName(RS_SYSTEM, record));
    // A disk that refuses the rename and a lack of free names both leave it held, and the player is told which.
    const String aside = SetAsideOrHold(store, record);
    const Vector<String> pieces = {Concat(slot + 1), Language::LT(automatic ? u"自動セーブ" : u"手動セーブ"),
                                   Language::LT(reason), location, aside.IsEmpty() ? holdReason_ : aside};
    if (aside.IsEmpty()) {
        saveNotices_.Add({UNLOADABLE_HELD, pieces});
        return;
    }
    saveNotices_.Add({UNLOADABLE_ASIDE, pieces});
    sysSave_->ints[(automatic ? SYSSAVEI_AUTO1_DATE : SYSSAVEI_SAVE1_DATE) + slot] = -1;  // the slot has it no more
    SaveSystem();
}
