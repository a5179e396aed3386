#include "game/form/BootForm.h"

#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/ScopeExit.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/ResourceManager.h"
#include "framework/io/RecordStore.h"
#include "framework/io/Storage.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "game/form/SpForm.h"
#include "game/form/TitleForm.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/system/TavroService.h"

namespace {

constexpr int KEY_REPEAT_FRAMES = 10;
constexpr int KEY_DOUBLE_FRAMES = 4;
constexpr int FIRST_RECORDS = 4;
constexpr int STEP_MILLIS = 50;
constexpr int PAUSE_STEPS = 5;

constexpr int PANEL_IMAGE = 0;
constexpr int BACKGROUND_IMAGE = 1;
constexpr int BACKGROUND_WIDTH = 7;
constexpr Table<int, 4, 2> WEAPON_OFFSETS = {{-9, -3}, {-8, -4}, {-9, -1}, {-7, 1}};

constexpr const char16_t* OWN_PACK = u"load.dat";
constexpr const char16_t* DAMAGED_DATA = u"ゲームのデータが壊れています：<0>\nゲームを入れ直してください。";
constexpr const char16_t* UNREADABLE_DATA = u"ゲームのデータを読めません：<0>\nゲームを入れ直してください。";

void UpgradeSystemSave(AppData& apdat) {
    int& version = apdat.sysSave_->ints[AppData::SYSSAVEI_VER];
    if (version >= AppData::APPLI_VERSION) return;
    version = AppData::APPLI_VERSION;
    apdat.SaveSystem();
}

void DrawWalkers(Graphics& g, const ResourceManager& pack, int step) {
    const Ref<Image>& image = pack.img[BootForm::RESLOAD_IMG_CHARA];
    for (int i = 0; i < WEAPON_OFFSETS.Length(); ++i) {
        const int x = 81 + 26 * i;
        AppData::DrawSeb(g, x, 90, pack.seb[BootForm::RESLOAD_SEB_CHARA00 + i], image, step);
        AppData::DrawSeb(g, x + WEAPON_OFFSETS[i][0], 90 + WEAPON_OFFSETS[i][1] + step % 2,
                         pack.seb[BootForm::RESLOAD_SEB_WEAPON], image, i);
    }
}

void DrawProgressBar(Graphics& g, int width) {
    g.SetColor(0, 185, 134);
    g.FillRect(85, 130, width, 4);
    g.SetColor(26, 255, 121);
    g.FillRect(85, 129, width, 1);
    g.SetColor(0, 241, 99);
    g.FillRect(85, 130, width, 1);
    g.SetColor(0, 229, 94);
    g.FillRect(85, 131, width, 2);
}

}  // namespace

BootForm::BootForm() : MyFormBase(AppData::FORMID_BOOT) {}

String BootForm::ToString() const {
    return Concat(u"BootForm:", state_.load());
}

bool BootForm::Init() {
    MyFormBase::Init();
    TavroService::GetInstance();  // before the system save, whose service blocks it reads
    if (!apdat_->LoadSystem()) InitApp();
    canvas_->SetKeyRepeatInterval(KEY_REPEAT_FRAMES);
    canvas_->SetKeyDoubleInterval(KEY_DOUBLE_FRAMES);
    if (!LoadOwnPack()) {
        // At once, before the change of screen forgets the keys held at the start: "#" asks for the support screen.
        // With no worker to end it, the screen only waits to be removed.
        ChangeState(STATE_BOOT);
        ShowErrorDialog();
        CloseForError();
        return true;
    }
    Graphics::SetAutoTextLayout(true);

    ChangeState(STATE_BOOT);
    error_ = {};
    th_ = New<JThread>(Ref<JRunnable>(RefOf(*this)));
    th_->Start();
    app_->ResetOrientation();
    return true;
}

// The screen cannot show itself without its own pack. On a failure e_ and error_ tell which file it was and what is
// wrong with it; nothing has been loaded or written by then.
bool BootForm::LoadOwnPack() {
    resLoad_ = New<ResourceManager>();
    bool read = false;
    try {
        const Bytes content = ReadPackagedFile(OWN_PACK);
        read = true;
        resLoad_->Load(content);
        return true;
    } catch (const std::exception&) {
        const IOException failure(Concat(OWN_PACK, read ? u" is damaged" : u" cannot be read"),
                                  std::current_exception());
        Log::Info(failure);
        Swallow(failure);
        e_ = std::make_exception_ptr(failure);
        error_ = LT(read ? DAMAGED_DATA : UNREADABLE_DATA, OWN_PACK);
    }
    resLoad_->Dispose();
    resLoad_ = nullptr;
    return false;
}

Bytes BootForm::ReadPackagedFile(const String& name) {
    Bytes content = Storage::Read(Storage::MEDIA_ASSETS, false, name);
    if (!content) throw IOException(name + u" is missing from the game's data");
    return content;
}

void BootForm::InitApp() {
    RecordStore::CreateRecordStore();
    {
        const Ref<RecordStore> store = RecordStore::OpenRecordStore(AppData::RS_SYSTEM);
        const ScopeExit close([&] { store->CloseRecordStore(); });
        for (int i = 0; i < FIRST_RECORDS; ++i) store->AddRecord(AppData::RSSYS_SIZE_SAVE1);
    }
    apdat_->InitSystemSaveData();
    apdat_->SaveSystem();
}

bool BootForm::Finish() {
    MyFormBase::Finish();
    if (resLoad_) resLoad_->Dispose();
    resLoad_ = nullptr;
    return true;
}

int BootForm::GetTouchValue(int /*type*/, int /*index*/) {
    return 0;
}

void BootForm::SetTouchValue(int /*type*/, int /*value*/) {}

// The worker calls this too, and the soft keys belong to the UI thread.
void BootForm::ChangeState(int state) {
    app_->RunOnUiThread([this, state] {
        ShowSoftLabels(state);
        state_ = state;
    });
}

// For the worker, which goes on at once: the labels reach the screen in the next frame, before anything that the worker
// asks of the UI thread after this.
void BootForm::ChangeStateWithoutWaiting(int state) {
    app_->RunOnUiThread([this, state] { ShowSoftLabels(state); }, false);
    state_ = state;
}

void BootForm::ShowSoftLabels(int state) {
    SetSoftLabel(AppData::softLabels_[softLabels_[state][0]], AppData::softLabels_[softLabels_[state][1]]);
}

void BootForm::Run() {
    const ScopeExit forgetThread([this] { app_->RunOnUiThread([this] { th_ = nullptr; }, false); });
    loadMax_ = 0;
    loadCnt_ = 0;
    if (!TryToLoad()) return ChangeState(STATE_ERROR);
    PauseOnFullBar();
    ChangeState(STATE_FINISH);
}

bool BootForm::TryToLoad() {
    try {
        if (state_ == STATE_BOOT) {
            JSystem::Gc();
            UpgradeSystemSave(*apdat_);
            ChangeStateWithoutWaiting(STATE_LOAD);
        }
        if (state_ == STATE_LOAD) Load();
        return true;
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
        e_ = std::current_exception();
        error_ = u"読み込みに失敗しました。";
        return false;
    }
}

// The select key cuts the pause short.
void BootForm::PauseOnFullBar() {
    const auto readKey = [this] {
        if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) bowWait_ = 0;
    };
    for (bowWait_ = PAUSE_STEPS; bowWait_ >= 1; --bowWait_) {
        try {
            JThread::Sleep(STEP_MILLIS);
        } catch (const ThreadInterruptedException&) {
            // The pause is only for the eye.
        }
        app_->RunOnUiThread(readKey, false);
    }
    bowWait_ = 0;
}

bool BootForm::Update() {
    MyFormBase::Update();
    if (state_ == STATE_ERROR) {
        ReportError();
        return true;
    }
    if (state_ == STATE_FINISH) formMan_->ChangeCurrentForm(apdat_->frmTitle_);
    // Leaves the processor to the worker.
    JThread::Sleep(STEP_MILLIS);
    return true;
}

// Ends the application once the player has read the message, unless "#" is held for the support screen.
void BootForm::ReportError() {
    if (!dialog_) {
        if (commonPackReady_) {
            dialog_ = SubForm::MakeDialog(error_, u"了解");
            formMan_->Push(dialog_);
            return;
        }
        ShowErrorDialog();
    }
    CloseForError();
}

void BootForm::ShowErrorDialog() const {
    Dialog dialog(Dialog::TYPE_ERROR, u"ｴﾗｰ");
    dialog.SetText(error_);
    dialog.Show();
}

void BootForm::CloseForError() {
    app_->MarkFailed();
    formMan_->RemoveAllForms();
    if (Check(canvas_->GetKeypadState(), Canvas::KEY_POUND)) formMan_->Push(New<SpForm>(e_));
}

void BootForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    if (state_ != STATE_LOAD) return;
    const OriginScope origin(g);
    SmartBeginPaint(g);
    LoadBox(g, LT(u"ｱﾌﾟﾘ起動中"), loadCnt_, loadMax_);
}

void BootForm::SmartBeginPaint(Graphics& g) {
    const int width = view_->GetGameWidth();
    const int height = view_->GetGameHeight();
    g.SetColor(70, 28, 142);
    g.FillRect(0, 0, width, height);
    for (int x = 0; x < width; x += BACKGROUND_WIDTH) {
        g.DrawScaledImage(resLoad_->img[BACKGROUND_IMAGE], x, 0, BACKGROUND_WIDTH, height, 0, 0, BACKGROUND_WIDTH, 240);
    }
    g.SetOrigin((width - 240) / 2, (height - 240) / 2);
}

void BootForm::LoadBox(Graphics& g, const String& str, int cnt, int num) {
    g.DrawImage(resLoad_->img[PANEL_IMAGE], 43, 90);
    resLoad_->seb[RESLOAD_SEB_CHARA00]->DrawFrame(g, 120, 236, resLoad_->img, 5, -1);
    anime_cnt = NextCount(anime_cnt);
    DrawWalkers(g, *resLoad_, anime_cnt % 16 / 4);
    if (num > 0) DrawProgressBar(g, cnt * 60 / num);
    g.SetColor(55, 51, 35);
    g.DrawString(str, 83, 107);
    g.SetColor(221, 221, 221);
    g.DrawString(str, 83, 106);
}
