#pragma once

#include <functional>

#include "framework/compat/Types.h"

class AdBanner;

// Everything that the plugins ask of the device, answered for the desktop. What a desktop lacks (bars, vibration,
// notifications, adverts, a web view, a mail composer) does nothing. UI thread only; lists come in the encoded form
// of native::StringUtil.
class DeviceBridge {
public:
    virtual ~DeviceBridge() = default;

    static DeviceBridge& Get();
    // Puts another device in the desktop's place. Not owned; null brings the desktop back.
    static void Install(DeviceBridge* device);

    virtual void Init(int /*language*/, bool /*log*/) {}
    virtual void Finish() {}

    // The screen, in device pixels.
    virtual int GetAppWidth();
    virtual int GetAppHeight();
    virtual float GetScaleRatio(int width, int height);
    virtual int GetSystemBarHeight() { return 0; }
    virtual int GetStatusBarHeight() { return 0; }
    virtual int GetStatusBarPosition() { return 1; }  // 0 would shift touches for a bar at the top
    virtual void Fullscreen(bool /*enable*/) {}
    virtual String GetGlExtensions() { return u"GL_OES_depth24"; }  // part of OpenGL ES 3

    virtual String GetRelease() { return u"5.0"; }
    virtual bool IsTablet() { return false; }
    virtual String GetPackageName() { return u"games.tavro.gloamvale"; }
    virtual std::optional<String> GetInstallReferrer() { return std::nullopt; }
    virtual void Vibrator(const Array<int64_t>& /*pattern*/) {}
    virtual Int2 GetBatteryInfo();
    virtual void SetClockTime(int64_t time, int precision);
    virtual int64_t GetClockTime();
    virtual FixedArray<String, 2> GetDefaultLocale();
    virtual String GetDefaultTimeZone();
    virtual int GetRawOffset(const String& timezone);
    virtual int64_t FreeMemory();
    virtual int64_t TotalMemory();

    virtual int ShowDialog(int type, const String& title, const String& msg, const std::optional<String>& buttons,
                           int preselected);
    virtual String ImeOnBlock(const String& text, int displayMode, int inputMode);
    virtual String ShowInputPanel(const String& title, const String& text, int mode, const String& positive,
                                  const String& negative, int maxLength, const String& fullNote,
                                  const std::function<bool(const String&)>& fits);
    virtual void StartInputPanel(const String& title, const String& text, int mode, const String& positive,
                                 const String& negative, int maxLength, const String& fullNote,
                                 const std::function<bool(const String&)>& fits);
    virtual bool IsInputPanelFinish();
    virtual String GetInputPanelResult();
    virtual void StartLanguagePanel(const Array<String>& languages, int index,
                                    const std::optional<String>& customPackLocation, int mode);
    virtual bool IsLanguagePanelFinish();
    virtual String GetLanguagePanelResult();
    virtual void ShowToast(const String& text, int duration);
    virtual bool SaveToSd(const String& name, const Bytes& data);

    virtual void PutPreference(const String& key, const Bytes& data);
    virtual bool ExistPreference(const String& key);
    virtual Bytes GetPreference(const String& key);
    virtual void RemovePreference(const String& key);
    virtual std::optional<String> GetPreferenceKeys();  // absent for no keys, which the encoded form cannot say
    virtual bool RenamePreference(const String& from, const String& to);  // false when `to` is taken
    virtual String GetPreferenceLocation(const String& key);
    virtual int64_t GetPreferenceSize(const String& key);  // -1 for a missing key

    virtual void CancelNotifications(bool /*notify*/, bool /*alarm*/) {}
    virtual void SetNotificationBackground(bool /*enable*/) {}
    virtual std::optional<String> GetGCMRegistrationId() { return std::nullopt; }
    virtual Array<String> GetNotificationData() { return Array<String>(0); }
    virtual void RemoveNotificationData() {}
    virtual int GetNotificationFilter() { return 0; }

    virtual Ref<AdBanner> CreateAdMobView(int /*size*/, const String& /*unitId*/, bool /*fullscreen*/) { return {}; }
    virtual void RemoveAdMobView() {}

    virtual void InitGame(int /*language*/, bool /*log*/) {}
    virtual void FinishGame() {}
    virtual void LaunchMailer(const String& /*subject*/, const String& /*text*/) {}
    virtual void CreateWebBox() {}
    virtual void SetWebBoxRect(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    virtual void LoadWebBoxUrl(const String& /*url*/) {}
    virtual void DisposeWebBox() {}
    virtual bool IsWebBoxVisible() { return false; }
    virtual void SetWebBoxVisible(bool /*visible*/) {}
};
