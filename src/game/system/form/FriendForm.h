#pragma once

#include <functional>

#include "framework/graphics/Graphics.h"
#include "game/form/MyFormBase.h"

class Friend;
class FriendData;
class JThread;
class ResourceManager;
class TextLayout;

// Every window about friends; the type is fixed at construction. A window sends its requests from a worker, and takes
// no input meanwhile. Its fields change on the UI thread only.
class FriendForm : public MyFormBase {
public:
    using Rect = FixedArray<int, 4>;  // x, y, width, height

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

    static constexpr int PLAY_BONUS_END_FRAME = 24;   // an offer takes input from this frame
    static constexpr int PLAY_BONUS2_END_FRAME = 50;  // a received bonus can be closed from this one
    static constexpr int FRIEND_LIST_MAX = 5;         // rows on a page; the list's commands are the row after them
    static constexpr int VALUE_SELECT2 = 1000 << 16;  // the touch value that sets select2_

    // The animations of resFriend_.
    static constexpr int RESFRIEND_SEB_TRIAL = 0;
    static constexpr int RESFRIEND_SEB_STUDENT = 1;
    static constexpr int RESFRIEND_SEB_OBJ01 = 2;
    static constexpr int RESFRIEND_SEB_EXCLAMATION_MARK00 = 3;
    static constexpr int RESFRIEND_SEB_EFFECT00 = 4;
    static constexpr int RESFRIEND_SEB_FOUNDATION = 5;
    static constexpr int RESFRIEND_SEB_JUMP_ASSIST00 = 6;
    static constexpr int RESFRIEND_SEB_JUMP_ASSIST01 = 7;
    static constexpr int RESFRIEND_SEB_TALK_ASSIST00D = 8;
    static constexpr int RESFRIEND_SEB_TALK_ASSIST00R = 9;
    static constexpr int RESFRIEND_SEB_TALK_ASSIST01D = 10;
    static constexpr int RESFRIEND_SEB_TALK_ASSIST01R = 11;
    static constexpr int RESFRIEND_SEB_CLAP_ASSIST00D = 12;
    static constexpr int RESFRIEND_SEB_CLAP_ASSIST00R = 13;
    static constexpr int RESFRIEND_SEB_CLAP_ASSIST01D = 14;
    static constexpr int RESFRIEND_SEB_CLAP_ASSIST01R = 15;
    static constexpr int RESFRIEND_SEB_TICKET = 16;
    static constexpr int RESFRIEND_SEB_NUM_TICKET = 17;
    static constexpr int RESFRIEND_SEB_GET = 18;

    static constexpr int COLOR_WHITE = Graphics::WHITE;
    static constexpr int COLOR_BLACK = Graphics::BLACK;
    static constexpr int COLOR_RED = Graphics::RED;
    static constexpr int COLOR_GREEN = Graphics::LIME;
    static constexpr int COLOR_BLUE = Graphics::BLUE;
    static constexpr int COLOR_AQUA = Graphics::GetColorOfRGB(0, 128, 255);

    explicit FriendForm(int type = TYPE_INPUT_NAME) : MyFormBase(FORMID_FRIEND), type_(type) {}
    static Ref<FriendForm> MakeErrorMsgForm(const String& msg, const String& msg_sub);
    // The window for a failure: of two parts if the text has an "&". Without a text it blames the network.
    Ref<MyFormBase> MakeErrorDialog(const String& msg = {}, const std::optional<String>& args = std::nullopt) const;

    String ToString() const override { return Concat(u"FriendForm:", type_); }
    bool Init() override;
    void Draw(Graphics& g) override;
    bool Update() override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    // By AppData::SOFT_ numbers.
    void SetSoftLabel(int left, int right);

    // After a failure resFriend_ is still null, and the next call tries again.
    static void LoadResource();
    // The card that suggests a stranger as a friend; nothing when there is none.
    static std::optional<Rect> DrawRandomFriend(Graphics& g, int center, int top);

    // A button with its label in the current colour; y is its top. `cursor` points the hand at an active one.
    Rect DrawCommand(Graphics& g, const String& str, int x, int y, bool active, bool cursor);
    Rect DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, bool cursor);
    Rect DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin, bool cursor);
    Rect DrawCommand(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active, bool cursor);
    // With the digits of an animation of resFriend_.
    static void DrawNumImage(Graphics& g, int seb, int64_t value, int x, int y, int spacing = 0,
                             int anchor = Graphics::ANCHOR_LEFT);

    // The drawing kit. Several colours run from the outside inwards.
    static void DrawLine(Graphics& g, int x1, int y1, int x2, int y2, int color);
    static void DrawDotLine(Graphics& g, int x1, int y1, int x2, int y2, int color);
    static void DrawRect(Graphics& g, int x, int y, int width, int height, int color);
    static void DrawRect2(Graphics& g, int x, int y, int width, int height, int color1, int color2);
    static void DrawRect3(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3);
    static void FillRect(Graphics& g, int x, int y, int width, int height, int color);
    static void FillRect2(Graphics& g, int x, int y, int width, int height, int color1, int color2);
    static void FillRect3(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3);
    static void FillRect4(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3,
                          int color4);
    static void FillRectShadow(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3);
    // Bands, edged at the top and the bottom only.
    static void DrawObi(Graphics& g, int x, int y, int width, int height, int color1, int color2);
    static void DrawBonusObi(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3);
    // From (sr, sg, sb) at the top to (dr, dg, db), in steps of four rows, beginning `sy` rows into the gradient.
    static void DrawGradation(Graphics& g, int dx, int dy, int sx, int sy, int w, int h, int sr, int sg, int sb, int dr,
                              int dg, int db);

    int type_;
    int frame_ = 0;
    int select_ = 0;
    int select2_ = 0;  // the list's command; in the search, 1 for a touch on the player's own id
    int page_ = 0;
    int value1_ = 0;  // the bonus to pay
    int loopCounter_ = 0;
    Ref<FriendForm> next_;  // the window that an approval waits for
    String text_;
    String text2_;  // the id to search for
    Ref<TextLayout> textLay_;
    FriendData* friendData_ = nullptr;
    Ref<Friend> friend_;  // whom the window is about
    Ref<JThread> th_;     // the worker, until its outcome has been handled

private:
    // Who stands in a row of the list; nobody in a free one.
    struct ListEntry {
        Ref<Friend> person;
        bool applicant = false;
    };
    // What a failed request tells the player: the network message, or the service's own text, filled with a name.
    enum class Failure { NETWORK, NETWORK_AND_CLOSE, SERVICE, SERVICE_WITH_NAME };

    void ShowSoftLabels();
    bool IsOnTop() const;
    Ref<FriendForm> Open(int type, const Ref<Friend>& about = nullptr);
    void Close() { Pop(); }
    // Both take a row of the present page.
    bool HasListRow(int row) const;
    ListEntry GetListEntry(int row) const;
    int CountPages() const;

    // Input
    void _update();
    bool IsSelectPushed();
    void Toggle(int& choice, int key1, int key2, bool repeat = false);
    // Moves the cursor between two buttons, and gives the one that was chosen.
    std::optional<int> TakeChoice(bool repeat = false);
    void EditText(const String& label, int maxLength, int inputMode, const String& itemName);
    void SendInvitation();
    void UpdateName();
    void SubmitName();
    void UpdateList();
    void MoveListCursor();
    void UpdateSearch();
    // The second button closes the window.
    void UpdateQuestion(void (FriendForm::*onYes)());
    void UpdateNotice();
    void AnnounceApplication();
    void UpdateApproval();
    void UpdateApproved();
    void Refuse();
    void UpdateBonusOffer();
    void CollectPlayBonus();
    void CollectNewFriendBonus();
    void UpdateBonusReceived();

    // Requests. `request` runs on the worker; `onSuccess` follows it on the UI thread.
    void StartThread(Failure failure, const std::function<void()>& request, const std::function<void()>& onSuccess);
    void ReportFailure(Failure failure, const String& serviceText);
    void StartListThread();
    void StartNameThread();
    void StartSearchThread();
    void StartApplyThread();
    void StartApproveThread();
    void StartFollowUpThread();
    void StartRefuseThread();
    void TakeNextApplicant();

    // Pictures
    void _draw(Graphics& g);
    void DrawDim(Graphics& g) const;
    void DrawHand(Graphics& g, int sheet, int x, int y) const;
    // A command button with the touch area that chooses `value`.
    void DrawButton(Graphics& g, const String& label, int center, int y, int width, int value, bool active);
    void DrawChoices(Graphics& g, const String& yes, const String& no);
    void DrawClose(Graphics& g, int y);
    void DrawName(Graphics& g);
    void DrawSearch(Graphics& g);
    void DrawList(Graphics& g);
    void DrawListRow(Graphics& g, int row);
    void DrawApply(Graphics& g);
    void DrawApplyConfirm(Graphics& g);
    void DrawApprove(Graphics& g);
    void DrawApproved(Graphics& g);
    void DrawRefuse(Graphics& g);
    void DrawRefuseConfirm(Graphics& g);
    void DrawError(Graphics& g);
    void DrawAbout(Graphics& g);
    void DrawBonusOffer(Graphics& g);
    void DrawBonusFigures(Graphics& g, int left, int middle) const;
    void DrawBonusAmount(Graphics& g, int left, int middle) const;

    // Never destroyed: pictures must not outlive the GL context in a static destructor.
    static inline Ref<ResourceManager>& resFriend_ = *new Ref<ResourceManager>;
    static inline Rect drawRandomFriend_result;
};
