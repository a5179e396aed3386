// The service client's state, its login and its requests.
#include "framework/system/TavroBase.h"

#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/compat/JDate.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JLocale.h"
#include "framework/compat/JLong.h"
#include "framework/compat/JString.h"
#include "framework/compat/StringEx.h"
#include "framework/io/Http.h"
#include "framework/io/RequestFailure.h"
#include "framework/native/TavroPlugin.h"
#include "framework/system/NotifyManager.h"
#include "framework/util/ClockTime.h"
#include "framework/util/Log.h"
#include "framework/util/SecureString.h"
#include "framework/util/StringUtil.h"
#include "platform/Device.h"
#include "platform/Settings.h"

namespace {

constexpr int CLOCK_PRECISION_MILLIS = 10;
constexpr const char16_t* LANG_PACK_SCRIPT = u"com/cgi/langpack.php";

enum LoginLine { LOGIN_VERSION, LOGIN_TIME, LOGIN_USER_ID, LOGIN_FRIEND_ID, LOGIN_PACKAGE_ID, LOGIN_ARGUMENTS = 6 };

// Stands by until the game has registered its service object.
class TavroDummy : public TavroBase {
public:
    TavroDummy() { LoadAppList(); }
    void Save() override {}
    void SaveAll() override {}
};

class RetryScope {
public:
    explicit RetryScope(bool retry) { Http::SetRetryEnable(retry || previous_); }
    ~RetryScope() { Http::SetRetryEnable(previous_); }

private:
    const bool previous_ = Http::IsRetryEnable();
};

int ParseArgument(const String& text) {
    if (!text.StartsWith(u"0x")) return JInteger::TryParseInt(text).value_or(0);
    try {
        return JInteger::ParseInt(text.Substring(2), 16);
    } catch (const Exception&) {
        return 0;  // an argument need not be a number
    }
}

String LangPackQuery(const String& mode, const String& file, int ver, int hash) {
    return Concat(TavroBase::MakeQuery(u"mode", mode), TavroBase::MakeQuery(u"file", file),
                  TavroBase::MakeQuery(u"ver", ver), TavroBase::MakeQuery(u"hash", hash));
}

String WithoutBlanks(const String& name) {
    return name.Replace(u" ", u"").Replace(u"\u3000", u"");
}

}  // namespace

String TavroBase::AccessCount::ToString() const {
    return Concat(name_, value_ >= 0 ? u"+" : u"", value_);
}

TavroBase::ConnectObject::ConnectObject(TavroBase& base) : HttpObject(false), base_(&base) {
    const std::lock_guard guard(base.connectsLock_);
    base.connects_.Add(this);
}

void TavroBase::ConnectObject::Dispose() {
    const std::lock_guard guard(base_->connectsLock_);
    base_->connects_.RemoveElement(this);
}

TavroBase::TavroBase() : userId_(New<SecureString>()), friendId_(New<SecureString>()) {
    const std::string& host = platform::Settings::Current().serviceHost;
    if (!host.empty()) host_ = New<SecureString>(String::FromUtf8(host));
}

TavroBase::~TavroBase() = default;

TavroBase& TavroBase::GetInstance() {
    if (TavroBase* const registered = instance_) return *registered;
    // No lock is held while it is made, because reading its app list may wait for the UI thread.
    static std::atomic<TavroBase*> dummy_ = nullptr;
    if (!dummy_) {
        auto made = std::make_unique<TavroDummy>();
        TavroBase* none = nullptr;
        if (dummy_.compare_exchange_strong(none, made.get())) return *made.release();
    }
    return *dummy_;
}

Array<Bytes> TavroBase::Connect(const std::optional<String>& cgi, const Bytes& send, bool split, bool autoLogin) {
    TavroBase& client = GetInstance();
    Array<Bytes> records;
    if (cgi) {
        if (autoLogin && !client.IsLogin()) client.ConnectLogin(false, false);
        records = client.HttpConnect(client.MakeUrl(*cgi, send), send, true, split);
    }
    if (autoLogin) client.Connected(cgi, send, split);
    return records;
}

Bytes TavroBase::Connect(const std::optional<String>& cgi, const Bytes& send) {
    const Array<Bytes> records = Connect(cgi, send, false, true);
    return records && records.Length() > 0 ? records[0] : nullptr;
}

Bytes TavroBase::HttpConnect(const String& url, const Bytes& send, bool check) {
    return HttpConnect(url, send, check, false)[0];
}

Array<Bytes> TavroBase::HttpConnect(const String& url, const Bytes& send, bool check, bool split) {
    if (const Array<Bytes> stored = RegistConnectBatching(url, send, check, split)) return stored;
    if (ConnectObject* const connection = FindConnection()) return connection->Connect(url, send, check, split);
    return Http::Connect(url, send, check, split);
}

Ref<TavroBase::ConnectObject> TavroBase::ReadyConnection() {
    return New<ConnectObject>(*this);
}

TavroBase::ConnectObject* TavroBase::FindConnection() {
    const std::lock_guard guard(connectsLock_);
    for (ConnectObject* const connection : connects_) {
        if (connection->thread_ == std::this_thread::get_id()) return connection;
    }
    return nullptr;
}

int TavroBase::LastErrorCode() {
    const ConnectObject* const connection = FindConnection();
    return connection ? connection->GetErrorCode() : Http::GetErrorCode();
}

bool TavroBase::ConnectLogin(bool enforce, bool retry) {
    Array<String> lines;
    try {
        const RetryScope scope(retry);
        lines = CgiLogin(GetUserId(), JLocale::GetDefault().GetCountry(), TavroPlugin::GetPackageName(), u"0");
    } catch (const std::exception& e) {
        if (enforce || networkLevel_ >= 2 || (networkLevel_ == 1 && !CheckNetwork())) throw;
        IgnoreRequestFailure(e);
        return false;
    }
    SetSystemStartProgress(25);
    StoreLogin(lines);
    Save();
    login_ = true;
    Connect(std::nullopt);
    SetSystemStartProgress(50);
    return true;
}

Array<String> TavroBase::CgiLogin(const String& userid, const String& c, const String& pkg, const String& r) {
    const String cgi = Concat(u"login.php", MakeQuery(u"userid", userid), MakeQuery(u"c", c), MakeQuery(u"pkg", pkg),
                              MakeQuery(u"r", r));
    return StringUtil::Split(JString::New(HttpConnect(MakeUrl(cgi), nullptr, true)), u"\n");
}

// Everything is parsed first, so that a garbled reply leaves nothing of itself behind.
void TavroBase::StoreLogin(const Array<String>& lines) {
    const int version = JInteger::ParseInt(lines[LOGIN_VERSION]);
    const int64_t serverTime = JLong::ParseLong(lines[LOGIN_TIME]);
    JDate::CheckTime(serverTime);
    const int pkgId = JInteger::ParseInt(lines[LOGIN_PACKAGE_ID]);
    const String userId = lines[LOGIN_USER_ID];
    const String friendId = lines[LOGIN_FRIEND_ID];
    Array<String> arguments = arguments_;
    Array<int> argumentsInt = argumentsInt_;
    if (lines.Length() > LOGIN_ARGUMENTS) {
        arguments = StringUtil::Split(lines[LOGIN_ARGUMENTS], u",");
        argumentsInt = Array<int>(arguments.Length());
        std::ranges::transform(arguments, argumentsInt.begin(), ParseArgument);
    }

    pkgId_ = pkgId;
    latestVersion_ = version;
    {
        const std::lock_guard guard(idLock_);
        userId_->Set(userId);
        friendId_->Set(friendId);
    }
    arguments_ = arguments;
    argumentsInt_ = argumentsInt;
    ClockTime::SetTime(serverTime, CLOCK_PRECISION_MILLIS);
}

void TavroBase::Connected(const std::optional<String>& /*cgi*/, const Bytes& /*send*/, bool /*split*/) {
    for (const auto step :
         {&TavroBase::RegistPushId, &TavroBase::ConnectAccessCounter, &TavroBase::ExecuteConnectTask}) {
        try {
            (this->*step)();
        } catch (const std::exception& e) {
            Log::Info(e);
            IgnoreRequestFailure(e);
        }
    }
}

void TavroBase::RegistPushId() {
    const NotifyManager* const notify = NotifyManager::GetInstance();
    if (!notify || !notify->IsPushEnable()) return;
    const std::optional<String> id = TavroPlugin::GetGCMRegistrationId();
    if (!id || id->IsEmpty() || id == gcmId_) return;
    ConnectNotificationRegist(*id);
    gcmId_ = id;
}

void TavroBase::ConnectNotificationRegist(const String& gcmId) {
    const String cgi = Concat(u"notification.php", MakeQuery(u"friendid", GetFriendId()), MakeQuery(u"mode", u"regist"),
                              MakeQuery(u"gcmid", gcmId));
    HttpConnect(MakeUrl(cgi), nullptr, true, false);
}

void TavroBase::AccessCounter(int type, const String& name, int up, bool save) {
    std::vector<AccessCount>& counts = (type != 0 ? userCounter_ : accessCounter_).List();
    const auto found = std::ranges::find(counts, name, &AccessCount::name_);
    if (found == counts.end()) counts.push_back({name, up});
    else found->value_ += up;
    if (!save) return;
    try {
        Save();
    } catch (const std::exception& e) {
        Swallow(e);
    }
}

void TavroBase::ConnectAccessCounter() {
    if (!login_) return;
    UploadCounter(accessCounter_, u"counter.php", MakeQuery(u"pkg", TavroPlugin::GetPackageName()));
    UploadCounter(userCounter_, u"user_counter.php", u"");
}

void TavroBase::UploadCounter(Vector<AccessCount>& counter, const String& script, const String& moreQuery) {
    if (counter.IsEmpty()) return;
    const Vector<AccessCount> sent = std::exchange(counter, {});
    String values;
    for (const AccessCount& count : sent) values += Concat(values.IsEmpty() ? u"" : u",", count.ToString());
    try {
        HttpConnect(MakeUrl(Concat(script, MakeQuery(u"values", values), moreQuery)), nullptr, true);
        Save();
    } catch (const std::exception& e) {
        Log::Info(e);
        counter = sent;
        throw;
    }
}

void TavroBase::ConnectTime() {
    ClockTime::SetTime(JLong::ParseLong(CgiTime()), CLOCK_PRECISION_MILLIS);
}

String TavroBase::CgiTime() {
    return JString::New(HttpConnect(MakeUrl(u"time.php"), nullptr, true));
}

Array<Bytes> TavroBase::ConnectLangPack(const String& query, const Bytes& send, bool split) {
    const String server = GetCommonServer();
    // Without a server the bare path fails at once as a request, which leaves an error text for the player.
    if (server.IsEmpty()) return GetInstance().HttpConnect(LANG_PACK_SCRIPT, send, true, split);
    return Connect(Concat(server, LANG_PACK_SCRIPT, query), send, split, true);
}

bool TavroBase::ConnectLangPackCheck(const String& file, int ver, int hash) {
    const Bytes reply = ConnectLangPack(LangPackQuery(u"check", file, ver, hash), nullptr, false)[0];
    return JInteger::ParseInt(JString::New(reply)) == 1;
}

void TavroBase::ConnectLangPackSet(const String& file, int ver, int hash, const String& data) {
    ConnectLangPack(LangPackQuery(u"set", file, ver, hash), StringEx::GetBytes(data), false);
}

void TavroBase::ConnectLangPackWeb(const String& file, const std::optional<String>& copyFile) {
    String url = Concat(GetCommonServer(), LANG_PACK_SCRIPT, u"?file=", WithoutBlanks(file));
    if (copyFile) url += Concat(u"&file2=", WithoutBlanks(*copyFile));
    Canvas::OpenBrowser(url);
}

Array<Bytes> TavroBase::ConnectLangPackLib() {
    const String query = Concat(MakeQuery(u"mode", u"lib"), MakeQuery(u"lang", JLocale::GetDefault().ToString()));
    return ConnectLangPack(query, nullptr, true);
}

Array<Bytes> TavroBase::ConnectLineupList(const String& time) {
    const String cgi = Concat(u"lineup.php", MakeQuery(u"mode", u"list"), MakeQuery(u"time", time));
    const Array<Bytes> records = Connect(cgi, nullptr, true, false);
    return records.Length() > 0 ? records : nullptr;
}

Array<Bytes> TavroBase::ConnectLineupImage(const String& files) {
    return Connect(Concat(u"lineup.php", MakeQuery(u"mode", u"img"), MakeQuery(u"files", files)), nullptr, true, false);
}

void TavroBase::SetReserveSave(bool all) {
    reserveSave = std::max(reserveSave.load(), all ? RESERVE_SAVE_ALL : RESERVE_SAVE);
}

void TavroBase::SetGameState(bool playing) {
    if (playing == std::exchange(isPlaying_, playing)) return;
    NotifyManager* const notify = NotifyManager::GetInstance();
    if (!notify) return;
    if (playing) notify->DoCancel();
    else notify->DoNotify();
}

void TavroBase::SetSystemStartProgress(int progress) {
    prgStart_[0] = std::max(prgStart_[0], std::min(progress, 100));
}

bool TavroBase::CheckNetwork() {
    return platform::device::IsNetworkReachable();
}

bool TavroBase::CheckUserId() const {
    return !GetUserId().IsEmpty();
}

String TavroBase::GetUserId() const {
    const std::lock_guard guard(idLock_);
    return userId_->Get();
}

String TavroBase::GetFriendId() const {
    const std::lock_guard guard(idLock_);
    return friendId_->Get();
}

int TavroBase::GetLatestVersion() const {
    return latestVersion_ != 0 ? latestVersion_ : appliVersion_;
}
