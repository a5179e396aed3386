// The one-shot draws and the tagged width, and the cache that spares them a new layout in every frame.
#include "framework/graphics/Graphics.h"
#include "framework/text/Language.h"
#include "framework/text/TextFormat.h"
#include "framework/text/TextLayout.h"

// Each one-shot draw ends in the overload that takes a format and a box: the format may replace
// position, anchor and font size, then GetOneShot supplies a finished layout to draw. StringWidthF
// takes the same route but only reads the width. GetOneShot searches this shared ring first and on
// a miss builds a layout, which replaces the oldest entry, however recently that was used.
FixedArray<Ref<TextLayout>, TextLayout::DEFAULT_CACHE_SIZE> TextLayout::cache_;

namespace {

constexpr int NOT_AT_TOP = Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM;

// Gives a font the size that a format or the shrinking of localised text asks for, and keeps it from being shrunk a
// second time for as long as it lives.
class LocalizedFont {
public:
    // A null format or a size of -1 asks for no size, and only then is the localised shrinking
    // considered. In Japanese a format's size is passed over and the font keeps its own.
    LocalizedFont(const Ref<TextFormat>& lf, const Font& original) : font(original) {
        const int requested = lf ? lf->GetFont() : -1;
        if (requested != -1) {
            if (!Language::Japanese() && requested != font.GetSize()) font.SetSize(requested, true);
        } else if (font.IsNeedLocalizeScale()) {
            font.SetSize(font.GetLocalizeScale(), true);
            lostHeight = original.GetHeight() - font.GetHeight();
            Font::LockLocalizeSetting();
            locked_ = true;
        }
    }
    ~LocalizedFont() {
        if (locked_) Font::UnlockLocalizeSetting();
    }
    LocalizedFont(const LocalizedFont&) = delete;
    LocalizedFont& operator=(const LocalizedFont&) = delete;

    Font font;
    // Stays 0 when the format gives the size. A font shrunk from height 20 to 16 loses 4, and Draw
    // lowers top-anchored text by 2.
    int lostHeight = 0;

private:
    bool locked_ = false;
};

// Text that is centred or stands on its anchor needs no offset to make up for the font scale.
class FontOffsetScope {
public:
    FontOffsetScope(Graphics& g, int anchor) : g_(g), suspended_((anchor & NOT_AT_TOP) != 0) {
        if (suspended_) g_.fontScaleOffsetEnable_ = false;
    }
    ~FontOffsetScope() {
        if (suspended_) g_.fontScaleOffsetEnable_ = true;
    }
    FontOffsetScope(const FontOffsetScope&) = delete;
    FontOffsetScope& operator=(const FontOffsetScope&) = delete;

private:
    Graphics& g_;
    bool suspended_;
};

float WholePixels(float position) {
    // The small addition makes a position that rounding left just short, such as 11.995, come out
    // as 12.
    return static_cast<float>(ToInt(position + 0.01f));
}

}  // namespace

void TextLayout::Draw(Graphics& g, const String& text, float x, float y, int color, int anchor) {
    Draw(nullptr, g, text, x, y, color, anchor);
}

void TextLayout::Draw(const Ref<TextFormat>& lf, Graphics& g, const String& text, float x, float y, int color,
                      int anchor) {
    Draw(lf, g, text, x, y, UNBOUNDED, UNBOUNDED, color, Graphics::GetLineSpace(), anchor);
}

void TextLayout::Draw(Graphics& g, const String& text, float x, float y, float w, float h, int color, int lineSpace,
                      int anchor) {
    Draw(nullptr, g, text, x, y, w, h, color, lineSpace, anchor);
}

void TextLayout::Draw(const Ref<TextFormat>& lf, Graphics& g, const String& text, float x, float y, float w, float h,
                      int color, int lineSpace, int anchor) {
    // Comes before the cache search, so 0 and the default anchor share an entry.
    if (anchor == 0) anchor = Graphics::ANCHOR_DEFAULT;
    if (lf && !Language::Japanese()) {
        x = WholePixels(lf->GetX(x));
        y = WholePixels(lf->GetY(y));
        anchor = lf->GetAnchor(anchor);
    }
    // Has to live until the layout is built, because its lock prevents a second shrinking.
    const LocalizedFont localized(lf, g.GetFont());
    if (!(anchor & NOT_AT_TOP)) y += static_cast<float>(localized.lostHeight) * 0.5f;

    const FontOffsetScope offset(g, anchor);
    GetOneShot(text, w, h, color, lineSpace, anchor, localized.font.GetSize(), g.GetScale())->Draw(g, x, y, 0);
}

float TextLayout::StringWidthF(const Ref<TextFormat>& lf, const Font& font, const String& text) {
    constexpr float WIDEST = 1000;
    const LocalizedFont localized(lf, font);
    const auto height = static_cast<float>(localized.font.GetHeight());
    // A line space of 0 turns wrapping off, so this is the widest of the lines that line feeds
    // make.
    return GetOneShot(text, WIDEST, height, Graphics::BLACK, 0, Graphics::ANCHOR_DEFAULT, localized.font.GetSize(), 100)
        ->textWidth_;
}

Ref<TextLayout> TextLayout::GetOneShot(const String& text, float w, float h, int color, int lineSpace, int anchor,
                                       int font, float scaleRatio) {
    // This empties the cache when the language has changed.
    Font::GetDefaultGUIFont();
    if (Ref<TextLayout> cached = SearchCache(text, w, h, color, lineSpace, anchor, font, scaleRatio)) return cached;

    const auto layout = New<TextLayout>(true, true);
    layout->SetGraphicsScale(scaleRatio);
    layout->SetSize(w, h);
    layout->SetColor(color);
    layout->SetLineSpace(lineSpace);
    layout->SetAnchor(anchor);
    // Has to be set before SetText, which builds the blocks with it.
    layout->multiLine_ = lineSpace > 0;
    layout->SetFontSize(font);
    layout->SetText(text);
    layout->Flush();
    AddCache(layout);
    return layout;
}

Ref<TextLayout> TextLayout::SearchCache(const String& text, float w, float h, int color, int lineSpace, int anchor,
                                        int font, float scaleRatio) {
    const size_t hash = std::hash<String>{}(text);
    for (const Ref<TextLayout>& layout : cache_) {
        // The hash spares most string comparisons, but equal hashes do not prove equal texts.
        // Sizes must match exactly: a width of 100.5 misses an entry of 100.
        if (layout && layout->textHashCode_ == hash && layout->text_ == text && layout->width_ == w &&
            layout->height_ == h && layout->color_ == color && layout->lineSpace_ == lineSpace &&
            layout->anchor_ == anchor && layout->font_.GetSize() == font && layout->scaleRatio_ == scaleRatio) {
            return layout;
        }
    }
    return nullptr;
}

void TextLayout::AddCache(const Ref<TextLayout>& lay) {
    Ref<TextLayout>& slot = cache_[cachePointer_];
    // The old layout is disposed even if a caller still holds it, so a layout from GetOneShot is
    // for immediate use.
    if (slot) slot->Dispose();
    slot = lay;
    cachePointer_ = (cachePointer_ + 1) % DEFAULT_CACHE_SIZE;
}

void TextLayout::ClearCache() {
    cache_.Fill(nullptr);
    cachePointer_ = 0;
}
