#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct MessageRequest {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;  // at least one; closing the dialog chooses the last
    int preselected = 0;               // the button that Enter presses until another is chosen
};

struct TextRequest {
    std::string title;
    std::string text;
    std::string accept;  // button captions
    std::string cancel;
    int maxLength = 0;     // in characters; 0 for no limit
    std::string fullNote;  // shown under the field from when the limit turns a character away until there is room
    // When given, the limit in place of maxLength: the field turns away what would leave its text not fitting, so
    // that it stops just where whoever asked stops accepting.
    std::function<bool(const std::string&)> fits;
};

struct TextAnswer {
    bool accepted = false;
    std::string text;  // as edited, also when cancelled
};

struct LanguageRequest {
    std::vector<std::string> names;
    int selected = 0;
    std::string packAddress;       // offered in the download field
    bool startAtDownload = false;  // after a failed download
    bool offerTemplate = true;     // translators may ask for a pack template
};

struct LanguageAnswer {
    enum class Kind { Cancel, Choose, Download, MakeTemplate, Help };
    Kind kind = Kind::Cancel;
    int index = 0;     // Choose: the row
    std::string text;  // Download: the address; MakeTemplate: the source language, "ja" or "en"
};

// The device's own dialogs, as opposed to the windows that the game draws. Main thread only.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The dialogs in use; throws std::logic_error when none are installed.
    static Dialogs& Current();
    // Not owned; null removes them. Returns the ones installed before.
    static Dialogs* Install(Dialogs* dialogs);

    // These two return once the player has answered. ShowMessage gives the index of the button.
    virtual int ShowMessage(const MessageRequest& request) = 0;
    virtual TextAnswer AskText(const TextRequest& request) = 0;

    // These stay open while the game goes on drawing. There is no answer while one is open; afterwards the
    // answer stays until the next start.
    virtual void StartTextBox(const TextRequest& request) = 0;
    virtual std::optional<TextAnswer> TextBoxAnswer() = 0;
    virtual void StartLanguageList(const LanguageRequest& request) = 0;
    virtual std::optional<LanguageAnswer> LanguageListAnswer() = 0;

    // A notice that goes away by itself.
    virtual void ShowToast(const std::string& text, bool lengthy) = 0;
};

}  // namespace platform
