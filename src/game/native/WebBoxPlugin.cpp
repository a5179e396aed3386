/*
 * Sends the calls for the web view to the DeviceBridge through OnUiThread.
 */
#include "game/native/WebBoxPlugin.h"

#include "framework/native/UiCall.h"

bool WebBoxPlugin::Create() {
    OnUiThread([] { DeviceBridge::Get().CreateWebBox(); });
    return true;
}

void WebBoxPlugin::SetViewRect(int x, int y, int width, int height) {
    // The lambda refers to the parameters themselves, so it has to run before this method returns.
    OnUiThread([&] { DeviceBridge::Get().SetWebBoxRect(x, y, width, height); });
}

void WebBoxPlugin::LoadUrl(const String& url) {
    OnUiThread([&] { DeviceBridge::Get().LoadWebBoxUrl(url); });
}

void WebBoxPlugin::Dispose() {
    OnUiThread([] { DeviceBridge::Get().DisposeWebBox(); });
}

bool WebBoxPlugin::Visible() {
    // The caller waits here, since the answer comes out of the lambda.
    return OnUiThread([] { return DeviceBridge::Get().IsWebBoxVisible(); });
}

void WebBoxPlugin::SetVisible(bool visible) {
    OnUiThread([&] { DeviceBridge::Get().SetWebBoxVisible(visible); });
}
