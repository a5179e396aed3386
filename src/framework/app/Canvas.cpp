// The canvas's start-up, soft-key labels, screen size and banner view.
#include "framework/app/Canvas.h"

#include <cmath>
#include <regex>

#include "framework/ad/AdMobView.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/ScopeExit.h"
#include "framework/form/FormManagerBase.h"
#include "framework/native/AdMobPlugin.h"
#include "framework/native/TavroPlugin.h"
#include "framework/text/Font.h"
#include "framework/text/Language.h"

namespace {

// The configured id may hold one for each language: "@ja one @en other".
String AdUnitId() {
    // An id without "@" serves every language. Otherwise the word after the current language's tag
    // is taken, and a missing tag gives an empty id.
    if (!Config::AD_UNIT_ID.Contains(u'@')) return Config::AD_UNIT_ID;
    const std::string units = Config::AD_UNIT_ID.ToUtf8();
    std::smatch match;
    std::regex_search(units, match, std::regex(Language::Japanese() ? R"(@ja\s+([^\s@]+))" : R"(@en\s+([^\s@]+))"));
    return String::FromUtf8(match.str(1));
}

}  // namespace

Canvas* Canvas::GetInstance(bool make) {
    if (!instance_ && make) {
        // The pointer is stored before Init runs, so code that Init reaches can ask for the
        // instance without making a second one.
        instance_ = new Canvas;
        instance_->Init();
    }
    return instance_;
}

void Canvas::Init() {
    BuildValidKeys();
    defaultFont_ = New<Font>();
    RegistBackSoftLabel(u"戻る");
    RegistBackSoftLabel(u"Back");
    // -1 means that no quality has been chosen yet.
    if (linearFilterQuality_ == -1) {
        linearFilterQuality_ = IsLinearFilterEnable() ? platform::Engine::ANTI_ALIASING_SAMPLES : 2;
    }
    UpdateAdMobView();
    IApplication::GetCurrentApp().RunOnUpdate(ProbeDepthBuffer);
}

void Canvas::SetSoftLabel(SoftLabel sk1, SoftLabel sk2, SoftLabel sk3, SoftLabel sk4) {
    softLabel_ = {std::move(sk1), std::move(sk2), std::move(sk3), std::move(sk4)};
}

void Canvas::SetSoftLabel(int type, SoftLabel label) {
    softLabel_[type] = std::move(label);
    UpdateSoftLabel();
}

void Canvas::RegistBackSoftLabel(const String& label) {
    // Stored in lower case, so labels that differ only in case are kept once.
    const String lower = label.ToLower();
    if (!backSoftLabels_.Contains(lower)) backSoftLabels_.AddElement(lower);
}

int Canvas::GetWidth() const {
    return TavroPlugin::GetWidth();
}

int Canvas::GetHeight() const {
    // Read once, because the atomic may change between the NaN test and the calculation. NaN means
    // that no ratio is fixed and the real height applies.
    const float ratio = aspectRatio_;
    if (std::isnan(ratio)) return TavroPlugin::GetHeight();
    // The 0.01 makes up for float rounding before the conversion to int. A ratio of 240 to 400 is
    // stored as about 166.67; at width 240 the product could land just under 400 and lose a pixel.
    return ToInt(static_cast<float>(GetWidth()) * ratio / 100 + 0.01f);
}

void Canvas::SetAspectRatio(int width, int height) {
    aspectRatio_ = static_cast<float>(height) * 100 / static_cast<float>(width);
}

int Canvas::GetStatusBarHeight() const {
    return TavroPlugin::GetStatusBarHeight();
}

int Canvas::GetStatusBarPosition() const {
    return TavroPlugin::GetStatusBarPosition();
}

bool Canvas::IsFullscreen() const {
    return TavroPlugin::IsFullscreen();
}

void Canvas::Fullscreen(bool enable) {
    // Without a form manager there is no capture to protect, so the request goes through.
    const FormManagerBase* stack = IApplication::GetCurrentApp().GetFormManager();
    if (!stack || !stack->IsCapturing()) TavroPlugin::Fullscreen(enable);
}

bool Canvas::IsLinearFilterEnable() const {
    return platform::Engine::ANTI_ALIASING_SAMPLES != 0;
}

void Canvas::Vibrator(int64_t ms) {
    TavroPlugin::Vibrator({0, ms});
}

String Canvas::ImeOnBlock(const String& text, int displayMode, int inputMode) {
    return TavroPlugin::ImeOnBlock(text, displayMode, inputMode);
}

// Brings the banner view in line with the configuration. It does nothing while an earlier change
// is pending, before the ad is ready, in the mobile editor, or when the view already matches.
bool Canvas::UpdateAdMobView() {
    if (updateAdMobViewRun_ || !IApplication::GetReadyAd() || Config::MOBILE_EDITOR) return false;
    const bool wanted = Config::ADMOB_ENABLE;
    if (wanted == (admobView_ != nullptr)) return false;

    // Set before the step is handed over, so further calls cannot queue a second change. ScopeExit
    // clears it however the step ends, even by an exception.
    updateAdMobViewRun_ = true;
    const auto step = [this, wanted] {
        const ScopeExit done([this] { updateAdMobViewRun_ = false; });
        if (wanted) CreateAdMobView();
        else RemoveAdMobView();
    };
    IApplication::GetCurrentApp().RunOnUiThread(step, false);
    return true;
}

void Canvas::CreateAdMobView() {
    // If no banner comes back, admobView_ stays null, and a later UpdateAdMobView tries again.
    if (const auto banner = AdMobPlugin::CreateAdMobView(Config::AD_SIZE, AdUnitId())) {
        admobView_ = New<AdMobView>(banner);
    }
}

void Canvas::RemoveAdMobView() {
    // Dropping the handle alone would not remove the banner, since AdMobView keeps it in a static
    // member; Dispose has to come first.
    if (admobView_) admobView_->Dispose();
    admobView_ = nullptr;
}
