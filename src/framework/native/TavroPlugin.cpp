// Start-up, and what the screen and the device are like.
#include "framework/native/TavroPlugin.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "framework/cfg/Config.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JSystem.h"
#include "framework/native/AdMobPlugin.h"
#include "framework/native/JavaPlugin.h"
#include "framework/native/UiCall.h"
#include "framework/panel/FepPanel.h"
#include "platform/Engine.h"
#include "platform/Window.h"

namespace {

// The last engine version that does not report the status bar.
constexpr int LAST_VERSION_WITHOUT_STATUS_BAR = 529;

// An answer that is asked for once. A question that fails is asked again the next time.
template <class T>
class Cached {
public:
    // Two threads that both find nothing will both ask, and the later answer stays. That is
    // harmless only while `ask` has no side effects.
    T Get(T (*ask)()) {
        if (const std::optional<T> known = Peek()) return *known;
        const T answer = OnUiThread(ask);  // not under the lock, which the UI thread may need meanwhile
        Set(answer);
        return answer;
    }

    // Returns a copy, so the caller can go on using it after another thread has changed or cleared
    // the value.
    std::optional<T> Peek() {
        const std::lock_guard guard(lock_);
        return value_;
    }

    // Setting nullopt forgets the answer and makes the next Get ask again.
    void Set(const std::optional<T>& value) {
        const std::lock_guard guard(lock_);
        value_ = value;
    }

private:
    std::mutex lock_;
    std::optional<T> value_;
};

// The last ratio together with both inputs it was worked out from; it is reused only when both
// still match.
struct ScaleRatio {
    Int2 request;
    Int2 appSize;
    float ratio = 0;
};

Cached<bool> isTablet_;
Cached<int> systemBarHeight_;
Cached<int> statusBarPosition_;
Cached<int> appWidth_;
Cached<int> appHeight_;
Cached<String> release_;
Cached<String> packageName_;
Cached<ScaleRatio> scaleRatio_;
// The last canvas size seen with no text panel open; 0 until there has been one.
std::atomic<int> lastCanvasWidth_ = 0;
std::atomic<int> lastCanvasHeight_ = 0;

platform::Window& Screen() {
    return platform::Window::Current();
}

// While a panel is open the stored size is returned and not updated, so a layout does not jump
// when the screen changes under the panel.
int FrozenDuringInput(std::atomic<int>& last, int current) {
    if (!FepPanel::Current()) last = current;
    return last;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Walks the "key=value" pairs joined by "&"; the first match wins. For "utm_source=web&id=7" and
// "id", the first pair ends at 14, the second starts at 15 and has no "&" after it, so its value
// runs to the end: "7". Keys are trimmed before comparing, values are returned as they stand.
std::optional<String> FindReferrerValue(const String& referrer, const String& key) {
    for (int position = 0; position < referrer.Length();) {
        const int equals = referrer.IndexOf(u'=', position);
        if (equals < 0) break;
        int end = referrer.IndexOf(u'&', equals);
        if (end < 0) end = referrer.Length();
        if (referrer.Substring(position, equals).Trim() == key) return referrer.Substring(equals + 1, end);
        position = end + 1;
    }
    return std::nullopt;
}

}  // namespace

void TavroPlugin::Init(int language, bool log) {
    JavaPlugin::Init();
    AdMobPlugin::Init();
    TellDevice(&DeviceBridge::Init, language, log);
}

void TavroPlugin::Finish() {
    TellDevice(&DeviceBridge::Finish);
}

int TavroPlugin::GetWidth() {
    return OnUiThread([] { return FrozenDuringInput(lastCanvasWidth_, Screen().Width()); });
}

int TavroPlugin::GetHeight() {
    return OnUiThread([] { return FrozenDuringInput(lastCanvasHeight_, Screen().Height()); });
}

bool TavroPlugin::IsFullscreen() {
    return OnUiThread([] { return Screen().IsFullscreen(); });
}

// With Config::FULLSCREEN set the mode is fixed and requests are ignored. Otherwise the window
// changes before the device is told.
void TavroPlugin::Fullscreen(bool enable) {
    if (Config::FULLSCREEN) return;
    OnUiThread([enable] {
        Screen().SetFullscreen(enable);
        TellDevice(&DeviceBridge::Fullscreen, enable);
    });
}

// Under MOBILE_EDITOR the stored size is dropped at each call, so the answer follows a change of
// size; elsewhere it stays until ResetResolution or UpdateAppSize changes it.
int TavroPlugin::GetAppWidth() {
    if (Config::MOBILE_EDITOR) appWidth_.Set(std::nullopt);
    return appWidth_.Get(_getAppWidth);
}

int TavroPlugin::GetAppHeight() {
    if (Config::MOBILE_EDITOR) appHeight_.Set(std::nullopt);
    return appHeight_.Get(_getAppHeight);
}

// Only the device's answer needs converting; the window's own size is used as it is.
int TavroPlugin::_getAppWidth() {
    return IsOnDevice() ? FromDevicePixels(DeviceBridge::Get().GetAppWidth()) : Screen().Width();
}

int TavroPlugin::_getAppHeight() {
    return IsOnDevice() ? FromDevicePixels(DeviceBridge::Get().GetAppHeight()) : Screen().Height();
}

// Follows a rotation by swapping the stored sides instead of asking again. With 1280 by 720 stored
// and a screen that is now taller than wide, it stores 720 by 1280. Nothing happens until both
// sides are known, or while the orientation agrees; a square counts as wide.
void TavroPlugin::UpdateAppSize() {
    const std::optional<int> width = appWidth_.Peek();
    const std::optional<int> height = appHeight_.Peek();
    if (!width || !height || (Screen().Width() < Screen().Height()) == (*width < *height)) return;
    appWidth_.Set(height);
    appHeight_.Set(width);
}

void TavroPlugin::ResetResolution() {
    appWidth_.Set(std::nullopt);
    appHeight_.Set(std::nullopt);
}

float TavroPlugin::GetScaleRatio(int width, int height) {
    const Int2 request = {width, height};
    const Int2 appSize = {GetAppWidth(), GetAppHeight()};
    if (const std::optional<ScaleRatio> last = scaleRatio_.Peek()) {
        if (last->request == request && last->appSize == appSize) return last->ratio;
        // Under a text panel the picture keeps its scale, whatever happens to the app area.
        const float scaleRatioBase = static_cast<float>(last->request[0]) * 100 / last->ratio;
        // If the last request was 960 wide at 150, the base is 640, and a request of that width
        // gets 150 again even though the app area has shrunk. The result is not stored, so the
        // entry from before the panel stays the reference. The check on the base prevents a
        // division by zero.
        if (FepPanel::Current() && scaleRatioBase > 0) return static_cast<float>(width * 100) / scaleRatioBase;
    }
    const float ratio = OnUiThread([&] {
        // Both factors are percentages, hence the division by 100: 150 from the device at a
        // resolution scale of 50 gives 75.
        if (IsOnDevice()) return DeviceBridge::Get().GetScaleRatio(width, height) * ResolutionScaleRatio() / 100;
        return std::min(static_cast<float>(appSize[0] * 100) / static_cast<float>(width),
                        static_cast<float>(appSize[1] * 100) / static_cast<float>(height));
    });
    scaleRatio_.Set(ScaleRatio{request, appSize, ratio});
    return ratio;
}

int TavroPlugin::GetSystemBarHeight() {
    return systemBarHeight_.Get(_getSystemBarHeight);
}

int TavroPlugin::_getSystemBarHeight() {
    return FromDevicePixels(AskDevice(&DeviceBridge::GetSystemBarHeight, 0));
}

// Not cached, unlike the system bar's height, so each call sees the bar as it is now.
int TavroPlugin::GetStatusBarHeight() {
    return OnUiThread(_getStatusBarHeight);
}

// Engine versions up to 5.2.9 answer 0 without asking the device, and a negative height is raised
// to 0.
int TavroPlugin::_getStatusBarHeight() {
    if (GetMobileVarsion() <= LAST_VERSION_WITHOUT_STATUS_BAR) return 0;
    return std::max(0, FromDevicePixels(AskDevice(&DeviceBridge::GetStatusBarHeight, 0)));
}

int TavroPlugin::GetStatusBarPosition() {
    return statusBarPosition_.Get(_getStatusBarPosition);
}

int TavroPlugin::_getStatusBarPosition() {
    return AskDevice(&DeviceBridge::GetStatusBarPosition, 0);
}

bool TavroPlugin::IsTablet() {
    return isTablet_.Get(_isTablet);
}

bool TavroPlugin::_isTablet() {
    return AskDevice(&DeviceBridge::IsTablet, false);
}

String TavroPlugin::GetRelease() {
    return release_.Get(_getRelease);
}

String TavroPlugin::_getRelease() {
    return AskDevice(&DeviceBridge::GetRelease, u"5.0");
}

// Keeps digits and dots and drops the rest, so "4.4W" gives "4.4". A release name without either,
// such as a single letter, gives "7.0".
String TavroPlugin::GetReleaseNumber() {
    String number;
    for (const char16_t c : GetRelease()) {
        if (IsDigit(c) || c == u'.') number += c;
    }
    return number.IsEmpty() ? u"7.0" : number;
}

// Dots are skipped and the first other character ends the number, so "5.4.0f3" gives 540. The
// comparison with LAST_VERSION_WITHOUT_STATUS_BAR needs all three parts: "5.3" would read as 53.
// Worked out once, since the version cannot change while running.
int TavroPlugin::GetMobileVarsion() {
    static const int mobileVarsion_ = [] {
        String digits;
        for (const char16_t c : String::FromUtf8(platform::Engine::VERSION)) {
            if (IsDigit(c)) digits += c;
            else if (c != u'.') break;
        }
        return JInteger::ParseInt(digits);
    }();
    return mobileVarsion_;
}

String TavroPlugin::GetPackageName() {
    return packageName_.Get(_getPackageName);
}

String TavroPlugin::_getPackageName() {
    return AskDevice(&DeviceBridge::GetPackageName, u"");
}

Int2 TavroPlugin::GetBatteryInfo() {
    return AskDevice(&DeviceBridge::GetBatteryInfo, {0, 0});
}

int64_t TavroPlugin::GetClockTime() {
    return OnUiThread([] { return IsOnDevice() ? DeviceBridge::Get().GetClockTime() : JSystem::CurrentTimeMillis(); });
}

// True means that there is a device to tell, not that it accepted the time.
bool TavroPlugin::SetClockTime(int64_t time, int precision) {
    TellDevice(&DeviceBridge::SetClockTime, time, precision);
    return IsOnDevice();
}

void TavroPlugin::Vibrator(const Array<int64_t>& pattern) {
    TellDevice(&DeviceBridge::Vibrator, pattern);
}

// Lower-cased first, because the extension is usually spelt "GL_OES_depth24". Off the device,
// support is assumed.
bool TavroPlugin::SupportsDepth24() {
    return OnUiThread(
        [] { return !IsOnDevice() || DeviceBridge::Get().GetGlExtensions().ToLower().Contains(u"gl_oes_depth24"); });
}

// A missing referrer and a key that it does not contain both come back absent, so the caller
// cannot tell them apart.
std::optional<String> TavroPlugin::GetInstallReferrer(const std::optional<String>& key) {
    const std::optional<String> referrer = AskDevice(&DeviceBridge::GetInstallReferrer, std::nullopt);
    return referrer && key ? FindReferrerValue(*referrer, *key) : referrer;
}
