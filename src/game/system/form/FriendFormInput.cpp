// What the keys do in each friend window.
#include "framework/app/Canvas.h"
#include "framework/system/TavroBase.h"
#include "framework/util/Log.h"
#include "game/draw/CommonArt.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/system/FriendData.h"
#include "game/system/TavroText.h"
#include "game/system/form/FriendForm.h"
#include "game/system/panel/InputPanel.h"

namespace {

// Takes one step of the window that type_ names: it counts frames, moves the cursor by the keys,
// and acts when Select is pressed. The acts are opening another window, closing this one, or
// starting a connection, and while th_ is set no keys are handled. Plain questions share
// UpdateQuestion, which is given the method to run on yes. A bonus takes two windows: the offer
// opens the second kind, and the bonus is paid when that one is dismissed.
constexpr int YES = 0;
constexpr int ROW_FIELD = 0;
constexpr int COMMAND_HELP = 0;

constexpr int NAME_LENGTH = 12;
constexpr int ID_LENGTH = 9;
constexpr int INPUT_MODE_ID = 0;

constexpr FixedArray<const char16_t*, 3> NEW_FRIEND_TALK = {
    u"おめでとうございます!<br>新しい<co=60,100,200>フレンド</co>が登録されボーナスが入りました!",
    u"一緒にプレイしていれば今後もボーナスが入っていきますよ!",
    u"ちなみに<co=255,0,0>アプリは削除しないで</co>下さいね。削除するとフレンドが全部消えて戻せなくなってしまいます。",
};

// The bonus has been handed over, whether or not it can be saved.
void TrySaveAll() {
    try {
        TavroBase::GetInstance().SaveAll();
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

}  // namespace

// The counter and the hands go on moving during a connection, because they come before the test of
// th_.
void FriendForm::_update() {
    MyFormBase::Update();
    loopCounter_ = NextCount(loopCounter_);
    // The nickname may be asked for before the common pack is loaded.
    if (apdat_->resCom_) {
        for (const int hand : {AppData::RESCOM_SEB_FINGER_R, AppData::RESCOM_SEB_FINGER_L}) CommonSheet(hand)->Frame();
    }
    if (th_) return;

    switch (type_) {
        case TYPE_INPUT_NAME:
        case TYPE_RENAME: UpdateName(); break;
        case TYPE_FRIEND_LIST: UpdateList(); break;
        case TYPE_SEARCH: UpdateSearch(); break;
        // Without a friend_ there is nobody to apply to, so yes closes the window just as no does.
        case TYPE_APPLY: UpdateQuestion(friend_ ? &FriendForm::StartApplyThread : &FriendForm::Close); break;
        case TYPE_APPLY_CONFIRM: UpdateQuestion(&FriendForm::AnnounceApplication); break;
        case TYPE_APPROVE: UpdateApproval(); break;
        case TYPE_APPROVE2: UpdateApproved(); break;
        case TYPE_REFUSE: UpdateQuestion(&FriendForm::Refuse); break;
        case TYPE_REFUSE2: UpdateQuestion(&FriendForm::StartRefuseThread); break;
        case TYPE_ERROR_MSG:
        case TYPE_ABOUT_FRIEND: UpdateNotice(); break;
        case TYPE_PLAY_BONUS1:
        // Returning here skips the test of the back key below, so that key does not close a bonus
        // window.
        case TYPE_NEW_FRIEND_BONUS1: return UpdateBonusOffer();
        case TYPE_PLAY_BONUS2:
        case TYPE_NEW_FRIEND_BONUS2: return UpdateBonusReceived();
    }
    // The handler above may have started a connection in this very step, so th_ is tested again.
    if (!th_ && apdat_->IsPushSoftLabel(AppData::SOFT_MODORU)) Close();
}

bool FriendForm::IsSelectPushed() {
    return canvas_->CheckKeyPulse(Canvas::KEY_SELECT);
}

// Works for a choice of 0 or 1, and either key flips it. Both keys in the same step cancel out: 0,
// 1, 0.
void FriendForm::Toggle(int& choice, int key1, int key2, bool repeat) {
    for (const int key : {key1, key2}) {
        if (repeat ? canvas_->CheckKeyRepeat(key) : canvas_->CheckKeyPulse(key)) choice = 1 - choice;
    }
}

// The arrows are read before Select, so pressing both at once answers with the new choice. No
// value means no answer yet.
std::optional<int> FriendForm::TakeChoice(bool repeat) {
    Toggle(select_, Canvas::KEY_LEFT, Canvas::KEY_RIGHT, repeat);
    return IsSelectPushed() ? std::optional(select_) : std::nullopt;
}

void FriendForm::UpdateQuestion(void (FriendForm::*onYes)()) {
    const std::optional<int> choice = TakeChoice();
    // An empty choice does not equal YES, so nothing happens before Select. The test below asks
    // whether there is an answer at all, and not whether it is non-zero. Closing after yes is left
    // to onYes.
    if (choice == YES) (this->*onYes)();
    else if (choice) Close();
}

void FriendForm::UpdateNotice() {
    if (IsSelectPushed()) Close();
}

void FriendForm::EditText(const String& label, int maxLength, int inputMode, const String& itemName) {
    SetSoftLabel(AppData::SOFT_NONE, AppData::SOFT_NONE);
    // The callback holds a reference of its own, so this window outlives the input panel even if
    // it is closed in the meantime.
    New<InputPanel>(TavroText::LT(label), text_, maxLength, inputMode, TavroText::LT(itemName).Trim())
        ->Show(*canvas_, [self = RefOf(*this)](const std::optional<String>& result) {
            // No result, or an empty one, leaves the earlier text in place.
            if (result && !result->IsEmpty()) self->text_ = *result;
        });
    formMan_->DrawAllForms();
}

void FriendForm::UpdateName() {
    Toggle(select_, Canvas::KEY_UP, Canvas::KEY_DOWN, true);
    if (!IsSelectPushed()) return;
    if (select_ == ROW_FIELD) EditText(u"ﾆｯｸﾈｰﾑ", NAME_LENGTH, TextBox::MODE_FULL_WIDTH, u"ﾆｯｸﾈｰﾑ ");
    else SubmitName();
}

// The order gives the closest message: a name of two spaces passes the first test and fails the
// second. Renaming to the present name closes the window without a connection.
void FriendForm::SubmitName() {
    if (text_.IsEmpty()) Push(TavroText::LT(u"ﾆｯｸﾈｰﾑを入力してください"));
    else if (text_.Trim().IsEmpty()) Push(TavroText::LT(u"空白以外で入力してください"));
    else if (!FriendData::IsEffectiveRegistName(text_)) Push(TavroText::LT(u"利用できない文字があります"));
    else if (type_ == TYPE_RENAME && text_ == friendData_->GetFriendName()) Close();
    else StartNameThread();
}

void FriendForm::MoveListCursor() {
    constexpr int ROWS = FRIEND_LIST_MAX + 1;
    // The last row in use on a full last page. With 23 places and 5 rows a page it would be 22 % 5
    // = 2, the third row.
    const int lastRow = (friendData_->FRIEND_MAX - 1) % FRIEND_LIST_MAX;
    // The last page may be short.
    const auto leaveGap = [this](int row) {
        if (select_ < FRIEND_LIST_MAX && !HasListRow(select_)) select_ = row;
    };
    if (canvas_->CheckKeyPulse(Canvas::KEY_UP)) {
        // Adding ROWS before taking 1 away keeps the value from going negative: with 5 list rows,
        // going up from row 0 gives (0 + 6 - 1) % 6 = 5, the commands.
        select_ = (select_ + ROWS - 1) % ROWS;
        // Going up from the commands may meet missing rows and lands on the last real one. Going
        // down past that row leads to the commands.
        leaveGap(lastRow);
    }
    if (canvas_->CheckKeyPulse(Canvas::KEY_DOWN)) {
        select_ = (select_ + 1) % ROWS;
        leaveGap(FRIEND_LIST_MAX);
    }

    // On the line of commands, left and right pick a command and do not turn the page.
    if (select_ == FRIEND_LIST_MAX) return Toggle(select2_, Canvas::KEY_LEFT, Canvas::KEY_RIGHT);
    const int pages = CountPages();
    if (canvas_->CheckKeyPulse(Canvas::KEY_LEFT)) page_ = Mod(page_ + pages - 1, pages);
    if (canvas_->CheckKeyPulse(Canvas::KEY_RIGHT)) page_ = Mod(page_ + 1, pages);
    // The page just turned to may be shorter than the one before.
    leaveGap(lastRow);
}

void FriendForm::UpdateList() {
    MoveListCursor();
    if (!IsSelectPushed()) return;
    if (select_ == FRIEND_LIST_MAX) {
        if (select2_ == COMMAND_HELP) Open(TYPE_ABOUT_FRIEND);
        else SendInvitation();
        return;
    }
    const ListEntry entry = GetListEntry(select_);
    // A person in the list is either an applicant, to be approved, or a friend, who may be
    // removed. A row that exists but has nobody in it leads to the search.
    if (entry.person) Open(entry.applicant ? TYPE_APPROVE : TYPE_REFUSE, entry.person);
    else if (HasListRow(select_)) Open(TYPE_SEARCH);
}

void FriendForm::SendInvitation() {
    try {
        FriendData::ActionSendMail(friendData_->INTRODUCTION_SUBJECT,
                                   friendData_->INTRODUCTION_TEXT.Replace(u"<0>", FriendData::GetFriendID()));
    } catch (const std::exception& e) {
        Log::Info(e);
        Push(MakeErrorDialog());
    }
}

// Does not close the window, so the player leaves it with the other button or the back key.
void FriendForm::AnnounceApplication() {
    FriendData::ActionSendMail(friendData_->INTRODUCTION_APPLY_SUBJECT, friendData_->INTRODUCTION_APPLY_TEXT);
}

void FriendForm::UpdateSearch() {
    Toggle(select_, Canvas::KEY_UP, Canvas::KEY_DOWN);
    if (!IsSelectPushed()) return;
    // Reset as it is read, so one tap sends one mail. Otherwise each later Select would send
    // another instead of reaching the field or the button.
    if (std::exchange(select2_, 0) != 0) return SendInvitation();
    if (select_ == ROW_FIELD) return EditText(u"フレンドのID", ID_LENGTH, INPUT_MODE_ID, u"フレンドのID ");

    // The player's own ID is shown with commas, so one may be typed that way. A text of nothing
    // but commas counts as empty.
    text2_ = text_.Replace(u",", u"");
    if (text2_.IsEmpty()) Push(TavroText::LT(u"フレンドIDを入力してください"));
    else StartSearchThread();
}

void FriendForm::UpdateApproval() {
    // next_ remembers a window that was opened from here. Clearing it as it is read makes its
    // outcome count once, and no keys are read in that step.
    if (const Ref<FriendForm> closed = std::exchange(next_, nullptr)) {
        // A refusal has fetched the lists already.
        if (closed->type_ == TYPE_REFUSE) TakeNextApplicant();
        else StartFollowUpThread();
        return;
    }
    const std::optional<int> choice = TakeChoice();
    if (choice == YES) StartApproveThread();
    else if (choice) next_ = Open(TYPE_REFUSE, friend_);
}

// The same window goes on to the next applicant, until the list is empty.
void FriendForm::TakeNextApplicant() {
    if (friendData_->applyList_.IsEmpty()) Close();
    else friend_ = friendData_->applyList_.FirstElement();
}

void FriendForm::UpdateApproved() {
    frame_ = NextCount(frame_);
    if (frame_ >= PLAY_BONUS_END_FRAME) UpdateNotice();
}

// Ending a friendship asks once more.
void FriendForm::Refuse() {
    if (friend_->state_.Get() != Friend::STATE_FRIEND) return StartRefuseThread();
    // This window closes behind the question, so a no there does not come back to it.
    Open(TYPE_REFUSE2, friend_);
    Close();
}

void FriendForm::UpdateBonusOffer() {
    frame_ = NextCount(frame_);
    formMan_->DrawAllForms();
    if (frame_ < PLAY_BONUS_END_FRAME) return;
    const std::optional<int> choice = TakeChoice(true);
    if (!choice) return;

    if (type_ == TYPE_PLAY_BONUS1) {
        if (choice == YES) CollectPlayBonus();
        else friendData_->alreadyCheckPlayTimeBonus_ = true;
    } else {
        if (choice == YES) CollectNewFriendBonus();
        else friendData_->alreadyCheckNewFriendBonus_ = true;
    }
    Close();
}

void FriendForm::CollectPlayBonus() {
    // The amount travels in the new window, because the minutes are cleared next.
    // UpdateBonusReceived pays this value and does not work it out again.
    Open(TYPE_PLAY_BONUS2)->value1_ = friendData_->GetPlayBonus();
    friendData_->Saved(FriendData::FRISAVEI_MINUTE_DIFF).Set(0);
    TrySaveAll();
}

void FriendForm::CollectNewFriendBonus() {
    for (const char16_t* line : NEW_FRIEND_TALK) Push(SubForm::MakeTalkForm(0, TavroText::LT(line), std::nullopt));
    // One window for each newcomer, and each pays one share. Three newcomers at 50 would make
    // three windows, which add up to the 150 that the offer showed.
    for (const Ref<Friend>& newcomer : friendData_->newFriendList_) Open(TYPE_NEW_FRIEND_BONUS2, newcomer);
}

void FriendForm::UpdateBonusReceived() {
    frame_ = NextCount(frame_);
    formMan_->DrawAllForms();
    if (!IsSelectPushed()) return;
    // The first Select during the animation jumps to its end, and another is needed to collect.
    if (frame_ < PLAY_BONUS2_END_FRAME) {
        frame_ = PLAY_BONUS2_END_FRAME;
        return;
    }

    if (type_ == TYPE_PLAY_BONUS2) {
        friendData_->PlayBonus(value1_);
        TavroBase::GetInstance().SaveAll();
    } else {
        friendData_->PlayBonus(friendData_->PLAY_NEW_FRIEND_BONUS);
        // The offer multiplies by the size of this list, so a newcomer who has been paid for must
        // leave it.
        friendData_->newFriendList_.RemoveElement(friend_);
        TrySaveAll();
    }
    Close();
}
