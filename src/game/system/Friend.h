#pragma once

#include "framework/compat/Types.h"
#include "framework/util/SecureInt.h"
#include "framework/util/SecureString.h"

class InputStream;
class OutputStream;

// Another player, as the friend service reports them.
class Friend {
public:
    static constexpr int STATE_APPLY = 1;       // has applied to this player
    static constexpr int STATE_APPLY_WAIT = 2;  // has not answered this player's application
    static constexpr int STATE_FRIEND = 3;

    Friend() = default;
    Friend(const std::optional<String>& friendId, const String& name, int state, int minute, int updated);
    // From "id|percent-encoded name|state|minutes|updated"; fields may be missing at the end.
    explicit Friend(const String& src);
    explicit Friend(const Bytes& src);

    // Empty when there is none.
    String GetId() const { return friendId_ ? friendId_->Get() : String(); }

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    Ref<SecureString> friendId_;
    SecureString name_;  // ends in U+0008, which keeps a player's text from being translated
    SecureInt state_ = STATE_APPLY;
    SecureInt minute_;
    SecureInt updated_;
};

// How many minutes of a friend's play have been counted towards the bonus.
class FriendPlayTimeData {
public:
    static constexpr int STATE_VANISHED = -1;

    FriendPlayTimeData() = default;
    FriendPlayTimeData(const std::optional<String>& friendId, int minute, int state);

    bool IsOf(const Friend& other) const;

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    Ref<SecureString> friendId_;
    SecureInt minute_;
    SecureInt state_;
};
