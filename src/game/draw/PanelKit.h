// What the village's panels draw alike.
#pragma once

#include "framework/compat/Types.h"
#include "framework/graphics/GraphicsScopes.h"
#include "game/main/ResourceIds.h"

class Character2;
class CharacterData;
class Image;
class MonsterData;

namespace panel {

// Digit sheets by what they show.
constexpr int DIGITS_PLAIN = ResourceIds::RESCOM_SEB_NUMBER08;
constexpr int DIGITS_GAIN = ResourceIds::RESCOM_SEB_NUMBER05;
constexpr int DIGITS_LOSS = ResourceIds::RESCOM_SEB_NUMBER12;

// The two facings in which a figure looks at the player.
constexpr int FACE_RIGHT = 1;
constexpr int FACE_LEFT = 2;

// An announcement has uncovered its text at this frame.
constexpr int WIPE_END = 40;

Ref<Image> EventImage(int img);
void DrawEffectSeb(Graphics& g, int x, int y, int seb, int img, int frame);
// These two end at x.
void DrawNumber(Graphics& g, int x, int y, int64_t value, int digits);
void DrawChange(Graphics& g, int x, int y, int change);  // with its sign, as a gain or a loss

int BodyImage(const Ref<CharacterData>& adventurer);
int BodyImage(const MonsterData& monster);
// Faces in a box whose corner is (x, y).
void DrawFace(Graphics& g, int x, int y, const Ref<CharacterData>& adventurer);
void DrawMonsterFace(Graphics& g, int x, int y, int monsterDataId, int indent);
// Whole figures with their feet at (x, y). `pose` is a SEB_H_ value, and `step` the place in its animation.
void DrawShadow(Graphics& g, int x, int y, int size = 0);
void DrawAdventurer(Graphics& g, int x, int y, int bodyImage, int pose, int step, int facing, int frame);
void DrawWalkingMonster(Graphics& g, int x, int y, const MonsterData& monster, int step, int facing, int frame);
// Blinks beside the figure of an adventurer whose health is low.
void DrawPinchMark(Graphics& g, int x, int y, const Character2& human, int direct, int frame);
// The step of an adventurer's walk.
constexpr int WalkStep(int frame) {
    return frame % 16 / 4;
}

// The window of an announcement with the box for its text, and the stage above that box.
void DrawAnnouncement(Graphics& g, const String& title, int width = 222, int height = 170);
void DrawStage(Graphics& g);
// While it lives, text in the box shows only as far down as the frame has uncovered it.
ClipScope WipeText(Graphics& g, int frame);
// Blinks from frame `from` on.
void DrawContinueMark(Graphics& g, int frame, int from, int x = 212, int y = 204);

// A value whose change first jumps in beside it and is then counted up. The timing has five frames: the jumps begin,
// they are over, the count begins, it is over, and the player may go on.
class CountUp {
public:
    CountUp(ArrayView<int> timing, int frame) : timing_(timing), frame_(frame) {}

    int Value(int before, int after) const;
    int LinearValue(int before, int after) const;
    // The y at which the change of the row at `y` shows, if it does. Each row jumps six frames after the one above.
    std::optional<int> ChangeY(int y, int row, int change) const;
    void DrawContinueMark(Graphics& g, int x = 212, int y = 204) const;

private:
    ArrayView<int> timing_;
    int frame_;
};

// Where a looping routine stands, whose steps are the rows of a table with their lengths in one column.
struct RoutineStep {
    int index = 0;
    int elapsed = 0;  // frames into the step
    int clock = 0;    // frames into the routine
};

template <int Steps, int Columns>
constexpr RoutineStep FindStep(const Table<int, Steps, Columns>& routine, int timeColumn, int frame) {
    int length = 0;
    for (const auto& row : routine) length += row[timeColumn];
    const int at = Mod(frame, length);
    RoutineStep step{0, at, at};
    while (step.elapsed >= routine[step.index][timeColumn]) step.elapsed -= routine[step.index++][timeColumn];
    return step;
}

}  // namespace panel
