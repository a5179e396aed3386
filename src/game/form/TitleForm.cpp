// The title screen's life cycle and input.
#include "game/form/TitleForm.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/io/Http.h"
#include "framework/io/RecordStore.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/util/BitUtil.h"
#include "framework/util/Log.h"
#include "framework/util/NotPermitException.h"
#include "framework/util/Property.h"
#include "framework/util/StringUtil.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/draw/CommonArt.h"
#include "game/form/BootForm.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/form/RankForm.h"
#include "game/form/sub/SubForm.h"
#include "game/panel/MainPanel.h"
#include "game/surface/GamePad.h"
#include "game/surface/GameView.h"
#include "game/system/TavroService.h"
#include "game/system/form/LanguageForm.h"
#include "game/village/UserData.h"

namespace {

// The answers of the slot menu.
constexpr int SLOT_CONTINUE = 0;
constexpr int SLOT_NEW_GAME = 1;
constexpr int SLOT_DELETE = 2;

constexpr const char16_t* DAMAGED_DATA = u"ゲームのデータが壊れています：<0>\nゲームを入れ直してください。";

// Updates for which "#" is held.
constexpr int RESET_PRESS_MAX = 19;
constexpr int SUPPORT_PRESS = 41;

bool HasDeveloperKeys() {
    return Config::DEBUG_CMD_DEV && !Config::PTW;
}

int GetDateIndex(int saveType, int slot) {
    return (saveType == TitleForm::SAVETYPE_SAVE ? AppData::SYSSAVEI_SAVE1_DATE : AppData::SYSSAVEI_AUTO1_DATE) + slot;
}

// Either key moves a cursor between its two places.
void ToggleBy(const Canvas& canvas, int key, int oppositeKey, int& cursor) {
    if (canvas.CheckKeyRepeat(key)) cursor = (cursor + 1) % 2;
    if (canvas.CheckKeyRepeat(oppositeKey)) cursor = (cursor + 1) % 2;
}

int ShowDeviceDialog(int type, const String& title, const String& text) {
    Dialog dialog(type, title);
    dialog.SetText(text);
    return dialog.Show();
}

void ShowNotice(const String& text) {
    FormManager::GetInstance().Push(SubForm::MakeDialog(text, u"了解"));
}

// Why a game failed to load that the load itself kept no notice of: nothing of it was read, so it is not the save's
// content that is at fault but what stands in its place.
String UnloadableReason(const std::exception& e, int record) {
    if (const auto* error = dynamic_cast<const std::system_error*>(&e)) {
        if (error->code() == std::errc::too_many_symbolic_link_levels) {
            return u"セーブの場所にリンクがあります。ゲームはリンクをたどりません。";
        }
        if (error->code() == std::errc::is_a_directory) return u"セーブの場所にフォルダがあります。";
        if (error->code() == std::errc::invalid_argument) return u"セーブの場所にあるのはファイルではありません。";
        return ExceptionMessage(e);  // the disk's own reason
    }
    if (dynamic_cast<const NotPermitException*>(&e)) return ExceptionMessage(e);
    try {
        const int size = RecordStore(AppData::RS_SYSTEM).GetRecordSize(record);
        if (size < 0) return u"セーブのファイルがありません。";
        if (size == 0) return u"セーブのファイルが空です。";
    } catch (const std::exception& sizing) {
        Log::Info(sizing);
    }
    return u"セーブが壊れています。";
}

}  // namespace

const Table<int, 2, 2> TitleForm::softLabels_ = {{AppData::SOFT_SITE, AppData::SOFT_NONE},
                                                 {AppData::SOFT_NONE, AppData::SOFT_MODORU}};

TitleForm::TitleForm() : MyFormBase(AppData::FORMID_TITLE) {}

String TitleForm::ToString() const {
    return Concat(u"TitleForm:", state_);
}

bool TitleForm::Init() {
    MyFormBase::Init();
    canvas_->DecideKeyState();
    if (resTitle_) resTitle_->Dispose();
    resTitle_ = New<ResourceManager>();
    resTitle_->Load(RecordStore::ReadRecord(AppData::RS_RESOURCE, AppData::RSRES_TITLE));

    ChangeState(STATE_MENU);
    selMenu_ = MENU_START;
    selectSave_ = apdat_->sysSave_->ints[AppData::SYSSAVEI_CURRENT_SAVE];
    selectSaveType_ = SAVETYPE_SAVE;
    ApplyVolumes();
    apdat_->PlayBgm(AppData::RESSOUND_SND_BGM_TITLE);

    POUND_PRESS_CNT = 0;
    STAR = false;
    titleFrame_ = 0;
    ta_data = {};
    APPEAR_TIME = apeear_cnt = 0;
    Init_newGameParam();
    app_->ResetOrientation();

    // A new game and a loaded one both expect the tables and the map to be there.
    UserData& village = UserData::GetInstance();
    village.tenantList_.RemoveAllElements();
    village.Setting();
    village.CreateMap();
    canvas_->SetLinearFilterEnable(app_->GetWidth() <= 480 || app_->GetHeight() <= 480);

    try {
        if (!Config::ADMOB_ENABLE) LoadTvaroAdClickNum();
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
    return true;
}

bool TitleForm::Finish() {
    MyFormBase::Finish();
    if (resTitle_) resTitle_->Dispose();
    resTitle_ = nullptr;
    GamePad::versionVisible_ = false;
    return true;
}

void TitleForm::ApplyVolumes() {
    SoundPlayer& player = SoundPlayer::GetInstance();
    constexpr Int2 LEVELS = {AppData::SYSSAVEI_BGM_LEVEL, AppData::SYSSAVEI_SE_LEVEL};  // by channel
    for (int channel = 0; channel < LEVELS.Length(); ++channel) {
        const int level = apdat_->sysSave_->ints[LEVELS[channel]];
        player.SetVolume(channel, level * 51);
        player.SetMute(channel, level == 0);
    }
}

void TitleForm::Init_newGameParam() {
    // Translations are found by the Japanese text, a language pack's among them, which may be longer than a player
    // could type.
    newGameName_ = MainPanel::Fit(LT(u"こもれび谷の村"), VILLAGE_NAME_LENGTH);
    CharacterData& founder = *AppData::GetInstance().characterData_[0];
    founder.SetName(LT(CharacterData::INIT_NAME[JobData::GENDER_MAN]));
    founder.gender_ = JobData::GENDER_MAN;
}

void TitleForm::ChangeState(int state) {
    SetSoftLabel(AppData::softLabels_[softLabels_[state][0]], AppData::softLabels_[softLabels_[state][1]]);
    state_ = state;
}

void TitleForm::SetTouchValue(int type, int value) {
    switch (GameView::KindOf(type)) {
        case GameView::VALUE_SELECT: selectSaveType_ = value; break;
        case GameView::VALUE_SELMENU: selMenu_ = value; break;
        default: MyFormBase::SetTouchValue(type, value);
    }
}

bool TitleForm::OnTouchEvent(TouchEvent& e) {
    const bool onBanner =
        e.component->id == GameView::ID_RECT && GameView::KindOf(e.component->value) == GameView::VALUE_TAVROAD;
    if (state_ != STATE_MENU || !onBanner || e.type != TouchEvent::TYPE_UP) return LanguageForm::OnButtonTouchEvent(e);
    OnTapHouseBanner();
    return false;
}

TitleForm::SlotSummary TitleForm::GetSummary(int saveType) const {
    const Property& system = *apdat_->sysSave_;
    const bool manual = saveType == SAVETYPE_SAVE;
    return {system.ints[GetDateIndex(saveType, selectSave_)],
            system.strs[(manual ? AppData::SYSSAVES_SAVE1_NAME : AppData::SYSSAVES_AUTO1_NAME) + selectSave_],
            system.strs[(manual ? AppData::SYSSAVES_SAVE1_MONEY : AppData::SYSSAVES_AUTO1_MONEY) + selectSave_]};
}

bool TitleForm::Update() {
    update_ = NextCount(update_);
    titleFrame_ = std::min(titleFrame_ + 1, std::numeric_limits<int>::max() - 1);
    frame_ = NextCount(frame_);

    const int introEnd = title_anime[2];
    bool menuPressed = false;
    if (titleFrame_ < introEnd && canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
        // While the logo moves a press only brings it to its place; once the menu has been drawn the rest of the intro
        // is a wait, and a press there, on a row or anywhere, is meant for the menu.
        menuPressed = titleFrame_ > title_anime[1];
        titleFrame_ = introEnd;
    }
    if (titleFrame_ < introEnd) return true;
    if (!apdat_->saveNotices_.IsEmpty()) {
        // The keys of this update were pressed before the notice showed, and are spent with it: the menu takes none.
        ShowSaveNotices();
        return true;
    }
    TavroService::BeginStartUp();

    Update_titleAnime();
    const int poundReleasedAfter = CountPoundKey();
    CommonSheet(AppData::RESCOM_SEB_FINGER_L)->Frame();

    const std::optional<bool> result =
        state_ == STATE_SAVESLOT ? UpdateSaveSlot() : UpdateMenu(poundReleasedAfter, menuPressed);
    if (result) return *result;
    return STAR && canvas_->CheckKeyPulse(Canvas::KEY_ASTERISK) ? OfferReDownload() : true;
}

int TitleForm::CountPoundKey() {
    if (!canvas_->CheckKeyState(Canvas::KEY_POUND)) return std::exchange(POUND_PRESS_CNT, 0);
    if (++POUND_PRESS_CNT >= SUPPORT_PRESS) STAR = true;
    return 0;
}

std::optional<bool> TitleForm::UpdateMenu(int poundReleasedAfter, bool pressed) {
    if (HasDeveloperKeys() && poundReleasedAfter > 0 && poundReleasedAfter <= RESET_PRESS_MAX) {
        return ResetDownloadedData();
    }
    ToggleBy(*canvas_, Canvas::KEY_UP, Canvas::KEY_DOWN, selMenu_);
    dialog_ = nullptr;

    if (apdat_->IsPushSoftLabel(AppData::SOFT_SITE)) {
        Canvas::OpenBrowser(Config::URL_SITE);
        return true;
    }
    if (pressed || canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
        if (selMenu_ == MENU_RANKING) {
            Push(New<RankForm>());
            return true;
        }
        ChangeState(STATE_SAVESLOT);
    }
    if (STAR && canvas_->CheckKeyPulse(Canvas::KEY_1)) SendSaveToSupport();
    else if (HasDeveloperKeys() && canvas_->CheckKeyPulse(Canvas::KEY_1)) DownloadSave();
    return std::nullopt;
}

std::optional<bool> TitleForm::UpdateSaveSlot() {
    ToggleBy(*canvas_, Canvas::KEY_LEFT, Canvas::KEY_RIGHT, selectSave_);
    ToggleBy(*canvas_, Canvas::KEY_UP, Canvas::KEY_DOWN, selectSaveType_);
    if (GetSummary(SAVETYPE_SUSPEND).IsEmpty()) selectSaveType_ = SAVETYPE_SAVE;

    if (dialog_) {
        TakeSlotMenuResult();
        return false;
    }
    if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
        if (GetSummary(selectSaveType_).IsEmpty()) {
            NewGame();
            return std::nullopt;
        }
        if (selectSaveType_ == SAVETYPE_SUSPEND) {
            ContinueGame();
        } else {
            dialog_ = New<SubForm>(SubForm::TYPE_SAVE_MENU, 136, 47 * selectSaveType_ + 97);
            dialog_->value1_ = selectSave_;
            Push(dialog_);
        }
        return true;
    }
    if (apdat_->IsPushSoftLabel(AppData::SOFT_MODORU)) ChangeState(STATE_MENU);
    else if (STAR && canvas_->CheckKeyPulse(Canvas::KEY_1)) SendSaveToSupport();
    return std::nullopt;
}

void TitleForm::TakeSlotMenuResult() {
    switch (dialog_->result_) {
        case SLOT_CONTINUE: ContinueGame(); break;
        case SLOT_NEW_GAME: NewGame(true); break;
        case SLOT_DELETE: DeleteSelectedRecord(); break;
    }
    dialog_ = nullptr;
}

// The record goes too, so that a record beside an empty slot is always one whose summary a cut save did not write;
// the start gives that slot its summary again. A record that stays, should its removal fail, comes back then.
void TitleForm::DeleteSelectedRecord() {
    apdat_->sysSave_->ints[GetDateIndex(selectSaveType_, selectSave_)] = -1;
    apdat_->SaveSystem();
    const int record = AppData::GameRecordOf(selectSave_, selectSaveType_ == SAVETYPE_SUSPEND);
    try {
        RecordStore(AppData::RS_SYSTEM).RemoveRecord(record);
        // Gone, it has nothing left to keep aside before the slot's next save.
        apdat_->heldRecords_ &= ~(1 << record);
        apdat_->unreadRecords_ &= ~(1 << record);
    } catch (const std::exception& e) {
        Log::Info(e);
        ShowNotice(LT(u"セーブを消せませんでした（<0>）。次の起動でまた選べます。", ExceptionMessage(e)));
    }
}

void TitleForm::NewGame(bool agreed) {
    newGameAgreed_ = agreed;
    dialog_ = New<SubForm>(SubForm::TYPE_NEWGAME);
    Push(dialog_);
}

// Says what the start found damaged in the saves and where it was kept. The device's dialog has room for the paths.
void TitleForm::ShowSaveNotices() {
    String text;
    for (const auto& [notice, pieces] : apdat_->saveNotices_) {
        const String told = StringUtil::Fill(LT(notice), pieces);
        text = text.IsEmpty() ? told : Concat(text, u"\n\n", told);
    }
    apdat_->saveNotices_.Clear();
    Dialog dialog(Dialog::TYPE_INFO, LT(u"セーブデータ"));
    dialog.SetShownText(text);
    dialog.Show();
}

void TitleForm::ContinueGame() {
    if (GetSummary(selectSaveType_).IsEmpty()) return ShowNotice(u"セーブデータがありません");
    canvas_->SetSoftLabel(u"", u"", std::nullopt, std::nullopt);
    canvas_->UpdateSoftLabel();
    try {
        apdat_->LoadGame(selectSave_, selectSaveType_ == SAVETYPE_SUSPEND);
        formMan_->ChangeCurrentForm(apdat_->frmGame_);
    } catch (const std::exception& e) {
        apdat_->save_ = nullptr;
        if (Config::PRINT) Log::Info(e);
        Swallow(e);
        // A new game keeps the first adventurer's name and gender, which the failed load may have overwritten.
        Init_newGameParam();
        // The slots are shown again, with their soft keys.
        ChangeState(state_);
        // One box for the one fault: which record it was and where it is kept now, or what stands in its place.
        if (!apdat_->saveNotices_.IsEmpty()) return ShowSaveNotices();
        if (!apdat_->damagedData_.IsEmpty()) return ShowNotice(LT(DAMAGED_DATA, apdat_->damagedData_));
        const bool automatic = selectSaveType_ == SAVETYPE_SUSPEND;
        const int record = AppData::GameRecordOf(selectSave_, automatic);
        apdat_->saveNotices_.Add(
            {u"スロット<0>の<1>を読めませんでした。<2>\n<3>",
             {Concat(selectSave_ + 1), LT(automatic ? u"自動セーブ" : u"手動セーブ"), LT(UnloadableReason(e, record)),
              RecordStore::GetLocation(RecordStore::GetFileName(AppData::RS_SYSTEM, record))}});
        ShowSaveNotices();
    }
}

bool TitleForm::RestartFromBoot() {
    return formMan_->ChangeCurrentForm(apdat_->frmBoot_);
}

void TitleForm::SendSaveToSupport() {
    AppData::currentSaveSlot_ = selectSave_;
    apdat_->SendSaveData(u"送信SYSTEM:" + apdat_->sysSave_->strs[AppData::SYSSAVES_ERROR], true);
}

bool TitleForm::OfferReDownload() {
    const int answer = ShowDeviceDialog(Dialog::TYPE_YES_NO, u"データの再ダウンロード",
                                        u"データを再ダウンロードしますか？\n※セーブデータは消えません");
    if (answer != Dialog::BUTTON_YES) return true;
    apdat_->ResourceReDownload();
    return RestartFromBoot();
}

bool TitleForm::ResetDownloadedData() {
    try {
        const Array<int>& ints = apdat_->sysSave_->ints;
        ints[AppData::SYSSAVEI_FLAG] = BitUtil::Off(ints[AppData::SYSSAVEI_FLAG], AppData::SYSSAVE_FLAG_RES_DOWNLOADED);
        ints[AppData::SYSSAVEI_DLCNT] = 0;
        RecordStore(AppData::RS_RESOURCE).RemoveAllRecord();
        apdat_->SaveSystem();
    } catch (const std::exception& e) {
        if (Config::PRINT) Log::Info(e);
        Swallow(e);
    }
    return RestartFromBoot();
}

// Replaces the current slot's save data by what the support service holds.
void TitleForm::DownloadSave() {
    try {
        const String url = Concat(Config::URL_SP, u"&ver=", AppData::APPLI_VERSION, u"&load=save.bin");
        const int slot = AppData::currentSaveSlot_;
        const Bytes reply = Http::Connect(url, nullptr, false, false, HttpObject::MAX_REPLY_SAVE)[0];
        if (reply.Length() == 0) throw IOException(u"the support service sent no game");
        AppData::CheckRecordKind(AppData::RSSYS_SAVE1 + slot, reply);
        RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1 + slot, reply);

        const Property& system = *apdat_->sysSave_;
        system.ints[AppData::SYSSAVEI_SAVE1_DATE + slot] = 300;
        system.strs[AppData::SYSSAVES_SAVE1_MONEY + slot] = u"120";
        system.strs[AppData::SYSSAVES_SAVE1_NAME + slot] = u"[受信データ]";
        apdat_->SaveSystem();
        ShowDeviceDialog(Dialog::TYPE_INFO, u"完了", u"セーブデータの上書き完了");
    } catch (const std::exception&) {
        ShowDeviceDialog(Dialog::TYPE_INFO, u"エラー", u"通信失敗");
    }
}
