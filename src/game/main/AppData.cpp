// The singleton and its start-up.
#include "game/main/AppData.h"

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/JThread.h"
#include "framework/io/AssetReader.h"
#include "framework/io/RecordStore.h"
#include "framework/io/Storage.h"
#include "framework/util/Encrypter.h"
#include "framework/util/Log.h"
#include "game/form/BootForm.h"
#include "game/form/GameForm.h"
#include "game/form/TitleForm.h"
#include "game/main/SaveKey.h"
#include "game/surface/SurfaceManager.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"

const Array<Array<String>> AppData::RSFILENAMESS = {
    {u"system", u"save1", u"save2"},
    {u"test", u"common", u"image", u"human", u"monster", u"weapon", u"effect", u"common2", u"map", u"event", u"xls",
     u"title", u"sound"},
};

const Array<String> AppData::strDatFileName_ = {u"data1", u"data2", u"data3", u"data4",
                                                u"data5", u"data6", u"data7", u"data8"};

namespace {

constexpr int ASSET_CHECKSUM_NUM = 30;
constexpr int GC_PAUSE_MILLIS = 100;

void ComposeServiceAddresses() {
    // Has to be set first, because the query shared by the three addresses below starts with it.
    AppData::CGI_COMMON_QUERY = Config::APPLI_TYPE == 0 ? u"uid=QRVXTZPKBWYS" : u"uid=1&sid=KM38";
    const String query = Concat(AppData::CGI_COMMON_QUERY, u"&pid=", AppData::PID, u"&ver=", AppData::APPLI_VERSION);
    AppData::CGI[AppData::CGI_RANKING] = Concat(u"ranking.php?", query);
    AppData::CGI[AppData::CGI_REGIST_SCORE] = Concat(u"regist_score.php?", query);
    AppData::CGI[AppData::CGI_GET_SCORE] = Concat(u"get_score.php?", query);
    // The + 1 keeps the slash, so "a/save.php" becomes "a/".
    AppData::URL = Config::URL_SP.Substring(0, Config::URL_SP.LastIndexOf(u"/save.php") + 1);
}

// After a failure the game runs with whatever the store can still do.
void OpenRecordStore() {
    try {
        RecordStore::SetPreferenceMode(true);
        // A store is created only when Setup returns false; an exception from any of these calls
        // is logged and start-up goes on.
        if (!RecordStore::Setup()) RecordStore::CreateRecordStore();
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

// Each integer with its low byte first.
Bytes ExpandSaveKey() {
    const Bytes key(SAVE_KEY.Length() * 4);
    // Byte i comes from integer i / 4, shifted down by 8 bits for each place: 0x11223344 becomes
    // 44 33 22 11. Another byte order would make another key.
    for (int i = 0; i < key.Length(); ++i) key[i] = static_cast<uint8_t>(SAVE_KEY[i / 4] >> (i % 4 * 8));
    return key;
}

void SetUpStorage() {
    OpenRecordStore();
    RecordStore::SetResourceFiles(AppData::RSFILENAMESS[AppData::RS_RESOURCE]);
    Storage::Setup(2, 8, u"ruvuduvaz/gelmir");
    Encrypter::SetEncryptionKey(ExpandSaveKey());
    RecordStore::PreferencesToFile();

    // DEBUG alone is not enough: with PTW also set, the reader gets the checksum array as it does
    // without DEBUG.
    const bool developerBuild = Config::DEBUG && !Config::PTW;
    AssetReader::SetSecurity(developerBuild ? nullptr : Array<int64_t>(ASSET_CHECKSUM_NUM), true);
}

}  // namespace

AppData& AppData::GetInstance() {
    if (!instance_) {
        // The pointer is set before Init runs, so a GetInstance call from inside Init finds the
        // object. Were Init called from the constructor, the pointer would still be null and such
        // a call would construct another.
        instance_ = new AppData;
        instance_->Init();
    }
    return *instance_;
}

AppData::AppData() = default;

AppData::~AppData() = default;

void AppData::Init() {
    udat_ = &UserData::GetInstance();
    canvas_ = &Canvas::GetInstance();
    // Without the property the model is an empty text, which IsSilentDevice does not count as
    // silent.
    platform_ = IApplication::GetProperty(u"microedition.platform").value_or(u"");
    // Comes before ComposeServiceAddresses, which reads the configuration. The storage is set up
    // before the forms are created.
    Config::Init(IApplication::GetProperty(u"MIDlet-Jar-URL"));
    ComposeServiceAddresses();
    SetUpStorage();

    SurfaceManager::Setup();
    frmBoot_ = New<BootForm>();
    frmTitle_ = New<TitleForm>();
    frmGame_ = New<GameForm>();
    camera = &Camera::GetInstance();
}

// Holds up the calling thread for about GC_PAUSE_MILLIS, so it does not belong in work done on
// each frame. An interruption only cuts the pause short.
void AppData::Gc() {
    JSystem::Gc();
    JThread::Yield();
    try {
        JThread::Sleep(GC_PAUSE_MILLIS);
    } catch (const ThreadInterruptedException&) {
        // The pause is only a courtesy.
    }
}

// The switch stops the output only; the caller has already built the text.
void AppData::Print(const String& str) {
    if (Config::PRINT) Log::Info(Concat(u"■", str));
}
