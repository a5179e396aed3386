/*
 * Starts the application through the real Main, with a loopback server behind its services, and
 * drives it frame by frame. A test acts through the held keys, the configuration flags or the
 * callbacks of its own screen, and then looks at the frame rate, the sound volume, the dialogs,
 * the window's picture or the stored error text. Errors are thrown from the screen's update, so
 * they take the same way through the main loop as an error in a game.
 */
#include "game/main/Main.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "framework/io/RecordStore.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/text/Language.h"
#include "framework/util/Encrypter.h"
#include "framework/util/JarInflater.h"
#include "framework/util/NotPermitException.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "game/form/SpForm.h"
#include "game/main/AppData.h"
#include "game/main/SaveKey.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"
#include "support/Archives.h"
#include "support/LoopbackServer.h"
#include "support/TestApplication.h"
#include "support/game/GameHarness.h"
#include "support/game/OneGameAProcess.h"

using testing::EndsWith;
using testing::HasSubstr;

namespace {

// The real start-up, with a screen of the test's in place of the boot screen.
class MainTest : public testing::Test, private OneGameAProcess, public TestHost {
protected:
    // Main::OnCreate has to run first: the forms it leaves on the stack are then removed, and the
    // test's screen is the only one.
    struct Game : Main {
        void OnCreate() override {
            Main::OnCreate();
            // ErrorText reads sysSave_, which this call prepares.
            AppData::GetInstance().InitSystemSaveData();
            FormManager::GetInstance().RemoveAllForms();
            FormManager::GetInstance().Push(screen);
        }
        const Ref<TestForm> screen = New<TestForm>();
    };

    MainTest() {
        // Has to come before the start, so that requests made during start-up already reach the
        // loopback server.
        server.UseForAllServices();
        engine.Start(game);
        Step(2);
    }
    // A destructor's body runs before the members are destroyed, so the engine finishes while the
    // game and the server still exist.
    ~MainTest() override { engine.Finish(); }

    template <class Error>
    void FailWith(const Error& error) {
        // The template keeps the concrete type of the error, which a throw through a base class
        // would slice off. The copy in the lambda keeps it valid for as long as the callback stays
        // set.
        game.screen->onUpdate = [error]() -> bool { throw error; };
        Step();
        // The error must not come out of Step; the loop swallows it, and it is counted here
        // exactly once.
        EXPECT_EQ(TakeSwallowedErrors().size(), 1u);
    }
    static String& ErrorText() { return AppData::GetInstance().sysSave_->strs[AppData::SYSSAVES_ERROR]; }

    LoopbackServer server;
    Game game;
};

// A sound without a device. It counts as playing until a test changes its state, so the test
// decides in which frame a jingle ends.
struct FakeSound : SoundBase {
    FakeSound() : SoundBase(nullptr, TYPE_EFFECT, 0) {}
    void Play(int, bool) override {}
    void SetVolume(int, bool) override {}
    void Stop() override {}
    int GetState() override { return state; }
    int state = PLAYING;
};

TEST_F(MainTest, StartsWithTheBuildsKeyAndTheServicesAddresses) {
    const Bytes key(48);
    Encrypter::Encode(key);
    // The 48 bytes are read as twelve words with the lowest byte first. The key repeats after 11
    // words, so the last one, at i = 44, has to match the first again.
    for (int i = 0; i < 48; i += 4) {
        EXPECT_EQ(key[i] | key[i + 1] << 8 | key[i + 2] << 16 | key[i + 3] << 24, SAVE_KEY[i / 4 % 11]);
    }
    EXPECT_EQ(AppData::GetCgiUrl(AppData::CGI_RANKING), u"ranking.php?uid=1&sid=KM38&pid=64&ver=206");
    EXPECT_EQ(AppData::URL + u"save.php?&pid=64", Config::URL_SP);
    EXPECT_EQ(engine.TargetFrameRate(), 20);
    EXPECT_FALSE(AppData::GetInstance().save_);
}

// KeyDown without a KeyUp leaves a key held, so the later steps still see key 4. Without the flags
// it changes nothing; in the last step both keys and all three flags are on, and the slow rate
// wins.
TEST_F(MainTest, SpeedKeysWorkOnlyForDevelopers) {
    Canvas::GetInstance().KeyDown(Canvas::KEY_4);
    Step();
    EXPECT_EQ(engine.TargetFrameRate(), 20);
    Config::DEBUG_FAST = Config::FPS_UNLIMITED = true;
    Step();
    EXPECT_EQ(engine.TargetFrameRate(), 400);
    Canvas::GetInstance().KeyDown(Canvas::KEY_ASTERISK);
    Config::DEBUG_SLOW = true;
    Step();
    EXPECT_EQ(engine.TargetFrameRate(), 2);
}

// The 30 frames in which the jingle plays do not count towards the wait. It begins once the state
// is no longer PLAYING: 20 frames stay silent, and the next one restores the volume and lets go of
// the jingle.
TEST_F(MainTest, TheMusicReturnsInThe21stFrameAfterAJingle) {
    const auto musicVolume = [] { return SoundPlayer::GetInstance().volume_[SoundBase::TYPE_MUSIC]; };
    const auto jingle = New<FakeSound>();
    Main::SetJingle(jingle, Main::JINGLE_WAIT);
    Step(30);
    jingle->state = SoundBase::PAUSED;
    Step(20);
    EXPECT_EQ(musicVolume(), 0);
    Step();
    EXPECT_EQ(musicVolume(), 153);
    EXPECT_FALSE(Main::GetJingle());
}

TEST_F(MainTest, APopupBarFitsItsTextAndStaysAboveTheBottomLine) {
    AppData& app = AppData::GetInstance();
    app.resCom_ = New<ResourceManager>();
    app.resCom_->Load(RecordStore::ReadRecord(AppData::RS_RESOURCE, AppData::RSRES_COM));
    app.AddPopupMessage(UserData::PUPID_CHARA, u"<co=0064FF>Hi</co>", 4, AppData::POPUP_BASETIME);
    app.AddPopupMessage(UserData::PUPID_CHARA, String(90, u'w'), 20, AppData::POPUP_BASETIME);
    game.screen->onDraw = [&](Graphics& g) {
        // Fuchsia marks the pixels that no bar has covered, which isCovered relies on.
        g.SetColor(Graphics::FUCHSIA);
        g.FillRect(0, 0, 240, 240);
        app.DrawPopupMessage(g, 200);
    };
    Step();

    const platform::Picture picture = window.ReadPicture();
    const GameView& view = GameView::GetInstance();
    // Turns a position in the game's units into a window pixel by the view's scale and origin, so
    // the checks hold for whatever size the window has.
    const auto isCovered = [&](int x, int y) {
        const float scale = view.GetScaleRatio() / 100;
        return picture.RgbAt(view.GetX() + ToInt(x * scale), view.GetY() + ToInt(y * scale)) != 0xFF00FF;
    };
    // The short bar is half way in; the long one stands on it and is cut to the view.
    EXPECT_TRUE(isCovered(45, 198));
    EXPECT_FALSE(isCovered(45, 201));
    EXPECT_FALSE(isCovered(70, 198));
    EXPECT_TRUE(isCovered(220, 182));
    EXPECT_FALSE(isCovered(220, 168));
}

TEST_F(MainTest, AnErrorInAGameIsRecordedAndEndsTheApplication) {
    // With a save present the error counts as one inside a game.
    AppData::GetInstance().save_ = New<Property>();
    // The old text is only 4 characters short of 1024, less than the new entry needs, so the
    // oldest characters have to give way while the new entry survives whole at the end.
    ErrorText() = String(1020, u'x');
    FailWith(FormatException(u"boom"));

    // Reading the system save back from the store shows that the text was written out and not
    // merely changed in memory.
    ASSERT_TRUE(AppData::GetInstance().LoadSystem());
    EXPECT_EQ(ErrorText().Length(), 1024);
    EXPECT_THAT(ErrorText().ToUtf8(), EndsWith("boom:TestForm\n"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_THAT(dialogs.messages[0].text, Not(HasSubstr("boom")));
    // Step returns false once the application has ended.
    EXPECT_FALSE(Step(3));
}

// The key is already held when the error comes. The support screen then opens, and nothing is
// added to the error text.
TEST_F(MainTest, TheHashKeyLeadsFromAnErrorToSupport) {
    Canvas::GetInstance().KeyDown(Canvas::KEY_POUND);
    FailWith(FormatException(u"boom"));
    EXPECT_EQ(ErrorText(), u"");
    EXPECT_TRUE(RefCast<SpForm>(FormManager::GetInstance().GetTopForm()));
}

TEST_F(MainTest, ARefusedAccessIsExplained) {
    FailWith(NotPermitException(NotPermitException::PermissionType::Storage, u"denied"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(ErrorText(), u"");
    EXPECT_FALSE(Step(3));
}

}  // namespace

namespace {

TEST(TextTables, EachIsReadOnItsOwnAndLinesMayBreak) {
    Config::LANGUAGE = Language::ENGLISH;
    // The doubled backslash puts a backslash and an n into the file, which the table turns into a
    // line break inside an entry. The real line break ends an entry, and the tab parts a text from
    // its translation.
    JarInflater archive(Bytes::CopyOf(PackArchive({{"text.txt", "甲\\n乙\tA\\nB\n丙\tC"}})));
    Language::LoadTranslateTable(archive);
    EXPECT_EQ(Language::TranslateText(u"甲\n乙"), u"A\nB");
    EXPECT_EQ(Language::TranslateText(u"丙"), u"C");
    // The archive has no such entry: soft labels are looked up in a table of their own.
    EXPECT_EQ(Language::TranslateSoftLabel(u"戻る"), u"Back");
}

// Run by a filter, this suite's tests share a process; the second start-up in it stops before it starts and says why.
TEST(MainTestProcess, ASecondStartUpSaysAtOnceThatItNeedsAProcessOfItsOwn) {
    // A fixture is abstract until it has a TestBody; the empty one lets it be built and destroyed
    // like any other object.
    struct StartUp : MainTest {
        void TestBody() override {}
    };
    InOwnProcess([] {
        { StartUp first; }
        try {
            StartUp second;
            ADD_FAILURE() << "a second start-up began";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), OneGameAProcess::MESSAGE);
        }
    });
}

}  // namespace
