// The application's screen size, scale and orientation, and what it knows of the device.
#include <algorithm>
#include <cmath>

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/native/TavroPlugin.h"
#include "framework/util/DisplayMetrics.h"
#include "platform/Camera.h"

using platform::Engine;
using platform::Orientation;
using platform::Window;

namespace {

constexpr int DESIGN_SIZE = 240;
constexpr int GUI_PASSES_AFTER_RESOLUTION_CHANGE = 10;

// By orientation code, which counts quarter turns.
constexpr FixedArray<Orientation, 4> ORIENTATIONS = {Orientation::Portrait, Orientation::LandscapeRight,
                                                     Orientation::PortraitUpsideDown, Orientation::LandscapeLeft};

// Undoes a scale given in percent: 540 pixels at a ratio of 50 give 54000 / 50 = 1080. The ratio
// is the divisor, so it must not be 0.
float AtFullResolution(int pixels, float ratio) {
    return static_cast<float>(pixels * 100) / ratio;
}

}  // namespace

// One world unit is one pixel, with the origin at the bottom left.
void IApplication::SetUpCamera() {
    const Window& window = Window::Current();
    platform::Camera& camera = *platform::Camera::Main();
    // An orthographic size is half the visible height, hence the halving.
    camera.orthographicSize = static_cast<float>(window.Height() / 2);
    camera.position.x = static_cast<float>(window.Width() / 2);
    camera.position.y = static_cast<float>(window.Height() / 2);
}

void IApplication::OnScreenResize() {
    DisplayMetrics::Update();
    TavroPlugin::ResetResolution();
    SetUpCamera();
}

// Completes a change begun by SetResolutionScaleRatio once the window reports exactly the size
// asked for. Until then the old ratio stays in force, so that GetWidth2 and GetHeight2 do not
// divide the old size by the new ratio.
void IApplication::UpdateResolution() {
    TavroPlugin::UpdateAppSize();
    const Window& window = Window::Current();
    if (!changeResolution_ || window.Width() != changeResolutionWidth_ || window.Height() != changeResolutionHeight_) {
        return;
    }
    resolutionScaleRatio_ = changeResolutionScaleRatio_;
    OnScreenResize();
    resolutionChangedWait_ = GUI_PASSES_AFTER_RESOLUTION_CHANGE;
    changeResolution_ = false;
}

void IApplication::SetResolutionScaleRatio(float ratio) {
    // An unset maximum is NaN, which compares false with everything and so sets no limit.
    if (resolutionScaleMax_ < ratio) ratio = resolutionScaleMax_;
    RunOnUiThread([&] {
        // While a change is pending, the request is compared with the pending ratio: repeating it
        // does nothing, but going back to the ratio still in force counts as a change.
        if (ratio == (changeResolution_ ? changeResolutionScaleRatio_ : GetResolutionScaleRatio())) return;
        Window& window = Window::Current();
        // Goes by way of the full size: 540 pixels at 50, asked for 75, give 1080 and then 810.
        // The 0.01 makes up for float results just below a whole number.
        const auto scaled = [&](int pixels) {
            return ToInt(ratio * AtFullResolution(pixels, resolutionScaleRatio_) / 100 + 0.01f);
        };
        changeResolution_ = true;
        changeResolutionWidth_ = scaled(window.Width());
        changeResolutionHeight_ = scaled(window.Height());
        changeResolutionScaleRatio_ = ratio;
        window.SetResolution({changeResolutionWidth_, changeResolutionHeight_});
        UpdateResolution();
    });
}

// Rounds half the shorter side up to a multiple of 240, working in whole percent: a side of 1080
// gives 225, then the multiple 3, so 720 of 1080 pixels or about 66.7. A side of 200 would give
// 120 and is capped at 100.
float IApplication::GetHalfResolutionScaleRatio() const {
    const int side = std::min(GetWidth2(), GetHeight2());
    const int percent = side * 100 / (2 * DESIGN_SIZE);
    const int multiple = (percent + 99) / 100;
    return std::min(static_cast<float>(multiple * DESIGN_SIZE * 100) / static_cast<float>(side), 100.0f);
}

void IApplication::SetViewport(int width, int height) {
    viewportWidth_ = width;
    viewportHeight_ = height;
}

float IApplication::GetScaleRatio(bool forceAuto) const {
    // NaN stands for no fixed ratio and is unequal even to itself, so only isnan can detect it.
    if (forceAuto || std::isnan(fixedScaleRatio_)) return TavroPlugin::GetScaleRatio(DESIGN_SIZE, DESIGN_SIZE);
    // A fixed ratio refers to full resolution: 200 at a resolution ratio of 50 gives 100.
    return fixedScaleRatio_ * resolutionScaleRatio_ / 100;
}

int IApplication::GetWidth() const {
    return TavroPlugin::GetAppWidth();
}

int IApplication::GetHeight() const {
    return TavroPlugin::GetAppHeight();
}

int IApplication::GetWidth2() const {
    return ToInt(AtFullResolution(GetWidth(), resolutionScaleRatio_) + 0.01f);
}

int IApplication::GetHeight2() const {
    return ToInt(AtFullResolution(GetHeight(), resolutionScaleRatio_) + 0.01f);
}

int IApplication::GetOrientation() const {
    const Orientation current = Engine::Current().GetOrientation();
    for (int code = 0; code < ORIENTATIONS.Length(); ++code) {
        if (ORIENTATIONS[code] == current) return code;
    }
    // An orientation outside the table counts as portrait.
    return 0;
}

void IApplication::SetOrientation(int orientation) {
    Orientation wanted = Orientation::AutoRotation;
    for (int code = 0; code < ORIENTATIONS.Length(); ++code) {
        // Degrees are the code times 90, so 3 and 270 both mean landscape left; -1 matches nothing
        // and leaves automatic rotation.
        if (orientation == code || orientation == code * 90) wanted = ORIENTATIONS[code];
    }
    Engine::Current().RequestOrientation(wanted);
}

bool IApplication::IsAutoOrientation() const {
    return Engine::Current().RequestedOrientation() == Orientation::AutoRotation;
}

void IApplication::ResetOrientation() {
    Engine::Current().RequestOrientation(defaultOrientation_);
}

bool IApplication::IsSide() const {
    return GetOrientation() % 2 == 1;
}

bool IApplication::IsTablet() const {
    // -1 means not asked yet; the answer is static, so all later calls share it.
    if (isTabletResult_ == -1) isTabletResult_ = TavroPlugin::IsTablet() ? 1 : 0;
    return isTabletResult_ == 1;
}

int IApplication::GetSystemBarHeight() const {
    if (getSystemBarHeightResult_ == -1) getSystemBarHeightResult_ = TavroPlugin::GetSystemBarHeight();
    return getSystemBarHeightResult_;
}

int IApplication::GetBattery() const {
    return TavroPlugin::GetBatteryInfo()[1];
}

bool IApplication::IsBatteryCharging() const {
    return TavroPlugin::GetBatteryInfo()[0] == TavroPlugin::BATTERY_CHARGING;
}

String IApplication::GetPackageName() const {
    return TavroPlugin::GetPackageName();
}

String IApplication::GetSourceURL() const {
    return Config::URL_PACKAGE;
}

std::optional<String> IApplication::GetProperty(const String& key) {
    return key == u"Platform" || key == u"microedition.platform" ? platform_ : JSystem::GetProperty(key);
}
