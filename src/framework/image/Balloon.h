#pragma once

#include "framework/compat/Types.h"
#include "framework/graphics/Rectangle.h"
#include "platform/Geometry.h"

class Graphics;
class Seb;

// One line of text in a speech balloon, as a value. Drawn into an image, it waits until that image reaches the screen.
class Balloon {
public:
    static constexpr int COLOR_BLUE = static_cast<int>(0xFF0C45FB);
    static constexpr int COLOR_RED = static_cast<int>(0xFFFF3838);
    static constexpr int COLOR_BLACK = static_cast<int>(0xFF1E1E1E);
    static constexpr int COLOR_SHADOW = static_cast<int>(0xFFACACAC);

    Balloon(const String& text, int color) { Init(text, color); }
    Balloon(const Balloon& balloon) { Init(balloon); }
    Balloon& operator=(const Balloon&) = delete;
    void Init(const String& text, int color);
    void Init(const Balloon& from);

    const String& GetText() const { return text_; }
    // Stores the translation.
    void SetText(const String& text);
    int GetTextColor() const { return textColor_; }
    void SetTextColor(int color) { textColor_ = color; }
    float GetScale() const { return scale_; }
    void SetScale(float scale) { scale_ = scale; }
    // The pieces of the frame; null for a balloon without one.
    const Ref<Seb>& GetSeb() const { return seb_; }
    void SetSeb(const Ref<Seb>& seb) { seb_ = seb; }
    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    void SetClip(int x, int y, int width, int height);

    // (x, y) is the tip of the tail. `matrix` maps the clip into drawing coordinates.
    void Draw(Graphics& g, float x, float y, const platform::Matrix4& matrix = {});
    // Tiles the first layer's sprite over a rectangle; a side of -1 is the sprite's own.
    static void DrawRepeat(Graphics& g, float x, float y, int width, int height, Seb& seb, int frame);

    float scale2_ = 1;  // the scale of the image that a waiting balloon is drawn from

private:
    struct Layout;

    bool IsTagged() const { return text_.Contains(u'<'); }
    void Queue(Graphics& g, float x, float y) const;
    Layout Measure(int textWidth) const;
    RectangleF ClipRegion(const Layout& layout, float x, float y, const platform::Matrix4& matrix) const;
    void DrawFrame(Graphics& g, const Layout& layout) const;
    void DrawText(Graphics& g, const Layout& layout) const;

    String text_;
    int textColor_ = COLOR_BLACK;
    float scale_ = 1;
    Ref<Seb> seb_;
    int fontSize_ = 9;
    int shadowColor_ = COLOR_SHADOW;
    RectangleF clip_;  // NaN on an axis that is not clipped
    bool isClip_ = false;
};
