/*
 * Checks the panel that asks for a text, inside a whole test application with scripted text boxes.
 * A refused entry brings a message and opens the box again with that entry in it, until one passes
 * or the player cancels. Show either returns the result itself or takes a callback, and then the
 * application has to be stepped for the panel to go on.
 */
#include "framework/panel/MainPanel.h"

#include <gmock/gmock.h>

#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "support/TestApplication.h"

namespace {

TEST(MainPanel, AsksAgainUntilTheTextIsValid) {
    TestApplication app([] { Config::LANGUAGE = 0; });
    // A limit of 14 holds 7 full-width characters, and the first text has 8. The next two are too
    // long as well, but a forbidden character or a blank name is reported first. In the last, ';
    // is reported before the slash.
    const std::pair<std::string, std::string> refusals[] = {
        {"あいうえおかきく", "全角7文字以内にして下さい"},
        {"too long, and with a /", "システムの都合上 / | < > は使えません"},
        {"                    ", "名前を入力して下さい"},
        {"a/';", "システムの都合上 '; は使えません"},
    };
    for (const auto& refusal : refusals) app.dialogs.EnterText(refusal.first);
    // The line break becomes a blank, and the width is 2 + 1 + 10 = 13, within the limit.
    app.dialogs.EnterText("ｱｲ\nあいうえお");

    EXPECT_EQ(New<tfw::MainPanel>(u"Name", u"Ada", 14)->Show(Canvas::GetInstance()), u"ｱｲ あいうえお\b");
    ASSERT_EQ(app.dialogs.messages.size(), std::size(refusals));
    for (size_t i = 0; i < std::size(refusals); ++i) {
        EXPECT_EQ(app.dialogs.messages[i].text, refusals[i].second);
        // Box 0 showed the default, so the box after refusal i is number i + 1.
        EXPECT_EQ(app.dialogs.textBoxes[i + 1].text, refusals[i].first);
    }
    EXPECT_EQ(FepPanel::Current(), nullptr) << "or the player would be asked once more";
}

// What the box says once it is full names the limit as its label and its refusal do.
TEST(MainPanel, SaysHowLongTheTextCanBeInTheWordsOfTheLimit) {
    TestApplication app([] { Config::LANGUAGE = 0; });
    app.dialogs.EnterText("Ada");
    app.dialogs.EnterText("12");
    New<tfw::MainPanel>(u"Name", u"", 14)->Show(Canvas::GetInstance());
    New<tfw::MainPanel>(u"Code", u"", 8, 0)->Show(Canvas::GetInstance());
    ASSERT_EQ(app.dialogs.textBoxes.size(), 2u);
    EXPECT_EQ(app.dialogs.textBoxes[0].fullNote, "全角7文字まで入ります");
    EXPECT_EQ(app.dialogs.textBoxes[1].fullNote, "8文字まで入ります");
}

TEST(MainPanel, ReturnsAnUnchangedDefaultWholeAndMarksOnlyFullWidthText) {
    TestApplication app;
    Canvas& canvas = Canvas::GetInstance();
    app.dialogs.EnterText("www");
    // Only three letters of the default fit the box. Sent back untouched they mean no change, so
    // the whole default is returned and not its cut form.
    EXPECT_EQ(New<tfw::MainPanel>(u"Name", u"wwwwww", 3)->Show(canvas), u"wwwwww");
    EXPECT_EQ(app.dialogs.textBoxes[0].text, "www");

    // The blanks at the ends are trimmed, and this text gets no \b at its end.
    app.dialogs.EnterText(" 12 ");
    EXPECT_EQ(New<tfw::MainPanel>(u"Code", u"", 8, 0)->Show(canvas), u"12");
    app.dialogs.CancelText();
    EXPECT_EQ(New<tfw::MainPanel>(u"Code", u"", 8, 0)->Show(canvas), std::nullopt);
}

TEST(MainPanel, HoldsTheScreenAndItsLabelsWhileItIsOpen) {
    TestApplication app;
    Canvas& canvas = Canvas::GetInstance();
    app.form->SetSoftLabel(u"Menu", u"");
    app.Step();
    int updates = 0;
    app.form->onUpdate = [&] { return ++updates > 0; };

    std::optional<String> name;
    New<tfw::MainPanel>(u"Name", u"", 14)->Show(canvas, [&](const auto& result) { name = result; });
    // The | is refused, so the panel stays open through the three steps, and the form may not
    // update meanwhile.
    app.dialogs.EnterText("a|b");
    app.Step(3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(canvas.GetSoftLabelL(), u"");

    app.dialogs.EnterText("Ada");
    // One step closes the panel, calls back, lets the form update again and restores its label.
    app.Step();
    EXPECT_EQ(name, u"Ada\b");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(canvas.GetSoftLabelL(), u"Menu");
}

// A screen may blank its labels before the panel opens and ask for its own right after; those are the ones it keeps.
TEST(MainPanel, LeavesTheLabelsThatTheScreenAskedForWhileItWasOpen) {
    TestApplication app;
    Canvas& canvas = Canvas::GetInstance();
    app.form->SetSoftLabel(u"", u"");
    canvas.UpdateSoftLabel();
    New<tfw::MainPanel>(u"Name", u"", 14)->Show(canvas, [](const auto&) {});
    // This is set while the panel is open, so putting back the blank labels from before would lose
    // it.
    app.form->SetSoftLabel(u"", u"Back");
    app.dialogs.EnterText("Ada");
    app.Step(2);
    EXPECT_EQ(canvas.GetSoftLabelR(), u"Back");
}

}  // namespace
