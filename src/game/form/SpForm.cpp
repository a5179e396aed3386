// The support screen's commands, questions and states.
#include "game/form/SpForm.h"

#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/UIException.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JCalendar.h"
#include "framework/io/ConnectionException.h"
#include "framework/io/Http.h"
#include "framework/io/RecordStore.h"
#include "framework/io/ScratchPad.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "framework/util/TimeStamp.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"

// The row is the state, as SetSoftLabel looks it up. The second and third rows leave both keys
// blank.
const Table<int, 3, 2> SpForm::softLabels_{{AppData::SOFT_NONE, AppData::SOFT_MODORU},
                                           {AppData::SOFT_NONE, AppData::SOFT_NONE},
                                           {AppData::SOFT_NONE, AppData::SOFT_NONE}};

namespace {

// The order of the labels must match the two answers below: the first button is 0, the second 1.
constexpr const char16_t* YES_NO = u"はい\tいいえ";
constexpr int ANSWER_YES = 0;
constexpr int ANSWER_NO = 1;
constexpr int KIND_MASK = ~0xFFFF;

// "login" for ".../login.php?query".
String ScriptName(const String& url) {
    // The query goes first because it may hold slashes and dots of its own: "login.php?next=/a.b"
    // would otherwise yield "a".
    const String path = url.Contains(u'?') ? url.Substring(0, url.IndexOf(u'?')) : url;
    // Without a slash LastIndexOf gives -1, and adding 1 starts at 0, which keeps the whole name.
    const String file = path.Substring(path.LastIndexOf(u'/') + 1);
    return file.Contains(u'.') ? file.Substring(0, file.LastIndexOf(u'.')) : file;
}

String Describe(const std::exception& error) {
    String text;
    // If a failed address is on record, the text opens with a line such as "login,404".
    if (const String url = Http::GetErrorUrl(); !url.IsEmpty()) {
        text = Concat(ScriptName(url), u",", Http::GetErrorCode(), u"\n");
    }
    const String type = ExceptionTypeName(error);
    const String full = ExceptionText(error);
    // Drops whatever stands before the type's bare name: for a type "ns::Error" the text begins at
    // "Error". If the name does not occur, IndexOf gives -1 and max turns that into 0, so the full
    // text is kept.
    text += full.Substring(std::max(full.IndexOf(type.Substring(type.LastIndexOf(u':') + 1)), 0));
    if (const auto* failure = dynamic_cast<const ConnectionException*>(&error))
        text += Concat(u",", failure->GetStatus());
    if (const auto* failure = dynamic_cast<const UIException*>(&error)) text += Concat(u",", failure->GetStatus());
    return text;
}

// A record that cannot be read counts as 0 bytes, so the list can still be built from damaged
// data.
int RecordSize(int record) {
    try {
        return RecordStore(AppData::RS_SYSTEM).GetRecordSize(record);
    } catch (const std::exception& e) {
        Swallow(e);
        return 0;
    }
}

// A record of gigabytes counts as the largest int, so the sum of several is kept in a wider type.
int64_t SizeOfAllRecords() {
    if (Config::APPLI_TYPE == 0) return ScratchPad::GetSPSize(0);
    int64_t size = 0;
    try {
        const RecordStore store(AppData::RS_SYSTEM);
        for (int record = 0, count = store.GetNumRecords(); record < count; ++record) {
            // A negative size must not reduce the total. If reading throws part way, the sum so
            // far is returned.
            size += std::max(store.GetRecordSize(record), 0);
        }
    } catch (const std::exception& e) {
        Swallow(e);
    }
    return size;
}

int ShowNativeDialog(int type, const String& title, const String& text) {
    Dialog dialog(type, title);
    dialog.SetText(text);
    return dialog.Show();
}

}  // namespace

SpForm::SpForm(const std::exception_ptr& th) : MyFormBase(AppData::FORMID_RANK) {
    if (!th) return;
    try {
        // An exception_ptr cannot be inspected directly; throwing it again gives access to the
        // exception. Without one, text_ stays unset, and Init then leaves out the command that
        // shows the error.
        std::rethrow_exception(th);
    } catch (const std::exception& error) {
        text_ = Describe(error);
    }
}

String SpForm::ToString() const {
    return Concat(u"SpForm:", state_);
}

bool SpForm::Init() {
    MyFormBase::Init();
    ChangeState(STATE_MAIN);

    // Emptied first, so running Init again does not list the commands twice.
    commands_.Clear();
    const bool hasAutoSaves = Config::APPLI_TYPE != 0 && Config::APPLI_TYPE != Config::APPLI_TYPE_FEATURE_PHONE;
    // Slots count from 0 in the command ids and from 1 in the labels. COMMAND_AUTO and
    // COMMAND_SAVE are bases to which the slot is added.
    for (const int slot : {0, 1}) {
        if (hasAutoSaves) AddCommand(COMMAND_AUTO + slot, LT(u"中断ﾃﾞｰﾀ<0>", slot + 1));
        AddCommand(COMMAND_SAVE + slot, LT(u"ｾｰﾌﾞﾃﾞｰﾀ<0>", slot + 1));
    }
    AddCommand(COMMAND_ALL_RECORDS, u"全てのﾃﾞｰﾀを送信");
    if (Config::APPLI_TYPE == 0) AddCommand(COMMAND_SCRATCH_PADS, u"まるごと送信");
    if (text_) AddCommand(COMMAND_SHOW_ERROR, u"エラー内容を表示する");
    if (Config::DEBUG && !Config::PTW) AddCommand(COMMAND_RECEIVE, u"セーブデータを受信する");

    date_ = FormatDottedTimeStamp(JCalendar());
    return true;
}

int64_t SpForm::SizeShown(int position) const {
    return commands_[position].size;
}

void SpForm::AddCommand(int id, const String& str) {
    Command command{id, str};
    if (command.IsSlot()) {
        const bool automatic = command.IsAuto();
        // The dates of a kind's slots lie side by side in the system save, and so do the names, so
        // the first index plus the slot finds each. A date of -1 marks an empty slot, which is
        // listed but disabled, with no size or village looked up.
        const int date = (automatic ? AppData::SYSSAVEI_AUTO1_DATE : AppData::SYSSAVEI_SAVE1_DATE) + command.Slot();
        const int name = (automatic ? AppData::SYSSAVES_AUTO1_NAME : AppData::SYSSAVES_SAVE1_NAME) + command.Slot();
        // There is no system save when reading it is what failed.
        command.enabled = apdat_->sysSave_ && apdat_->sysSave_->ints[date] != -1;
        if (command.enabled) {
            command.size = RecordSize(AppData::GameRecordOf(command.Slot(), automatic));
            command.village = apdat_->sysSave_->strs[name];
        }
    } else if (id == COMMAND_ALL_RECORDS) {
        command.size = SizeOfAllRecords();
    } else if (id == COMMAND_SCRATCH_PADS) {
        command.size = ScratchPad::GetSPSize(0) + ScratchPad::GetSPSize(1);
    }
    commands_.Add(command);
}

bool SpForm::Update() {
    // Takes the dialog out of dialog_ before using it, so each answer is handled once. The answer
    // comes before the state's own update, which therefore already runs in the state that the
    // answer has chosen.
    if (const Ref<SubForm> dialog = std::exchange(dialog_, nullptr)) TakeAnswer(dialog->result_ == ANSWER_YES);
    frame_ = NextCount(frame_);
    return state_ == STATE_MAIN ? UpdateList() : UpdateTransfer();
}

// In the list the question was whether to start; during a transfer, whether to retry the step that failed.
void SpForm::TakeAnswer(bool yes) {
    if (!yes) {
        task_.reset();
        if (state_ != STATE_MAIN) ChangeState(STATE_MAIN);
        return;
    }
    // Runs for a first start only. A retry skips it, so task_, the progress counters and the
    // chosen command survive for the new worker thread.
    if (state_ == STATE_MAIN) {
        // Kept apart from select_, which the list and touches can change.
        send_ = select_;
        task_.reset();
        taskMax_ = taskDone_ = 0;
        ChangeState(commands_[send_].id == COMMAND_RECEIVE ? STATE_RECV : STATE_SEND);
    }
    StartWorker();
}

void SpForm::StartWorker() {
    // Must be cleared before the thread starts. Otherwise UpdateTransfer could act on the previous
    // run's end, or a quick worker's own signal could be wiped out.
    workerDone_ = false;
    th_ = New<JThread>(Ref<JRunnable>(RefOf(*this)));
    th_->Start();
}

bool SpForm::UpdateList() {
    const int count = commands_.Size();
    // Adding count before the remainder keeps the number from going negative: with five commands,
    // up from 0 gives (0 + 4) % 5 = 4. The list is not empty, since Init adds several commands
    // unconditionally.
    if (canvas_->CheckKeyRepeat(Canvas::KEY_UP)) select_ = (select_ + count - 1) % count;
    else if (canvas_->CheckKeyRepeat(Canvas::KEY_DOWN)) select_ = (select_ + 1) % count;
    else if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) Choose(commands_[select_]);
    else if (apdat_->IsPushSoftLabel(AppData::SOFT_MODORU)) return Pop();
    return true;
}

void SpForm::Choose(const Command& command) {
    // Empty slots can be selected but do nothing.
    if (!command.enabled) return;
    switch (command.id) {
        case COMMAND_ALL_RECORDS: ShowDialog(u"全てのデータを送信します", YES_NO); break;
        case COMMAND_SCRATCH_PADS: ShowDialog(u"まるごと送信します", YES_NO); break;
        case COMMAND_SHOW_ERROR: canvas_->ImeOnBlock(text_.value_or(String()), 0, 1); break;
        case COMMAND_RECEIVE: ShowDialog(u"セーブデータを受信します", YES_NO); break;
        default:
            ShowDialog(LT(command.IsAuto() ? u"中断データ<0> を送信します" : u"セーブデータ<0> を送信します",
                          command.Slot() + 1),
                       YES_NO);
    }
}

bool SpForm::UpdateTransfer() {
    // While the worker runs, this is all that happens in a frame. The outcome in succeed_ is
    // looked at only after the worker has reported its end.
    if (!workerDone_) return true;
    th_ = nullptr;
    if (succeed_) return state_ == STATE_SEND ? FinishUpload() : FinishDownload();
    // The answer arrives through dialog_ in a later Update: yes starts a new worker in the same
    // state, no returns to the list.
    ShowDialog(u"エラーが発生しました\nリトライしますか？", YES_NO);
    return true;
}

bool SpForm::FinishUpload() {
    // This screen can be open without a system save, and then there is no stored error text to
    // clear.
    if (apdat_->sysSave_) {
        apdat_->sysSave_->strs[AppData::SYSSAVES_ERROR] = String();
        apdat_->SaveSystem();
    }
    ShowNativeDialog(Dialog::TYPE_INFO, u"完了",
                     u"送信を完了しました。\nご協力ありがとうございます。\n今後もタブロパークを宜しくお願い致します。");
    return Pop();
}

bool SpForm::FinishDownload() {
    // Reports the failure and goes back to the list. It returns true, so the callers' return keeps
    // the screen open.
    const auto fail = [this](const String& text) {
        ShowNativeDialog(Dialog::TYPE_INFO, u"失敗", text);
        ChangeState(STATE_MAIN);
        return true;
    };
    if (recv_.Length() == 0) return fail(u"ファイルが見つかりません。");
    // A failure while applying the data must not leave Update as an exception; it is logged and
    // ends in the list like an empty download.
    try {
        ApplyDownload();
    } catch (const std::exception& e) {
        Log::Info(e);
        return fail(u"エラーが発生しました");
    }
    ShowNativeDialog(Dialog::TYPE_INFO, u"完了", u"受信完了しました。");
    return Pop();
}

// After a failed boot the game's own windows may have no pictures, and the device asks instead.
void SpForm::ShowDialog(const String& text, const String& buttons) {
    if (apdat_->resCom2_) {
        Push(text, buttons);
        return;
    }
    // A tab separates two labels, so its presence means that a question is asked. A text without
    // one is shown as information and leaves no answer behind.
    const bool asks = buttons.Contains(u'\t');
    const int button = ShowNativeDialog(asks ? Dialog::TYPE_YES_NO : Dialog::TYPE_INFO, u"メッセージ", text);
    if (!asks) return;
    // This SubForm is not pushed. It only carries the device's answer, so the next Update treats
    // it like that of a game dialog.
    dialog_ = New<SubForm>(SubForm::TYPE_DIALOG);
    dialog_->result_ = button == Dialog::BUTTON_YES ? ANSWER_YES : ANSWER_NO;
}

void SpForm::ChangeState(int state) {
    state_ = state;
    SetSoftLabel();
}

void SpForm::SetSoftLabel() {
    FormBase::SetSoftLabel(AppData::softLabels_[softLabels_[state_][0]], AppData::softLabels_[softLabels_[state_][1]]);
}

// Only the selected row is handled here; the settings still go to the base.
int SpForm::GetTouchValue(int type, int index) {
    const int kind = type & KIND_MASK;
    return kind == GameView::VALUE_SELECT ? select_ : MyFormBase::GetTouchValue(kind, index);
}

void SpForm::SetTouchValue(int type, int value) {
    const int kind = type & KIND_MASK;
    // The value must be an index of commands_, because UpdateList uses select_ to fetch the
    // command without a further check.
    if (kind == GameView::VALUE_SELECT) select_ = value;
    else MyFormBase::SetTouchValue(kind, value);
}

bool SpForm::Finish() {
    return true;
}
