// What a language pack is made of, and the readers of its files. Only the sources of Language need this.
#pragma once

#include <functional>

#include "framework/text/Language.h"

// The characters that cut a data file into lines, and a line into segments.
struct Language::LangPackFormat {
    String File;
    char16_t LineCode = u'\n';
    char16_t SegCode = u'\t';
};

struct Language::Position {
    int Line = 0;
    int Segment = 0;
};

struct Language::RecordPosition {
    int Line = 0;
    int Segment = 0;
    Ref<LangPackRecord> Record;
};

// One thing to translate: consecutive segments that stand at one or more places of a data file.
struct Language::LangPackRecord {
    LangPackRecord(int id, String file, const std::optional<String>& text);
    void AddPosition(int line, int segment) { Positions.Add({line, segment}); }

    int Id = 0;
    String File;  // lower case, without extension
    Vector<Position> Positions;
    Vector<String> From;
    Ref<Vector<String>> To = New<Vector<String>>();  // empty when untranslated; records may share one
    bool RefOther = false;                           // copied from another game's pack
    Ref<LangPackRecord> RefRecord;                   // the earlier record that its formula names
};

// A name cut into the part to translate and a trailing number, such as "Bronze Sword" and "+2".
struct Language::NameElement {
    NameElement(String id, const String& src);
    static bool IsLocalize(char16_t c);
    String ToString() const { return Text + Footer; }

    String Id;
    String Text;
    String Footer;
};

// Puts the active pack, the text tables and the font scale back as they were, unless it is committed.
class Language::PackRollback {
public:
    PackRollback();
    ~PackRollback();
    PackRollback(const PackRollback&) = delete;
    PackRollback& operator=(const PackRollback&) = delete;

    void Commit() { restore_ = nullptr; }

private:
    std::function<void()> restore_;
};

namespace language_files {

inline constexpr const char16_t* PACK_ARCHIVE = u"language.dat";
inline constexpr const char16_t* TABLE_ARCHIVE = u"xls.dat";
inline constexpr const char16_t* ENGLISH_TEMPLATE = u"language_pack_template_en.txt";
inline constexpr const char16_t* JAPANESE_TEMPLATE = u"language_pack_template_ja.txt";
// Stands for a data file in the records of the built-in tables.
inline constexpr const char16_t* BUILT_IN_TEXTS = u"lib.language";

inline constexpr const char16_t* JAPANESE_TITLE = u"日本語";
inline constexpr const char16_t* ENGLISH_TITLE = u"English";
inline constexpr const char16_t* MAKER = u"Tavro";

// A packaged file; throws when it is missing.
Bytes Require(const String& name);
// Without a byte-order mark.
String DecodeUtf8(const Bytes& bytes);
// Only what a language code can hold, which also keeps it fit to name a folder.
String CleanCode(const String& value);
// "pt" of "pt-BR".
String LanguageOf(const String& code);

struct PackLine {
    String key;  // "@" and a name, "#" and a number, or empty for the record's next segment
    String value;

    // Nothing unless the line starts a record.
    std::optional<int> RecordNumber() const;
};
Vector<PackLine> ReadPackLines(const String& text);

// The fields as they are written.
struct TemplateLine {
    String id;  // empty for the next segment of the record above
    String file;
    String positions;
    String text;
};
Vector<TemplateLine> ReadTemplateLines(const String& text);

// Null in a gap and outside the list.
Ref<Language::LangPackRecord> FindRecord(const Language::Records& records, int id);

// A formula builds a translation from others: "=#12", or terms such as "=MID(#12,1,-2)&'+3'".
bool IsFormula(const String& text);
void EvaluateFormulas(const Language::Records& records);

}  // namespace language_files
