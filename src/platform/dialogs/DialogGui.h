#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dialogs/StandInText.h"

struct ImGuiContext;
union SDL_Event;

namespace platform {

class Window;

// Dear ImGui in the game's window: its context, input, font and renderer. It works in the window's real pixels, and
// its font holds only the characters met so far, so that the first dialog opens at once and any text can be shown.
class DialogGui {
public:
    explicit DialogGui(Window& window);
    ~DialogGui();

    // False for an event that changes nothing by itself. A key counts as held for the next pass only.
    bool Feed(const SDL_Event& event);
    // Lets go of the mouse button and the text field.
    void ForgetInput();

    // A pass lays out without drawing. `texts` holds what it is going to show.
    void BeginPass(const std::string& texts);
    void EndPass();
    // Draws the last pass.
    void Paint();

    StandInText& StandIns() { return standIns_; }

private:
    struct Glyphs;

    bool FeedKey(const SDL_Event& event);
    void ConnectClipboard();
    void FitFont(const std::string& texts);

    Window& window_;
    std::unique_ptr<Glyphs> glyphs_;
    ImGuiContext* context_ = nullptr;
    StandInText standIns_;
    std::string clipboard_;
    int lineHeight_ = 0;
    int64_t lastPass_ = 0;
};

}  // namespace platform
