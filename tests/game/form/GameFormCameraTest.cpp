/*
 * Sends touches and keys to the game screen and checks how the camera answers: zoom by pinching,
 * scrolling and gliding by dragging, and the move to a chosen quest. The camera's position is
 * static, so the fixture puts it at a known place before each test. A touch goes through
 * OnTouchCamera, while a key is clicked, settled by DecideKeyState and then read by the screen's
 * update. The widths of the top bar are checked here as well, as they depend on the same view.
 */
#include "GameScreenFixture.h"
#include "framework/surface/TouchEvent.h"
#include "game/surface/GameView.h"
#include "game/world/Camera.h"
#include "game/world/Quest.h"

using testing::ElementsAre;

namespace {

// The game screen in a view of 240 by 400 game units, one unit a pixel.
class MapTouchTest : public GameScreenTest {
protected:
    MapTouchTest() {
        view.SetScaleRatio(100);
        view.SetSize(240, 400);
        screen.view_ = &view;
        // Without the limit the camera can go anywhere, so positions follow from the drag alone.
        // It is a static, so the destructor turns it on again for other tests.
        Camera::CAMERA_LIMIT = false;
        Camera::pos = {500, 100, 0};
        Camera::cursor_pos = Camera::pos;
    }
    ~MapTouchTest() override { Camera::CAMERA_LIMIT = true; }

    void Touch(int type, int x, int y, int dx = 0, int dy = 0, int pinch = 0) {
        TouchEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.dx = dx;
        e.dy = dy;
        e.pinch = pinch;
        screen.OnTouchCamera(type, 0, e);
    }
    static bool SelectPressed() {
        // Settling the keys turns a waiting click into a pulse, so asking also uses the click up.
        Canvas::GetInstance().DecideKeyState();
        return Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT);
    }
    static void Press(int key) {
        Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
    }

    GameView& view = GameView::GetInstance();
};

TEST_F(MapTouchTest, APinchRestsAtActualSizeAndKeepsToTheZoomRange) {
    struct Case {
        int width;
        int pinch;
        int raw;
        int zoom;
    };
    // The pinch is added to a raw value that starts at 120, and the zoom follows from it. Up to
    // 140 the zoom rests at 100, beyond that it is the raw value less 40, so 141 gives 101 and 240
    // gives 200. At the lower end raw and zoom agree, and the limit there depends on the width: 60
    // at 240, 75 at 340.
    for (const auto& [width, pinch, raw, zoom] : {Case{240, 0, 120, 100},
                                                  {240, 20, 140, 100},
                                                  {240, 21, 141, 101},
                                                  {240, 500, 240, 200},
                                                  {240, -80, 60, 60},
                                                  {240, -500, 60, 60},
                                                  {340, -500, 75, 75}}) {
        SCOPED_TRACE(testing::Message() << width << " wide, pinched by " << pinch);
        view.SetSize(width, 400);
        screen.scale_ = 100;
        screen.pinchScaleValue_ = 120;
        Touch(TouchEvent::TYPE_PINCH, 120, 200, 0, 0, pinch);
        EXPECT_EQ(screen.pinchScaleValue_, raw);
        EXPECT_EQ(screen.scale_, zoom);
    }
}

TEST_F(MapTouchTest, ADragScrollsByWorldPixelsAndLeavesAGlideButNoTap) {
    Touch(TouchEvent::TYPE_DOWN, 100, 150);
    Touch(TouchEvent::TYPE_GRID_DRAG, 103, 153, 3, 3);
    EXPECT_EQ(Camera::pos.x_, 500);
    Touch(TouchEvent::TYPE_GRID_DRAG, 112, 150, 9, -3);
    // The first three pixels stayed in the dead zone but are not lost: the camera moves by the
    // whole 12 from where the finger went down. Vertically 3 and -3 cancel out.
    EXPECT_EQ(Camera::pos.x_, 488);
    EXPECT_EQ(Camera::pos.y_, 100);
    Touch(TouchEvent::TYPE_UP, 112, 150);
    // The glide is the last step of the drag, (9, -3), with its signs turned.
    EXPECT_THAT((FixedArray{screen.touchCameraSpeed_.x_, screen.touchCameraSpeed_.z_}), ElementsAre(-9, 3));
    Touch(TouchEvent::TYPE_CLICK, 112, 150);
    EXPECT_FALSE(SelectPressed());

    // At twice the size the world moves half as far; a touch that stays in the dead zone glides nowhere.
    screen.scale_ = 200;
    Touch(TouchEvent::TYPE_DOWN, 100, 150);
    Touch(TouchEvent::TYPE_GRID_DRAG, 110, 160, 10, 10);
    EXPECT_EQ(Camera::pos.x_, 483);
    EXPECT_EQ(Camera::pos.y_, 105);
    Touch(TouchEvent::TYPE_DOWN, 100, 150);
    Touch(TouchEvent::TYPE_GRID_DRAG, 102, 151, 2, 1);
    Touch(TouchEvent::TYPE_UP, 102, 151);
    EXPECT_EQ(screen.touchCameraSpeed_, Vector3D());
    EXPECT_FALSE(SelectPressed());
}

TEST_F(MapTouchTest, TheTopBarStretchesOnlyBetweenTheClockAndTheMoney) {
    view.SetSize(240, 400);
    std::vector<int> narrow;
    for (int position = 0; position <= 7; ++position) narrow.push_back(GameForm::Get_drawTopBarPartsOx(position));
    EXPECT_THAT(narrow, ElementsAre(0, 2, 22, 111, 118, 118, 237, 250));
    view.SetSize(340, 400);
    std::vector<int> wide;
    for (int position = 0; position <= 7; ++position) wide.push_back(GameForm::Get_drawTopBarPartsOx(position));
    // With 100 more units of width, the first places move by at most 1 and the last three by 99 or
    // 100. The gap between places 4 and 5 takes up the difference, growing from 0 to 98.
    EXPECT_THAT(wide, ElementsAre(0, 3, 23, 112, 119, 217, 336, 350));
}

class QuestBoardTest : public MapTouchTest {
protected:
    QuestBoardTest() {
        for (int i = 0; i < 3; ++i) Quest::GenerateQuest(app.questData_[0], {3, 3 + i});
    }
    static Vector3D Goal(int quest) {
        // The table is indexed by row and then column, the reverse of the address {3, 3 + i} given
        // to the quest.
        const Int2 cell = Map::MAPCHIP_SPOS[3 + quest][3];
        return {static_cast<float>(cell[0] + 30), static_cast<float>(cell[1] - 5), 0};
    }
};

TEST_F(QuestBoardTest, TheCameraGlidesToTheChosenQuestAndTheArrowsTurnTheBoard) {
    screen.StartDungeonStart(7);
    EXPECT_EQ(screen.questIndex_, 0);
    ASSERT_EQ(screen.state_, GameForm::STATE_DUNGEON_MOVE);

    const Vector3D goal = Goal(0);
    // The step shrinks with the distance: 26 of 160, then 5 of 9. The 4 that remain are covered at
    // once, landing exactly on the goal, and only then can a quest be selected.
    Camera::pos = {goal.x_ + 160, goal.y_, 0};
    screen._update(0);
    EXPECT_EQ(Camera::pos.x_, goal.x_ + 134);
    Camera::pos = {goal.x_ + 9, goal.y_, 0};
    screen._update(0);
    EXPECT_EQ(Camera::pos.x_, goal.x_ + 4);
    EXPECT_EQ(screen.state_, GameForm::STATE_DUNGEON_MOVE);
    screen._update(0);
    EXPECT_EQ(Camera::pos, goal);
    EXPECT_EQ(Camera::cursor_pos, goal);
    EXPECT_EQ(screen.state_, GameForm::STATE_DUNGEON_SELECT);

    std::vector<int> chosen;
    for (const int key : {Canvas::KEY_LEFT, Canvas::KEY_LEFT, Canvas::KEY_RIGHT}) {
        Press(key);
        screen._update(0);
        EXPECT_EQ(screen.state_, GameForm::STATE_DUNGEON_MOVE);
        chosen.push_back(screen.questIndex_);
        // Skips the glide to the new quest, and the empty press clears the arrow so that a second
        // left counts as a new one. From quest 0, left wraps round to 2.
        screen.ChangeState(GameForm::STATE_DUNGEON_SELECT);
        Press(0);
    }
    EXPECT_THAT(chosen, ElementsAre(2, 1, 2));
}

}  // namespace
