// Cuts a tagged text into blocks and places them.
#include <algorithm>

#include "framework/compat/JInteger.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/text/Language.h"
#include "framework/text/TextFormat.h"
#include "framework/text/TextLayout.h"
#include "framework/text/TextScanner.h"
#include "framework/util/StringUtil.h"

namespace {

enum class Tag { Color, EndColor, Size, EndSize, Style, EndStyle, Blink, EndBlink, Align, Picture, Border, EndBorder };

// In the order of Tag. A value stands between "=" and ">".
constexpr FixedArray<std::u16string_view, 12> TAG = {u"<co=>", u"</co>", u"<si=>", u"</si>",  u"<st=>", u"</st>",
                                                     u"<bl=>", u"</bl>", u"<po=>", u"<pic=>", u"<bo=>", u"</bo>"};
constexpr int LONGEST_TAG = 32;  // from "<" to ">"

// The tags that the measuring of a word passes over.
constexpr FixedArray<std::u16string_view, 7> TAGS_IN_WORDS = {u"<co=", u"<si=", u"<st=", u"<po=",
                                                              u"<bl=", u"</",   u"<br>"};

std::optional<Tag> IdentifyTag(std::u16string_view written) {
    for (int i = 0; i < TAG.Length(); ++i) {
        const std::u16string_view opening = TAG[i].substr(0, TAG[i].size() - 1);
        if (opening.ends_with(u'=') ? written.starts_with(opening) : written == TAG[i]) return static_cast<Tag>(i);
    }
    return std::nullopt;
}

// Texts come from downloaded packs too, so a value that cannot be read is 0 and never an error.
int ParseNumber(const String& value) {
    return JInteger::TryParseInt(value).value_or(0);
}

int ParseHex(const String& value) {
    const String digits = value.Trim().ToLower();
    const auto isHex = [](char16_t c) { return TextScanner::IsDigit(c) || (c >= u'a' && c <= u'f'); };
    if (digits.IsEmpty() || digits.Length() > 8 || !std::ranges::all_of(digits, isHex)) return 0;
    return JInteger::ParseInt(digits, 16);
}

// "3366ff" or "60,100,200".
int ParseColor(const String& value) {
    if (!value.Contains(u',')) return Graphics::BLACK | ParseHex(value);
    const Vector<String> components = SplitAt(value, u',');
    int rgb = 0;
    for (int i = 0; i < std::min(components.Size(), 3); ++i) {
        const std::optional<int> component = JInteger::TryParseInt(components[i].Trim());
        if (!component) return Graphics::BLACK;
        rgb |= *component << (16 - 8 * i);
    }
    return Graphics::BLACK | rgb;
}

// Where something of the given extent starts along one side of a box, or around the origin when that is unbounded.
float AlignedStart(float box, float extent, bool centred, bool atEnd) {
    const float room = (box == TextLayout::UNBOUNDED ? 0 : box) - extent;
    return atEnd ? room : centred ? room * 0.5f : 0;
}

// Keeps the measuring from translating, or laying out, a text for the second time.
class RawMeasuringScope {
public:
    RawMeasuringScope() { Font::LT_DISABLE_TEXTLAYOUT = true; }
    ~RawMeasuringScope() { Font::LT_DISABLE_TEXTLAYOUT = false; }

private:
    const AutoTextLayoutScope plainText_{false};
};

}  // namespace

// One pass over a layout's text. The platform does not kern, so a run is as wide as its characters together and each
// is measured by itself.
class TextLayout::Builder {
public:
    Builder(const TextLayout& layout, const Font& baseFont)
        : layout_(layout),
          baseFont_(baseFont),
          text_(Language::TranslateText(layout.text_, true).Replace(u"<br>", u"\n")),
          font_(baseFont.Clone()),
          color_(layout.color_),
          horizontal_(layout.anchor_ & TextFormat::HORIZONTAL_BITS),
          vertical_(layout.anchor_ & TextFormat::VERTICAL_BITS),
          wrapAtSpaces_(!japaneseStyle_ && layout.multiLine_ && text_.Contains(u' ')),
          lineHeight_(baseFont.GetHeight()) {
        font_.AdjustFontSize(layout.scaleRatio_);
    }

    std::vector<TextBlock> Build() {
        for (int i = 0; i < text_.Length();) {
            const int taken = text_[i] == u'<' ? ReadTag(i) : 0;
            i += taken > 0 ? taken : AddCharacter(i);
        }
        PlaceLine();

        const float height = lineTop_ + static_cast<float>(lineHeight_);
        float top = AlignedStart(layout_.height_, height, vertical_ == Graphics::ANCHOR_MIDDLE,
                                 vertical_ == Graphics::ANCHOR_BOTTOM);
        if (layout_.height_ != UNBOUNDED) top = std::max(top, 0.0f);
        for (TextBlock& block : blocks_) {
            block.y_ += top;
            if (block.start_ != -1) block.text_ = text_.Substring(block.start_, block.start_ + block.length_);
        }
        return std::move(blocks_);
    }

    float WidestLine() const { return widestLine_; }

private:
    // Returns how many units it took: none when the "<" is an ordinary character.
    int ReadTag(int at) {
        const int end = text_.IndexOf(u'>', at);
        if (end < 0) return 0;
        if (end - at > LONGEST_TAG) {
            blockDue_ = true;
            return 1;
        }
        const String written = text_.Substring(at, end + 1);
        const std::optional<Tag> tag = IdentifyTag(written);
        if (!tag) return 0;
        blockDue_ = true;
        ApplyTag(*tag, written.Substring(written.IndexOf(u'=') + 1, written.Length() - 1));
        return written.Length();
    }

    void ApplyTag(Tag tag, const String& value) {
        const int number = ParseNumber(value);
        switch (tag) {
            case Tag::Color: color_ = ParseColor(value); break;
            case Tag::EndColor: color_ = layout_.color_; break;
            case Tag::Size: font_.SetSize(std::max(number, 0), true); break;
            case Tag::EndSize: font_.SetSize(baseFont_.GetSize(), true); break;
            case Tag::Style: font_.SetStyle(IsIndexOf(number, Font::STYLE.Length()) ? number : 0); break;
            case Tag::EndStyle: font_.SetStyle(baseFont_.GetStyle()); break;
            case Tag::Blink: blink_ = number; break;
            case Tag::EndBlink: blink_ = 0; break;
            case Tag::Align: Align(value); break;
            case Tag::Picture: AddPictograph(value); break;
            case Tag::Border: borderColor_ = ParseColor(value); break;
            case Tag::EndBorder: borderColor_.reset(); break;
        }
    }

    // Of two letters for one direction, the one tested later wins.
    void Align(const String& letters) {
        if (letters.Contains(u'l')) horizontal_ = Graphics::ANCHOR_LEFT;
        if (letters.Contains(u'c')) horizontal_ = Graphics::ANCHOR_CENTER;
        if (letters.Contains(u'r')) horizontal_ = Graphics::ANCHOR_RIGHT;
        if (letters.Contains(u't')) vertical_ = Graphics::ANCHOR_TOP;
        if (letters.Contains(u'm')) vertical_ = Graphics::ANCHOR_MIDDLE;
        if (letters.Contains(u'b')) vertical_ = Graphics::ANCHOR_BOTTOM;
        lineTop_ = 0;
    }

    // No pictograph is ever registered, so the block takes a step of the reveal and no room.
    void AddPictograph(const String& parameters) {
        TextBlock& picture = blocks_.emplace_back(&layout_, font_, color_, 0, 0, blink_);
        picture.isPictograph_ = true;
        picture.pictographParam_ = StringUtil::Split(parameters, u",");
        StartBlock();
    }

    void StartBlock() {
        blocks_.emplace_back(&layout_, font_, color_, 0, 0, blink_).borderColor_ = borderColor_;
        blockDue_ = false;
    }

    // 2 for a surrogate pair, which is measured and wrapped as one.
    int UnitsAt(int at) const {
        const bool pair =
            at + 1 < text_.Length() && (text_[at] & 0xFC00) == 0xD800 && (text_[at + 1] & 0xFC00) == 0xDC00;
        return pair ? 2 : 1;
    }

    float WidthAt(int at) const { return font_.StringWidthF(text_.Substring(at, at + UnitsAt(at))); }

    bool Overflows(float width) const { return layout_.width_ != UNBOUNDED && pen_ + width > layout_.width_; }

    // Returns how many units it took.
    int AddCharacter(int at) {
        constexpr char16_t FIRST_JOINABLE = 256;
        const char16_t c = text_[at];
        const bool control = c == u'\n' || c == u'\r';
        float advance = control ? 0 : WidthAt(at);
        // A mark such as a Thai vowel sits on the character before it.
        const bool joined = advance == 0 && at > 0 && c >= FIRST_JOINABLE && text_[at - 1] >= FIRST_JOINABLE;
        if (joined) blockDue_ = true;

        bool breaks = c == u'\n' || (layout_.multiLine_ && !joined && Overflows(advance));
        if (c != u' ' && atWordStart_ && wrapAtSpaces_) breaks |= MustWrapWord(at);
        if (c == u' ' && !japaneseStyle_) {
            atWordStart_ = true;
            if (breaks) advance = 0;
        }
        if (breaks) BreakLine();
        if (joined || advance > 0) Append(at, advance);
        return UnitsAt(at);
    }

    bool MustWrapWord(int at) {
        atWordStart_ = false;
        if (layout_.width_ == UNBOUNDED || !Overflows(WordWidth(at))) return false;
        // A text whose very first word is too wide is not one that spaces can wrap.
        if (at == 0) wrapAtSpaces_ = false;
        return at > 0;
    }

    float WordWidth(int at) const {
        float width = 0;
        while (at < text_.Length() && text_[at] != u' ' && text_[at] != u'\n') {
            const std::u16string_view rest = text_.View().substr(at);
            const auto opens = [&](std::u16string_view tag) { return rest.starts_with(tag); };
            const bool isTag = text_[at] == u'<' && std::ranges::any_of(TAGS_IN_WORDS, opens);
            if (const int tagEnd = isTag ? text_.IndexOf(u'>', at) : -1; tagEnd >= 0) {
                at = tagEnd + 1;
            } else {
                width += WidthAt(at);
                at += UnitsAt(at);
            }
        }
        return width;
    }

    void Append(int at, float advance) {
        if (blockDue_) StartBlock();
        TextBlock& block = blocks_.back();
        if (block.start_ == -1) block.start_ = at;
        block.length_ = at + UnitsAt(at) - block.start_;
        block.width_ += advance;
        pen_ += advance;
        widestLine_ = std::max(widestLine_, pen_);
        lineHeight_ = std::max(lineHeight_, font_.GetHeight());
    }

    void BreakLine() {
        PlaceLine();
        lineTop_ += static_cast<float>(layout_.lineSpace_ + lineHeight_);
        lineHeight_ = font_.GetHeight();
        pen_ = 0;
        blockDue_ = true;
    }

    void PlaceLine() {
        float x = AlignedStart(layout_.width_, pen_, horizontal_ == Graphics::ANCHOR_CENTER,
                               horizontal_ == Graphics::ANCHOR_RIGHT);
        for (; placed_ < blocks_.size(); ++placed_) {
            TextBlock& block = blocks_[placed_];
            block.x_ = x;
            block.y_ = lineTop_ + static_cast<float>((lineHeight_ - block.font_.GetHeight()) / 2);
            x += block.width_;
        }
    }

    const TextLayout& layout_;
    const Font baseFont_;
    const String text_;
    const bool japaneseStyle_ = Language::IsJapaneseStyleTextLayout();

    // What the tags so far have set.
    Font font_;
    int color_ = 0;
    std::optional<int> borderColor_;
    int blink_ = 0;
    int horizontal_ = 0;
    int vertical_ = 0;

    std::vector<TextBlock> blocks_;
    size_t placed_ = 0;  // the blocks of the finished lines
    bool blockDue_ = true;
    bool wrapAtSpaces_ = false;
    bool atWordStart_ = true;
    int lineHeight_ = 0;
    float lineTop_ = 0;
    float pen_ = 0;
    float widestLine_ = 0;
};

void TextLayout::_makeTextBlocks() {
    Font baseFont = font_;
    const bool shrink = localizeFontEnable_ && font_.IsNeedLocalizeScale();
    if (shrink) baseFont.SetSize(font_.GetLocalizeScale(), true);
    // The blocks are drawn at the size that they are given here, so measuring must not shrink them again.
    const LocalizeSettingScope settled(false);
    const RawMeasuringScope raw;

    textBlocks_.clear();
    textWidth_ = 0;
    if (!text_.IsEmpty()) {
        Builder builder(*this, baseFont);
        textBlocks_ = builder.Build();
        textWidth_ = builder.WidestLine();
    }
    overArea_ = ReachesOutsideBox();
}

bool TextLayout::ReachesOutsideBox() const {
    // Aligning a line at the right edge can put it past it by a rounding error.
    constexpr float ROUNDING = 0.001f;
    if (width_ == UNBOUNDED) return false;
    return std::ranges::any_of(textBlocks_, [this](const TextBlock& block) {
        return block.x_ + block.width_ > width_ + ROUNDING ||
               (height_ != UNBOUNDED && block.y_ + static_cast<float>(block.font_.GetHeight()) > height_);
    });
}
