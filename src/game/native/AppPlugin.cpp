/*
 * Passes the game's start, stop and mail calls to the DeviceBridge; all but Init go through
 * OnUiThread.
 */
#include "game/native/AppPlugin.h"

#include "framework/native/UiCall.h"

void AppPlugin::Init(int language, bool log) {
    DeviceBridge::Get().InitGame(language, log);
}

void AppPlugin::Finish() {
    OnUiThread([] { DeviceBridge::Get().FinishGame(); });
}

void AppPlugin::LaunchMailer(const String& subject, const String& text) {
    OnUiThread([&] { DeviceBridge::Get().LaunchMailer(subject, text); });
}
