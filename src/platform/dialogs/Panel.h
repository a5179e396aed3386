#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// One open dialog: a parchment in a wooden frame in the middle of the window. It keeps the keyboard focus itself,
// as a position in the row of its buttons, so that exactly one is always marked and Enter presses that one.
class Panel {
public:
    enum class Key { Previous, Next, Confirm, Dismiss };
    // Whether a text is within a field's limit; an empty one is no limit.
    using Fits = std::function<bool(std::string_view)>;

    explicit Panel(std::string title) : title_(std::move(title)), serial_(++opened_) {}
    virtual ~Panel() = default;

    // Lays the panel out in the current ImGui frame, and acts on the input since the last one.
    void Draw();
    void Press(Key key);
    bool IsClosed() const { return closed_; }

    // Whether typed text, the space bar and the sideways arrows belong to a text field.
    virtual bool IsEditing() const { return false; }
    // Whether the up and down arrows move the focus. A single row of buttons has nothing above or below, and a player
    // who meant them for the game behind the question would otherwise move to another answer.
    virtual bool TakesUpAndDown() const { return true; }
    // All that the panel may show, for the font.
    virtual std::string Texts() const { return title_; }

    // What an input method has composed so far; it is shown at the text field.
    std::string composition;

    // Where the text field lies, in pixels.
    struct Area {
        float x = 0, y = 0, width = 0, height = 0;
    };
    const Area& FieldArea() const { return fieldArea_; }

protected:
    virtual void DrawContent() = 0;
    // Records the answer for Escape.
    virtual void Dismiss() = 0;

    // The width of each of `count` buttons that share a line.
    static float ShareOfLine(int count);
    // True when pressed; pressing any button closes the panel.
    bool Button(const std::string& caption, float width);
    // Returns true when the player clicks into the field.
    bool TextField(std::string& text, const Fits& fits, bool focused, const char* hint = "");
    // Whether the limit of the text field has turned away a typed or pasted character since the text last had room.
    bool IsLimitReached() const { return limitReached_; }

    int focus_ = 0;

private:
    void DrawTitle() const;
    void DrawComposition() const;

    // ImGui keeps the cursor of the last field that had the focus under its id, and would carry it into the next
    // panel's field: each panel's field has an id of its own, and so opens with its whole text marked.
    static inline int opened_ = 0;

    std::string title_;
    int serial_;
    int buttonCount_ = 0;
    bool confirmed_ = false;
    bool focusMoved_ = true;
    bool closed_ = false;
    bool limitReached_ = false;
    size_t charactersAtLimit_ = 0;  // the note goes once the text has fewer
    Area fieldArea_;
};

}  // namespace platform
