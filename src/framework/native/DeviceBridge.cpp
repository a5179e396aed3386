/*
 * Answers the plugins' requests on a desktop by handing them to the platform layer: window, device
 * facts, dialogs, files and preferences. Text is UTF-8 on the platform's side, so strings are
 * converted on the way in and out. The text box and the language list work in three steps: a Start
 * call opens the panel, an Is...Finish call polls for an answer, and a Get...Result call packs
 * that answer into an encoded list. Get chooses between the installed device and the desktop one
 * at each call, so a replacement takes effect at once.
 */
#include "framework/native/DeviceBridge.h"

#include <algorithm>
#include <system_error>

#include "framework/native/TavroPlugin.h"
#include "framework/native/util/StringUtil.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "platform/Device.h"
#include "platform/DevicePreferences.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Window.h"

namespace {

namespace device = platform::device;
namespace preferences = platform::device_preferences;
using platform::Dialogs;

// Reported whenever the platform does not say that the battery is charging.
constexpr int BATTERY_DISCHARGING = 3;

// A plain pointer without a lock, which relies on the class being used from one thread.
DeviceBridge* installed = nullptr;

// The defaults fix how many buttons there are, and the given captions replace them by position.
// For a question, "Save" gives "Save" and "No"; for any other type, "Fine,Later" gives just
// "Fine". An empty caption leaves the default in place.
std::vector<std::string> Captions(bool question, const std::optional<String>& buttons) {
    std::vector<std::string> captions =
        question ? std::vector<std::string>{"Yes", "No"} : std::vector<std::string>{"OK"};
    const Array<String> given = StringUtil::Split(buttons.value_or(u""), u",");
    for (int i = 0; i < given.Length() && i < std::ssize(captions); ++i) {
        if (!given[i].IsEmpty()) captions[i] = given[i].ToUtf8();
    }
    return captions;
}

platform::TextRequest MakeTextRequest(const String& title, const String& text, const String& positive,
                                      const String& negative, int maxLength, const String& fullNote = u"",
                                      const std::function<bool(const String&)>& fits = {}) {
    // `fits` is captured by value because a box opened by StartInputPanel outlives that call and
    // its reference parameters. An empty `fits` stays null: wrapped in the lambda it would look
    // usable and throw when called.
    return {.title = title.ToUtf8(),
            .text = text.ToUtf8(),
            .accept = positive.ToUtf8(),
            .cancel = negative.ToUtf8(),
            .maxLength = maxLength,
            .fullNote = fullNote.ToUtf8(),
            .fits = fits ? std::function<bool(const std::string&)>(
                               [fits](const std::string& typed) { return fits(String::FromUtf8(typed)); })
                         : nullptr};
}

// The "1" only marks the first element as present; a refused answer leaves it absent but still
// carries the text.
String Encode(const platform::TextAnswer& answer) {
    const std::optional<String> button = answer.accepted ? std::optional<String>(u"1") : std::nullopt;
    return native::StringUtil::Encode({button, String::FromUtf8(answer.text)});
}

// The first element is either a row index or one of the negative LANGUAGE_ codes, so the two
// cannot collide. Choosing row 2 gives {"2"}, and a download gives {"-1", address}, with the
// spaces around the address trimmed.
StringList ToList(const platform::LanguageAnswer& answer) {
    using enum platform::LanguageAnswer::Kind;
    const String text = String::FromUtf8(answer.text).Trim();
    switch (answer.kind) {
        case Choose: return {Concat(answer.index)};
        case Download: return {Concat(TavroPlugin::LANGUAGE_DOWNLOAD), text};
        case MakeTemplate: return {Concat(TavroPlugin::LANGUAGE_TEMPLATE), text};
        case Help: return {Concat(TavroPlugin::LANGUAGE_HELP)};
        case Cancel: break;
    }
    // One element, left absent, is how a cancel is told.
    return StringList(1);
}

}  // namespace

// The desktop device is made on the first call and never deleted, so it can still be reached while
// static objects are being destroyed.
DeviceBridge& DeviceBridge::Get() {
    static DeviceBridge* const desktop = new DeviceBridge;
    return installed ? *installed : *desktop;
}

// The object must outlive its time as the installed device, since Get hands out a reference to it.
void DeviceBridge::Install(DeviceBridge* device) {
    installed = device;
}

// Left in device pixels on purpose: TavroPlugin puts the result through FromDevicePixels.
int DeviceBridge::GetAppWidth() {
    return platform::Window::Current().DrawableSize().width;
}

int DeviceBridge::GetAppHeight() {
    return platform::Window::Current().DrawableSize().height;
}

// The smaller percentage wins, so that the whole design fits. A 960 by 640 design on a 1920 by
// 1080 screen gives 200 and 168.75, hence 168.75. The size comes from the virtual getters, so a
// device that overrides only those gets a matching ratio.
float DeviceBridge::GetScaleRatio(int width, int height) {
    return std::min(static_cast<float>(GetAppWidth() * 100) / static_cast<float>(width),
                    static_cast<float>(GetAppHeight() * 100) / static_cast<float>(height));
}

Int2 DeviceBridge::GetBatteryInfo() {
    const device::Battery battery = device::BatteryState();
    return {battery.charging ? TavroPlugin::BATTERY_CHARGING : BATTERY_DISCHARGING, battery.percent};
}

void DeviceBridge::SetClockTime(int64_t time, int /*precision*/) {
    device::SetTrustedTime(time);
}

int64_t DeviceBridge::GetClockTime() {
    return device::TrustedTime();
}

FixedArray<String, 2> DeviceBridge::GetDefaultLocale() {
    const device::Locale locale = device::DefaultLocale();
    return {String::FromUtf8(locale.language), String::FromUtf8(locale.country)};
}

String DeviceBridge::GetDefaultTimeZone() {
    return String::FromUtf8(device::DefaultTimeZone());
}

int DeviceBridge::GetRawOffset(const String& timezone) {
    return device::StandardUtcOffset(timezone.ToUtf8());
}

int64_t DeviceBridge::FreeMemory() {
    return device::HeapMemory().free;
}

int64_t DeviceBridge::TotalMemory() {
    return device::HeapMemory().total;
}

// Any type but a question answers OK, whichever button index comes back. For a question only index
// 0 is Yes; every other value counts as No.
int DeviceBridge::ShowDialog(int type, const String& title, const String& msg, const std::optional<String>& buttons,
                             int preselected) {
    const bool question = type == TavroPlugin::DIALOG_TYPE_QUESTION;
    const int button =
        Dialogs::Current().ShowMessage({title.ToUtf8(), msg.ToUtf8(), Captions(question, buttons), preselected});
    if (!question) return TavroPlugin::ANSWER_OK;
    return button == 0 ? TavroPlugin::ANSWER_YES : TavroPlugin::ANSWER_NO;
}

// A cancel returns the original text, so the caller cannot tell it from an unchanged text that was
// accepted.
String DeviceBridge::ImeOnBlock(const String& text, int /*displayMode*/, int /*inputMode*/) {
    const platform::TextAnswer answer = Dialogs::Current().AskText(MakeTextRequest(u"", text, u"OK", u"Cancel", 0));
    return answer.accepted ? String::FromUtf8(answer.text) : text;
}

String DeviceBridge::ShowInputPanel(const String& title, const String& text, int /*mode*/, const String& positive,
                                    const String& negative, int maxLength, const String& fullNote,
                                    const std::function<bool(const String&)>& fits) {
    return Encode(
        Dialogs::Current().AskText(MakeTextRequest(title, text, positive, negative, maxLength, fullNote, fits)));
}

// Returns without an answer; the caller polls IsInputPanelFinish and then fetches the text with
// GetInputPanelResult.
void DeviceBridge::StartInputPanel(const String& title, const String& text, int /*mode*/, const String& positive,
                                   const String& negative, int maxLength, const String& fullNote,
                                   const std::function<bool(const String&)>& fits) {
    Dialogs::Current().StartTextBox(MakeTextRequest(title, text, positive, negative, maxLength, fullNote, fits));
}

bool DeviceBridge::IsInputPanelFinish() {
    return Dialogs::Current().TextBoxAnswer().has_value();
}

// Asked before there is an answer, this encodes a default-made one instead of failing, so
// IsInputPanelFinish must be true first.
String DeviceBridge::GetInputPanelResult() {
    return Encode(Dialogs::Current().TextBoxAnswer().value_or(platform::TextAnswer{}));
}

// The mode becomes two separate switches: the default mode opens the list and offers the template,
// the download mode starts at the download and still offers it, and LANGUAGE_MODE_NO_TEMPLATE
// opens the list without it.
void DeviceBridge::StartLanguagePanel(const Array<String>& languages, int index,
                                      const std::optional<String>& customPackLocation, int mode) {
    platform::LanguageRequest request;
    for (const String& name : languages) request.names.push_back(name.ToUtf8());
    request.selected = index;
    request.packAddress = customPackLocation.value_or(u"").ToUtf8();
    request.startAtDownload = mode == TavroPlugin::LANGUAGE_MODE_DOWNLOAD;
    request.offerTemplate = mode != TavroPlugin::LANGUAGE_MODE_NO_TEMPLATE;
    Dialogs::Current().StartLanguageList(request);
}

bool DeviceBridge::IsLanguagePanelFinish() {
    return Dialogs::Current().LanguageListAnswer().has_value();
}

// As with the text box, an early call yields a default-made answer, so poll IsLanguagePanelFinish
// first.
String DeviceBridge::GetLanguagePanelResult() {
    const auto answer = Dialogs::Current().LanguageListAnswer();
    return native::StringUtil::Encode(ToList(answer.value_or(platform::LanguageAnswer{})));
}

// Only zero or non-zero matters here; the platform gets a flag, not a length of time.
void DeviceBridge::ShowToast(const String& text, int duration) {
    Dialogs::Current().ShowToast(text.ToUtf8(), duration != 0);
}

// A std::system_error from the write is logged and becomes false; any other exception reaches the
// caller.
bool DeviceBridge::SaveToSd(const String& name, const Bytes& data) {
    try {
        platform::files::Write(platform::files::DataFolder() + "/screenshots/" + name.ToUtf8(), data);
        return true;
    } catch (const std::system_error& e) {
        Log::Error(e);
        return false;
    }
}

void DeviceBridge::PutPreference(const String& key, const Bytes& data) {
    preferences::Put(key.ToUtf8(), data);
}

bool DeviceBridge::ExistPreference(const String& key) {
    return preferences::Exists(key.ToUtf8());
}

Bytes DeviceBridge::GetPreference(const String& key) {
    const auto value = preferences::Get(key.ToUtf8());
    return value ? Bytes::CopyOf(*value) : nullptr;
}

void DeviceBridge::RemovePreference(const String& key) {
    preferences::Remove(key.ToUtf8());
}

bool DeviceBridge::RenamePreference(const String& from, const String& to) {
    return preferences::Rename(from.ToUtf8(), to.ToUtf8());
}

String DeviceBridge::GetPreferenceLocation(const String& key) {
    return String::FromUtf8(preferences::Location(key.ToUtf8()));
}

int64_t DeviceBridge::GetPreferenceSize(const String& key) {
    return preferences::Size(key.ToUtf8());
}

// The check comes before the encoding, so the caller gets either no string at all or one that
// holds at least one key.
std::optional<String> DeviceBridge::GetPreferenceKeys() {
    Vector<String> keys;
    for (const std::string& key : preferences::Keys()) keys.Add(String::FromUtf8(key));
    if (keys.IsEmpty()) return std::nullopt;
    return native::StringUtil::Encode(StringList::CopyOf(keys));
}
