#include "framework/system/NotifyManager.h"

#include <algorithm>

#include "framework/native/TavroPlugin.h"
#include "framework/system/TavroBase.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "platform/Preferences.h"

namespace {

constexpr const char* PREFERENCE = "_notification_data";

}  // namespace

NotifyManager::NotifyManager() {
    const String stored = String::FromUtf8(platform::preferences::GetString(PREFERENCE));
    // A value keeps its blanks; only the empty pieces between line breaks are dropped.
    for (const String& value : StringUtil::Split(stored, u"\n", false, true, false)) values_.Add(value);
    filterLevel_ = static_cast<FilterLevel>(TavroPlugin::GetNotificationFilter());
}

std::optional<String> NotifyManager::GetValue(int index) const {
    if (index < 0 || index >= values_.Size()) return std::nullopt;
    return values_[index];
}

void NotifyManager::RemoveValues(ArrayView<int> indicies) {
    for (int i = values_.Size() - 1; i >= 0; --i) {
        if (std::ranges::count(indicies, i) > 0) values_.RemoveElementAt(i);
    }
    SaveValues();
}

void NotifyManager::SaveValues() {
    String text;
    for (int i = 0; i < values_.Size(); ++i) text += Concat(i > 0 ? u"\n" : u"", values_[i]);
    try {
        platform::preferences::SetString(PREFERENCE, text.ToUtf8());
        platform::preferences::Save();
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

void NotifyManager::UpdateValues() {
    try {
        const Array<String> data = TavroPlugin::GetNotificationData();
        if (data.Length() == 0) return;
        for (const String& value : data) values_.Add(value);
        SaveValues();
        TavroPlugin::RemoveNotificationData();
        OnReceiveValue();
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

void NotifyManager::DoCancel() {
    TavroPlugin::CancelNotifications(true, TavroBase::GetInstance().IsGamePlaying());
}

void NotifyManager::DoNotify() {
    if (!TavroBase::GetInstance().IsGamePlaying()) return;
    TavroPlugin::CancelNotifications(false, true);
    OnNotify();
}
