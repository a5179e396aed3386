/*
 * Steps a test application frame by frame and compares the order in which a stack of screens gets
 * its calls. The logging screens append to one shared string, and Frame returns and empties it
 * after a step, so an expected text covers exactly what happened since the last call. Tests give a
 * screen its behaviour through hooks such as onInit and onUpdate, which may push, pop or replace
 * screens in the middle of a frame. The later tests cover worker threads, asynchronous loading,
 * saving and capturing, partly with plain test screens.
 */
#include "framework/form/FormManagerBase.h"

#include <gmock/gmock.h>

#include <vector>

#include "framework/app/Canvas.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/JThread.h"
#include "framework/graphics/Graphics.h"
#include "framework/system/TavroBase.h"
#include "platform/Files.h"
#include "support/TestApplication.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class LoggingForm : public TestForm {
public:
    LoggingForm(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}

    bool Init() override { return Note("init") && TestForm::Init(); }
    bool Update() override { return Note("update") && TestForm::Update(); }
    bool Finish() override { return Note("finish") && TestForm::Finish(); }
    bool Resume() override { return Note("resume"); }
    void Suspend() override { Note("suspend"); }
    // Note returns true, so this reports false, and the screen below gets the same event
    // afterwards.
    bool ProcessEvent(const AppEvent& evt) override { return !Note("event" + std::to_string(int(evt.Type))); }
    // Only an overlay closes itself here. For another screen the false result leaves the key to
    // the manager, which then asks about ending the game.
    bool ProcessBackKey() override { return overlay && Pop(); }
    // An overlay is no main window. That decides whether it is drawn while covered: a covered
    // overlay is left out of frames without a change, a covered main window is not.
    bool CheckMainWindow() override { return !overlay; }
    void Draw(Graphics& g) override {
        // Noted before the drawing, so that a draw that throws still shows in the log.
        Note("draw");
        TestForm::Draw(g);
    }

    bool overlay = false;

private:
    bool Note(const std::string& call) {
        // The result is true so that the overrides can chain the TestForm call with &&.
        log_ += (log_.empty() ? "" : " ") + name_ + "." + call;
        return true;
    }

    std::string name_;
    std::string& log_;
};

class FormManagerBaseTest : public testing::Test {
protected:
    FormManagerBaseTest() {
        // The first frame starts a, and Frame empties the log, so a test begins with a running
        // screen and no old entries.
        stack.ChangeCurrentForm(a);
        Frame();
    }
    std::string Frame() {
        app.Step();
        return std::exchange(log, "");
    }

    // Declared before the application and the screens, because the screens keep a reference to it
    // and members are destroyed in reverse order.
    std::string log;
    TestApplication app;
    FormManagerBase& stack = app.stack;
    const Ref<LoggingForm> a = New<LoggingForm>("a", log);
    const Ref<LoggingForm> b = New<LoggingForm>("b", log);
    const Ref<LoggingForm> c = New<LoggingForm>("c", log);
};

TEST_F(FormManagerBaseTest, PushedScreensStartInTheSameFrameAndTheFirstPushedShowsFirst) {
    b->overlay = c->overlay = true;
    // Both pushes wait until the update is over. The stack then reads a, c, b from the bottom, so
    // c starts first but b ends on top and gets the update.
    a->onUpdate = [&] { return a->Push(b) && a->Push(c); };
    b->onInit = [&] {
        b->SetSoftLabel(u"b", u"");
        return true;
    };
    a->SetSoftLabel(u"a", u"");
    EXPECT_EQ(Frame(), "a.update c.init b.init b.update a.draw c.draw b.draw");
    EXPECT_EQ(Frame(), "b.update a.draw b.draw") << "a covered overlay is drawn only after a change";
    EXPECT_EQ(Canvas::GetInstance().GetSoftLabelL(), u"b");

    a->onUpdate = nullptr;
    // Both screens finish within the frame, and a, on top again, is updated and drawn in that same
    // frame.
    b->onUpdate = [&] { return b->Pop() && c->Pop(); };
    EXPECT_EQ(Frame(), "b.update b.finish c.finish a.update a.draw");
    EXPECT_EQ(Canvas::GetInstance().GetSoftLabelL(), u"a");
}

// Windows opened by a closing screen, or from a screen's Init, come up on top, the last one first.
TEST_F(FormManagerBaseTest, AScreenPushedByANewOrFinishingScreenGoesOnTop) {
    const auto d = New<LoggingForm>("d", log), e = New<LoggingForm>("e", log);
    stack.Push(b);
    Frame();
    b->onUpdate = [&] {
        b->onUpdate = nullptr;
        return a->Pop() && a->Push(c);
    };
    // Pushed from Init, d stays below e, unlike the pair pushed from an update in the test above.
    // The stack ends as b, c, d, e.
    c->onInit = [&] { return c->Push(d) && c->Push(e); };
    EXPECT_EQ(Frame(), "b.update a.finish c.init d.init e.init e.update b.draw c.draw d.draw e.draw");
    ASSERT_EQ(stack.GetFormsNum(), 4);
    EXPECT_EQ(stack.GetForm(2), d);
    EXPECT_EQ(stack.GetTopForm(), e);
}

TEST_F(FormManagerBaseTest, FalseResultsAreAskedAgain) {
    int refusals = 2;
    // With 2 refusals the results are false, false, true, which makes three updates in one frame;
    // the counter ends at -1.
    a->onUpdate = [&] { return refusals-- <= 0; };
    EXPECT_EQ(Frame(), "a.update a.update a.update a.draw");

    // The counter is -1 now, so Init fails. It is tried twice in the frame, then a is drawn
    // without b, and the next frame tries again.
    b->onInit = [&] { return refusals == 1; };
    stack.Push(b);
    EXPECT_EQ(Frame(), "b.init b.init a.draw");
    refusals = 1;
    EXPECT_EQ(Frame(), "b.init b.update a.draw b.draw");
    // The two failed attempts leave a single toast, which names the class of the screen.
    EXPECT_THAT(app.dialogs.toasts, ElementsAre(HasSubstr("LoggingForm")));
}

TEST_F(FormManagerBaseTest, MakingAScreenCurrentRestartsItOnlyWhenItIsRunning) {
    // The first call asks for the change and passes its result on; the second returns true without
    // asking, or a would restart without end.
    a->onUpdate = [&, first = true]() mutable { return !std::exchange(first, false) || stack.ChangeCurrentForm(a); };
    EXPECT_EQ(Frame(), "a.update a.init a.update a.draw");

    stack.Push(b);
    b->onUpdate = [&] { return stack.ChangeCurrentForm(a); };
    // Set to true first, so that the false below can only come from the change of screen.
    TavroBase::GetInstance().SetGameState(true);
    EXPECT_EQ(Frame(), "b.init b.update b.finish a.update a.draw");
    EXPECT_FALSE(TavroBase::GetInstance().IsGamePlaying()) << "as when it first became current";
}

TEST_F(FormManagerBaseTest, AScreenMayCloseItselfForTheBackKey) {
    b->overlay = true;
    stack.Push(b);
    Frame();
    app.Input().SetKey(platform::Key::Escape, true);
    EXPECT_EQ(Frame(), "b.finish a.update a.draw");
}

// With no screen to take it, the back key asks whether to end the game, with "No" marked: an Enter too many, or a
// closed dialog, leaves the game running.
TEST_F(FormManagerBaseTest, TheBackKeyAsksBeforeTheGameEndsWithNoMarked) {
    app.Input().SetKey(platform::Key::Escape, true);
    Frame();
    app.Input().SetKey(platform::Key::Escape, false);
    Frame();
    ASSERT_EQ(app.dialogs.messages.size(), 1U);
    const platform::MessageRequest& question = app.dialogs.messages[0];
    EXPECT_THAT(question.buttons, ElementsAre("Yes", "No"));
    // Buttons count from 0, so 1 is "No".
    EXPECT_EQ(question.preselected, 1);
    EXPECT_TRUE(app.Step());
    EXPECT_TRUE(a->IsAlive());
}

TEST_F(FormManagerBaseTest, EventsReachAliveScreensTopDownAndExitComesOnce) {
    stack.Push(b);
    Frame();
    app.window.SetMinimized(true);
    EXPECT_EQ(Frame(), "b.event0 a.event0 b.suspend a.suspend");
    app.window.SetMinimized(false);
    EXPECT_EQ(Frame(), "b.event4 a.event4 b.resume a.resume b.update a.draw b.draw");

    stack.Push(c);
    // This comes before c has started: c gets neither Init nor the exit event, but it is still
    // finished.
    stack.RemoveAllForms();
    EXPECT_EQ(Frame(), "b.event3 a.event3 c.finish b.finish a.finish");
    EXPECT_FALSE(app.Step());
}

TEST_F(FormManagerBaseTest, AScreenThatFailsToDrawHidesOnlyThoseAboveIt) {
    stack.Push(b);
    a->onDraw = [](Graphics&) { throw IOException(u"no picture"); };
    EXPECT_EQ(Frame(), "b.init b.update a.draw");
    EXPECT_THAT(TakeSwallowedErrors(), ElementsAre(HasSubstr("no picture")));
    a->onDraw = nullptr;
    EXPECT_EQ(Frame(), "b.update a.draw b.draw");
}

TEST_F(FormManagerBaseTest, AScreenMayHaveItsOwnUpdateRate) {
    int updates = 0;
    a->onUpdate = [&] { return ++updates > 0; };
    // Twenty frames give 5 updates or 50, so a frame may hold no update or several.
    for (const int rate : {5, 50}) {
        a->updateFrameRate_ = rate;
        app.Step(20);
        EXPECT_EQ(std::exchange(updates, 0), rate);
    }
}

TEST_F(FormManagerBaseTest, WorkersChangeTheStack) {
    const auto first = New<TestForm>(), second = New<TestForm>();
    // The changes made on the worker thread show after the next step, in the order they were made:
    // first at the bottom, second above it.
    app.RunOnWorker([&] {
        stack.ChangeCurrentForm(first);
        stack.Push(second);
    });
    app.Step();
    ASSERT_EQ(stack.GetFormsNum(), 2);
    EXPECT_EQ(stack.GetForm(0), first);
    EXPECT_TRUE(second->IsAlive());
}

TEST_F(FormManagerBaseTest, AnAsynchronousChangeShowsTheLoadingPictureAndPassesItsErrorOn) {
    const auto slow = New<TestForm>();
    // The return type is spelled out because the body only throws; without it the lambda would
    // return void and not fit the hook.
    slow->onInit = [&]() -> bool {
        EXPECT_FALSE(app.CheckUiThread());
        JThread::Sleep(1000);
        throw IOException(u"no map");
    };
    stack.ChangeCurrentForm(slow, true);
    app.Step(3);
    EXPECT_EQ(stack.GetTargetFps(), 120);
    EXPECT_THAT(app.window.ReadPicture().pixels,
                testing::Contains(testing::Field(&platform::Pixel::r, testing::Gt(0))));

    EXPECT_TRUE(app.StepUntil([&] { return app.HasFailed(); }));
    EXPECT_THAT(TakeSwallowedErrors(), ElementsAre(HasSubstr("no map")));
}

TEST_F(FormManagerBaseTest, AReservedSaveIsTriedThreeTimes) {
    struct Service : TavroBase {
        // Takes the place of the global instance. The destructor must clear it, as the object
        // lives on the stack of this test and the pointer would dangle.
        Service() { instance_ = this; }
        ~Service() override { instance_ = nullptr; }
        void Save() override {}
        void SaveAll() override {
            times.push_back(JSystem::CurrentTimeMillis());
            throw IOException(u"full");
        }
        std::vector<int64_t> times;
    } service;
    int64_t drawn = 0;
    a->onDraw = [&](Graphics&) { drawn = JSystem::CurrentTimeMillis(); };
    service.SetReserveSave(true);
    app.Step();
    // The three attempts, 500 ms apart, fit into the single step above, and the frame is drawn
    // after the last one.
    ASSERT_EQ(service.times.size(), 3u);
    EXPECT_EQ(service.times[1] - service.times[0], 500);
    EXPECT_EQ(service.times[2] - service.times[1], 500);
    EXPECT_EQ(drawn, service.times[2]) << "the frame goes on as soon as the save is dropped";
    EXPECT_THAT(TakeSwallowedErrors(), ElementsAre(HasSubstr("full")));
}

TEST_F(FormManagerBaseTest, CapturesEachSizeWhilePaused) {
    a->onDraw = [](Graphics& g) {
        g.SetColor(255, 0, 0);
        g.FillRect(0, 0, 480, 100);
    };
    Array<String> names;
    stack.Capture(
        app.surface, {u",_own", u"120:100,_wide", u"120:400,_tall"}, [&](const auto& saved) { names = saved; }, false,
        true);
    ASSERT_TRUE(app.StepUntil([&] { return !stack.IsCapturing(); }));
    // An update, a draw and a further update in a row would mean that the screen kept running
    // during the captures.
    EXPECT_THAT(log, testing::Not(HasSubstr("a.update a.draw a.update")));
    EXPECT_FALSE(stack.IsPause());
    EXPECT_EQ(Canvas::GetInstance().GetHeight(), 800);
    ASSERT_EQ(names.Length(), 3);

    // The three heights differ, so the height identifies a picture without its file name.
    std::map<int, int> widthByHeight;
    for (const std::string& file : platform::files::List(app.dataDir.Path())) {
        if (!file.ends_with(".png")) continue;
        const auto picture = platform::Picture::Decode(*platform::files::Read(app.dataDir.Path(file)));
        widthByHeight[picture.height] = picture.width;
        EXPECT_EQ(picture.RgbAt(60, 10), 0xFF0000u) << file;
        EXPECT_EQ(picture.RgbAt(60, 90), 0u) << file;
    }
    EXPECT_EQ(widthByHeight, (std::map<int, int>{{100, 120}, {400, 120}, {399, 240}}));
}

}  // namespace
