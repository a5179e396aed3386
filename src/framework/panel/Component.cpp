/*
 * Translates label and button texts at construction, so the form already holds translated strings;
 * the box text is not translated.
 */
#include "framework/panel/Component.h"

#include "framework/text/Language.h"

Label::Label(const String& text) : text_(Language::TranslateText(text, true)) {}

TextBox::TextBox(const String& text, int columns, int /*rows*/, int /*mode*/)
    : text_(text.Replace(u"\b", u"")), columns_(columns) {}

Button::Button(const String& label) : label_(Language::TranslateSoftLabel(Language::TranslateText(label, true))) {}
