// Reading a game save over a new game.
#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/JSystem.h"
#include "framework/io/RecordStore.h"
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
#include "game/main/LoadRepairs.h"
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

template <class Record>
void ReadTable(InputStream& stream, const Array<Ref<Record>>& table) {
    for (const Ref<Record>& record : table) record->Deserialize(stream);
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
        case AppData::SAVEB_CHARADATA: return ReadTable(stream, game.characterData_);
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
    }
}

// Gives the facilities that the map has built their saved state and order. False when they do not match one to one.
bool ReadTenants(InputStream& stream, Vector<Ref<Tenant>>& tenants) {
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
            const Int2 address = world::ReadPair(stream);
            const Ref<Tenant> tenant = FindFirst(built, [&](const Tenant& t) { return t.baseAddress_ == address; });
            if (!tenant) throw FormatException(Concat(u"no facility stands at ", address[0], u", ", address[1]));
            tenant->Deserialize(stream);
            tenants.AddElement(tenant);
        }
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
        matched = false;
    }
    return matched;
}

// By index, because an element may leave its list meanwhile.
template <class List>
void ResolveLinks(const List& list) {
    for (int i = 0; i < list.Size(); ++i) list.ElementAt(i)->Deserialize2();
}

void ReadInversions(InputStream& stream, const Vector<Ref<Tenant>>& tenants) {
    for (int left = StreamUtil::ReadInt(stream); left > 0; --left) {
        const int tenantDataId = StreamUtil::ReadShort(stream);
        const Int2 address = world::ReadPair(stream);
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
    ByteArrayInputStream cells(sections[AppData::SAVEB_MAP]);
    game.map_->Deserialize(cells);
    ByteArrayInputStream tenants(sections[AppData::SAVEB_TENANT]);
    const bool tenantsMatched = ReadTenants(tenants, village.tenantList_);

    ResolveLinks(game.humans_);
    ResolveLinks(game.monsters_);
    ResolveLinks(game.monsterAppearAreas_);
    ResolveLinks(game.missibleObjs_);
    ResolveLinks(game.quests_);
    ResolveLinks(village.tenantList_);
    village.Deserialize2();

    ByteArrayInputStream bases(sections[AppData::SAVEB_TENANT_BASE]);
    ReadInversions(bases, village.tenantList_);
    return tenantsMatched;
}

// A load that fails part-way leaves facilities with whatever it had read of them, such as a wrong address or kind. They
// leave the map, so that the next load or new game does not trip over them.
void ForgetFacilities(Vector<Ref<Tenant>>& tenants) {
    for (const Ref<Tenant>& tenant : tenants) {
        for (const Ref<Mapchip>& cell : tenant->mapchips_) {
            if (cell) cell->DestructTenant(false);
        }
    }
    tenants.RemoveAllElements();
}

}  // namespace

void AppData::LoadGame(int slot, bool automatic) {
    try {
        NewGame(slot, frmTitle_->newGameName_);

        const Bytes payload = RecordStore::ReadRecord(RS_SYSTEM, GameRecordOf(slot, automatic));
        save_ = New<Property>(defSaveP_, defSaveI_, defSaveL_, defSaveS_, defSaveB_);
        save_->Load(payload);

        eventNum_ = Array<int>(eventData_.Length());
        if (const Array<int>& counters = save_->pros[SAVEP_EVENT_NUM]->ints) {
            JSystem::Arraycopy(counters, 0, eventNum_, 0, counters.Length());
        }

        const bool tenantLoadError = !ReadSections(*this);
        if (tenantLoadError) repairs::AfterFacilityError();
        repairs::AfterEveryLoad();

        frmGame_->SetAllDraw();
        canvas_->SetLinearFilterEnable(save_->ints[SAVEI_QUALITY] == 1);
    } catch (...) {
        ForgetFacilities(udat_->tenantList_);
        throw;
    }
}
