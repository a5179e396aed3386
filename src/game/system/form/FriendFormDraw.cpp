// The friend windows' panels, in a centred area of 240 x 240.
#include "framework/graphics/GraphicsScopes.h"
#include "framework/text/TextLayout.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/system/FriendData.h"
#include "game/system/TavroText.h"
#include "game/system/form/ConnectForm.h"
#include "game/system/form/FriendFormKit.h"

namespace {

// Draws the window that type_ names, after Draw has moved the origin so that panels can use fixed
// coordinates from 0 to 240. While th_ is set, the connection display takes the panel's place. The
// panels are put together from a few shared pieces, and they register their touch areas as they
// draw them. What is highlighted follows select_, select2_ and page_, which the key handling
// changes, so row and button numbers here must agree with the ones tested there.
constexpr int CENTER = 120;
// A button is 17 high and so ends at 179, inside the usual panel, which ends at 60 + 128 = 188.
constexpr int BUTTON_Y = 162;
constexpr int HEADING = Rgb(207, 245, 255);
constexpr int HINT = Rgb(166, 167, 179);
constexpr int LABEL = Rgb(70, 70, 70);
constexpr int FOOTNOTE = Rgb(7, 56, 158);
constexpr int FIELD_EDGE = Rgb(184, 184, 184);
constexpr int HIGHLIGHT = Rgb(255, 224, 72);

// The panel is 216 wide, which leaves 12 on both sides of the 240. The gradient lies two pixels
// inside it. The tall windows pass 24 and 200 and so reach down to 224.
void DrawPanel(Graphics& g, int top = 60, int height = 128) {
    FriendForm::FillRect2(g, 12, top, 216, height, Rgb(149, 149, 171), Rgb(204, 206, 241));
    FriendForm::DrawGradation(g, 14, top + 2, 216, 0, 212, height - 4, 1, 125, 255, 107, 220, 255);
}

// The colour stays set afterwards. Code that draws a button next has to set the label colour
// again, because the button's face depends on it.
void DrawCentred(Graphics& g, const String& text, int y, int color) {
    g.SetColor(color);
    g.DrawString(TavroText::LT(text), CENTER, y, Graphics::ANCHOR_CENTER);
}

// A name or an id comes from outside, so nothing in it is a tag.
void DrawVerbatim(Graphics& g, const String& text, int x, int y, int color, int anchor) {
    const AutoTextLayoutScope plain(false);
    g.SetColor(color);
    g.DrawString(text, x, y, anchor);
}

// Lets a finger miss the field a little: the margins widen the touch area beyond the 171 x 24 that
// is drawn.
void AddFieldTouch(Graphics& g, int y, int value, int side, int above, int below) {
    GameView::AddTouch(g, GameView::ID_DLGSEL, 36, y, 171, 24, value,
                       TouchOption::Create()->Margin(side, side, above, below));
}

// The text is drawn as it stands, because it may be something a player typed. A caller with a
// prompt of the game's own passes it through LT first.
void DrawField(Graphics& g, int y, const String& text, int color = HINT) {
    FriendForm::FillRect2(g, 36, y, 171, 24, FIELD_EDGE, FriendForm::COLOR_WHITE);
    DrawVerbatim(g, text, CENTER, y + 6, color, Graphics::ANCHOR_CENTER);
}

// The panel of a question or a notice about another player.
void DrawAboutPlayer(Graphics& g, const String& heading, const Friend& player, const String& footnote) {
    DrawPanel(g);
    DrawCentred(g, heading, 76, FriendForm::COLOR_WHITE);
    DrawField(g, 100, player.name_.Get(), LABEL);
    DrawCentred(g, footnote, 135, FOOTNOTE);
}

// Counts from the right, so a short group comes first: 1234567 becomes 1,234,567. The test for i >
// 0 keeps a comma from leading when the length is a multiple of three. UpdateSearch takes the
// commas out again before it searches.
String InGroupsOfThree(const String& id) {
    String text;
    for (int i = 0; i < id.Length(); ++i) {
        if (i > 0 && (id.Length() - i) % 3 == 0) text += u',';
        text += id[i];
    }
    return text;
}

String PlayTime(int minutes) {
    return TavroText::LT(u"<0>時間<1>分", HoursAndMinutes(minutes));
}

}  // namespace

void FriendForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    // A game area 320 wide gives an x of 40; one narrower than 240 gives a negative x, and the
    // panel is cut evenly on both sides.
    g.SetOrigin((view_->GetGameWidth() - 240) / 2, (view_->GetGameHeight() - 240) / 2);
    // An exception costs the rest of this panel for one frame. It must not get past here, or the
    // origin below would stay shifted.
    try {
        _draw(g);
    } catch (const std::exception& e) {
        Log::Info(e);
        Log::Info(Concat(u"type_", type_));
        Swallow(e);
    }
    g.SetOrigin(0, 0);
}

// There is no default, so a new type draws nothing until it is listed. The windows of a received
// bonus get the darkened view from here and no panel.
void FriendForm::_draw(Graphics& g) {
    if (th_) return ConnectForm::DrawConnect(g);
    switch (type_) {
        case TYPE_INPUT_NAME:
        case TYPE_RENAME: return DrawName(g);
        case TYPE_FRIEND_LIST: return DrawList(g);
        case TYPE_SEARCH: return DrawSearch(g);
        case TYPE_APPLY: return DrawApply(g);
        case TYPE_APPLY_CONFIRM: return DrawApplyConfirm(g);
        case TYPE_APPROVE: return DrawApprove(g);
        case TYPE_APPROVE2: return DrawApproved(g);
        case TYPE_REFUSE: return DrawRefuse(g);
        case TYPE_REFUSE2: return DrawRefuseConfirm(g);
        case TYPE_ERROR_MSG: return DrawError(g);
        case TYPE_ABOUT_FRIEND: return DrawAbout(g);
        case TYPE_PLAY_BONUS1:
        case TYPE_NEW_FRIEND_BONUS1: return DrawBonusOffer(g);
        case TYPE_PLAY_BONUS2:
        case TYPE_NEW_FRIEND_BONUS2: return DrawDim(g);
    }
}

bool FriendForm::IsOnTop() const {
    return formMan_->GetTopForm() == this;
}

// Only at the higher picture quality, which is a setting of the game in progress.
void FriendForm::DrawDim(Graphics& g) const {
    // save_ is empty when no game is in progress, so it has to be tested before the setting is
    // read.
    if (!apdat_->save_ || apdat_->save_->ints[AppData::SAVEI_QUALITY] == 0) return;
    // The VIEW constants count from the screen's corner, while the current origin is that of the
    // centred area.
    const OriginScope screen(g, 0, 0);
    // The two weights add up to 255, so black over the view leaves 207/255 of its brightness,
    // about 81%.
    const RenderModeScope translucent(g, Graphics::OP_ADD, 48, 207);
    FillRect(g, GameForm::VIEW_X, GameForm::VIEW_Y, GameForm::VIEW_W, GameForm::VIEW_H, COLOR_BLACK);
}

// The buttons carry 0 for yes and 1 for no, the values that select_ takes in UpdateQuestion. They
// cover 32 to 116 and 130 to 214, which leaves a gap of 14 between them.
void FriendForm::DrawChoices(Graphics& g, const String& yes, const String& no) {
    g.SetColor(LABEL);
    DrawButton(g, yes, 74, BUTTON_Y, 84, 0, select_ == 0);
    DrawButton(g, no, 172, BUTTON_Y, 84, 1, select_ == 1);
}

// Looks active whatever select_ holds, since Select is the one thing that such a window waits for.
void FriendForm::DrawClose(Graphics& g, int y) {
    g.SetColor(LABEL);
    DrawButton(g, u"閉じる", CENTER, y, 84, 0, true);
}

void FriendForm::DrawName(Graphics& g) {
    DrawPanel(g);
    if (type_ == TYPE_INPUT_NAME) DrawCentred(g, u"ゲームの前に", 70, Rgb(164, 168, 178));
    DrawCentred(g, type_ == TYPE_INPUT_NAME ? u"あなたのﾆｯｸﾈｰﾑを入力してね" : u"新しいﾆｯｸﾈｰﾑを入力してね", 88, HEADING);
    DrawField(g, 107, text_.IsEmpty() ? TavroText::LT(u"ここをタッチ") : text_);
    AddFieldTouch(g, 107, GameView::VALUE_SELECT, 5, 10, 10);
    if (select_ == 0) DrawHand(g, AppData::RESCOM_SEB_FINGER_L, 207, 119);
    DrawCentred(g, u"※あとで変更できます※", 137, HEADING);
    g.SetColor(LABEL);
    DrawButton(g, u"OK", CENTER, BUTTON_Y, 84, 1, select_ == 1);
}

void FriendForm::DrawSearch(Graphics& g) {
    DrawPanel(g);
    DrawCentred(g, u"あなたのIDはこちら(ﾀｯﾁしてね)", 70, HEADING);
    FillRect2(g, 36, 85, 171, 24, Rgb(106, 106, 106), Rgb(152, 152, 152));
    DrawVerbatim(g, InGroupsOfThree(FriendData::GetFriendID()), CENTER, 92, COLOR_WHITE, Graphics::ANCHOR_CENTER);
    // The 1 stands for select2_, not for a row: UpdateSearch answers a select2_ other than 0 by
    // sending the invitation.
    AddFieldTouch(g, 85, VALUE_SELECT2 | 1, 40, 10, 10);

    DrawCentred(g, u"検索はこちら", 116, HEADING);
    DrawField(g, 131, text_.IsEmpty() ? TavroText::LT(u"ここに入力") : text_);
    // The margin below is a small one: 131 + 24 + 5 = 160 stays clear of the search button, which
    // starts at 164.
    AddFieldTouch(g, 131, GameView::VALUE_SELECT, 5, 20, 5);
    if (select_ == 0 && IsOnTop()) DrawHand(g, AppData::RESCOM_SEB_FINGER_L, 207, 143);
    g.SetColor(LABEL);
    DrawButton(g, u"検索", CENTER, BUTTON_Y + 2, 84, 1, select_ == 1);
}

void FriendForm::DrawList(Graphics& g) {
    // It is taller than the windows that it opens, and would show around them.
    if (!IsOnTop()) return;
    DrawPanel(g, 24, 200);
    DrawVerbatim(g, friendData_->GetFriendName(), 30, 33, COLOR_WHITE, Graphics::ANCHOR_LEFT);
    g.SetColor(HEADING);
    // The tab separates the values for <0> and <1>.
    g.DrawString(
        TavroText::LT(u"Friends <0>/<1>", Concat(friendData_->friendList_.Size(), u"\t", friendData_->FRIEND_MAX)), 216,
        33, Graphics::ANCHOR_RIGHT);
    // Stops at the first row that does not exist, as on a short last page.
    for (int row = 0; row < FRIEND_LIST_MAX && HasListRow(row); ++row) DrawListRow(g, row);
    if (CountPages() > 1) DrawCentred(g, Concat(page_ + 1, u"/", CountPages()), 183, FOOTNOTE);

    // The value after the last list row stands for the line of commands, where select2_ tells the
    // two apart. The buttons carry FRIEND_LIST_MAX and the number after it, so they cannot be
    // mistaken for rows.
    const bool onCommands = select_ == FRIEND_LIST_MAX;
    g.SetColor(LABEL);
    DrawButton(g, u"ﾌﾚﾝﾄﾞ説明", 74, 198, 84, FRIEND_LIST_MAX, onCommands && select2_ == 0);
    DrawButton(g, u"IDを教える", 172, 198, 84, FRIEND_LIST_MAX + 1, onCommands && select2_ == 1);
}

// Rows are 24 high and 26 apart, so row 2 starts at 104. An entry without a person is the
// invitation to search for one.
void FriendForm::DrawListRow(Graphics& g, int row) {
    const int y = 52 + 26 * row;
    const ListEntry entry = GetListEntry(row);
    FillRect2(g, 30, y, 186, 24, FIELD_EDGE, row == select_ ? HIGHLIGHT : COLOR_WHITE);
    if (entry.person) {
        DrawVerbatim(g, entry.person->name_.Get(), 36, y + 6, LABEL, Graphics::ANCHOR_LEFT);
        // The small font lasts to the end of this branch, and the next row's name is back in the
        // usual size.
        const FontScope small(g, 10);
        g.SetColor(entry.applicant ? COLOR_RED : FOOTNOTE);
        g.DrawString(entry.applicant ? TavroText::LT(u"フレンドの承認") : PlayTime(entry.person->minute_.Get()), 211,
                     y + 7, Graphics::ANCHOR_RIGHT);
    } else {
        DrawCentred(g, u"フレンドを探す", y + 6, row == select_ ? LABEL : HINT);
    }
    if (row == select_) DrawHand(g, AppData::RESCOM_SEB_FINGER_R, 28, y + 12);
    GameView::AddTouch(g, GameView::ID_DLGSEL, 30, y, 186, 24, GameView::VALUE_SELECT | row);
}

void FriendForm::DrawApply(Graphics& g) {
    // The search found nobody. _update makes the same test and then lets yes close the window too.
    if (!friend_) {
        DrawPanel(g);
        DrawCentred(g, u"Nobody has that ID.", 108, COLOR_WHITE);
        return DrawClose(g, BUTTON_Y);
    }
    DrawAboutPlayer(g, u"申請してみる", *friend_, u"承認まで時間がかかります");
    DrawChoices(g, u"申請する", u"やめる");
}

// Here and in the panels below that show a player, friend_ must be set, for it is used without a
// test.
void FriendForm::DrawApplyConfirm(Graphics& g) {
    DrawAboutPlayer(g, u"に申請しました。", *friend_, u"許可されるまでお待ちください");
    DrawChoices(g, u"Tell them", u"閉じる");
}

void FriendForm::DrawApprove(Graphics& g) {
    DrawAboutPlayer(g, u"フレンドの承認", *friend_, u"から申請があります。");
    DrawChoices(g, u"承認する", u"拒否する");
}

void FriendForm::DrawApproved(Graphics& g) {
    DrawAboutPlayer(g, u"You are now friends with", *friend_, u"ｹﾞｰﾑを進めるとﾎﾞｰﾅｽがあるかも");
    // The button comes with the frame from which UpdateApproved accepts Select.
    if (frame_ >= PLAY_BONUS_END_FRAME) DrawClose(g, BUTTON_Y);
}

void FriendForm::DrawRefuse(Graphics& g) {
    // The same state decides in Refuse what yes does: a friend leads to another question, an
    // applicant is declined at once.
    if (friend_->state_.Get() == Friend::STATE_FRIEND) {
        DrawAboutPlayer(g, u"Your friend", *friend_, PlayTime(friend_->minute_.Get()));
        DrawChoices(g, u"削除する", u"もどる");
    } else {
        DrawAboutPlayer(g, u"Decline this request?", *friend_, u"※相手には通知されません※");
        DrawChoices(g, u"拒否する", u"もどる");
    }
}

void FriendForm::DrawRefuseConfirm(Graphics& g) {
    DrawAboutPlayer(g, u"Really delete this friend?", *friend_, u"※相手には通知されません※");
    DrawChoices(g, u"はい", u"いいえ");
}

void FriendForm::DrawError(Graphics& g) {
    DrawPanel(g);
    FillRect2(g, 36, 72, 168, 56, FIELD_EDGE, COLOR_WHITE);
    // textLay_ holds the message and must have been laid out before the window is drawn; text_ is
    // just the line beneath.
    textLay_->Draw(g, 50, 78);
    DrawCentred(g, text_, 137, FOOTNOTE);
    DrawClose(g, BUTTON_Y);
}

void FriendForm::DrawAbout(Graphics& g) {
    DrawPanel(g, 24, 200);
    DrawCentred(g, u"フレンドについて", 33, COLOR_WHITE);
    FillRect2(g, 16, 52, 208, 136, FIELD_EDGE, COLOR_WHITE);
    textLay_->Draw(g, 18, 56);
    DrawClose(g, 198);
}
