// Texts, the current font, and the switch that sends tagged texts through the layout.
#include <algorithm>
#include <atomic>

#include "framework/cfg/Config.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/Image.h"
#include "framework/text/Language.h"
#include "framework/text/TextFormat.h"
#include "framework/text/TextLayout.h"

namespace {

// Marks a text that hangs by its middle or bottom. With neither bit set it hangs from its top,
// whether or not ANCHOR_TOP is given.
constexpr int ANCHORS_BELOW_TOP = Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM;

// The value for threads that have nothing on their stack. Threads share it, so it is atomic; the
// stack below belongs to one thread and needs no lock.
std::atomic<bool> autoTextLayout_ = false;
thread_local std::vector<bool> autoTextLayoutStack_;

// Outside Japanese, a format may move and resize a text, and a text without a size of its own may shrink. This adjusts
// the position and the font, and gives the font its size back at the end of the scope.
class LocalizedTextScope {
public:
    // The references change the caller's own position and anchor, and these stay changed; only the
    // font is put back. The two Resize calls exclude each other through formatSize, which matters
    // because a second one would save the already changed size.
    LocalizedTextScope(Font& font, const Ref<TextFormat>& lf, float& x, float& y, int& anchor) : font_(font) {
        const int formatSize = lf ? lf->GetFont() : -1;
        if (lf && !Language::Japanese()) {
            if (formatSize != -1 && formatSize != font.GetSize()) Resize(formatSize);
            x = lf->GetX(x);
            y = lf->GetY(y);
            anchor = lf->GetAnchor(anchor);
        }
        if (formatSize == -1 && font.IsNeedLocalizeScale()) {
            const int fullHeight = font.GetHeight();
            Resize(font.GetLocalizeScale());
            // Centres the smaller text in the height it had before: from 20 down to 16, y grows by
            // 2. Middle and bottom anchors need no shift here, as y is later worked out from the
            // reduced height.
            if (!(anchor & ANCHORS_BELOW_TOP)) y += (fullHeight - font.GetHeight()) * 0.5f;
            Font::LockLocalizeSetting();
            locked_ = true;
        }
    }
    LocalizedTextScope(const LocalizedTextScope&) = delete;
    LocalizedTextScope& operator=(const LocalizedTextScope&) = delete;

    // Undoes the constructor in reverse order. savedSize_ is still -1 when nothing was resized,
    // and the font is then left alone.
    ~LocalizedTextScope() {
        if (locked_) Font::UnlockLocalizeSetting();
        if (savedSize_ >= 0) font_.SetSize(savedSize_, true);
    }

private:
    void Resize(int size) {
        savedSize_ = font_.GetSize();
        font_.SetSize(size, true);
    }

    Font& font_;
    int savedSize_ = -1;
    bool locked_ = false;
};

// How a glyph's cell fares under the context's transform. Text is never stretched: it takes the smaller scale.
struct CellScale {
    // Measures a cell half as wide as it is high. The height must not be 0, as it divides. Height
    // 20 under a transform of 2 across and 3 down gives a cell of 20 by 60, so vertical is 3 and
    // uniform is 2. The text is then 40 high, and CenteringOffset gives 3.33 in the caller's
    // units, which is 10 pixels above and below.
    CellScale(const Graphics& g, float height) {
        const RectangleF cell = g.GetTransRectGUI(0, 0, height * 0.5f, height);
        cellHeight = cell.Height();
        vertical = cellHeight / height;
        uniform = std::min(cell.Width() / (height * 0.5f), vertical);
    }

    // What centres a text of that height in a cell that is scaled more than the text.
    float CenteringOffset(float height) const { return (height - uniform * height / vertical) * 0.5f; }

    float cellHeight = 0;
    float vertical = 1;
    float uniform = 1;
};

bool NeedsLayout(const String& text) {
    return Graphics::PeekAutoTextLayout() && text.Contains(u'<');
}

// Calls `draw` with the eight offsets of each ring of an outline.
template <class Draw>
void ForEachOutlineOffset(float width, int rings, Draw draw) {
    // A width of 2 in 2 rings gives the distances 1 and 2, and 16 calls. Corners get the full
    // distance on both axes, so a ring is a square. With 0 rings nothing is drawn, which is why
    // callers add 1 to the quality.
    for (int ring = 1; ring <= rings; ++ring) {
        const float distance = ring * width / rings;
        for (int down = -1; down <= 1; ++down) {
            for (int across = -1; across <= 1; ++across) {
                if (across != 0 || down != 0) draw(across * distance, down * distance);
            }
        }
    }
}

}  // namespace

void Graphics::DrawString(const String& str, float x, float y, int anchor) {
    DrawString(nullptr, str, x, y, anchor);
}

void Graphics::DrawString(int64_t v, float x, float y, int anchor) {
    DrawString(nullptr, Concat(v), x, y, anchor);
}

void Graphics::DrawString(const Ref<TextFormat>& lf, const String& str, float x, float y, int anchor) {
    const String text = Language::TranslateText(str, true);
    // The test comes after the translation, which may bring in tags or line breaks of its own.
    // Line breaks alone need the layout only when lineSpacing_ is set.
    if (NeedsLayout(text) || (lineSpacing_ != 0 && text.Contains(u'\n'))) {
        DrawString2(nullptr, text, x, y, anchor);
        return;
    }
    const LocalizedTextScope localized(font_, lf, x, y, anchor);
    // Takes x and y after the scope above has moved them, so the two must keep this order.
    const RenderMatrixScope bracket(*this, x, y);
    // With neither the GUI nor a render target at hand, the text is dropped.
    if (isGUI_) DrawLabel(text, x, y, anchor);
    else if (render_) RecordTextTask(text, x, y, anchor);
}

void Graphics::DrawLabel(const String& text, float x, float y, int anchor) {
    const int height = font_.GetHeight();
    // Anchors are resolved in the caller's units with the unscaled font. The transform comes in
    // only with CellScale and GetTransPointGUI below.
    if (anchor & ANCHOR_CENTER) x -= font_.StringWidthF(text) * 0.5f;
    else if (anchor & ANCHOR_RIGHT) x -= font_.StringWidthF(text);

    // Only a top anchor reaches the last branch. There, height 20 at fontScale_ 80 gives a full
    // height of 25, and half the excess of 5 pushes the text down, besides the font's own offset.
    if (anchor & ANCHOR_MIDDLE) y -= height * 0.5f;
    else if (anchor & ANCHOR_BOTTOM) y -= height;
    else if (fontScaleOffsetEnable_) y += font_.GetOffset() + (Div(height * 100, font_.fontScale_) - height) / 2;

    const CellScale scale(*this, height);
    guiStyle_.font = font_.UpdateGUIFont();
    guiStyle_.size = ToInt(scale.uniform * height);
    guiStyle_.style = font_.GetFontStyle();
    const Float2 corner = GetTransPointGUI(x, y + scale.CenteringOffset(height));
    const platform::Rect position{corner[0], corner[1], 1, 2 * scale.cellHeight};

    // A copy, so that the fade below does not stay in guiStyle_ for the next text. Additive
    // drawing fades through alpha, OP_REPL darkens the colour and keeps alpha, and other operators
    // leave the colour as it is.
    platform::gui::LabelStyle style = guiStyle_;
    if (renderSrcRatio_ < 255) {
        const float ratio = renderSrcRatio_ / 255.0f;
        platform::Color& c = style.color;
        if (renderOperator_ == OP_ADD) c.a *= ratio;
        else if (renderOperator_ == OP_REPL) c = {c.r * ratio, c.g * ratio, c.b * ratio, c.a};
    }

    // Queued texts wait for DrawQueuedTexts. The position is relative to the clip region's corner,
    // so the region has to be stored with it. glTextCount_ tells how many entries are live; older
    // ones beyond it are overwritten before the list grows.
    if (glRender_) {
        if (glTextCount_ == glTextList_.size()) glTextList_.emplace_back();
        glTextList_[glTextCount_++] = {position, text, style, clipRegion_};
    } else {
        UpdateGUIGroup();
        platform::gui::Label(position, text, style);
        CountDrawCall(u"* DrawString");
    }
    // Counts queued texts too, so DrawQueuedTexts must not count them again.
    if (Config::COUNT_ENABLE) ++Config::drawStringCount_;
}

// The anchor is applied when the image is drawn.
void Graphics::RecordTextTask(const String& text, float x, float y, int anchor) {
    // Works on a clone, because the size set here suits only this target and font_ has to keep its
    // own.
    Font font = GetFont();
    const CellScale scale(*this, font.GetHeight());
    font.SetSize(ToInt(font.GetHeight() * scale.uniform), false);
    render_->textRenderTasks_.push_back({text, x, y + scale.CenteringOffset(font.GetHeight()), anchor, color_, font});
}

void Graphics::DrawQueuedTexts() {
    if (glTextCount_ == 0) return;
    const Rectangle clip = clipRegion_;
    // The count is reset before the loop, while the entries stay allocated for the next round.
    // Each text brings back its own clip region, and the caller's region and GUI group are
    // restored at the end.
    for (const GLText& text : std::span(glTextList_).first(std::exchange(glTextCount_, 0))) {
        clipRegion_ = text.Clip;
        UpdateGUIGroup();
        platform::gui::Label(text.Position, text.Text, text.Style);
        CountDrawCall(u"* DrawString");
    }
    clipRegion_ = clip;
    UpdateGUIGroup();
}

void Graphics::DrawString2(const String& str, float x, float y, int anchor) {
    DrawString2(nullptr, str, x, y, anchor);
}

void Graphics::DrawString2(const Ref<TextFormat>& lf, const String& str, float x, float y, int anchor) {
    TextLayout::Draw(lf, *this, str, x, y, color_, anchor);
}

void Graphics::DrawText(const String& str, float x, float y, float width, int anchor) {
    DrawText(nullptr, str, x, y, width, anchor);
}

void Graphics::DrawText(const Ref<TextFormat>& lf, const String& str, float x, float y, float width, int anchor) {
    // The box is one line high. Without a vertical anchor, y is the top of the box and the text is
    // centred inside it.
    int anchorInBox = anchor & (ANCHOR_TOP | ANCHORS_BELOW_TOP) ? anchor : anchor | ANCHOR_MIDDLE;
    const LocalizedTextScope localized(font_, lf, x, y, anchorInBox);
    // Read only now, since the scope above may have resized the font. With height 20,
    // ANCHOR_MIDDLE and y 100, the box begins at 90.
    const int height = font_.GetHeight();
    if (anchor & ANCHOR_MIDDLE) y -= height / 2;
    else if (anchor & ANCHOR_BOTTOM) y -= height;
    TextLayout::Draw(*this, str, x, y, width, height, color_, lineSpacing_, anchorInBox);
}

void Graphics::DrawStringBold(const String& str, float x, float y, int color, int anchor) {
    DrawStringBold(nullptr, str, x, y, color, anchor);
}

void Graphics::DrawStringBold(const Ref<TextFormat>& lf, const String& str, float x, float y, int color, int anchor) {
    const String text = Language::TranslateText(str, true);
    // Hands on the position and format untouched, because DrawStringBold2 opens a localized scope
    // itself; opening one here first would apply the format twice.
    if (NeedsLayout(text)) {
        DrawStringBold2(lf, text, x, y, color, anchor);
        return;
    }
    const LocalizedTextScope localized(font_, lf, x, y, anchor);
    {
        // The inner block ends the outline colour before the text itself is drawn on top. The
        // draws in it pass no format, as the scope above has already applied it.
        const ColorScope outline(*this, color);
        ForEachOutlineOffset(outlineWidth_, outlineQuality_ + 1,
                             [&](float dx, float dy) { DrawString(text, x + dx, y + dy, anchor); });
    }
    DrawString(text, x, y, anchor);
}

void Graphics::DrawStringBold2(const Ref<TextFormat>& lf, const String& str, float x, float y, int color, int anchor) {
    const LocalizedTextScope localized(font_, lf, x, y, anchor);
    {
        const ColorScope outline(*this, color);
        // Colour tags left in the text would override the outline colour.
        const String uncolored = TextLayout::RemoveColorTag(str);
        ForEachOutlineOffset(outlineWidth_, outlineQuality_ + 1,
                             [&](float dx, float dy) { DrawString2(uncolored, x + dx, y + dy, anchor); });
    }
    DrawString2(str, x, y, anchor);
}

int Graphics::StringWidth(const String& text) {
    return font_.StringWidth(text);
}

Font Graphics::GetFont() const {
    return font_.Clone();
}

Font& Graphics::GetFont(Font& copy) const {
    copy.Copy(font_);
    return copy;
}

// The size is adjusted to the scale_ of this moment. A later Scale does not touch the font until
// it is set again.
void Graphics::SetFont(const Font& f) {
    font_.Copy(f);
    font_.AdjustFontSize(scale_);
}

void Graphics::PushFont() {
    fontStack_.push_back(font_);
}

void Graphics::PushFont(const Font& f) {
    PushFont();
    SetFont(f);
}

void Graphics::PushFont(int fontSize) {
    Font font = GetFont();
    font.SetSize(fontSize, true);
    PushFont(font);
}

void Graphics::PopFont() {
    // Goes through SetFont, so the saved font is adjusted to the scale in force now, not the one
    // at the push. An empty stack leaves the font as it is.
    if (const auto font = Pop(fontStack_)) SetFont(*font);
}

void Graphics::SetAutoTextLayout(bool enable) {
    autoTextLayout_ = enable;
}

bool Graphics::IsAutoTextLayout() {
    return autoTextLayout_;
}

void Graphics::PushAutoTextLayout(bool enable) {
    autoTextLayoutStack_.push_back(enable);
}

// Returns the value that was in force before the pop. On an empty stack that is the shared switch,
// and nothing is removed.
bool Graphics::PopAutoTextLayout() {
    const bool top = PeekAutoTextLayout();
    if (!autoTextLayoutStack_.empty()) autoTextLayoutStack_.pop_back();
    return top;
}

bool Graphics::PeekAutoTextLayout() {
    return autoTextLayoutStack_.empty() ? IsAutoTextLayout() : autoTextLayoutStack_.back();
}

void Graphics::ClearAutoTextLayoutStack() {
    autoTextLayoutStack_.clear();
}
