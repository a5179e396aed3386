/*
 * Checks the static calls that ask the platform for dialogs, typed text, preferences, pictures,
 * the window's size and facts about the device, and the codes in which the answers come back.
 * Scripted dialogs play the user: a test queues a button or a text, then reads the result, often a
 * list in which an absent entry differs from an empty one. Where the device's own answers matter,
 * a test installs its own DeviceBridge. Editor mode is off except in the last test, where an
 * outside program answers the dialogs.
 */
#include "framework/native/TavroPlugin.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "framework/ad/AdMobView.h"
#include "framework/cfg/Config.h"
#include "framework/native/AdBanner.h"
#include "framework/native/AdMobPlugin.h"
#include "framework/native/DeviceBridge.h"
#include "framework/native/JavaPlugin.h"
#include "platform/Window.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/VirtualClock.h"

using std::nullopt;
using testing::ElementsAre;
using Texts = std::vector<std::optional<String>>;

namespace {

// Keeps each entry optional, so that a comparison can tell an absent text from an empty one.
Texts All(const StringList& list) {
    return {list.begin(), list.end()};
}

class TavroPluginTest : public testing::Test {
protected:
    TavroPluginTest() { Config::MOBILE_EDITOR = Config::PRINT = false; }
    // A test's bridge is a local of its body and is gone by the time this runs, so the pointer to
    // it must not stay installed for the next test.
    ~TavroPluginTest() override { DeviceBridge::Install(nullptr); }

    TempDataDir data_;
    ScriptedDialogs dialogs_;
};

}  // namespace

TEST(NativeStringUtil, DecodesLists) {
    // A backslash keeps the next character, so b\, gives a comma inside the item. An @ within
    // quotes is dropped, and a bare [] is an empty text. Nothing between separators is an absent
    // entry, so even an empty input holds one.
    const std::pair<String, Texts> cases[] = {
        {u"", {nullopt}},
        {u",", {nullopt, nullopt}},
        {uR"("a","b\,",[])", {u"a", u"b,", u""}},
        {uR"("\\","x@yz")", {u"\\", u"xyz"}},
    };
    for (const auto& [encoded, list] : cases) EXPECT_EQ(All(native::StringUtil::GetStrArray(encoded)), list) << encoded;
    EXPECT_FALSE(native::StringUtil::GetStrArray(nullopt));
}

TEST_F(TavroPluginTest, DialogsAnswerWithTheirCodes) {
    EXPECT_EQ(TavroPlugin::ShowDialog(2, u"Error", u"Oh", nullopt), 1);
    // No button is scripted here, and the answer is 8. Below, pressing button 0 gives 4, and the
    // labels split at the comma replace Yes and No.
    EXPECT_EQ(TavroPlugin::ShowDialog(3, u"Quit", u"Sure?", nullopt), 8);
    dialogs_.PressButton(0);
    EXPECT_EQ(TavroPlugin::ShowDialog(3, u"Quit", u"Sure?", u"Aye,Nay"), 4);
    EXPECT_THAT(dialogs_.messages[0].buttons, ElementsAre("OK"));
    EXPECT_THAT(dialogs_.messages[1].buttons, ElementsAre("Yes", "No"));
    EXPECT_THAT(dialogs_.messages[2].buttons, ElementsAre("Aye", "Nay"));
}

TEST_F(TavroPluginTest, TheTextPanelReturnsAnyTextWhole) {
    TavroPlugin::StartFepPanel(u"Name", u"old", 2, u"OK", u"Back", 14);
    EXPECT_FALSE(TavroPlugin::IsFepPanelFinish());
    // Quotes, comma, @ and backslash all have a meaning in an encoded list, yet the text must come
    // back unchanged.
    dialogs_.EnterText("\"a,b\"&@😀\\");
    EXPECT_TRUE(TavroPlugin::IsFepPanelFinish());
    EXPECT_EQ(All(TavroPlugin::GetFepPanelResult()), (Texts{u"1", u"\"a,b\"&@😀\\"}));

    dialogs_.CancelText();
    // The first entry tells the outcome: 1 when the text was accepted, absent when the panel was
    // cancelled.
    EXPECT_EQ(All(TavroPlugin::ShowFepPanel(u"Name", u"", 2, u"OK", u"Back", 14)), (Texts{nullopt, u""}));
}

TEST_F(TavroPluginTest, TheLanguagePanelAnswersWithItsCodes) {
    using enum platform::LanguageAnswer::Kind;
    // A chosen language answers with its index, the other actions with negative codes, followed by
    // their text if they have one. Cancelling leaves a single absent entry.
    const std::pair<platform::LanguageAnswer, Texts> cases[] = {
        {{Choose, 1, ""}, {u"1"}},
        {{Download, 0, "http://a/?b&c"}, {u"-1", u"http://a/?b&c"}},
        {{MakeTemplate, 0, "ja"}, {u"-2", u"ja"}},
        {{Help, 0, ""}, {u"-3"}},
        {{Cancel, 0, ""}, {nullopt}},
    };
    for (const auto& [answer, result] : cases) {
        TavroPlugin::StartLanguagePanel({u"One", u"Two"}, 0, nullopt, 0);
        EXPECT_FALSE(TavroPlugin::IsLanguagePanelFinish());
        dialogs_.AnswerLanguageList(answer);
        EXPECT_EQ(All(TavroPlugin::GetLanguagePanelResult()), result);
    }
}

TEST_F(TavroPluginTest, PreferencesTellEmptyFromMissing) {
    EXPECT_FALSE(TavroPlugin::GetPreferenceKeys());
    // The comma in the key would split it in two if the list of keys were not escaped.
    TavroPlugin::PutPreference(u"a,b", Bytes(0));
    EXPECT_EQ(All(TavroPlugin::GetPreferenceKeys()), Texts{u"a,b"});
    EXPECT_EQ(TavroPlugin::GetPreference(u"a,b").Length(), 0);
    TavroPlugin::RemovePreference(u"a,b");
    EXPECT_FALSE(TavroPlugin::GetPreference(u"a,b"));
}

TEST_F(TavroPluginTest, SavedPicturesAreNamedByTheTime) {
    // The name is built from local time, so a fixed zone keeps it the same on every machine.
    setenv("TZ", "UTC", 1);
    const VirtualClock clock;
    std::optional<String> name;
    EXPECT_TRUE(TavroPlugin::SaveToSd(u"png", {'x'}, name));
    EXPECT_EQ(name, u"20231114-221320.png");
    EXPECT_TRUE(TavroPlugin::SaveToSd(u"shot_{date}.png", {'y'}, name));
    EXPECT_EQ(data_.Read("screenshots/shot_20231114-221320.png"), "y");

    // Writing a file below it makes folder.png a folder, so a picture of that name cannot be
    // saved. The name left from the save before must then be cleared.
    data_.Write("screenshots/folder.png/file", "");
    EXPECT_FALSE(TavroPlugin::SaveToSd(u"folder.png", {'z'}, name));
    EXPECT_FALSE(name);
}

TEST_F(TavroPluginTest, TheAppSizeIsAskedOnceForEachResolution) {
    platform::Window window({480, 800});
    // The ratio is a percentage set by the tighter side: 480/240 is 2 and 800/280 is more, which
    // gives 200.
    EXPECT_EQ(TavroPlugin::GetScaleRatio(240, 280), 200);
    window.Resize({800, 560});
    EXPECT_EQ(TavroPlugin::GetAppWidth(), 480);
    TavroPlugin::UpdateAppSize();
    // 480 is a side of the size remembered from before, not the new window's 560. Only the reset
    // below asks again: 560/200 gives 280.
    EXPECT_EQ(TavroPlugin::GetAppHeight(), 480);
    TavroPlugin::ResetResolution();
    EXPECT_EQ(TavroPlugin::GetScaleRatio(200, 200), 280);
}

TEST_F(TavroPluginTest, TheDevicesAnswersAreInterpreted) {
    struct Banner : AdBanner {
        void Start() override { started = true; }
        bool IsStart() override { return started; }
        bool IsLoad() override { return false; }
        int GetAdHeight() override { return 90; }
        bool started = false;
    };
    struct Phone : DeviceBridge {
        // The first question fails and must not be remembered. The second is, so three calls to
        // the plugin ask the device twice.
        String GetRelease() override { return ++asked == 1 ? throw IOException() : u"5.1.1-beta"; }
        int GetStatusBarHeight() override { return -5; }
        // The blanks around the first key are trimmed and the first of two equal keys wins, so a
        // is 1. With an equals sign b is empty; without one c is absent.
        std::optional<String> GetInstallReferrer() override { return u" a =1&a=2&b=&c"; }
        Ref<AdBanner> CreateAdMobView(int, const String&, bool) override { return New<Banner>(); }
        int asked = 0;
    } phone;
    DeviceBridge::Install(&phone);

    EXPECT_THROW(TavroPlugin::GetRelease(), IOException);
    EXPECT_EQ(TavroPlugin::GetReleaseNumber(), u"5.1.1");
    EXPECT_EQ(TavroPlugin::GetRelease(), u"5.1.1-beta");
    EXPECT_EQ(phone.asked, 2);
    EXPECT_EQ(TavroPlugin::GetStatusBarHeight(), 0);
    EXPECT_EQ(TavroPlugin::GetInstallReferrer(u"a"), u"1");
    EXPECT_EQ(TavroPlugin::GetInstallReferrer(u"b"), u"");
    EXPECT_EQ(TavroPlugin::GetInstallReferrer(u"c"), nullopt);

    Config::AD_SIZE = 4;
    AdMobView view(AdMobPlugin::CreateAdMobView(4, u"unit"));
    view.Start();
    EXPECT_TRUE(view.IsStart());
    // The height is static and follows the banner in use, so it falls back to 0 once the view is
    // disposed.
    EXPECT_EQ(AdMobView::GetAdHeight(), 90);
    view.Dispose();
    EXPECT_EQ(AdMobView::GetAdHeight(), 0);
}

TEST_F(TavroPluginTest, TheEditorHasFallbacksAndADialogProgram) {
    Config::MOBILE_EDITOR = true;
    // Offsets are in milliseconds: 32,400,000 is nine hours ahead, and -12,600,000 is three and a
    // half behind. An unknown zone counts as 0.
    EXPECT_EQ(JavaPlugin::GetUtcOffset(JavaPlugin::GetDefaultTimeZone()), 32'400'000);
    EXPECT_EQ(JavaPlugin::GetUtcOffset(u"America/St_Johns"), -12'600'000);
    EXPECT_EQ(JavaPlugin::GetUtcOffset(u"Nowhere"), 0);
    EXPECT_FALSE(TavroPlugin::SetClockTime(1, 10));

    // It counts its arguments, and has no answer for a dialog with buttons.
    data_.Write("MobileDialogs.exe",
                "#!/bin/sh\n[ $2$# = dialog6 ] && printf '\\0' && exit\n"
                "printf '\"%s\" \"\\0\" a+%%E6%%9D%%91' $#");
    std::filesystem::permissions(data_.Path("MobileDialogs.exe"), std::filesystem::perms::owner_all);
    // The folder goes first in PATH, so that the program is found by its bare name.
    setenv("PATH", (data_.Path() + ":" + getenv("PATH")).c_str(), 1);
    const platform::Window window({480, 800});
    // The quotes and blank in the text must not split it, or the program would count more than 6
    // arguments. In its output "\0" stands for an absent entry, and percent codes are decoded
    // while the plus stays.
    EXPECT_EQ(All(TavroPlugin::ShowFepPanel(u"Name", u"x\" \"y", 2, u"OK", u"Back", 14)),
              (Texts{u"6", nullopt, u"a+村"}));
    // The program prints only a zero byte here, and 5 is the answer when there is none.
    EXPECT_EQ(TavroPlugin::ShowDialog(3, u"Quit", u"Sure?", u"Aye,Nay"), 5);
}
