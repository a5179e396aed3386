/*
 * Takes language packs through their whole life: loading, translating, patching data files,
 * choosing one at the start, downloading, and writing templates. LanguagePack starts the language
 * system in its constructor, LanguageChoice lets a test write language.dat and pick a locale
 * first, and LanguageTemplate writes packs out and partly loads them again. A record such as #7
 * means the row with that number in the templates of LanguageFixture. The loaded pack is global
 * state, and a refused one must leave the one before it fully in force.
 */
#include <gmock/gmock.h>

#include <random>

#include "framework/compat/ScopeExit.h"
#include "framework/text/Font.h"
#include "framework/text/LanguageFixture.h"
#include "support/TestApplication.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
namespace preferences = platform::preferences;

class LanguagePack : public LanguageFixture {
protected:
    // Runs after the base constructor has written the assets that Init reads.
    LanguagePack() { Language::Init(); }

    static void Load(const std::string& pack) { Language::LoadLanguagePack(BytesOf(pack), nullptr); }
    // The two rows belong to records 7 and 8, so one call shows whether either is translated.
    static std::string SwordNames() { return Convert(u"item.txt", "0\tSword+1\n1\tSword+2"); }
};

TEST_F(LanguagePack, TranslatesTablesAndBuiltInTextsUntilItIsRemoved) {
    // The first pack wins where both have a record: #1 is not Loses. Record 2, which it lacks,
    // comes from the second. The leading bytes are a UTF-8 byte order mark and must not spoil the
    // first header field.
    Language::LoadLanguagePack(
        BytesOf("\xEF\xBB\xBF" + Pack("\"#00001\",\"L'\"\"auberge\"\", ici\"\n#20,Oui\n", "zh-hk")),
        BytesOf(Pack("#1,Loses\n#2,Titre\n")));
    EXPECT_EQ(Language::TranslateText(u"宿屋"), u"L'\"\"auberge\"\", ici");
    EXPECT_EQ(Language::TranslateText(u"題"), u"Titre</po>");
    EXPECT_EQ(Language::TranslateText(u"はい"), u"Oui");
    EXPECT_EQ(Language::TranslateSoftLabel(u"はい"), u"Oui");
    EXPECT_EQ(Language::TranslateText(u"いいえ"), u"No") << "a text that the pack leaves out stays English";
    EXPECT_EQ(Language::GetLanguageCode(), u"zh-HK");
    // From the closest to the most general; Hong Kong falls back to the traditional Chinese of
    // Taiwan before plain zh.
    const Array<String> folders = Language::GetLanguagePackFolders();
    EXPECT_THAT(std::vector(folders.begin(), folders.end()), ElementsAre(u"zh-HK", u"zh-TW", u"zh"));

    // Two nulls remove the pack and bring the English texts back.
    Language::LoadLanguagePack(nullptr, nullptr);
    EXPECT_EQ(Language::TranslateText(u"宿屋"), u"Inn");
    EXPECT_EQ(Language::TranslateText(u"はい"), u"Yes");
    EXPECT_FALSE(Language::GetLanguagePackFolders());
}

TEST_F(LanguagePack, ANewPackShowsNoneOfTheBuiltInTextsOfTheOneBefore) {
    // Without its Japanese in the template, a row is found by its English, and only through a translated record.
    assets_.Write("language_pack_template_ja.txt", "20,lib.language,0-0&1-0,はい\n");
    // Both built-in texts are replaced here, so the next pack, which has just #21, would show a
    // leftover Oui if the first were not undone.
    Load(Pack("#20,Oui\n#21,Non"));
    ASSERT_EQ(Language::TranslateText(u"いいえ"), u"Non");
    Load(Pack("#21,Nein", "de-de"));
    EXPECT_EQ(Language::TranslateText(u"はい"), u"Yes");
    EXPECT_EQ(Language::TranslateSoftLabel(u"はい"), u"Yes");
    EXPECT_EQ(Language::TranslateText(u"いいえ"), u"Nein");
    // With no built-in record in the pack, both texts have to be English again.
    Load(Pack("#1,Gasthaus", "de-de"));
    EXPECT_EQ(Language::TranslateText(u"いいえ"), u"No");
    EXPECT_EQ(Language::TranslateSoftLabel(u"いいえ"), u"No");
}

TEST_F(LanguagePack, PatchesSegmentsWithoutMovingLines) {
    // Lines that cannot be used are passed over: a segment before any record, an empty line, one
    // without a comma, and #x. The segments after #x still join record 10. Record 11 is not in the
    // template, so it goes together with its segment.
    Load(Pack(
        ",no record yet\n#7,Épée\n\nno comma\n#10,un\n#x,ignored\n,deux\n,trois\n#11,dropped\n,too\n#9,Fin\n#12,a|b"));
    // Record 10 grows from two columns to three, and Last is still found and replaced although it
    // has moved to the right.
    EXPECT_EQ(Convert(u"data/Item.txt", "0\tSword+1\n1\tSword+2\n2\tone\ttwo\tLast\t5\n"),
              "0\tÉpée\n1\tSword+2\n2\tun\tdeux\ttrois\tFin\t5\n");
    // The bar separates rows in talk.txt and would start a new one, so it becomes a blank.
    EXPECT_EQ(Convert(u"talk.txt", "first|Hello&x|third"), "first|a b&x|third");
    // Record 7 belongs in column 1 of row 0, which this content does not have.
    EXPECT_THROW(Convert(u"item.txt", "0"), Exception);

    const Bytes data = BytesOf("0\tSword+1");
    // The extension is compared with its case, the name must end there, and the file must be
    // listed in the formats. Otherwise the data comes back unchanged.
    for (const char16_t* name : {u"item.TXT", u"item.txt.bak", u"other.txt"}) {
        EXPECT_TRUE(Language::ConvertLanguagePack(name, data) == data);
    }
}

// Record 7 has one source segment and record 10 two, followed on their line by record 9's.
TEST_F(LanguagePack, ATranslationTakesThePlaceOfItsSourceSegmentsWithAllOfItsOwn) {
    // The numbers after the names belong to no record and have to survive each patch.
    const std::string items = "0\tSword+1\t5\t6\n1\tSword+2\t7\t8\n2\tone\ttwo\tLast\t9";
    for (const auto& [records, patched] :
         Entries{{"#10,t1\n,t2\n,t3", "0\tSword+1\t5\t6\n1\tSword+2\t7\t8\n2\tt1\tt2\tt3\tLast\t9"},
                 {"#10,t1\n#9,Fin", "0\tSword+1\t5\t6\n1\tSword+2\t7\t8\n2\tt1\tFin\t9"},
                 {"#7,Épée\n,X\n#8,Deux", "0\tÉpée\tX\t5\t6\n1\tDeux\t7\t8\n2\tone\ttwo\tLast\t9"},
                 {"#7,Épée\tX\n#9,\t\t", "0\tÉpée X\t5\t6\n1\tSword+2\t7\t8\n2\tone\ttwo\t  \t9"},
                 {"#8,=#10\n#10,a\tb\n,c", "0\tSword+1\t5\t6\n1\ta b\tc\t7\t8\n2\ta b\tc\tLast\t9"}}) {
        // Three segments push Last to the right, and a single one closes the gap left by two. A
        // tab inside a text becomes a blank. The formula =#10 takes over both segments of record
        // 10, although that record follows later in the pack.
        Load(Pack(records));
        EXPECT_EQ(Convert(u"item.txt", items), patched) << records;
    }
    // A separator of the file's own inside a text is a space, whichever character the file uses.
    Load(Pack("#12,a&b|c\n,d"));
    // Both separators inside the first segment turn into blanks, giving a b c, and the real & then
    // sets off the second segment d.
    EXPECT_EQ(Convert(u"talk.txt", "first|Hello&x|third"), "first|a b c&d&x|third");
}

TEST_F(LanguagePack, EvaluatesFormulas) {
    for (const auto& [formula, text] : Entries{{"=#00007", "Épée+3"},
                                               {" = #7 ", "Épée+3"},
                                               {"=MID(#7,1,-2)&'+1'", "Épée+1"},
                                               {"=mid(#7,-3) &'x' MID(#7,2,2) &'open", "e+3xpé"},
                                               {"=#400", "=#400"},
                                               {"=plain", "=plain"}}) {
        // MID counts from 1, and a negative length leaves that many characters off the end:
        // MID(#7,1,-2) of Épée+3 is Épée. A negative start counts from the end, so -3 gives e+3.
        // An unclosed quote adds nothing, and a reference to a missing record leaves the text as
        // written.
        Load(Pack("#7,Épée+3\n#8," + formula));
        EXPECT_EQ(SwordNames(), "0\tÉpée+3\n1\t" + text) << formula;
    }
    Load(Pack("#1,Auberge\n#2,=#1"));
    EXPECT_EQ(Language::TranslateText(u"題"), u"Auberge") << "the source's position tag must not hide the formula";
}

TEST_F(LanguagePack, ChoosesTheFontScale) {
    // Twice as long as the English of record 3, so automatic scaling arrives at about 50 percent.
    const std::string twice = std::string("#3,") + SENTENCE + SENTENCE;
    struct Case {
        std::string code, scale, records;
        int percent;
        bool broughtIntoRange = false;
    };
    // The log is written only with PRINT on, and the guard turns it off again even if a load
    // throws.
    const ScopeExit quiet([] { Config::PRINT = false; });
    Config::PRINT = true;
    // Numbers beyond the range from 50 to 200 are moved to the nearer limit and logged. A scale
    // that cannot be read or is negative counts as 100. With auto, a translation shorter than its
    // source does not enlarge the font.
    for (const Case& c :
         {Case{"fr", "90%", "", 90}, Case{"fr", "x", twice, 100}, Case{"fr", "-5", "", 100},
          Case{"fr", "AUTO", twice, 50}, Case{"fr", "auto", "#3,Court", 100}, Case{"fr", "auto", "#3,", 100},
          Case{"th-th", "100", "", 85}, Case{"th", "1", "", 100}, Case{"fr", "2147483647", "", 200, true},
          Case{"fr", "5000%", "", 200, true}, Case{"th", "400", "", 200, true}, Case{"fr", "1", "", 50, true}}) {
        SCOPED_TRACE(c.code + ' ' + c.scale);
        testing::internal::CaptureStderr();
        Load(Pack(c.records, c.code, c.scale));
        const std::string log = testing::internal::GetCapturedStderr();
        // The 50 that auto works out may be off by one; a scale taken from a number must be exact.
        EXPECT_NEAR(Font::requestFontScale_, c.percent, c.percent == 50 && !c.broughtIntoRange ? 1 : 0);
        // Every text stays readable and fits a line of the screen.
        Font large;
        large.SetSize(Font::SIZE_LARGE, true);
        // 15 and 60 are what a height of 30 becomes at 50 and at 200 percent.
        EXPECT_GE(large.GetHeight(), 15);
        EXPECT_LE(large.GetHeight(), 60);
        if (c.broughtIntoRange) EXPECT_THAT(log, HasSubstr("% is drawn at " + std::to_string(c.percent) + '%'));
        else EXPECT_THAT(log, Not(HasSubstr("font scale")));
    }
}

TEST_F(LanguagePack, ADamagedPackIsRefusedAndChangesNothing) {
    // The pack that has to survive. It touches tables, data files, built-in texts and the scale,
    // so a change to any of them would show.
    Load(Pack("#1,Auberge\n#7,Épée\n#20,Oui", "fr-fr", "90"));
    // Sound apart from its last line, so that line alone causes the refusal. The German records
    // before it would be visible if a pack were applied bit by bit.
    const auto german = [](const std::string& last) { return Pack("#7,Schwert\n#20,Ja\n" + last, "de-de"); };
    // Each record repeats the one before a hundred times: 100 characters grow to 10,000 in #2 and
    // to 1,000,000,000,000 in #9. It must be refused before that is built.
    std::string bomb = "#1," + std::string(100, 'x');
    for (const auto& [id, previous] : {std::pair(2, 1), {3, 2}, {7, 3}, {8, 7}, {9, 8}}) {
        bomb += "\n#" + std::to_string(id) + ",=";
        for (int i = 0; i < 100; ++i) bomb += "MID(#" + std::to_string(previous) + ",1)";
    }
    const auto expectRefused = [](const std::string& pack) {
        SCOPED_TRACE(pack.substr(0, 200));
        EXPECT_THROW(Load(pack), Exception);
        EXPECT_EQ(Language::GetLanguageCode(), u"fr-FR");
        EXPECT_EQ(Language::TranslateText(u"宿屋"), u"Auberge");
        EXPECT_EQ(Language::TranslateText(u"はい"), u"Oui");
        EXPECT_EQ(Language::TranslateSoftLabel(u"はい"), u"Oui");
        EXPECT_EQ(SwordNames(), "0\tÉpée\n1\tSword+2");
        EXPECT_EQ(Font::requestFontScale_, 90);
    };
    // An empty line or one without a comma is passed over in the middle of a pack but refused at
    // its end, where it means that the pack was cut off. The last two formulas reach past the
    // seven letters of Schwert, one with a length that would overflow if the start were added.
    for (const char* last : {"@appli,65", "@appli,99999999999", "#512,x", "#-1,x", "#1,\"", "#1,x\n\n", "cut of",
                             "#8,=MID(#7,x)", "#8,=MID(#7)", "#8,=MID(#7,5,40)", "#8,=MID(#7,2,2147483647)"}) {
        expectRefused(german(last));
    }
    expectRefused("");
    expectRefused("#1,no header");
    expectRefused(german(bomb));

    // This one fails only once the built-in texts and the soft labels have been replaced.
    WriteArchive("xls.dat", {{"softkey.txt", "はい\tchanged"}, {"text.txt", "a row without a text"}});
    // The pack itself is sound; the row without a tab in text.txt makes it fail.
    expectRefused(german(""));
}

TEST_F(LanguagePack, SurvivesRandomDamage) {
    // Combines quotes, automatic scale, formulas and a second segment, so that the damage can hit
    // each of these.
    const std::string pack =
        Pack("\"#1\",\"A\"\n#3,Long\n#7,Épée+3\n#8,=MID(#7,1,-2)&'+1'\n#10,=#7\n,b\n#20,Oui", "th", "auto");
    // The length is given because the last of the 13 characters is a zero byte, which would
    // otherwise be lost.
    const std::string_view junk("\",#=\n\t-9(')\xFF\0", 13);
    // The fixed seed makes each run damage the same places, so a failure can be repeated.
    std::mt19937 random(1);
    int loaded = 0;
    for (int i = 0; i < 400; ++i) {
        std::string damaged = pack;
        for (int hits = 0; hits < 3; ++hits) {
            const size_t place = random() % damaged.size();
            damaged[place] = junk[random() % junk.size()];
        }
        try {
            Load(damaged);
            ++loaded;
        } catch (const Exception&) {
        }
        // Holds after a refusal as well as after a load, since a scale of 0 would make texts
        // vanish.
        ASSERT_GT(Font::requestFontScale_, 0) << damaged;
    }
    // Some packs must load and some must fail; otherwise the loop would have tested one path
    // alone.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 400);
}

class LanguageChoice : public LanguageFixture {
protected:
    // Has to run before StartIn, because Init reads the archive. There are two French files, so
    // that merging can be seen, and a German one in a folder of its own, which is not offered.
    void Package(const std::string& config = "[config]") const {
        WriteArchive("language.dat", {{"config.inf", config},
                                      {"fr(cpy).csv", Pack("#1,Copie\n#20,Oui")},
                                      {"fr.csv", Pack("#1,Auberge")},
                                      {"cn.csv", Pack("#1,旅馆", "zh-CN")},
                                      {"tw.csv", Pack("#1,旅館", "zh-TW")},
                                      {"other/de.csv", Pack("#1,Gasthaus", "de")}});
    }

    static void StartIn(const std::string& locale) {
        preferences::SetString("LANGUAGE_EMULATION", locale);
        Language::Init();
    }

    // For the tests that need a running application to show dialogs.
    static std::function<void()> Installation(int language, const std::string& locale) {
        // The values are captured by copy because the function runs later, when TestApplication
        // calls it.
        return [=] {
            Config::LANGUAGE = language;
            Config::PID = 64;
            preferences::SetString("LANGUAGE_EMULATION", locale);
        };
    }

    static std::vector<String> OfferedFiles() {
        std::vector<String> files;
        for (const Array<String>& row : Language::GetSystemLanguagePackFiles())
            files.push_back(row[Language::ROW_FILES]);
        return files;
    }
};

TEST_F(LanguageChoice, WithoutAnArchiveOnlyEnglishIsOffered) {
    StartIn("fr-FR");
    // The asterisk marks a built-in language, which has no file behind it.
    EXPECT_THAT(OfferedFiles(), ElementsAre(u"*English"));
    EXPECT_FALSE(Language::IsLanguageSwitch());
    EXPECT_EQ(Language::TranslateText(u"宿屋"), u"Inn");
}

TEST_F(LanguageChoice, OrdersTheOfferAndFollowsTheLocale) {
    Package("[language settings]\ncode = zh-tw\npriority = 3\ncode = zh-cn!");
    StartIn("fr-CA");
    // The priority puts tw.csv first, and the exclamation mark removes cn.csv. Both French files
    // share one row.
    EXPECT_THAT(OfferedFiles(), ElementsAre(u"tw.csv", u"*English", u"fr.csv,fr(cpy).csv"));
    EXPECT_EQ(Language::GetSystemLanguagePackFiles()[0][Language::ROW_TITLE], u"中文(繁體)");
    // fr.csv comes first, so its Auberge beats Copie. Oui exists in fr(cpy).csv alone and fills
    // the gap. Canadian French has no pack of its own and gets this one.
    EXPECT_EQ(Language::TranslateText(u"宿屋"), u"Auberge");
    EXPECT_EQ(Language::TranslateText(u"はい"), u"Oui");
    EXPECT_TRUE(Language::IsLanguageSwitch() && Language::IsLanguageCreate());
}

TEST_F(LanguageChoice, SingaporeGetsSimplifiedChinese) {
    Package();
    StartIn("zh-SG");
    EXPECT_EQ(Language::GetLanguageCode(), u"zh-CN");
}

TEST_F(LanguageChoice, AChoiceLastsUntilTheLocaleChanges) {
    Package();
    StartIn("en-US");
    ASSERT_TRUE(Language::SetLanguagePack(u"tw.csv", nullptr, true));
    // Stands for a restart: the choice must come from the preferences.
    Language::Init();
    EXPECT_EQ(Language::GetLanguagePackFile(), u"tw.csv");

    // The stored locale no longer matches en-US, which looks to Init like a changed system
    // language. It drops the choice and follows the locale.
    preferences::SetString("_language_pack_locale", "de-DE");
    Language::Init();
    EXPECT_EQ(Language::GetLanguagePackFile(), u"*English");

    preferences::SetString("_language_pack", "gone.csv");
    Language::Init();
    EXPECT_EQ(Language::GetLanguagePackFile(), std::nullopt);
    // The key is still there but empty; the default unset would show if it had been removed.
    EXPECT_EQ(preferences::GetString("_language_pack", "unset"), "");
    EXPECT_EQ(Language::TranslateText(u"宿屋"), u"Inn");
}

TEST_F(LanguageChoice, ABrokenConfigurationLeavesTheGameInEnglish) {
    // The version is no number, so reading the configuration fails. The error is swallowed, and
    // not even English is offered, yet the texts stay English.
    Package("[config]\nversion = x");
    StartIn("fr-FR");
    EXPECT_EQ(TakeSwallowedErrors().size(), 1u);
    EXPECT_TRUE(OfferedFiles().empty());
    EXPECT_EQ(Language::TranslateText(u"宿屋"), u"Inn");
}

TEST_F(LanguageChoice, ADownloadedPackIsKeptForTheNextStart) {
    Package();
    // Accepting a download asks about sharing, and the dialog needs a running application.
    TestApplication app(Installation(Language::ENGLISH, "en-US"));
    ASSERT_TRUE(Download(Pack("#1,Taverne")));
    // Replaces the first pack from the same address, so the restart below must bring Relais and
    // not Taverne.
    ASSERT_TRUE(Download(Pack("#1,Relais")));
    ASSERT_EQ(app.dialogs.messages.size(), 1u) << "sharing is asked once for an address";
    EXPECT_EQ(Language::GetCustomLanguagePackLocation(), String::FromUtf8(ADDRESS));

    // Removes the pack from memory alone. What Init finds afterwards can only come from what was
    // stored.
    Language::LoadLanguagePack(nullptr, nullptr);
    Language::Init();
    EXPECT_EQ(Language::TranslateText(u"宿屋"), u"Relais");
}

TEST_F(LanguageChoice, ARefusedPackKeepsTheLanguageAndSaysWhy) {
    TestApplication app(Installation(Language::JAPANESE, "ja-JP"));
    // The header already has the right number; the second @appli among the records contradicts it.
    EXPECT_FALSE(Download(Pack("@appli,65")));
    EXPECT_TRUE(Language::Japanese());
    EXPECT_EQ(preferences::GetString("_language_pack"), "*Japanese");
    EXPECT_FALSE(Language::GetCustomLanguagePackLocation());
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_THAT(app.dialogs.messages[0].text, HasSubstr("The language packs for different applications."));
}

TEST_F(LanguageChoice, ReadsAPackHeader) {
    // The odd code is tidied to pt-BR. The @scale after the first record is no longer part of the
    // header, so 100 stays.
    const Language::LanguagePackInfo info = Language::GetLanguagePackInfo(BytesOf(Pack("#1,x\n@scale,5", "pt_-BR")));
    EXPECT_EQ(info.Title, u"Title of pt_-BR");
    EXPECT_EQ(info.Code, u"pt-BR");
    EXPECT_EQ(info.Scale, u"100");
    EXPECT_EQ(info.Version, u"2.06");
    EXPECT_EQ(info.Author, u"Tavro");
    EXPECT_THROW(Language::GetLanguagePackInfo(BytesOf("@title,x")), Exception);
}

class LanguageTemplate : public LanguageFixture {
protected:
    void Make(bool japanese) {
        // The blank and the exclamation mark do not appear in the file name made from this.
        Config::OUTPUT_CSV_NAME = u"My Game!";
        Language::MakeLangPackTemplate(japanese, 206, file_, text_, copy_, true);
    }

    // Make fills these three: the name, the pack with what is to be translated, and, if there is
    // any, a pack of texts taken from elsewhere.
    String file_;
    String text_;
    std::optional<String> copy_;
};

TEST_F(LanguageTemplate, RepeatedNamesBecomeFormulasThatLoadAgain) {
    Language::Init();
    Make(true);
    EXPECT_EQ(file_, u"MyGame_ja.csv");
    EXPECT_FALSE(copy_);
    // Record 8 differs from record 7 in its number alone, so it becomes a formula: 剣+1 without its
    // last two characters, then +2. Record 9 repeats record 1 and refers to it. A name is thus
    // translated once.
    EXPECT_EQ(text_.ToUtf8(), R"pack("@title","日本語"
"@language","ja-JP"
"@scale","auto"
"@appli","64 - Do not change"
"@version","2.06 - Do not change"
"@author","Your Name"
"#00001","宿屋"
"#00002","題"
"#00007","剣+1"
"#00008","=MID(#00007,1,-2)&'+2'"
"#00009","=#00001"
"#00020","はい"
"#00021","いいえ")pack");

    // Translating the single 剣 is enough for both rows. They are replaced by their place, whatever
    // the file has there.
    Language::LoadLanguagePack(BytesOf(text_.Replace(u"剣", u"Épée").ToUtf8()), nullptr);
    EXPECT_EQ(Convert(u"item.txt", "0\ta\n1\tb"), "0\tÉpée+1\n1\tÉpée+2");
}

TEST_F(LanguageTemplate, ANumberedNameKeepsItsNumberAfterAPlainOne) {
    std::optional<String> footer;
    String copy;
    Language::OptimizeLanguagePack(u"@x,y\n\"#1\",Axe\n#2,Axe+3\n#3,12\n#4,12",
                                   u"1,item,0-0,Axe\n2,item,1-0,Axe+3\n3,item,2-0,12\n4,item,3-0,12", footer, text_,
                                   copy, false);
    // Axe has no number to cut off, so the formula takes the whole name and adds +3. A text that
    // is just a number is repeated as it is, not turned into a reference.
    EXPECT_THAT(text_.ToUtf8(), testing::EndsWith("\"=MID(#00001,1)&'+3'\"\n\"#00003\",\"12\"\n\"#00004\",\"12\""));
}

TEST_F(LanguageTemplate, TakesWhatOtherGamesHaveTranslated) {
    preferences::SetString("LANGUAGE_EMULATION", "fr-FR");
    // The other game numbers its texts differently: 宿屋 is 5 there and 1 here, so texts are matched
    // by their Japanese. Of the packs, the German one has the wrong language, and the one marked
    // fr loses to the exact fr-FR.
    WriteArchive("language.dat",
                 {{"other/language_pack_template_ja.txt", "5,text,0-1,宿屋\n6,item,0-1,はい\n7,item,1-1,剣+1"},
                  {"other/any_de.csv", Pack("#5,Gasthaus", "\"de-DE\"")},
                  {"other/loose_xx.csv", Pack("#5,Moins bon", "\"fr\"")},
                  {"other/game_fr.csv", "@title,Français\n@language,\"fr-FR\"\n@author,Odile\n#5,Auberge\n#6,Oui"}});
    Make(true);
    EXPECT_EQ(file_, u"MyGame_fr.csv");
    EXPECT_THAT(text_.ToUtf8(), testing::StartsWith("\"@title\",\"Français\"\n\"@language\",\"fr-FR\""));
    // Record 1 is missing here because its translation was found. What is still Japanese remains
    // to be done.
    EXPECT_THAT(text_.ToUtf8(), HasSubstr("\"Odile\"\n\"#00002\",\"題\"\n\"#00007\",\"剣+1\""));
    EXPECT_THAT(text_.ToUtf8(), HasSubstr("\"#00020\",\"はい\""));
    // Record 9 has the same Japanese as record 1, so it follows as a formula.
    EXPECT_THAT(copy_.value().ToUtf8(), testing::EndsWith("\"Odile\"\n\"#00001\",\"Auberge\"\n\"#00009\",\"=#00001\""));
}

TEST_F(LanguageTemplate, ADebugBuildWritesTheActivePackOut) {
    Language::Init();
    Language::LoadLanguagePack(BytesOf(Pack("#10,Dis \"un\"\n,deux\n,trois")), nullptr);
    // Switched on after the load, so it affects just the writing.
    Config::DEBUG = true;
    Make(false);
    EXPECT_EQ(file_, u"MyGame_fr_FR.csv");
    // Quotes are doubled again, and the further segments follow on lines that start with a comma,
    // in the form that the loader reads.
    EXPECT_THAT(text_.ToUtf8(),
                testing::EndsWith("\"Your Name\"\n\"#00010\",\"Dis \"\"un\"\"\"\n,\"deux\"\n,\"trois\""));
}

}  // namespace
