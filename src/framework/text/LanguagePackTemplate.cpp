// Writes the file that a translator starts from, with as little left to translate as can be.
#include <algorithm>

#include "framework/cfg/Config.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JLocale.h"
#include "framework/io/Storage.h"
#include "framework/system/TavroBase.h"
#include "framework/text/LanguagePack.h"
#include "framework/text/TextScanner.h"
#include "framework/util/JarInflater.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"

using namespace language_files;

namespace {

using Records = Language::Records;
using Record = Language::LangPackRecord;

String DoubleQuotes(const String& text) {
    return text.Replace(u"\"", u"\"\"");
}

// Pads the number with zeros to five places, so 42 gives #00042. MakeFormula points at records
// with the same key, so both uses depend on one form.
String RecordKey(const String& number) {
    return Concat(u'#', StringUtil::FormatString(number, 5, u'0'));
}

// An empty key makes a continuation line. Quotation marks in the value must be doubled already.
void AppendLine(String& text, const String& key, const String& value) {
    if (!text.IsEmpty()) text += u'\n';
    if (!key.IsEmpty()) text += Concat(u'"', key, u'"');
    text += Concat(u",\"", value, u'"');
}

// Only the first text of a record carries its key, and a record without texts writes nothing. Pass
// true for the active pack's records and false for those that Optimizer has read back from pack
// text.
void AppendRecord(String& text, const Record& record, bool doubleQuotes) {
    for (int i = 0; i < record.To->Size(); ++i) {
        const String& value = (*record.To)[i];
        AppendLine(text, i == 0 ? RecordKey(Concat(record.Id)) : String(), doubleQuotes ? DoubleQuotes(value) : value);
    }
}

String MakeHeader(const String& title, const String& code, int version) {
    const String keep = u" - Do not change";
    // Version 105 is written as 1.05: 105 / 100 is 1, and the remainder 5 is padded to 05. Without
    // the padding it would read 1.5.
    const String hundredths = StringUtil::FormatString(Concat(version % 100), 2, u'0');
    String header;
    AppendLine(header, u"@title", DoubleQuotes(title));
    AppendLine(header, u"@language", code);
    AppendLine(header, u"@scale", u"auto");
    AppendLine(header, u"@appli", Concat(Config::PID, keep));
    AppendLine(header, u"@version", Concat(version / 100, u'.', hundredths, keep));
    AppendLine(header, u"@author", u"Your Name");
    return header;
}

// The service's translations of the built-in texts into the device's language.
class LibTable {
public:
    // Each array element is one column, the source texts first and the translations second. When
    // the array is null the rows stay empty, and Take hands its texts back as they came.
    void Fetch() {
        const Array<Bytes> columns = TavroBase::GetInstance().ConnectLangPackLib();
        for (int column = 0; columns && column < columns.Length(); ++column) {
            if (column > TRANSLATION) throw FormatException(u"The shared translations have too many columns.");
            ReadColumn(column, DecodeUtf8(columns[column]));
        }
    }

    // Each row serves once; a text without one comes back as it is.
    String Take(const String& source) {
        for (auto& row : rows_) {
            if (row[SOURCE] != source || !row[TRANSLATION]) continue;
            // Clearing the source marks the row as used. Where two rows share a source text, the
            // first call gets the first row's translation and the second call the next one's, so
            // the order of the calls matters.
            row[SOURCE].reset();
            return *row[TRANSLATION];
        }
        return source;
    }

private:
    static constexpr int SOURCE = 0;
    static constexpr int TRANSLATION = 1;
    static constexpr int ROWS = 1000;

    void ReadColumn(int column, const String& text) {
        TextScanner scanner(text);
        scanner.SkipSpace();
        for (const String& line : StringUtil::Split(String(scanner.Rest()), u"\n", false, false, false)) {
            // The first comma alone divides the line, so 12,"Yes, go" puts Yes, go into row 12.
            // The number is used as an index and has to lie below ROWS.
            const int comma = line.IndexOf(u',');
            if (comma < 0) throw FormatException(u"A line of the shared translations has no comma.");
            const int number = JInteger::ParseInt(line.Substring(0, comma));
            rows_[number][column] = TrimCharacters(line.Substring(comma + 1).Replace(u"\r", u""), u"\"");
        }
    }

    using Row = FixedArray<std::optional<String>, 2>;
    Array<Row> rows_ = Array<Row>(ROWS);
};

// Loading a pack puts them back.
String WithoutPositionTags(std::u16string_view text) {
    // One pass takes off at most one closing tag, so a text wrapped twice needs two passes, and a
    // third that changes nothing ends the loop. Starting from npos lets the first pass run.
    for (size_t before = text.npos; text.size() != before;) {
        before = text.size();
        if (const std::u16string_view tag = LeadingPositionTag(text); tag != u"<po=>") text.remove_prefix(tag.size());
        if (text.ends_with(u"</po>")) text.remove_suffix(5);
    }
    return String(text);
}

// Writes the translations of `exported` for the records that it covers, and the source texts for the others.
void AppendTexts(String& text, const String& templateSource, const Records& exported, LibTable& lib) {
    bool exportedRecord = false;
    for (const TemplateLine& line : ReadTemplateLines(templateSource)) {
        const bool continues = line.id.IsEmpty();
        // The answer also holds for the continuation lines that follow, which have no number of
        // their own. With 200 exported records, numbers 0 to 199 come from the pack and the rest
        // from the template.
        if (!continues) exportedRecord = !exported.IsEmpty() && JInteger::ParseInt(line.id) < exported.Size();
        if (exportedRecord) {
            // The whole record is written at its first template line. Its continuation lines are
            // then passed over, since the pack may have more or fewer of them.
            if (!continues) AppendRecord(text, *exported[JInteger::ParseInt(line.id)], true);
            continue;
        }
        const bool shared = line.file == BUILT_IN_TEXTS && !Config::DEBUG;
        const String source = WithoutPositionTags(shared ? lib.Take(line.text) : line.text);
        if (!source.IsEmpty()) AppendLine(text, continues ? String() : RecordKey(line.id), DoubleQuotes(source));
    }
}

String MakeFileName(const String& footer) {
    String name = Config::OUTPUT_CSV_NAME;
    if (!footer.IsEmpty() && !footer.StartsWith(u"_")) name += u'_';
    name += footer;
    return KeepOnly(name, [](char16_t c) { return TextScanner::IsLetterOrDigit(c) || c == u'_'; }) + u".csv";
}

// Where the value of a header line begins and ends.
std::optional<Int2> FindHeaderValue(const String& text, const char16_t* key) {
    for (TextScanner scanner(text); scanner.TakeUntil(key);) {
        scanner.Take(u"\"");
        if (!scanner.Take(u",")) continue;
        scanner.Take(u"\"");
        const auto position = [&] { return text.Length() - static_cast<int>(scanner.Rest().size()); };
        const int begin = position();
        scanner.TakeWhile([](char16_t c) { return c != u'"' && c != u'\r' && c != u'\n'; });
        // The end is exclusive: for "@title","Game" the result is 10 and 14. An empty value does
        // not count, and the search goes on to the next place that has the key.
        if (position() > begin) return Int2{begin, position()};
    }
    return std::nullopt;
}

// 2 for a pack in the device's language and country, 1 for one in its language that names no country.
int ScoreForLocale(const String& pack, const String& locale) {
    TextScanner scanner(pack);
    if (!scanner.TakeUntil(u"@language") || !scanner.TakeUntil(u",")) return 0;
    const std::u16string_view value = scanner.TakeLine();
    const String code = TrimCharacters(value.substr(0, value.size() - 1), u"\"").ToLower();
    if (code == locale) return 2;
    // On a device set to French in Canada, a pack marked just fr scores 1. One that names another
    // country scores 0, since its code equals neither.
    return code == LanguageOf(locale) ? 1 : 0;
}

// "fr" of "game_fr.csv".
std::optional<String> LanguageSuffix(const String& entry) {
    const int underscore = entry.LastIndexOf(u'_');
    if (underscore < 0) return std::nullopt;
    TextScanner scanner(entry.View().substr(underscore + 1));
    const String letters(scanner.TakeWhile(TextScanner::IsLetter));
    // The letters must run right up to the extension. For game_v2.csv, 2.csv is left after the
    // letter v, so there is no suffix, while game_en_us.csv yields us.
    if (letters.IsEmpty() || scanner.Rest() != u".csv") return std::nullopt;
    return letters;
}

int64_t TotalLength(const Vector<String>& texts) {
    int64_t length = 0;
    for (const String& text : texts) length += text.Length();
    return length;
}

// Spares the translator repeated names, and the texts that the packs of other games already have.
class Optimizer {
public:
    Optimizer(const String& data, const String& templateSource) {
        // The first record starts at a line break followed by a quoted key with #. The data needs
        // a header in front, or its first record would be taken for one.
        const int headerEnd = data.IndexOf(u"\n\"#");
        if (headerEnd < 0) throw FormatException(u"The language pack has no records.");
        header_ = data.Substring(0, headerEnd);

        Records sources;
        Language::ReadTemplate(templateSource, sources);
        for (const Ref<Record>& record : Language::ReadLangPackRecords(data)) {
            if (!record) continue;
            records_.Add(record);
            before_ += TotalLength(*record->To);
            // Pack text holds just numbers and translations. The source texts, which the name
            // search and the comparison with other games need, are looked up in the template by
            // number.
            if (const Ref<Record> source = FindRecord(sources, record->Id)) {
                record->File = source->File;
                record->Positions = source->Positions;
                record->From = source->From;
            }
        }
        after_ = before_;
    }

    // The first record with a name keeps its translation, and later ones become a formula that
    // points to it. The first is not rewritten here, so no formula made here leads to another one.
    void ReferToEarlierNames() {
        std::map<String, Ref<Record>> firstOfName;
        for (const Ref<Record>& record : records_) {
            if (record->From.Size() != 1 || record->To->Size() != 1) continue;
            const Language::NameElement name = NameOf(*record);
            if (name.Text.IsEmpty()) continue;
            const auto [first, isFirst] = firstOfName.try_emplace(name.Text, record);
            if (isFirst) continue;
            // This has to come before the next line, which overwrites the text whose length is
            // counted. The formula adds nothing to the count.
            after_ -= TotalLength(*record->To);
            (*record->To)[0] = MakeFormula(NameOf(*first->second), name);
            record->RefRecord = first->second;
        }
    }

    // The archive keeps each other game's template and packs in a folder.
    void CopyFromOtherGames(const JarInflater& jar, std::optional<String>& fileFooter) {
        Vector<String> folders;
        for (const String& entry : jar.GetFiles()) {
            const String folder = FolderOf(entry);
            if (!folder.IsEmpty() && !folders.Contains(folder)) folders.Add(folder);
        }
        for (const String& folder : folders) {
            const std::optional<String> entry = FindBestPack(jar, folder);
            if (!entry) continue;
            const String pack = DecodeUtf8(jar.GetData(*entry)).Replace(u"\r", u"");
            CopyHeader(pack);
            if (const std::optional<String> suffix = LanguageSuffix(*entry)) fileFooter = suffix;
            CopyTranslations(jar.GetData(folder + JAPANESE_TEMPLATE), pack);
        }
    }

    void Write(bool separate, String& originalText, String& copyText) const {
        originalText = header_;
        copyText = {};
        for (const Ref<Record>& record : records_) {
            // A name formula goes wherever its target goes. Otherwise it would point to a record
            // in the other text.
            const bool copied = record->RefOther || (record->RefRecord && record->RefRecord->RefOther);
            AppendRecord(separate && copied ? copyText : originalText, *record, false);
        }
        // AppendLine puts no break before the first line of an empty text, so the break after the
        // header is added here. With nothing copied the text stays empty, and MakeLangPackTemplate
        // then returns no copy data.
        if (!copyText.IsEmpty()) copyText = Concat(header_, u'\n', copyText);

        const int64_t saved = (before_ - after_) * 100 / std::max<int64_t>(before_, 1);
        Log::Info(Concat(u"言語パックの最適化:", before_, u" => ", after_, u" 文字 (-", saved, u"%)"));
    }

private:
    static Language::NameElement NameOf(const Record& record) { return {Concat(record.Id), record.From[0]}; }
    // The folder keeps its final slash, so a file name can follow it directly. An entry at the top
    // level has no slash: -1 + 1 is 0, which gives an empty folder.
    static String FolderOf(const String& entry) { return entry.Substring(0, entry.LastIndexOf(u'/') + 1); }

    // If the first record is number 12, the footers A and B give =MID(#00012,1,-1)&'B', where 1 is
    // the length of A. With a footer on the later name alone the third argument is left out, and
    // with none on either =#00012 is enough.
    static String MakeFormula(const Language::NameElement& first, const Language::NameElement& name) {
        const String key = RecordKey(first.Id);
        if (first.Footer.IsEmpty() && name.Footer.IsEmpty()) return StringUtil::Replace(u"=<0>", key);
        const String stem = first.Footer.IsEmpty()
                                ? StringUtil::Replace(u"=MID(<0>,1)", key)
                                : StringUtil::Replace(u"=MID(<0>,1,-<1>)", Concat(key, u'\t', first.Footer.Length()));
        return Concat(stem, u"&'", name.Footer, u'\'');
    }

    static std::optional<String> FindBestPack(const JarInflater& jar, const String& folder) {
        const String locale = JLocale::GetDefault().ToString().ToLower();
        std::optional<String> best;
        int bestScore = 0;
        for (const String& entry : jar.GetFiles()) {
            if (FolderOf(entry) != folder || !entry.EndsWith(u".csv")) continue;
            const int score = ScoreForLocale(DecodeUtf8(jar.GetData(entry)), locale);
            // A score of 0 does not get past this line, so a pack in another language is not
            // chosen. Between equal scores the earlier entry stays.
            if (score <= bestScore) continue;
            best = entry;
            bestScore = score;
        }
        return best;
    }

    void CopyHeader(const String& pack) {
        for (const char16_t* key : {u"@title", u"@language", u"@author"}) {
            const std::optional<Int2> theirs = FindHeaderValue(pack, key);
            // Both positions are looked up afresh for each key, because the replacement before may
            // have changed the length of the header.
            const std::optional<Int2> ours = FindHeaderValue(header_, key);
            if (!theirs || !ours) continue;
            header_ = Concat(header_.Substring(0, (*ours)[0]), pack.Substring((*theirs)[0], (*theirs)[1]),
                             header_.Substring((*ours)[1]));
        }
    }

    void CopyTranslations(const Bytes& theirTemplate, const String& pack) {
        Records sources;
        Language::ReadTemplate(theirTemplate, sources);
        // A record that their pack leaves out has nothing to give, so it is no match.
        std::map<std::pair<String, std::vector<String>>, Ref<Vector<String>>> translations;
        for (const Ref<Record>& translated : Language::ReadLangPackRecords(pack)) {
            const Ref<Record> source = translated ? FindRecord(sources, translated->Id) : nullptr;
            if (source) translations.try_emplace({source->File, source->From.List()}, translated->To);
        }
        for (const Ref<Record>& record : records_) {
            const auto match = translations.find({record->File, record->From.List()});
            if (record->RefRecord || match == translations.end()) continue;
            after_ -= TotalLength(*record->To);
            // Records that match the same entry now share one list, so To must not be edited in
            // place after this.
            record->To = match->second;
            record->RefOther = true;
        }
    }

    String header_;
    Records records_;     // in ascending number, without gaps
    int64_t before_ = 0;  // characters to translate
    int64_t after_ = 0;
};

}  // namespace

void Language::MakeLangPackTemplate(bool japanese, int version, String& file, String& orgData,
                                    std::optional<String>& copyData, bool separate) {
    // A debug build writes the active pack out again, optimised.
    const bool reexport = Config::DEBUG && !japanese && langPackRecords_ && !langPackRecords_->IsEmpty();
    LibTable lib;
    // The service is asked only for a new English template. In the other two cases the table stays
    // empty, and Take changes nothing.
    if (!japanese && !reexport) lib.Fetch();
    const Bytes templateFile = Require(japanese ? JAPANESE_TEMPLATE : ENGLISH_TEMPLATE);
    const String templateSource = StringUtil::GetString(templateFile).Replace(u"\r\n", u"\n");

    String text = reexport   ? MakeHeader(langPackTitle_, langPackCode_, version)
                  : japanese ? MakeHeader(JAPANESE_TITLE, JAPANESE_CODE, version)
                             : MakeHeader(ENGLISH_TITLE, ENGLISH_CODE, version);
    AppendTexts(text, templateSource, reexport ? *langPackRecords_ : Records(), lib);

    std::optional<String> footer;
    String copyText;
    OptimizeLanguagePack(text, templateSource, footer, orgData, copyText, japanese && separate);
    copyData = copyText.IsEmpty() ? std::nullopt : std::optional(copyText);

    if (!footer && japanese) footer = u"_ja";
    if (!footer && reexport && langPackCode_.ToLower() != u"en-us") footer = langPackCode_.Replace(u"-", u"_");
    file = MakeFileName(footer.value_or(u""));
    Log::Info(Concat(u"OUTPUT_NAME    file[", file, u']'));
}

void Language::OptimizeLanguagePack(const String& data, const String& templateSource, std::optional<String>& fileFooter,
                                    String& originalText, String& copyText, bool separate) {
    fileFooter.reset();
    Optimizer optimizer(data, templateSource);
    // Names have to go first. This step edits To in place and does not look at RefOther, so after
    // the copying it would overwrite copied texts, even in lists that several records share.
    optimizer.ReferToEarlierNames();
    if (Storage::Exists(Storage::MEDIA_ASSETS, PACK_ARCHIVE)) {
        optimizer.CopyFromOtherGames(JarInflater(Require(PACK_ARCHIVE)), fileFooter);
    }
    optimizer.Write(separate, originalText, copyText);
}
