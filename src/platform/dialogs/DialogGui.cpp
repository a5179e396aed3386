#include "platform/dialogs/DialogGui.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Clock.h"
#include "platform/Font.h"
#include "platform/Window.h"
#include "platform/dialogs/DialogTheme.h"

namespace platform {
namespace {

// By key code and not by position, so that the clipboard's keys follow the keyboard's layout.
constexpr std::pair<SDL_Keycode, ImGuiKey> EDITING_KEYS[] = {
    {SDLK_LEFT, ImGuiKey_LeftArrow},
    {SDLK_RIGHT, ImGuiKey_RightArrow},
    {SDLK_HOME, ImGuiKey_Home},
    {SDLK_END, ImGuiKey_End},
    {SDLK_INSERT, ImGuiKey_Insert},
    {SDLK_DELETE, ImGuiKey_Delete},
    {SDLK_a, ImGuiKey_A},
    {SDLK_BACKSPACE, ImGuiKey_Backspace},
    {SDLK_c, ImGuiKey_C},
    {SDLK_v, ImGuiKey_V},
    {SDLK_x, ImGuiKey_X},
    {SDLK_y, ImGuiKey_Y},
    {SDLK_z, ImGuiKey_Z},
};

// ImGui needs a time step above zero, and several passes can fall within one millisecond.
constexpr float MIN_PASS_SECONDS = 0.0001f;

}  // namespace

struct DialogGui::Glyphs {
    std::string fontPath = Font::Load("Fonts/default")->FilePath();
    ImFontGlyphRangesBuilder met;
    ImVector<ImWchar> ranges;

    // True when the text has a character that was not met before.
    bool Meet(const std::string& text) {
        // AddText only sets bits, so comparing them with a copy tells whether anything is new:
        // after "abc", the text "cab" sets none.
        const ImVector<ImU32> before = met.UsedChars;
        met.AddText(text.c_str());
        return !std::equal(before.begin(), before.end(), met.UsedChars.begin());
    }
};

DialogGui::DialogGui(Window& window)
    : window_(window), glyphs_(std::make_unique<Glyphs>()), context_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing a settings file.
    io.IniFilename = nullptr;
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    // Each ImGui key stands for itself, so FeedKey can use an ImGuiKey as the index into KeysDown.
    for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
    glyphs_->met.AddRanges(io.Fonts->GetGlyphRangesDefault());
    ConnectClipboard();
    if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
        // The destructor does not run when the constructor throws, so the context has to be
        // destroyed here.
        ImGui::DestroyContext(context_);
        throw std::runtime_error("cannot draw dialogs with this OpenGL driver");
    }
}

DialogGui::~DialogGui() {
    // The renderer keeps its state in the context and must go first.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

void DialogGui::ConnectClipboard() {
    ImGuiIO& io = ImGui::GetIO();
    io.ClipboardUserData = this;
    io.GetClipboardTextFn = [](void* self) {
        DialogGui& gui = *static_cast<DialogGui*>(self);
        const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
        // ImGui gets a bare pointer, so the text is kept in a member that outlives this call. A
        // null from SDL counts as empty text.
        gui.clipboard_ = gui.standIns_.Hide(text ? text.get() : "");
        return gui.clipboard_.c_str();
    };
    io.SetClipboardTextFn = [](void* self, const char* text) {
        SDL_SetClipboardText(static_cast<DialogGui*>(self)->standIns_.Reveal(text).c_str());
    };
}

bool DialogGui::Feed(const SDL_Event& event) {
    ImGuiIO& io = ImGui::GetIO();
    const float ratio = window_.PixelRatio();
    switch (event.type) {
        case SDL_KEYDOWN: return FeedKey(event);
        case SDL_TEXTINPUT: io.AddInputCharactersUTF8(standIns_.Hide(event.text.text).c_str()); return true;
        case SDL_MOUSEWHEEL: io.MouseWheel += static_cast<float>(event.wheel.y); return true;
        // SDL's units become pixels, as in DisplaySize: at a ratio of 2, x = 150 is 300.
        case SDL_MOUSEMOTION: io.MousePos = {event.motion.x * ratio, event.motion.y * ratio}; return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            io.MousePos = {event.button.x * ratio, event.button.y * ratio};
            io.MouseDown[0] = event.type == SDL_MOUSEBUTTONDOWN;
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return false;
            io.MousePos = {event.tfinger.x * io.DisplaySize.x, event.tfinger.y * io.DisplaySize.y};
            // The new position is kept, but a motion alone asks for no pass of its own.
            if (event.type == SDL_FINGERMOTION) return false;
            io.MouseDown[0] = event.type == SDL_FINGERDOWN;
            return true;
        default: return false;
    }
}

bool DialogGui::FeedKey(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    const auto* row = std::ranges::find(EDITING_KEYS, key.sym, &std::pair<SDL_Keycode, ImGuiKey>::first);
    if (row == std::end(EDITING_KEYS)) return false;
    ImGuiIO& io = ImGui::GetIO();
    // No key release is needed, since EndPass clears this. When the keyboard repeats a key, ImGui
    // sees a new press each time.
    io.KeysDown[row->second] = true;
    io.KeyCtrl = key.mod & KMOD_CTRL;
    io.KeyShift = key.mod & KMOD_SHIFT;
    return true;
}

void DialogGui::ForgetInput() {
    ImGui::GetIO().MouseDown[0] = false;
    // The text field of the panel before would otherwise keep the keyboard.
    ImGui::ClearActiveID();
}

void DialogGui::BeginPass(const std::string& texts) {
    ImGuiIO& io = ImGui::GetIO();
    const WindowSize size = window_.DrawableSize();
    io.DisplaySize = {static_cast<float>(size.width), static_cast<float>(size.height)};
    const int64_t now = Clock::Current().MonotonicMillis();
    // After 16 milliseconds the step is 0.016. The first pass measures from 0, and the upper limit
    // keeps that, like any long pause, to one second.
    io.DeltaTime = std::clamp(static_cast<float>(now - std::exchange(lastPass_, now)) / 1000, MIN_PASS_SECONDS, 1.0f);
    // The font has to change before NewFrame, which locks the atlas until the frame ends.
    FitFont(texts);
    ImGui::NewFrame();
}

void DialogGui::EndPass() {
    // Render leaves the draw data that Paint uses, valid until the next NewFrame.
    ImGui::Render();
    ImGuiIO& io = ImGui::GetIO();
    std::ranges::fill(io.KeysDown, false);
    io.KeyCtrl = io.KeyShift = false;
}

void DialogGui::Paint() {
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glGetError();  // the renderer asks for desktop state that OpenGL ES lacks
}

void DialogGui::FitFont(const std::string& texts) {
    const WindowSize size = window_.DrawableSize();
    const int lineHeight = theme::LineHeight(size.width, size.height);
    // Meet stands first because it also records the characters. Behind the other test it would be
    // skipped when the line height changes, and the new font would lack them.
    if (!glyphs_->Meet(texts) && lineHeight == lineHeight_) return;
    lineHeight_ = lineHeight;
    theme::Apply(lineHeight);

    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    glyphs_->ranges.clear();
    glyphs_->met.BuildRanges(&glyphs_->ranges);
    // The atlas keeps only a pointer to the ranges and reads them when the texture is built, so
    // they live in Glyphs and not in a local variable.
    atlas.AddFontFromFileTTF(glyphs_->fontPath.c_str(), static_cast<float>(lineHeight), nullptr, glyphs_->ranges.Data);
    ImGui_ImplOpenGL3_NewFrame();  // makes the shader the first time
    // Once the shader exists, the call above leaves the texture alone, so the old one is replaced
    // explicitly.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

}  // namespace platform
