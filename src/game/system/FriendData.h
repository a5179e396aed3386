#pragma once

#include "framework/compat/Types.h"
#include "framework/util/SecureProperty.h"
#include "game/system/Friend.h"

class FriendForm;
class Graphics;

// The player's nickname and friends, and the bonus that the friends' play time earns. Requests block, so they belong on
// a worker; they change the lists and the save record on the UI thread.
class FriendData {
public:
    // The slots of friSave_.
    static constexpr int FRISAVEP_END = 0;
    static constexpr int FRISAVEI_FLAG = 0;
    static constexpr int FRISAVEI_MINUTE_MY = 1;
    static constexpr int FRISAVEI_MINUTE_PREVIOUS = 2;  // the total when the record was loaded
    static constexpr int FRISAVEI_MINUTE_DIFF = 3;      // the friends' minutes since the last bonus
    static constexpr int FRISAVEI_MINUTE_TOTAL = 4;
    static constexpr int FRISAVEI_SAVE_VERSION = 5;
    static constexpr int FRISAVEI_END = 6;
    static constexpr int FRISAVEL_END = 0;
    static constexpr int FRISAVES_FRIEND_NAME = 0;
    static constexpr int FRISAVES_END = 1;
    static constexpr int FRISAVEB_FRIEND_HISTORY = 0;
    static constexpr int FRISAVEB_NEW_FRIEND = 1;
    static constexpr int FRISAVEB_END = 2;

    static constexpr int FRISAVE_FLAG_ABOUT_FRIEND = 1;  // the help page has been shown

    virtual ~FriendData() = default;
    // Null until MyFriend::GetInstance has made it.
    static FriendData* GetInstance() { return instance_; }

    void Init() {}
    void Load(const Bytes& data);
    Bytes Write();
    // Back to the record of a player who has not registered: no nickname, no friends met, no minutes.
    void Forget();
    void NewGame(bool /*take*/) { InitializeData(); }
    void LoadGame(const Bytes& /*data*/) { InitializeData(); }
    Bytes WriteGame() const { return Bytes(0); }
    void InitializeData();

    // An integer of the save record, by its FRISAVEI_ slot.
    SecureInt& Saved(int slot) const { return *friSave_->ints[slot]; }
    bool CheckRegistFriend() const { return !GetFriendName().IsEmpty(); }
    String GetFriendName() const;
    void SetFriendName(const String& name);
    static String GetFriendID();
    static bool IsEffectiveRegistName(const String& name, int max = -1);
    bool IsFriendDataUpdated() const { return friendDataUpdated_; }
    bool ExistRandomFriend() const { return randomFriend_ != nullptr; }
    const Ref<Friend>& GetRandomFriend() const { return randomFriend_; }

    int GetPlayBonus() const;
    virtual void PlayBonus(int value) = 0;
    // Counts the player's own minutes, and opens the window of a bonus that is due.
    void UpdatePlayTime();
    // The window that fits: the nickname entry, the list, or the application to `other`.
    Ref<FriendForm> GetCurrentForm(const Ref<Friend>& other = nullptr) const;

    static void ActionSendMail(const String& subject, const String& text);
    static void DrawGradation(Graphics& g, int dx, int dy, int sx, int sy, int w, int h, int sr, int sg, int sb, int dr,
                              int dg, int db);

    // An empty name, or -1 minutes, is not sent.
    void CgiRegistFriend(const String& name, int64_t minute);
    // Fills friendList_ and applyList_; a failure leaves both empty.
    virtual const Vector<Ref<Friend>>& CgiGetFriendList();
    // Null when nobody has this id.
    Ref<Friend> CgiSearchFriend(const String& friendId);
    void CgiApplyFriend(const String& friendId);
    void CgiApproveFriend(const String& friendId);
    // Also ends a friendship.
    void CgiRefuseFriend(const String& friendId);
    Ref<Friend> CgiRandomFriend();
    // Fetches the lists, books the minutes that the friends have played since the last time, and saves.
    void RefreshFriendList();
    // Never fails; false when there is nobody to suggest.
    bool UpdateRandomFriend();

    int FRIEND_MAX = 5;
    String INTRODUCTION_APPLY_SUBJECT;
    String INTRODUCTION_APPLY_TEXT;
    String INTRODUCTION_SUBJECT;
    String INTRODUCTION_TEXT;  // <0> stands for the player's id
    Ref<SecureProperty> friSave_;
    int PLAY_BONUS_INTERVAL_MINUTE = 40;
    int PLAY_BONUS_MAX = 20;
    int PLAY_NEW_FRIEND_BONUS = 7;
    Vector<Ref<Friend>> friendList_;
    Vector<Ref<Friend>> applyList_;
    Vector<Ref<Friend>> newFriendList_;  // their bonus is not collected yet
    Ref<Friend> randomFriend_;
    bool friendDataUpdated_ = false;          // the last refresh met someone new
    bool alreadyCheckPlayTimeBonus_ = false;  // these two: the offer was declined in this game
    bool alreadyCheckNewFriendBonus_ = false;
    SecureInt previousUpdateMinute_ = -1;  // the player's minutes as last sent
    Vector<Ref<FriendPlayTimeData>> friendHistory_;
    int64_t playTimeBegin_ = -1;  // when the last second was counted
    int64_t playTimeSec_ = 0;

protected:
    FriendData();
    void SetInvitation(const String& subject, const String& applyText, const String& text);

    static inline FriendData* instance_ = nullptr;

private:
    void PackFriendBinalyData();
    void UnpackFriendBinalyData();
    void RequireRegistration() const;
    // Returns the minutes that this record adds.
    int BookMinutes(const Ref<Friend>& record);
    void BookLists();
};

// The game's friends. Their bonus is announced, but buys nothing in this game.
class MyFriend : public FriendData {
public:
    static FriendData& GetInstance();
    void PlayBonus(int /*value*/) override {}

private:
    MyFriend();
};
