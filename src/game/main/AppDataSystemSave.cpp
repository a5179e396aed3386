// The system save: what outlives a single game.
#include <exception>
#include <system_error>

#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/Exception.h"
#include "framework/io/RecordStore.h"
#include "framework/system/TavroBase.h"
#include "framework/text/Language.h"
#include "framework/util/Log.h"
#include "framework/util/NotPermitException.h"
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

namespace {

constexpr const char16_t* UNREAD_LABEL = u"unread";

// A record that the disk or its rights kept from being read is not damaged, and may read another time. A link in the
// place of a record is no record at all.
bool IsReadRefusal(const std::exception& e) {
    if (dynamic_cast<const NotPermitException*>(&e)) return true;
    const auto* error = dynamic_cast<const std::system_error*>(&e);
    return error && error->code() != std::errc::too_many_symbolic_link_levels;
}

}  // namespace

bool AppData::LoadSystem() {
    const RecordStore store(RS_SYSTEM);
    if (store.GetNumRecords() == 0) return false;

    saveNotices_.Clear();
    InitSystemSaveData();
    Bytes payload;
    try {
        payload = store.ReadRecord(RSSYS_SYSSAVE);
        CheckRecordKind(RSSYS_SYSSAVE, payload);
        if (payload.Length() > 0) sysSave_->Load(payload);
    } catch (const std::exception& e) {
        KeepUnusableSystemSave(store, e);
        InitSystemSaveData();
        RebuildSystemSave(store);
        return true;
    }
    // Blocks set aside with the record are begun again, and the new record keeps what the player does from now on.
    if (!LoadServiceBlocks(store)) SaveSystem();
    // Empty or missing after a first start that did not get as far as writing it, or when the player removed it.
    if (payload.Length() == 0) RebuildSystemSave(store);
    else RestoreUnwrittenSummaries(store);
    return true;
}

// Only a system save that read and did not hold together is called damaged; the list of saves is then made again.
void AppData::KeepUnusableSystemSave(const RecordStore& store, const std::exception& e) {
    Log::Info(e);
    const String location = RecordStore::GetLocation(RecordStore::GetFileName(RS_SYSTEM, RSSYS_SYSSAVE));
    if (IsReadRefusal(e)) {
        unreadRecords_ |= 1 << RSSYS_SYSSAVE;
        saveNotices_.Add(
            {u"システムセーブを読めませんでした：\n<0>\n<1>\n壊れてはいないので、そのまま置いてあります。"
             u"\nセーブの一覧は読めたゲームから作りました。",
             {location, ExceptionMessage(e)}});
        return;
    }
    Swallow(e);
    if (const String aside = SetAsideOrHold(store, RSSYS_SYSSAVE); aside.IsEmpty()) {
        saveNotices_.Add(
            {u"システムセーブが壊れていました：\n<0>\nそばに残せませんでした（<1>）。そのまま置いてあります。"
             u"\nセーブの一覧は読めたゲームから作りました。",
             {location, holdReason_}});
    } else {
        saveNotices_.Add(
            {u"システムセーブが壊れていました：\n<0>\nそばに<1>として残し、\nセーブの一覧を作り直しました。",
             {location, aside}});
    }
}

// The summaries come from the records themselves.
void AppData::RebuildSystemSave(const RecordStore& store) {
    for (const int slot : {0, 1}) {
        for (const bool automatic : {false, true}) RebuildSummary(store, slot, automatic);
    }
    SaveSystem();
}

// A deleted game leaves no record, so a record beside a slot that the system save calls empty is one whose summary
// was never written: the game was cut off between the two writes of a save. A summary that differs from a record that
// reads is one that such a cut left behind, from the game before.
void AppData::RestoreUnwrittenSummaries(const RecordStore& store) {
    bool restored = false;
    for (const int slot : {0, 1}) {
        for (const bool automatic : {false, true}) {
            const int& date = sysSave_->ints[(automatic ? SYSSAVEI_AUTO1_DATE : SYSSAVEI_SAVE1_DATE) + slot];
            if (date != -1) {
                restored = FollowRecord(store, slot, automatic) || restored;
                continue;
            }
            RebuildSummary(store, slot, automatic);
            restored = restored || date != -1;
        }
    }
    if (restored) SaveSystem();
}

// True when the summary changed. A record that does not read is left to the load, which tells the player.
bool AppData::FollowRecord(const RecordStore& store, int slot, bool automatic) {
    const int dateIndex = (automatic ? SYSSAVEI_AUTO1_DATE : SYSSAVEI_SAVE1_DATE) + slot;
    const int nameIndex = (automatic ? SYSSAVES_AUTO1_NAME : SYSSAVES_SAVE1_NAME) + slot;
    const int moneyIndex = (automatic ? SYSSAVES_AUTO1_MONEY : SYSSAVES_SAVE1_MONEY) + slot;
    const int date = sysSave_->ints[dateIndex];
    const String name = sysSave_->strs[nameIndex];
    const String money = sysSave_->strs[moneyIndex];
    try {
        if (!ReadSummary(store, slot, automatic)) return false;
    } catch (const std::exception& e) {
        Log::Info(e);
        return false;
    }
    return sysSave_->ints[dateIndex] != date || sysSave_->strs[nameIndex] != name ||
           sysSave_->strs[moneyIndex] != money;
}

bool AppData::ReadSummary(const RecordStore& store, int slot, bool automatic) {
    const int record = GameRecordOf(slot, automatic);
    const Bytes payload = store.ReadRecord(record);
    if (payload.Length() == 0) return false;
    CheckRecordKind(record, payload);
    Property save(defSaveP_, defSaveI_, defSaveL_, defSaveS_, defSaveB_);
    save.Load(payload);
    UpdateSummary(save, slot, automatic);
    return true;
}

// A record that is there but cannot be used is kept aside, since the title would show its slot as empty and a new
// game there would write over it. One that could not be read stays, for another start to offer.
void AppData::RebuildSummary(const RecordStore& store, int slot, bool automatic) {
    const int record = GameRecordOf(slot, automatic);
    const String location = RecordStore::GetLocation(RecordStore::GetFileName(RS_SYSTEM, record));
    try {
        ReadSummary(store, slot, automatic);
    } catch (const std::exception& e) {
        Log::Info(e);
        if (IsReadRefusal(e)) {
            unreadRecords_ |= 1 << record;
            saveNotices_.Add(
                {u"読めないセーブ：\n<0>\n<1>\n壊れてはいないので、そのまま置いてあります。"
                 u"読めるようになれば、また選べます。\n"
                 u"このスロットで新しいゲームを始めると、先に<2>としてそばに移します。",
                 {location, ExceptionMessage(e),
                  Concat(RecordStore::GetFileName(RS_SYSTEM, record), u'-', UNREAD_LABEL)}});
            return;
        }
        Swallow(e);
        if (const String aside = SetAsideOrHold(store, record); aside.IsEmpty()) {
            saveNotices_.Add({u"壊れたセーブ：\n<0>\nそばに残せませんでした（<1>）。そのまま置いてあります。",
                              {location, holdReason_}});
        } else {
            saveNotices_.Add({u"壊れたセーブ：\n<0>\nそばに<1>として残しました。", {location, aside}});
        }
    }
}

// Whatever keeps the record from being renamed, a refusing disk in either mode of the store or a lack of free names,
// leaves it where it is.
String AppData::SetAsideOrHold(const RecordStore& store, int record) {
    try {
        return store.SetAside(record);
    } catch (const std::system_error& e) {
        Log::Info(e);
        holdReason_ = ExceptionMessage(e);
    } catch (const NotPermitException& e) {
        Log::Info(e);
        holdReason_ = ExceptionMessage(e);
    } catch (const IOException& e) {
        Log::Info(e);
        holdReason_ = ExceptionMessage(e);
    }
    heldRecords_ |= 1 << record;
    return u"";
}

// An unread record may be whole. A game is kept aside under a name of its own before a new one takes its slot; the
// system save stays as it is, and the list of saves is made again at each start until it reads.
void AppData::KeepHeldRecordAside(int record) {
    const int bit = 1 << record;
    if ((heldRecords_ & bit) != 0) {
        RecordStore(RS_SYSTEM).SetAside(record);
        heldRecords_ &= ~bit;
    }
    if ((unreadRecords_ & bit) == 0) return;
    if (record == RSSYS_SYSSAVE) throw IOException(u"the system save could not be read, and stays as it is");
    RecordStore(RS_SYSTEM).SetAside(record, UNREAD_LABEL);
    unreadRecords_ &= ~bit;
}

bool AppData::LoadServiceBlocks(const RecordStore& store) {
    const Bytes blocks = sysSave_->bins[SYSSAVEB_SERVICE];
    if (!blocks || blocks.Length() == 0) return true;
    try {
        ByteArrayInputStream stream(blocks);
        TavroBase::GetInstance().OnLoad(stream);
        return true;
    } catch (const std::exception& e) {
        Log::Info(e);
        const String location = RecordStore::GetLocation(RecordStore::GetFileName(RS_SYSTEM, RSSYS_SYSSAVE));
        if (const String aside = SetAsideOrHold(store, RSSYS_SYSSAVE); aside.IsEmpty()) {
            saveNotices_.Add(
                {u"フレンドのデータが壊れていました：\n<0>\n<1>\nシステムセーブをそばに残せませんでした"
                 u"（<2>）。\n読めなかったデータは新しく始めます。",
                 {location, ExceptionMessage(e), holdReason_}});
        } else {
            saveNotices_.Add(
                {u"フレンドのデータが壊れていました：\n<0>\n<1>\nシステムセーブをそばに<2>として残し、"
                 u"\n読めなかったデータを新しく始めました。",
                 {location, ExceptionMessage(e), aside}});
        }
        return false;
    }
}

Bytes AppData::ServiceBlocks() const {
    ByteArrayOutputStream os;
    TavroBase::GetInstance().OnWrite(os);
    return os.ToByteArray();
}

void AppData::SaveSystem() {
    try {
        KeepHeldRecordAside(RSSYS_SYSSAVE);
        sysSave_->bins[SYSSAVEB_SERVICE] = ServiceBlocks();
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
    } catch (const NotPermitException& e) {  // the same refusal in the store's plain-file mode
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
