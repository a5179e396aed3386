/*
 * Turns a comma-separated format into changes to the font size, position and anchor of a drawn
 * text. Create refills one shared instance through Init, which resets the fields and then parses
 * each piece by its index. The getters apply what was stored to the value that the caller passes
 * in. A position or anchor that was left out gives that value back unchanged.
 */
#include "framework/text/TextFormat.h"

#include "framework/compat/JFloat.h"
#include "framework/compat/JInteger.h"
#include "framework/util/StringUtil.h"

Ref<TextFormat> TextFormat::textFormat_;

Ref<TextFormat> TextFormat::Create(const String& format) {
    if (!textFormat_) textFormat_ = New<TextFormat>();
    textFormat_->Init(format);
    return textFormat_;
}

void TextFormat::Init(const String& format) {
    *this = {};
    const Array<String> pieces = StringUtil::Split(format, u",", true, false, false);
    for (int i = 0; i < pieces.Length(); ++i) {
        const String piece = pieces[i].Trim();
        if (piece.IsEmpty()) continue;
        switch (i) {
            case 0: font_ = JInteger::ParseInt(piece); break;
            case 1: x_ = ParseExpression(piece); break;
            case 2: y_ = ParseExpression(piece); break;
            case 3: anchor_ = JInteger::ParseInt(piece); break;
            default: break;
        }
    }
}

TextFormat::Expression TextFormat::ParseExpression(const String& piece) {
    Operation operation = Operation::Set;
    switch (piece[0]) {
        case u'+': operation = Operation::Add; break;
        case u'-': operation = Operation::Subtract; break;
        case u'*': operation = Operation::Multiply; break;
        case u'/': operation = Operation::Divide; break;
        default: break;
    }
    // The sign is cut off as the operation, so +1.5 is stored as Add with 15 tenths, and -3 means
    // a shift by 3, not the position -3.
    return {operation, ToInt(JFloat::ParseFloat(piece.Substring(operation == Operation::Set ? 0 : 1)) * 10)};
}

float TextFormat::GetXY(float basis, const std::optional<Expression>& elem) {
    if (!elem) return basis;
    const float value = static_cast<float>(elem->tenths) / 10;
    switch (elem->operation) {
        case Operation::Set: return value;
        case Operation::Add: return basis + value;
        case Operation::Subtract: return basis - value;
        case Operation::Multiply: return basis * value;
        default: return basis / value;
    }
}

int TextFormat::GetAnchor(int anchor) const {
    if (anchor_ == -1) return anchor;
    // Each half is replaced only if the format sets it: 0x11 with a format anchor of 0x02 becomes
    // 0x12.
    for (const int axis : {HORIZONTAL_BITS, VERTICAL_BITS}) {
        if (anchor_ & axis) anchor &= ~axis;
    }
    return anchor | anchor_;
}
