/*
 * Passes calls on one shared banner to AdMobPlugin and works out the height that the layout
 * reserves for it. The banner and its height are static, so constructing or disposing any handle
 * changes what all the others see.
 */
#include "framework/ad/AdMobView.h"

#include "framework/cfg/Config.h"
#include "framework/native/AdBanner.h"
#include "framework/native/AdMobPlugin.h"
#include "framework/native/UiCall.h"
#include "framework/util/DisplayMetrics.h"

namespace {

constexpr int SIZE_CHOSEN_BY_BANNER = 4;
constexpr float STANDARD_HEIGHT = 50;  // at density 1

}  // namespace

AdMobView::AdMobView(const Ref<AdBanner>& admob) {
    admob_ = admob;
}

void AdMobView::Start() {
    AdMobPlugin::Start(admob_);
}

bool AdMobView::IsStart() const {
    return AdMobPlugin::IsStart(admob_);
}

bool AdMobView::IsLoad() const {
    return AdMobPlugin::IsLoad(admob_);
}

void AdMobView::Dispose() {
    AdMobPlugin::RemoveAdMobView(admob_);
    admob_ = nullptr;
}

// With a fixed banner size the height is computed once, while adHeight_ is still -1, and outlives
// Dispose. At density 2 it is 100 device pixels, converted on return.
int AdMobView::GetAdHeight() {
    if (Config::AD_SIZE == SIZE_CHOSEN_BY_BANNER) {
        // Asked anew on every call, on the UI thread; without a banner it is 0.
        adHeight_ = OnUiThread([] { return admob_ ? admob_->GetAdHeight() : 0; });
    } else if (adHeight_ == -1) {
        adHeight_ = ToInt(DisplayMetrics::GetDensity() * STANDARD_HEIGHT);
    }
    return FromDevicePixels(adHeight_);
}
