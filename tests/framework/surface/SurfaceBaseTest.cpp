/*
 * Feeds touches, mouse and wheel to a surface with registered touch areas and compares the events
 * that come out, written as one line of text. Register installs a drawing callback that declares
 * the areas, and it runs again on later steps, so they stay declared until the next Register.
 * Input then goes in either straight through Canvas, with Pump, or through the application's
 * simulated devices. The surface's handler appends each event to the log, which a test must empty
 * before the part it wants to compare.
 */
#include "framework/surface/SurfaceBase.h"

#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "support/TestApplication.h"

using platform::MouseButton;
using platform::TouchPhase;

namespace {

constexpr int DOWN = MotionEvent::ACTION_DOWN;
constexpr int MOVE = MotionEvent::ACTION_MOVE;
constexpr int UP = MotionEvent::ACTION_UP;

struct Motion {
    int action;
    float x;
    float y;
};

class SurfaceBaseTest : public testing::Test {
protected:
    SurfaceBaseTest() {
        app.surface.onTouch = [this](TouchEvent& evt) {
            // Indexed by the event's type, so the order must follow the values of the TYPE
            // constants.
            static constexpr const char* NAMES[] = {"down", "up",   "enter", "leave",  "move",       "click", "lost",
                                                    "drag", "grid", "cell",  "cancel", "pinchstart", "pinch", "on"};
            log += (log.empty() ? "" : " ") + std::string(NAMES[evt.type]);
            // Areas with id 0 are logged without a number. A grid event of two steps to the right
            // reads "grid(2,0)" for area 0 and "grid#1(2,0)" for area 1.
            if (evt.component->id != 0) log += "#" + std::to_string(evt.component->id);
            if (evt.dx != 0 || evt.dy != 0) log += "(" + std::to_string(evt.dx) + "," + std::to_string(evt.dy) + ")";
            if (evt.pinch != 0) log += "(" + std::to_string(evt.pinch) + ")";
            last = {evt.x, evt.y};
        };
    }

    void Register(const std::function<void()>& areas) {
        // Areas can be added only while drawing. The callback is copied because it is called again
        // after Register has returned.
        app.form->onDraw = [areas](Graphics&) { areas(); };
        app.Step();
    }
    void Area(int id, int x, int width, const Ref<TouchOption>& option = nullptr) {
        app.surface.AddTouchComponent(id, x, 0, width, 100, 0, option);
    }

    // The events of one update.
    std::string Pump(const std::vector<Motion>& motions = {}) {
        // All motions are queued before the one step, so a press and its release can fall into the
        // same update.
        for (const Motion& m : motions) {
            Canvas::GetInstance().OnTouchEvent(MotionEvent(m.action, Array<int>{0}, {m.x, m.y}, nullptr, true));
        }
        app.Step();
        return std::exchange(log, "");
    }

    TestApplication app;
    std::string log;
    Int2 last;
};

TEST_F(SurfaceBaseTest, TellsClicksDragsAndSlidesApart) {
    Register([&] { Area(0, 0, 100); });
    // Press and release within one update still make a click, but without "enter" or "on".
    EXPECT_EQ(Pump({{DOWN, 10, 10}, {UP, 10, 10}}), "down click up leave lost");

    EXPECT_EQ(Pump({{DOWN, 10, 10}}), "enter on down");
    EXPECT_EQ(Pump(), "on");
    EXPECT_TRUE(app.surface.CheckFirstTouch(0, 0));
    // Letting go 14 pixels from the press is still a click and reports no drag.
    EXPECT_EQ(Pump({{UP, 24, 10}}), "click up leave lost");

    EXPECT_EQ(Pump({{DOWN, 5, 10}, {MOVE, 10, 10}}), "enter on down drag(5,0)");
    // Later drags count from x 10, where the update of the press ended, and not from the previous
    // motion: 30 - 10 = 20 here, and 25 - 10 = 15 below.
    EXPECT_EQ(Pump({{MOVE, 30, 10}}), "drag(20,0) on");
    EXPECT_EQ(Pump({{UP, 25, 10}}), "drag(15,0) up leave lost");

    Pump({{DOWN, 10, 10}});
    // The area covers x 0 to 99, so 100 is just outside. Having lost the press, it gets "move"
    // instead of "drag" when the pointer returns, and no click at the end.
    EXPECT_EQ(Pump({{MOVE, 100, 10}}), "leave lost");
    EXPECT_EQ(Pump({{MOVE, 99, 10}}), "enter on");
    EXPECT_EQ(Pump({{MOVE, 50, 10}}), "move on");
    EXPECT_EQ(Pump({{UP, 50, 10}}), "up leave");
    EXPECT_EQ(Pump({{DOWN, 200, 10}, {UP, 50, 10}}), "enter up leave");
    EXPECT_FALSE(app.surface.IsTouch());
}

TEST_F(SurfaceBaseTest, DragsByGridStepsAndCells) {
    Register([&] { Area(0, 0, 200, TouchOption::Drag(8, 0)); });
    Pump({{DOWN, 0, 0}});
    // The grid is 8 wide: 20 / 8 gives 2 whole steps. At 23 no further step is full, so the plain
    // distance is reported; 25 reaches the third step, and only the 1 new step is told.
    EXPECT_EQ(Pump({{MOVE, 20, 0}}), "grid(2,0) on");
    EXPECT_EQ(Pump({{MOVE, 23, 0}}), "drag(23,0) on");
    EXPECT_EQ(Pump({{MOVE, 25, 0}}), "grid(1,0) on");

    // The press goes on while the area changes to a 100 by 50 field of 4 by 2 cells, each 25 by
    // 25. The point (60, 30) lies in cell (2, 1), and x 130 is held to the last column, 3.
    Register([&] { Area(0, 0, 200, TouchOption::Drag(0, 0, 100, 50, 4, 2)); });
    log.clear();
    EXPECT_EQ(Pump({{MOVE, 60, 30}}), "cell(2,1) on");
    EXPECT_EQ(Pump({{MOVE, 130, 30}}), "cell(3,1) on");

    Register([&] {
        const auto merged = TouchOption::Create();
        // Five columns of 20, with columns 1 and 2 counted as one. So x 45, in column 2, is
        // reported as 1, and x 85, in column 4, as 3.
        merged->dragCell = {0, 0, 100, 0, 5, 0, 1, 2};
        Area(0, 0, 200, merged);
    });
    log.clear();
    EXPECT_EQ(Pump({{MOVE, 45, 0}}), "cell(1,0) on");
    EXPECT_EQ(Pump({{MOVE, 85, 0}}), "cell(3,0) on");
}

TEST_F(SurfaceBaseTest, OffersTheTouchByPriorityThenLatestFirst) {
    // Both areas cover the same place, and area 2 is registered later. With equal flags it
    // therefore gets the touch, and only FLAG_THROUGH lets both have it.
    const struct {
        int firstFlag, secondFlag;
        const char* events;
    } cases[] = {
        {0, 0, "enter#2 on#2 down#2"},
        {TouchOption::FLAG_MAX_PRIORITY, 0, "enter#1 on#1 down#1"},
        {0, TouchOption::FLAG_MIN_PRIORITY, "enter#1 on#1 down#1"},
        {0, TouchOption::FLAG_THROUGH, "enter#2 on#2 on#1 down#2 enter#1 down#1"},
    };
    for (const auto& c : cases) {
        Register([&] {
            Area(1, 0, 100, TouchOption::Create(c.firstFlag));
            Area(2, 0, 100, TouchOption::Create(c.secondFlag));
        });
        EXPECT_EQ(Pump({{DOWN, 10, 10}}), c.events);
        // Ends the press and drops its events, so the next case starts with a new one.
        Pump({{UP, 10, 10}});
    }
}

TEST_F(SurfaceBaseTest, SameIdAreasIgnoreATouchThatBeganElsewhere) {
    Register([&] {
        Area(1, 0, 100);
        Area(2, 100, 100, TouchOption::Create(TouchOption::FLAG_SAME_ID));
    });
    app.Drag({10, 10}, {150, 10}, 1);
    // Area 2 stays silent although the pointer ends on it, because the press began on area 1.
    EXPECT_EQ(log, "enter#1 on#1 down#1 leave#1 lost#1");
}

TEST_F(SurfaceBaseTest, CancelsAHeldAreaThatIsGoneEvenWhenOthersReuseThePool) {
    Register([&] { Area(1, 0, 100); });
    Pump({{DOWN, 10, 10}});
    Register([&] { Area(2, 200, 100); });
    log.clear();
    // The events must still carry id 1, although area 2 has been registered since.
    EXPECT_EQ(Pump(), "cancel#1 cancel#1");
    EXPECT_EQ(app.surface.AddTouchComponent(3, 0, 0, 1, 1, 0), nullptr) << "outside drawing";
}

// A window that opens under a held press is not what the player pressed: its areas let the release through to the
// areas that were there when the press began, while a press that slides from row to row still ends on the last.
TEST_F(SurfaceBaseTest, AnAreaThatCameDuringAPressLetsItsReleaseThrough) {
    const auto mouse = [&](platform::Point at, bool held) {
        app.Input().MoveMouse(at);
        app.Input().SetMouseButton(MouseButton::Left, held);
        app.Step(2);
        return std::exchange(log, "");
    };
    // The last digit of an id gives the column: 2 and 12 both start at 100 * (2 - 1) = 100. The
    // ids are copied into the callback, which outlives this call.
    const auto areas = [&](const std::vector<int>& ids) {
        Register([this, ids] {
            for (const int id : ids) Area(id, 100 * (id % 10 - 1), 100);  // 11 lies over 1
        });
    };

    areas({1});
    mouse({10, 10}, true);
    areas({1, 11});  // the later is offered first
    EXPECT_EQ(mouse({12, 10}, false), "on#1 on#1 click#1 up#1 leave#1 lost#1");

    areas({1});
    mouse({10, 10}, true);
    areas({12});
    areas({1, 12});  // area 1 went away in between: a new one with its key
    log.clear();
    // The new area 1 is not the one that was pressed, so the release gives it nothing.
    EXPECT_EQ(mouse({10, 10}, false), "");

    areas({1, 2});
    log.clear();
    mouse({10, 10}, true);
    mouse({150, 10}, true);
    // Area 2 was there when the press began, so it gets the release, but no click, as the press
    // was not on it.
    EXPECT_EQ(mouse({150, 10}, false), "on#2 up#2 leave#2");
}

// The rows of a list that scrolls under a held press are the same areas with new values, while a window that took the
// place of another in one frame brings new areas, however like the old ones they are.
TEST_F(SurfaceBaseTest, AReleaseReachesARowThatScrolledInButNotAnotherScreensAreaInItsPlace) {
    struct Case {
        int64_t screen;
        int value;
        const char* events;
    };
    // The held area of the same key is let go, without an up.
    for (const Case& c : {Case{1, 7, "enter#1 up#1 leave#1"}, Case{2, 0, "on#1 leave#1 lost#1"}, Case{2, 7, ""}}) {
        const auto areas = [&](int64_t screen, int value) {
            Register([this, screen, value] {
                SurfaceBase::SetRegistrant(screen);
                app.surface.AddTouchComponent(1, 0, 0, 100, 100, value);
            });
        };
        areas(1, 0);
        app.Input().MoveMouse({10, 10});
        app.Input().SetMouseButton(MouseButton::Left, true);
        app.Step(2);
        areas(c.screen, c.value);
        app.Step();
        log.clear();
        app.Input().SetMouseButton(MouseButton::Left, false);
        app.Step(2);
        EXPECT_EQ(std::exchange(log, ""), c.events) << "screen " << c.screen << ", value " << c.value;
    }
}

TEST_F(SurfaceBaseTest, DefersMotionThatArrivesDuringThePump) {
    Register([&] { Area(0, 0, 100); });
    // The recording handler is copied into the new one, since the assignment replaces it.
    app.surface.onTouch = [&, record = app.surface.onTouch](TouchEvent& evt) {
        record(evt);
        if (evt.type != TouchEvent::TYPE_DOWN) return;
        Canvas::GetInstance().OnTouchEvent(MotionEvent(UP, Array<int>{0}, {10, 10}, nullptr, true));
    };
    // The release sent from inside the handler waits for the next update. Had it been queued
    // before the step, both would have come out together, as "down click up leave lost".
    EXPECT_EQ(Pump({{DOWN, 10, 10}}), "enter on down");
    EXPECT_EQ(Pump(), "click up leave lost");
}

TEST_F(SurfaceBaseTest, TheWheelPinchesInGameUnitsAndLetsGoByItself) {
    app.surface.SetLocation(20, 0);
    app.surface.SetScaleRatio(200);
    Register([&] { Area(0, 0, 1000); });
    app.Input().MoveMouse({100, 60});
    app.Input().TurnWheel(1);
    app.Step(2);
    EXPECT_EQ(log, "enter on down drag pinchstart pinch(10)");
    // The pointer is converted to the surface's own units: (100 - 20) / 2 = 40 and 60 / 2 = 30,
    // from the location and the scale of 200 percent.
    EXPECT_EQ(last, (Int2{40, 30}));
    app.Step(12);
    EXPECT_TRUE(log.ends_with("on leave lost")) << log;
}

TEST_F(SurfaceBaseTest, FingersActAboveWhereTheyTouchExceptAfterAScreenChange) {
    Register([&] { Area(0, 0, 100); });
    app.Step(10);
    const auto finger = [&](TouchPhase phase) {
        app.Input().ReportFinger(5, phase, {30, 50});
        app.Step(2);
    };
    finger(TouchPhase::Began);
    finger(TouchPhase::Ended);
    EXPECT_EQ(std::exchange(log, ""), "enter on down on click up leave lost");
    EXPECT_LT(app.surface.GetTouchOffset(), 0);
    // The offset is negative, so the event lies above the finger.
    EXPECT_EQ(last, (Int2{30, 50 + app.surface.GetTouchOffset()}));

    app.Input().ReportFinger(5, TouchPhase::Began, {300, 50});
    app.Step(2);
    // The finger is down outside the area when the buffer is cleared. Sliding onto the area and
    // lifting there must then log nothing.
    Canvas::GetInstance().ClearKeyBuffer();
    finger(TouchPhase::Moved);
    finger(TouchPhase::Ended);
    EXPECT_EQ(log, "");
}

// A finger that holds an area when the key buffer is cleared, as a screen change does, is heard no more until every
// finger has lifted: the area lets go of it at once, and the next tap on it is a click.
TEST_F(SurfaceBaseTest, AnAreaHeldAcrossAScreenChangeLetsGoAndTakesTheNextTap) {
    Register([&] { Area(0, 0, 100); });
    app.Step(10);
    const auto finger = [&](TouchPhase phase) {
        app.Input().ReportFinger(5, phase, {30, 50});
        app.Step(2);
    };
    finger(TouchPhase::Began);
    log.clear();
    Canvas::GetInstance().ClearKeyBuffer();
    app.Step();
    EXPECT_EQ(std::exchange(log, ""), "leave lost");
    finger(TouchPhase::Ended);
    EXPECT_EQ(std::exchange(log, ""), "");

    finger(TouchPhase::Began);
    finger(TouchPhase::Ended);
    EXPECT_EQ(log, "enter on down on click up leave lost");
}

TEST_F(SurfaceBaseTest, ShiftGivesTheMouseToTheMeasuringToolInADebugRun) {
    Config::DEBUG = true;
    Register([&] { Area(0, 0, 400); });
    app.Input().SetKey(platform::Key::LeftShift, true);
    app.Drag({50, 50}, {150, 150});
    // Starts two pixels from the corner (150, 150) and so moves that corner to (250, 150). The
    // right edge goes from x 150 to 250, which the two pixels read below tell apart.
    app.Drag({152, 152}, {250, 150});
    EXPECT_EQ(log, "");
    EXPECT_EQ(app.window.ReadPicture().RgbAt(250, 100), 0xFF0000u);
    EXPECT_EQ(app.window.ReadPicture().RgbAt(150, 100), 0u) << "the second drag took the corner of the first";

    app.Input().SetMouseButton(MouseButton::Right, true);
    app.Step();
    EXPECT_EQ(app.window.ReadPicture().RgbAt(250, 100), 0u);
}

}  // namespace
