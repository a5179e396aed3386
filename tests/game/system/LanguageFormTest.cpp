/*
 * Drives the title's language button through a GameHarness, with canned answers standing in for
 * the player's choice on the language panel. Packs are served by a loopback server that must be
 * routed before the game is built, and a test then waits until Language reports the new texts or
 * code. Tests that look at what is kept run their stages in separate processes over one save
 * folder, so what a later stage knows has come from disk. Texts are looked up by their Japanese
 * wording, and the expected result shows which source answered: a template, the pack or the
 * English fallback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "framework/io/HttpObject.h"
#include "framework/text/Language.h"
#include "framework/util/Encrypter.h"
#include "framework/util/Property.h"
#include "game/data/JobData.h"
#include "game/form/TitleForm.h"
#include "game/surface/GameView.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "support/Archives.h"
#include "support/LoopbackServer.h"
#include "support/game/GameHarness.h"

namespace {

// Has to equal the value that the title gives the touch area of its language button, since
// ChooseOnThePanel finds the button by it.
constexpr int LANGUAGE_BUTTON = 20160614;

// The packaged data, with templates for two of the framework's own texts and an offer of languages.
class AssetsWithLanguages {
public:
    AssetsWithLanguages() {
        // Links to the language files would be written through.
        for (const auto& entry : std::filesystem::directory_iterator(packaged_)) {
            // Skipping by prefix also leaves out any packaged language.dat, so the folder has none
            // until WriteLanguageArchive is called.
            const std::string name = entry.path().filename();
            if (!name.starts_with("language")) std::filesystem::create_symlink(entry.path(), folder_.Path(name));
        }
        // The number joins the files: text 20 is はい in the Japanese template and Yes in the
        // English one, so a pack's row #20,Oui turns はい into Oui. Both templates must keep the
        // same numbers and positions.
        folder_.Write("language_pack_format.txt", "text,10,9\r\n");
        folder_.Write("language_pack_template_en.txt", "20,lib.language,0-0&1-0,Yes\n21,lib.language,2-0&3-0,No\n");
        folder_.Write("language_pack_template_ja.txt",
                      "20,lib.language,0-0&1-0,はい\n21,lib.language,2-0&3-0,いいえ\n");
    }

    // Scrambled as the packaged archives are, so only once a game has its key.
    void WriteLanguageArchive() const {
        // Encode scrambles the bytes in place, so the string for the file has to be built after
        // it.
        const Bytes archive = Bytes::CopyOf(PackArchive({{"config.inf", "[config]"}}));
        Encrypter::Encode(archive);
        folder_.Write("language.dat", std::string(archive.begin(), archive.end()));
    }

private:
    // Declared before folder_ because members are built in that order: the path is read before the
    // temporary asset folder exists.
    const std::string packaged_ = platform::files::AssetFolder();
    TempAssetDir folder_;
};

// The first line is quoted and ends in CR LF, the rest are bare and end in LF, so one download
// covers both styles. The numbers match the rows of the templates in AssetsWithLanguages.
std::string FrenchPack() {
    return "\"@title\",\"Français\"\r\n@language,fr-fr\n@scale,100\n@appli,64 - Do not change\n@version,v2.06\n"
           "@author,Odile\n#20,Oui\n#21,Non\n";
}

// The answer is set before the tap because the panel takes it as it opens. The few steps do not
// wait for a download to end, so callers await its result themselves.
void ChooseOnThePanel(GameHarness& play, const platform::LanguageAnswer& answer) {
    play.dialogs.AnswerLanguageList(answer);
    play.TapArea(GameView::ID_DLGSEL, LANGUAGE_BUTTON);
    play.Step(4);
}

// Gives the index that a Choose answer needs, or -1 when the file is not offered.
int RowOf(const String& file) {
    const Array<Array<String>> rows = Language::GetSystemLanguagePackFiles();
    for (int i = 0; i < rows.Length(); ++i) {
        if (rows[i][Language::ROW_FILES] == file) return i;
    }
    return -1;
}

TEST(LanguageForm, ADownloadedPackIsChosenKeptAndLeftForEnglish) {
    const AssetsWithLanguages assets;
    const TempDir saves;
    const GameOptions options{.dataFolder = saves.Path()};
    // This run is there to give the game its key; the archive it then writes is read from the next
    // start on.
    InOwnProcess([&] {
        GameHarness play(options);
        play.BootToTitle();
        assets.WriteLanguageArchive();
        play.Quit();
    });
    InOwnProcess([&] {
        LoopbackServer server;
        server.UseForAllServices();
        server.On("fr.csv", LoopbackServer::Reply{FrenchPack()});
        // One byte over the limit, the smallest reply that must be refused.
        server.On("huge.csv", LoopbackServer::Oversized(HttpObject::MAX_REPLY_LANGUAGE_PACK + 1));
        GameHarness play(options);
        play.BootToTitle();
        ASSERT_TRUE(Language::IsLanguageSwitch());
        EXPECT_EQ(Language::TranslateText(u"はい"), u"Yes");
        // A failed download says why, and offers the panel again at its address. A pack larger than any is refused
        // before it is all there.
        ChooseOnThePanel(
            play, {.kind = platform::LanguageAnswer::Kind::Download, .index = 0, .text = server.Url("gone.csv")});
        // Nothing is served at gone.csv, so this window reports the failure. Confirming it opens
        // the panel again, which is why the next answer is set before the key press.
        play.AwaitWindow(SubForm::TYPE_DIALOG);
        play.dialogs.AnswerLanguageList(
            {.kind = platform::LanguageAnswer::Kind::Download, .index = 0, .text = server.Url("huge.csv")});
        play.PressSelect();
        // Without this wait the first failure's window, if still open, could be taken for the
        // second's.
        play.Await("the second panel", [&] { return play.dialogs.languageLists.size() == 2; });
        play.AwaitWindow(SubForm::TYPE_DIALOG);
        // The text says that the server's reply is too large, which tells this refusal from the
        // missing file before it.
        EXPECT_EQ(GameHarness::TopWindow()->text_, u"サーバーの返事が大きすぎます");
        play.dialogs.AnswerLanguageList(
            {.kind = platform::LanguageAnswer::Kind::Download, .index = 0, .text = server.Url("fr.csv")});
        play.PressSelect();
        play.Step(4);
        // The button opened list 0 and the two failures opened lists 1 and 2, so each of those
        // carries the address that failed just before it: gone.csv, then huge.csv.
        ASSERT_EQ(play.dialogs.languageLists.size(), 3u);
        EXPECT_TRUE(play.dialogs.languageLists[1].startAtDownload);
        EXPECT_EQ(play.dialogs.languageLists[1].packAddress, server.Url("gone.csv"));
        EXPECT_EQ(play.dialogs.languageLists[2].packAddress, server.Url("huge.csv"));
        play.Await("the pack", [] { return Language::TranslateText(u"はい") == u"Oui"; });
        // The pack says fr-fr; the code is given with its region in capitals.
        EXPECT_EQ(Language::GetLanguageCode(), u"fr-FR");
        play.Quit();
    });
    // The server ended with the process before, so Non can come only from what was kept in the
    // save folder.
    InOwnProcess([&] {
        GameHarness play(options);
        play.BootToTitle();
        EXPECT_EQ(Language::TranslateText(u"いいえ"), u"Non");
        // Stops here if English is not offered, as -1 would otherwise be sent as the chosen row.
        ASSERT_GE(RowOf(u"*English"), 0);
        ChooseOnThePanel(play,
                         {.kind = platform::LanguageAnswer::Kind::Choose, .index = RowOf(u"*English"), .text = ""});
        play.Await("English", [] { return Language::TranslateText(u"いいえ") == u"No"; });
        play.Quit();
    });
    // Going back to English has to be kept as well, or the downloaded pack would return at this
    // start.
    InOwnProcess([&] {
        GameHarness play(options);
        play.BootToTitle();
        EXPECT_EQ(Language::TranslateText(u"いいえ"), u"No");
    });
}

// What a translator does with the starter pack: every text gets its translation.
std::string FilledInStarterPack() {
    std::ifstream file(STARTER_PACK, std::ios::binary);
    const std::string starter{std::istreambuf_iterator<char>(file), {}};
    if (starter.empty()) throw std::runtime_error("no starter pack at " STARTER_PACK);
    // Puts fr: before the text of each quoted, numbered row: "#12","Back" becomes "#12","fr:Back".
    // Rows that start with @ do not match, so the language code stays as the starter pack has it.
    return std::regex_replace(starter, std::regex("\n(\"#[0-9]+\"),\""), "\n$1,\"fr:");
}

TEST(LanguageForm, AFilledInStarterPackComesFromAWebServerThroughTheTitlesButton) {
    const TempDir saves;
    const GameOptions options{.dataFolder = saves.Path()};
    InOwnProcess([&] {
        LoopbackServer server;
        server.UseForAllServices();
        server.On("french.csv", LoopbackServer::Reply{FilledInStarterPack()});
        GameHarness play(options);
        play.BootToTitle();
        ASSERT_EQ(RowOf(u"*Japanese"), -1);
        ChooseOnThePanel(
            play, {.kind = platform::LanguageAnswer::Kind::Download, .index = 0, .text = server.Url("french.csv")});
        play.Await("the pack", [] { return Language::GetLanguageCode() == u"fr-FR"; });
        EXPECT_EQ(Language::TranslateText(u"確認"), u"fr:Confirm");
        EXPECT_EQ(Language::TranslateSoftLabel(u"戻る"), u"fr:Back");
        EXPECT_EQ(Language::TranslateText(u"通信中"), u"fr:Connecting");
        play.Quit();
    });
    InOwnProcess([&] {
        GameHarness play(options);
        play.StartNewGame();
        EXPECT_EQ(Language::GetLanguageCode(), u"fr-FR");
        // Names taken from the game's data go through the pack too, not just the texts of windows.
        EXPECT_EQ(GameHarness::App().jobData_[0]->name_, u"fr:Wanderer");
        EXPECT_EQ(GameHarness::App().save_->strs[AppData::SAVES_NAME], u"fr:Fernwick") << "the village's default name";
    });
}

// A pack that a translator made for an earlier version, which numbered the texts before some that came later, still
// translates each text that it did then; a text that was reworded keeps its translation, and a new one is English.
TEST(LanguageForm, AKeptPackOfAnEarlierVersionTranslatesTheSameTexts) {
    std::ifstream file(KEPT_PACKS "/4149c34/french.csv", std::ios::binary);
    const std::string pack{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(pack.empty());
    LoopbackServer server;
    server.UseForAllServices();
    server.On("french.csv", LoopbackServer::Reply{pack});
    GameHarness play;
    play.BootToTitle();
    ChooseOnThePanel(play,
                     {.kind = platform::LanguageAnswer::Kind::Download, .index = 0, .text = server.Url("french.csv")});
    play.Await("the pack", [] { return Language::GetLanguageCode() == u"fr-FR"; });
    EXPECT_EQ(Language::TranslateText(u"確認"), u"fr:Confirm");
    EXPECT_EQ(Language::TranslateSoftLabel(u"戻る"), u"fr:Back");
    EXPECT_EQ(Language::TranslateText(u"こもれび谷の村"), u"fr:Fernwick");
    EXPECT_EQ(Language::TranslateText(u"値段"), u"fr:Held/G");
    // No fr: in front: the kept pack has no translation for this text, so the English one is used.
    EXPECT_EQ(Language::TranslateText(u"<0>文字まで入ります"), u"That is the longest it can be: <0> letters.");
    play.OpenNewGameWindow();
    EXPECT_EQ(GameHarness::App().frmTitle_->newGameName_, u"fr:Fernwick");
}

// A translation may be longer than a player could type, and the window's frame holds only what may be typed.
TEST(LanguageForm, APacksVillageNameIsOfferedAndStartedWithAsLongAsATypedOneMayBe) {
    LoopbackServer server;
    server.UseForAllServices();
    const std::string longName(100000, 'w');
    // The row is found by its translation and keeps its number through $1, so the test does not
    // depend on how the texts are numbered.
    server.On("long.csv",
              LoopbackServer::Reply{std::regex_replace(
                  FilledInStarterPack(), std::regex("\n(\"#[0-9]+\"),\"fr:Fernwick\""), "\n$1,\"" + longName + "\"")});
    GameHarness play;
    play.BootToTitle();
    ChooseOnThePanel(play,
                     {.kind = platform::LanguageAnswer::Kind::Download, .index = 0, .text = server.Url("long.csv")});
    play.Await("the pack", [] { return Language::GetLanguageCode() == u"fr-FR"; });
    // The pack itself keeps the whole name, so the cut to fourteen letters below is made where the
    // name is offered.
    ASSERT_EQ(Language::TranslateText(u"こもれび谷の村"), String::FromUtf8(longName));

    // As wide as fourteen letters w, the most that the name's text box takes.
    play.OpenNewGameWindow();
    EXPECT_EQ(GameHarness::App().frmTitle_->newGameName_, String(14, u'w'));
    play.PressKey(platform::Key::UpArrow);
    play.PressSelect();
    play.Await("the village", [] { return GameHarness::Screen().IsAlive(); });
    // The save must hold the shortened name as well, not the pack's 100000 letters.
    EXPECT_EQ(GameHarness::App().save_->strs[AppData::SAVES_NAME], String(14, u'w'));
}

}  // namespace
