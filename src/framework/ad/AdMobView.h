#pragma once

#include "framework/compat/Types.h"

class AdBanner;

// A handle on the banner advert. There is at most one banner, so every handle acts on the same.
class AdMobView {
public:
    explicit AdMobView(const Ref<AdBanner>& admob);

    void Start();
    bool IsStart() const;
    bool IsLoad() const;
    void Dispose();

    // The pixels that the layout keeps free for the banner.
    static int GetAdHeight();

private:
    static inline Ref<AdBanner> admob_;
    static inline int adHeight_ = -1;  // device pixels
};
