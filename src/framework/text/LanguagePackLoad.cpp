// Makes a pack the active one, and patches the data files with it as they are read.
#include <algorithm>
#include <tuple>

#include "framework/cfg/Config.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/StringEx.h"
#include "framework/text/Font.h"
#include "framework/text/LanguagePack.h"
#include "framework/text/TextLayout.h"
#include "framework/text/TextScanner.h"
#include "framework/text/TextTable.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"

using namespace language_files;

String Language::langPackCode_;
String Language::langPackTitle_;
String Language::langPackAuthor_;
int Language::langPackScale_ = 0;
// Null while no pack is active; ConvertLanguagePack then hands data files back unchanged.
Ref<Language::Records> Language::langPackRecords_;
Ref<const Language::LineIndex> Language::langPackLines_;
Array<String> Language::langPackFolders_;

namespace {

using Records = Language::Records;
using Record = Language::LangPackRecord;
using IdsByText = std::map<String, Vector<int>>;

constexpr int AUTOMATIC_SCALE = -1;
constexpr int FULL_SCALE = 100;
// Percent. Below, the small size's letters run together; above, a line of the large size outgrows every window.
constexpr int SMALLEST_SCALE = 50;
constexpr int LARGEST_SCALE = 200;
// Thai stacks marks above and below the line.
constexpr float THAI_SCALE = 0.85f;

// A translator leaves out the position tags around a text, so they are taken over from the source.
String WithPositionTags(const String& translation, const String& source) {
    // A formula has to keep "=" as its first character after spaces, or EvaluateFormulas would no
    // longer recognise it.
    if (IsFormula(translation)) return translation;
    const std::u16string_view prefix = LeadingPositionTag(source);
    return Concat(prefix == u"<po=>" ? u"" : prefix, translation, source.EndsWith(u"</po>") ? u"</po>" : u"");
}

// "90%" gives 90, "auto" gives -1, and text that is no number gives 100.
int ParseScale(const String& value) {
    const String number = value.EndsWith(u"%") ? value.Substring(0, value.Length() - 1) : value;
    return number.ToLower() == u"auto" ? AUTOMATIC_SCALE : JInteger::TryParseInt(number).value_or(FULL_SCALE);
}

// Maps a text to a list of numbers, because several records can hold the same text. Continuation
// lines have no number and are left out.
IdsByText ReadBuiltInRecordNumbers() {
    IdsByText numbers;
    const String source = StringUtil::GetString(Require(JAPANESE_TEMPLATE)).Replace(u"\r", u"");
    for (const TemplateLine& line : ReadTemplateLines(source)) {
        const String id = line.id.Trim();
        if (line.file.ToLower() == BUILT_IN_TEXTS && !id.IsEmpty()) numbers[line.text].Add(JInteger::ParseInt(id));
    }
    return numbers;
}

// By the row's Japanese text where the template has it, else by its English one.
Ref<Record> FindRecordOfRow(const TextTable::Row& row, const IdsByText& numbers, const Records& records) {
    Ref<Record> match;
    const auto listed = numbers.find(row[TextTable::KEY]);
    if (listed == numbers.end()) {
        for (const Ref<Record>& record : records) {
            if (record->From[0] == row[TextTable::TEXT] && !record->To->IsEmpty()) match = record;
        }
        return match;
    }
    // The last listed record still present wins, and the search ends if the first is gone. With
    // numbers 5 and 9, one position each, the first row gets 9; WithPackTexts then removes it, so
    // the next row gets 5 and a third gets none.
    for (const int id : listed->second) {
        // The list holds the records of one file and is not indexed by number, hence the search by
        // Id.
        const auto found = std::ranges::find(records.List(), id, [](const Ref<Record>& record) { return record->Id; });
        if (found != records.List().end()) match = *found;
        if (!match) break;
    }
    return match;
}

// A copy of the rows with the pack's texts in it, or the English where it has none: an earlier pack's text must not
// outlive it. Each position of a record serves one row.
Language::Rows WithPackTexts(const Language::Rows& builtIn, const IdsByText& numbers, Records& records) {
    const Language::Rows rows = builtIn.Clone();
    for (TextTable::Row& row : rows) {
        const String& english = row[TextTable::TEXT];
        const Ref<Record> record = FindRecordOfRow(row, numbers, records);
        row = {row[TextTable::KEY], english, record && !record->To->IsEmpty() ? record->To->FirstElement() : english};
        if (!record) continue;
        // Uses up a position in the shared record itself. A record with none left goes from the
        // list, so later rows with the same text find another record or none.
        record->Positions.RemoveElementAt(0);
        if (record->Positions.IsEmpty()) records.RemoveElement(record);
    }
    return rows;
}

// The percent at which the pack's longer sentences take up no more room than the English ones.
int MeasureScale(const Records& texts) {
    constexpr int SHORTEST_SAMPLE = 50;
    constexpr int LONGEST_SAMPLE = 199;
    constexpr int SAMPLES_WANTED = 20;

    Records samples;
    for (const Ref<Record>& record : texts) {
        // Untranslated records drop out here too, since their To is empty.
        if (record->From.Size() != 1 || record->To->Size() != 1) continue;
        const int length = record->From[0].Length();
        if (length >= SHORTEST_SAMPLE && length <= LONGEST_SAMPLE) samples.Add(record);
    }

    const Font font;
    int sum = 0;
    int measured = 0;
    // Spreads the measurements over the list: 100 samples give a step of 5 and 20 measurements.
    // Below 20 samples the division gives 0, and the minimum of 1 keeps the loop moving.
    for (int i = 0; i < samples.Size(); i += std::max(samples.Size() / SAMPLES_WANTED, 1)) {
        const int translatedWidth = font.StringWidth(samples[i]->To->FirstElement());
        if (translatedWidth <= 0) continue;
        // A source 300 wide with a translation 400 wide adds 300 * 100 / 400 = 75.
        sum += font.StringWidth(samples[i]->From[0]) * 100 / translatedWidth;
        ++measured;
    }
    // The cap keeps translations shorter than their source from enlarging the font.
    return measured == 0 ? FULL_SCALE : std::min(sum / measured, FULL_SCALE);
}

// Cached layouts hold texts that were translated and measured before the change.
void SetFontScale(int scale) {
    Font::SetScale(scale);
    TextLayout::ClearCache();
}

// A translation takes the place of its source's segments with as many of its own, so the positions are visited from
// the highest segment down: a replacement moves only the segments after it, which are done. A separator inside one
// translated text becomes a space, so that the text cannot make a segment or a line of its own.
String PatchLine(const String& line, const Vector<Language::RecordPosition>& positions,
                 const Language::LangPackFormat& format) {
    Vector<String> segments = SplitAt(line, format.SegCode);
    for (int i = positions.Size() - 1; i >= 0; --i) {
        const Record& record = *positions[i].Record;
        if (record.To->IsEmpty()) continue;
        int segment = positions[i].Segment;
        // The index stays the same because the later segments move down. From a, b, c, d, a
        // two-segment source at 1 with the single translation X gives a, X, d.
        for (int removed = 0; removed < record.From.Size(); ++removed) segments.RemoveElementAt(segment);
        for (const String& text : *record.To) {
            const String own = text.Replace({&format.LineCode, 1}, u" ").Replace({&format.SegCode, 1}, u" ");
            segments.InsertElementAt(own, segment++);
        }
    }
    return JoinWith(segments, format.SegCode);
}

}  // namespace

Language::PackRollback::PackRollback() {
    // A load replaces each of these whole, so keeping the old value is enough.
    const auto state = [] {
        // std::tie gathers references, so one lambda serves both to read the state and to assign
        // it back. The std::tuple saved below holds copies; saved references would follow the
        // changes and restore nothing.
        return std::tie(langPackRecords_, langPackLines_, langPackAuthor_, langPackCode_, langPackTitle_,
                        langPackScale_, langPackFolders_, BUILTIN_TRANSLATE_TABLE, BUILTIN_SOFTLABEL_TABLE,
                        builtInTextTable_, builtInSoftlabelTable_, textTable_, softlabelTable_, Font::requestFontScale_,
                        Font::requestFontOffset_);
    };
    const std::lock_guard lock(tableLock_);
    restore_ = [state, saved = std::apply([](const auto&... value) { return std::tuple(value...); }, state())] {
        const std::lock_guard restoring(tableLock_);
        state() = saved;
    };
}

Language::PackRollback::~PackRollback() {
    if (!restore_) return;
    restore_();
    // Layouts cached during the abandoned load were made with its texts and scale.
    TextLayout::ClearCache();
}

// Replaces the active pack as one step: the rollback is set up before the first change and
// committed after the last, so an exception in between brings the earlier state back. Without
// data, the code and title of the built-in language apply and no data file is patched.
void Language::LoadLanguagePack(const Bytes& data, const Bytes& partialData) {
    PackRollback rollback;
    const bool japanese = langPackFile_ == TAVRO_JAPANESE;
    langPackCode_ = japanese ? JAPANESE_CODE : ENGLISH_CODE;
    langPackTitle_ = japanese ? JAPANESE_TITLE : ENGLISH_TITLE;
    langPackAuthor_ = MAKER;
    langPackScale_ = AUTOMATIC_SCALE;
    langPackRecords_ = nullptr;
    langPackFolders_ = nullptr;

    RecordsByFile byFile;
    if (data) {
        byFile = ReadPack(data, partialData);
        DeriveCodeAndFolders();
        // Has to run before InstallBuiltInTexts, which uses up the positions of the records it
        // places.
        langPackLines_ = IndexLines(byFile);
        InstallBuiltInTexts(byFile.contains(BUILT_IN_TEXTS) ? byFile[BUILT_IN_TEXTS] : Records{});
    }

    // The entries pass through the new pack on their way out of the archive.
    JarInflater tables(Require(TABLE_ARCHIVE));
    LoadTranslateTable(tables);

    // MeasureScale takes its widths from the font, so an earlier pack's scale must be gone by
    // then.
    SetFontScale(FULL_SCALE);
    Font::SetOffset(0);
    if (data) ApplyFontScale(byFile);
    rollback.Commit();
}

Language::RecordsByFile Language::ReadPack(const Bytes& data, const Bytes& partialData) {
    const Bytes templateFile = Require(ENGLISH_TEMPLATE);
    langPackRecords_ = New<Records>();
    RecordsByFile byFile = ReadTemplate(templateFile, *langPackRecords_);

    int application = -1;
    // The partial source goes first so that data overrides it, in its headers as well as record by
    // record. Formulas wait for both, since they may name records from either.
    if (partialData) ReadPackSource(partialData, application);
    ReadPackSource(data, application);
    EvaluateFormulas(*langPackRecords_);
    if (application != Config::PID) throw Exception(u"The language packs for different applications.");
    return byFile;
}

void Language::ReadPackSource(const Bytes& source, int& application) {
    Ref<LangPackRecord> current;
    for (const PackLine& line : ReadPackLines(DecodeUtf8(source).Replace(u"\r", u""))) {
        if (line.key.StartsWith(u"@")) {
            ReadPackHeader(line.key, line.value, application);
            continue;
        }
        if (const std::optional<int> id = line.RecordNumber()) {
            // The list grows in blocks of 512, so a number can lie inside it and still name no
            // record. Then current is null, and the texts up to the next number are dropped.
            if (!IsIndexOf(*id, langPackRecords_->Size())) {
                throw IndexOutOfRangeException(Concat(u"This game has no text ", line.key, u'.'));
            }
            current = langPackRecords_->ElementAt(*id);
            // Lets a later source replace the texts of an earlier one. The list still belongs to
            // this record alone, because EvaluateFormulas, which can make records share one, runs
            // afterwards.
            if (current) current->To->Clear();
        } else if (!line.key.IsEmpty()) {
            continue;
        }
        if (current) current->To->Add(WithPositionTags(line.value, current->From[0]));
    }
}

void Language::ReadPackHeader(const String& key, const String& value, int& application) {
    if (key == u"@title") {
        langPackTitle_ = value;
    } else if (key == u"@language") {
        langPackCode_ = CleanCode(value);
    } else if (key == u"@scale") {
        langPackScale_ = ParseScale(value);
    } else if (key == u"@author") {
        langPackAuthor_ = value;
    } else if (key == u"@appli") {
        // "Game 12 v3" would give 12. Without digits, the number from an earlier source stands.
        const String digits = FirstRunOf(value, TextScanner::IsDigit);
        if (!digits.IsEmpty()) application = JInteger::ParseInt(digits);
    }
}

void Language::DeriveCodeAndFolders() {
    const Vector<String> parts = SplitAt(langPackCode_, u'-');
    // The comparisons below need this form: "zh-hk" becomes "zh-HK", and its folders are "zh-HK",
    // "zh-TW" and "zh", from the most specific to the most general.
    if (parts.Size() == 2) langPackCode_ = Concat(parts[0].ToLower(), u'-', parts[1].ToUpper());
    if (langPackTitle_.IsEmpty()) langPackTitle_ = langPackCode_;

    Vector<String> folders = {langPackCode_};
    if (langPackCode_ == u"zh-SG") folders.Add(u"zh-CN");
    if (langPackCode_ == u"zh-HK" || langPackCode_ == u"zh-MO") folders.Add(u"zh-TW");
    if (parts.Size() > 1) folders.Add(LanguageOf(langPackCode_));
    langPackFolders_ = Array<String>::CopyOf(folders);
}

Ref<const Language::LineIndex> Language::IndexLines(const RecordsByFile& byFile) {
    const auto index = New<LineIndex>();
    for (const auto& [file, records] : byFile) {
        Vector<Vector<RecordPosition>>& lines = (*index)[file];
        for (const Ref<LangPackRecord>& record : records) {
            for (const Position& position : record->Positions) {
                if (position.Line >= lines.Size()) lines.List().resize(static_cast<size_t>(position.Line) + 1);
                lines[position.Line].Add({position.Line, position.Segment, record});
            }
        }
        // PatchLine walks the positions from the back and relies on this order.
        for (Vector<RecordPosition>& line : lines) std::ranges::stable_sort(line.List(), {}, &RecordPosition::Segment);
    }
    return index;
}

// Both tables draw on one list, so the second finds just the positions that the first has left.
// The template is read before the lock is taken, so that other users of the tables need not wait
// for it.
void Language::InstallBuiltInTexts(Records libRecords) {
    const IdsByText numbers = libRecords.IsEmpty() ? IdsByText{} : ReadBuiltInRecordNumbers();
    const auto lock = LockTables();
    BUILTIN_TRANSLATE_TABLE = WithPackTexts(BUILTIN_TRANSLATE_TABLE, numbers, libRecords);
    BUILTIN_SOFTLABEL_TABLE = WithPackTexts(BUILTIN_SOFTLABEL_TABLE, numbers, libRecords);
    builtInTextTable_ = MakeTextTable(BUILTIN_TRANSLATE_TABLE);
    builtInSoftlabelTable_ = nullptr;
}

// An automatic scale is measured on the records of "text"; without that file, -1 falls through to
// 100. The Thai factor comes before the limits, so 55 shrinks to about 46 and is then raised to
// 50.
void Language::ApplyFontScale(const RecordsByFile& byFile) {
    if (langPackScale_ == AUTOMATIC_SCALE && byFile.contains(u"text"))
        langPackScale_ = MeasureScale(byFile.at(u"text"));
    if (langPackScale_ < 1) langPackScale_ = FULL_SCALE;
    if (langPackCode_.ToLower().StartsWith(u"th")) {
        langPackScale_ = ToInt(static_cast<float>(langPackScale_) * THAI_SCALE);
        if (langPackScale_ == 0) langPackScale_ = FULL_SCALE;
    }
    const int drawn = std::clamp(langPackScale_, SMALLEST_SCALE, LARGEST_SCALE);
    if (drawn != langPackScale_) {
        Log::Info(Concat(u"The language pack's font scale of ", langPackScale_, u"% is drawn at ", drawn, u'%'));
        langPackScale_ = drawn;
    }
    SetFontScale(langPackScale_);
}

std::optional<String> Language::GetTitle(const String& code) {
    const String lower = code.ToLower();
    if (lower.StartsWith(u"ja")) return JAPANESE_TITLE;
    if (lower == u"en" || lower == u"en-us") return ENGLISH_TITLE;
    // The region codes have to be tested before the plain "zh", which would catch them too.
    // English is matched exactly, so "en-gb" gives no title.
    if (lower.StartsWith(u"zh-cn") || lower.StartsWith(u"zh-sg")) return u"中文(简体)";
    if (lower.StartsWith(u"zh")) return u"中文(繁體)";
    if (lower.StartsWith(u"ko")) return u"한국어";
    return std::nullopt;
}

// Returns the data untouched unless a pack is active and the file is a ".txt" with both indexed
// positions and a known format. langPackLines_ must be set whenever langPackRecords_ is;
// LoadLanguagePack sets both before it opens the table archive.
Bytes Language::ConvertLanguagePack(const String& file, const Bytes& data) {
    if (!langPackRecords_) return data;
    const String name = file.Replace(u"\r", u"");
    if (!name.EndsWith(u".txt")) return data;
    // "data/Text.txt" gives "text". Without a slash the search gives -1, and the name starts at 0.
    const String key = name.Substring(name.LastIndexOf(u'/') + 1, name.LastIndexOf(u'.')).ToLower();
    const auto index = langPackLines_->find(key);
    const auto format = langPackFormats_.find(key);
    if (!data || index == langPackLines_->end() || format == langPackFormats_.end()) return data;

    Vector<String> lines = SplitAt(StringUtil::GetString(data), format->second.LineCode);
    // The file may have fewer lines than the index, or more; lines beyond the end of the index
    // stay as they are.
    for (int i = 0; i < std::min(lines.Size(), index->second.Size()); ++i) {
        if (!index->second[i].IsEmpty()) lines[i] = PatchLine(lines[i], index->second[i], format->second);
    }
    return StringEx::GetBytes(JoinWith(lines, format->second.LineCode));
}
