/*
 * Steps an application by hand to check how it passes tasks between threads, quits, fails, freezes
 * and changes resolution, and how the data folder and reserved saves are handled. The test's own
 * thread plays the UI thread, so a worker's task runs only while the test steps or waits. A step
 * returns false once the application has ended, and HasFailed tells an error from an ordinary end.
 */
#include "framework/app/IApplication.h"

#include <gmock/gmock.h>

#include "framework/app/Canvas.h"
#include "framework/app/DataPath.h"
#include "framework/app/SaveRecorder.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JThread.h"
#include "framework/compat/ScopeExit.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "support/TestApplication.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

TEST(IApplication, AWorkerGetsTheResultOrTheErrorOfItsTask) {
    TestApplication app;
    app.RunOnWorker([&] {
        EXPECT_FALSE(app.CheckUiThread());
        EXPECT_TRUE(app.RunOnUiThread([&] { return app.CheckUiThread(); }));
        EXPECT_THROW(app.RunOnUiThread([] { throw IOException(u"refused"); }), IOException);
        // With false the worker does not wait for the task, so it gets the default 0 and not the
        // 7.
        EXPECT_EQ(app.RunOnUiThread([] { return 7; }, false), 0);
    });
    EXPECT_FALSE(app.HasFailed());
}

TEST(IApplication, WaitServesWorkersAndTimesOut) {
    TestApplication app;
    bool served = false;
    // The inner task runs on the test's thread from within Wait, so `served` becomes true only if
    // waiting serves tasks, and it needs no atomic.
    New<JThread>([&] { app.RunOnUiThread([&] { served = app.IsWaiting(); }); })->Start();
    EXPECT_TRUE(app.Wait([&] { return served; }, 10, 0));
    EXPECT_FALSE(app.Wait([] { return false; }, 10, 100));
    EXPECT_FALSE(app.IsWaiting());
}

TEST(IApplication, QuittingUnwindsAWorkerThatWaitsForTheUiThread) {
    TestApplication app;
    std::atomic<bool> ran = false, returned = false, unwound = false;
    New<JThread>([&] {
        const ScopeExit note([&] { unwound = true; });
        app.RunOnUiThread([&] { ran = true; });
        returned = true;
    })->Start();
    // The worker must already be blocked in its call when the window closes; otherwise the test
    // would not reach the unwinding of a waiting worker.
    ASSERT_TRUE(app.clock.AwaitIdleWorkers());

    app.window.RequestClose();
    EXPECT_FALSE(app.Step());
    app.ExecuteUIMethods();
    EXPECT_TRUE(unwound);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(returned);
    EXPECT_EQ(JThread::RunningCount(), 0);
}

TEST(IApplication, AFailingUpdateTaskShowsItsErrorAndEndsTheApplication) {
    TestApplication app;
    EXPECT_FALSE(app.RunOnUpdate([] { throw IOException(u"disk\thttp://full"); }));
    EXPECT_FALSE(app.Step(3));
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    // In a dialog's text a tab starts the address to open, so the tab in an error's message is
    // shown as a space and the text stays whole.
    EXPECT_THAT(app.dialogs.messages[0].text, HasSubstr("disk http://full"));
    EXPECT_TRUE(app.HasFailed());
    EXPECT_THAT(TakeSwallowedErrors(), ElementsAre(HasSubstr("disk")));
}

TEST(IApplication, QuitsThreeUpdatesLateWhenItHasJustOpenedTheBrowser) {
    TestApplication app;
    platform::device::SetLinkOpener([](const std::string&) {});
    // The first update opens the browser and pops the form, yet three steps still succeed and only
    // the fourth reports the end.
    app.form->onUpdate = [&] { return Canvas::OpenBrowser(u"http://example.test/") && app.form->Pop(); };
    EXPECT_TRUE(app.Step(3));
    EXPECT_FALSE(app.Step());
}

TEST(IApplication, FreezesWithoutFocus) {
    TestApplication app;
    int updates = 0, draws = 0;
    app.form->onUpdate = [&] { return ++updates > 0; };
    app.form->onDraw = [&](Graphics&) { ++draws; };
    app.window.SetFocus(false);
    app.Step(5);
    EXPECT_EQ(updates + draws, 0);
    app.window.SetFocus(true);
    app.Step(5);
    // Five and not ten: the frames missed without focus are not made up for.
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(draws, 5);
}

TEST(IApplication, ChangesItsResolutionAndSkipsTenPaints) {
    TestApplication app;
    int draws = 0;
    app.form->onDraw = [&](Graphics&) { ++draws; };
    EXPECT_EQ(app.GetHalfResolutionScaleRatio(), 50);
    app.SetResolutionScaleRatio(50);
    // Ten frames go unpainted after the change and the eleventh draws.
    app.Step(11);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(app.window.ReadPicture().width, 240);
    EXPECT_EQ(app.GetWidth(), 240);
    EXPECT_EQ(app.GetWidth2(), 480);
}

TEST(IApplication, MovesItsFilesOnIosWhenTheBackupSettingChanges) {
    const TempDataDir data;
    Config::MOBILE_EDITOR = Config::PRINT = false;
    data.Write("Gloamvale/records/0000", "save");
    // Choosing the path also moves the folder's contents, so the save is found in the new place
    // and the old folder is gone.
    EXPECT_EQ(ChooseDataPath(platform::Host::IPhone).ToUtf8(), data.Path("Application Support"));
    EXPECT_EQ(data.Read("Application Support/records/0000"), "save");
    EXPECT_FALSE(platform::files::IsFolder(data.Path("Gloamvale")));
}

TEST(SaveRecorder, MakesEachReservedSaveOnceAfterTheUpdate) {
    struct Recorder : SaveRecorder {
        Recorder() { objectInstance_ = this; }
        ~Recorder() override { objectInstance_ = nullptr; }
        void OnSaveGame(bool automatic) override {
            log.push_back(automatic ? "auto" : "manual");
            if (!automatic) throw IOException(u"full");
        }
        std::vector<std::string> log;
    } recorder;
    TestApplication app;
    app.form->onUpdate = [&] {
        // Three requests make two saves: the two automatic ones become one, and the manual one
        // goes first whatever the order of asking. Its error is noted and does not keep the
        // automatic save from running.
        for (const bool automatic : {true, false, true}) recorder.SaveGame(automatic, false);
        recorder.log.push_back("updated");
        return true;
    };
    app.Step();
    EXPECT_THAT(recorder.log, ElementsAre("updated", "manual", "auto"));
    EXPECT_THAT(TakeSwallowedErrors(), ElementsAre(HasSubstr("full")));
}

}  // namespace
