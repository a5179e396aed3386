// The device's preferences and its notification service.
#include "framework/native/TavroPlugin.h"
#include "framework/native/UiCall.h"

void TavroPlugin::PutPreference(const String& key, const Bytes& data) {
    // Off the device the data is dropped without notice, so a later GetPreference finds nothing
    // there.
    TellDevice(&DeviceBridge::PutPreference, key, data);
}

Bytes TavroPlugin::GetPreference(const String& key) {
    return OnUiThread([&] {
        // Existence is asked first so that a missing key yields null. The check and the read share
        // one UI task, which keeps other UI tasks from removing the key in between.
        const bool exists = IsOnDevice() && DeviceBridge::Get().ExistPreference(key);
        return exists ? DeviceBridge::Get().GetPreference(key) : nullptr;
    });
}

void TavroPlugin::RemovePreference(const String& key) {
    TellDevice(&DeviceBridge::RemovePreference, key);
}

StringList TavroPlugin::GetPreferenceKeys() {
    return OnUiThread([] {
        // Off the device the list is empty rather than null. On the device it is null if the
        // bridge answers with an absent text.
        return IsOnDevice() ? native::StringUtil::GetStrArray(DeviceBridge::Get().GetPreferenceKeys()) : StringList(0);
    });
}

bool TavroPlugin::RenamePreference(const String& from, const String& to) {
    // False off the device, where nothing has been renamed.
    return AskDevice(&DeviceBridge::RenamePreference, false, from, to);
}

String TavroPlugin::GetPreferenceLocation(const String& key) {
    return AskDevice(&DeviceBridge::GetPreferenceLocation, String(), key);
}

int64_t TavroPlugin::GetPreferenceSize(const String& key) {
    // The fallback of -1 cannot be mistaken for the size of an empty entry, which would be 0.
    return AskDevice(&DeviceBridge::GetPreferenceSize, int64_t{-1}, key);
}

void TavroPlugin::CancelNotifications(bool notify, bool ararm) {
    // With both flags false there is nothing to cancel, and the wait for the UI thread is spared.
    if (notify || ararm) TellDevice(&DeviceBridge::CancelNotifications, notify, ararm);
}

void TavroPlugin::SetNotificationBackground(bool enable) {
    TellDevice(&DeviceBridge::SetNotificationBackground, enable);
}

std::optional<String> TavroPlugin::GetGCMRegistrationId() {
    return AskDevice(&DeviceBridge::GetGCMRegistrationId, std::nullopt);
}

Array<String> TavroPlugin::GetNotificationData() {
    return AskDevice(&DeviceBridge::GetNotificationData, Array<String>(0));
}

void TavroPlugin::RemoveNotificationData() {
    TellDevice(&DeviceBridge::RemoveNotificationData);
}

int TavroPlugin::GetNotificationFilter() {
    return AskDevice(&DeviceBridge::GetNotificationFilter, 0);
}
