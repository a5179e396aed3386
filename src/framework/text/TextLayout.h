#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "framework/compat/Types.h"
#include "framework/text/Font.h"

class Graphics;
class TextFormat;
struct Pictograph;

// Translates a text with inline tags, wraps and aligns it in a box, and draws it, revealing it character by character.
// The tags are <co=> colour, <si=> size, <st=> style, <bl=> blink and <bo=> outline, each with a closing tag, and
// <po=> alignment, <pic=> picture and <br>.
class TextLayout {
public:
    static constexpr float UNBOUNDED = -1;
    static constexpr int DEFAULT_CACHE_SIZE = 20;

    // A run of characters in one line that share font, colour, blink and outline.
    class TextBlock {
    public:
        TextBlock(const TextLayout* parent, const Font& font, int color, float x, float y, int blink);

        // Draws at most `len` characters and returns how many of them were this block's.
        int Draw(Graphics& g, float x, float y, float boxY, float boxH, int len) const;
        static void DrawStringBold(Graphics& g, const Font& font, const String& text, float x, float y, int color);
        void Dispose();

        const TextLayout* parent_ = nullptr;
        Font font_;
        int color_ = 0;
        String text_;
        float x_ = 0;
        float y_ = 0;
        int blink_ = 0;  // frames on, then as many off; 0 is steady
        int blinkCnt_ = 0;
        float width_ = 0;
        bool isPictograph_ = false;
        Array<String> pictographParam_;
        int start_ = -1;  // in the translated text
        int length_ = 0;
        std::optional<int> borderColor_;

    private:
        bool IsVisible(float y, float boxY, float boxH) const;
    };

    TextLayout();
    TextLayout(bool autoScale, bool localizeFontEnable);
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    void Init();
    void Dispose();

    // These take effect with the next SetText.
    void SetSize(float w, float h);
    void SetColor(int color) { color_ = color; }
    void SetAnchor(int anchor) { anchor_ = anchor; }
    void SetLineSpace(int lineSpace) { lineSpace_ = lineSpace; }
    void SetGraphicsScale(float scaleRatio) { scaleRatio_ = scaleRatio; }
    void SetFontSize(int size);
    // In thousandths of a character per 50 ms.
    void SetSpeed(int speed);

    // Nothing of the text shows until Frame or Flush.
    void SetText(const String& text);

    const String& GetText() const { return text_; }
    int GetHeight() const;
    float GetTextWidthF() const { return textWidth_; }
    int GetLineHeight() const;
    int GetLineSpace() const { return lineSpace_; }
    int GetLineStep() const { return GetLineHeight() + lineSpace_; }
    int GetRenderingFontSize() const;

    void Frame();
    void Flush();
    bool IsEnd() const;

    void Draw(Graphics& g, float dx, float dy, int scrollV = 0);

    // One-shot forms in the context's font. Their layouts are cached.
    static void Draw(Graphics& g, const String& text, float x, float y, int color, int anchor);
    static void Draw(const Ref<TextFormat>& lf, Graphics& g, const String& text, float x, float y, int color,
                     int anchor);
    static void Draw(Graphics& g, const String& text, float x, float y, float w, float h, int color, int lineSpace,
                     int anchor);
    static void Draw(const Ref<TextFormat>& lf, Graphics& g, const String& text, float x, float y, float w, float h,
                     int color, int lineSpace, int anchor);
    static float StringWidthF(const Ref<TextFormat>& lf, const Font& font, const String& text);

    static Ref<TextLayout> SearchCache(const String& text, float w, float h, int color, int lineSpace, int anchor,
                                       int font, float scaleRatio);
    static void AddCache(const Ref<TextLayout>& lay);
    static void ClearCache();

    static Ref<const Pictograph> GetPictograph(const String& key);
    static void SetPictographVisible(bool visible) { pictographVisible_ = visible; }
    static bool IsPictographVisible() { return pictographVisible_; }
    static String RemoveColorTag(const String& text);

    std::vector<TextBlock> textBlocks_;
    Font font_;
    int color_ = 0;
    String text_;  // untranslated
    size_t textHashCode_ = 0;
    int length_ = 0;  // characters to reveal
    float width_ = UNBOUNDED;
    float height_ = UNBOUNDED;
    int pos_ = 0;  // thousandths of a character revealed
    int speed_ = 0;
    int64_t beginTime_ = 0;  // 0 until the reveal starts
    int lineSpace_ = 0;
    int anchor_ = 0;
    float textWidth_ = 0;
    int frame_ = 0;
    int draw_ = 0;
    bool autoScale_ = false;  // shrink the font until the text fits
    float scaleRatio_ = 100;  // the graphics scale that the blocks were built for
    bool multiLine_ = true;
    bool localizeFontEnable_ = false;
    bool adjustFontSize_ = false;
    bool overArea_ = false;

private:
    class Builder;

    static Ref<TextLayout> GetOneShot(const String& text, float w, float h, int color, int lineSpace, int anchor,
                                      int font, float scaleRatio);

    void BuildToFit();
    void ShrinkToFit();
    bool ShrinkOneStep();
    void _makeTextBlocks();
    bool ReachesOutsideBox() const;
    void Rescale(float scaleRatio);
    void DrawBlocks(Graphics& g, float dx, float dy, int scrollV) const;

    static std::map<String, Ref<const Pictograph>> pictographList_;
    static inline bool pictographVisible_ = true;
    static FixedArray<Ref<TextLayout>, DEFAULT_CACHE_SIZE> cache_;
    static inline int cachePointer_ = 0;
};
