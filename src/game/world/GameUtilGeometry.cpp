// Motion curves, and tests on rectangles and lines.
#include <algorithm>
#include <cmath>

#include "game/world/GameUtil.h"

namespace {

template <class Number>
bool Overlap(Number x1, Number y1, Number w1, Number h1, Number x2, Number y2, Number w2, Number h2, bool directUp) {
    if (!(x1 + w1 >= x2 && x2 + w2 >= x1)) return false;
    return directUp ? y1 - h1 <= y2 && y2 - h2 <= y1 : y1 + h1 >= y2 && y2 + h2 >= y1;
}

// Above 0 for a point on one side of the line from `from` to `to`, and below 0 on the other.
float Side(const Vector3D& from, const Vector3D& to, const Vector3D& point) {
    return GameUtil::Cross(GameUtil::Sub(to, from), GameUtil::Sub(point, from));
}

// The point lies on the ground, with y = 0. t is not limited: values outside 0 to 1 go past a or
// b.
Vector3D PointBetween(const Vector3D& a, const Vector3D& b, float t) {
    return {a.x_ + t * (b.x_ - a.x_), 0, a.z_ + t * (b.z_ - a.z_)};
}

bool IsBetween(int value, int a, int b, int margin) {
    return std::min(a, b) - margin <= value && value <= std::max(a, b) + margin;
}

}  // namespace

float GameUtil::GetParabolaValue(float DIS, int TIME, int nowCnt) {
    return std::max(GetParabolaPos(DIS, TIME, nowCnt), 0.0f);
}

float GameUtil::GetParabolaPos(float DIS, int TIME, int cnt) {
    const int rise = TIME / 2;
    // The sum of cnt moves in closed form, with A added to the speed before each move. For DIS =
    // 40 and TIME = 26, rise is 13: the height is 40 at cnt 12 and 13, and 0 again at cnt 25.
    return cnt * SetVStop(DIS, rise) + cnt * (cnt + 1) * SetAStop(DIS, rise) / 2;
}

// Belongs with SetAStop for the same dis and t: the speed reaches 0 at tick t with dis covered.
// For 40 and 5, V is 20 and A is -4, so the moves are 16, 12, 8, 4 and 0.
float GameUtil::SetVStop(float dis, int t) {
    return t == 1 ? 0 : 2 * dis / (t - 1);
}

float GameUtil::SetAStop(float dis, int t) {
    return t >= 2 ? -2 * dis / (t * (t - 1)) : 0;
}

float GameUtil::SetVReturn(float dis, int t) {
    return 2 * dis / (t + 2);
}

float GameUtil::SetAReturn(float dis, int t) {
    return -4 * dis / (t * (t + 2));
}

float GameUtil::SetVVelocity(float dis, int t) {
    return dis / t;
}

float GameUtil::SetAVelocity(float, int) {
    return 0;
}

float GameUtil::SetAMSet(float dis, int t1, int t2) {
    // Fits a motion that speeds up for t1 ticks, holds for t2 and brakes for t1. For dis = 24, t1
    // = 2 and t2 = 4 the result is 2, and the moves 2, 4, 4, 4, 4, 4, 2, 0 add up to 24.
    const int divisor = t1 * (t1 + t2);
    return divisor == 0 ? 0 : dis / divisor;
}

float GameUtil::SetV(float a, float DIS, int TIME) {
    // Solves DIS = TIME * V + a * TIME * (TIME + 1) / 2 for V; GetA_fixV0DIS solves the same sum
    // for a. TIME must not be 0.
    return DIS / TIME - (TIME + 1) * a / 2;
}

float GameUtil::GetA_fixV0DIS(float v0, float DIS, int TIME) {
    return 2 * (DIS - TIME * v0) / (TIME * (TIME + 1));
}

// With SetAdecreV the speed ends at decre_rate times V. For rate 0, DIS 6 and TIME 4, V is 4 and A
// is -1: moves of 3, 2, 1 and 0.
float GameUtil::SetVdecreV(float decre_rate, float DIS, int TIME) {
    return 2 * DIS / (2 * TIME + (decre_rate - 1) * (TIME + 1));
}

float GameUtil::SetAdecreV(float decre_rate, float DIS, int TIME) {
    return (decre_rate - 1) * SetVdecreV(decre_rate, DIS, TIME) / TIME;
}

float GameUtil::Convert_return(float time, int TIME, float DIS) {
    // This also keeps a TIME of 0 away from the divisions below.
    if (time <= 0 || time > TIME) return 0;
    const float a = -8 * DIS / (TIME * TIME);
    const float v = 2 * DIS / TIME - (TIME + 2) * a / 4;
    // Equals 4 * DIS * time * (TIME - time) / (TIME * TIME): DIS at half of TIME, 0 at its end.
    return (time + 1) * time * a / 2 + v * time;
}

Int2 GameUtil::Bezier(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3, int t) {
    constexpr int64_t ONE = 4096;
    const auto blend = [t = int64_t{t}, u = ONE - t](int64_t p1, int64_t p2, int64_t p3) {
        // The weights add up to ONE * ONE: 0, 100, 0 at t = 2048 gives 50. In 32 bits, coordinates
        // from 128 on would overflow.
        return static_cast<int>((u * u * p1 + 2 * t * u * p2 + t * t * p3) / (ONE * ONE));
    };
    return {blend(x1, x2, x3), blend(y1, y2, y3)};
}

bool GameUtil::ChRectHitRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2, bool directUp) {
    return Overlap(x1, y1, w1, h1, x2, y2, w2, h2, directUp);
}

bool GameUtil::ChRectHitRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2,
                             bool directUp) {
    return Overlap(x1, y1, w1, h1, x2, y2, w2, h2, directUp);
}

bool GameUtil::ChRectHitParallel(int leftTopX, int leftTopY, int w, int h, int p1X, int p1Y, int p2X, int p2Y) {
    // y grows upward here: the rectangle reaches from leftTopY down to leftTopY - h.
    return p1X >= leftTopX && p2X <= leftTopX + w && p2Y <= leftTopY && p1Y >= leftTopY - h;
}

Vector3D GameUtil::Sub(const Vector3D& a, const Vector3D& b) {
    return {a.x_ - b.x_, a.y_ - b.y_, a.z_ - b.z_};
}

float GameUtil::Dot(const Vector3D& a, const Vector3D& b) {
    return a.x_ * b.x_ + a.z_ * b.z_;
}

float GameUtil::Cross(const Vector3D& a, const Vector3D& b) {
    return a.x_ * b.z_ - a.z_ * b.x_;
}

float GameUtil::Abs(const Vector3D& a, const Vector3D& b) {
    const Vector3D difference = Sub(a, b);
    return Dot(difference, difference);
}

float GameUtil::GetGroundDistance(const Vector3D& a, const Vector3D& b) {
    return std::sqrt(Abs(a, b));
}

float GameUtil::GetDistanceFromPos(const Vector3D& a, const Vector3D& b, const Vector3D& c) {
    if (Dot(Sub(b, a), Sub(c, a)) < 0) return Abs(c, a);
    if (Dot(Sub(a, b), Sub(c, b)) < 0) return Abs(c, b);
    // The distance from the line divided by the length of a-b, while the returns above give
    // squared distances. a and b must differ.
    return std::abs(Side(a, b, c)) / Abs(b, a);
}

bool GameUtil::ChCrossLine(const Vector3D& a1, const Vector3D& a2, const Vector3D& b1, const Vector3D& b2) {
    // Each segment must have its ends strictly on both sides of the other, so a mere touch or an
    // overlap along one line does not count.
    return Side(a1, a2, b1) * Side(a1, a2, b2) < 0 && Side(b1, b2, a1) * Side(b1, b2, a2) < 0;
}

Vector3D GameUtil::GetCrossPoint(const Vector3D& a1, const Vector3D& a2, const Vector3D& b1, const Vector3D& b2) {
    const float d1 = std::abs(Side(b1, b2, a1));
    const float d2 = std::abs(Side(b1, b2, a2));
    // The ends' distances from line b give the share: 1 and 3 put the point a quarter of the way.
    // This holds only when a1 and a2 lie on opposite sides of that line, as ChCrossLine checks.
    return PointBetween(a1, a2, d1 / (d1 + d2));
}

Vector3D GameUtil::GetCrossPoint(const Vector3D& a, const Vector3D& b, const Vector3D& c, bool limit) {
    const float t = Dot(Sub(b, a), Sub(c, a)) / Abs(b, a);
    // An end is returned as it is, with its own y, while a point in between has y = 0.
    if (limit && t <= 0) return a;
    if (limit && t >= 1) return b;
    return PointBetween(a, b, t);
}

bool GameUtil::ChOnLine(const Vector3D& p1, const Vector3D& p2, float h, const Vector3D& target_pos) {
    if (p1.x_ == p2.x_) return false;
    const float slope = (p2.z_ - p1.z_) / (p2.x_ - p1.x_);
    const float lineZ = p1.z_ - p1.x_ * slope + slope * target_pos.x_;
    // The band is measured along z, not at right angles to the line, so a steeper line has a
    // narrower one.
    return lineZ - h / 2 <= target_pos.z_ && target_pos.z_ <= lineZ + h / 2;
}

bool GameUtil::ChOnLine(Int2 p1, Int2 p2, int h, Int2 target_pos) {
    const int half = h / 2;
    if (!IsBetween(target_pos[0], p1[0], p2[0], half) || !IsBetween(target_pos[1], p1[1], p2[1], half)) return false;
    // On a vertical line the check of x above has already measured the distance.
    if (p1[0] == p2[0]) return true;

    const Int2 toTarget = {target_pos[0] - p1[0], target_pos[1] - p1[1]};
    const Int2 along = {p2[0] - p1[0], p2[1] - p1[1]};
    const double area = toTarget[0] * along[1] - toTarget[1] * along[0];
    // The cross product over the length is the distance: from (0, 0) to (4, 3), the target (2, 4)
    // gives 10 / 5 = 2.
    return static_cast<float>(std::abs(area) / std::sqrt(along[0] * along[0] + along[1] * along[1])) < half;
}
