#include "framework/app/Canvas.h"

#include <gmock/gmock.h>

#include "framework/app/Dialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Offscreen.h"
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
        app.form->onUpdate = nullptr;
        return answers;
    }

    TestApplication app;
    Canvas& canvas = Canvas::GetInstance();
};

TEST_F(CanvasTest, LatchesStatePulseAndRepeat) {
    app.Input().SetKey(Key::UpArrow, true);
    EXPECT_EQ(Watch(13, [&] { return canvas.CheckKeyRepeat(Canvas::KEY_UP); }), "#.........###");

    app.Input().SetKey(Key::Z, true);
    EXPECT_EQ(Watch(13, [&] { return canvas.CheckKeyRepeat(Canvas::KEY_SELECT); }), "#............") << "not alone";

    app.Input().SetKey(Key::Keypad5, true);
    const auto pulsesOnce = [&] { return canvas.CheckKeyPulse(Canvas::KEY_5) && !canvas.CheckKeyPulse(Canvas::KEY_5); };
    EXPECT_EQ(Watch(3, pulsesOnce), "#..");

    app.Input().SetKey(Key::A, true);
    EXPECT_EQ(Watch(3, [&] { return canvas.CheckKeyState(Canvas::KEY_SOFT1); }), "#..");

    canvas.ClearKeyBuffer();
    EXPECT_EQ(Watch(2, [&] { return canvas.CheckKeyState(-1); }), "..") << "held keys make no new press";

    canvas.KeyDown(Canvas::KEY_2, false);
    canvas.KeyUp(Canvas::KEY_2);
    EXPECT_EQ(Watch(2, [&] { return canvas.CheckKeyState(Canvas::KEY_2) && !canvas.CheckKeyPulse(Canvas::KEY_2); }),
              "#.");

    app.Input().SetMouseButton(platform::MouseButton::Right, true);
    app.Input().SetMouseButton(platform::MouseButton::Right, false);
    EXPECT_EQ(Watch(3, [&] { return canvas.CheckKeyState(Canvas::KEY_4); }), "#..");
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
    EXPECT_THAT(opened, testing::ElementsAre("http://example.test/?a=1&_lh=en-US#top"));
}

}  // namespace
