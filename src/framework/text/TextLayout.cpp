// The settings of a layout, its fitting into the box, the reveal and the drawing.
#include "framework/text/TextLayout.h"

#include <algorithm>
#include <limits>

#include "framework/compat/JSystem.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/native/UiCall.h"
#include "framework/text/Language.h"
#include "framework/text/Pictograph.h"
#include "framework/text/TextScanner.h"

std::map<String, Ref<const Pictograph>> TextLayout::pictographList_;

namespace {

// The reveal counts thousandths of a character, and its speed is what it gains in one tick.
constexpr int ONE_CHARACTER = 1000;
constexpr int64_t TICK_MILLIS = 50;

void CountUp(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

}  // namespace

TextLayout::TextLayout() : TextLayout(!Language::Japanese(), true) {}

TextLayout::TextLayout(bool autoScale, bool localizeFontEnable)
    : autoScale_(autoScale), localizeFontEnable_(localizeFontEnable) {
    Init();
}

void TextLayout::Init() {
    font_ = Font();
    color_ = Graphics::BLACK;
    text_ = {};
    textHashCode_ = std::hash<String>{}(text_);
    SetSize(UNBOUNDED, UNBOUNDED);
    pos_ = 0;
    speed_ = ONE_CHARACTER;
    beginTime_ = 0;
    lineSpace_ = Graphics::GetLineSpace();
    anchor_ = Graphics::ANCHOR_DEFAULT;
    textWidth_ = 0;
    multiLine_ = true;
    scaleRatio_ = Font::GetDeviceScale();
}

void TextLayout::Dispose() {
    for (TextBlock& block : textBlocks_) block.Dispose();
    textBlocks_.clear();
    font_.Dispose();
    text_ = {};
}

void TextLayout::SetSize(float w, float h) {
    width_ = w;
    height_ = h;
}

void TextLayout::SetFontSize(int size) {
    adjustFontSize_ = false;
    font_.SetSize(size, true);
}

void TextLayout::SetSpeed(int speed) {
    speed_ = Language::Japanese() ? speed : speed * 3 / 2;
}

void TextLayout::SetText(const String& text) {
    text_ = text;
    textHashCode_ = std::hash<String>{}(text_);
    pos_ = 0;
    beginTime_ = 0;
    if (!adjustFontSize_ && multiLine_) {
        // Running text keeps its size under a pack's font scale, and shrinks only as far as its box demands.
        const int percent = Font::requestFontScale_;
        font_.SetSize(Div(Div(font_.GetHeight() * 100, percent) * 100, percent), false);
        adjustFontSize_ = true;
    }
    // In one piece: a worker would otherwise wait a frame for each character that it measures.
    OnUiThread([this] { BuildToFit(); });
}

// The blocks keep their shrunk fonts, and the layout gets its own back.
void TextLayout::BuildToFit() {
    _makeTextBlocks();
    const Font unshrunk = font_.Clone();
    if (autoScale_ && height_ > 0) ShrinkToFit();
    font_ = unshrunk;

    length_ = 0;
    for (const TextBlock& block : textBlocks_) length_ += block.isPictograph_ ? 1 : block.text_.Length();
}

void TextLayout::ShrinkToFit() {
    const auto overflows = [this] {
        return multiLine_ ? height_ + 1 < static_cast<float>(GetHeight()) : width_ > 0 && width_ < textWidth_;
    };
    while (overflows() && ShrinkOneStep()) {
    }
    if (multiLine_) height_ = std::max(height_, static_cast<float>(GetHeight()));
}

// False when there can be no further step. Under a font scale above 100, asking for less can even give more.
bool TextLayout::ShrinkOneStep() {
    const int requested = std::max(font_.GetHeight() - 1, 1);
    Font smaller = font_;
    smaller.SetSize(requested, false);
    if (smaller.GetHeight() >= font_.GetHeight()) return false;
    font_ = smaller;
    _makeTextBlocks();
    return requested > 1;
}

void TextLayout::Rescale(float scaleRatio) {
    const bool complete = pos_ > 0 && IsEnd();
    scaleRatio_ = scaleRatio;
    BuildToFit();
    if (complete) Flush();
}

int TextLayout::GetHeight() const {
    float bottom = 0;
    for (const TextBlock& block : textBlocks_) {
        if (!block.text_.IsEmpty()) bottom = std::max(bottom, block.y_ + static_cast<float>(block.font_.GetHeight()));
    }
    return ToInt(bottom + 0.9f);
}

int TextLayout::GetLineHeight() const {
    return textBlocks_.empty() ? font_.GetHeight() : GetRenderingFontSize();
}

int TextLayout::GetRenderingFontSize() const {
    return textBlocks_.empty() ? -1 : textBlocks_.front().font_.GetHeight();
}

void TextLayout::Frame() {
    const int64_t now = JSystem::CurrentTimeMillis();
    if (beginTime_ == 0) beginTime_ = now - TICK_MILLIS;
    const int64_t revealed = speed_ * (now - beginTime_) / TICK_MILLIS;
    pos_ = static_cast<int>(std::clamp<int64_t>(revealed, 0, int64_t{length_} * ONE_CHARACTER));
    for (TextBlock& block : textBlocks_) {
        if (block.blink_ > 0) block.blinkCnt_ = static_cast<int>((block.blinkCnt_ + 1) % (int64_t{2} * block.blink_));
    }
    CountUp(frame_);
}

void TextLayout::Flush() {
    pos_ = length_ * ONE_CHARACTER;
    // Rounded up, so that a Frame in the same millisecond does not take the last character back.
    beginTime_ = JSystem::CurrentTimeMillis() - Div(pos_ * TICK_MILLIS + speed_ - 1, speed_);
}

bool TextLayout::IsEnd() const {
    return pos_ == -1 || pos_ >= length_ * ONE_CHARACTER;
}

void TextLayout::Draw(Graphics& g, float dx, float dy, int scrollV) {
    // Glyphs take the smaller of the two scales, so the blocks of a flattened text have to move closer together.
    std::optional<MatrixScope> narrowed;
    if (g.CheckLocalMatrix()) {
        const auto height = static_cast<float>(font_.GetHeight());
        const RectangleF cell = g.GetTransRectGUI(0, 0, font_.GetWidth(), height);
        const float squeeze = cell.Height() / height / (cell.Width() / font_.GetWidth());
        if (squeeze < 1) narrowed.emplace(g, Matrix::Scale(squeeze, 1, 0, 0));
    }
    const LocalCoordinationScope local(g, dx, dy);
    const AutoTextLayoutScope plainText(false);
    if (g.GetScale() != scaleRatio_) Rescale(g.GetScale());
    DrawBlocks(g, dx, dy, scrollV);
    CountUp(draw_);
}

void TextLayout::DrawBlocks(Graphics& g, float dx, float dy, int scrollV) const {
    constexpr float DESCENDER_ROOM = 2;
    constexpr float FAR = 10'000;

    const LocalizeSettingScope alreadyShrunk(false);
    std::optional<ClipScope> clip;
    if (overArea_ && height_ == UNBOUNDED) {
        clip.emplace(g, dx, dy - FAR, width_, 2 * FAR);
    } else if (overArea_) {
        clip.emplace(g, dx, dy, width_, height_ + (!Language::Japanese() && height_ > 0 ? DESCENDER_ROOM : 0));
    }

    int left = pos_ / ONE_CHARACTER;
    for (const TextBlock& block : textBlocks_) {
        if (left <= 0) break;
        left -= block.Draw(g, dx, dy - static_cast<float>(scrollV), dy, height_, left);
    }
}

Ref<const Pictograph> TextLayout::GetPictograph(const String& key) {
    const auto found = pictographList_.find(key);
    return found == pictographList_.end() ? nullptr : found->second;
}

String TextLayout::RemoveColorTag(const String& text) {
    String plain;
    TextScanner scanner(text);
    while (const auto before = scanner.TakeUntil(u"<")) {
        plain += *before;
        TextScanner tag = scanner;
        const auto isValue = [](char16_t c) { return TextScanner::IsLetterOrDigit(c) || c == u','; };
        if ((tag.Take(u"/co") || (tag.Take(u"co=") && !tag.TakeWhile(isValue).empty())) && tag.Take(u">")) {
            scanner = tag;
        } else {
            plain += u'<';
        }
    }
    return plain += scanner.Rest();
}

TextLayout::TextBlock::TextBlock(const TextLayout* parent, const Font& font, int color, float x, float y, int blink)
    : parent_(parent), font_(font.Clone()), color_(color), x_(x), y_(y), blink_(blink) {}

void TextLayout::TextBlock::Dispose() {
    font_.Dispose();
    text_ = {};
}

bool TextLayout::TextBlock::IsVisible(float y, float boxY, float boxH) const {
    if (blink_ > 0 && blinkCnt_ >= blink_) return false;
    const float top = y_ + y;
    return boxH == UNBOUNDED || (top + static_cast<float>(font_.GetHeight()) >= boxY && top <= boxY + boxH);
}

int TextLayout::TextBlock::Draw(Graphics& g, float x, float y, float boxY, float boxH, int len) const {
    if (isPictograph_) return len == 0 ? 0 : 1;
    const int shown = std::min(text_.Length(), len);
    if (len <= 0 || !IsVisible(y, boxY, boxH)) return shown;

    std::optional<MatrixScope> moved;
    if (g.CheckLocalMatrix()) {
        moved.emplace(g, Matrix::TranslateTemporary(x_, y_));
    } else {
        x += x_;
        y += y_;
    }
    g.SetColor(color_);
    // The whole text was translated before it was cut into blocks. A block that happens to spell a key by itself must
    // not be translated again, since it would no longer fit the room that it was given.
    const String text = Concat(Language::DO_NOT_TRANSLATE, text_.View().substr(0, shown));
    if (borderColor_) {
        DrawStringBold(g, font_, text, x, y, *borderColor_);
    } else {
        font_.Draw(g, text, x, y);
    }
    return shown;
}

void TextLayout::TextBlock::DrawStringBold(Graphics& g, const Font& font, const String& text, float x, float y,
                                           int color) {
    const FontScope scope(g, font);
    g.DrawStringBold(text, x, y, color);
}
