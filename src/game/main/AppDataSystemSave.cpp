// The system save: what outlives a single game.
#include <exception>
#include <system_error>

#include "framework/cfg/Config.h"
#include "framework/compat/Exception.h"
#include "framework/io/RecordStore.h"
#include "framework/text/Language.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/main/AppData.h"

const Array<Ref<Property>> AppData::defSysSaveP_(SYSSAVEP_END);

const Array<int> AppData::defSysSaveI_ = [] {
    const Array<int> ints(SYSSAVEI_END);
    ints[SYSSAVEI_VER] = APPLI_VERSION;
    ints[SYSSAVEI_BGM_LEVEL] = ints[SYSSAVEI_SE_LEVEL] = 3;
    for (const int date : {SYSSAVEI_SAVE1_DATE, SYSSAVEI_SAVE2_DATE, SYSSAVEI_AUTO1_DATE, SYSSAVEI_AUTO2_DATE}) {
        ints[date] = -1;  // no save
    }
    ints[SYSSAVEI_SCREEN_ORIENTATION] = -1;  // follows the device
    ints[SYSSAVEI_PADMODE] = 1;
    return ints;
}();

const Array<int64_t> AppData::defSysSaveL_(SYSSAVEL_END);

const Array<String> AppData::defSysSaveS_ = [] {
    const Array<String> strs(SYSSAVES_END);
    strs[SYSSAVES_HIGHSCORE_NAME] = strs[SYSSAVES_MONEY_HIGHSCORE_NAME] = u"記録がありません";
    for (const int money : {SYSSAVES_SAVE1_MONEY, SYSSAVES_SAVE2_MONEY, SYSSAVES_AUTO1_MONEY, SYSSAVES_AUTO2_MONEY}) {
        strs[money] = u"5000";
    }
    return strs;
}();

const Array<Bytes> AppData::defSysSaveB_ = NewArray2<uint8_t>(SYSSAVEB_END, 0);

void AppData::InitSystemSaveData() {
    sysSave_ = New<Property>(defSysSaveP_, defSysSaveI_, defSysSaveL_, defSysSaveS_, defSysSaveB_);
    sysSave_->ints[SYSSAVEI_CURRENCY] = Language::Japanese() ? 0 : 1;
    if (Config::MUTE_SE && IsSilentDevice()) sysSave_->ints[SYSSAVEI_SE_LEVEL] = 0;
}

bool AppData::IsGameRecord(const Bytes& payload) {
    Property stored;  // takes every stored item, so that it shows what the record holds
    stored.Load(payload);
    return stored.pros && stored.pros.Length() > 0;
}

// Refuses what the title screen could not show: a saved game over the system save, a slot that the screen does not
// have, or a system save in the place of a game.
void AppData::CheckRecordKind(int record, const Bytes& payload) {
    const String name = RecordStore::GetFileName(RS_SYSTEM, record);
    if (payload.Length() == 0) return;
    if (record != RSSYS_SYSSAVE) {
        if (!IsGameRecord(payload)) throw FormatException(Concat(u"the save record ", name, u" holds no game"));
        return;
    }
    if (IsGameRecord(payload)) throw FormatException(Concat(u"the system save record ", name, u" holds a game"));
    Property system(defSysSaveP_, defSysSaveI_, defSysSaveL_, defSysSaveS_, defSysSaveB_);
    system.Load(payload);
    const int slot = system.ints[SYSSAVEI_CURRENT_SAVE];
    if (slot != 0 && slot != 1) throw FormatException(Concat(u"the system save names the save slot ", slot));
}

bool AppData::LoadSystem() {
    const RecordStore store(RS_SYSTEM);
    if (store.GetNumRecords() == 0) return false;

    saveNotices_.Clear();
    InitSystemSaveData();
    try {
        const Bytes payload = store.ReadRecord(RSSYS_SYSSAVE);
        // Empty or missing after a first start that did not get as far as writing it, or when the player removed it.
        if (payload.Length() == 0) {
            RebuildSystemSave(store);
            return true;
        }
        CheckRecordKind(RSSYS_SYSSAVE, payload);
        sysSave_->Load(payload);
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
        const String location = RecordStore::GetLocation(RecordStore::GetFileName(RS_SYSTEM, RSSYS_SYSSAVE));
        const std::exception_ptr damage = std::current_exception();
        String aside;
        try {
            aside = SetAsideOrHold(store, RSSYS_SYSSAVE);
        } catch (const IOException& full) {  // every aside name is taken: the start ends with the damage
            Log::Info(full);
            Swallow(full);
            std::rethrow_exception(damage);
        }
        if (aside.IsEmpty()) {
            saveNotices_.Add(
                {u"システムセーブが壊れていました：\n<0>"
                 u"\nディスクに書けないため、そばに残すことも書き直すこともできません"
                 u"でした。\nセーブの一覧は読めたゲームから作りました。",
                 location});
        } else {
            saveNotices_.Add(
                {u"システムセーブが壊れていました：\n<0>\nそばに<1>として残し、\nセーブの一覧を作り直しました。",
                 Concat(location, u'\t', aside)});
        }
        InitSystemSaveData();
        RebuildSystemSave(store);
    }
    return true;
}

// The summaries come from the records themselves. One that is there but cannot be read is kept aside, since the
// title would show its slot as empty.
void AppData::RebuildSystemSave(const RecordStore& store) {
    for (const int slot : {0, 1}) {
        for (const bool automatic : {false, true}) {
            const int record = GameRecordOf(slot, automatic);
            try {
                const Bytes payload = store.ReadRecord(record);
                if (payload.Length() == 0) continue;
                CheckRecordKind(record, payload);
                Property save(defSaveP_, defSaveI_, defSaveL_, defSaveS_, defSaveB_);
                save.Load(payload);
                UpdateSummary(save, slot, automatic);
            } catch (const std::exception& e) {
                Log::Info(e);
                Swallow(e);
                const String name = RecordStore::GetFileName(RS_SYSTEM, record);
                if (const String aside = SetAsideOrHold(store, record); aside.IsEmpty()) {
                    saveNotices_.Add({u"読めないセーブ：\n<0>\nディスクに書けないため、そばに残せませんでした。",
                                      RecordStore::GetLocation(name)});
                } else {
                    saveNotices_.Add({u"読めないセーブ：\n<0>\nそばに<1>として残しました。",
                                      Concat(RecordStore::GetLocation(name), u'\t', aside)});
                }
            }
        }
    }
    SaveSystem();
}

String AppData::SetAsideOrHold(const RecordStore& store, int record) {
    try {
        return store.SetAside(record);
    } catch (const std::system_error& e) {  // the disk refuses; with every name taken the start still ends
        Log::Info(e);
    }
    heldRecords_ |= 1 << record;
    return u"";
}

void AppData::KeepHeldRecordAside(int record) {
    const int bit = 1 << record;
    if ((heldRecords_ & bit) == 0) return;
    RecordStore(RS_SYSTEM).SetAside(record);
    heldRecords_ &= ~bit;
}

void AppData::SaveSystem() {
    try {
        KeepHeldRecordAside(RSSYS_SYSSAVE);
        const Bytes payload = sysSave_->ToByteArray();
        RecordStore::WriteRecord(RS_SYSTEM, RSSYS_SYSSAVE, payload);
        if (Config::DEBUG_CMD) {
            Log::Info(Concat(u"■AppData saveSystem() sysSave_.toByteArray().length = ", payload.Length()));
        }
    } catch (const std::system_error& e) {
        // A full or read-only disk: the record keeps its old content, and what changed reaches it with the next write.
        Log::Info(e);
    } catch (const IOException& e) {
        Log::Info(e);
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

int64_t AppData::GetHighScore() const {
    return sysSave_->lngs[SYSSAVEL_HIGHSCORE];
}

void AppData::SetHighScore(int64_t score) {
    sysSave_->lngs[SYSSAVEL_HIGHSCORE] = score;
}

int64_t AppData::GetNetHighScore() const {
    return sysSave_->lngs[SYSSAVEL_NET_HIGHSCORE];
}

void AppData::SetNetHighScore(int64_t score) {
    sysSave_->lngs[SYSSAVEL_NET_HIGHSCORE] = score;
}

int64_t AppData::GetMoneyHighScore() const {
    return sysSave_->lngs[SYSSAVEL_MONEY_HIGHSCORE];
}

void AppData::SetMoneyHighScore(int64_t score) {
    sysSave_->lngs[SYSSAVEL_MONEY_HIGHSCORE] = score;
}

int64_t AppData::GettMoneyNetHighScore() const {
    return sysSave_->lngs[SYSSAVEL_MONEY_NET_HIGHSCORE];
}

void AppData::SettMoneyNetHighScore(int64_t score) {
    sysSave_->lngs[SYSSAVEL_MONEY_NET_HIGHSCORE] = score;
}
