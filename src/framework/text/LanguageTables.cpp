// How translation tables are loaded, normalised and installed.
#include "framework/compat/JInteger.h"
#include "framework/io/Storage.h"
#include "framework/text/Language.h"
#include "framework/text/LanguagePack.h"
#include "framework/text/TextScanner.h"
#include "framework/text/TextTable.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"

// Guards the swap of textTable_ and softlabelTable_ in their setters. The tables are const and are
// built before the lock is taken, so it is held only for an assignment.
std::mutex Language::tableLock_;
Ref<const TextTable> Language::softlabelTable_;
Ref<const TextTable> Language::textTable_;
Ref<const TextTable> Language::builtInTextTable_;
Ref<const TextTable> Language::builtInSoftlabelTable_;

namespace {

using Row = TextTable::Row;

String UpperHexToLower(const String& key) {
    return RewriteColorTags(
        key, [](char16_t c) { return TextScanner::IsDigit(c) || (c >= u'A' && c <= u'F'); },
        [](const String& value) { return Concat(u"<co=", value.ToLower(), u'>'); });
}

String DecimalToHex(const String& key) {
    const auto accepts = [](char16_t c) { return TextScanner::IsDigit(c) || TextScanner::IsSpace(c) || c == u','; };
    return RewriteColorTags(key, accepts, [](const String& value) {
        const Vector<String> components = SplitAt(value, u',');
        // Three components such as 255,128,0 become ff8000, and anything else stays as it is. That
        // spares a hex value made of digits alone: 112233 has no comma and counts as one
        // component.
        if (components.Size() != 3 || components.Contains(u"")) return Concat(u"<co=", value, u'>');
        String tag = u"<co=";
        for (const String& component : components) {
            tag += StringUtil::FormatString(JInteger::ToHexString(JInteger::ParseInt(component.Trim())), 2, u'0');
        }
        return tag += u'>';
    });
}

// The reverse of DecimalToHex: ff8000 gives 255,128,0. The pairs are read at 0, 2 and 4, so the
// value needs six digits.
String HexToDecimal(const String& key) {
    const auto accepts = [](char16_t c) { return TextScanner::IsDigit(c) || (c >= u'a' && c <= u'f'); };
    return RewriteColorTags(key, accepts, [](const String& value) {
        const auto component = [&](int at) { return JInteger::ParseInt(value.Substring(at, at + 2), 16); };
        return Concat(u"<co=", component(0), u',', component(2), u',', component(4), u'>');
    });
}

// The lookup keeps the position tag of the drawn text instead.
void RemovePositionTags(const Row& row) {
    for (int column = 0; column < row.Length(); ++column) {
        String& cell = row[column];
        if (!cell.StartsWith(u"<po=")) continue;
        cell = String(cell.View().substr(LeadingPositionTag(cell).size()));
        // The key is left out here, since AddWithVariants closes the open tags in the copies that
        // it makes and keeps the row itself as its key is spelled.
        if (column != TextTable::KEY) cell = Language::AdjustMacroScope(cell);
    }
}

// Adds the row, and a copy for each other way in which drawn texts spell its key.
void AddWithVariants(const Row& row, Vector<Row>& rows) {
    const auto addVariant = [&](const String& key) {
        // The comparison is with the row added last. A key without colour tags, open tags or
        // tildes therefore gives a single row, and no key gives more than three.
        if (key == rows.LastElement()[TextTable::KEY]) return;
        // Without the clone, the new key would be written into the original row as well.
        rows.Add(row.Clone());
        rows.LastElement()[TextTable::KEY] = key;
    };
    rows.Add(row);
    const String decimalKey = HexToDecimal(Language::AdjustMacroScope(row[TextTable::KEY]));
    addVariant(decimalKey);
    addVariant(decimalKey.Replace(u"\uFF5E", u"\u301C"));  // the fullwidth tilde and the wave dash
}

void UseYenSigns(const Row& row) {
    for (const int column : {TextTable::KEY, TextTable::TEXT}) row[column] = row[column].Replace(u"\\", u"¥");
}

// Null when the archive lacks the file.
Language::Rows ReadRows(JarInflater& jar, const String& file, bool resolveLineFeeds) {
    const Array<String> lines = StringUtil::LoadStringArray(jar, file, false);
    if (!lines || lines.Length() == 0) return nullptr;
    const Language::Rows rows(lines.Length());
    for (int i = 0; i < lines.Length(); ++i) {
        const String line = resolveLineFeeds ? lines[i].Replace(u"\\n", u"\n") : lines[i];
        rows[i] = StringUtil::Split(line, u"\t", false, false, false);
    }
    return rows;
}

}  // namespace

Ref<const TextTable> Language::MakeTextTable(const Rows& textTable) {
    Vector<Row> rows;
    for (const Row& row : textTable) {
        if (row.Length() <= TextTable::TEXT) throw IndexOutOfRangeException(u"A text row needs a key and a text.");
        // Upper-case hex and decimal values both end as lower-case hex, so the variants start from
        // one spelling. The row is changed in place, and with it the caller's table.
        row[TextTable::KEY] = DecimalToHex(UpperHexToLower(row[TextTable::KEY]));
        RemovePositionTags(row);
        AddWithVariants(row, rows);
    }
    if (!Japanese()) {
        for (const Row& row : rows) UseYenSigns(row);
    }
    return New<TextTable>(Rows::CopyOf(rows));
}

String Language::AdjustMacroScope(const String& src) {
    Vector<String> closingTags;
    TextScanner scanner(src);
    while (scanner.TakeUntil(u"<")) {
        for (const char16_t* name : {u"co", u"si", u"st"}) {
            const String closing = Concat(u"</", name, u'>');
            if (scanner.Take(Concat(name, u'='))) {
                closingTags.Add(closing);
                break;
            }
            if (scanner.Take(closing.View().substr(1))) {
                // The search runs from the end, so a closing tag ends the latest open tag of its
                // own kind, even if others were opened after it. After co, si and /co, only si is
                // still open, and only its closing tag is appended. A closing tag without a
                // partner is ignored.
                int last = closingTags.Size() - 1;
                while (last >= 0 && closingTags[last] != closing) --last;
                if (last >= 0) closingTags.RemoveElementAt(last);
                break;
            }
        }
    }
    String closed = src;
    for (const String& tag : closingTags) closed += tag;
    return closed;
}

// Null rows just remove the current table. New rows are converted between the two installs,
// outside the lock, and textTable_ is null in the meantime.
void Language::SetTextTable(const Rows& textTable) {
    const auto install = [](const Ref<const TextTable>& table) {
        const std::lock_guard lock(tableLock_);
        textTable_ = table;
    };
    // Rows that are refused leave no table installed.
    install(nullptr);
    if (textTable) install(MakeTextTable(textTable));
}

void Language::SetSoftLabelTable(const Rows& softlabelTable) {
    Ref<const TextTable> table;
    if (softlabelTable) {
        for (const Row& row : softlabelTable) UseYenSigns(row);
        // Unlike SetTextTable, this builds the table before it touches the installed one, so a
        // failure here leaves the old table in place.
        table = New<TextTable>(softlabelTable);
    }
    const std::lock_guard lock(tableLock_);
    softlabelTable_ = table;
}

void Language::BuildBuiltInTextTable() {
    for (const Row& row : BUILTIN_TRANSLATE_TABLE) {
        for (String& cell : row) cell = cell.Replace(u"\n", u"<br>");
    }
    builtInTextTable_ = MakeTextTable(BUILTIN_TRANSLATE_TABLE);
}

void Language::LoadTranslateTable() {
    try {
        if (!Storage::Exists(Storage::MEDIA_ASSETS, language_files::TABLE_ARCHIVE)) return;
        JarInflater jar(language_files::Require(language_files::TABLE_ARCHIVE));
        LoadTranslateTable(jar);
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
}

void Language::LoadTranslateTable(JarInflater& jar) {
    // Soft labels are installed first, so text rows that are refused do not affect them. A file
    // that the archive lacks leaves its table as it was.
    if (const Rows rows = ReadRows(jar, u"softkey.txt", false)) SetSoftLabelTable(rows);
    if (const Rows rows = ReadRows(jar, u"text.txt", true)) SetTextTable(rows);
}
