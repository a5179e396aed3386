/*
 * Holds one set of screen values for the whole process, filled on first use. Measuring sets the
 * densities to fixed desktop values and takes width and height from the current window, if there
 * is one. The setters overwrite single values, which last until a later Update replaces them.
 */
#include "framework/util/DisplayMetrics.h"

#include <atomic>

#include "platform/Window.h"

namespace {

// A desktop counts as a phone of this density, whatever its monitor.
constexpr float DESKTOP_DENSITY = 1.6f;
constexpr int DESKTOP_DPI = 240;

// Atomic, because loading threads read the density while the main thread measures anew.
struct Metrics {
    // The members' initial zeros are in place before this runs, so without a window width and
    // height start at 0.
    Metrics() { Measure(); }

    void Measure() {
        density = scaledDensity = xdpi = ydpi = DESKTOP_DENSITY;
        densityDpi = DESKTOP_DPI;
        // Without a window the earlier width and height stay, while the densities above have
        // already been reset.
        if (!platform::Window::Exists()) return;
        widthPixels = platform::Window::Current().Width();
        heightPixels = platform::Window::Current().Height();
    }

    std::atomic<float> density = 0;
    std::atomic<int> densityDpi = 0;
    std::atomic<int> widthPixels = 0;
    std::atomic<int> heightPixels = 0;
    std::atomic<float> scaledDensity = 0;
    std::atomic<float> xdpi = 0;
    std::atomic<float> ydpi = 0;
};

Metrics& Current() {
    // Built at the first call. The language makes this initialization happen once even when
    // several threads arrive together.
    static Metrics metrics;
    return metrics;
}

}  // namespace

void DisplayMetrics::Update() {
    Current().Measure();
}

float DisplayMetrics::GetDensity() {
    return Current().density;
}

int DisplayMetrics::GetWidthPixels() {
    return Current().widthPixels;
}

int DisplayMetrics::GetHeightPixels() {
    return Current().heightPixels;
}

// Lasts only until the next Update, which restores the desktop density.
void DisplayMetrics::SetDensity(float value) {
    Current().density = value;
}

void DisplayMetrics::SetDensityDPI(int value) {
    Current().densityDpi = value;
}

// An Update replaces this only while a window exists.
void DisplayMetrics::SetWidthPixels(int value) {
    Current().widthPixels = value;
}

void DisplayMetrics::SetHeightPixels(int value) {
    Current().heightPixels = value;
}

void DisplayMetrics::SetScaledDensity(float value) {
    Current().scaledDensity = value;
}

void DisplayMetrics::SetXDPI(float value) {
    Current().xdpi = value;
}

void DisplayMetrics::SetYDPI(float value) {
    Current().ydpi = value;
}
