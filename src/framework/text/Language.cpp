// The current language, and the lookup that every drawn text passes through.
#include "framework/text/Language.h"

#include "framework/cfg/Config.h"
#include "framework/compat/JLocale.h"
#include "framework/text/TextScanner.h"
#include "framework/text/TextTable.h"
#include "framework/util/StringUtil.h"

namespace {

// Decides the language index and turns source texts into that language. TranslateText brings a
// text into the spelling of the table keys, then holds tableLock_ while looser keys are tried: the
// whole text, line breaks as br tags, closing tags cut off, TAB-separated pieces. FindText
// searches the loaded table, then the built-in one, then the soft labels. Lookups return pointers
// into the tables, so a result has to be copied before the lock goes.
constexpr const char16_t* TAB_IN_KEY = u"¥t";

// The predicate takes digits and capitals as a colour value, so FF8000 is written back as ff8000
// and the keys need one spelling.
String LowerColorTags(const String& text) {
    return RewriteColorTags(
        text, [](char16_t c) { return TextScanner::IsDigit(c) || TextScanner::IsUpper(c); },
        [](const String& value) { return Concat(u"<co=", value.ToLower(), u'>'); });
}

// The length of the closing tag that the text ends with, or 0.
size_t TrailingCloseTagLength(std::u16string_view text) {
    const size_t start = text.ends_with(u'>') ? text.rfind(u"</") : text.npos;
    if (start == text.npos) return 0;
    TextScanner tag(text.substr(start + 2));
    // The tag name must be lower-case letters that run right up to the final bracket. For "Go"
    // plus a closing co tag this gives 7 - 2 = 5.
    return !tag.TakeWhile(TextScanner::IsLower).empty() && tag.Rest() == u">" ? text.size() - start : 0;
}

}  // namespace

int Language::Get() {
    if (const int forced = priorityLanguage_; forced != UNDECIDED) return forced;
    if (language_ == UNDECIDED) {
        language_ = Config::LANGUAGE != UNDECIDED ? Config::LANGUAGE : Get(JLocale::GetDefault());
    }
    return language_;
}

int Language::Get(const JLocale& locale) {
    if (const int forced = priorityLanguage_; forced != UNDECIDED) return forced;
    return locale == JLocale::JAPAN || locale == JLocale::JAPANESE ? JAPANESE : ENGLISH;
}

String Language::GetLanguageCode() {
    // The index tells just Japanese from English, so a pack's own code has to come first.
    if (!langPackCode_.IsEmpty()) return langPackCode_;
    return Japanese() ? JAPANESE_CODE : ENGLISH_CODE;
}

bool Language::IsJapaneseStyleTextLayout() {
    const String code = GetLanguageCode().ToLower();
    return code.StartsWith(u"ja") || code.StartsWith(u"zh") || code.StartsWith(u"th") || code.StartsWith(u"ar");
}

String Language::TranslateText(const String& text, bool tabCheck) {
    // From here on source replaces text, and it is also what an untranslated call returns:
    // backslashes come back as yen signs and colour values in lower case.
    String source = text.Contains(u'\\') ? text.Replace(u"\\", u"¥") : text;
    if (source.Contains(DO_NOT_TRANSLATE)) return source.Replace({&DO_NOT_TRANSLATE, 1}, u"");
    if (source.Contains(u'<')) source = LowerColorTags(source);

    const auto lock = LockTables();
    std::optional<String> result;
    if (source.Contains(u'\t')) {
        result = TranslateWithTabs(source, tabCheck);
    } else {
        result = _translateText(source);
        if (!result && source.Contains(u'\n')) {
            // The two-character break goes first; otherwise its carriage return would stay behind
            // in the key.
            result = _translateText(source.Replace(u"\r\n", u"<br>").Replace(u"\n", u"<br>"));
        }
    }
    return std::move(result).value_or(std::move(source));
}

String Language::LT(const String& text, const String& arg) {
    String translated = TranslateText(text, true);
    if (arg.IsEmpty()) return translated;
    return StringUtil::Replace(translated, arg);
}

String Language::TranslateSoftLabel(const String& softlabel) {
    const auto lock = LockTables();
    const String* label = FindSoftLabel(softlabel);
    return label ? *label : softlabel;
}

std::unique_lock<std::mutex> Language::LockTables() {
    // Deciding the language may wait for the UI thread, which must not find the tables locked meanwhile.
    Get();
    return std::unique_lock(tableLock_);
}

// For A, TAB, B the key is A¥tB. If that is unknown and just A has a translation X, tabCheck gives
// X, TAB, B. The joined pieces are returned even when none was translated.
std::optional<String> Language::TranslateWithTabs(const String& text, bool tabCheck) {
    const String key = text.Replace(u"\t", TAB_IN_KEY);
    std::optional<String> whole = _translateText(key);
    if (!whole) whole = _translateText(key.Replace(u"\n", u"<br>"));
    if (whole) return whole->Replace(TAB_IN_KEY, u"\t");
    if (!tabCheck) return std::nullopt;

    Vector<String> pieces;
    for (const String& piece : StringUtil::Split(text, u"\t")) pieces.Add(_translateText(piece).value_or(piece));
    return JoinWith(pieces, u'\t');
}

// A key may lack the closing tags that the drawn text ends with.
std::optional<String> Language::_translateText(std::u16string_view text) {
    // rest stays a prefix of text, so substr(rest.size()) is exactly what was cut off. "Go" with
    // closing b and co tags has 11 characters; the passes try 11, 6 and 2, and the last 9 are put
    // back behind the translation.
    for (std::u16string_view rest = text;;) {
        if (std::optional<String> result = _translateText2(rest)) {
            *result += text.substr(rest.size());
            return result;
        }
        const size_t tagLength = TrailingCloseTagLength(rest);
        if (tagLength == 0) return std::nullopt;
        rest.remove_suffix(tagLength);
    }
}

std::optional<String> Language::_translateText2(std::u16string_view text) {
    const std::u16string_view prefix = LeadingPositionTag(text);
    const std::u16string_view key = text.substr(prefix.size());
    const String* translation = FindText(key);
    // An identical translation counts as none, so that the caller goes on to a looser key.
    if (!translation || translation->View() == key) return std::nullopt;
    return Concat(prefix, *translation);
}

const String* Language::FindText(std::u16string_view key) {
    if (const TextTable::Row* row = textTable_ ? textTable_->Find(key) : nullptr) return &(*row)[TextTable::TEXT];
    if (!Japanese()) {
        // A failure is swallowed and the search goes on with the soft labels; while the table is
        // still null, the next lookup builds it again.
        try {
            if (!builtInTextTable_) BuildBuiltInTextTable();
            if (const String* text = FindBuiltIn(*builtInTextTable_, key)) return text;
        } catch (const std::exception& e) {
            Swallow(e);
        }
    }
    return FindSoftLabel(key);
}

const String* Language::FindSoftLabel(std::u16string_view key) {
    if (key.empty()) return nullptr;
    if (const TextTable::Row* row = softlabelTable_ ? softlabelTable_->Find(key) : nullptr) {
        return &(*row)[TextTable::TEXT];
    }
    if (Japanese()) return nullptr;
    if (!builtInSoftlabelTable_) builtInSoftlabelTable_ = New<TextTable>(BUILTIN_SOFTLABEL_TABLE);
    return FindBuiltIn(*builtInSoftlabelTable_, key);
}

const String* Language::FindBuiltIn(const TextTable& table, std::u16string_view key) {
    const TextTable::Row* row = table.Find(key);
    if (!row) return nullptr;
    if (langPackRecords_ && row->Length() > TextTable::PACK_TEXT) return &(*row)[TextTable::PACK_TEXT];
    const int language = Get();
    return &(*row)[IsIndexOf(language, row->Length()) ? language : TextTable::TEXT];
}
