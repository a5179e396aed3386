#pragma once

#include "framework/compat/Types.h"

class AdBanner;

// The way to the device's banner advert. Calls are made on the UI thread while the caller waits. Off the device,
// and on one without adverts, there is no banner, and a null banner is never started or loaded.
class AdMobPlugin {
public:
    static void Init() {}  // the device layer is linked in, so there is nothing to bind
    static Ref<AdBanner> CreateAdMobView(int adSize, const String& adUnitId);
    static void RemoveAdMobView(const Ref<AdBanner>& obj);
    static void Start(const Ref<AdBanner>& obj);
    static bool IsStart(const Ref<AdBanner>& obj);
    static bool IsLoad(const Ref<AdBanner>& obj);
};
