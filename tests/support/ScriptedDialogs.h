#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

// Plays the player's part in the device's dialogs for as long as it exists. It records what was shown and answers
// from its queues. A message without a queued answer gets its last button, as if closed; a blocking text box without
// one is cancelled; a started text box or language list stays open until an answer is queued.
class ScriptedDialogs : public platform::Dialogs {
public:
    ScriptedDialogs() : previous_(Install(this)) {}
    ~ScriptedDialogs() override { Install(previous_); }

    void PressButton(int index) { buttons_.push_back(index); }
    void EnterText(const std::string& text) { texts_.emplace_back(text); }
    void CancelText() { texts_.emplace_back(); }
    void AnswerLanguageList(const platform::LanguageAnswer& answer) { languages_.push_back(answer); }

    std::vector<platform::MessageRequest> messages;
    std::vector<platform::TextRequest> textBoxes;
    std::vector<platform::LanguageRequest> languageLists;
    std::vector<std::string> toasts;

    int ShowMessage(const platform::MessageRequest& request) override {
        messages.push_back(request);
        return buttons_.empty() ? static_cast<int>(request.buttons.size()) - 1 : Take(buttons_);
    }

    platform::TextAnswer AskText(const platform::TextRequest& request) override {
        textBoxes.push_back(request);
        if (texts_.empty()) CancelText();
        return TakeText();
    }

    void StartTextBox(const platform::TextRequest& request) override {
        textBoxes.push_back(request);
        textAnswer_.reset();
    }

    std::optional<platform::TextAnswer> TextBoxAnswer() override {
        if (!textAnswer_ && !texts_.empty()) textAnswer_ = TakeText();
        return textAnswer_;
    }

    void StartLanguageList(const platform::LanguageRequest& request) override {
        languageLists.push_back(request);
        languageAnswer_.reset();
    }

    std::optional<platform::LanguageAnswer> LanguageListAnswer() override {
        if (!languageAnswer_ && !languages_.empty()) languageAnswer_ = Take(languages_);
        return languageAnswer_;
    }

    void ShowToast(const std::string& text, bool /*lengthy*/) override { toasts.push_back(text); }

private:
    template <class T>
    static T Take(std::deque<T>& queue) {
        T front = queue.front();
        queue.pop_front();
        return front;
    }

    platform::TextAnswer TakeText() {
        const std::optional<std::string> typed = Take(texts_);
        return {typed.has_value(), typed.value_or(textBoxes.back().text)};
    }

    platform::Dialogs* previous_ = nullptr;
    std::deque<int> buttons_;
    std::deque<std::optional<std::string>> texts_;
    std::deque<platform::LanguageAnswer> languages_;
    std::optional<platform::TextAnswer> textAnswer_ = platform::TextAnswer{};
    std::optional<platform::LanguageAnswer> languageAnswer_ = platform::LanguageAnswer{};
};
