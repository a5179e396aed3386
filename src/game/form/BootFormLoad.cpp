// What the boot screen's worker loads: the data tables, the texts, the picture packs and the sounds.
#include <functional>

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JString.h"
#include "framework/compat/ScopeExit.h"
#include "framework/image/ResourceManager.h"
#include "framework/io/RecordStore.h"
#include "framework/sound/SoundBase.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Log.h"
#include "framework/util/StreamUtil.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/DataTable.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/MapchipData.h"
#include "game/data/MonsterData.h"
#include "game/data/PopularBonus.h"
#include "game/data/QuestData.h"
#include "game/data/RankUpTerm.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/form/BootForm.h"
#include "game/form/TitleForm.h"
#include "game/main/AppData.h"

namespace {

// The bar is 60 pixels wide at its full count, so one step adds 2 pixels: after 15 steps it is 15
// * 60 / 30 = 30 wide.
constexpr int LOAD_STEPS = 30;

// The name comes without its ending, which ReadResource adds for its message.
const String& ResourceName(int record) {
    return AppData::RSFILENAMESS[AppData::RS_RESOURCE][record];
}

Bytes ReadResource(int record) {
    Bytes content = RecordStore::ReadRecord(AppData::RS_RESOURCE, record);
    // A missing record becomes an exception here, which TryToLoad turns into the error state,
    // rather than an empty pack that fails later.
    if (!content) throw IOException(ResourceName(record) + u".dat is missing from the game's data");
    return content;
}

// The records of a text file, which lie between bars.
Array<String> ReadRecords(const JarInflater& archive, const String& fileName) {
    const Ref<InputStream> stream = archive.GetInputStream(fileName);
    if (!stream) throw IOException(fileName + u" is missing from the data archive");
    return StringUtil::Split(JString::New(StreamUtil::Read(*stream)), u"|");
}

// The game can do without its news.
void LoadNews(const JarInflater& archive, AppData& apdat) {
    try {
        // The file is read before the arrays are replaced, so a missing one leaves the earlier
        // news in place. A bad number in the third record leaves new arrays with only the first
        // two filled.
        const Array<String> records = ReadRecords(archive, u"news.txt");
        apdat.newsTypes_ = Array<int>(records.Length());
        apdat.newsTitles_ = Array<String>(records.Length());
        apdat.newsTexts_ = Array<String>(records.Length());
        for (int i = 0; i < records.Length(); ++i) {
            const Array<String> fields = StringUtil::Split(records[i], u"\t");
            // A record is a type number, a title and a text, divided by tabs. The three arrays
            // share one index.
            apdat.newsTypes_[i] = JInteger::ParseInt(fields[0]);
            apdat.newsTitles_[i] = fields[1];
            apdat.newsTexts_[i] = fields[2];
        }
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

// Boot can run again after a change of language, so the earlier pack is disposed of before its
// reference is replaced. The owner's own reference is changed: if the loading that follows fails,
// it holds the new, unfilled pack.
ResourceManager& Renew(Ref<ResourceManager>& pack) {
    if (pack) pack->Dispose();
    pack = New<ResourceManager>();
    return *pack;
}

void LoadSounds(AppData& apdat) {
    ResourceManager& pack = Renew(apdat.resSound_);
    pack.Load(ResourceName(AppData::RSRES_SOUND));
    // Music loops without end and has the music type; effects below get only their type.
    for (const int track : AppData::BGM) {
        pack.sound[track]->SetLoop(SoundBase::LOOP_FOREVER);
        pack.sound[track]->SetSoundType(SoundBase::TYPE_MUSIC);
    }
    for (const int effect : AppData::SE) pack.sound[effect]->SetSoundType(SoundBase::TYPE_EFFECT);
}

}  // namespace

// A worker has about one call served by the UI thread in each frame, so every step makes one call for all its work.
void BootForm::Load() {
    // Captures this and reads the count when it runs, so it logs how far the loading came.
    const auto logProgress = [this] { Log::Info(Concat(u"■BootForm load() loadCnt_ = ", loadCnt_.load())); };
    loadMax_ = LOAD_STEPS;
    loadCnt_ = 0;
    {
        // Declared before the archive's guard, so it runs after the archive is closed. It also
        // runs when a step throws, and the log then shows the last step completed.
        const ScopeExit log(logProgress);
        // Cleared before the pack is disposed of. If loading fails before the new pack is in,
        // ReportError sees false and uses the device's dialog, which needs no pictures.
        commonPackReady_ = false;
        if (apdat_->resCom_) apdat_->resCom_->Dispose();
        ++loadCnt_;
        JarInflater archive(ReadResource(AppData::RSRES_XLS));
        // Closes the archive on an exception as well as at the normal end.
        const ScopeExit close([&] { archive.Close(); });
        LoadTables(archive);
        LoadTexts(archive);
        LoadPacks();
        // The system save belongs to the UI thread, where others may change it meanwhile; it goes in the same call.
        app_->RunOnUiThread([this] {
            // Sounds come before the save, so a failure to load them leaves the save unwritten.
            LoadSounds(*apdat_);
            apdat_->SaveSystem();
        });
    }
    if (Config::DEBUG_CMD) logProgress();
}

// The order matters: an adventurer's record looks up its job and weapon.
void BootForm::LoadTables(JarInflater& archive) {
    // The record type is deduced from the table passed in, so a call names only the table and its
    // file. The table is assigned once the whole file is read; a failure leaves the earlier one
    // and does not advance the count.
    const auto load = [&]<class Record>(Array<Ref<Record>>& table, const String& fileName) {
        table = LoadDataTable<Record>(archive, fileName);
        ++loadCnt_;
    };
    load(apdat_->mapchipData_, u"mapchip_main.txt");
    load(apdat_->tenantData_, u"tenantData.txt");
    load(apdat_->jobData_, u"job.txt");
    load(apdat_->weaponData_, u"weapon.txt");
    load(apdat_->characterData_, u"character.txt");
    load(apdat_->monsterData_, u"monster.txt");
    load(apdat_->asEventData_, u"asEventData.txt");
    load(apdat_->itemData_, u"item.txt");
    load(apdat_->armourData_, u"armour.txt");
    load(apdat_->accessoryData_, u"accessory.txt");
    load(apdat_->rankUpTerm_, u"rankUpTerm.txt");
    load(apdat_->popularBonus_, u"popularBonus.txt");
    load(apdat_->questData_, u"questData.txt");
    load(apdat_->magicPotRecipe_, u"magicPot.txt");
}

void BootForm::LoadTexts(JarInflater& archive) {
    // A missing manual, talk or event file throws and ends the boot in the error state. Only the
    // news may fail, and its step counts all the same.
    apdat_->manualTexts_ = ReadRecords(archive, u"manual.txt");
    ++loadCnt_;
    AppData::talks_ = ReadRecords(archive, u"talk.txt");
    ++loadCnt_;
    LoadNews(archive, *apdat_);
    ++loadCnt_;
    apdat_->eventMsgs_ = ReadRecords(archive, u"evtmsgs.txt");
    ++loadCnt_;
    apdat_->eventData_ = AppData::AdjustDataList(LoadDataTable<EventData>(archive, u"events.txt"), AppData::DATA_EVENT);
    ++loadCnt_;
}

void BootForm::LoadPacks() {
    const auto step = [this](const std::function<void()>& work) {
        // This waits for the UI thread, and it must: the work refers to locals of the caller. The
        // count rises only once the pack is in.
        app_->RunOnUiThread(work);
        ++loadCnt_;
    };
    const auto load = [&](Ref<ResourceManager>& pack, int record) {
        // The reading is part of the same call as the loading, and Renew takes away the old pack
        // on the UI thread, not in the middle of a frame being drawn.
        step([&] { Renew(pack).Load(ReadResource(record)); });
    };
    // The common pack comes first and sets its flag only after Load has succeeded. From then on, a
    // failure in a later pack can be shown in the game's own window.
    step([this] {
        Renew(apdat_->resCom_).Load(ReadResource(AppData::RSRES_COM));
        commonPackReady_ = true;
    });
    load(apdat_->resCom2_, AppData::RSRES_COM2);
    // The title form owns this pack, so frmTitle_ must exist before the boot screen loads.
    load(apdat_->frmTitle_->resTitle_, AppData::RSRES_TITLE);
    load(apdat_->resHuman_, AppData::RSRES_HUMAN);
    load(apdat_->resMonster_, AppData::RSRES_MONSTER);
    load(apdat_->resEvent_, AppData::RSRES_EVENT);
    load(apdat_->resWeapon_, AppData::RSRES_WEAPON);
    load(apdat_->resEffect_, AppData::RSRES_EFFECT);
    // This pack is read from a packaged file and not from the resource records, so a missing one
    // throws from ReadPackagedFile.
    step([this] { Renew(apdat_->resAmazonBnr_).Load(ReadPackagedFile(u"amazonbnr.dat")); });
}
