#include "SurfaceStage.h"
#include "framework/image/Image.h"

namespace {

using V = GameView;
using GameViewTest = SurfaceStage;

constexpr int DOWN = MotionEvent::ACTION_DOWN;
constexpr int MOVE = MotionEvent::ACTION_MOVE;
constexpr int UP = MotionEvent::ACTION_UP;

// Six rows from y = 100 to 196, with a bar at x = 200.
void DrawList(Graphics& g, int count, int rowFlags = 0) {
    const int first = V::GetInstance().Get(V::VALUE_SCROLL);
    for (int row = 0; row < std::min(count, 6); ++row) {
        V::AddTouch(g, V::ID_SLIST, 100, 100 + 16 * row, 90, 16, V::VALUE_SELECT + first + row,
                    TouchOption::Create(rowFlags));
    }
    V::AddTouch(g, V::ID_VSCROLLBAR, 200, 100, 4, 100, V::VALUE_SCROLL,
                TouchOption::Create(Array<int>{count, 6, V::VALUE_SELECT}));
}

TEST_F(GameViewTest, AreasGetMarginsAndAreClippedAndScaled) {
    Show([](Graphics& g) {
        V::AddTouch(V::ID_KEYCLICK, V::KEYID_SOFT2);
        g.SetOrigin(10, 100);
        V::AddTouch(g, V::ID_DLGCMD, 0, 0, 50, 20, 1);
        V::AddTouch(g, V::ID_DLGSEL, 100, 0, 50, 20, 2, TouchOption::Create()->Margin(1, 2, 3, -4));
        V::AddTouch(g, V::ID_RECT, 0, 0, 9, 9, 3, TouchOption::Create(TouchOption::FLAG_CANCEL_COMPONENT));
        g.SetOrigin(0, 0);
        g.Scale(100);
        V::AddTouch(g, V::ID_OVER, 400, 40, 200, 20, 4);
    });
    EXPECT_EQ(AreaOf(V::ID_KEYCLICK, V::KEYID_SOFT2), (Box{0, 0, 240, 351}));
    EXPECT_EQ(AreaOf(V::ID_DLGCMD, 1), (Box{0, 82, 91, 138}));
    EXPECT_EQ(View().GetComponent(V::ID_DLGCMD, 1)->paintX, 10);
    EXPECT_EQ(AreaOf(V::ID_DLGSEL, 2), (Box{109, 97, 162, 116}));
    EXPECT_FALSE(View().GetComponentId(V::ID_RECT));
    EXPECT_EQ(AreaOf(V::ID_OVER, 4), (Box{200, 20, 240, 30}));
}

TEST_F(GameViewTest, NeighboursOfOnePriorityMeetHalfWay) {
    Show([](Graphics& g) {
        DrawList(g, 10);
        V::AddTouch(g, V::ID_DLGCMD, 50, 280, 40, 16, 1);
        V::AddTouch(g, V::ID_DLGCMD, 95, 280, 40, 16, 2);
        V::AddTouch(V::ID_DLGCMD, TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
    });
    EXPECT_EQ(AreaOf(V::ID_SLIST, V::VALUE_SELECT), (Box{20, 87, 180, 116}));
    EXPECT_EQ(AreaOf(V::ID_SLIST, V::VALUE_SELECT + 1), (Box{20, 116, 180, 132}));
    EXPECT_EQ(AreaOf(V::ID_SLIST, V::VALUE_SELECT + 5), (Box{20, 180, 180, 209}));
    EXPECT_EQ(AreaOf(V::ID_DLGCMD, 1), (Box{19, 262, 93, 314}));
    EXPECT_EQ(AreaOf(V::ID_DLGCMD, 2), (Box{93, 262, 166, 314}));
    EXPECT_EQ(AreaOf(V::ID_DLGCMD, 0), (Box{0, 0, 240, 351}));
}

// A box's buttons 72 apart, each area 242 wide: every area overlaps both others. Each keeps the strip nearest to its
// button, whichever is registered first.
TEST_F(GameViewTest, ThreeAreasThatAllOverlapEachKeepTheStripNearestToThem) {
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "right to left" : "left to right");
        Show([&](Graphics& g) {
            for (int k = 0; k < 3; ++k) {
                const int i = backwards ? 2 - k : k;
                V::AddTouch(g, V::ID_DLGSEL, -73 + 72 * i, 64, 242, 217, V::VALUE_SELECT | i);
            }
        });
        const Box left = AreaOf(V::ID_DLGSEL, V::VALUE_SELECT | 0);
        const Box middle = AreaOf(V::ID_DLGSEL, V::VALUE_SELECT | 1);
        const Box right = AreaOf(V::ID_DLGSEL, V::VALUE_SELECT | 2);
        EXPECT_EQ(left[2], 84);
        EXPECT_EQ(middle[0], 84);
        EXPECT_EQ(middle[2], 156);
        EXPECT_EQ(right[0], 156);
        EXPECT_EQ(left[0], 0);
        EXPECT_EQ(right[2], 240);
    }
}

// A box of two buttons whose areas reach 106 beyond each side of the caption: with a caption wider than 100, both
// areas run past both edges of the screen, and each button still keeps the half of the screen on its own side.
TEST_F(GameViewTest, TwoButtonsOfABoxEachKeepTheirOwnHalf) {
    for (const int caption : {60, 100, 120, 180}) {
        SCOPED_TRACE(caption);
        Show([&](Graphics& g) {
            for (const int i : {0, 1}) {
                V::AddTouch(g, V::ID_DLGSEL, 84 + 72 * i - caption / 2 - 106, 64, caption + 212, 217,
                            V::VALUE_SELECT | i);
            }
        });
        const Box left = AreaOf(V::ID_DLGSEL, V::VALUE_SELECT | 0);
        const Box right = AreaOf(V::ID_DLGSEL, V::VALUE_SELECT | 1);
        EXPECT_EQ((Int2{left[0], left[2]}), (Int2{0, 120}));
        EXPECT_EQ((Int2{right[0], right[2]}), (Int2{120, 240}));
    }
}

TEST_F(GameViewTest, AnIdleScrollBarGivesItsRoomToTheRows) {
    Show([](Graphics& g) { DrawList(g, 3); });
    EXPECT_EQ(AreaOf(V::ID_SLIST, V::VALUE_SELECT + 1), (Box{20, 116, 200, 132}));
    EXPECT_EQ(AreaOf(V::ID_VSCROLLBAR, V::VALUE_SCROLL), (Box{200, 80, 260, 220}));
    EXPECT_EQ(View().GetComponentId(V::ID_VSCROLLBAR)->GetPriority(), 0);
}

TEST_F(GameViewTest, KeyAreasClickWhatTheirValueNames) {
    Show([](Graphics& g) {
        V::AddTouch(g, V::ID_KEYCLICK, 0, 0, 40, 40);
        V::AddTouch(g, V::ID_KEYCLICK, 50, 0, 40, 40, V::KEYID_SOFT2);
        V::AddTouch(g, V::ID_KEYCLICK, 100, 0, 40, 40, V::Join(V::VALUE_SELECT, -2),
                    TouchOption::Create()->ExtendValues(V::Join(4, 7)));
    });
    Tap(20, 20);
    EXPECT_EQ(TakeKeys(), Canvas::KEY_SELECT);
    Tap(70, 20);
    EXPECT_EQ(TakeKeys(), Canvas::KEY_SOFT2);
    Tap(120, 20);
    EXPECT_EQ(screen->values, (std::map<int, int>{{V::VALUE_SELECT, -2}, {V::VALUE_SCROLL, 7}}));

    Touch(DOWN, 20, 20);
    Touch(MOVE, 20, 90);
    Touch(UP, 20, 90);
    EXPECT_EQ(TakeKeys(), 0);
}

TEST_F(GameViewTest, APageArrowHoldsItsKeyUntilItIsLetGoOrGone) {
    const Canvas& canvas = Canvas::GetInstance();
    Show([](Graphics& g) { V::AddTouch(g, V::ID_DLGPAGE, 20, 20, 10, 10, V::KEYID_LEFT); });
    Touch(DOWN, 25, 25);
    Step(3);
    EXPECT_EQ(canvas.GetKeypadState(), Canvas::KEY_LEFT);
    Touch(UP, 25, 25);
    EXPECT_EQ(canvas.GetKeypadState(), 0);

    Touch(DOWN, 25, 25);
    Show([](Graphics&) {});
    Step();
    EXPECT_EQ(canvas.GetKeypadState(), 0);
}

TEST_F(GameViewTest, AQuickTapChoosesTheTitleEntryUnderIt) {
    Show([](Graphics& g) {
        for (int entry = 0; entry < 2; ++entry) V::AddTouch(g, V::ID_TITLEMENU, 138, 200 + 22 * entry, 100, 22, entry);
    });
    Flick(180, 233);
    EXPECT_EQ(screen->values[V::VALUE_SELMENU], 1);
    EXPECT_EQ(TakeKeys(), Canvas::KEY_SELECT);
}

TEST_F(GameViewTest, AnArrowHintAreaDoesNotDecide) {
    Show([](Graphics& g) {
        V::AddTouch(g, V::ID_DLGCMD, 50, 50, 20, 20, V::VALUE_UDARROWCNT + 200);
        V::AddTouch(g, V::ID_DLGCMD, 50, 250, 20, 20, V::VALUE_SELECT + 1);
    });
    Flick(60, 60);
    EXPECT_EQ(screen->values[V::VALUE_UDARROWCNT], 200);
    EXPECT_EQ(TakeKeys(), 0);
    Flick(60, 260);
    EXPECT_EQ(TakeKeys(), Canvas::KEY_SELECT);
}

TEST_F(GameViewTest, ARowIsMarkedFirstAndChosenSecond) {
    Show([](Graphics& g) { DrawList(g, 10, TouchOption::FLAG_MARKER); });
    Tap(120, 140);
    EXPECT_EQ(screen->values[V::VALUE_SELECT], 2);
    EXPECT_TRUE(V::CheckMarker(V::ID_SLIST, V::VALUE_SELECT + 2));

    Tap(120, 300);  // drops the mark
    Tap(120, 140);
    EXPECT_EQ(TakeKeys(), 0);
    Tap(120, 140);
    EXPECT_EQ(TakeKeys(), Canvas::KEY_SELECT);
    EXPECT_FALSE(V::CheckMarker(V::ID_SLIST, V::VALUE_SELECT + 2));
}

TEST_F(GameViewTest, TheKnobShowsTheVisiblePartOfTheList) {
    const struct {
        int value, maximum, largeChange;
        std::optional<Int2> knob;  // top, height
    } cases[] = {
        {0, 9, 6, Int2{100, 60}},   // 10 rows, 6 of them shown
        {4, 9, 6, Int2{140, 60}},   // scrolled to the end
        {0, 2, 5, Int2{100, 100}},  // fewer rows than room: the knob fills the track
        {8, 9, 6, Int2{180, 20}},   // cut at the end of the track
        {0, 9, 0, std::nullopt},    // nothing shown, no knob
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum << " by " << c.largeChange);
        for (const int style : {0, 1}) {
            std::optional<Int2> knob;
            Show([&](Graphics& g) {
                knob = V::DrawVerticalScroll(g, 200, 100, 4, 100, c.value, c.maximum, c.largeChange, false, style);
            });
            EXPECT_EQ(knob, c.knob);
        }
    }
    Show([](Graphics&) {});
}

TEST_F(GameViewTest, DraggingTheKnobScrollsWithinTheListAndTakesTheCursorAlong) {
    screen->values[V::VALUE_SELECT] = 3;
    Show([](Graphics& g) { DrawList(g, 10); });
    Touch(DOWN, 202, 110);
    EXPECT_EQ(AreaOf(V::ID_VSCROLLBAR, V::VALUE_SCROLL), (Box{150, -1000, 335, 1000}));

    for (const auto& [y, scroll] : {std::pair{131, 2}, {340, 4}, {5, 0}}) {
        Touch(MOVE, 202, y);
        EXPECT_EQ(screen->values[V::VALUE_SCROLL], scroll) << y;
        EXPECT_EQ(screen->values[V::VALUE_SELECT], 3 + scroll) << y;
    }
}

TEST_F(GameViewTest, DraggingBeyondAListScrollsToItsEnd) {
    Show([](Graphics& g) { DrawList(g, 10); });
    Touch(DOWN, 120, 190);
    Touch(MOVE, 120, 260);
    EXPECT_EQ(screen->values[V::VALUE_SELECT], 6);
    EXPECT_EQ(screen->values[V::VALUE_SCROLL], 1);
    Step(10);
    EXPECT_EQ(screen->values[V::VALUE_SELECT], 9);
    EXPECT_EQ(screen->values[V::VALUE_SCROLL], 4);

    Touch(MOVE, 120, 105);
    Touch(MOVE, 120, 40);
    Step(10);
    Touch(UP, 120, 40);
    EXPECT_EQ(screen->values[V::VALUE_SELECT], 0);
    EXPECT_EQ(screen->values[V::VALUE_SCROLL], 0);
    EXPECT_EQ(TakeKeys(), 0);
}

TEST_F(GameViewTest, ATrackBarFollowsTheFingerAnywhere) {
    Show([](Graphics& g) {
        V::AddTouch(g, V::ID_TRACKBAR, 60, 100, 122, 20, V::VALUE_BGM_VOLUME,
                    TouchOption::Drag(60, 100, 122, 20, 6, 0));
    });
    Touch(DOWN, 62, 110);
    Touch(MOVE, 175, 300);
    Touch(UP, 175, 300);
    EXPECT_EQ(screen->values[V::VALUE_BGM_VOLUME], 5);
    EXPECT_EQ(AreaOf(V::ID_TRACKBAR, V::VALUE_BGM_VOLUME), (Box{165, 100, 197, 120}));
}

TEST_F(GameViewTest, OnlyAMenuStaysTouchableUnderASubMenu) {
    Show([](Graphics& g) { V::AddTouch(g, V::ID_RECT, 0, 300, 20, 20); });
    const auto mainMenu = Open(SubForm::TYPE_MAIN_MENU, [](Graphics& g) {
        for (int i = 0; i < 2; ++i) V::AddTouch(g, V::ID_MAINMENU, 10, 50 + 40 * i, 60, 20, V::VALUE_SELECT + i);
    });
    EXPECT_EQ(AreaOf(V::ID_MAINMENU, V::VALUE_SELECT)[2], 110);
    const auto subMenu = Open(SubForm::TYPE_INFO_MENU,
                              [](Graphics& g) { V::AddTouch(g, V::ID_SUBMENU, 80, 50, 60, 20, V::VALUE_SELECT); });
    EXPECT_FALSE(View().GetComponentId(V::ID_RECT));
    EXPECT_EQ(AreaOf(V::ID_MAINMENU, V::VALUE_SELECT)[2], 70);
    EXPECT_EQ(AreaOf(V::ID_SUBMENU, V::VALUE_SELECT)[0], 80);

    Tap(40, 60);  // the entry that is open
    EXPECT_EQ(Stack().GetTopForm(), subMenu);
    Flick(40, 100);
    Step();
    EXPECT_EQ(Stack().GetTopForm(), mainMenu);
    EXPECT_EQ(mainMenu->values[V::VALUE_SELECT], 1);

    Open(SubForm::TYPE_DIALOG, [](Graphics&) {});
    EXPECT_EQ(View().GetComponentLength(), 0);
}

TEST_F(GameViewTest, AreasWorkWithoutTheSheet) {
    V::images_.Fill(nullptr);
    Show([](Graphics& g) {
        V::AddTouch(g, V::ID_PLUS, 0, 0, 30, 30, V::KEYID_RIGHT);
        V::AddTouch(g, V::ID_ARROW, 100, 0, 30, 30, V::KEYID_LEFT);
    });
    Tap(10, 10);
    Tap(110, 10);
    EXPECT_EQ(TakeKeys(), Canvas::KEY_RIGHT | Canvas::KEY_LEFT);
}

TEST_F(GameViewTest, ANegativeValueEndsADevelopersBuild) {
    Show([](Graphics&) { V::AddTouch(V::ID_RECT, -1); });
    EXPECT_TRUE(View().GetComponent(V::ID_RECT, -1));
    Config::PRINT = true;
    Step();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(IsTermination());
}

}  // namespace
