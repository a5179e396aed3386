#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Picture.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

// Something drawn over the game's picture, such as the device's dialogs.
class Overlay {
public:
    virtual ~Overlay() = default;

    // Sees every event before the game does.
    virtual void HandleEvent(const SDL_Event& event) = 0;
    // While this is true the game gets no keys, mouse or touches.
    virtual bool HoldsInput() const = 0;
    // Called before each swap, with the window's own framebuffer bound and the picture already in it.
    virtual void Draw() = 0;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The one window, with its OpenGL ES 3 context and its input. The game draws into a framebuffer that outlives the
// swap, so the last picture can be shown again under a dialog or while the game is frozen. Main thread only.
class Window {
public:
    // An empty size picks the portrait size that suits the desktop. Without a display or OpenGL ES 3 this throws
    // std::runtime_error with one line for the player.
    explicit Window(WindowSize size = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Throws std::logic_error when there is no window.
    static Window& Current();
    static bool Exists();
    // Tells the player of a reason not to open the window at all, in a box of the desktop's, until it is closed or
    // the program is asked to end. Without a display it does nothing.
    static void ShowStartError(const std::string& text);
    // The desktop's box draws each line as it comes, however wide, and grows with its lines past the screen's edge:
    // the text in lines of at most `columns` characters, broken between words, and a path that is longer still after
    // one of its "/". A word of more than four lines keeps its start and its end around a "…", and of a text of more
    // than `lines` lines the first and the last are kept.
    static std::string WrapForBox(const std::string& text, size_t columns = START_ERROR_COLUMNS,
                                  size_t lines = START_ERROR_LINES);
    // The size that the window opens at on a desktop whose free area, less its panels, is `usable`.
    static WindowSize FirstSize(WindowSize usable);
    static constexpr size_t START_ERROR_COLUMNS = 60;
    static constexpr size_t START_ERROR_LINES = 24;  // some 400 pixels of the desktop's box, with its button

    // The size of the game's picture in pixels: the drawable size, unless SetResolution asked for less.
    int Width() const { return resolution_.width; }
    int Height() const { return resolution_.height; }
    WindowSize DrawableSize() const { return drawable_; }
    // Pixels for each unit of the desktop's coordinates: above 1 on a HiDPI screen.
    float PixelRatio() const;
    float Dpi() const;
    void Resize(WindowSize size);
    // The picture is stretched over the window, and keeps its share of the window's size.
    void SetResolution(WindowSize size);

    // Only a flag: the game sets it to mean that no system bar covers it. The window manager decides the rest.
    bool IsFullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    void KeepScreenAwake();

    bool HasFocus() const { return focused_; }
    void SetFocus(bool focused);
    bool IsMinimized() const { return minimized_; }
    void SetMinimized(bool minimized) { minimized_ = minimized; }
    bool IsCloseRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }

    Input& GetInput() { return input_; }
    // Hands the waiting events to the overlay and the input.
    void PumpEvents();

    // What the game binds in place of framebuffer 0. It has 24 depth and 8 stencil bits.
    unsigned Framebuffer() const { return framebuffer_; }
    // Fits that framebuffer to Width() and Height(), and clears it.
    void BeginPicture();
    // Shows the picture as last drawn, with the overlay on top. Leaves the game's framebuffer bound.
    void Present();
    // Present, but only when the window was uncovered or resized, or an overlay is waiting for the player.
    void PresentIfStale();
    // The game's picture, without the overlay.
    Picture ReadPicture() const;

    // Not owned; null removes it.
    void SetOverlay(Overlay* overlay) { overlay_ = overlay; }
    // One frame of a modal loop: events, the last picture, the overlay and a short sleep. The game does not run.
    // False once the player has asked to close the window.
    bool RunModalFrame();

    SDL_Window* NativeWindow() const { return window_; }
    void* NativeContext() const { return context_; }

private:
    void Open(WindowSize size);
    void Close();
    void ReadSize();
    void FitFramebuffer();
    void HandleWindowEvent(const SDL_Event& event);
    void HandleInputEvent(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Overlay* overlay_ = nullptr;
    Input input_;

    WindowSize drawable_;
    WindowSize resolution_;
    double resolutionShareX_ = 1;
    double resolutionShareY_ = 1;

    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    WindowSize framebufferSize_;

    bool headless_ = false;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool minimized_ = false;
    bool closeRequested_ = false;
    bool stale_ = false;
};

}  // namespace platform
