// The friend windows' life cycle, touch values and error windows.
#include "game/system/form/FriendForm.h"

#include "framework/compat/ScopeExit.h"
#include "framework/text/TextLayout.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/system/FriendData.h"
#include "game/system/TavroText.h"
#include "game/system/form/PackagedResources.h"

namespace {

// The left and right soft keys, by type.
constexpr Int2 BACK = {AppData::SOFT_NONE, AppData::SOFT_MODORU};
constexpr Int2 NONE = {AppData::SOFT_NONE, AppData::SOFT_NONE};
// Indexed by type_, so the order must follow the TYPE_ constants. TYPE_APPROVE2 and the four bonus
// windows, 12 to 15, offer no back key.
constexpr FixedArray<Int2, 16> softLabels_ = {BACK, BACK, BACK, BACK, BACK, BACK, BACK, NONE,
                                              BACK, BACK, BACK, BACK, NONE, NONE, NONE, NONE};

constexpr const char16_t* NETWORK_MESSAGE =
    u"通信できませんでした。|設定を確認し時間を|おいて挑戦して下さい。&ﾌﾚﾝﾄﾞは<friend_max>人まで登録できます";
constexpr const char16_t* ABOUT_FRIENDS =
    u"全国に散らばるユーザーを<br>フレンドとして最大<0>人まで<br>登録できます。<br>フレンドの合計ﾌﾟﾚｲ時間に<br>"
    u"よって起動時にボーナスが<br>入ります。IDを聞いて友達<br>に申請してみましょう。";

Ref<TextLayout> LayOut(const String& text, int width, int height) {
    const Ref<TextLayout> layout = New<TextLayout>();
    layout->SetSize(width, height);
    layout->SetColor(FriendForm::COLOR_BLACK);
    layout->SetAnchor(Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    layout->SetLineSpace(4);
    layout->SetText(text);
    layout->Flush();
    return layout;
}

// True only the first time.
bool MarkHelpShown(const FriendData& friends) {
    SecureInt& flags = friends.Saved(FriendData::FRISAVEI_FLAG);
    if (MyFormBase::Check(flags.Get(), FriendData::FRISAVE_FLAG_ABOUT_FRIEND)) return false;
    // Sets the one bit and keeps the other flags held in the same number.
    flags.Set(flags.Get() | FriendData::FRISAVE_FLAG_ABOUT_FRIEND);
    return true;
}

}  // namespace

// The main message is laid out here, while the second part stays plain text in text_.
Ref<FriendForm> FriendForm::MakeErrorMsgForm(const String& msg, const String& msg_sub) {
    const Ref<FriendForm> form = New<FriendForm>(TYPE_ERROR_MSG);
    form->textLay_ = LayOut(msg, 140, 44);
    form->text_ = msg_sub;
    return form;
}

// Reads friendData_, which Init sets, so it must be called on a form that has been initialised.
// The friend limit is filled in before the arguments, and the split comes last, so an "&" inside
// an argument also divides the text. "A&B" gives an error window with A as its message and B as
// its second part; a text without "&" becomes a plain dialog.
Ref<MyFormBase> FriendForm::MakeErrorDialog(const String& msg, const std::optional<String>& args) const {
    String text = msg.IsEmpty() ? TavroText::LT(NETWORK_MESSAGE) : msg;
    text = text.Replace(u"<friend_max>", Concat(friendData_->FRIEND_MAX));
    if (args) text = StringUtil::Replace(text, *args);
    text = text.Replace(u"|", u"");
    const Array<String> parts = StringUtil::Split(text, u"&");
    if (parts.Length() > 1) return MakeErrorMsgForm(parts[0], parts[1]);
    return SubForm::MakeDialog(text);
}

void FriendForm::LoadResource() {
    try {
        // The resources are static, so the first window to load them serves all later ones.
        if (!resFriend_) resFriend_ = LoadPackagedResources(u"friend.dat");
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

bool FriendForm::Init() {
    MyFormBase::Init();
    // Has to precede the switch, whose cases read the friend data.
    friendData_ = &MyFriend::GetInstance();
    SetSoftLabel(AppData::SOFT_NONE, AppData::SOFT_NONE);
    LoadResource();
    switch (type_) {
        case TYPE_INPUT_NAME:
        case TYPE_SEARCH: text_ = {}; break;
        case TYPE_RENAME: text_ = friendData_->GetFriendName(); break;
        case TYPE_FRIEND_LIST:
            StartListThread();
            // The help window is pushed over the list while the list's request is already under
            // way.
            if (MarkHelpShown(*friendData_)) Open(TYPE_ABOUT_FRIEND);
            break;
        case TYPE_ABOUT_FRIEND:
            textLay_ = LayOut(TavroText::LT(ABOUT_FRIENDS, friendData_->FRIEND_MAX), 204, 128);
            break;
    }
    ShowSoftLabels();
    return true;
}

bool FriendForm::Update() {
    // Runs after _update on every way out, because a worker started or finished there changes
    // which labels apply.
    const ScopeExit showSoftLabels([this] { ShowSoftLabels(); });
    _update();
    return true;
}

void FriendForm::SetSoftLabel(int left, int right) {
    MyFormBase::SetSoftLabel(AppData::softLabels_[left], AppData::softLabels_[right]);
}

void FriendForm::ShowSoftLabels() {
    // While th_ is set the window takes no input, so both labels are blank whatever the type.
    const Int2 labels = th_ ? NONE : softLabels_[type_];
    SetSoftLabel(labels[0], labels[1]);
}

int FriendForm::GetTouchValue(int type, int index) {
    switch (GameView::KindOf(type)) {
        case VALUE_SELECT2: return select2_;
        case GameView::VALUE_SELECT: return select_;
        default: return MyFormBase::GetTouchValue(type, index);
    }
}

void FriendForm::SetTouchValue(int type, int value) {
    if (GameView::KindOf(type) == VALUE_SELECT2) {
        select2_ = value;
    } else if (GameView::KindOf(type) != GameView::VALUE_SELECT) {
        MyFormBase::SetTouchValue(type, value);
    } else if (type_ == TYPE_FRIEND_LIST && value >= FRIEND_LIST_MAX) {
        // In the list, values from FRIEND_LIST_MAX up mean the command row, and the excess picks
        // the command: 7 gives select_ = 5 and select2_ = 2.
        select_ = FRIEND_LIST_MAX;
        select2_ = value - FRIEND_LIST_MAX;
    } else {
        select_ = value;
    }
}

Ref<FriendForm> FriendForm::Open(int type, const Ref<Friend>& about) {
    const Ref<FriendForm> form = New<FriendForm>(type);
    // Set before the push, so the form already knows its friend when it joins the stack.
    form->friend_ = about;
    Push(form);
    return form;
}

int FriendForm::CountPages() const {
    // Rounds up, so a partly filled last page counts: a FRIEND_MAX of 12 gives (12 + 4) / 5 = 3
    // pages.
    return (friendData_->FRIEND_MAX + FRIEND_LIST_MAX - 1) / FRIEND_LIST_MAX;
}

bool FriendForm::HasListRow(int row) const {
    // With a FRIEND_MAX of 12, the third page has rows 0 and 1 (slots 10 and 11), and row 2 is
    // beyond the limit.
    return row + page_ * FRIEND_LIST_MAX < friendData_->FRIEND_MAX;
}

// While there is room, the first applicant has a row on the first page: its last, or the first if more pages follow.
FriendForm::ListEntry FriendForm::GetListEntry(int row) const {
    const FriendData& data = *friendData_;
    int slot = row + page_ * FRIEND_LIST_MAX;
    // A full list shows no applicant. With at least one place free, inserting the applicant cannot
    // push a friend past the last slot.
    if (!data.applyList_.IsEmpty() && data.friendList_.Size() < data.FRIEND_MAX) {
        const bool leads = data.FRIEND_MAX > FRIEND_LIST_MAX;
        if (slot == (leads ? 0 : data.FRIEND_MAX - 1)) return {data.applyList_.FirstElement(), true};
        // The applicant took slot 0, so friends move down by one: slot 1 shows friendList_[0]. On
        // a single page the applicant stands in the last slot instead, and nobody moves.
        if (leads) --slot;
    }
    // A slot beyond the friends yields a null person, which marks a free row.
    return {slot < data.friendList_.Size() ? data.friendList_[slot] : nullptr};
}
