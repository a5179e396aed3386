#pragma once

#include <cstdint>

#include "framework/compat/Types.h"
#include "framework/util/Vector3D.h"

class JRandom;

// The game's arithmetic: its one source of chance, range conversions, neighbour tables, and motion and geometry.
class GameUtil {
public:
    static constexpr int UP = 0;
    static constexpr int DOWN = 1;
    static constexpr int LEFT = 2;
    static constexpr int RIGHT = 3;

    // A cell's neighbours as (dx, dy), in the order of the facings.
    static constexpr Table<int, 4, 2> DIRECT = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    static constexpr Table<int, 4, 2> BLOCK_4 = {{0, 0}, {1, 0}, {1, -1}, {0, -1}};
    static constexpr Table<int, 9, 2> DIRECT_RECT = {
        {-1, 1},  {0, 1},  {1, 1},  //
        {-1, 0},  {0, 0},  {1, 0},  //
        {-1, -1}, {0, -1}, {1, -1},
    };
    static constexpr Table<int, 25, 2> DIRECT_RECT2 = {
        {-2, 2},  {-1, 2},  {0, 2},  {1, 2},  {2, 2},   //
        {-2, 1},  {-1, 1},  {0, 1},  {1, 1},  {2, 1},   //
        {-2, 0},  {-1, 0},  {0, 0},  {1, 0},  {2, 0},   //
        {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1},  //
        {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2},
    };

    // All game logic draws from this generator, so the order of the draws decides the outcome.
    static JRandom random;
    // From 0 to n - 1. Throws when n is 0.
    static int Random(int n);
    // Draws an index from a table of rising percentages that ends with 100.
    static int DrawByCumulativeRate(ArrayView<int> rates) { return GetTimeStep(rates, Random(100)); }
    static int AddRand(int value, int rand_min, int rand_max, int ret_min, int ret_max);

    // Maps x from the range c1 to the range c2; either may run downward. Without ch_limit it extrapolates.
    static int RateConvert(int x, int c1min, int c1max, int c2min, int c2max, bool ch_limit);
    static int64_t RateConvert(int64_t x, int64_t c1min, int64_t c1max, int64_t c2min, int64_t c2max, bool ch_limit);
    static float RateConvert(float x, float c1min, float c1max, float c2min, float c2max, bool ch_limit);
    // Every target value gets an equal share of the source range.
    static int RateConvertArea(int x, int c1min, int c1max, int c2min, int c2max, bool ch_limit);
    // A number that counts up while the tick x runs, three ticks to a step when there is time for that.
    static int RateConvert_countAnime(int x, int c1min, int c1max, int c2min, int c2max, bool ch_limit);
    // The two shares of X split as a2 : b2.
    static float RateChA(float a2, float b2, float X);
    static float RateChB(float a2, float b2, float X);

    // `min` wins when the bounds cross.
    static constexpr int Clamp(int val, int min, int max) { return ClampMin(ClampMax(val, max), min); }
    static constexpr int64_t Clamp(int64_t val, int64_t min, int64_t max) { return ClampMin(ClampMax(val, max), min); }
    static constexpr int ClampMin(int val, int min) { return val < min ? min : val; }
    static constexpr int64_t ClampMin(int64_t val, int64_t min) { return val < min ? min : val; }
    static constexpr int ClampMax(int val, int max) { return val > max ? max : val; }
    static constexpr int64_t ClampMax(int64_t val, int64_t max) { return val > max ? max : val; }
    static int Pow(int x, int y);

    // UP, DOWN, LEFT, RIGHT, 4 for the select key, or -1.
    static int ConvertKeyToGameKey(int input_key);

    // The step of an animation whose steps end at the given ticks; after its end, the last step.
    static int GetTimeStep(ArrayView<int> endTicks, int tick);
    static constexpr int GetLast(ArrayView<int> endTicks) { return endTicks[endTicks.Length() - 1]; }
    // Whether two addresses lie within `range` of each other on both axes.
    static bool IsWithin(Int2 a, Int2 b, int range);

    // The height of a hop that rises to DIS and lands within TIME ticks. GetParabolaPos goes on below the ground.
    static float GetParabolaValue(float DIS, int TIME, int nowCnt);
    static float GetParabolaPos(float DIS, int TIME, int cnt);

    // Start speeds (V) and accelerations (A) of motions that add A to the speed, then the speed to the position.
    static float SetVStop(float dis, int t);
    static float SetAStop(float dis, int t);
    static float SetVReturn(float dis, int t);
    static float SetAReturn(float dis, int t);
    static float SetVVelocity(float dis, int t);
    static float SetAVelocity(float dis, int t);
    static float SetAMSet(float dis, int t1, int t2);
    static float SetV(float a, float DIS, int TIME);
    static float GetA_fixV0DIS(float v0, float DIS, int TIME);
    static float SetVdecreV(float decre_rate, float DIS, int TIME);
    static float SetAdecreV(float decre_rate, float DIS, int TIME);
    // Out to DIS and back within TIME ticks.
    static float Convert_return(float time, int TIME, float DIS);

    // A quadratic curve; t runs from 0 to 4096.
    static Int2 Bezier(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int t);

    // Edges count. With directUp a rectangle spans y - h to y, otherwise y to y + h.
    static bool ChRectHitRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2, bool directUp);
    static bool ChRectHitRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2,
                              bool directUp);
    // Whether the box from p1 (left, low) to p2 (right, high) lies inside the rectangle.
    static bool ChRectHitParallel(int leftTopX, int leftTopY, int w, int h, int p1X, int p1Y, int p2X, int p2Y);

    // Except for Sub, these work in the ground plane, x and z.
    static Vector3D Sub(const Vector3D& a, const Vector3D& b);
    static float Dot(const Vector3D& a, const Vector3D& b);
    static float Cross(const Vector3D& a, const Vector3D& b);
    // The square of the distance.
    static float Abs(const Vector3D& a, const Vector3D& b);
    static float GetGroundDistance(const Vector3D& a, const Vector3D& b);
    // A measure of how far c lies from the segment a-b; no true distance.
    static float GetDistanceFromPos(const Vector3D& a, const Vector3D& b, const Vector3D& c);
    static bool ChCrossLine(const Vector3D& a1, const Vector3D& a2, const Vector3D& b1, const Vector3D& b2);
    static Vector3D GetCrossPoint(const Vector3D& a1, const Vector3D& a2, const Vector3D& b1, const Vector3D& b2);
    // The foot of the perpendicular from c; with `limit` it stays on the segment a-b.
    static Vector3D GetCrossPoint(const Vector3D& a, const Vector3D& b, const Vector3D& c, bool limit);
    // Whether the target lies in a band of width h around the endless line, or around the segment for pairs.
    static bool ChOnLine(const Vector3D& p1, const Vector3D& p2, float h, const Vector3D& target_pos);
    static bool ChOnLine(Int2 p1, Int2 p2, int h, Int2 target_pos);
};
