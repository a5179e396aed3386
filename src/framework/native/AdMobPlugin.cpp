/*
 * Puts banner calls to the device on the UI thread. Creation and removal are requests to
 * DeviceBridge, while Start, IsStart and IsLoad act on the banner object that the caller holds.
 */
#include "framework/native/AdMobPlugin.h"

#include "framework/cfg/Config.h"
#include "framework/native/AdBanner.h"
#include "framework/native/UiCall.h"
#include "framework/util/Log.h"

Ref<AdBanner> AdMobPlugin::CreateAdMobView(int adSize, const String& adUnitId) {
    Log::Info(Concat(u"AdMobPlugin CreateAdMobView(", adUnitId, u")"));
    return AskDevice(&DeviceBridge::CreateAdMobView, nullptr, adSize, adUnitId, Config::FULLSCREEN);
}

// DeviceBridge takes no banner here, so the argument has no part in what is removed.
void AdMobPlugin::RemoveAdMobView(const Ref<AdBanner>& /*obj*/) {
    TellDevice(&DeviceBridge::RemoveAdMobView);
}

void AdMobPlugin::Start(const Ref<AdBanner>& obj) {
    OnUiThread([&] {
        if (IsOnDevice() && obj) obj->Start();
    });
}

bool AdMobPlugin::IsStart(const Ref<AdBanner>& obj) {
    return OnUiThread([&] { return IsOnDevice() && obj && obj->IsStart(); });
}

bool AdMobPlugin::IsLoad(const Ref<AdBanner>& obj) {
    return OnUiThread([&] { return IsOnDevice() && obj && obj->IsLoad(); });
}
