#include "framework/text/Font.h"

#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/native/UiCall.h"
#include "framework/text/Language.h"
#include "framework/text/TextFormat.h"
#include "framework/text/TextLayout.h"
#include "framework/text/TextScanner.h"

platform::Font* Font::defaultGUIFont_ = nullptr;
std::optional<String> Font::defaultGUIFontLanguage_;
Vector<String> Font::invalidFontNames_;
thread_local bool Font::localizeSettingLock_ = false;
thread_local std::vector<bool> Font::localizeSettingStack_;

namespace {

constexpr int SMALLEST_SHRINKABLE = 6;

// The allowance keeps a width that is whole but for rounding from losing a pixel.
int WholePixels(float width) {
    return ToInt(width + 0.01f);
}

bool IsTagged(const String& text) {
    return text.Contains(u'<') && Graphics::PeekAutoTextLayout();
}

}  // namespace

Font Font::Clone() const {
    Font font;
    font.Set(*this);
    return font;
}

void Font::Init() {
    disposed_ = false;
    guiFont_ = nullptr;
    face_ = FACE_PROPORTIONAL;
    SetSize(SIZE_SMALL, true);
    SetStyle(STYLE_PLAIN);
}

void Font::Set(const Font& font) {
    guiFont_ = font.guiFont_;
    SetSize(font.size_, font.usePreset_);
    SetStyle(font.style_);
}

void Font::Copy(const Font& font) {
    size_ = font.size_;
    style_ = font.style_;
    face_ = font.face_;
    usedSize_ = font.usedSize_;
    scale_ = font.scale_;
    fontScale_ = font.fontScale_;
    guiFont_ = font.guiFont_;
}

void Font::Dispose() {
    disposed_ = true;
}

int Font::UsedSizeOf(int size, bool usePreset) const {
    return (usePreset && size < HEIGHT.Length() ? HEIGHT[size] : size) * fontScale_ / 100;
}

void Font::SetSize(int size, bool usePreset) {
    usedSize_ = UsedSizeOf(size, usePreset);
    size_ = size;
    usePreset_ = usePreset;
}

void Font::SetStyle(int style) {
    if (!IsIndexOf(style, STYLE.Length())) ThrowIndexOutOfRange(style, STYLE.Length());
    style_ = style;
}

float Font::GetOffset() const {
    return requestFontOffset_ * static_cast<float>(fontScale_) / 100;
}

void Font::AdjustFontSize(float scaleRatio) {
    UpdateFontScale();
    scale_ = scaleRatio / 100;
}

void Font::UpdateFontScale() {
    if (fontScale_ == requestFontScale_) return;
    fontScale_ = requestFontScale_;
    SetSize(size_, true);
}

platform::Font* Font::UpdateGUIFont() const {
    return OnUiThread([this] {
        platform::Font* current = GetDefaultGUIFont();
        if (!guiFont_ || (guiFont_ != current && invalidFontNames_.Contains(GetFontKey(guiFont_)))) guiFont_ = current;
        return guiFont_;
    });
}

platform::Font* Font::GetDefaultGUIFont() {
    return OnUiThread([] {
        const String code = Language::GetLanguageCode();
        if (defaultGUIFontLanguage_ == code) return defaultGUIFont_;

        platform::Font* font = LoadGUIFont(code);
        if (defaultGUIFontLanguage_) invalidFontNames_.Add(GetFontKey(defaultGUIFont_));
        invalidFontNames_.RemoveElement(GetFontKey(font));
        defaultGUIFont_ = font;
        defaultGUIFontLanguage_ = code;
        TextLayout::ClearCache();
        return font;
    });
}

platform::Font* Font::LoadGUIFont(const String& languageCode) {
    const Vector<String> parts = SplitAt(languageCode.ToLower().Trim(), u'-');
    Vector<String> suffixes;
    if (parts.Size() >= 2) suffixes.Add(Concat(u'-', parts[0], u'-', parts[1]));
    if (!languageCode.IsEmpty()) suffixes.Add(Concat(u'-', parts[0]));
    if (Language::Japanese()) suffixes.Add(u"-ja");
    for (const String& suffix : suffixes) {
        if (platform::Font* font = platform::Font::Load("Fonts/default" + suffix.ToUtf8())) return font;
    }
    return platform::Font::Load("Fonts/default");
}

String Font::GetFontKey(const platform::Font* font) {
    return font ? String::FromUtf8(font->Name()) : u"*";
}

void Font::Draw(Graphics& g, const String& text, float x, float y) const {
    OnUiThread([&] {
        const FontScope scope(g, *this);
        g.DrawString(text, x, y, Graphics::ANCHOR_DEFAULT);
    });
}

int Font::StringWidth(const Ref<TextFormat>& lf, const String& text) const {
    if (disposed_) return 0;
    return OnUiThread([&] {
        const String translated = Language::TranslateText(text, true);
        return IsTagged(translated) ? StringWidth2(lf, translated) : WholePixels(StringWidthF(lf, translated));
    });
}

float Font::StringWidthF(const Ref<TextFormat>& lf, const String& text) const {
    if (disposed_) return 0;
    const auto measure = [&](const String& shown) {
        return IsTagged(shown) ? StringWidthF2(lf, shown) : MeasurePlain(lf, shown);
    };
    return OnUiThread(
        [&] { return LT_DISABLE_TEXTLAYOUT ? measure(text) : measure(Language::TranslateText(text, true)); });
}

int Font::StringWidth2(const Ref<TextFormat>& lf, const String& text) const {
    return WholePixels(StringWidthF2(lf, text));
}

float Font::StringWidthF2(const Ref<TextFormat>& lf, const String& text) const {
    if (disposed_) return 0;
    return OnUiThread([&] { return TextLayout::StringWidthF(lf, *this, text); });
}

float Font::GetDeviceScale() {
    return IApplication::HasCurrentApp() ? IApplication::GetCurrentApp().GetScaleRatio(false) : 100;
}

int Font::MeasuringSize(const Ref<TextFormat>& lf) const {
    const int requested = lf ? lf->GetFont() : -1;
    if (requested == -1) return IsNeedLocalizeScale() ? UsedSizeOf(GetLocalizeScale(), true) : usedSize_;
    return requested != size_ && !Language::Japanese() ? UsedSizeOf(requested, true) : usedSize_;
}

// At the whole number of device pixels that the text is drawn with.
float Font::MeasurePlain(const Ref<TextFormat>& lf, const String& text) const {
    const float ratio = GetDeviceScale();
    const int pixels = ToInt(ratio * static_cast<float>(MeasuringSize(lf)) / 100 + 0.001f);
    return UpdateGUIFont()->Measure(text, pixels, GetFontStyle()) * 100 / ratio;
}

bool Font::IsNeedLocalizeScale() const {
    const bool allowed = localizeSettingStack_.empty() ? Config::LOCALIZE_FONT_SCALE : localizeSettingStack_.back();
    return allowed && !localizeSettingLock_ && !Language::Japanese() && usedSize_ >= SMALLEST_SHRINKABLE;
}

int Font::GetLocalizeScale() const {
    return ToInt(static_cast<float>(usedSize_) * 0.83f + 0.1f);
}

void Font::LockLocalizeSetting() {
    localizeSettingLock_ = true;
}

void Font::UnlockLocalizeSetting() {
    localizeSettingLock_ = false;
}

void Font::PushLocalizeSetting(bool scale) {
    localizeSettingStack_.push_back(scale);
}

void Font::PopLocalizeSetting() {
    if (!localizeSettingStack_.empty()) localizeSettingStack_.pop_back();
}

void Font::ClearLocalizeSettings() {
    localizeSettingStack_.clear();
}
