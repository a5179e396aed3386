// The friends' save record, and the play-time bonus.
#include "game/system/FriendData.h"

#include <algorithm>

#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/URLEncoder.h"
#include "framework/system/TavroBase.h"
#include "framework/text/Language.h"
#include "framework/util/StreamUtil.h"
#include "game/form/FormManager.h"
#include "game/native/AppPlugin.h"
#include "game/system/TavroText.h"
#include "game/system/form/FriendForm.h"
#include "platform/Settings.h"

namespace {

// The END constants give the number of slots of each kind, so a new slot must raise the END of its
// kind.
Ref<SecureProperty> NewSaveRecord() {
    return New<SecureProperty>(Array<Ref<SecureProperty>>(FriendData::FRISAVEP_END),
                               Array<int>(FriendData::FRISAVEI_END), Array<int64_t>(FriendData::FRISAVEL_END),
                               Array<String>(FriendData::FRISAVES_END),
                               NewArray2<uint8_t>(FriendData::FRISAVEB_END, 0));
}

template <class Entry>
Bytes PackList(const Vector<Ref<Entry>>& list) {
    ByteArrayOutputStream os;
    // The count comes first, so an empty list still makes a block that is not empty, and unpacking
    // that block clears the list.
    StreamUtil::WriteInt(os, list.Size());
    for (const Ref<Entry>& entry : list) entry->Serialize(os);
    return os.ToByteArray();
}

template <class Entry>
void UnpackList(const Bytes& block, Vector<Ref<Entry>>& list) {
    list.Clear();
    if (!block || block.Length() == 0) return;
    ByteArrayInputStream stream(block);
    for (int left = StreamUtil::ReadInt(stream); left > 0; --left) {
        const Ref<Entry> entry = New<Entry>();
        entry->Deserialize(stream);
        list.AddElement(entry);
    }
}

// Empty while the settings name no portal.
String FriendPageUrl() {
    const String portal = String::FromUtf8(platform::Settings::Current().portal);
    return portal.IsEmpty()
               ? portal
               : Concat(portal.Substring(0, portal.Length() - 1), u"/friend/", u"?gm=", Config::PID, u"&dl=store");
}

}  // namespace

FriendData::FriendData() : friSave_(NewSaveRecord()) {
    SetInvitation(
        u"フレンド申請 ともしび日和", u"ともしび日和for Androidで\nフレンド申請したよ!\n承認してね。",
        u"ともしび日和for Androidをインストールして\nフレンドで\nID：「<0>」\nを探してね。\n\nDLはこっちだよ\n");
}

MyFriend::MyFriend() {
    // The base constructor has already set the Japanese texts, so they stay unless another
    // language replaces them here.
    if (Language::Japanese()) return;
    SetInvitation(u"Friend Request (Copperleaf Tales)",
                  u"I'd like to be friends in Copperleaf Tales for Android. Please approve my request!",
                  u"Try Copperleaf Tales for Android and search for the ID \"<0>\" to find me.<br><br>You can download "
                  u"the app here:<br>");
}

FriendData& MyFriend::GetInstance() {
    // Fills the pointer of the base class, which is the one FriendData::GetInstance returns.
    if (!instance_) instance_ = new MyFriend;
    return *instance_;
}

void FriendData::SetInvitation(const String& subject, const String& applyText, const String& text) {
    INTRODUCTION_SUBJECT = INTRODUCTION_APPLY_SUBJECT = TavroText::LT(subject);
    INTRODUCTION_APPLY_TEXT = TavroText::LT(applyText);
    // The address is added after the translation, so that LT is given the bare text to look up.
    INTRODUCTION_TEXT = TavroText::LT(text) + FriendPageUrl();
}

void FriendData::Load(const Bytes& data) {
    friSave_ = NewSaveRecord();
    friSave_->Load(data);
    UnpackFriendBinalyData();
    // Has to follow the loading, which brings the total. If 300 minutes were loaded and a refresh
    // books 25, the total is 325 while this slot still says 300.
    Saved(FRISAVEI_MINUTE_PREVIOUS).Set(Saved(FRISAVEI_MINUTE_TOTAL).Get());
}

void FriendData::Forget() {
    friSave_ = NewSaveRecord();
    // These lists live outside the record, and Write would pack the old friends into the new one
    // if they stayed.
    friendHistory_.Clear();
    newFriendList_.Clear();
}

Bytes FriendData::Write() {
    // The lists change without touching the record, so they are packed just before it is written.
    PackFriendBinalyData();
    return friSave_->ToByteArray();
}

void FriendData::PackFriendBinalyData() {
    friSave_->bins[FRISAVEB_FRIEND_HISTORY] = PackList(friendHistory_);
    friSave_->bins[FRISAVEB_NEW_FRIEND] = PackList(newFriendList_);
}

void FriendData::UnpackFriendBinalyData() {
    const Bytes history = friSave_->bins[FRISAVEB_FRIEND_HISTORY];
    if (!history || history.Length() == 0) return;
    UnpackList(history, friendHistory_);
    UnpackList(friSave_->bins[FRISAVEB_NEW_FRIEND], newFriendList_);
}

void FriendData::InitializeData() {
    // Both a new and a loaded game come through here, so a declined offer is made again in the
    // next game.
    alreadyCheckPlayTimeBonus_ = false;
    alreadyCheckNewFriendBonus_ = false;
}

String FriendData::GetFriendName() const {
    return SecureString::ToString(friSave_->strs[FRISAVES_FRIEND_NAME]).value_or(String());
}

void FriendData::SetFriendName(const String& name) {
    friSave_->strs[FRISAVES_FRIEND_NAME] = SecureString::ValueOf(name);
}

String FriendData::GetFriendID() {
    return TavroBase::GetInstance().GetFriendId();
}

bool FriendData::IsEffectiveRegistName(const String& name, int max) {
    // A `max` of -1 means no limit. Blanks around the name count towards its length, but blanks
    // alone are no name.
    if (name.Trim().IsEmpty() || (max != -1 && name.Length() > max)) return false;
    return !URLEncoder::Encode(name).Trim().IsEmpty();
}

int FriendData::GetPlayBonus() const {
    // A zero in either setting switches the bonus off, and the interval is a divisor below.
    if (PLAY_BONUS_MAX == 0 || PLAY_BONUS_INTERVAL_MINUTE == 0) return 0;
    // With an interval of 40, 130 minutes give 3. 900 minutes would give 22 and are held at 20.
    return std::min(PLAY_BONUS_MAX, Div(Saved(FRISAVEI_MINUTE_DIFF).Get(), PLAY_BONUS_INTERVAL_MINUTE));
}

void FriendData::UpdatePlayTime() {
    const int64_t now = JSystem::CurrentTimeMillis();
    // The first call only starts the clock.
    if (playTimeBegin_ == -1) {
        playTimeSec_ = 0;
        playTimeBegin_ = now;
    }
    // A long gap counts as one second: the game was not being played.
    if (now - playTimeBegin_ > 1000) {
        ++playTimeSec_;
        playTimeBegin_ = now;
    }
    // Sixty counted seconds make a minute. The seconds themselves are not in the save record, so a
    // started minute is lost when the game closes.
    if (playTimeSec_ >= 60) {
        Saved(FRISAVEI_MINUTE_MY).Set(Saved(FRISAVEI_MINUTE_MY).Get() + 1);
        playTimeSec_ = 0;
    }

    // At most one window opens per call, and new friends come before play time. Nothing here ends
    // the condition: unless the list is emptied or the flag set, the next call opens another
    // window.
    if (!alreadyCheckNewFriendBonus_ && !newFriendList_.IsEmpty() && PLAY_NEW_FRIEND_BONUS >= 1) {
        FormManager::GetInstance().Push(New<FriendForm>(FriendForm::TYPE_NEW_FRIEND_BONUS1));
    } else if (!alreadyCheckPlayTimeBonus_ && PLAY_BONUS_INTERVAL_MINUTE >= 1 &&
               Saved(FRISAVEI_MINUTE_DIFF).Get() >= PLAY_BONUS_INTERVAL_MINUTE) {
        FormManager::GetInstance().Push(New<FriendForm>(FriendForm::TYPE_PLAY_BONUS1));
    }
}

Ref<FriendForm> FriendData::GetCurrentForm(const Ref<Friend>& other) const {
    const int whenRegistered = other ? FriendForm::TYPE_APPLY : FriendForm::TYPE_FRIEND_LIST;
    // Without a nickname the entry window comes first, even when `other` is given. The form gets
    // `other` in either case.
    const Ref<FriendForm> form = New<FriendForm>(CheckRegistFriend() ? whenRegistered : FriendForm::TYPE_INPUT_NAME);
    form->friend_ = other;
    return form;
}

void FriendData::ActionSendMail(const String& subject, const String& text) {
    AppPlugin::LaunchMailer(subject, text);
}
