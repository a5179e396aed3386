#include "framework/system/AnalyticsTracker.h"

#include <atomic>
#include <mutex>

#include "framework/cfg/Config.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JLocale.h"
#include "framework/compat/JLong.h"
#include "framework/compat/JRandom.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/JThread.h"
#include "framework/io/HttpObject.h"
#include "framework/io/RequestFailure.h"
#include "framework/native/TavroPlugin.h"
#include "framework/native/UiCall.h"
#include "framework/util/ClockTime.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

namespace {

using Hit = AnalyticsTracker::AnalyticsData;

constexpr const char* PREFERENCE = "_AnalyticsTracker";
constexpr const char16_t* FORMAT_VERSION = u"1";
constexpr const char16_t* DEFAULT_TRACKING_ID = u"TV-00000000-1";
constexpr FixedArray<const char16_t*, 8> HIT_TYPES = {u"pageview", u"screenview", u"event",     u"transaction",
                                                      u"item",     u"social",     u"exception", u"timing"};

std::mutex lock_;              // never held while waiting for the UI thread or the network
Vector<Hit> analyticsBuffer_;  // oldest first; only the sender takes hits out
std::atomic<bool> sending_ = false;
std::atomic<bool> isSetup_ = false;

void Enqueue(const Hit& hit) {
    const std::lock_guard guard(lock_);
    analyticsBuffer_.Add(hit);
}

std::optional<String> FirstUrl() {
    const std::lock_guard guard(lock_);
    return analyticsBuffer_.IsEmpty() ? std::nullopt : std::optional(analyticsBuffer_[0].Url);
}

void SettleFirst(bool sent) {
    const std::lock_guard guard(lock_);
    if (sent) analyticsBuffer_.RemoveElementAt(0);
    else ++analyticsBuffer_[0].Retry;
}

void RestoreQueue(const String& saved) {
    for (const String& line : StringUtil::Split(saved.Substring(1), u"\n")) {
        const Array<String> fields = StringUtil::Split(line, u"\t");
        Enqueue({fields[0], JInteger::ParseInt(fields[1]), JLong::ParseLong(fields[2])});
    }
}

String QueueAsText() {
    const std::lock_guard guard(lock_);
    String text = FORMAT_VERSION;
    for (int i = 0; i < analyticsBuffer_.Size(); ++i) {
        const Hit& hit = analyticsBuffer_[i];
        text += Concat(i > 0 ? u"\n" : u"", hit.Url, u"\t", hit.Retry, u"\t", hit.Date);
    }
    return text;
}

String MakePath(bool packageName, ArrayView<String> parts) {
    String path;
    for (int i = 0; i < parts.Length(); ++i) path += Concat(i > 0 ? u"/" : u"", parts[i]);
    if (!path.StartsWith(u"/")) path = Concat(u"/", path);
    return packageName ? Concat(u"/", TavroPlugin::GetPackageName(), path) : path;
}

bool Send(const String& url) {
    try {
        HttpObject(false).Connect(url, nullptr, false, false, HttpObject::MAX_REPLY_UNREAD);
        return true;
    } catch (const std::exception& e) {
        Log::Info(e);
        IgnoreRequestFailure(e);
        return false;
    }
}

}  // namespace

void AnalyticsTracker::Setup() {
    if (platform::Settings::Current().analyticsHost.empty() || isSetup_.exchange(true)) return;
    try {
        const String saved = String::FromUtf8(platform::preferences::GetString(PREFERENCE));
        if (saved.IsEmpty()) TrackFirstStart();
        else RestoreQueue(saved);
        DispatchPageView();
    } catch (const std::exception& e) {
        Swallow(e);
    }
}

void AnalyticsTracker::TrackFirstStart() {
    const String referrer = TavroPlugin::GetInstallReferrer(std::nullopt).value_or(u"");
    if (!referrer.IsEmpty()) {
        TrackPageView(true, DEFAULT_TRACKING_ID, {u"referrer", referrer});
    } else if (IsOnDevice() && !Config::DEBUG) {
        TrackPageView(true, DEFAULT_TRACKING_ID, {u"noreferrer", JLocale::GetDefault().ToString()});
    }
    Save();  // even an empty queue marks the first start as past
}

void AnalyticsTracker::TrackPageView(bool packageName, const String& id, ArrayView<String> p) {
    if (!isSetup_) return;
    const platform::Settings& settings = platform::Settings::Current();
    const int cacheBuster = JRandom(JSystem::CurrentTimeMillis()).NextInt();
    const String url =
        Concat(String::FromUtf8(settings.analyticsHost), u"/collect?&v=", 1, u"&tid=", id, u"&cid=", MakeClientId(),
               u"&t=", HIT_TYPES[0], u"&dl=", Encode(String::FromUtf8(settings.portal)), u"&an=", GetApplicationName(),
               u"&dp=", Encode(MakePath(packageName, p)), u"&z=", cacheBuster);
    Enqueue({url, 0, ClockTime::GetTime()});
    Save();
}

void AnalyticsTracker::DispatchPageView() {
    if (!isSetup_ || !FirstUrl() || Config::MOBILE_EDITOR || sending_.exchange(true)) return;
    New<JThread>(std::function(Run))->Start();
}

bool AnalyticsTracker::IsSending() {
    return sending_;
}

void AnalyticsTracker::Reset() {
    const std::lock_guard guard(lock_);
    if (sending_) return;
    analyticsBuffer_.RemoveAllElements();
    isSetup_ = false;
}

void AnalyticsTracker::Run() {
    while (const std::optional<String> url = FirstUrl()) {
        const bool sent = Send(*url);
        SettleFirst(sent);
        Save();
        if (!sent) break;
    }
    sending_ = false;
}

void AnalyticsTracker::Save() {
    if (!isSetup_) return;
    try {
        OnUiThread([] {
            platform::preferences::SetString(PREFERENCE, QueueAsText().ToUtf8());
            platform::preferences::Save();
        });
    } catch (const ThreadInterruptedException&) {
        // The application is quitting; the queue as last saved is sent at the next start.
    } catch (const std::exception& e) {
        Swallow(e);
    }
}

String AnalyticsTracker::MakeClientId() {
    return String::FromUtf8(platform::device::RandomUuid());
}

String AnalyticsTracker::Encode(const String& url) {
    constexpr std::string_view UNRESERVED = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!~*'()";
    constexpr const char16_t* HEX = u"0123456789ABCDEF";
    String encoded;
    for (const unsigned char byte : url.ToUtf8()) {
        if (UNRESERVED.find(static_cast<char>(byte)) != std::string_view::npos) encoded += static_cast<char16_t>(byte);
        else encoded += Concat(u'%', HEX[byte >> 4], HEX[byte & 15]);
    }
    return encoded;
}

String AnalyticsTracker::GetApplicationName() {
    const String package = TavroPlugin::GetPackageName();
    return package.Substring(package.LastIndexOf(u'.') + 1);
}
