/*
 * Turns the text of templates and language packs into records that sit in a list at the index of
 * their own number, with nulls in the gaps. The line readers in language_files cut the text into
 * fields first. From these, ReadTemplate builds records with source texts and positions, and
 * ReadLangPackRecords builds records that hold translations alone. The remaining helpers load
 * packaged files and take names and language codes apart.
 */
#include "framework/text/LanguagePack.h"

#include "framework/compat/JInteger.h"
#include "framework/io/Storage.h"
#include "framework/text/TextScanner.h"
#include "framework/util/StringUtil.h"

namespace {

constexpr int RECORD_BLOCK = 512;
// The list of records is as long as the highest number, so a damaged number must not decide its size.
constexpr int RECORD_LIMIT = 1'000'000;

String Unquote(std::u16string_view field) {
    if (!field.starts_with(u'"') || !field.ends_with(u'"')) return String(field);
    // A lone mark both starts and ends the field, so without this check it would pass for an empty
    // text.
    if (field.size() == 1) throw FormatException(u"The language pack has a field that is only a quotation mark.");
    return String(field.substr(1, field.size() - 2));
}

// Lengthens the list in steps of `block` until it has a place for the number.
Ref<Language::LangPackRecord>& SlotOf(Language::Records& records, int id, int block) {
    if (!IsIndexOf(id, RECORD_LIMIT)) throw FormatException(Concat(u"There can be no record number ", id, u'.'));
    // With a block of 512, number 600 gives 600 / 512 + 1 = 2 blocks, or 1024 places. Growing can
    // move the elements, so a returned reference must not be kept across calls.
    if (id >= records.Size()) records.List().resize(static_cast<size_t>(id / block + 1) * block);
    return records[id];
}

}  // namespace

Language::LangPackRecord::LangPackRecord(int id, String file, const std::optional<String>& text)
    : Id(id), File(std::move(file)) {
    if (text) From.Add(*text);
}

Language::NameElement::NameElement(String id, const String& src) : Id(std::move(id)) {
    // "Sword+2" gives the text "Sword" and the footer "+2"; a name of digits alone leaves the text
    // empty.
    int end = src.Length();
    while (end > 0 && !IsLocalize(src[end - 1])) --end;
    Text = src.Substring(0, end);
    Footer = src.Substring(end);
}

bool Language::NameElement::IsLocalize(char16_t c) {
    return c != u'+' && c != u'-' && !TextScanner::IsDigit(c) && (c < u'Ⅰ' || c > u'Ⅹ');
}

Language::RecordsByFile Language::ReadTemplate(const Bytes& bin, Records& records) {
    return ReadTemplate(StringUtil::GetString(bin).Replace(u"\r", u""), records);
}

// The list and the returned map share their records, so a translation put into a record through
// one is seen through the other.
Language::RecordsByFile Language::ReadTemplate(const String& templateSource, Records& records) {
    RecordsByFile byFile;
    records.Clear();
    Ref<LangPackRecord> last;
    for (const language_files::TemplateLine& line : language_files::ReadTemplateLines(templateSource)) {
        const String id = line.id.Trim();
        if (id.IsEmpty()) {
            if (last) last->From.Add(line.text);
            continue;
        }
        last = New<LangPackRecord>(JInteger::ParseInt(id), line.file.ToLower(), line.text);
        for (const String& position : SplitAt(line.positions.Trim(), u'&')) {
            const Vector<String> numbers = SplitAt(position, u'-');
            last->AddPosition(JInteger::ParseInt(numbers[0]), JInteger::ParseInt(numbers[1]));
        }
        SlotOf(records, last->Id, RECORD_BLOCK) = last;
        byFile[last->File].Add(last);
    }
    return byFile;
}

Language::Records Language::ReadLangPackRecords(const String& langSource) {
    Records records;
    Ref<LangPackRecord> current;
    for (const language_files::PackLine& line : language_files::ReadPackLines(langSource)) {
        if (const std::optional<int> id = line.RecordNumber()) {
            Ref<LangPackRecord>& slot = SlotOf(records, *id, 1);
            // A number that comes up again keeps its record, and the new text goes behind the
            // earlier ones.
            if (!slot) slot = New<LangPackRecord>(*id, String(), std::nullopt);
            current = slot;
            current->To->Add(line.value);
        } else if (line.key.IsEmpty() && current) {
            current->To->Add(line.value);
        }
    }
    return records;
}

namespace language_files {

Bytes Require(const String& name) {
    Bytes bytes = Storage::Read(Storage::MEDIA_ASSETS, false, name);
    if (!bytes) throw IOException(Concat(u"The packaged file \"", name, u"\" is missing."));
    return bytes;
}

String DecodeUtf8(const Bytes& bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.begin()), bytes.Length());
    // Left in place, the mark would become part of the first line's key.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return String::FromUtf8(text);
}

String CleanCode(const String& value) {
    return KeepOnly(value, [](char16_t c) { return TextScanner::IsLetter(c) || c == u'-'; });
}

String LanguageOf(const String& code) {
    // Without a hyphen find gives npos, and substr then takes the whole code.
    return String(code.View().substr(0, code.View().find(u'-')));
}

std::optional<int> PackLine::RecordNumber() const {
    return key.StartsWith(u"#") ? JInteger::TryParseInt(key.Substring(1)) : std::nullopt;
}

// Cuts at the first comma, so a value may hold commas itself. A line without a comma is skipped,
// unless it is the last one, which makes the whole read fail.
Vector<PackLine> ReadPackLines(const String& text) {
    Vector<PackLine> lines;
    bool endsWithEntry = true;
    for (TextScanner scanner(text); !scanner.AtEnd();) {
        TextScanner line(scanner.TakeLine());
        const auto key = line.TakeUntil(u",");
        endsWithEntry = key.has_value();
        if (!key) continue;
        std::u16string_view value = line.Rest();
        // The carriage return has to go before Unquote looks for the closing mark.
        if (value.ends_with(u'\r')) value.remove_suffix(1);
        lines.Add({Unquote(*key), Unquote(value)});
    }
    if (!endsWithEntry) throw FormatException(u"The last line of the language pack has no comma.");
    return lines;
}

Vector<TemplateLine> ReadTemplateLines(const String& text) {
    Vector<TemplateLine> lines;
    for (TextScanner scanner(text); !scanner.AtEnd();) {
        const auto takeField = [&] {
            const auto field = scanner.TakeUntil(u",");
            if (!field) throw FormatException(u"A line of the language template has fewer than four fields.");
            return String(*field);
        };
        // Braces guarantee evaluation from left to right, so the three calls fill id, file and
        // positions in that order. The text is the rest of the line, commas included.
        lines.Add({takeField(), takeField(), takeField(), String(scanner.TakeLine())});
    }
    return lines;
}

Ref<Language::LangPackRecord> FindRecord(const Language::Records& records, int id) {
    return IsIndexOf(id, records.Size()) ? records[id] : nullptr;
}

}  // namespace language_files
