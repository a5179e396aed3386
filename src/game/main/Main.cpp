#include "game/main/Main.h"

#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/Image.h"
#include "framework/io/RecordStore.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/text/Language.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Log.h"
#include "framework/util/NotPermitException.h"
#include "framework/util/Property.h"
#include "game/form/BootForm.h"
#include "game/form/FormManager.h"
#include "game/form/SpForm.h"
#include "game/main/AppData.h"
#include "game/native/AppPlugin.h"
#include "platform/Engine.h"

namespace {

constexpr int VIEWPORT_WIDTH = 240;
constexpr int VIEWPORT_HEIGHT = 280;

constexpr int NORMAL_FPS = 20;
constexpr int UNLIMITED_FPS = 120;
constexpr int FAST_FORWARD_FPS = 400;
constexpr int SLOW_MOTION_FPS = 2;

constexpr int VOLUME_PER_LEVEL = 51;

// How long a picture of the packs stays decoded while nothing draws it: ten seconds, so that figures who are out of
// view for a while, and windows opened again, mostly find theirs still there. The next draw decodes it again: a sheet
// of figures in a fraction of a millisecond.
constexpr int IMAGE_EXPIRY_PAINTS = 200;

constexpr int ERROR_TEXT_LIMIT = 1024;  // characters

// Without the tables the game still starts, untranslated.
void LoadTextTables() {
    try {
        JarInflater archive(RecordStore::ReadRecord(AppData::RS_RESOURCE, AppData::RSRES_XLS));
        Language::LoadTranslateTable(archive);
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

void OverrideFrameRate(FormManager& stack) {
    const Canvas& canvas = Canvas::GetInstance();
    if (Config::FPS_UNLIMITED) stack.SetTargetFps(UNLIMITED_FPS);
    if (Config::DEBUG_FAST && canvas.CheckKeyState(Canvas::KEY_4)) stack.SetTargetFps(FAST_FORWARD_FPS);
    if (Config::DEBUG_SLOW && canvas.CheckKeyState(Canvas::KEY_ASTERISK)) stack.SetTargetFps(SLOW_MOTION_FPS);
}

void ShowMessage(const String& title, const String& text) {
    Dialog dialog(Dialog::TYPE_INFO, title);
    // The dialog would take what follows a tab for an address to open.
    dialog.SetText(text.Replace(u"\t", u" "));
    dialog.Show();
}

// Keeps the error and the open screens in the system save, from where the player can send them to support.
void RecordCrash(const std::exception& e, const FormManager& stack) {
    AppData& game = AppData::GetInstance();
    if (!game.save_) return;

    String report = Concat(ExceptionText(e), u":");
    for (int i = 0; i < stack.GetFormsNum(); ++i) report += Concat(stack.GetForm(i)->ToString(), u"\n");

    String& errors = game.sysSave_->strs[AppData::SYSSAVES_ERROR];
    errors += report;
    if (errors.Length() > ERROR_TEXT_LIMIT) errors = errors.Substring(errors.Length() - ERROR_TEXT_LIMIT);
    game.SaveSystem();
}

// Runs inside the catch, so that the support screen gets the error itself.
void CloseAfterError(const std::exception& e, FormManager& stack) {
    Log::Info(e);
    Swallow(e);
    Main::GetInstance().MarkFailed();
    RecordCrash(e, stack);

    const String text = u"エラーが発生しました。";
    ShowMessage(u"ｴﾗｰ", Config::DEBUG ? Concat(Language::LT(text), u"\n", ExceptionText(e)) : text);

    const bool wantsSupport = (Canvas::GetInstance().GetKeypadState() & Canvas::KEY_POUND) != 0;
    stack.RemoveAllForms();
    if (wantsSupport) stack.Push(New<SpForm>(std::current_exception()));
}

}  // namespace

Main::Main() {
    Init(this);
}

Main& Main::GetInstance() {
    return dynamic_cast<Main&>(GetCurrentApp());
}

void Main::OnCreate() {
    IApplication::OnCreate();
    Image::sourceImageValidateFrames_ = IMAGE_EXPIRY_PAINTS;
    AppPlugin::Init(Language::Get(), Config::PRINT);
    SetViewport(VIEWPORT_WIDTH, VIEWPORT_HEIGHT);
    const AppData& game = AppData::GetInstance();
    Canvas::GetInstance().SetBackground(Graphics::BLACK);
    FormManager::GetInstance().ChangeCurrentForm(game.frmBoot_);
    if (Config::DEBUG) FormManager::GetInstance().ShowPerformanceBar();
    LoadTextTables();
}

void Main::OnUpdate() {
    FormManager& stack = FormManager::GetInstance();
    try {
        stack.SetTargetFps(NORMAL_FPS);
        stack.Execute();
        UpdateJingle();
        OverrideFrameRate(stack);
        platform::Engine::Current().SetTargetFrameRate(stack.GetTargetFps());
        return;
    } catch (const NotPermitException& e) {
        Swallow(e);
        ShowMessage(u"確認", Concat(Language::LT(u"起動できません。"), u"<br>", e.DisplayMessage()));
        stack.RemoveAllForms();
    } catch (const std::exception& e) {
        CloseAfterError(e, stack);
    }
    if (stack.GetFormsNum() == 0) Terminate();
}

void Main::OnDraw() {
    try {
        FormManager::GetInstance().OnDraw();
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

void Main::OnDestroy() {
    AppPlugin::Finish();
}

FormManagerBase* Main::GetFormManager() {
    return &FormManager::GetInstance();
}

void Main::SetJingle(const Ref<SoundBase>& sound, int wait) {
    jingle_ = sound;
    jingleWait_ = wait;
    const int level = jingle_ ? 0 : AppData::GetInstance().sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL];
    SoundPlayer::GetInstance().SetVolume(SoundBase::TYPE_MUSIC, level * VOLUME_PER_LEVEL);
}

void Main::UpdateJingle() {
    if (!jingle_) return;
    const int state = jingle_->GetState();
    const bool ended = state == SoundBase::PAUSED || state == SoundBase::NO_DATA;
    if (ended && jingleWait_-- <= 0) SetJingle(nullptr, JINGLE_WAIT);
}
