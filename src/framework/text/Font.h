#pragma once

#include <optional>
#include <vector>

#include "framework/compat/Types.h"
#include "platform/Font.h"

class Graphics;
class TextFormat;

// A text size and style, and the one place where text is measured. It is a cheap value that any thread may make and
// change; measuring and drawing are handed to the UI thread.
class Font {
public:
    static constexpr int SIZE_SMALL = 0;
    static constexpr int SIZE_MEDIUM = 1;
    static constexpr int SIZE_LARGE = 2;
    static constexpr int STYLE_PLAIN = 0;
    static constexpr int STYLE_BOLD = 1;
    static constexpr int STYLE_ITALIC = 2;
    static constexpr int FACE_SYSTEM = 0;
    static constexpr int FACE_MONOSPACE = 1;
    static constexpr int FACE_PROPORTIONAL = 2;

    // In pixels, by preset.
    static constexpr FixedArray<int, 3> HEIGHT = {12, 24, 30};
    static constexpr FixedArray<int, 3> WIDTH = {6, 12, 15};
    static constexpr FixedArray<platform::FontStyle, 3> STYLE = {platform::FontStyle::Normal, platform::FontStyle::Bold,
                                                                 platform::FontStyle::Italic};

    Font() { Init(); }
    // A new font that is Set from this one: unlike a plain copy, it has the language's present font scale.
    Font Clone() const;

    void Init();
    // Takes the other font's request and works out the height with this font's own scale.
    void Set(const Font& font);
    // Takes the other font's values as they stand, except whether its size is a preset.
    void Copy(const Font& font);
    // Afterwards every text measures 0.
    void Dispose();

    // With `usePreset`, 0 to 2 name a preset; any other size is in pixels.
    void SetSize(int size, bool usePreset);
    void SetStyle(int style);
    int GetSize() const { return size_; }
    int GetStyle() const { return style_; }
    int GetHeight() const { return usedSize_; }
    float GetWidth() const { return static_cast<float>(usedSize_) * 0.5f; }
    float GetOffset() const;
    platform::FontStyle GetFontStyle() const { return STYLE[style_]; }
    void AdjustFontSize(float scaleRatio);
    void UpdateFontScale();

    // The face to draw with.
    platform::Font* GetFont() const { return UpdateGUIFont(); }
    platform::Font* UpdateGUIFont() const;
    static platform::Font* GetDefaultGUIFont();
    static String GetFontKey(const platform::Font* font);

    void Draw(Graphics& g, const String& text, float x, float y) const;

    // The width of the translated text in logical pixels. The forms with "2" always take it as tagged text.
    int StringWidth(const String& text) const { return StringWidth(nullptr, text); }
    float StringWidthF(const String& text) const { return StringWidthF(nullptr, text); }
    int StringWidth(const Ref<TextFormat>& lf, const String& text) const;
    float StringWidthF(const Ref<TextFormat>& lf, const String& text) const;
    int StringWidth2(const Ref<TextFormat>& lf, const String& text) const;
    float StringWidthF2(const Ref<TextFormat>& lf, const String& text) const;

    // The percent at which text is measured: the application's scale ratio, or 100 while there is no application.
    static float GetDeviceScale();

    // Languages other than Japanese can be drawn smaller, since their words are longer.
    bool IsNeedLocalizeScale() const;
    int GetLocalizeScale() const;
    static void LockLocalizeSetting();
    static void UnlockLocalizeSetting();
    static void PushLocalizeSetting(bool scale);
    static void PopLocalizeSetting();
    static void ClearLocalizeSettings();

    // What the language pack asks for: a percent, and a vertical offset in pixels.
    static void SetScale(int scale) { requestFontScale_ = scale; }
    static void SetOffset(float offset) { requestFontOffset_ = offset; }

    static inline int requestFontScale_ = 100;
    static inline float requestFontOffset_ = 0;
    // Set while a layout measures text that it has already translated.
    static inline bool LT_DISABLE_TEXTLAYOUT = false;

    int size_ = SIZE_SMALL;  // as requested
    int style_ = STYLE_PLAIN;
    int face_ = FACE_PROPORTIONAL;
    int usedSize_ = 0;  // pixels
    bool usePreset_ = true;
    float scale_ = 1;
    int fontScale_ = requestFontScale_;  // percent

private:
    int UsedSizeOf(int size, bool usePreset) const;
    static platform::Font* LoadGUIFont(const String& languageCode);
    int MeasuringSize(const Ref<TextFormat>& lf) const;
    float MeasurePlain(const Ref<TextFormat>& lf, const String& text) const;

    static platform::Font* defaultGUIFont_;
    static std::optional<String> defaultGUIFontLanguage_;
    static Vector<String> invalidFontNames_;  // the faces of earlier languages
    // For each thread, so that a screen which sets itself up on a worker does not disturb the frame being drawn.
    static thread_local bool localizeSettingLock_;
    static thread_local std::vector<bool> localizeSettingStack_;

    mutable platform::Font* guiFont_ = nullptr;  // null until it is first needed
    bool disposed_ = false;
};

// Allows or forbids the shrinking of localised text for as long as it lives.
class LocalizeSettingScope {
public:
    explicit LocalizeSettingScope(bool scale) { Font::PushLocalizeSetting(scale); }
    ~LocalizeSettingScope() { Font::PopLocalizeSetting(); }
    LocalizeSettingScope(const LocalizeSettingScope&) = delete;
    LocalizeSettingScope& operator=(const LocalizeSettingScope&) = delete;
};
