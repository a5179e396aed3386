// The formulas with which a pack builds one translation from others.
#include "framework/compat/JInteger.h"
#include "framework/text/LanguagePack.h"
#include "framework/text/TextScanner.h"

namespace language_files {
namespace {

// Formulas that each repeat the one before would otherwise double a text until memory runs out.
constexpr int LONGEST_RESULT = 8192;

// The digits of the first "#" that has any; empty when there is none.
String FirstReference(std::u16string_view text) {
    for (TextScanner scanner(text); scanner.TakeUntil(u"#");) {
        const std::u16string_view digits = scanner.TakeWhile(TextScanner::IsDigit);
        if (!digits.empty()) return String(digits);
    }
    return {};
}

// The number in a formula that does nothing but name a record.
std::optional<int> PureReference(const String& formula) {
    TextScanner scanner(formula);
    for (const char16_t* mark : {u"=", u"#"}) {
        scanner.SkipSpace();
        if (!scanner.Take(mark)) return std::nullopt;
    }
    const String digits(scanner.TakeWhile(TextScanner::IsDigit));
    scanner.SkipSpace();
    if (digits.IsEmpty() || !scanner.AtEnd()) return std::nullopt;
    return JInteger::ParseInt(digits);
}

// "text,start" or "text,start,length". The start counts from 1, or back from the end when it is negative; a negative
// length stops that far before the end.
String EvaluateMid(const String& arguments, const Language::Records& records) {
    Vector<String> parts = SplitAt(arguments, u',');
    if (parts.Size() < 2) throw FormatException(Concat(u"MID needs a start: ", arguments));
    for (String& part : parts) part = part.Trim();

    const String reference = FirstReference(parts[0]);
    const auto record = reference.IsEmpty() ? nullptr : FindRecord(records, JInteger::ParseInt(reference));
    const String& text = record && !record->To->IsEmpty() ? (*record->To)[0] : parts[0];

    const int start = JInteger::ParseInt(parts[1]) + (parts[1].StartsWith(u"-") ? text.Length() : -1);
    int end = text.Length();
    if (parts.Size() > 2) end = JInteger::ParseInt(parts[2]) + (parts[2].StartsWith(u"-") ? text.Length() : start);
    if (start < 0 || end < start || end > text.Length()) {
        throw ArgumentOutOfRangeException(Concat(u"MID reaches outside its text: ", arguments));
    }
    return text.Substring(start, end);
}

// Whatever completes no term is dropped.
String EvaluateTerms(const String& formula, const Language::Records& records) {
    enum class Term { None, Text, Mid };
    TextScanner scanner(formula);
    scanner.SkipSpace();
    scanner.TakeWhile([](char16_t c) { return c == u'='; });

    String result;
    String token;
    Term term = Term::None;
    for (const char16_t c : scanner.Rest()) {
        if (token.IsEmpty() && (c == u' ' || c == u'\u3000')) continue;
        token += c;
        if (term == Term::None) {
            if (token == u"&") term = Term::Text;
            if (token.Length() == 3 && token.ToUpper() == u"MID") term = Term::Mid;
            if (term != Term::None) token = {};
        } else if (token.Length() > 1 && c == (term == Term::Text ? u'\'' : u')')) {
            const String content = TrimCharacters(token.Trim(), u"()'\"");
            result += term == Term::Text ? content : EvaluateMid(content, records);
            if (result.Length() > LONGEST_RESULT) throw FormatException(u"A formula gives a text that is too long.");
            term = Term::None;
            token = {};
        }
    }
    return result;
}

void EvaluateRecord(Language::LangPackRecord& record, const Language::Records& records) {
    const Ref<Vector<String>> texts = record.To;
    for (String& text : *texts) {
        if (!IsFormula(text)) continue;
        if (const std::optional<int> id = PureReference(text)) {
            if (const auto other = FindRecord(records, *id)) record.To = other->To;
            return;
        }
        text = EvaluateTerms(text, records);
    }
}

}  // namespace

bool IsFormula(const String& text) {
    TextScanner scanner(text);
    scanner.SkipSpace();
    return scanner.Take(u"=") && !FirstReference(scanner.Rest()).IsEmpty();
}

void EvaluateFormulas(const Language::Records& records) {
    for (const auto& record : records) {
        if (record) EvaluateRecord(*record, records);
    }
}

}  // namespace language_files
