/*
 * Draws the dialogs' look into ImGui's draw lists and scales ImGui's style to the window. Apply
 * measures spacing in lines of text, while the drawing functions measure in dots taken from the
 * current font size. Borders come from stacking notched rectangles, largest first, so that a ring
 * of each stays visible around the next. The drawing functions read the current window, last item
 * or style, so they belong inside an ImGui frame.
 */
#include "platform/dialogs/DialogTheme.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::theme {
namespace {

constexpr int MIN_LINE_HEIGHT = 12;
constexpr int LINES_ACROSS = 24;
constexpr int LINES_DOWN = 30;

// The size of one pixel of the artwork.
float Dot() {
    // A 24-pixel font gives 2.4, so a dot of 2 pixels; the minimum of 1 keeps borders visible in
    // tiny fonts.
    return std::max(1.0f, std::round(ImGui::GetFontSize() / 10));
}

ImVec2 Moved(ImVec2 point, float by) {
    return {point.x + by, point.y + by};
}

// A rectangle, grown by some dots, that lacks the dot in each corner.
void FillNotched(ImDrawList& list, ImVec2 min, ImVec2 max, float grow, ImU32 colour) {
    const float dot = Dot();
    min = Moved(min, -grow * dot);
    max = Moved(max, grow * dot);
    // The three strips do not overlap, so a translucent colour such as SHADE comes out even.
    list.AddRectFilled({min.x + dot, min.y}, {max.x - dot, min.y + dot}, colour);
    list.AddRectFilled({min.x, min.y + dot}, {max.x, max.y - dot}, colour);
    list.AddRectFilled({min.x + dot, max.y - dot}, {max.x - dot, max.y}, colour);
}

}  // namespace

int LineHeight(int width, int height) {
    // A 1280 by 720 window gives min(53, 24), so 24; a tiny window still gets 12.
    return std::max(MIN_LINE_HEIGHT, std::min(width / LINES_ACROSS, height / LINES_DOWN));
}

void Apply(int lineHeight) {
    const auto lines = [lineHeight](float count) { return std::round(count * static_cast<float>(lineHeight)); };
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = {lines(0.8f), lines(0.8f)};
    style.FramePadding = {lines(0.5f), lines(0.4f)};
    style.ItemSpacing = {lines(0.5f), lines(0.5f)};
    style.ScrollbarSize = lines(0.6f);
    style.ScrollbarRounding = 0;
    style.WindowBorderSize = 0;
    style.FrameBorderSize = lines(0.1f);
    style.AntiAliasedLines = false;

    // The zero for ImGuiCol_NavHighlight is fully transparent, which hides ImGui's own focus mark.
    const std::pair<ImGuiCol, ImU32> colours[] = {
        {ImGuiCol_Text, INK},
        {ImGuiCol_TextDisabled, TAN},
        {ImGuiCol_TextSelectedBg, AMBER},
        {ImGuiCol_WindowBg, PARCHMENT},
        {ImGuiCol_FrameBg, CREAM},
        {ImGuiCol_Border, WOOD},
        {ImGuiCol_NavHighlight, 0},
        {ImGuiCol_Separator, TAN},
        {ImGuiCol_ScrollbarBg, SAND},
        {ImGuiCol_ScrollbarGrab, WOOD},
        {ImGuiCol_ScrollbarGrabHovered, RUST},
        {ImGuiCol_ScrollbarGrabActive, ORANGE},
    };
    for (const auto& [use, colour] : colours) style.Colors[use] = ImGui::ColorConvertU32ToFloat4(colour);
}

void DrawWindowFrame() {
    const ImVec2 min = ImGui::GetWindowPos();
    const ImVec2 max(min.x + ImGui::GetWindowWidth(), min.y + ImGui::GetWindowHeight());
    // The frame reaches 4 dots outside the window, where the window's own draw list would be
    // clipped.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    FillNotched(list, Moved(min, 2 * Dot()), Moved(max, 2 * Dot()), 4, SHADE);
    FillNotched(list, min, max, 4, BARK);
    FillNotched(list, min, max, 3, TAN);
    FillNotched(list, min, max, 2, WOOD);
}

void DrawButtonFace(bool focused, bool hovered, bool held) {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float dot = Dot();
    const ImU32 light = focused ? AMBER : CREAM;
    const ImU32 dark = focused ? RUST : TAN;
    // Hovering wins over focus until the button is held down; then a focused face is ORANGE and
    // another SAND.
    const ImU32 face = hovered && !held ? AMBER : focused ? ORANGE : SAND;

    ImDrawList& list = *ImGui::GetWindowDrawList();
    FillNotched(list, min, max, 0, focused ? BARK : WOOD);
    // Holding turns the light top edge dark and gives the dark lip at the bottom the face colour,
    // so the button looks pushed in.
    list.AddRectFilled(Moved(min, dot), Moved(max, -dot), held ? dark : light);
    list.AddRectFilled({min.x + dot, max.y - 3 * dot}, Moved(max, -dot), held ? face : dark);
    list.AddRectFilled({min.x + dot, min.y + 2 * dot}, {max.x - dot, max.y - 3 * dot}, face);
}

float DrawToast(const std::string& text, float bottom) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const float wrap = display.x - 4 * ImGui::GetFontSize();
    const ImVec2 size = ImGui::CalcTextSize(text.c_str(), nullptr, false, wrap);
    const ImVec2 at(std::floor((display.x - size.x) / 2), std::floor(bottom - padding.y - size.y));
    const ImVec2 min(at.x - padding.x, at.y - padding.y);
    const ImVec2 max(at.x + size.x + padding.x, at.y + size.y + padding.y);

    ImDrawList& list = *ImGui::GetForegroundDrawList();
    FillNotched(list, min, max, 1, TAN);
    FillNotched(list, min, max, 0, BARK);
    list.AddText(nullptr, 0, at, CREAM, text.c_str(), nullptr, wrap);
    // Passing this as the next call's bottom stacks notices upwards.
    return min.y - ImGui::GetStyle().ItemSpacing.y;
}

}  // namespace platform::theme
