#pragma once

#include <optional>

#include "framework/compat/Types.h"

// Adjusts the size, position and anchor of one drawn text in languages other than Japanese. It is written
// "font,x,y,anchor" with every piece optional: "10,,+1" is a 10-pixel font, one pixel lower.
class TextFormat {
public:
    // The two halves of an anchor.
    static constexpr int HORIZONTAL_BITS = 0x07;
    static constexpr int VERTICAL_BITS = 0x70;

    // Fills the one shared instance, which is therefore valid only until the next call.
    static Ref<TextFormat> Create(const String& format);

    void Init(const String& format);

    // -1 keeps the current size.
    int GetFont() const { return font_; }
    float GetX(float x) const { return GetXY(x, x_); }
    float GetY(float y) const { return GetXY(y, y_); }
    int GetAnchor(int anchor) const;

private:
    enum class Operation { Set, Add, Subtract, Multiply, Divide };
    struct Expression {
        Operation operation = Operation::Set;
        int tenths = 0;
    };

    static Expression ParseExpression(const String& piece);
    static float GetXY(float basis, const std::optional<Expression>& elem);

    static Ref<TextFormat> textFormat_;

    int font_ = -1;
    std::optional<Expression> x_;
    std::optional<Expression> y_;
    int anchor_ = -1;
};
