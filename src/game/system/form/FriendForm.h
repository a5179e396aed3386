#pragma once

#include "game/form/MyFormBase.h"

class Friend;

// Every window about friends; the type is fixed at construction.
class FriendForm : public MyFormBase {
public:
    static constexpr int FORMID_FRIEND = 901;

    static constexpr int TYPE_INPUT_NAME = 0;
    static constexpr int TYPE_RENAME = 1;
    static constexpr int TYPE_FRIEND_LIST = 2;
    static constexpr int TYPE_SEARCH = 3;
    static constexpr int TYPE_APPLY = 4;
    static constexpr int TYPE_APPLY_CONFIRM = 5;
    static constexpr int TYPE_APPROVE = 6;
    static constexpr int TYPE_APPROVE2 = 7;
    static constexpr int TYPE_REFUSE = 8;
    static constexpr int TYPE_REFUSE2 = 9;
    static constexpr int TYPE_ERROR_MSG = 10;
    static constexpr int TYPE_ABOUT_FRIEND = 11;
    static constexpr int TYPE_PLAY_BONUS1 = 12;
    static constexpr int TYPE_PLAY_BONUS2 = 13;
    static constexpr int TYPE_NEW_FRIEND_BONUS1 = 14;
    static constexpr int TYPE_NEW_FRIEND_BONUS2 = 15;

    explicit FriendForm(int type = TYPE_INPUT_NAME) : MyFormBase(FORMID_FRIEND), type_(type) {}

    int type_;
    Ref<Friend> friend_;  // whom the window is about
};
