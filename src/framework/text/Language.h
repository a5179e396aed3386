#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/compat/Types.h"
#include "framework/text/LanguageConfig.h"

class JLocale;
class JarInflater;
class TextTable;

// Turns the Japanese source texts of the code into the player's language, and chooses, loads and writes the language
// packs that add further languages. Any thread may translate; a pack is loaded only while no other thread reads data.
class Language {
public:
    // Language indexes. Under a pack the index is English.
    static constexpr int JAPANESE = 0;
    static constexpr int ENGLISH = 1;
    static constexpr int UNDECIDED = -1;

    // What stands for a pack file in the list of languages.
    static constexpr const char16_t* TAVRO_JAPANESE = u"*Japanese";
    static constexpr const char16_t* TAVRO_ENGLISH = u"*English";
    static constexpr const char16_t* JAPANESE_CODE = u"ja-JP";
    static constexpr const char16_t* ENGLISH_CODE = u"en-US";
    static constexpr FixedArray<const char16_t*, 2> FOLDERS = {u"Japanese.lproj", u"English.lproj"};
    // Anywhere in a text, this keeps it from being translated; it is removed before the text is shown.
    static constexpr char16_t DO_NOT_TRANSLATE = u'\b';

    // The cells of a row of GetSystemLanguagePackFiles.
    static constexpr int ROW_TITLE = 0;
    static constexpr int ROW_FILES = 1;
    static constexpr int ROW_CODE = 2;

    // The last pack that the player downloaded, among the application's files.
    static constexpr const char16_t* CUSTOM_PACK_FILE = u"_custom_lang_pack.csv";

    using Rows = Array<Array<String>>;

    // The header of a pack file.
    struct LanguagePackInfo {
        std::optional<String> Author;
        std::optional<String> Code;
        std::optional<String> Title;
        std::optional<String> Appli;
        std::optional<String> Version;
        std::optional<String> Scale;
    };

    // Defined in LanguagePack.h.
    struct LangPackFormat;
    struct Position;
    struct RecordPosition;
    struct LangPackRecord;
    struct NameElement;
    using Records = Vector<Ref<LangPackRecord>>;
    using RecordsByFile = std::map<String, Records>;

    Language() = delete;

    // The current language.
    static int Get();
    static int Get(const JLocale& locale);
    static bool Japanese() { return Get() == JAPANESE; }
    static bool English() { return Get() == ENGLISH; }
    static String GetLanguageCode();
    // Whether lines may break between any two characters.
    static bool IsJapaneseStyleTextLayout();

    // A text without a translation comes back as it is, and so does one that holds a backspace, less the backspace.
    // With `tabCheck`, the TAB-separated pieces of a text are tried one by one.
    static String TranslateText(const String& text, bool tabCheck = true);
    // Translates, and fills <0>, <1>, ... with the translated TAB-separated pieces of `arg`.
    static String LT(const String& text, const String& arg = {});
    static String TranslateSoftLabel(const String& softlabel);

    // A row is a source text and its translation. The rows are normalised in place; null clears the table.
    static void SetTextTable(const Rows& textTable);
    static void SetSoftLabelTable(const Rows& softlabelTable);
    static void ClearTextTable() { SetTextTable(nullptr); }
    static void ClearSoftLabelTable() { SetSoftLabelTable(nullptr); }
    static void LoadTranslateTable();
    // Installs the archive's "softkey.txt" and "text.txt", where it has them.
    static void LoadTranslateTable(JarInflater& jar);
    static Ref<const TextTable> MakeTextTable(const Rows& textTable);
    // Closes the colour, size and style tags that the text leaves open.
    static String AdjustMacroScope(const String& src);

    // Finds the languages on offer and activates the stored choice, or the one that suits the device.
    static void Init();
    // Back to the state of the program's start: no offer, choice, pack or table, and the language still to be decided.
    // The tests of the framework share a process and call it between them.
    static void Reset();
    // `file` is a built-in name, one or two packaged packs, or the address of a downloaded pack, whose bytes are `data`
    // or else the stored copy. False when the pack is refused.
    static bool SetLanguagePack(const std::optional<String>& file, const Bytes& data, bool save);
    static LanguagePackInfo GetLanguagePackInfo(const Bytes& data);
    static LanguageConfig::Settings GetSettings();
    static bool IsLanguageSwitch();
    static bool IsLanguageCreate();
    static std::optional<String> GetCustomLanguagePackLocation();
    static Rows GetSystemLanguagePackFiles() { return systemLangPackFiles_; }
    static std::optional<String> GetLanguagePackFile() { return langPackFile_; }
    // The native name of a language that has a fixed one.
    static std::optional<String> GetTitle(const String& code);

    // Where packaged files are looked up: in the pack's folders (null without a pack), then in the language's.
    static Array<String> GetLanguagePackFolders() { return langPackFolders_; }
    static String GetFolder() { return FOLDERS[Get()]; }

    // Null `data` removes the active pack. A load that throws changes nothing.
    static void LoadLanguagePack(const Bytes& data, const Bytes& partialData);
    // `records` is indexed by record number, with null in the gaps.
    static RecordsByFile ReadTemplate(const Bytes& bin, Records& records);
    static RecordsByFile ReadTemplate(const String& templateSource, Records& records);
    static Records ReadLangPackRecords(const String& langSource);
    // An archive entry with the active pack's texts in it; `data` itself when the pack has none for it.
    static Bytes ConvertLanguagePack(const String& file, const Bytes& data);

    // The file that a translator starts from. `version` is in hundredths.
    static void MakeLangPackTemplate(bool japanese, int version, String& file, String& orgData,
                                     std::optional<String>& copyData, bool separate);
    static void OptimizeLanguagePack(const String& data, const String& templateSource,
                                     std::optional<String>& fileFooter, String& originalText, String& copyText,
                                     bool separate);

    // Japanese, English and, once a pack has supplied it, the pack's text.
    static Rows BUILTIN_TRANSLATE_TABLE;
    static Rows BUILTIN_SOFTLABEL_TABLE;

private:
    class PackRollback;
    // For each line of a data file, its records in the order of their segments.
    using LineIndex = std::map<String, Vector<Vector<RecordPosition>>>;

    static std::unique_lock<std::mutex> LockTables();
    // These expect tableLock_ to be held, and give nothing where the text would come back unchanged.
    static std::optional<String> TranslateWithTabs(const String& text, bool tabCheck);
    static std::optional<String> _translateText(std::u16string_view text);
    static std::optional<String> _translateText2(std::u16string_view text);
    static const String* FindText(std::u16string_view key);
    static const String* FindSoftLabel(std::u16string_view key);
    static const String* FindBuiltIn(const TextTable& table, std::u16string_view key);
    static void BuildBuiltInTextTable();

    static void BuildOffer();
    static void ResolveOfferSettings();
    static bool IsStoredChoiceValid(const String& choice, const String& locale);
    static void ChooseByLocale(const JLocale& locale);
    static void ReadFormats(const Bytes& bytes);
    static void ChooseLanguageIndex(const String& file);
    static void ActivateBuiltIn(const String& file, bool save);
    static bool ActivatePack(const String& file, Bytes data, bool save);

    static RecordsByFile ReadPack(const Bytes& data, const Bytes& partialData);
    static void ReadPackSource(const Bytes& source, int& application);
    static void ReadPackHeader(const String& key, const String& value, int& application);
    static void DeriveCodeAndFolders();
    static Ref<const LineIndex> IndexLines(const RecordsByFile& byFile);
    static void InstallBuiltInTexts(Records libRecords);
    static void ApplyFontScale(const RecordsByFile& byFile);

    static inline std::atomic<int> language_ = UNDECIDED;
    static inline std::atomic<int> priorityLanguage_ = UNDECIDED;  // forced by the choice of a pack

    static std::mutex tableLock_;  // guards these four and the built-in rows
    static Ref<const TextTable> softlabelTable_;
    static Ref<const TextTable> textTable_;
    static Ref<const TextTable> builtInTextTable_;
    static Ref<const TextTable> builtInSoftlabelTable_;

    static LanguageConfig langConfig_;
    static Rows systemLangPackFiles_;
    static Rows disableLangPackFiles_;
    static Vector<LanguageConfig::Settings> systemLangPackSettings_;
    static std::map<String, LangPackFormat> langPackFormats_;

    static std::optional<String> langPackFile_;
    static String langPackCode_;
    static String langPackTitle_;
    static String langPackAuthor_;
    static int langPackScale_;             // percent; -1 for automatic
    static Ref<Records> langPackRecords_;  // null without a pack
    static Ref<const LineIndex> langPackLines_;
    static Array<String> langPackFolders_;
};
