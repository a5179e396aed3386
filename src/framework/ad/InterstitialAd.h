#pragma once

#include <memory>

#include "framework/compat/Types.h"

class Graphics;

// Holds the device's full-screen advert, and draws the notice that is shown while one loads.
class InterstitialAd {
public:
    explicit InterstitialAd(std::shared_ptr<void> object = nullptr) : object_(std::move(object)) {}

    void Dispose() { object_.reset(); }

    static void DrawLoading(Graphics& g);

    static inline bool showLoading_ = false;

private:
    std::shared_ptr<void> object_;
};
