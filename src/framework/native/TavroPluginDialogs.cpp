// Dialogs, text and language panels, toasts and saved pictures.
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JCalendar.h"
#include "framework/compat/JInteger.h"
#include "framework/native/TavroPlugin.h"
#include "framework/native/UiCall.h"
#include "framework/native/util/Dialog.h"
#include "framework/util/Log.h"
#include "framework/util/TimeStamp.h"
#include "platform/Files.h"

namespace {

// What the editor's dialog program needs of a started panel, and its answer for the language panel.
Vector<String> fepArguments_;
// Filled by StartLanguagePanel off the device, where the dialog has already closed by the time
// that call returns. Reading it does not clear it, so the answer stays until the next start
// replaces it. Both variables are shared by the whole file and are used inside UI-thread tasks,
// not under a lock.
StringList langPanelResult_;

// Runs a dialog on the UI thread, once the application has let go of the keys and touches that were held.
template <class Task>
auto Interactively(Task task) {
    // Letting go of the input and running the dialog form a single UI task, so no other UI task
    // comes between them. Without an application there is nothing to deactivate and the task still
    // runs.
    return OnUiThread([&] {
        if (IApplication::HasCurrentApp()) IApplication::GetCurrentApp().Deactivate();
        // Also serves tasks that return nothing: the lambda then has a void result, and OnUiThread
        // takes its branch without a stored answer.
        return task();
    });
}

// A build for the other platform has neither the device's panels nor the editor's.
bool HasNoPanels() {
    // An iOS build run in the editor still counts as having panels, because the editor's dialog
    // program can stand in for them.
    return Config::APPLI_TYPE == Config::APPLI_TYPE_IOS && !Config::MOBILE_EDITOR;
}

// Takes the first field of the answer. An absent field becomes an exception, which
// ShowEditorDialog uses as its signal to try again and ImeOnBlock lets through to its caller.
String FirstAnswer(const Vector<String>& arguments) {
    const std::optional<String> answer = native::Dialog::ShowMobileDialog(arguments)[0];
    if (!answer) throw NullReferenceException(u"the dialog gave no answer");
    return *answer;
}

// Tries the dialog with the buttons as fifth argument first. If that brings no answer, the same
// dialog is run again without them, and a failure of this second run goes to the caller.
int ShowEditorDialog(int type, const String& title, const String& msg, const String& buttons) {
    try {
        return JInteger::ParseInt(FirstAnswer({u"dialog", Concat(type), title, msg, buttons}));
    } catch (const NullReferenceException&) {
        return JInteger::ParseInt(FirstAnswer({u"dialog", Concat(type), title, msg}));
    }
}

// Gives "ja,en" for {"ja", "en"} and an empty string for an empty array. Commas inside a text are
// not escaped, so the texts must be free of them.
String JoinWithCommas(const Array<String>& texts) {
    String joined;
    for (int i = 0; i < texts.Length(); ++i) joined += Concat(i > 0 ? u"," : u"", texts[i]);
    return joined;
}

// A name without a dot is taken as a bare extension: "png" becomes "<stamp>.png", while
// "shot_{date}.png" becomes "shot_<stamp>.png". The stamp is read once, so both uses agree within
// one name.
String NameSavedFile(const String& file) {
    const String stamp = FormatTimeStamp(JCalendar::GetInstance(), u"-");
    return (file.Contains(u'.') ? file : Concat(stamp, u".", file)).Replace(u"{date}", stamp);
}

// The folder has to bring its own leading slash, as in "/sd", since none is put after the data
// path. A current application must exist, because it supplies that path.
void SaveInEditor(const String& folder, const String& name, const Bytes& data) {
    const String path = Concat(IApplication::GetCurrentApp().GetDataPath(), folder, u"/", name);
    platform::files::Write(path.ToUtf8(), data);
    Log::Info(path);
}

}  // namespace

int TavroPlugin::ShowDialog(int type, const String& title, const String& msg, const std::optional<String>& buttons,
                            int preselected) {
    return Interactively([&] {
        if (IsOnDevice()) return DeviceBridge::Get().ShowDialog(type, title, msg, buttons, preselected);
        // The editor's program gets an empty text for absent buttons and is not told of
        // `preselected`; the device receives both as they came.
        return ShowEditorDialog(type, title, msg, buttons.value_or(u""));
    });
}

String TavroPlugin::ImeOnBlock(const String& text, int displayMode, int inputMode) {
    return Interactively([&] {
        if (IsOnDevice()) return DeviceBridge::Get().ImeOnBlock(text, displayMode, inputMode);
        // Where there are no panels the text comes back unchanged, as if the user had confirmed
        // it. The two modes matter to the device alone.
        return HasNoPanels() ? text : FirstAnswer({u"ime", text});
    });
}

StringList TavroPlugin::ShowFepPanel(const String& title, const String& text, int mode, const String& positive,
                                     const String& negative, int maxLength, const String& fullNote,
                                     const TextFits& fits) {
    return Interactively([&]() -> StringList {
        // Has to come before the device check: such a build is not on the device either, and would
        // otherwise get the null list that the dialog program's wrapper returns outside the
        // editor.
        if (HasNoPanels()) return {text, text};
        if (!IsOnDevice()) return native::Dialog::ShowMobileDialog({u"input", title, text, positive, negative});
        return native::StringUtil::GetStrArray(
            DeviceBridge::Get().ShowInputPanel(title, text, mode, positive, negative, maxLength, fullNote, fits));
    });
}

void TavroPlugin::StartFepPanel(const String& title, const String& text, int mode, const String& positive,
                                const String& negative, int maxLength, const String& fullNote, const TextFits& fits) {
    OnUiThread([&] {
        // Off the device this is the whole start: the arguments are put aside, TellDevice does
        // nothing, and the dialog opens when GetFepPanelResult is called.
        fepArguments_ = {u"input", title, text, positive, negative};
        TellDevice(&DeviceBridge::StartInputPanel, title, text, mode, positive, negative, maxLength, fullNote, fits);
    });
}

bool TavroPlugin::IsFepPanelFinish() {
    // Answers true off the device, so a caller that polls goes straight on to fetch the result.
    return AskDevice(&DeviceBridge::IsInputPanelFinish, true);
}

StringList TavroPlugin::GetFepPanelResult() {
    return OnUiThread([] {
        // Shows the dialog now and waits for it. Another call would open it again with the same
        // arguments, so fetch the result once per start.
        if (!IsOnDevice()) return native::Dialog::ShowMobileDialog(fepArguments_);
        return native::StringUtil::GetStrArray(DeviceBridge::Get().GetInputPanelResult());
    });
}

void TavroPlugin::ShowToast(const String& text, int duration) {
    OnUiThread([&] {
        if (IsOnDevice()) DeviceBridge::Get().ShowToast(text, duration);
        else Log::DebugLog(text);
    });
}

void TavroPlugin::StartLanguagePanel(const Array<String>& languages, int index,
                                     const std::optional<String>& customPackLocation, int mode) {
    // The device's panel is started here and asked about later, whereas the editor's dialog runs
    // to its end within this call. An absent pack location is sent as an empty text to keep `mode`
    // in its place as the fifth argument.
    Interactively([&] {
        if (IsOnDevice()) return DeviceBridge::Get().StartLanguagePanel(languages, index, customPackLocation, mode);
        langPanelResult_ = native::Dialog::ShowMobileDialog(
            {u"lang", JoinWithCommas(languages), Concat(index), customPackLocation.value_or(u""), Concat(mode)});
    });
}

bool TavroPlugin::IsLanguagePanelFinish() {
    return AskDevice(&DeviceBridge::IsLanguagePanelFinish, true);
}

StringList TavroPlugin::GetLanguagePanelResult() {
    return OnUiThread([] {
        if (!IsOnDevice()) return langPanelResult_;
        return native::StringUtil::GetStrArray(DeviceBridge::Get().GetLanguagePanelResult());
    });
}

// The return value and `save` go together: true exactly when `save` holds the name the device
// stored the file under. In the editor the file is written, but no name is reported and the result
// is false.
bool TavroPlugin::SaveToSd(const String& file, const Bytes& data, std::optional<String>& save) {
    save = OnUiThread([&]() -> std::optional<String> {
        const String name = NameSavedFile(file);
        if (Config::MOBILE_EDITOR) SaveInEditor(u"/sd", name, data);
        else if (IsOnDevice() && DeviceBridge::Get().SaveToSd(name, data)) return name;
        return std::nullopt;
    });
    return save.has_value();
}

// Writes a file in the editor and does nothing elsewhere. In both cases `save` ends up empty and
// the result is false.
bool TavroPlugin::SaveToTmpCaptureDirectory(const String& file, const Bytes& data, std::optional<String>& save) {
    OnUiThread([&] {
        if (Config::MOBILE_EDITOR) SaveInEditor(u"/tmp/capture", NameSavedFile(file), data);
    });
    save.reset();
    return false;
}
