/*
 * Answers locale, time zone and memory queries from DeviceBridge, or off the device from fixed
 * defaults, an offset table and the platform's own heap figures.
 */
#include "framework/native/JavaPlugin.h"

#include "framework/native/UiCall.h"
#include "framework/native/UtcOffsetTable.h"
#include "platform/Device.h"

FixedArray<String, 2> JavaPlugin::GetDefaultLocale() {
    return AskDevice(&DeviceBridge::GetDefaultLocale, {u"ja", u"JP"});
}

String JavaPlugin::GetDefaultTimeZone() {
    return AskDevice(&DeviceBridge::GetDefaultTimeZone, u"Asia/Tokyo");
}

int JavaPlugin::GetUtcOffset(const String& timezone) {
    return OnUiThread([&] {
        if (IsOnDevice()) return DeviceBridge::Get().GetRawOffset(timezone);
        // Built at the first lookup off the device, then kept for the life of the process. An id
        // without a row falls through to 0, the same answer as for UTC itself.
        static const std::unordered_map<String, int> utcOffsetTable_ = CreateUtcOffsetTable();
        const auto row = utcOffsetTable_.find(timezone);
        return row == utcOffsetTable_.end() ? 0 : row->second;
    });
}

int64_t JavaPlugin::FreeMemory() {
    return OnUiThread(
        [] { return IsOnDevice() ? DeviceBridge::Get().FreeMemory() : platform::device::HeapMemory().free; });
}

int64_t JavaPlugin::TotalMemory() {
    return OnUiThread(
        [] { return IsOnDevice() ? DeviceBridge::Get().TotalMemory() : platform::device::HeapMemory().total; });
}
