// The whole shell under a real X server, worked with real clicks and keys.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/app/Canvas.h"
#include "framework/panel/MainPanel.h"
#include "platform/WindowDialogs.h"
#include "support/Patience.h"
#include "support/TestApplication.h"
#include "support/VirtualDisplay.h"

namespace {

class DesktopTest : public testing::Test {
protected:
    DesktopTest() {
        window = display.Do({"search", "--sync", "--name", "^Gloamvale$"});
        window.erase(window.find_last_not_of('\n') + 1);
        display.Do({"windowfocus", "--sync", window});
        app.Step(2);
    }

    void MoveMouse(int x, int y) {
        display.Do({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
    }

    // The server takes real time to deliver.
    bool Await(const std::function<bool()>& condition) {
        return PollUntil([&] { return condition() || !app.Step(); }) && condition();
    }

    VirtualDisplay display{1280, 1024};
    TestApplication app{{}, {}};
    platform::WindowDialogs dialogs{app.window};
    Canvas& canvas = Canvas::GetInstance();
    std::string window;
};

TEST_F(DesktopTest, ClicksDragsKeysAndANameReachTheScreens) {
    // The desktop has no panels: the window opens at the tallest size of its shape that fits.
    EXPECT_EQ(app.window.DrawableSize(), (platform::WindowSize{576, 960}));

    const auto child = New<TestForm>();
    std::optional<String> name;
    child->onUpdate = [&] {
        if (canvas.CheckKeyPulse(Canvas::KEY_SOFT2)) child->Pop();
        if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
            New<tfw::MainPanel>(u"Name", u"", 14)->Show(canvas, [&](const auto& result) { name = result; });
        }
        return true;
    };
    Int2 dragged;
    int pinched = 0;
    app.form->onDraw = [&](Graphics&) {
        // The wheel pinches with a second finger far to the right.
        app.surface.AddTouchComponent(2, 0, 0, 2000, 800, 0);
        app.surface.AddTouchComponent(1, 100, 100, 200, 200, 0);
    };
    app.surface.onTouch = [&](TouchEvent& evt) {
        if (evt.type == TouchEvent::TYPE_CLICK && evt.component->id == 1) app.form->Push(child);
        if (evt.type == TouchEvent::TYPE_DRAG && evt.component->id == 1) dragged = {evt.dx, evt.dy};
        if (evt.type == TouchEvent::TYPE_PINCH) pinched += evt.pinch;
    };
    app.Step();

    // No frame runs between these, so each gesture is shorter than a frame.
    MoveMouse(120, 130);
    display.Do({"mousedown", "1"});
    MoveMouse(200, 160);
    display.Do({"mouseup", "1"});
    ASSERT_TRUE(Await([&] { return dragged == Int2{80, 30}; }));
    display.Do({"click", "1"});
    ASSERT_TRUE(Await([&] { return child->IsAlive(); }));

    display.Do({"key", "Return"});
    ASSERT_TRUE(Await([] { return FepPanel::Current() != nullptr; }));
    app.Step(5);
    // The letters are the game's own keys, and must not reach it.
    display.Do({"type", "Saxa z"});
    display.Do({"key", "Return"});
    ASSERT_TRUE(Await([&] { return name.has_value(); }));
    EXPECT_EQ(name, u"Saxa z\b");
    app.Step(10);
    EXPECT_EQ(app.stack.GetTopForm(), child);
    EXPECT_EQ(FepPanel::Current(), nullptr);

    // One notch away from the player spreads the fingers by 20 pixels; the right button is keypad 4.
    MoveMouse(50, 50);
    display.Do({"click", "4"});
    EXPECT_TRUE(Await([&] { return pinched == 20; })) << pinched;
    bool pressed4 = false;
    child->onUpdate = [&, update = child->onUpdate] {
        pressed4 |= canvas.CheckKeyPulse(Canvas::KEY_4);
        return update();
    };
    display.Do({"click", "3"});
    EXPECT_TRUE(Await([&] { return pressed4; }));

    display.Do({"key", "x"});
    EXPECT_TRUE(Await([&] { return app.stack.GetFormsNum() == 1; }));

    display.Do({"windowsize", window, "900", "500"});
    EXPECT_TRUE(Await([&] { return app.surface.GetWidth() == 900 && app.IsSide(); }));
}

}  // namespace
