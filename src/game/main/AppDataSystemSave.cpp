// The system save: what outlives a single game.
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

bool AppData::LoadSystem() {
    const RecordStore store(RS_SYSTEM);
    if (store.GetNumRecords() == 0) return false;

    const Bytes payload = store.ReadRecord(RSSYS_SYSSAVE);
    InitSystemSaveData();
    // It is empty when a first start made the records but did not get as far as writing this one.
    if (payload.Length() > 0) sysSave_->Load(payload);
    return true;
}

void AppData::SaveSystem() {
    try {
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
