/*
 * Puts dialogs and toasts over the game's picture and gives the player's input to the panel on
 * top. HandleEvent turns an event into a panel key or feeds it to ImGui, then lays the panel out
 * until it settles; Draw lays out once more and paints. Modal calls run the window's loop until
 * their panel closes, while the text box and the language list stay open across frames and are
 * asked for their answers. All panels share the stack open_, and Open and Remove let the new top
 * take over through FollowTopPanel.
 */
#include "platform/WindowDialogs.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/Clock.h"
#include "platform/dialogs/DialogGui.h"
#include "platform/dialogs/DialogTheme.h"
#include "platform/dialogs/Panels.h"

namespace platform {
namespace {

constexpr int64_t SHORT_TOAST_MILLIS = 2500;
constexpr int64_t LONG_TOAST_MILLIS = 4500;
constexpr size_t MAX_TOASTS = 3;
constexpr float TOAST_BOTTOM = 0.9f;  // of the window's height

// ImGui needs a few passes to size a window and hand a text field the keyboard.
constexpr int SETTLING_PASSES = 4;

bool IsUpOrDown(const SDL_Keysym& key) {
    return key.sym == SDLK_UP || key.sym == SDLK_DOWN;
}

// The first switch holds even while a text field is edited. Space, Left and Right then belong to
// the text: Left goes on to ImGui and moves the cursor, while elsewhere it means Previous.
std::optional<Panel::Key> PanelKey(const SDL_Keysym& key, bool editing) {
    using enum Panel::Key;
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Confirm;
        case SDLK_ESCAPE: return Dismiss;
        case SDLK_TAB: return key.mod & KMOD_SHIFT ? Previous : Next;
        case SDLK_UP: return Previous;
        case SDLK_DOWN: return Next;
    }
    if (editing) return std::nullopt;
    switch (key.sym) {
        case SDLK_SPACE: return Confirm;
        case SDLK_LEFT: return Previous;
        case SDLK_RIGHT: return Next;
        default: return std::nullopt;
    }
}

}  // namespace

WindowDialogs::WindowDialogs(Window& window) : window_(window), previous_(Install(this)) {
    window_.SetOverlay(this);
}

WindowDialogs::~WindowDialogs() {
    window_.SetOverlay(nullptr);
    Install(previous_);
}

int WindowDialogs::ShowMessage(const MessageRequest& request) {
    // The panel lives on the stack, which is fine because RunModal takes it off open_ before it
    // returns or rethrows.
    MessagePanel panel(request);
    RunModal(panel);
    return panel.Answer();
}

TextAnswer WindowDialogs::AskText(const TextRequest& request) {
    TextPanel panel(request, Gui().StandIns());
    RunModal(panel);
    return panel.Answer();
}

void WindowDialogs::StartTextBox(const TextRequest& request) {
    // The old panel must leave open_ before the assignment destroys it, or a dangling pointer
    // would stay there. With no old panel this looks for null and finds nothing.
    Remove(textBox_.get());
    textBox_ = std::make_unique<TextPanel>(request, Gui().StandIns());
    Open(*textBox_);
}

std::optional<TextAnswer> WindowDialogs::TextBoxAnswer() {
    // An empty optional means that the box is still open, so without any box the caller gets a
    // default answer and does not wait forever.
    if (!textBox_) return TextAnswer{};
    return textBox_->IsClosed() ? std::optional(textBox_->Answer()) : std::nullopt;
}

void WindowDialogs::StartLanguageList(const LanguageRequest& request) {
    Remove(languageList_.get());
    languageList_ = std::make_unique<LanguagePanel>(request, Gui().StandIns());
    Open(*languageList_);
}

std::optional<LanguageAnswer> WindowDialogs::LanguageListAnswer() {
    if (!languageList_) return LanguageAnswer{};
    return languageList_->IsClosed() ? std::optional(languageList_->Answer()) : std::nullopt;
}

void WindowDialogs::ShowToast(const std::string& text, bool lengthy) {
    // A text shown again moves to the front with a new time. With C, B, A on show, newest first, B
    // gives B, C, A, while a new D pushes out A.
    std::erase_if(toasts_, [&](const Toast& toast) { return toast.text == text; });
    if (toasts_.size() == MAX_TOASTS) toasts_.pop_back();
    toasts_.insert(toasts_.begin(),
                   {text, Clock::Current().MonotonicMillis() + (lengthy ? LONG_TOAST_MILLIS : SHORT_TOAST_MILLIS)});
}

// Each event gets a layout pass of its own, so that nothing is lost or reordered however long a frame lasts.
void WindowDialogs::HandleEvent(const SDL_Event& event) {
    if (open_.empty()) return;
    Panel& panel = *open_.back();
    // The unfinished text is kept with the panel so that LayOut can ask for its characters in the
    // font. While it is there, Return and the other keys do not reach the panel.
    if (event.type == SDL_TEXTEDITING) panel.composition = event.edit.text;
    if (event.type == SDL_TEXTINPUT) panel.composition.clear();

    const bool isKey = event.type == SDL_KEYDOWN;
    if (isKey && !panel.composition.empty()) return;  // the input method has the keyboard
    if (isKey && IsUpOrDown(event.key.keysym) && !panel.TakesUpAndDown()) return;
    if (const auto key = isKey ? PanelKey(event.key.keysym, panel.IsEditing()) : std::nullopt) {
        // The key that opened the dialog may still be held, and must not close it.
        if (event.key.repeat && (key == Panel::Key::Confirm || key == Panel::Key::Dismiss)) return;
        panel.Press(*key);
    } else if (!Gui().Feed(event)) {
        // A mouse motion has already set ImGui's position by now, and the pass in the next Draw
        // picks it up.
        return;
    }

    for (int i = 0; i < SETTLING_PASSES && !panel.IsClosed(); ++i) LayOut();
    // This only unlists the panel. Its owner still holds it, so the answer can be read afterwards.
    if (panel.IsClosed()) Remove(&panel);
    // The event may have moved the focus into or out of a text field without closing the panel.
    SwitchTextInput();
}

void WindowDialogs::Draw() {
    std::erase_if(toasts_,
                  [now = Clock::Current().MonotonicMillis()](const Toast& toast) { return toast.until <= now; });
    // Leaving here keeps ImGui and its font from being made before there is something to show.
    if (open_.empty() && toasts_.empty()) return;
    LayOut();
    Gui().Paint();
}

DialogGui& WindowDialogs::Gui() {
    if (!gui_) gui_ = std::make_unique<DialogGui>(window_);
    return *gui_;
}

void WindowDialogs::Open(Panel& panel) {
    Gui();  // may throw, and must do so before the panel is listed
    open_.push_back(&panel);
    FollowTopPanel();
}

// A panel that is not listed changes nothing, so the panel on top keeps its input. RunModal counts
// on this, since HandleEvent may have removed the closed panel already.
void WindowDialogs::Remove(const Panel* panel) {
    if (std::erase(open_, panel) > 0) FollowTopPanel();
}

void WindowDialogs::RunModal(Panel& panel) {
    Open(panel);
    try {
        while (!panel.IsClosed()) {
            // A closed panel is not dismissed, since an event of the same frame may have just
            // answered it.
            if (!window_.RunModalFrame() && !panel.IsClosed()) panel.Press(Panel::Key::Dismiss);
        }
    } catch (...) {
        Remove(&panel);
        throw;
    }
    Remove(&panel);
}

// The passes come before SwitchTextInput because a field has to be laid out before it can have the
// keyboard and an area.
void WindowDialogs::FollowTopPanel() {
    Gui().ForgetInput();
    for (int i = 0; i < SETTLING_PASSES && !open_.empty(); ++i) LayOut();
    SwitchTextInput();
}

void WindowDialogs::LayOut() {
    // The texts are gathered before the pass begins, because the font must have their characters
    // by then.
    std::string texts = open_.empty() ? "" : open_.back()->Texts() + open_.back()->composition;
    for (const Toast& toast : toasts_) texts += toast.text;

    Gui().BeginPass(texts);
    if (!open_.empty()) open_.back()->Draw();
    // The newest toast comes first: in a window 1000 pixels high its bottom is at 900, and each
    // call returns the bottom for the next toast.
    float bottom = TOAST_BOTTOM * static_cast<float>(window_.DrawableSize().height);
    for (const Toast& toast : toasts_) bottom = theme::DrawToast(toast.text, bottom);
    Gui().EndPass();
}

// Text input is on only for a text field, or an input method would take the game's keys.
void WindowDialogs::SwitchTextInput() {
    const bool typing = !open_.empty() && open_.back()->IsEditing();
    // SDL is called only when the state changes, not after each event.
    if (typing == std::exchange(typing_, typing)) return;
    if (!typing) return SDL_StopTextInput();

    // SDL wants the desktop's units: at a ratio of 2, a field at pixel 300 is at 150.
    const auto units = [ratio = window_.PixelRatio()](float pixels) { return static_cast<int>(pixels / ratio); };
    const Panel::Area& field = open_.back()->FieldArea();
    const SDL_Rect rect{units(field.x), units(field.y), units(field.width), units(field.height)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

}  // namespace platform
