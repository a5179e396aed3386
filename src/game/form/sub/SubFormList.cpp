/*
 * Builds the lists that the windows show, moves the cursor through them and draws their frame,
 * rows, marks and scroll bar. The position lives in the window itself, as select_, scrollValue_
 * and page_: the cursor functions change it, and VisibleRows turns it into rows with a y and a
 * selected flag. The row functions then draw from such a ListRow. Touch areas are registered while
 * drawing and carry the index in the list, not the line on the screen. Colours set for a text or a
 * bar stay set afterwards.
 */
#include "game/form/sub/SubFormList.h"

#include <algorithm>

#include "game/agent/AgentPoses.h"
#include "game/data/ItemData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// Sent with a tap on a hint area as the new count for udArrowCnt.
constexpr int HINT_FRAMES = 200;

}  // namespace

WindowList HeldItems() {
    return ListOf(AppData::GetInstance().itemData_, [](const ItemData& item) { return item.haveNum_ > 0; });
}

void Shuffle(WindowList& list) {
    for (int i = 0; i < list.Size(); ++i) std::swap(list[i], list[GameUtil::Random(list.Size())]);
}

void MoveListCursor(SubForm& form, const WindowList& list, int rows) {
    // The cursor moves first, because the scrolling follows from where it has landed.
    form.StepByUpDown(form.select_, list.Size());
    form.ScrollToCursor(rows);
}

bool TurnListPage(SubForm& form) {
    const int before = form.page_;
    form.StepByLeftRight(form.page_, form.arys.Length());
    // An unchanged page keeps its cursor and scroll position. After a turn both go back to 0,
    // since the next list may be shorter than the old position.
    if (form.page_ == before) return false;
    form.select_ = 0;
    form.scrollValue_ = 0;
    return true;
}

void DrawListWindow(Graphics& g, const String& title) {
    AppData& apdat = AppData::GetInstance();
    apdat.DrawWindow(g, SubForm::DEF_WSIZE_W1, SubForm::DEF_WSIZE_H1, 0, title);
    apdat.DrawBox(g, 17, 74, 219, 184);
}

void DrawPagedListWindow(SubForm& form, Graphics& g, const String& title) {
    DrawListWindow(g, title);
    form.Draw_titleBarArrow(g, SubForm::DEF_WSIZE_W1, SubForm::DEF_WSIZE_H1);
}

void DrawLabel(Graphics& g, const String& text, int x, int y, int anchor) {
    g.SetColor(SubForm::SC_WINDOW_BLACK);
    g.DrawString(text, x, y, anchor);
}

void DrawBlueLabel(Graphics& g, const String& text, int x, int y, int anchor) {
    g.SetColor(SubForm::SC_WINDOW_BLUE);
    g.DrawString(text, x, y, anchor);
}

void DrawCenteredLabel(Graphics& g, const String& text, int y) {
    DrawLabel(g, text, 120, y, Graphics::ANCHOR_CENTER);
}

void DrawFooterNote(Graphics& g, const String& text, int y) {
    // Both flags are false, so there is no bar, no hand and no touch area.
    SubForm::Draw_btmMsg(g, text, y, false, false);
}

void DrawButton(const SubForm& form, Graphics& g, const String& text, int x, int y, int index) {
    // Selection decides the bar and the hand alike. The touch area is there for unselected buttons
    // too.
    SubForm::Draw_btmMsg_touch(g, text, x, y, form.select_ == index, form.select_ == index, index);
}

void DrawRise(Graphics& g, int amount, int y) {
    const String risen = u"上昇しました!";
    // Counts 10 pixels for each digit and a gap of 2. For 25 and a text 78 wide, half is 50: the
    // number starts at 70 and the text ends at 170.
    const int half = (10 * AppData::GetFig(amount) + 2 + g.StringWidth(risen)) / 2;
    AppData::GetInstance().DrawNumImage(g, AppData::RESCOM_SEB_NUMBER09, amount, 120 - half, y - 1);
    DrawLabel(g, risen, 120 + half, y, Graphics::ANCHOR_RIGHT);
}

void DrawColumnHead(Graphics& g, const String& text, int x, int anchor) {
    DrawLabel(g, text, x, 69, anchor);
}

Vector<ListRow> VisibleRows(const SubForm& form, const WindowList& list, const ListLayout& layout) {
    Vector<ListRow> rows;
    // Stops at the end of the list or of the view, whichever comes first. With 7 entries,
    // scrollValue_ 3 and the usual layout, the rows are 3 to 6 at y 95, 114, 133 and 152. An empty
    // list gives no rows.
    for (int line = 0; line < layout.rows && form.scrollValue_ + line < list.Size(); ++line) {
        const int index = form.scrollValue_ + line;
        rows.AddElement({list[index], index, layout.top + layout.pitch * line, index == form.select_});
    }
    return rows;
}

void DrawRowBar(Graphics& g, const ListRow& row, int height) {
    if (!row.selected) return;
    g.SetColor(SubForm::SC_WINDOW_SELECT);
    g.FillRect(23, row.y, 191, height);
}

void DrawRowHand(Graphics& g, const ListRow& row, int x, int dy) {
    if (row.selected) SubForm::Draw_handCursor(g, x, row.y + dy);
}

void AddRowTouch(Graphics& g, const ListRow& row, int x, int dy, int width, int height) {
    // The index is packed into the same value as the VALUE_SELECT flag.
    GameView::AddTouch(g, GameView::ID_SLIST, x, row.y + dy, width, height, GameView::VALUE_SELECT | row.index);
}

void AddMarkedRowTouch(Graphics& g, const ListRow& row, int x, int dy, int width, int height) {
    GameView::AddTouch(g, GameView::ID_SLIST, x, row.y + dy, width, height, GameView::VALUE_SELECT | row.index,
                       TouchOption::Create(TouchOption::FLAG_MARKER)->Margin(29, 29, 0, 0));
}

void DrawScrollBar(const SubForm& form, Graphics& g, const WindowList& list, int height, int rows) {
    // The bar is told the last index and not the size, so 12 entries are passed as 11 and an empty
    // list as -1.
    AppData::DrawVerticalScroll2(g, 221, 85, 4, height, form.scrollValue_, list.Size() - 1, rows);
}

void AddScrollHints(const SubForm& form, Graphics& g) {
    // Makes a new option at each call, so the areas, with their different margins, do not share
    // one. The minimum priority lets other touch areas go first.
    const auto last = [] { return TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY); };
    if (form.udArrowCnt != 0) {
        const Ref<Seb>& arrows = CommonSheet(AppData::RESCOM_SEB_ARROW02);
        GameView::AddTouch(g, GameView::ID_ARROW_UD, 120, 85, arrows, 0, GameView::KEYID_UP,
                           last()->Margin(40, 40, 45, 0));
        GameView::AddTouch(g, GameView::ID_ARROW_UD, 120, 200, arrows, 1, GameView::KEYID_DOWN,
                           last()->Margin(40, 40, -15, 60));
        return;
    }
    // While no arrows are shown, one place above the box and one below it wait for a tap.
    for (const int y : {48, 223}) {
        GameView::AddTouch(g, GameView::ID_DLGCMD, 90, y, 70, 30, GameView::VALUE_UDARROWCNT | HINT_FRAMES, last());
    }
}

void DrawNewMark(Graphics& g, int x, int y) {
    DrawCommonImage(g, x, y, AppData::RESCOM_IMG_WND_NEW);
}

void DrawGetMark(Graphics& g, int x, int y) {
    DrawCommonImage(g, x, y, AppData::RESCOM_IMG_WND_GET);
}

void DrawMaxMark(Graphics& g, int x, int y) {
    DrawCommonImage(g, x, y, AppData::RESCOM_IMG_WND_MAX);
}

void DrawUnknownName(Graphics& g, int x, int y) {
    g.SetColor(SubForm::SC_WINDOW_GRAY);
    g.DrawString(u"？？？？？", x, y);
}

void DrawTownPointIcon(Graphics& g, int x, int y) {
    DrawCommonFrame(g, x, y, AppData::RESCOM_SEB_ICON_RESULT00, AppData::RESCOM_IMG_ICON_RESULT00, 4);
}

void DrawPrice(Graphics& g, int x, int y, int money) {
    AppData& apdat = AppData::GetInstance();
    // The colour only warns. Whether a purchase goes through is for the window to decide.
    apdat.Draw_money(g, x, y, money, apdat.ChPayMoney(money) ? panel::DIGITS_PLAIN : panel::DIGITS_LOSS);
}

void DrawTownPointPrice(Graphics& g, int x, int y, int points) {
    // Uses the same comparison as the job windows, so a price equal to the points at hand is not
    // red.
    const bool tooDear = UserData::GetInstance().townPoint_ < points;
    panel::DrawNumber(g, x, y, points, tooDear ? panel::DIGITS_LOSS : AppData::RESCOM_SEB_NUMBER13);
}

void DrawPortrait(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer) {
    SubForm::Draw_charaBackRect(g, x, y, 16, 16);
    panel::DrawFace(g, x, y, adventurer);
}

void DrawLowPortrait(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer) {
    SubForm::Draw_charaBackRect(g, x, y, 16, 16);
    // The figure stands at y + 23, below the box of 15 x 15, and the clip cuts off what hangs out.
    const ClipScope clip(g, x, y, 15, 15);
    // Sets the shared display figure that the next call draws, so nothing that also sets it may
    // come between the two.
    UserData::SetDispPlayerData(AgentPoses::SEB_H_WALK, panel::BodyImage(adventurer), 0, panel::FACE_RIGHT, 0);
    UserData::DrawDispPlayer(g, x + 8, y + 23);
}

// The scroll bars that the windows drag. They draw nothing: the game view draws the bar of the touch area and moves it.
void AppData::DrawVerticalScroll2(Graphics& g, int x, int y, int w, int h, int /*value*/, int maximum,
                                  int largeChange) {
    // Turns the last index back into a count: a maximum of 11 gives 12 entries. The position is
    // not passed on.
    GameView::AddTouch(g, GameView::ID_VSCROLLBAR, x, y, w - 1, h, GameView::VALUE_SCROLL,
                       TouchOption::Create(Array<int>{maximum + 1, largeChange, GameView::VALUE_SELECT}));
}

void AppData::DrawVerticalScroll2_page(Graphics& g, int x, int y, int w, int h, int value, int maximum,
                                       int largeChange) {
    // Raises the range to at least one full page. With a maximum of 2 and 5 rows it becomes 4,
    // which makes 5 entries, so the bar has nothing to scroll.
    DrawVerticalScroll2(g, x, y, w, h, value, std::max(maximum, largeChange - 1), largeChange);
}
