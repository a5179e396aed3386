#include "platform/dialogs/Panels.h"

#include <imgui.h>

#include <algorithm>

#include "platform/dialogs/DialogTheme.h"
#include "platform/dialogs/StandInText.h"

namespace platform {
namespace {

using Kind = LanguageAnswer::Kind;

void Paragraph(const std::string& text) {
    // Wraps at the window's edge, and TextUnformatted keeps a percent sign in the text from being
    // read as a format.
    ImGui::PushTextWrapPos();
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
}

}  // namespace

MessagePanel::MessagePanel(const MessageRequest& request) : Panel(request.title), request_(request) {
    // With 3 buttons a preselected 5 becomes 2 and -1 becomes 0. The inner max keeps the upper
    // bound at 0 when there are no buttons, as std::clamp needs it not below the lower one.
    focus_ = std::clamp(request.preselected, 0, std::max(static_cast<int>(request.buttons.size()) - 1, 0));
}

std::string MessagePanel::Texts() const {
    std::string texts = Panel::Texts() + request_.text;
    for (const std::string& caption : request_.buttons) texts += caption;
    return texts;
}

void MessagePanel::DrawContent() {
    Paragraph(request_.text);
    ImGui::Spacing();
    const int count = static_cast<int>(request_.buttons.size());
    const float width = ShareOfLine(count);
    for (int i = 0; i < count; ++i) {
        if (i > 0) ImGui::SameLine();
        if (Button(request_.buttons[i], width)) answer_ = i;
    }
}

void MessagePanel::Dismiss() {
    // Escape counts as the last button, so 2 of three, and gives -1 when there are none.
    answer_ = static_cast<int>(request_.buttons.size()) - 1;
}

TextPanel::TextPanel(const TextRequest& request, StandInText& standIns)
    : Panel(request.title), request_(request), standIns_(standIns) {
    request_.text = standIns.Hide(request.text);
    // A text that starts out too long can still be edited, as long as it grows no longer.
    const int length = static_cast<int>(SplitCharacters(request_.text).size());
    if (request_.fits && !request_.fits(request.text)) {
        request_.fits = nullptr;
        request_.maxLength = length;
    } else if (request_.maxLength > 0) {
        request_.maxLength = std::max(request_.maxLength, length);
    }
}

// The text that the field holds has stand-ins, and the limit is asked of the characters behind them.
bool TextPanel::WithinLimit(std::string_view text) const {
    if (request_.fits) return request_.fits(standIns_.Reveal(text));
    return static_cast<int>(SplitCharacters(text).size()) <= request_.maxLength;
}

TextAnswer TextPanel::Answer() const {
    return {accepted_, standIns_.Reveal(request_.text)};
}

std::string TextPanel::Texts() const {
    return Panel::Texts() + request_.text + request_.accept + request_.cancel + request_.fullNote;
}

void TextPanel::DrawContent() {
    const bool limited = request_.fits || request_.maxLength > 0;
    // An empty Fits leaves the field unlimited, as when there is neither a rule nor a positive
    // maxLength.
    TextField(request_.text, limited ? Fits([this](std::string_view text) { return WithinLimit(text); }) : Fits(),
              true);
    if (IsLimitReached() && !request_.fullNote.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, theme::RUST);
        Paragraph(request_.fullNote);
        ImGui::PopStyleColor();
    }
    ImGui::Spacing();
    const float width = ShareOfLine(2);
    // This is button 0, where the focus starts, so Enter accepts unless the focus has been moved.
    if (Button(request_.accept, width)) accepted_ = true;
    ImGui::SameLine();
    if (Button(request_.cancel, width)) accepted_ = false;
}

LanguagePanel::LanguagePanel(const LanguageRequest& request, StandInText& standIns)
    : Panel("Language"), request_(request), standIns_(standIns) {
    request_.packAddress = standIns.Hide(request.packAddress);
    // With 3 names the languages are buttons 0 to 2 and Download is 3, so the selection is held
    // within 0 to 3.
    focus_ = request.startAtDownload ? DownloadButton() : std::clamp(request.selected, 0, DownloadButton());
}

std::string LanguagePanel::Texts() const {
    std::string texts = request_.packAddress;
    for (const std::string& name : request_.names) texts += name;
    return texts;
}

void LanguagePanel::DrawContent() {
    for (int i = 0; i < DownloadButton(); ++i) {
        if (Button(request_.names[i], ShareOfLine(1))) answer_ = {Kind::Choose, i, ""};
    }
    DrawDownload();
    if (request_.offerTemplate) DrawTemplateButtons();

    ImGui::Separator();
    const float width = ShareOfLine(2);
    if (Button("Help", width)) answer_ = {Kind::Help, 0, ""};
    ImGui::SameLine();
    // Shares Dismiss with Escape, so both leave the same answer.
    if (Button("Cancel", width)) Dismiss();
}

void LanguagePanel::DrawDownload() {
    ImGui::Separator();
    Paragraph("Another language pack:");
    // The field and the Download button share one focus position: a click into the field moves the
    // focus there, and Enter then downloads.
    if (TextField(request_.packAddress, {}, IsEditing(), "https://")) focus_ = DownloadButton();
    if (Button("Download", ShareOfLine(1))) answer_ = {Kind::Download, 0, standIns_.Reveal(request_.packAddress)};
}

void LanguagePanel::DrawTemplateButtons() {
    Paragraph("Start a translation from:");
    const float width = ShareOfLine(2);
    // Here the answer's text carries the language to start from, where a download carries the
    // address.
    if (Button("English", width)) answer_ = {Kind::MakeTemplate, 0, "en"};
    ImGui::SameLine();
    if (Button("Japanese", width)) answer_ = {Kind::MakeTemplate, 0, "ja"};
}

}  // namespace platform
