#include "platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Gpu.h"
#include "platform/Termination.h"

namespace platform {
namespace {

constexpr WindowSize PORTRAIT_SHAPE = {240, 400};
constexpr int DEFAULT_SCALE = 2;
constexpr int TITLE_BAR_ROOM = 40;
constexpr WindowSize MINIMUM_SIZE = {240, 240};
constexpr int MODAL_FRAME_MILLIS = 16;

Window* current = nullptr;

[[noreturn]] void FailWithSdlError(const std::string& fault, const std::string& remedy) {
    throw std::runtime_error(fault + " (" + SDL_GetError() + "); " + remedy);
}

bool IsHeadlessDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// True when the driver shows nothing. SDL falls back to such a driver by itself, which would leave the player
// waiting for a window.
bool StartVideo() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Looking for a Wayland desktop that is not there prints a complaint of its own. SDL_VIDEODRIVER overrides this.
    if (!SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const bool headless = started && IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (!started || (headless && !(requested && IsHeadlessDriver(requested)))) {
        throw std::runtime_error(
            "no display to open a window on; start the game from a desktop session or set DISPLAY");
    }
    return headless;
}

WindowSize FitToDesktop(bool headless) {
    SDL_Rect desktop;
    if (!headless && SDL_GetDisplayUsableBounds(0, &desktop) == 0) return Window::FirstSize({desktop.w, desktop.h});
    return {PORTRAIT_SHAPE.width * DEFAULT_SCALE, PORTRAIT_SHAPE.height * DEFAULT_SCALE};
}

// Without a readable picture the window keeps the desktop's own icon.
void SetIcon(SDL_Window* window) {
    try {
        const auto file = files::ReadAsset("icon.png");
        if (!file) return;
        Picture icon = Picture::Decode(*file);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            icon.pixels.data(), icon.width, icon.height, 32, icon.width * int{sizeof(Pixel)}, SDL_PIXELFORMAT_RGBA32);
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    } catch (const std::runtime_error& error) {
        SDL_Log("the window has no icon: %s", error.what());
    }
}

int ShareOf(int length, double share) {
    return std::max(1, static_cast<int>(std::lround(length * share)));
}

void AllocateRenderbuffer(GLuint buffer, GLenum format, GLenum attachment, WindowSize size) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

void BindAndClear(GLuint framebuffer, WindowSize size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.width, size.height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// A word is cut to so many lines of the box.
constexpr size_t MAX_WORD_LINES = 4;
constexpr const char* ELLIPSIS = "…";

// The first lines and the last ones of a text of more than `count`, with a line of ELLIPSIS between them: the end says
// what to do.
std::string KeepLines(const std::string& text, size_t count) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() <= count || count < 3) return text;
    const size_t first = (count - 1) / 3;
    std::string kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == first) kept.append(ELLIPSIS).append("\n");
        if (i >= first && i < lines.size() - (count - 1 - first)) continue;
        kept.append(lines[i]).append(i + 1 < lines.size() ? "\n" : "");
    }
    return kept;
}

}  // namespace

// On X11 the box is drawn by a process of its own, which would stay on screen after a signal had ended the program.
void Window::ShowStartError(const std::string& text) {
    const termination::ForksEndWithProgram boxEndsWithUs;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Gloamvale", WrapForBox(text).c_str(), nullptr);
}

std::string Window::WrapForBox(const std::string& text, size_t columns, size_t lines) {
    // Characters, not bytes: the bytes that continue a character of UTF-8 take no room of their own.
    const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    const auto width = [&](std::string_view piece) {
        return static_cast<size_t>(std::ranges::count_if(piece, [&](char c) { return !continues(c); }));
    };
    // The bytes of the longest start of `word` that fits a line, ending after a "/" when one is in it.
    const auto fitting = [&](std::string_view word) {
        size_t end = 0;
        for (size_t characters = 0; end < word.size(); ++end) {
            if (!continues(word[end]) && characters++ == columns) break;
        }
        const size_t slash = word.substr(0, end).find_last_of('/');
        return slash != std::string_view::npos && slash > 0 ? slash + 1 : end;
    };

    std::string wrapped;
    size_t lineWidth = 0;
    std::string shortened;
    const auto add = [&](std::string_view word) {
        // A word of many lines, such as a deep path, keeps its first line and its last ones.
        if (width(word) > MAX_WORD_LINES * columns) {
            const size_t head = fitting(word);
            size_t tail = word.size();
            for (size_t characters = 0; tail > head && characters < (MAX_WORD_LINES - 1) * columns - 1; --tail) {
                if (!continues(word[tail - 1])) ++characters;
            }
            shortened = std::string(word.substr(0, head)) + ELLIPSIS + std::string(word.substr(tail));
            word = shortened;
        }
        if (lineWidth > 0 && lineWidth + 1 + width(word) <= columns) {
            wrapped += ' ';
            ++lineWidth;
        } else if (lineWidth > 0) {
            wrapped += '\n';
            lineWidth = 0;
        }
        while (width(word) > columns) {
            const size_t cut = fitting(word);
            wrapped.append(word.substr(0, cut)).append("\n");
            word.remove_prefix(cut);
        }
        wrapped += word;
        lineWidth += width(word);
    };
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (end > start) add(std::string_view(text).substr(start, end - start));
        if (end < text.size() && text[end] == '\n') {
            wrapped += '\n';
            lineWidth = 0;
        }
        start = end + 1;
    }
    return KeepLines(wrapped, lines);
}

Window::Window(WindowSize size) {
    if (current) throw std::logic_error("there is a window already");
    try {
        Open(size);
    } catch (...) {
        Close();
        throw;
    }
    current = this;
}

Window::~Window() {
    current = nullptr;
    Close();
}

Window& Window::Current() {
    if (!current) throw std::logic_error("there is no window");
    return *current;
}

bool Window::Exists() {
    return current != nullptr;
}

// As tall as the desktop lets it be, in steps of a tenth of the screen's 240 x 400, which draw as crisply as whole
// multiples do.
WindowSize Window::FirstSize(WindowSize usable) {
    constexpr WindowSize STEP = {PORTRAIT_SHAPE.width / 10, PORTRAIT_SHAPE.height / 10};
    const int steps = std::max(std::min(usable.width / STEP.width, (usable.height - TITLE_BAR_ROOM) / STEP.height), 10);
    return {STEP.width * steps, STEP.height * steps};
}

void Window::Open(WindowSize size) {
    headless_ = StartVideo();
    if (size == WindowSize{}) size = FitToDesktop(headless_);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(Engine::PRODUCT_NAME, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        FailWithSdlError("OpenGL ES 3.0 is not available", "install libgl1, libgles2, libegl1 and libgl1-mesa-dri");

    SetIcon(window_);
    SDL_SetWindowMinimumSize(window_, std::min(size.width, MINIMUM_SIZE.width),
                             std::min(size.height, MINIMUM_SIZE.height));
    // The engine paces the frames.
    SDL_GL_SetSwapInterval(0);
    // An input method would swallow the game's letter keys; the text box turns it on for itself.
    SDL_StopTextInput();

    gpu::Start();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    ReadSize();
    BeginPicture();
}

void Window::Close() {
    gpu::Stop();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::ReadSize() {
    SDL_GL_GetDrawableSize(window_, &drawable_.width, &drawable_.height);
    resolution_ = {ShareOf(drawable_.width, resolutionShareX_), ShareOf(drawable_.height, resolutionShareY_)};
    stale_ = true;
}

float Window::PixelRatio() const {
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width > 0 ? static_cast<float>(drawable_.width) / static_cast<float>(width) : 1;
}

float Window::Dpi() const {
    float dpi = 0;
    const bool known = SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), nullptr, nullptr, &dpi) == 0;
    return known && dpi > 0 ? dpi : 96 * PixelRatio();
}

void Window::Resize(WindowSize size) {
    SDL_SetWindowSize(window_, size.width, size.height);
    ReadSize();
}

void Window::SetResolution(WindowSize size) {
    resolutionShareX_ = static_cast<double>(size.width) / drawable_.width;
    resolutionShareY_ = static_cast<double>(size.height) / drawable_.height;
    ReadSize();
}

void Window::KeepScreenAwake() {
    SDL_DisableScreenSaver();
}

void Window::SetFocus(bool focused) {
    focused_ = focused;
    if (!focused) input_.ReleaseAll();
}

void Window::FitFramebuffer() {
    if (framebufferSize_ == resolution_) return;
    framebufferSize_ = resolution_;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    AllocateRenderbuffer(colorBuffer_, GL_RGB8, GL_COLOR_ATTACHMENT0, resolution_);
    AllocateRenderbuffer(depthBuffer_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT, resolution_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the graphics driver cannot draw a picture of this size; choose a smaller --size");
    }
}

void Window::BeginPicture() {
    gpu::Flush();
    FitFramebuffer();
    gpu::SetScreen(framebuffer_, framebufferSize_.width, framebufferSize_.height);
    gpu::Clear(true, true, OPAQUE_BLACK);
}

void Window::Present() {
    gpu::Flush();
    stale_ = false;
    if (headless_ && !overlay_) return;

    // A picture from before a resize keeps its proportions.
    const auto [width, height] = framebufferSize_;
    WindowSize shown = drawable_;
    if (framebufferSize_ != resolution_) {
        const double scale = std::min(1.0 * drawable_.width / width, 1.0 * drawable_.height / height);
        shown = {ShareOf(width, scale), ShareOf(height, scale)};
    }
    const int left = (drawable_.width - shown.width) / 2;
    const int bottom = (drawable_.height - shown.height) / 2;

    BindAndClear(0, drawable_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width, height, left, bottom, left + shown.width, bottom + shown.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (overlay_) overlay_->Draw();
    SDL_GL_SwapWindow(window_);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
}

void Window::PresentIfStale() {
    if (!minimized_ && (stale_ || (overlay_ && overlay_->HoldsInput()))) Present();
}

bool Window::RunModalFrame() {
    // A dialog may open in the middle of a render into another target.
    GLint target = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_VIEWPORT, viewport);

    PumpEvents();
    if (!minimized_) Present();
    // The player's time, not the game's clock. An event ends the wait early.
    SDL_WaitEventTimeout(nullptr, MODAL_FRAME_MILLIS);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return !closeRequested_;
}

Picture Window::ReadPicture() const {
    return gpu::ReadScreen();
}

}  // namespace platform
