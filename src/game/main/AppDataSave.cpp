// The game save: a new one, and writing it.
#include <algorithm>
#include <system_error>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/Exception.h"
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
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"
#include "game/world/DelayEvent.h"
#include "game/world/ItemObj.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/SaveFields.h"
#include "game/world/Tenant.h"

// The nested record has no arrays, so that a load takes as many event counters as were saved.
const Array<Ref<Property>> AppData::defSaveP_ = {New<Property>()};

// Months count from 0, so 3 is the fourth month, and GetSeason makes it spring: (3 - 2) / 3 = 0.
// The quality set here is only a start value, as NewGame replaces it by the size of the screen.
const Array<int> AppData::defSaveI_ = [] {
    const Array<int> ints(SAVEI_END);
    ints[SAVEI_MONTH] = 3;
    ints[SAVEI_FLAG] = 255;
    ints[SAVEI_RIDE_TALK_CHARA] = -1;
    ints[SAVEI_QUALITY] = 1;
    return ints;
}();

const Array<int64_t> AppData::defSaveL_ = {5000, 0, 20};
const Array<String> AppData::defSaveS_(SAVES_END);
const Array<Bytes> AppData::defSaveB_ = NewArray2<uint8_t>(SAVEB_END, 0);

namespace {

constexpr int SAVEDATA_VERSION = 1;
constexpr int MAX_ERROR_LOG_LENGTH = 1024;  // characters of the error text in the system save
constexpr int SMALL_SCREEN = 480;           // pixels; up to this size pictures are smoothed

// Values of saveLine_ outside the sections. A player quotes them to support, so they keep their numbers.
constexpr int LINE_STARTED = 0;
// This and the next value alternate for each event, so that a failure tells whether the event
// could not be reached or could not be written.
constexpr int LINE_FETCHING_DELAY_EVENT = 2;
constexpr int LINE_WRITING_DELAY_EVENT = 3;
constexpr int LINE_SECTIONS_BUILT = 26;
constexpr int LINE_RECORD_WRITTEN = 31;
constexpr int LINE_SUMMARY_UPDATED = 32;

// The saveLine_ while a section is written.
constexpr int LineOfSection(int section) {
    // The default gives the index plus 3, so the accessories, section 1, get 4. The map and the
    // facilities, sections 23 and 24, would get 26 and 27, which are taken, and so have cases of
    // their own. A new section at index 28 would collide with LINE_RECORD_WRITTEN.
    switch (section) {
        case AppData::SAVEB_DELAY_EVENTS: return 1;
        case AppData::SAVEB_TENANT_BASE: return 27;
        case AppData::SAVEB_MAP: return 126;
        case AppData::SAVEB_TENANT: return 25;
        default: return section + 3;
    }
}

// For the log.
constexpr FixedArray<const char16_t*, AppData::SAVEB_END> SECTION_NAMES = {
    u"遅延イベント",       u"SAVEB_ACCESSORY ",     u"SAVEB_ARMOUR ",      u"SAVEB_ASEVENT ", u"SAVEB_CHARADATA ",
    u"SAVEB_ITEM ",        u"SAVEB_JOB ",           u"SAVEB_MPOTRECIPE ",  u"SAVEB_MONSTER ", u"SAVEB_POPULARBONUS ",
    u"SAVEB_QUEST ",       u"SAVEB_RANKUPTERM ",    u"SAVEB_TENANTDATA ",  u"SAVEB_WEAPON ",  u"SAVEB_CAMERA ",
    u"SAVEB_CHARA_HUMAN ", u"SAVEB_CHARA_MONSTER ", u"SAVEB_ITEMOBJ ",     u"SAVEB_MAA ",     u"SAVEB_MOBJ ",
    u"SAVEB_QUESTOBJ ",    u"SAVEB_USERDATA ",      u"SAVEB_TENANT_BASE ", u"SAVEB_MAP ",     u"SAVEB_TENANT ",
    u"SAVEB_SERVICE "};

// No count: the data file says how many records there are.
template <class Record>
void WriteTable(OutputStream& os, const Array<Ref<Record>>& table) {
    // Neither a count nor an id goes out, so a load has to walk a table of the same length in the
    // same order.
    for (const Ref<Record>& record : table) record->Serialize(os);
}

template <class List>
void WriteList(OutputStream& os, const List& list) {
    // Unlike the tables, these lists change in length during play, so the count goes first.
    StreamUtil::WriteInt(os, list.Size());
    for (const auto& element : list) element->Serialize(os);
}

// Moves saveLine_ itself, below the level of the section, so it has to be handed the game and not
// just the list.
void WriteDelayEvents(OutputStream& os, AppData& game) {
    StreamUtil::WriteInt(os, game.delayEvents_.Size());
    for (int i = 0; i < game.delayEvents_.Size(); ++i) {
        game.saveLine_ = LINE_FETCHING_DELAY_EVENT;
        const DelayEvent& event = *game.delayEvents_[i];
        game.saveLine_ = LINE_WRITING_DELAY_EVENT;
        event.Serialize(os);
    }
}

// Just the kind, the place and the orientation of each facility. The full state of the same list,
// in the same order, is left to WriteTenants.
void WriteTenantBases(OutputStream& os, const Vector<Ref<Tenant>>& tenants) {
    StreamUtil::WriteInt(os, tenants.Size());
    for (const Ref<Tenant>& tenant : tenants) {
        StreamUtil::WriteShort(os, tenant->tenantDataId_);
        world::WritePair(os, tenant->baseAddress_);
        StreamUtil::WriteShort(os, tenant->inversion_);
    }
}

// The map rebuilds the facilities at a load; the address tells which of them a block belongs to.
void WriteTenants(OutputStream& os, const Vector<Ref<Tenant>>& tenants) {
    StreamUtil::WriteInt(os, tenants.Size());
    for (const Ref<Tenant>& tenant : tenants) {
        world::WritePair(os, tenant->baseAddress_);
        tenant->Serialize(os);
    }
}

// The one place that ties a section number to its content. SaveGame and SaveSection both come
// through here, so the bytes of a section have the same layout either way. A number without a case
// writes nothing and gives an empty section.
void WriteSection(OutputStream& os, AppData& game, int section) {
    const UserData& village = *AppData::udat_;
    switch (section) {
        case AppData::SAVEB_DELAY_EVENTS: return WriteDelayEvents(os, game);
        case AppData::SAVEB_ACCESSORY: return WriteTable(os, game.accessoryData_);
        case AppData::SAVEB_ARMOUR: return WriteTable(os, game.armourData_);
        case AppData::SAVEB_ASEVENT: return WriteTable(os, game.asEventData_);
        case AppData::SAVEB_CHARADATA: return WriteTable(os, game.characterData_);
        case AppData::SAVEB_ITEM: return WriteTable(os, game.itemData_);
        case AppData::SAVEB_JOB: return WriteTable(os, game.jobData_);
        case AppData::SAVEB_MPOTRECIPE: return WriteTable(os, game.magicPotRecipe_);
        case AppData::SAVEB_MONSTER: return WriteTable(os, game.monsterData_);
        case AppData::SAVEB_POPULARBONUS: return WriteTable(os, game.popularBonus_);
        case AppData::SAVEB_QUEST: return WriteTable(os, game.questData_);
        case AppData::SAVEB_RANKUPTERM: return WriteTable(os, game.rankUpTerm_);
        case AppData::SAVEB_TENANTDATA: return WriteTable(os, game.tenantData_);
        case AppData::SAVEB_WEAPON: return WriteTable(os, game.weaponData_);
        case AppData::SAVEB_CAMERA: return game.camera->Serialize(os);
        case AppData::SAVEB_CHARA_HUMAN: return WriteList(os, game.humans_);
        case AppData::SAVEB_CHARA_MONSTER: return WriteList(os, game.monsters_);
        case AppData::SAVEB_ITEMOBJ: return WriteList(os, game.itemObjs_);
        case AppData::SAVEB_MAA: return WriteList(os, game.monsterAppearAreas_);
        case AppData::SAVEB_MOBJ: return WriteList(os, game.missibleObjs_);
        case AppData::SAVEB_QUESTOBJ: return WriteList(os, game.quests_);
        case AppData::SAVEB_USERDATA: return village.Serialize(os);
        case AppData::SAVEB_TENANT_BASE: return WriteTenantBases(os, village.tenantList_);
        case AppData::SAVEB_MAP: return game.map_->Serialize(os);
        case AppData::SAVEB_TENANT: return WriteTenants(os, village.tenantList_);
        case AppData::SAVEB_SERVICE: return TavroBase::GetInstance().OnWriteGame(os);
    }
}

// Refills the sections of save_ in memory only. The record is written after the last one has
// succeeded, so an exception halfway leaves the stored record as it was.
void BuildSections(AppData& game) {
    for (int section = 0; section < AppData::SAVEB_END; ++section) {
        // Set before the section is written, so that NoteSaveFailure can name the one that threw.
        game.saveLine_ = LineOfSection(section);
        ByteArrayOutputStream os;
        WriteSection(os, game, section);
        const Bytes& bytes = game.save_->bins[section] = os.ToByteArray();
        Log::Info(Concat(u"■AppData saveGame() ", SECTION_NAMES[section], u"_size = ", bytes.Length()));
    }
}

void LogSaved(const Property& system, int slot, int size) {
    Log::Info(Concat(u"■AppData saveGame() currentSaveSlot_ = ", slot,
                     u", sysSave_.ints[SYSSAVEI_SAVE1_DATE+currentSaveSlot_] = ",
                     system.ints[AppData::SYSSAVEI_SAVE1_DATE + slot]));
    Log::Info(Concat(u"save:", size, u"byte (", size / 1024, u".", size % 1024 * 100 / 1024, u"kb)"));
}

// Why a write failed, in the words of the game: the disk's own message names files that the player never sees.
String ReasonOf(const std::exception& e) {
    // The pointer form of the cast gives null instead of throwing. An exception that carries no
    // system code is taken as a failure to build the data rather than to write it.
    const auto* error = dynamic_cast<const std::system_error*>(&e);
    if (!error) return u"セーブのデータを作れませんでした";
    switch (error->code().value()) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return u"ディスクがいっぱいです";
        case EACCES:
        case EPERM:
        case EROFS: return u"フォルダに書き込めません";
        case EWOULDBLOCK: return u"ほかのプログラムがフォルダを使っています";
        // The message of the code alone; what() of a file system exception would add the paths.
        default: return String::FromUtf8(error->code().message());
    }
}

}  // namespace

// Reports a failed save in three forms: the returned text for the player, the same text with the
// exception's message in lastSaveFailure_, and a running log in the system save. It reads
// saveLine_ and the current slot, so call it before another save moves them.
String AppData::NoteSaveFailure(const String& message, const std::exception& e) {
    Log::Info(e);
    // The tab separates the values for <0> and <1>. Slots count from 0 but are shown from 1.
    const String text =
        Concat(Language::LT(message, Concat(saveLine_)), u" ",
               Language::LT(u"スロット<0>は前のままです：<1>", Concat(currentSaveSlot_ + 1, u'\t', ReasonOf(e))));
    ++saveFailures_;
    lastSaveFailure_ = Concat(text, u" (", ExceptionMessage(e), u")");
    String& log = sysSave_->strs[SYSSAVES_ERROR];
    log = Concat(log, ExceptionText(e), u':', text);
    // Cuts from the front, so the newest errors stay: a log of 1500 characters loses its first
    // 476.
    log = log.Substring(std::max(0, log.Length() - MAX_ERROR_LOG_LENGTH));
    SaveSystem();
    return text;
}

// Builds one section without touching save_ or the stored record. The delay events still move
// saveLine_ as they are written.
Bytes AppData::SaveSection(int section) {
    ByteArrayOutputStream os;
    WriteSection(os, *this, section);
    return os.ToByteArray();
}

// Changes the system save in memory only, so SaveSystem has to follow. The entries of the slots
// lie side by side, and `slot` is added to the first of the manual or of the automatic series.
void AppData::UpdateSummary(const Property& save, int slot, bool automatic) {
    // Packs the date into decimal digits: year 2, month 3, week 1 gives 20301. Month and week stay
    // below 100, so the parts do not overlap and a later date is a larger number.
    sysSave_->ints[(automatic ? SYSSAVEI_AUTO1_DATE : SYSSAVEI_SAVE1_DATE) + slot] =
        save.ints[SAVEI_YEAR] * 10000 + save.ints[SAVEI_MONTH] * 100 + save.ints[SAVEI_WEEK];
    sysSave_->strs[(automatic ? SYSSAVES_AUTO1_MONEY : SYSSAVES_SAVE1_MONEY) + slot] = Concat(save.lngs[SAVEL_MONEY]);
    sysSave_->strs[(automatic ? SYSSAVES_AUTO1_NAME : SYSSAVES_SAVE1_NAME) + slot] = save.strs[SAVES_NAME];
}

// Stores the choice of slot first, then puts a save made from the defaults in place before the
// village, the camera and TavroBase are reset.
void AppData::NewGame(int slot, const String& name) {
    currentSaveSlot_ = sysSave_->ints[SYSSAVEI_CURRENT_SAVE] = slot;
    SaveSystem();

    save_ = New<Property>(defSaveP_, defSaveI_, defSaveL_, defSaveS_, defSaveB_);
    save_->strs[SAVES_NAME] = name;
    // One counter for each event, so the event data must be loaded by now. SaveGame copies them
    // into the nested record.
    eventNum_ = Array<int>(eventData_.Length());
    delayEvents_.Clear();

    udat_->NewGame();
    camera->Init();
    // Messages and effects left from the game played before must not run on in the new one.
    popupMessages_.Clear();
    effect_.Clear();
    effectMagicAddList_.Clear();

    const IApplication& app = IApplication::GetCurrentApp();
    // One small side is enough: 800 by 480 is smoothed, 1280 by 720 is not.
    const bool smooth = app.GetWidth() <= SMALL_SCREEN || app.GetHeight() <= SMALL_SCREEN;
    save_->ints[SAVEI_QUALITY] = smooth ? 1 : 0;
    canvas_->SetLinearFilterEnable(smooth);
    TavroBase::GetInstance().OnNewGame(true);
}

// Works in a fixed order: sections in memory, then the game record, then the summary, then the
// system save. saveLine_ moves along with it, so after an exception it tells how far the save
// came.
void AppData::SaveGame(bool automatic) {
    // Reset first, so that a failure before the first section does not show the number of an
    // earlier save.
    saveLine_ = LINE_STARTED;
    // Before a game is started or loaded there is nothing to save, and the stored records stay as they are.
    if (!save_) {
        Log::Info(u"■AppData saveGame() save_ == null");
        throw InvalidOperationException(u"there is no game to save");
    }
    // The version and the event counters live in save_ itself and not in a section, so they have
    // to be set before it is turned into bytes.
    save_->ints[SAVEI_SAVEDATA_VERSION] = SAVEDATA_VERSION;
    save_->pros[SAVEP_EVENT_NUM]->ints = eventNum_;
    BuildSections(*this);

    saveLine_ = LINE_SECTIONS_BUILT;
    const Bytes payload = save_->ToByteArray();
    Log::Info(Concat(u"■AppData saveGame() save_.toByteArray().length = ", payload.Length()));
    KeepHeldRecordAside(GameRecordOf(currentSaveSlot_, automatic));
    RecordStore::WriteRecord(RS_SYSTEM, GameRecordOf(currentSaveSlot_, automatic), payload);
    saveLine_ = LINE_RECORD_WRITTEN;

    // Only after the record is written: if that throws, the summary still describes the record
    // that is there.
    UpdateSummary(*save_, currentSaveSlot_, automatic);
    saveLine_ = LINE_SUMMARY_UPDATED;
    SaveSystem();
    LogSaved(*sysSave_, currentSaveSlot_, payload.Length());
}
