/*
 * Checks how Language turns Japanese source strings into English, from rows the test loads, from
 * the built-in tables and through rewriting of tags. The tables belong to Language as a whole, not
 * to an object, so tests that depend on them begin with StartIn and load their own rows after it.
 * ExpectTranslations then runs pairs of source and expected text through TranslateText. Other
 * tests cover soft labels, refused tables and the closing of open tags.
 */
#include "framework/text/Language.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/cfg/Config.h"
#include "framework/compat/JLocale.h"

namespace {

struct Case {
    const char16_t* source;
    const char16_t* shown;
};

// As a program starts, with no table yet and the language to be decided.
void StartIn(int language) {
    Language::Reset();
    Config::LANGUAGE = language;
}

// The source is streamed as a String so that a failure names the pair it came from.
void ExpectTranslations(std::initializer_list<Case> cases) {
    for (const auto& [source, shown] : cases) EXPECT_EQ(Language::TranslateText(source), shown) << String(source);
}

TEST(Language, FindsEverySpellingOfAKey) {
    StartIn(Language::ENGLISH);
    // Two rows share the key 宿, and the cases below expect the first one to win. Keys may hold
    // tags, escaped tabs and colours in either notation: 60,100,200 is the same colour as 3c64c8,
    // so either spelling in the source must find the row.
    Language::SetTextTable({{u"宿", u"Inn"},
                            {u"宿", u"Second row"},
                            {u"店", u"Shop"},
                            {u"一<br>二", u"one<br>two"},
                            {u"甲\\t乙", u"A\\tB"},
                            {u"<co=60,100,200>青", u"<co=3c64c8>blue"},
                            {u"<co=FF8000>橙</co>色", u"orange"},
                            {u"<po=c>題", u"<po=c><si=1>Title"},
                            {u"あ～", u"Ah"},
                            {u"はい", u"はい"}});
    // Text without a row comes back as it is, except that a backslash is shown as ¥. A leading \b
    // is removed and blocks the lookup. The pair \r\n matches <br>, but a lone \n does not. Around
    // tabs each piece is trimmed and translated by itself. The source's <po=r> replaces the row's
    // <po=c>, and the row's open si tag gets its closer.
    ExpectTranslations({
        {u"", u""},
        {u"宿", u"Inn"},
        {u"unknown\\", u"unknown¥"},
        {u"\b宿", u"宿"},
        {u"一\r\n二", u"one<br>two"},
        {u"一\n三", u"一\n三"},
        {u"甲\t乙", u"A\tB"},
        {u" 宿\t店 \t?", u"Inn\tShop\t?"},
        {u"<co=60,100,200>青</co>", u"<co=3c64c8>blue"},
        {u"<co=3C64C8>青</co></si>", u"<co=3c64c8>blue</co></si>"},
        {u"<co=255,128,0>橙</co>色", u"orange"},
        {u"<co=FF8000>橙</co>色", u"orange"},
        {u"<po=r>題", u"<po=r><si=1>Title</si>"},
        {u"あ〜", u"Ah"},
        {u"はい", u"はい"},
    });
    // With false the tabbed text is not split, and as a whole it has no row.
    EXPECT_EQ(Language::TranslateText(u"宿\t店", false), u"宿\t店");
    // The argument is split at its tab and each piece translated, so slot 0 is Inn and slot 1 is
    // Shop; the pattern then puts them in reverse order. With an empty argument, as in the next
    // check, the slot stays in the text.
    EXPECT_EQ(Language::LT(u"<1>, <0>", u"宿\t店"), u"Shop, Inn");
    EXPECT_EQ(Language::LT(u"他<0>件", u""), u"<0> other(s)");
}

TEST(Language, FallsBackOnTheBuiltInTables) {
    StartIn(Language::ENGLISH);
    Language::SetSoftLabelTable({{u"戻る", u"Return\\"}});
    // A loaded soft label is found by TranslateText too. The empty result for 設定します is a real
    // translation, not a failed lookup, which would have given the key back.
    ExpectTranslations({
        {u"決定", u"OK"},
        {u"出発", u"Depart"},
        {u"戻る", u"Return¥"},
        {u"円", u"¥"},
        {u"設定します", u""},
        {u"設定", u"Options"},
        {u"ﾆｯｸﾈｰﾑ ", u"nickname"},
        {u"\\100 = $1というレートです", u"Note that ￥100 = ＄1."},
        {u"<0>さん\nを削除しますか?", u"Delete<br><0>?"},
        {u"<co=0070FF><0>さん</co><br>を承認しました。", u"<co=0070FF><0></co><br>added."},
        {u"春", u"Spr"},
        {u"夏", u"Sum"},
        {u"秋", u"Aut"},
        {u"冬", u"Wnt"},
    });
    // The same keys gave OK and Options above: a key may stand in both tables, and the method
    // called decides which wording is used.
    EXPECT_EQ(Language::TranslateSoftLabel(u"決定"), u"Confirm");
    EXPECT_EQ(Language::TranslateSoftLabel(u"設定"), u"Setting");
}

// The settings window names its rows and their choices side by side, and greys out a choice that is still locked.
TEST(Language, TheSettingsNameEachRowAndChoiceOnceAndSayWhenFastOpens) {
    StartIn(Language::ENGLISH);
    std::set<String> seen;
    for (const char16_t* key : {u"画面", u"ｽﾋﾟｰﾄﾞ", u"BGM", u"効果音", u"画面回転", u"描画優先", u"速度優先", u"高速",
                                u"普通", u"自動", u"固定"}) {
        // insert reports false for a string that is already in the set, so two keys with the same
        // English fail here.
        EXPECT_TRUE(seen.insert(Language::TranslateText(key)).second) << Language::TranslateText(key);
    }
    const String fast = Language::TranslateText(u"高速");
    // The hint has to quote the choice in the very words the choice itself uses, so changing one
    // translation means changing the other.
    EXPECT_TRUE(Language::TranslateText(u"ｹﾞｰﾑをｸﾘｱすると変更できます").Contains(fast));
    EXPECT_TRUE(
        Language::TranslateText(u"速度優先にすると一部の演出や").Contains(Language::TranslateText(u"速度優先")));
}

TEST(Language, EveryBuiltInKeyHasEnglishWithItsPlaceholders) {
    StartIn(Language::ENGLISH);
    for (const Language::Rows& table : {Language::BUILTIN_TRANSLATE_TABLE, Language::BUILTIN_SOFTLABEL_TABLE}) {
        for (const Array<String>& row : table) {
            const String key = row[0];
            const String english = Language::TranslateText(key);
            // Characters below 0x100 include the half-width ¥; the full-width yen and dollar signs
            // lie above and need their own exception. A key left in Japanese fails here.
            for (const char16_t c : english) EXPECT_TRUE(c < 0x100 || c == u'￥' || c == u'＄') << key;
            if (key.Contains(u"最大<0>人")) continue;  // the English spells the number out
            // A slot must stand in both texts or in neither: a lost one would drop a value, an
            // added one would stay visible.
            for (const char16_t* slot : {u"<0>", u"<1>", u"<2>"})
                EXPECT_EQ(english.Contains(slot), key.Contains(slot)) << key;
        }
    }
}

TEST(Language, JapaneseUsesOnlyLoadedTables) {
    StartIn(Language::JAPANESE);
    Language::SetSoftLabelTable({{u"戻る", u"もどる"}});
    // 決定 has a built-in English row, yet stays as it is here; the loaded soft label still applies.
    ExpectTranslations({{u"決定", u"決定"}, {u"戻る", u"もどる"}});
    EXPECT_EQ(Language::GetLanguageCode(), u"ja-JP");
    EXPECT_TRUE(Language::IsJapaneseStyleTextLayout());
    // The language alone does not decide: ja with no country is Japanese, ja with US is English.
    EXPECT_EQ(Language::Get(JLocale(u"ja", u"")), Language::JAPANESE);
    EXPECT_EQ(Language::Get(JLocale(u"ja", u"US")), Language::ENGLISH);
}

TEST(Language, ADamagedTableIsRefusedAndLeavesNone) {
    StartIn(Language::ENGLISH);
    // A row with no translation, a colour with a blank part and a colour of three hex digits.
    for (const Array<String>& row : {Array<String>{u"short"}, {u"<co=1, ,3>", u"x"}, {u"<co=fff>", u"x"}}) {
        // A good table is loaded in each round, so the last check proves that the refused load
        // removed it, not that there was none.
        Language::SetTextTable({{u"宿", u"Inn"}});
        EXPECT_THROW(Language::SetTextTable({row}), Exception) << row[0];
        EXPECT_EQ(Language::TranslateText(u"宿"), u"宿");
    }
}

TEST(Language, ClosesOpenTagsInTheOrderOfOpening) {
    // After </co> one co and one si are still open. Their closers are added as </co></si>, first
    // opened first, not innermost first. The stray </st> is kept and bl gets no closer.
    EXPECT_EQ(Language::AdjustMacroScope(u"</st><co=1><si=1><co=2>a</co><bl=1>"),
              u"</st><co=1><si=1><co=2>a</co><bl=1></co></si>");
}

}  // namespace
