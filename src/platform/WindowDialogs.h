#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Window.h"

namespace platform {

class DialogGui;
class LanguagePanel;
class Panel;
class TextPanel;

// The device's dialogs, drawn over the game in its window. They are the current Dialogs and the window's overlay for
// as long as the object exists, and it must not outlive the window.
class WindowDialogs : public Dialogs, public Overlay {
public:
    explicit WindowDialogs(Window& window);
    ~WindowDialogs() override;

    int ShowMessage(const MessageRequest& request) override;
    TextAnswer AskText(const TextRequest& request) override;
    void StartTextBox(const TextRequest& request) override;
    std::optional<TextAnswer> TextBoxAnswer() override;
    void StartLanguageList(const LanguageRequest& request) override;
    std::optional<LanguageAnswer> LanguageListAnswer() override;
    void ShowToast(const std::string& text, bool lengthy) override;

    void HandleEvent(const SDL_Event& event) override;
    bool HoldsInput() const override { return !open_.empty(); }
    void Draw() override;

private:
    struct Toast {
        std::string text;
        int64_t until = 0;
    };

    DialogGui& Gui();
    void Open(Panel& panel);
    void Remove(const Panel* panel);
    void RunModal(Panel& panel);
    void FollowTopPanel();
    void LayOut();
    void SwitchTextInput();

    Window& window_;
    Dialogs* previous_ = nullptr;
    std::unique_ptr<DialogGui> gui_;  // made for the first dialog
    std::unique_ptr<TextPanel> textBox_;
    std::unique_ptr<LanguagePanel> languageList_;
    std::vector<Panel*> open_;  // only the last is shown
    std::vector<Toast> toasts_;
    bool typing_ = false;
};

}  // namespace platform
