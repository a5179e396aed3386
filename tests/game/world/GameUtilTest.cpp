/*
 * Pins down the numeric helpers of the game: random draws, range conversion, timing curves, motion
 * formulas and plane geometry. Most cases sit on an edge, such as an empty or reversed range, a
 * sum of zero or a point just past the end, because callers depend on the exact value returned
 * there. The helpers are called directly without a running game, and the draws use a fixed seed so
 * that they repeat.
 */
#include "game/world/GameUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "framework/app/Canvas.h"
#include "framework/compat/JRandom.h"

namespace {

TEST(GameUtil, DrawsWithinItsBounds) {
    GameUtil::random.SetSeed(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(GameUtil::AddRand(50, -5, 5, 0, 52));
    // Offsets of -5 to 5 reach 45 to 55; the upper bound turns 53, 54 and 55 into 52.
    EXPECT_EQ(seen, (std::set{45, 46, 47, 48, 49, 50, 51, 52}));
    EXPECT_ANY_THROW(GameUtil::Random(0));
}

TEST(GameUtil, ConvertsBetweenRanges) {
    // Either range may run backwards. Without the limit the result may leave the target range, as
    // -50 does, and an empty source range gives the start of the target instead of dividing by
    // zero.
    const struct {
        int x, c1min, c1max, c2min, c2max;
        bool limit;
        int expected;
    } cases[] = {
        {5, 0, 10, 0, 100, true, 50},   {-5, 0, 10, 0, 100, true, 0}, {-5, 0, 10, 0, 100, false, -50},
        {15, 0, 10, 0, 100, true, 100}, {15, 10, 0, 0, 100, true, 0}, {-1, 10, 0, 0, 100, true, 100},
        {1, 0, 3, 100, 0, true, 67},    {7, 3, 3, 8, 9, false, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameUtil::RateConvert(c.x, c.c1min, c.c1max, c.c2min, c.c2max, c.limit), c.expected) << c.x;
    }
    EXPECT_FLOAT_EQ(GameUtil::RateConvert(1.0f, 0.0f, 4.0f, 10.0f, 20.0f, true), 12.5f);
    // Plain proportion would give 3.2 here.
    EXPECT_EQ(GameUtil::RateConvertArea(8, 0, 10, 0, 4, false), 4);
    EXPECT_EQ(GameUtil::RateConvertArea(10, 0, 10, 0, 4, false), 4);
}

TEST(GameUtil, CountsUpThreeTicksToAStep) {
    // Counts from 10 to the given number within ticks 0 to 100. Tick 12 is in the fifth step, 12 /
    // 3 + 1, and so shows 15.
    const auto shown = [](int tick, int to) { return GameUtil::RateConvert_countAnime(tick, 0, 100, 10, to, true); };
    EXPECT_EQ(shown(-1, 20), 10);
    EXPECT_EQ(shown(0, 20), 11);
    EXPECT_EQ(shown(12, 20), 15);
    EXPECT_EQ(shown(27, 20), 20);
    EXPECT_EQ(shown(50, 1011), 511) << "a long count is squeezed into the window";
    // A rise of only one and a fall are not animated: the old value stands through the window and
    // the new one follows at once.
    for (const int to : {11, 5}) {
        EXPECT_EQ(shown(100, to), 10);
        EXPECT_EQ(shown(101, to), to);
    }
}

TEST(GameUtil, HandlesTheEdgesOfItsSmallHelpers) {
    // With crossed bounds the first one wins.
    EXPECT_EQ(GameUtil::Clamp(5, 10, 0), 10);
    EXPECT_EQ(GameUtil::Pow(2, 31), std::numeric_limits<int>::min());
    // The parts 1 and 3 share 8 as 2 and 6; parts that add up to zero give 0.
    EXPECT_EQ(GameUtil::RateChB(1, 3, 8), 6);
    EXPECT_EQ(GameUtil::RateChA(1, -1, 8), 0);
    EXPECT_EQ(GameUtil::ConvertKeyToGameKey(Canvas::KEY_LEFT), GameUtil::LEFT);
    EXPECT_EQ(GameUtil::ConvertKeyToGameKey(Canvas::KEY_UP | Canvas::KEY_LEFT), -1);
    // Each entry is the tick at which its step is over, and the last step goes on for good.
    EXPECT_EQ(GameUtil::GetTimeStep({4, 8, 12}, 3), 0);
    EXPECT_EQ(GameUtil::GetTimeStep({4, 8, 12}, 4), 1);
    EXPECT_EQ(GameUtil::GetTimeStep({4, 8, 12}, 99), 2);
}

TEST(GameUtil, HopsAlongAParabola) {
    // Twelve ticks run from 0 to 11, so the height is 8 * t * (11 - t) / 30: at tick 1, 8 * 10 /
    // 30 = 2.67. GetParabolaPos follows the same curve below the ground, to -3.2 at tick 12, where
    // GetParabolaValue stays at 0.
    const float heights[] = {0, 2.67f, 4.8f, 6.4f, 7.47f, 8, 8, 7.47f, 6.4f, 4.8f, 2.67f, 0, 0};
    for (int tick = 0; tick < 13; ++tick) EXPECT_NEAR(GameUtil::GetParabolaValue(8, 12, tick), heights[tick], 0.01);
    EXPECT_NEAR(GameUtil::GetParabolaPos(8, 12, 12), -3.2, 0.001);
    EXPECT_EQ(GameUtil::GetParabolaValue(8, 3, 1), 0);
    EXPECT_NEAR(GameUtil::Convert_return(5, 10, 8), 8, 0.001);
    EXPECT_EQ(GameUtil::Convert_return(11, 10, 8), 0);
}

TEST(GameUtil, MotionFormulasCoverTheirDistance) {
    const auto travel = [](float v, float a) {
        float position = 0;
        for (int tick = 0; tick < 9; ++tick) position += v += a;
        // The speed changes before the step is taken, so nine ticks cover 9 * v + 45 * a. The
        // formulas have to match this order.
        return position;
    };
    EXPECT_NEAR(travel(GameUtil::SetVStop(70, 9), GameUtil::SetAStop(70, 9)), 70, 0.01);
    EXPECT_NEAR(travel(GameUtil::SetV(2, 70, 9), 2), 70, 0.01);
    EXPECT_NEAR(travel(3, GameUtil::GetA_fixV0DIS(3, 70, 9)), 70, 0.01);
    EXPECT_NEAR(travel(GameUtil::SetVdecreV(0.25f, 70, 9), GameUtil::SetAdecreV(0.25f, 70, 9)), 70, 0.01);
    EXPECT_EQ(GameUtil::Bezier(0, 0, 100, 400, 200, 0, 2048), (Int2{100, 200}));
}

TEST(GameUtil, TestsRectanglesAndLines) {
    EXPECT_TRUE(GameUtil::ChRectHitRect(0, 0, 10, 10, 10, 10, 5, 5, false));
    EXPECT_FALSE(GameUtil::ChRectHitRect(0, 0, 10, 10, 11, 0, 5, 5, false));
    // The last argument makes heights run toward smaller y, so the second box now touches from -10
    // and no longer from 10.
    EXPECT_FALSE(GameUtil::ChRectHitRect(0, 0, 10, 10, 10, 10, 5, 5, true));
    EXPECT_TRUE(GameUtil::ChRectHitRect(0, 0, 10, 10, 10, -10, 5, 5, true));

    const Vector3D origin, east(10, 0, 0);
    EXPECT_TRUE(GameUtil::ChCrossLine(origin, east, {4, 0, -1}, {4, 0, 3}));
    // Meeting at an end point is no crossing.
    EXPECT_FALSE(GameUtil::ChCrossLine(origin, east, east, {10, 0, 3}));
    EXPECT_EQ(GameUtil::GetCrossPoint(origin, east, {5, 0, -1}, {5, 0, 3}), Vector3D(5, 0, 0));
    // The flag decides whether the foot of the perpendicular may lie beyond the end of the
    // segment.
    EXPECT_EQ(GameUtil::GetCrossPoint(origin, east, {15, 0, 2}, false), Vector3D(15, 0, 0));
    EXPECT_EQ(GameUtil::GetCrossPoint(origin, east, {15, 0, 2}, true), east);

    // The line is endless and the width of 4 counts 2 to each side. On the diagonal below, {6, 4}
    // is 1.41 away and {7, 4} is 2.12.
    EXPECT_TRUE(GameUtil::ChOnLine(origin, east, 4, {50, 0, 2}));
    EXPECT_FALSE(GameUtil::ChOnLine(origin, {0, 0, 10}, 4, origin));
    EXPECT_TRUE(GameUtil::ChOnLine(Int2{0, 0}, Int2{0, 10}, 4, Int2{2, 12}));
    EXPECT_TRUE(GameUtil::ChOnLine(Int2{0, 0}, Int2{10, 10}, 4, Int2{6, 4}));
    EXPECT_FALSE(GameUtil::ChOnLine(Int2{0, 0}, Int2{10, 10}, 4, Int2{7, 4}));
}

}  // namespace
