// What the game asks of the friend service.
#include <algorithm>

#include "framework/app/IApplication.h"
#include "framework/compat/JString.h"
#include "framework/io/RequestFailure.h"
#include "framework/system/TavroBase.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "game/system/FriendData.h"

namespace {

// Screens read the model in every frame, so it changes only on their thread.
template <class Change>
void OnUiThread(Change change) {
    IApplication::GetCurrentApp().RunOnUiThread(change);
}

Bytes RequestRecord(const String& request) {
    const Bytes record = TavroBase::Connect(request);
    // No record at all is a failure, but an empty one is a proper answer: RequestFriend takes it
    // to mean that there is nobody.
    if (!record) throw IOException(u"the friend service sent no record");
    return record;
}

// A record that does not parse is the service's failure, not ours.
Ref<Friend> ParseFriend(const String& text) {
    try {
        return New<Friend>(text);
    } catch (const Exception&) {
        // Carries the original exception along as the cause. A number field that holds no number
        // ends up here, for example.
        throw IOException(u"the friend service sent a garbled record", std::current_exception());
    }
}

Ref<Friend> RequestFriend(const String& request) {
    const Bytes record = RequestRecord(request);
    return record.Length() > 0 ? ParseFriend(JString::New(record)) : nullptr;
}

String AboutFriend(const String& script, const String& friendId) {
    return script + TavroBase::MakeQuery(u"friendid", friendId);
}

}  // namespace

void FriendData::RequireRegistration() const {
    // Being registered means having a nickname. The check comes before the request, so nothing is
    // sent without one.
    if (!CheckRegistFriend()) throw Exception();
}

void FriendData::CgiRegistFriend(const String& name, int64_t minute) {
    const String minutes = minute == -1 ? String() : Concat(minute);
    TavroBase::Connect(
        Concat(u"friend/regist_friend.php", TavroBase::MakeQuery(u"name", name), TavroBase::MakeQuery(u"m", minutes)));
}

const Vector<Ref<Friend>>& FriendData::CgiGetFriendList() {
    // Done before the request, so that a failure leaves the lists empty and not filled with old
    // friends.
    OnUiThread([this] {
        friendList_.Clear();
        applyList_.Clear();
    });
    Vector<Ref<Friend>> friends;
    Vector<Ref<Friend>> applicants;
    // Commas part the records and bars their fields. The lists are first built in locals, so one
    // garbled record fails the whole fetch and no half-filled list is ever shown.
    for (const String& text : StringUtil::Split(JString::New(RequestRecord(u"friend/friend_get.php")), u",")) {
        const Ref<Friend> record = ParseFriend(text);
        // Records in other states, such as STATE_APPLY_WAIT, go into neither list.
        if (record->state_.Get() == Friend::STATE_FRIEND) friends.AddElement(record);
        if (record->state_.Get() == Friend::STATE_APPLY) applicants.AddElement(record);
    }
    // The finished lists are captured by value, so the change does not depend on the locals of
    // this method.
    OnUiThread([this, friends, applicants] {
        friendList_ = friends;
        applyList_ = applicants;
    });
    return friendList_;
}

Ref<Friend> FriendData::CgiSearchFriend(const String& friendId) {
    RequireRegistration();
    return RequestFriend(AboutFriend(u"friend/friend_search.php", friendId.Trim()));
}

void FriendData::CgiApplyFriend(const String& friendId) {
    RequireRegistration();
    // The limit goes along with the request; it is not checked here.
    TavroBase::Connect(AboutFriend(u"friend/friend_apply.php", friendId) + TavroBase::MakeQuery(u"max", FRIEND_MAX));
}

void FriendData::CgiApproveFriend(const String& friendId) {
    RequireRegistration();
    TavroBase::Connect(AboutFriend(u"friend/friend_approve.php", friendId) + TavroBase::MakeQuery(u"max", FRIEND_MAX));
}

void FriendData::CgiRefuseFriend(const String& friendId) {
    RequireRegistration();
    TavroBase::Connect(AboutFriend(u"friend/friend_refuse.php", friendId));
}

Ref<Friend> FriendData::CgiRandomFriend() {
    // Unlike the requests above, this one answers null to a player without a nickname, so that
    // UpdateRandomFriend simply finds nobody.
    return CheckRegistFriend() ? RequestFriend(u"friend/friend_random.php") : nullptr;
}

bool FriendData::UpdateRandomFriend() {
    // Stays null if the request fails, and then replaces the former suggestion as well.
    Ref<Friend> candidate;
    try {
        candidate = CgiRandomFriend();
    } catch (const std::exception& e) {
        Log::Info(e);
        IgnoreRequestFailure(e);
    }
    OnUiThread([this, candidate] { randomFriend_ = candidate; });
    return candidate != nullptr;
}

void FriendData::RefreshFriendList() {
    if (!CheckRegistFriend()) return;
    // Reset before the fetch, because BookMinutes only ever sets it.
    friendDataUpdated_ = false;
    try {
        CgiGetFriendList();
        OnUiThread([this] {
            // Books before saving, so that the new minutes and the history they were measured
            // against are saved together. Saving one without the other could count minutes twice
            // or lose them.
            BookLists();
            TavroBase::GetInstance().Save();
        });
    } catch (const std::exception& e) {
        Log::Info(e);
        friendDataUpdated_ = false;
        throw;
    }
}

int FriendData::BookMinutes(const Ref<Friend>& record) {
    const int state = record->state_.Get();
    const int minutes = record->minute_.Get();
    for (const Ref<FriendPlayTimeData>& entry : friendHistory_) {
        if (!entry->IsOf(*record)) continue;
        entry->state_.Set(state);
        // The counted minutes stay as they are, so if this player becomes a friend again, only
        // what came on top is booked.
        if (state != Friend::STATE_FRIEND) return 0;
        // With 100 minutes counted and 130 reported, the gain is 30 and 130 is the new base. A
        // report of 90 earns 0 and also becomes the base.
        const int gain = std::max(0, minutes - entry->minute_.Get());
        entry->minute_.Set(minutes);
        return gain;
    }
    // Reached by a player without a history entry. An applicant counts as new too but gets no
    // entry, and so sets the flag again at each refresh until accepted.
    friendDataUpdated_ = true;
    if (state != Friend::STATE_FRIEND) return 0;
    friendHistory_.AddElement(New<FriendPlayTimeData>(SecureString::ToString(record->friendId_), minutes, state));
    newFriendList_.AddElement(record);
    // For a new friend, all minutes played so far count as gain.
    return minutes;
}

void FriendData::BookLists() {
    int gain = 0;
    for (const Ref<Friend>& record : friendList_) gain += BookMinutes(record);
    // Adds no minutes, since applicants are not in STATE_FRIEND. It does update the state of
    // former friends who apply again.
    for (const Ref<Friend>& record : applyList_) gain += BookMinutes(record);
    // Both slots grow by the same gain: the difference is what GetPlayBonus turns into a bonus,
    // the total is the running sum.
    for (const int slot : {FRISAVEI_MINUTE_DIFF, FRISAVEI_MINUTE_TOTAL}) Saved(slot).Set(Saved(slot).Get() + gain);

    // A friend who has left keeps their minutes, so that coming back earns nothing twice.
    for (const Ref<FriendPlayTimeData>& entry : friendHistory_) {
        const bool listed =
            std::ranges::any_of(friendList_.List(), [&](const Ref<Friend>& record) { return entry->IsOf(*record); });
        // Runs after the booking, so a former friend who now applies already has that state and
        // keeps it. If a vanished friend with 100 counted minutes returns with 120, BookMinutes
        // restores the state and books 20.
        if (!listed && entry->state_.Get() == Friend::STATE_FRIEND)
            entry->state_.Set(FriendPlayTimeData::STATE_VANISHED);
    }
}
