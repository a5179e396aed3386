// How the game view turns touch events into key presses and touch values.
#include <algorithm>
#include <limits>

#include "framework/app/Canvas.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"
#include "game/surface/TouchEffect.h"

namespace {

constexpr int NO_LINK = -1;

int KeyBit(int keyId) {
    return 1 << (keyId & 31);
}

// On a key area, the value 0 stands for the decide key.
int KeyBitOrSelect(int v) {
    return KeyBit(v == 0 ? GameView::KEYID_SELECT : v);
}

// A tap that begins and ends within one update has no ENTER, so UP selects too.
bool Selects(int type) {
    return type == TouchEvent::TYPE_ENTER || type == TouchEvent::TYPE_UP;
}

bool EndsHold(int type) {
    return type == TouchEvent::TYPE_LOST || type == TouchEvent::TYPE_CANCEL;
}

// What a scroll bar, and the buttons made from it, know of their list.
struct ScrollList {
    explicit ScrollList(const TouchComponent& c)
        : count(c.option->args[0]),
          visible(c.option->args[1]),
          cursorKind(c.option->args.Length() > 2 ? c.option->args[2] : NO_LINK) {}

    int count = 0;
    int visible = 0;
    int cursorKind = NO_LINK;  // the touch value that moves along
};

Ref<SubForm> FindMainMenu(const FormManager& stack) {
    for (int i = 0; i < stack.GetFormsNum(); ++i) {
        Ref<SubForm> window = RefCast<SubForm>(stack.GetForm(i));
        if (window && window->type_ == SubForm::TYPE_MAIN_MENU) return window;
    }
    return nullptr;
}

}  // namespace

void GameView::OnTouchEvent(TouchEvent& e) {
    const Ref<MyFormBase> top = RefCast<MyFormBase>(formMan_->GetTopForm());
    if (top && !top->OnTouchEvent(e)) return;

    const int type = e.type;
    const int v = e.component->value;
    switch (e.component->id) {
        case ID_TITLEMENU: return OnTouchTitleMenu(type, v, e);
        case ID_DLGPAGE:
        case ID_ARROW: return OnTouchDlgPage(type, v, e);
        case ID_DLGCMD: return OnTouchDlgCmd(type, v, e);
        case ID_DLGSEL: return OnTouchDlgSel(type, v, e);
        case ID_KEYCLICK:
        case ID_PLUS:
        case ID_MINUS: return OnTouchKeyClick(type, v, e);
        case ID_KEYPRESS: return OnTouchKeyPress(type, v, e);
        case ID_KEYDOWN: return OnTouchKeyDown(type, v, e);
        case ID_KEYUP: return OnTouchKeyUp(type, v, e);
        case ID_MAINMENU: return OnTouchMainMenu(type, v, e);
        case ID_SUBMENU: return OnTouchSubMenu(type, v, e);
        case ID_LIST: return OnTouchList(type, v, e);
        case ID_SLIST: return OnTouchScrollList(type, v, e);
        case ID_VSCROLLBAR:
        case ID_VSCROLLBAR2:
        case ID_VSCROLLBAR3: return OnTouchVScrollBar(type, v, e);
        case ID_VSCROLLBTN: return OnTouchVScrollButton(type, v, e);
        case ID_UNMARKER: return OnTouchUnMarker(type, v, e);
        case ID_CAMERA: return OnTouchCamera(type, v, e);
        case ID_TRACKBAR: return OnTouchTrackBar(type, v, e);
        case ID_OVER: return OnTouchOver(type, v, e);
        case ID_RECT: return OnTouchRect(type, v, e);
    }
}

void GameView::ClickKey(const TouchEvent& e, int defaultKey) {
    canvas_->KeyClick(GetKey(e.component, defaultKey));
}

std::optional<int> GameView::WriteOrGetKey(int v, const TouchEvent& e) {
    if (KindOf(v) == 0) return GetKey(e.component, KeyBitOrSelect(v));
    Set(v, e.component);
    return std::nullopt;
}

void GameView::OnTouchTitleMenu(int type, int v, TouchEvent& e) {
    if (Selects(type)) Set(VALUE_SELMENU, v, e.component);
    if (type == TouchEvent::TYPE_UP) ClickKey(e, Canvas::KEY_SELECT);
}

void GameView::OnTouchDlgPage(int type, int v, TouchEvent& e) {
    const Ref<TouchComponent>& c = e.component;
    const int key = GetKey(c, KeyBit(v));
    if (EndsHold(type)) canvas_->KeyUp(key);
    if (type != TouchEvent::TYPE_DOWN) return;

    canvas_->KeyDown(key, true);
    const int piece = c->paintFrame == 3 ? TEX_LEFT_ARW_L : TEX_RIGHT_ARW_L;
    AddEffect(TouchEffect::ID_BUTTON, c->paintX, c->paintY, piece, c)->vx_ = v == KEYID_LEFT ? -10 : 10;
}

void GameView::OnTouchDlgCmd(int type, int v, TouchEvent& e) {
    if (Selects(type)) Set(v, e.component);
    // The unseen areas that bring a list's arrow hints back must not choose the row under the cursor.
    if (type == TouchEvent::TYPE_UP && KindOf(v) != VALUE_UDARROWCNT) ClickKey(e, Canvas::KEY_SELECT);
}

void GameView::OnTouchDlgSel(int type, int v, TouchEvent& e) {
    if (Selects(type)) Set(v, e.component);
    if (type != TouchEvent::TYPE_UP) return;
    const int64_t key = e.component->GetKey();
    if (e.component->Check(TouchOption::FLAG_MARKER) && markComponentKey_ != key) markComponentKey_ = key;
    else ClickKey(e, Canvas::KEY_SELECT);
}

void GameView::OnTouchList(int type, int v, TouchEvent& e) {
    OnTouchDlgSel(type, v, e);
}

void GameView::OnTouchScrollList(int type, int v, TouchEvent& e) {
    OnTouchDlgSel(type, v, e);
}

void GameView::OnTouchKeyClick(int type, int v, TouchEvent& e) {
    if (type != TouchEvent::TYPE_CLICK) return;
    if (const auto key = WriteOrGetKey(v, e)) canvas_->KeyClick(*key);
}

void GameView::OnTouchKeyPress(int type, int v, TouchEvent& e) {
    if (EndsHold(type) && KindOf(v) == 0) canvas_->KeyUp(GetKey(e.component, KeyBitOrSelect(v)));
    if (type != TouchEvent::TYPE_DOWN) return;
    if (const auto key = WriteOrGetKey(v, e)) canvas_->KeyDown(*key, false);
}

// Nothing releases the key that this kind or the next presses: give such areas a value with a kind.
void GameView::OnTouchKeyDown(int type, int v, TouchEvent& e) {
    if (type != TouchEvent::TYPE_DOWN) return;
    if (const auto key = WriteOrGetKey(v, e)) canvas_->KeyDown(*key, true);
}

void GameView::OnTouchKeyUp(int type, int v, TouchEvent& e) {
    if (type != TouchEvent::TYPE_UP) return;
    if (const auto key = WriteOrGetKey(v, e)) canvas_->KeyDown(*key, true);
}

void GameView::OnTouchMainMenu(int type, int v, TouchEvent& e) {
    if (!Selects(type)) return;
    if (!GetComponentId(ID_SUBMENU)) return OnTouchRect(type, v, e);

    // Another entry of the main menu closes the open sub-menu.
    const Ref<SubForm> mainMenu = FindMainMenu(*formMan_);
    if (!mainMenu || Get(*mainMenu, v) == LowHalf(v)) return;
    formMan_->Pop();
    Set(*mainMenu, v, e.component);
}

void GameView::OnTouchSubMenu(int type, int v, TouchEvent& e) {
    if (Selects(type)) Set(v, e.component);
    if (type == TouchEvent::TYPE_UP) ClickKey(e, Canvas::KEY_SELECT);
}

void GameView::OnTouchVScrollBar(int type, int v, TouchEvent& e) {
    if (type != TouchEvent::TYPE_GRID_DRAG && type != TouchEvent::TYPE_CELL_DRAG) return;
    const ScrollList list(*e.component);
    const int old = Get(v);
    const int wanted = type == TouchEvent::TYPE_CELL_DRAG ? e.dy : old + e.dy;
    if (wanted == std::numeric_limits<int>::max()) return;  // over no cell
    const int target = std::max(std::min(wanted, list.count - list.visible), 0);
    if (target == old) return;
    Set(v, target, e.component);
    if (list.cursorKind == NO_LINK) return;

    const bool twoColumns = e.component->id == ID_VSCROLLBAR2;
    const int cursor = std::max(Get(list.cursorKind) + (target - old) * (twoColumns ? 2 : 1), 0);
    Set(list.cursorKind, twoColumns ? cursor : std::min(cursor, list.count - 1), e.component);
}

// The cursor walks a row in each update, and the list follows it.
void GameView::OnTouchVScrollButton(int type, int v, TouchEvent& e) {
    if (type != TouchEvent::TYPE_ON) return;
    const Ref<TouchComponent>& c = e.component;
    const ScrollList list(*c);
    if (list.cursorKind == NO_LINK) return;
    const auto cursor = [&] { return Get(list.cursorKind); };

    if (LowHalf(v) == 1 && cursor() < list.count - 1) Set(list.cursorKind, cursor() + 1, c);
    if (LowHalf(v) == 0 && cursor() > 0) Set(list.cursorKind, cursor() - 1, c);

    if (cursor() >= list.visible + Get(v)) Set(v, cursor() - list.visible + 1, c);
    if (cursor() < Get(v)) Set(v, cursor(), c);
    for (int scroll = Get(v); scroll > 0 && list.count < list.visible + scroll;) Set(v, --scroll, c);
}

// Over a list or its bar, the wheel moves the list as a drag of its bar would: a row for each notch, towards the top
// for a turn away from the player. Elsewhere it zooms. A list whose rows have no areas of their own, such as a quest's
// report, is known by the band beside its bar, which runs the bar's whole height whatever the size of its knob.
bool GameView::OnWheel(Int2 position, float notches) {
    const auto isBar = [](int id) { return id == ID_VSCROLLBAR || id == ID_VSCROLLBAR2 || id == ID_VSCROLLBAR3; };
    const auto isListBar = [](int id) { return id == ID_VSCROLLBAR || id == ID_VSCROLLBAR3; };
    Ref<TouchComponent> listBar;  // the one that a list's rows scroll with
    Ref<TouchComponent> under;
    bool overRow = false;
    for (const Ref<TouchComponent>& c : components_) {
        if (isListBar(c->id)) listBar = c;
        if (!c->Contains(position)) continue;
        if (isBar(c->id)) under = c;
        if (c->id == ID_SLIST) overRow = true;
    }
    Ref<TouchComponent> beside;
    for (const BarTrack& track : barTracks_) {
        const bool registered = std::ranges::find(components_.List(), track.bar) != components_.List().end();
        if (!registered || !isListBar(track.bar->id)) continue;
        const Span& band = track.span;
        if (position[1] >= band.y && position[1] < band.y + band.h && position[0] >= band.x - LIST_REACH &&
            position[0] < band.x + band.w) {
            beside = track.bar;
        }
    }
    const Ref<TouchComponent> bar = under ? under : overRow ? listBar : beside;
    if (!bar) return ZoomByWheel(position, notches);

    wheelRows_ -= notches;
    const int rows = ToInt(wheelRows_);
    if (rows == 0) return true;
    wheelRows_ -= static_cast<float>(rows);
    ClearMarker();
    TouchEvent& drag = *CreateTouchEvent(TouchEvent::TYPE_GRID_DRAG, bar);
    drag.dy = rows;
    OnTouchVScrollBar(TouchEvent::TYPE_GRID_DRAG, bar->value, drag);
    return true;
}

// Over the village, with no window above it, each notch is one step of zoom: the pinch that the wheel stands for,
// its second finger moved as far as the notch would move it, handed to the village at once. A pinch of the wheel
// would hold the first notches of every turn in the touch that it begins.
bool GameView::ZoomByWheel(Int2 position, float notches) {
    const Ref<FormBase> top = formMan_->GetTopForm();
    if (!top || top->GetId() == SubForm::FORM_ID) return false;
    const auto camera = std::ranges::find_if(
        components_.List(), [&](const Ref<TouchComponent>& c) { return c->id == ID_CAMERA && c->Contains(position); });
    if (camera == components_.List().end()) return false;

    wheelPinch_ += notches * Canvas::WHEEL_FINGER_PER_NOTCH / (GetScaleRatio() / 100);
    const int pinch = ToInt(wheelPinch_);
    if (pinch == 0) return true;
    wheelPinch_ -= static_cast<float>(pinch);
    TouchEvent& zoom = *CreateTouchEvent(TouchEvent::TYPE_PINCH, *camera);
    zoom.x = position[0];
    zoom.y = position[1];
    zoom.pinch = pinch;
    zoom.byWheel = true;
    OnTouchEvent(zoom);
    return true;
}

bool GameView::IsPendingOnScrollBar(int type) const {
    return GetTouchEventId(ID_VSCROLLBAR, type) || GetTouchEventId(ID_VSCROLLBAR2, type) ||
           GetTouchEventId(ID_VSCROLLBAR3, type);
}

// A touch anywhere but on the marked row or a scroll bar drops the mark. The unmarker lies over everything, so the
// events of the areas below it are still to come.
void GameView::OnTouchUnMarker(int type, int /*v*/, TouchEvent& /*e*/) {
    if (type != TouchEvent::TYPE_DOWN && type != TouchEvent::TYPE_UP && type != TouchEvent::TYPE_DRAG) return;
    if (type == TouchEvent::TYPE_DOWN) markComponentFrame_ = 0;
    if (markComponentKey_ == -1) return;
    if (type != TouchEvent::TYPE_DRAG && IsPendingOnScrollBar(type)) return;
    if (!GetTouchEventKey(markComponentKey_, type)) ClearMarker();
}

void GameView::OnTouchTrackBar(int type, int v, TouchEvent& e) {
    if (type == TouchEvent::TYPE_CELL_DRAG) Set(v, e.dx, e.component);
}

void GameView::OnTouchOver(int type, int v, TouchEvent& e) {
    if (type == TouchEvent::TYPE_ON) Set(v, e.component);
}

void GameView::OnTouchRect(int type, int v, TouchEvent& e) {
    if (Selects(type)) Set(v, e.component);
    if (type == TouchEvent::TYPE_UP) canvas_->KeyClick(Canvas::KEY_SELECT);
}

// The game screen takes these events before the view sees them.
void GameView::OnTouchCamera(int /*type*/, int /*v*/, TouchEvent& /*e*/) {}
