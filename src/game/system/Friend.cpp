/*
 * Converts friends and their counted minutes between three forms: the text of the friend service,
 * the objects in memory, and the binary stream of the save record. Each Deserialize has to read
 * the fields in the order in which its Serialize wrote them.
 */
#include "game/system/Friend.h"

#include "framework/compat/JInteger.h"
#include "framework/compat/JString.h"
#include "framework/compat/URLDecoder.h"
#include "framework/util/StreamUtil.h"
#include "framework/util/StringUtil.h"

namespace {

String MarkedAsInput(const String& name) {
    // Looks for the mark first, so that a name marked before does not get a second one.
    return name.EndsWith(u"\b") ? name : name + u"\b";
}

}  // namespace

Friend::Friend(const std::optional<String>& friendId, const String& name, int state, int minute, int updated)
    : friendId_(SecureString::ValueOf(friendId)),
      name_(MarkedAsInput(name)),
      state_(state),
      minute_(minute),
      updated_(updated) {}

Friend::Friend(const String& src) {
    // "a1|Ann%20B|3|120|7" gives id a1, name "Ann B" plus the mark, state 3, 120 minutes and
    // updated 7. Missing numbers keep the defaults of the members, so a record without a state
    // counts as STATE_APPLY.
    const Array<String> fields = StringUtil::Split(src, u"|");
    const int count = fields.Length();
    if (count > 0) friendId_ = SecureString::ValueOf(fields[0]);
    name_.Set(MarkedAsInput(count > 1 ? URLDecoder::Decode(fields[1]) : String()));
    if (count > 2) state_.Set(JInteger::ParseInt(fields[2]));
    if (count > 3) minute_.Set(JInteger::ParseInt(fields[3]));
    if (count > 4) updated_.Set(JInteger::ParseInt(fields[4]));
}

Friend::Friend(const Bytes& src) : Friend(JString::New(src)) {}

void Friend::Serialize(OutputStream& os) const {
    StreamUtil::WriteOptionalString(os, SecureString::ToString(friendId_));
    for (const SecureInt* number : {&state_, &minute_, &updated_}) StreamUtil::WriteInt(os, number->Get());
    StreamUtil::WriteString(os, name_);
}

void Friend::Deserialize(InputStream& stream) {
    friendId_ = SecureString::ValueOf(StreamUtil::ReadOptionalString(stream));
    for (SecureInt* number : {&state_, &minute_, &updated_}) number->Set(StreamUtil::ReadInt(stream));
    // Needs no marking, because the name was saved with its mark.
    name_.Set(StreamUtil::ReadString(stream));
}

FriendPlayTimeData::FriendPlayTimeData(const std::optional<String>& friendId, int minute, int state)
    : friendId_(SecureString::ValueOf(friendId)), minute_(minute), state_(state) {}

bool FriendPlayTimeData::IsOf(const Friend& other) const {
    return SecureString::ToString(friendId_) == SecureString::ToString(other.friendId_);
}

void FriendPlayTimeData::Serialize(OutputStream& os) const {
    StreamUtil::WriteOptionalString(os, SecureString::ToString(friendId_));
    // Minutes come before the state here, the other way round than in Friend.
    StreamUtil::WriteInt(os, minute_.Get());
    StreamUtil::WriteInt(os, state_.Get());
}

void FriendPlayTimeData::Deserialize(InputStream& stream) {
    friendId_ = SecureString::ValueOf(StreamUtil::ReadOptionalString(stream));
    minute_.Set(StreamUtil::ReadInt(stream));
    state_.Set(StreamUtil::ReadInt(stream));
}
