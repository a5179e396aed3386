/*
 * Lays out one dialog per ImGui frame and turns keys and clicks into a single closing answer.
 * Press moves the focus or dismisses at once, but a confirmation waits for the next Draw, where
 * the focused Button reports it. Button numbers itself by the order of the calls in DrawContent,
 * so that order is also the order of the focus and must stay the same from frame to frame. Between
 * frames buttonCount_ holds the count of the last layout, which Press needs to wrap the focus
 * around.
 */
#include "platform/dialogs/Panel.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/dialogs/DialogTheme.h"
#include "platform/dialogs/StandInText.h"

namespace platform {
namespace {

// In lines of text.
constexpr float PANEL_WIDTH = 21;
constexpr float PANEL_MARGIN = 1;
constexpr float BUTTON_HEIGHT = 2;

// Passed through ImGui's UserData: it takes the limit into LimitLength and brings back whether
// anything was removed.
struct FieldLimit {
    const Panel::Fits& fits;
    bool reached = false;  // a character was taken back
};

// Takes back what was just typed or pasted beyond the limit, the last character before the cursor first.
int LimitLength(ImGuiInputTextCallbackData* field) {
    FieldLimit& limit = *static_cast<FieldLimit*>(field->UserData);
    const std::string_view text(field->Buf, field->BufTextLen);
    const auto beforeCursor = SplitCharacters(text.substr(0, field->CursorPos));
    const std::string_view afterCursor = text.substr(field->CursorPos);
    // Counts the characters before the cursor that stay. With room for 5 and the cursor after Y in
    // "abXYcd", it drops from 4 to 3, which leaves "abXcd".
    size_t kept = beforeCursor.size();
    const auto keptText = [&] {
        const size_t end = kept == beforeCursor.size() ? field->CursorPos : beforeCursor[kept].data() - field->Buf;
        return std::string(text.substr(0, end)) + std::string(afterCursor);
    };
    while (kept > 0 && !limit.fits(keptText())) --kept;
    if (kept < beforeCursor.size()) {
        // The views point into the field's buffer, so the start is worked out before DeleteChars
        // shifts the bytes.
        const int start = static_cast<int>(beforeCursor[kept].data() - field->Buf);
        field->DeleteChars(start, field->CursorPos - start);
        limit.reached = true;
    }
    return 0;
}

// Drawn by hand, because ImGui would hide whatever follows "##" in a caption.
void DrawCaption(const std::string& caption, ImU32 colour) {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 room = ImGui::GetItemRectSize();
    const ImVec2 size = ImGui::CalcTextSize(caption.c_str());
    // A caption wider than its button starts at the padding and is clipped on the right, so its
    // beginning stays readable.
    const float left = std::max(ImGui::GetStyle().FramePadding.x, (room.x - size.x) / 2);
    const ImVec2 position(std::floor(min.x + left), std::floor(min.y + (room.y - size.y) / 2));
    ImDrawList& list = *ImGui::GetWindowDrawList();
    list.PushClipRect(min, ImGui::GetItemRectMax(), true);
    list.AddText(position, colour, caption.c_str());
    list.PopClipRect();
}

}  // namespace

void Panel::Draw() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float line = ImGui::GetFontSize();
    const float width = std::min(PANEL_WIDTH * line, display.x - 2 * PANEL_MARGIN * line);
    ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, display, theme::SHADE);

    ImGui::SetNextWindowPos({display.x / 2, display.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    // The width is fixed and the height follows the content, up to the display less its margins; a
    // taller panel scrolls.
    ImGui::SetNextWindowSizeConstraints({width, 0}, {width, display.y - 2 * PANEL_MARGIN * line});
    ImGui::Begin("panel", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize);
    theme::DrawWindowFrame();
    DrawTitle();
    buttonCount_ = 0;
    DrawContent();
    ImGui::End();
    // A confirmation lasts for one layout, even if no button took it; otherwise it could press a
    // button later.
    confirmed_ = false;
}

void Panel::Press(Key key) {
    // Before the first layout the count is 0, and the modulo below needs at least 1.
    const int count = std::max(buttonCount_, 1);
    switch (key) {
        // Adding count - 1 steps back without going negative: from 0 of 3 buttons, (0 + 2) % 3 is
        // 2.
        case Key::Previous: focus_ = (focus_ + count - 1) % count; break;
        case Key::Next: focus_ = (focus_ + 1) % count; break;
        case Key::Confirm: confirmed_ = true; break;
        case Key::Dismiss:
            Dismiss();
            closed_ = true;
            break;
    }
    focusMoved_ = true;
}

void Panel::DrawTitle() const {
    if (title_.empty()) return;
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    const ImVec2 window = ImGui::GetWindowPos();
    const float wrap = ImGui::GetContentRegionAvail().x;
    const ImVec2 size = ImGui::CalcTextSize(title_.c_str(), nullptr, false, wrap);
    const float top = window.y - ImGui::GetScrollY();
    const float height = size.y + padding.y;

    ImDrawList& list = *ImGui::GetWindowDrawList();
    const ImVec2 corner(window.x + ImGui::GetWindowWidth(), window.y + ImGui::GetWindowHeight());
    // Replaces the clip rectangle of the content, so that the title strip reaches the window's
    // edges.
    list.PushClipRect(window, corner);
    list.AddRectFilled({window.x, top}, {corner.x, top + height}, theme::WOOD);
    list.AddText(nullptr, 0, {window.x + padding.x, top + std::floor(padding.y / 3)}, theme::CREAM, title_.c_str(),
                 nullptr, wrap);
    list.PopClipRect();
    // Counted from the top of the scrolled content: a 24-pixel title with 19 of padding makes a
    // strip of 43, and the content starts at 62.
    ImGui::SetCursorPosY(height + padding.y);
}

float Panel::ShareOfLine(int count) {
    // Three buttons in 400 pixels with gaps of 12 get (400 - 24) / 3, so 125 each. Call it at the
    // start of a line, since only the room right of the cursor is measured.
    const float gaps = ImGui::GetStyle().ItemSpacing.x * static_cast<float>(count - 1);
    return std::floor((ImGui::GetContentRegionAvail().x - gaps) / static_cast<float>(count));
}

bool Panel::Button(const std::string& caption, float width) {
    const int index = buttonCount_++;
    const bool focused = index == focus_;
    // The number serves as the id, so buttons with equal captions stay apart.
    ImGui::PushID(index);
    const bool clicked = ImGui::InvisibleButton("", {std::max(width, 1.0f), BUTTON_HEIGHT * ImGui::GetFontSize()});
    ImGui::PopID();
    // Only the focused button uses up the flag, and it scrolls once per key press, which leaves
    // the player free to scroll away afterwards.
    if (focused && std::exchange(focusMoved_, false)) ImGui::SetScrollHereY();

    theme::DrawButtonFace(focused, ImGui::IsItemHovered(), ImGui::IsItemActive());
    DrawCaption(caption, theme::INK);

    // Once the panel is closed, the remaining buttons of the frame report nothing, so the first
    // answer stands.
    const bool pressed = !closed_ && (clicked || (focused && confirmed_));
    closed_ |= pressed;
    return pressed;
}

bool Panel::TextField(std::string& text, const Fits& fits, bool focused, const char* hint) {
    constexpr const char* LABEL = "##field";
    ImGui::PushID(serial_);
    const bool active = ImGui::GetActiveID() == ImGui::GetID(LABEL);
    // Waits while another item is active or a mouse button is down, so that a click in progress is
    // not cut short.
    if (focused && !active && !ImGui::IsAnyItemActive() && !ImGui::IsAnyMouseDown()) ImGui::SetKeyboardFocusHere();
    if (!focused && active && !ImGui::IsAnyMouseDown()) ImGui::ClearActiveID();

    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
    // LimitLength calls the limit unchecked, and an empty std::function would throw, so the
    // callback is on only when there is one.
    const ImGuiInputTextFlags flags = fits ? ImGuiInputTextFlags_CallbackEdit : 0;
    FieldLimit limit{fits};
    ImGui::InputTextWithHint(LABEL, hint, &text, flags, LimitLength, &limit);
    ImGui::PopID();
    // The note stays until a character has been taken out, which makes room.
    const size_t characters = SplitCharacters(text).size();
    if (limit.reached) {
        limitReached_ = true;
        charactersAtLimit_ = characters;
    } else if (characters < charactersAtLimit_) {
        limitReached_ = false;
    }

    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 size = ImGui::GetItemRectSize();
    fieldArea_ = {min.x, min.y, size.x, size.y};
    if (focused) DrawComposition();
    // Asks about the last item, which is still the field, since DrawComposition only paints and
    // adds no item.
    return ImGui::IsItemClicked();
}

void Panel::DrawComposition() const {
    if (composition.empty()) return;
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const ImVec2 size = ImGui::CalcTextSize(composition.c_str());
    // The box sits right on top of the field: at y 300, with 24 pixels of text and 10 of padding,
    // it starts at 256.
    const ImVec2 min(fieldArea_.x, fieldArea_.y - size.y - 2 * padding.y);
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    list.AddRectFilled(min, {min.x + size.x + 2 * padding.x, fieldArea_.y}, theme::BARK);
    list.AddText({min.x + padding.x, min.y + padding.y}, theme::CREAM, composition.c_str());
}

}  // namespace platform
