// The engine's callbacks: start-up, the passes of a frame, pause, focus and the end.
#include "framework/app/IApplication.h"

#include <cmath>

#include "framework/app/Canvas.h"
#include "framework/app/DataPath.h"
#include "framework/app/Dialog.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/JThread.h"
#include "framework/compat/ScopeExit.h"
#include "framework/form/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Offscreen.h"
#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/io/Storage.h"
#include "framework/native/TavroPlugin.h"
#include "framework/panel/FepPanel.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/system/AnalyticsTracker.h"
#include "framework/system/NotifyManager.h"
#include "framework/system/TavroBase.h"
#include "framework/text/Language.h"
#include "framework/util/ClockTime.h"
#include "framework/util/DisplayMetrics.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "platform/Preferences.h"

using platform::Engine;

namespace {

constexpr int RESOURCE_FORMAT_VERSION = 3;
constexpr int RESOURCE_EXPIRY_FRAMES = 40;
constexpr int64_t DISPLAY_METRICS_INTERVAL = 1000;
constexpr int BROWSER_QUIT_DELAY = 3;  // update passes

void LeaveFullscreenUnlessConfigured() {
    if (!Config::FULLSCREEN) TavroPlugin::Fullscreen(false);
}

// One screen's failure does not keep the call from the others.
void TellFormsTopDown(FormManagerBase* stack, void (*tell)(FormBase&)) {
    for (int i = stack ? stack->GetFormsNum() - 1 : -1; i >= 0; --i) {
        try {
            tell(*stack->GetForm(i));
        } catch (const std::exception& e) {
            Swallow(e);
        }
    }
}

void HandNotificationsToDevice() {
    if (NotifyManager* notify = NotifyManager::GetInstance()) notify->DoNotify();
    TavroPlugin::SetNotificationBackground(true);
}

void ReportDrawCalls() {
    int total = 0;
    String lines;
    for (const auto& [name, count] : Log::EndLogDrawCall()) {
        total += count;
        lines += Concat(u"\n[", StringUtil::FormatString(Concat(count), 2), u"] ", name);
    }
    Log::Info(Concat(u"========== DrawCallLog ==========\n", u"calls [", total, u"]", lines));
}

}  // namespace

IApplication::IApplication() = default;

IApplication::~IApplication() {
    if (instance_ != this) return;
    StopWorkers();
    instance_ = nullptr;
}

IApplication& IApplication::GetCurrentApp() {
    if (!instance_) ThrowNullReference();
    return *instance_;
}

bool IApplication::IsRendering() const {
    return rendering_ || Offscreen::IsRendering();
}

void IApplication::Awake() {
    try {
        uiThread_ = JThread::CurrentThread();
        Config::Create([this] { OnConfigure(); });
        dataPath_ = ChooseDataPath(Engine::GetHost());
        created_ = true;
        TavroPlugin::Init(Language::Get(), Config::PRINT);
        TavroPlugin::CancelNotifications(true, false);
        TavroPlugin::SetNotificationBackground(false);
        AnalyticsTracker::Setup();
        LeaveFullscreenUnlessConfigured();
        SetUpCamera();
        DisplayMetrics::Update();
        Canvas::GetInstance();
        platform_ = String::FromUtf8(Engine::DEVICE_MODEL);
        defaultOrientation_ = Engine::Current().GetOrientation();
        LoadResource();
        OnCreate();
        Language::Init();
    } catch (const std::exception& e) {
        Error(e);
    }
}

// The archive is optional: without it only the framework's own pictures are missing.
void IApplication::LoadResource() {
    try {
        const Bytes archive = Storage::Read(Storage::MEDIA_ASSETS, false, u"tavrolib.dat");
        if (!archive) return;
        const auto resource = New<ResourceManager>();
        resource->Load(archive, RESOURCE_FORMAT_VERSION);
        if (resource->img) {
            for (const Ref<Image>& image : resource->img) {
                if (image) image->SetExpiration(true, RESOURCE_EXPIRY_FRAMES);
            }
        }
        resource_ = resource;
    } catch (const std::exception& e) {
        Swallow(e);
    }
}

void IApplication::Start() {
    try {
        LeaveFullscreenUnlessConfigured();
        if (!std::isnan(resolutionScaleMax_)) SetResolutionScaleRatio(resolutionScaleMax_);
        SetUpCamera();
        WarnAboutQuality();
        OnStart();
        platform::Window::Current().KeepScreenAwake();
        visible_ = true;
    } catch (const std::exception& e) {
        Error(e);
    }
}

void IApplication::WarnAboutQuality() const {
    if (Engine::QualityLevel() <= 0 || !Config::DEBUG) return;
    const auto name = [](int level) { return String::FromUtf8(Engine::QualityNames().at(level)); };
    TavroPlugin::ShowToast(
        Concat(u"Quality Settings が ", name(Engine::QualityLevel()), u" の為、古い端末で速度低下の恐れがあります。",
               name(0), u", ", name(1), u" を推奨します。"),
        0);
}

void IApplication::Update() {
    if (delayQuitFrames_ >= 1) {
        if (delayQuitFrames_ == 1) Engine::Current().Quit();
        else --delayQuitFrames_;
        return;
    }
    if (TerminateCheck()) return;

    Image::asyncImageTime_ = 0;
    UpdateResolution();
    ++totalFrames_;
    const int64_t start = JSystem::CurrentTimeMillis();
    {
        update_ = true;
        const ScopeExit done([this] { update_ = false; });
        if (start - lastUpdateDisplayMetrics_ > DISPLAY_METRICS_INTERVAL && !FepPanel::Current()) {
            DisplayMetrics::Update();
            lastUpdateDisplayMetrics_ = start;
        }
        try {
            ExecuteUIMethods();
            ExecuteUpdateMethods();
            OnUpdate();
        } catch (const std::exception& e) {
            Error(e);
        }
    }
    updateTime_ = JSystem::CurrentTimeMillis() - start;
    TerminateCheck();
}

void IApplication::LateUpdate() {
    if (TerminateCheck()) return;
    UpdateResolution();
    ExecuteUIMethods();
    TerminateCheck();
}

void IApplication::OnPreRender() {
    renderBeginTime_ = JSystem::CurrentTimeMillis();
}

void IApplication::OnGUI() {
    if (TerminateCheck()) return;
    UpdateResolution();
    if (resolutionChangedWait_ >= 1) {
        --resolutionChangedWait_;
        return;
    }
    if (changeResolution_) return;

    rendering_ = true;
    const ScopeExit done([this] { rendering_ = false; });
    ExecuteUIMethods();
    if (!termination_) Repaint();
}

void IApplication::Repaint() {
    Graphics::InitGUIGroup();
    try {
        const ScopeExit endGroup(Graphics::EndGUIGroup);
        OnDraw();
    } catch (const std::exception& e) {
        if (termination_) {
            Swallow(e);
        } else {
            Error(e);
            if (FormManagerBase* stack = GetFormManager()) stack->RemoveAllForms();
        }
    }
    renderTime_ = JSystem::CurrentTimeMillis() - renderBeginTime_;
    if (Log::IsLoggingDrawCall) ReportDrawCalls();
}

// An empty screen stack ends the application.
bool IApplication::TerminateCheck() {
    const FormManagerBase* stack = GetFormManager();
    if ((stack && stack->GetFormsNum() > 0) || delayQuitFrames_ > 0) return false;

    Terminate();
    if (totalFrames_ == Canvas::lastOpenBrowserFrame_) delayQuitFrames_ = BROWSER_QUIT_DELAY;
    else Engine::Current().Quit();
    return true;
}

void IApplication::OnApplicationPause(bool pauseStatus) {
    isPause_ = pauseStatus;
    if (isPause_) EnterPause();
    else LeavePause();
}

void IApplication::EnterPause() {
    HandNotificationsToDevice();
    FormManagerBase::ProcessEvent(AppEventType::Hidden);
    TellFormsTopDown(GetFormManager(), [](FormBase& form) { form.Suspend(); });
    Deactivate();
    OnSuspend();
}

void IApplication::LeavePause() {
    if (NotifyManager* notify = NotifyManager::GetInstance()) notify->DoCancel();
    TavroPlugin::SetNotificationBackground(false);
    FormManagerBase::ProcessEvent(AppEventType::Resume);
    AnalyticsTracker::DispatchPageView();
    TellFormsTopDown(GetFormManager(), [](FormBase& form) { form.Resume(); });
    OnResume();
    StartAsyncConnectThread();
    ClockTime::UpdateServerTime();
}

void IApplication::OnApplicationFocus(bool focusStatus) {
    if (!focusStatus && Config::MOBILE_EDITOR) return;
    isFocus_ = focusStatus;
    if (focusStatus) {
        OnRestart();
        visible_ = true;
    } else {
        visible_ = false;
        Deactivate();
        OnStop();
        SoundPlayer::GetInstance().Suspend();
    }
}

void IApplication::OnApplicationQuit() {
    const ScopeExit stop([this] { StopWorkers(); });
    HandNotificationsToDevice();
    FormManagerBase::ProcessEvent(AppEventType::Exit);
    OnDestroy();
    TavroPlugin::Finish();
    platform::preferences::Save();
}

void IApplication::Terminate() {
    if (termination_.exchange(true)) return;
    FormManagerBase::ProcessEvent(AppEventType::Exit);
    TavroBase::GetInstance().Finish();
    ClockTime::Destroy();
}

void IApplication::Error(const std::exception& e) {
    Swallow(e);
    failed_ = true;
    Dialog dialog(Dialog::TYPE_ERROR, u"ｴﾗｰ");
    // The dialog would take what follows a tab for an address to open.
    dialog.SetText(ExceptionText(e).Replace(u"\t", u" "));
    dialog.Show();
    Terminate();
}

void IApplication::Deactivate() {
    if (FormManagerBase* stack = GetFormManager()) stack->Deactivate();
}

void IApplication::OnPermit(const String& permissionName) {
    lastPermitPermissionName_ = permissionName;
    Dialog dialog(Dialog::TYPE_INFO, u"確認");
    dialog.SetText(u"アプリを再起動してください。");
    dialog.Show();
    CloseAllForms();
}

void IApplication::OnNotPermit(const String& permissionName) {
    lastNotPermitPermissionName_ = permissionName;
    CloseAllForms();
}

void IApplication::CloseAllForms() {
    FormManagerBase* stack = GetFormManager();
    if (stack) stack->RemoveAllForms();
    if (!stack || stack->GetFormsNum() == 0) Terminate();
}
