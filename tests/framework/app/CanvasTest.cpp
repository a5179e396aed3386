/*
 * Drives the canvas through a test application: a test reports keys, mouse buttons or fingers,
 * steps some frames and compares what came out. Results are gathered in strings, one mark for an
 * update or one entry for a motion event, so that an expectation fixes both the order and the
 * frame. The form's onUpdate hook asks the canvas from inside a frame, and the surface's onMotion
 * hook records what the input became. Input enters with a frame, so it is reported before the step
 * whose result is checked.
 */
#include "framework/app/Canvas.h"

#include <gmock/gmock.h>

#include <sstream>

#include "framework/app/Dialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Offscreen.h"
#include "framework/surface/MotionEvent.h"
#include "platform/Device.h"
#include "support/TestApplication.h"

using platform::Key;

namespace {

class CanvasTest : public testing::Test {
protected:
    // What `query` answers in each of the next updates.
    std::string Watch(int frames, const std::function<bool()>& query) {
        std::string answers;
        app.form->onUpdate = [&] {
            answers += query() ? '#' : '.';
            return true;
        };
        app.Step(frames);
        // The hook refers to this call's locals, so it has to go before they do; a later step
        // would write to a dead string.
        app.form->onUpdate = nullptr;
        return answers;
    }

    TestApplication app;
    Canvas& canvas = Canvas::GetInstance();
};

TEST_F(CanvasTest, LatchesStatePulseAndRepeat) {
    app.Input().SetKey(Key::UpArrow, true);
    // A key held alone answers in the first update, is quiet for nine, and answers in each one
    // from the eleventh on.
    EXPECT_EQ(Watch(13, [&] { return canvas.CheckKeyRepeat(Canvas::KEY_UP); }), "#.........###");

    app.Input().SetKey(Key::Z, true);
    // Up is still held, so Z gets its first answer but no repeats.
    EXPECT_EQ(Watch(13, [&] { return canvas.CheckKeyRepeat(Canvas::KEY_SELECT); }), "#............") << "not alone";

    app.Input().SetKey(Key::Keypad5, true);
    // Asking for a pulse uses it up, so the second call in the same update must already say no.
    const auto pulsesOnce = [&] { return canvas.CheckKeyPulse(Canvas::KEY_5) && !canvas.CheckKeyPulse(Canvas::KEY_5); };
    EXPECT_EQ(Watch(3, pulsesOnce), "#..");

    app.Input().SetKey(Key::A, true);
    EXPECT_EQ(Watch(3, [&] { return canvas.CheckKeyState(Canvas::KEY_SOFT1); }), "#..");

    canvas.ClearKeyBuffer();
    EXPECT_EQ(Watch(2, [&] { return canvas.CheckKeyState(-1); }), "..") << "held keys make no new press";

    // A press made and released between two frames still shows in the next update. With false it
    // sets the state but gives no pulse.
    canvas.KeyDown(Canvas::KEY_2, false);
    canvas.KeyUp(Canvas::KEY_2);
    EXPECT_EQ(Watch(2, [&] { return canvas.CheckKeyState(Canvas::KEY_2) && !canvas.CheckKeyPulse(Canvas::KEY_2); }),
              "#.");

    app.Input().SetMouseButton(platform::MouseButton::Right, true);
    app.Input().SetMouseButton(platform::MouseButton::Right, false);
    EXPECT_EQ(Watch(3, [&] { return canvas.CheckKeyState(Canvas::KEY_4); }), "#..");
}

TEST_F(CanvasTest, MakesOneEventForEachKindOfChangeAmongTheFingers) {
    using enum platform::TouchPhase;
    std::string events;
    app.surface.onMotion = [&](const MotionEvent& evt) {
        events += (events.empty() ? "" : " ") + std::to_string(evt.GetAction()) + ":";
        for (int i = 0; i < evt.GetPointerCount(); ++i) events += std::to_string(evt.GetPointerId(i));
    };
    app.Step(10);
    // Each row is one frame: the device's finger numbers with their changes, and the events as action:ids.
    const struct {
        // Device numbers become small ids that are free again once the fingers are gone: 70 and
        // later 80 both get 0. The action depends on the changes within the frame, not on resting
        // fingers: 82 is the third finger down, but as the only change it comes as 0, while 71
        // begins beside a moving finger and comes as 517. Events are ordered by kind, so the move
        // reported first in the second row comes last.
        std::vector<std::pair<int64_t, platform::TouchPhase>> fingers;
        const char* events;
    } frames[] = {
        {{{70, Began}}, "0:0"},
        {{{70, Moved}, {71, Began}}, "517:1 2:0"},
        {{{70, Ended}, {71, Ended}}, "518:1 1:0"},
        {{{80, Began}, {81, Began}}, "0:0 517:1"},
        {{{82, Began}}, "0:2"},
        {{{81, Moved}, {80, Canceled}, {82, Ended}}, "2:1 3:0 1030:2"},
    };
    float x = 0;
    for (const auto& frame : frames) {
        for (const auto& [finger, phase] : frame.fingers) app.Input().ReportFinger(finger, phase, {x += 10, 100});
        app.Step();
        EXPECT_EQ(std::exchange(events, ""), frame.events) << frame.fingers.size() << " changes";
    }
}

// Positions run from the window's top left, as the window reports them, and a frame's input enters only once.
TEST_F(CanvasTest, FingersAndTheMouseEnterOnceAFrameInTheWindowsAxes) {
    std::ostringstream events;
    app.surface.onMotion = [&](const MotionEvent& evt) {
        events << evt.GetAction() << (evt.IsMousePointer() ? " mouse " : " finger ") << evt.GetX() << ',' << evt.GetY();
    };
    app.Step(10);
    // This decides the keys a second time within the frame; if that took the input in again, each
    // event below would appear twice.
    app.form->onUpdate = [&] {
        canvas.DecideKeyState();
        return true;
    };
    const auto frame = [&](const std::function<void()>& input) {
        input();
        app.Step();
        return std::exchange(events, {}).str();
    };
    using enum platform::TouchPhase;
    // A finger arrives in whole pixels, with 30.5 cut to 30 and 50.5 becoming 51, while the mouse
    // below keeps its fractions.
    EXPECT_EQ(frame([&] { app.Input().ReportFinger(5, Began, {30.5f, 50.5f}); }), "0 finger 30,51");
    EXPECT_EQ(frame([&] { app.Input().ReportFinger(5, Ended, {30.5f, 50.5f}); }), "1 finger 30,51");
    EXPECT_EQ(frame([&] {
                  app.Input().MoveMouse({30.5f, 50.5f});
                  app.Input().SetMouseButton(platform::MouseButton::Left, true);
              }),
              "0 mouse 30.5,50.5");
    EXPECT_EQ(frame([&] { app.Input().SetMouseButton(platform::MouseButton::Left, false); }), "1 mouse 30.5,50.5");
}

// Rows count up from the bottom edge of the 800 pixels, so a finger between two rows is in the lower one, and so is a
// finger that a cleared key buffer cancels.
TEST_F(CanvasTest, AFingerBetweenTwoRowsIsInTheLowerOne) {
    std::ostringstream events;
    app.surface.onMotion = [&](const MotionEvent& evt) {
        events << evt.GetAction() << ':' << evt.GetX() << ',' << evt.GetY() << ' ';
    };
    app.Step(10);
    using enum platform::TouchPhase;
    // For y = 50.25 the distance from the bottom is 749.75, which is cut to row 749, and 800 - 749
    // gives 51. A whole 50 stays 50, and 799.5 is in row 0 from the bottom, hence 800.
    for (const auto& [y, row] : {std::pair{50.0f, 50}, {50.25f, 51}, {50.5f, 51}, {0.75f, 1}, {799.5f, 800}}) {
        SCOPED_TRACE(y);
        const std::string down = "0:30," + std::to_string(row) + ' ';
        const std::string cancel = "3:30," + std::to_string(row) + ' ';
        app.Input().ReportFinger(1, Began, {30.75f, y});
        app.Step();
        EXPECT_EQ(std::exchange(events, {}).str(), down);

        app.Input().ReportFinger(1, Canceled, {30.75f, y});
        app.form->onUpdate = [&] {
            canvas.ClearKeyBuffer();
            return true;
        };
        app.Step();
        app.form->onUpdate = nullptr;
        EXPECT_EQ(std::exchange(events, {}).str(), cancel + cancel) << "as it went, then for the cleared buffer";
        // An event made by this idle frame would turn up in front of the next pass's `down`.
        app.Step();
    }
}

// Positions run downwards, movements upwards; one under a pixel is estimated from the last position and its time.
TEST_F(CanvasTest, FingersMoveUpwards) {
    std::ostringstream deltas;
    app.surface.onMotion = [&](const MotionEvent& evt) {
        deltas << evt.GetAction() << ':' << evt.GetDeltaX() << ',' << evt.GetDeltaY() << ' ';
    };
    app.Step(10);
    using enum platform::TouchPhase;
    app.Input().ReportFinger(1, Began, {100, 400});
    app.Step();
    EXPECT_EQ(std::exchange(deltas, {}).str(), "0:0,0 ");
    // Each row starts where the one before ended. From y = 400 to 390 is upwards, hence 10, and
    // the way back is -10. Half a pixel gives the estimate of 0.025 instead of 0.5, and the same
    // step back gives its negative.
    const struct {
        platform::Point to;
        const char* deltas;
    } moves[] = {
        {{100, 390}, "2:0,10 "},
        {{104, 400}, "2:4,-10 "},
        {{104.5f, 399.5f}, "2:0.025,0.025 "},
        {{104, 400}, "2:-0.025,-0.025 "},
    };
    for (const auto& move : moves) {
        app.Input().ReportFinger(1, Moved, move.to);
        app.Step();
        EXPECT_EQ(std::exchange(deltas, {}).str(), move.deltas) << move.to.x << ',' << move.to.y;
    }
}

// After a change of resolution the screen is neither drawn nor updated for a while, and no key decision takes in the
// fingers; a tap that comes and goes in those frames reaches the surfaces once the screen is updated again.
TEST_F(CanvasTest, ATapInFramesThatTakeInNoInputArrivesOnceAfterThem) {
    std::string frames;
    app.surface.onMotion = [&](const MotionEvent& evt) { frames += std::to_string(evt.GetAction()); };
    app.form->onUpdate = [&] {
        frames += 'u';
        return true;
    };
    app.Step(10);
    app.SetResolutionScaleRatio(50);
    // The exchange empties the string after every frame, so this stops at the first frame that had
    // neither an update nor an event.
    ASSERT_TRUE(app.StepUntilWithinFrames([&] { return std::exchange(frames, {}).empty(); }, 5))
        << "a frame without an update";

    using enum platform::TouchPhase;
    app.Input().ReportFinger(1, Began, {30, 50});
    app.Step();
    app.Input().ReportFinger(1, Ended, {30, 50});
    // Each pass ends with a space, so the eight leading spaces are eight frames without an update.
    // Then the down and the up arrive in two successive frames, each ahead of that frame's update,
    // and the last four frames repeat neither.
    for (int i = 0; i < 14; ++i) {
        app.Step();
        frames += ' ';
    }
    EXPECT_EQ(frames, "        0u 1u u u u u ");
}

TEST_F(CanvasTest, EscapePressesTheBackLabelOrAsksToEndTheGame) {
    app.form->SetSoftLabel(u"Menu", u"BACK");
    app.Step();
    app.Input().SetKey(Key::Escape, true);
    app.Input().SetKey(Key::Escape, false);
    EXPECT_EQ(Watch(2, [&] { return canvas.CheckKeyPulse(Canvas::KEY_SOFT2); }), "#.");
    EXPECT_TRUE(app.dialogs.messages.empty());

    app.form->SetSoftLabel(u"Menu", u"");
    app.Step();
    app.PressKey(Key::Escape);
    EXPECT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_TRUE(app.Step(3)) << "the player said no";

    // The answer is chosen before the key is pressed, because the test's dialog returns at once;
    // without a choice it answers no, as above.
    app.dialogs.PressButton(0);
    app.PressKey(Key::Escape);
    EXPECT_FALSE(app.Step());
    EXPECT_FALSE(app.HasFailed());
}

TEST_F(CanvasTest, PaintsAtTheWindowsSizeEvenAfterAPaintWasLeftOpen) {
    EXPECT_EQ(Offscreen::DepthBits, 24);
    Graphics* shared = canvas.BeginPaint();
    EXPECT_EQ(canvas.BeginPaint(), shared);
    EXPECT_EQ(canvas.BeginPaint(nullptr, -1), nullptr);
    // The paint begun above is still open when this frame starts its own.
    app.Step();

    app.Resize(900, 500);
    const auto picture = app.Draw([](Graphics& g) {
        g.SetColor(0, 0, 255);
        g.FillRect(890, 490, 10, 10);
    });
    EXPECT_EQ(picture.RgbAt(899, 499), 0x0000FFu);
    EXPECT_EQ(picture.RgbAt(889, 499), 0u);
    EXPECT_EQ(app.GetWidth(), 900);
    EXPECT_TRUE(app.IsSide());
    // The height follows from the width and the ratio: 900 * 320 / 240 = 1200.
    canvas.SetAspectRatio(240, 320);
    EXPECT_EQ(canvas.GetHeight(), 1200);
}

TEST_F(CanvasTest, DialogsOpenTheirAddressOnlyWhenAccepted) {
    std::vector<std::string> opened;
    platform::device::SetLinkOpener([&](const std::string& url) { opened.push_back(url); });
    Dialog dialog(Dialog::TYPE_YES_NO, u"Site");
    dialog.SetText(u"Go<br>there?\thttp://example.test/?a=1#top");
    EXPECT_EQ(dialog.Show(), Dialog::BUTTON_NO);
    app.dialogs.PressButton(0);
    EXPECT_EQ(dialog.Show(), Dialog::BUTTON_YES);
    EXPECT_EQ(app.dialogs.messages[0].text, "Go\nthere?");

    dialog.SetText(u"");
    app.dialogs.PressButton(0);
    dialog.Show();
    EXPECT_EQ(app.dialogs.messages.back().text, "");
    EXPECT_FALSE(Canvas::OpenBrowser(u""));
    // Neither the refused dialog, the empty text nor the empty address opened anything. The
    // language parameter joins the existing query with an ampersand and stays in front of the
    // fragment.
    EXPECT_THAT(opened, testing::ElementsAre("http://example.test/?a=1&_lh=en-US#top"));
}

}  // namespace
