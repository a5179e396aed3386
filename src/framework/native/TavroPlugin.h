#pragma once

#include <functional>

#include "framework/compat/Types.h"
#include "framework/native/util/StringUtil.h"

// The framework's way to the device: screen facts, dialogs, preferences and notifications. Any thread may call;
// the work is done on the UI thread while the caller waits. Off the device each call has a fixed fallback.
class TavroPlugin {
public:
    // Whether a text is within a text box's limit.
    using TextFits = std::function<bool(const String&)>;

    // The answers of ShowDialog. A question has two buttons; every other type has one.
    static constexpr int DIALOG_TYPE_QUESTION = 3;
    static constexpr int ANSWER_OK = 1;
    static constexpr int ANSWER_YES = 4;
    static constexpr int ANSWER_NO = 8;

    // The modes of the language panel, and the first element of its result where that is no row index.
    static constexpr int LANGUAGE_MODE_DEFAULT = 0;
    static constexpr int LANGUAGE_MODE_DOWNLOAD = 1;
    static constexpr int LANGUAGE_MODE_NO_TEMPLATE = 2;
    static constexpr int LANGUAGE_DOWNLOAD = -1;  // followed by the address
    static constexpr int LANGUAGE_TEMPLATE = -2;  // followed by "ja" or "en"
    static constexpr int LANGUAGE_HELP = -3;

    static constexpr int BATTERY_CHARGING = 2;

    static void Init(int language, bool log);
    static void Finish();

    // The screen. Its size is frozen while a text panel is open.
    static int GetWidth();
    static int GetHeight();
    static bool IsFullscreen();
    static void Fullscreen(bool enable);
    static int GetAppWidth();
    static int GetAppHeight();
    static void UpdateAppSize();
    static void ResetResolution();
    // The percentage by which a design of that size is scaled to fit the app area.
    static float GetScaleRatio(int width, int height);
    static int GetSystemBarHeight();
    static int GetStatusBarHeight();
    static int GetStatusBarPosition();  // 0 is the top

    // The device.
    static bool IsTablet();
    static String GetRelease();
    static String GetReleaseNumber();
    static int GetMobileVarsion();  // the engine's version as one number: 5.4.0 is 540
    static String GetPackageName();
    static Int2 GetBatteryInfo();  // the charging status, then the level in percent
    static bool IsWeakDrawDevice() { return false; }
    static int64_t GetClockTime();
    static bool SetClockTime(int64_t time, int precision);
    static void Vibrator(const Array<int64_t>& pattern);
    static bool SupportsDepth24();
    // The value of one key of the referrer, or all of it for no key.
    static std::optional<String> GetInstallReferrer(const std::optional<String>& key);

    // Dialogs and panels. `buttons` holds captions joined with commas. A text panel answers two elements: the
    // first is present for the positive button, the second is the text.
    // `preselected` is the button that the device marks first; the editor's dialog has no such mark.
    static int ShowDialog(int type, const String& title, const String& msg, const std::optional<String>& buttons,
                          int preselected = 0);
    static String ImeOnBlock(const String& text, int displayMode, int inputMode);
    // `fullNote` says why the text can grow no longer, once the player has met the limit; `fits`, when given, is the
    // limit in place of `maxLength`, so that the box stops where the caller stops accepting.
    static StringList ShowFepPanel(const String& title, const String& text, int mode, const String& positive,
                                   const String& negative, int maxLength, const String& fullNote = u"",
                                   const TextFits& fits = {});
    static void StartFepPanel(const String& title, const String& text, int mode, const String& positive,
                              const String& negative, int maxLength, const String& fullNote = u"",
                              const TextFits& fits = {});
    static bool IsFepPanelFinish();
    static StringList GetFepPanelResult();
    static void ShowToast(const String& text, int duration);
    static void StartLanguagePanel(const Array<String>& languages, int index,
                                   const std::optional<String>& customPackLocation, int mode);
    static bool IsLanguagePanelFinish();
    // The first element is absent when the player cancelled.
    static StringList GetLanguagePanelResult();

    // `file` is a name, in which "{date}" stands for the time, or a bare extension. `save` gets the name used.
    static bool SaveToSd(const String& file, const Bytes& data, std::optional<String>& save);
    static bool SaveToTmpCaptureDirectory(const String& file, const Bytes& data, std::optional<String>& save);

    // The device's preferences.
    static void PutPreference(const String& key, const Bytes& data);
    static Bytes GetPreference(const String& key);  // null for a missing key
    static void RemovePreference(const String& key);
    static StringList GetPreferenceKeys();  // may be null when there are none
    // Gives the value another key; false when that key is taken, or off the device.
    static bool RenamePreference(const String& from, const String& to);
    // Where the device keeps the key, as the player would look for it; empty off the device.
    static String GetPreferenceLocation(const String& key);
    // The length of the value, learnt without reading it; -1 for a missing key, and off the device.
    static int64_t GetPreferenceSize(const String& key);

    // Notifications.
    static void CancelNotifications(bool notify, bool ararm);
    static void SetNotificationBackground(bool enable);
    static std::optional<String> GetGCMRegistrationId();
    static Array<String> GetNotificationData();
    static void RemoveNotificationData();
    static int GetNotificationFilter();

private:
    static bool _isTablet();
    static String _getRelease();
    static String _getPackageName();
    static int _getAppWidth();
    static int _getAppHeight();
    static int _getSystemBarHeight();
    static int _getStatusBarHeight();
    static int _getStatusBarPosition();
};
