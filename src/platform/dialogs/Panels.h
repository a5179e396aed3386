// The three kinds of dialog. Each holds its answer once it is closed.
#pragma once

#include "platform/Dialogs.h"
#include "platform/dialogs/Panel.h"

namespace platform {

// Declaring the name is enough here, since the panels hold only references to it.
class StandInText;

class MessagePanel : public Panel {
public:
    explicit MessagePanel(const MessageRequest& request);

    int Answer() const { return answer_; }
    std::string Texts() const override;
    bool TakesUpAndDown() const override { return false; }

private:
    void DrawContent() override;
    void Dismiss() override;

    MessageRequest request_;
    // The index of the pressed button in request_.buttons.
    int answer_ = 0;
};

class TextPanel : public Panel {
public:
    TextPanel(const TextRequest& request, StandInText& standIns);

    TextAnswer Answer() const;
    bool IsEditing() const override { return true; }
    std::string Texts() const override;

private:
    void DrawContent() override;
    void Dismiss() override { accepted_ = false; }
    bool WithinLimit(std::string_view text) const;

    TextRequest request_;
    // Not owned, so it must outlive the panel. The constructor takes it non-const because Hide
    // records new characters.
    const StandInText& standIns_;
    bool accepted_ = false;
};

class LanguagePanel : public Panel {
public:
    LanguagePanel(const LanguageRequest& request, StandInText& standIns);

    const LanguageAnswer& Answer() const { return answer_; }
    // Typing belongs to the address field only while the focus is on Download.
    bool IsEditing() const override { return focus_ == DownloadButton(); }
    std::string Texts() const override;

private:
    void DrawContent() override;
    void Dismiss() override { answer_ = {}; }
    void DrawDownload();
    void DrawTemplateButtons();
    // The language buttons come first, one for each name, so their count is Download's index. A
    // button drawn before it would shift this.
    int DownloadButton() const { return static_cast<int>(request_.names.size()); }

    LanguageRequest request_;
    const StandInText& standIns_;
    LanguageAnswer answer_;
};

}  // namespace platform
