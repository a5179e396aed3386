/*
 * Decides whether calls go to the device, scales its pixels to the current resolution, and hands
 * tasks to the application's UI thread, on which the templates in the header build.
 */
#include "framework/native/UiCall.h"

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"

bool IsOnDevice() {
    return Config::APPLI_TYPE == Config::APPLI_TYPE_ANDROID && !Config::MOBILE_EDITOR;
}

float ResolutionScaleRatio() {
    // Without an application the answer is 100 percent, which leaves pixel counts as they are.
    return IApplication::HasCurrentApp() ? IApplication::GetCurrentApp().GetResolutionScaleRatio() : 100;
}

int FromDevicePixels(int pixels) {
    // At 50 percent, 640 becomes 320.01 and then 320. The added 0.01 lifts a product that float
    // rounding has left just below a whole number.
    return ToInt(static_cast<float>(pixels) * ResolutionScaleRatio() / 100 + 0.01f);
}

// Calls nest, as when a UI task uses TellDevice, so the application must run a waited-for task in
// place if it is already on the UI thread.
void AwaitUiTask(const std::function<void()>& task) {
    if (IApplication::HasCurrentApp()) IApplication::GetCurrentApp().RunOnUiThread(task, true);
    else task();
}
