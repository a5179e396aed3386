/*
 * Translates a text through Language first, then through TRANSLATE_TABLE, and returns it unchanged
 * when neither has it.
 */
#include "game/system/TavroText.h"

#include "framework/text/Language.h"
#include "framework/util/StringUtil.h"

namespace {

String WithBreakTags(const String& text) {
    return text.Replace(u"\n", u"<br>");
}

}  // namespace

String TavroText::LT(const String& text) {
    const String translated = Language::TranslateText(text, true);
    // Getting the same text back counts as not found, except in Japanese, where the table is not
    // consulted.
    if (translated != text || Language::Japanese()) return translated;
    for (const Array<String>& row : TRANSLATE_TABLE) {
        if (row.Length() >= 2 && WithBreakTags(row[0]) == WithBreakTags(text)) return WithBreakTags(row[1]);
    }
    return text;
}

String TavroText::LT(const String& text, const String& arg) {
    return StringUtil::Replace(LT(text), arg);
}

String TavroText::LT(const String& text, int arg) {
    return LT(text, Concat(arg));
}
