// How the window passes SDL's events on to the overlay and the input.
#include <SDL.h>

#include <optional>

#include "platform/Termination.h"
#include "platform/Window.h"

namespace platform {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    // SDL numbers the keypad's 1 to 9 in a row, with 0 after the 9, so 0 has a case of its own
    // below. SDLK_KP_3 lies two past SDLK_KP_1 and gives the key two past Keypad1, so Key must
    // keep these nine in the same order.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + code - SDLK_KP_1);
    }
    switch (code) {
        case SDLK_KP_0: return Key::Keypad0;
        case SDLK_KP_MULTIPLY: return Key::KeypadMultiply;
        case SDLK_KP_DIVIDE: return Key::KeypadDivide;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_ASTERISK: return Key::Asterisk;
        case SDLK_HASH: return Key::Hash;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RETURN: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_x: return Key::X;
        case SDLK_z: return Key::Z;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_HOME: return Key::Home;
        default: return std::nullopt;
    }
}

// The caller passes only the three finger events, so what is neither down nor up is a motion.
TouchPhase PhaseOf(Uint32 type) {
    if (type == SDL_FINGERDOWN) return TouchPhase::Began;
    return type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
}

}  // namespace

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Asked first, so that the event that closes a dialog does not reach the game as well.
        const bool hidden = overlay_ && overlay_->HoldsInput();
        if (overlay_) overlay_->HandleEvent(event);

        // Closing, resizing and focus are handled even under a dialog; only keys, mouse and
        // touches are kept from the game.
        if (event.type == SDL_QUIT) RequestClose();
        else if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event);
        else if (!hidden) HandleInputEvent(event);
    }
    // A key held when the dialog opened is let go here, because its release will go to the dialog
    // and the game would otherwise see it held on.
    if (overlay_ && overlay_->HoldsInput()) input_.ReleaseAll();
    // This request does not come through SDL's queue, so it is asked for once in each pump.
    if (termination::IsRequested()) RequestClose();
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        // SDL sends this event whether the player or the program changed the size, so one case
        // covers both.
        case SDL_WINDOWEVENT_SIZE_CHANGED: ReadSize(); break;
        // Only noted here; nothing is drawn in the middle of the event loop.
        case SDL_WINDOWEVENT_EXPOSED: stale_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetMinimized(true); break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: SetMinimized(false); break;
        default: break;
    }
}

void Window::HandleInputEvent(const SDL_Event& event) {
    // SDL gives the mouse in the desktop's units, and the game wants pixels of its picture. At x =
    // 200 in a window 400 units wide with a picture of 1080 pixels, the result is 540. The factor
    // 1.0 keeps the division from being one of integers.
    const auto moveMouse = [this](int x, int y) {
        WindowSize desktopSize;
        SDL_GetWindowSize(window_, &desktopSize.width, &desktopSize.height);
        input_.MoveMouse({static_cast<float>(1.0 * x * Width() / desktopSize.width),
                          static_cast<float>(1.0 * y * Height() / desktopSize.height)});
    };

    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The keyboard's repeats are dropped, so a held key is one press until its release.
            if (const auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat) {
                input_.SetKey(*key, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEMOTION: moveMouse(event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position goes in before the button, so that a click counts where it happened
            // even if no motion came before it.
            moveMouse(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT) input_.SetMouseButton(MouseButton::Left, event.button.state);
            if (event.button.button == SDL_BUTTON_RIGHT) input_.SetMouseButton(MouseButton::Right, event.button.state);
            break;
        case SDL_MOUSEWHEEL: input_.TurnWheel(event.wheel.preciseY); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A touchpad reports fingers too, but acts through the mouse.
            if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) break;
            // SDL gives a finger's place as a share of the window, so 0.5 across a picture 1080
            // pixels wide is 540. The finger's id goes along to tell several touches apart.
            input_.ReportFinger(
                event.tfinger.fingerId, PhaseOf(event.type),
                {event.tfinger.x * static_cast<float>(Width()), event.tfinger.y * static_cast<float>(Height())});
            break;
        default: break;
    }
}

}  // namespace platform
