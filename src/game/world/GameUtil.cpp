/*
 * Maps numbers between ranges, draws random ones and looks values up in short tables. Each range
 * conversion first asks EndValue, which settles values past a limited end and source ranges of no
 * width, so the division after it never meets a zero. Random advances the shared generator and
 * AddRand draws through it; the other functions keep no state.
 */
#include "game/world/GameUtil.h"

#include <algorithm>
#include <cstdlib>

#include "framework/app/Canvas.h"
#include "framework/compat/JRandom.h"

namespace {

// Whether x lies beyond `end` of a range that runs there from `start`.
template <class Number>
bool IsBeyond(Number x, Number start, Number end) {
    return (x > end && start < end) || (x < end && start > end);
}

// The result of a conversion that needs no interpolation.
template <class Number>
std::optional<Number> EndValue(Number x, Number c1min, Number c1max, Number c2min, Number c2max, bool limit) {
    if (limit && IsBeyond(x, c1max, c1min)) return c2min;
    if (limit && IsBeyond(x, c1min, c1max)) return c2max;
    if (c1min == c1max) return c2min;
    return std::nullopt;
}

template <class Integer>
Integer Interpolate(Integer x, Integer c1min, Integer c1max, Integer c2min, Integer c2max, bool limit) {
    if (const auto end = EndValue(x, c1min, c1max, c2min, c2max, limit)) return *end;
    // Multiplies before it divides, so the fraction is not lost early: 5 in 0 to 10 onto 0 to 3
    // gives 15 / 10 = 1. The product must fit Integer.
    return c2min + Div((c2max - c2min) * (x - c1min), c1max - c1min);
}

}  // namespace

JRandom GameUtil::random;

int GameUtil::Random(int n) {
    // Folds a negative remainder into the range: for n = 5, -2 becomes 2.
    return std::abs(Mod(random.NextInt(), n));
}

int GameUtil::AddRand(int value, int rand_min, int rand_max, int ret_min, int ret_max) {
    // The + 1 makes rand_max reachable: -2 to 2 draws from 5 values.
    const int result = value + rand_min + Random(rand_max - rand_min + 1);
    return result < ret_min ? ret_min : ClampMax(result, ret_max);
}

int GameUtil::RateConvert(int x, int c1min, int c1max, int c2min, int c2max, bool ch_limit) {
    return Interpolate(x, c1min, c1max, c2min, c2max, ch_limit);
}

int64_t GameUtil::RateConvert(int64_t x, int64_t c1min, int64_t c1max, int64_t c2min, int64_t c2max, bool ch_limit) {
    return Interpolate(x, c1min, c1max, c2min, c2max, ch_limit);
}

float GameUtil::RateConvert(float x, float c1min, float c1max, float c2min, float c2max, bool ch_limit) {
    if (const auto end = EndValue(x, c1min, c1max, c2min, c2max, ch_limit)) return *end;
    return (x - c1min) * (c2max - c2min) / (c1max - c1min) + c2min;
}

int GameUtil::RateConvertArea(int x, int c1min, int c1max, int c2min, int c2max, bool ch_limit) {
    if (const auto end = EndValue(x, c1min, c1max, c2min, c2max, ch_limit)) return *end;
    // Targets 0 to 4 over 0 to 10 get two x each; x = 10 would give 5, hence the cap. The target
    // range must run upward.
    return ClampMax(c2min + Div((c2max - c2min + 1) * (x - c1min), c1max - c1min), c2max);
}

int GameUtil::RateConvert_countAnime(int x, int c1min, int c1max, int c2min, int c2max, bool ch_limit) {
    constexpr int TICKS_PER_STEP = 3;
    if (const auto end = EndValue(x, c1min, c1max, c2min, c2max, ch_limit)) return *end;

    const int first = c2min + (c2min < c2max) - (c2min > c2max);
    if (first == c2max) return c2min;

    // For x from 0 to 60 and targets 0 to 5, the count starts at 1 and reaches 5 at tick 3 * 4 =
    // 12. A shorter source range makes it count faster.
    const int lastTick = c1min < c1max ? Clamp(c1min + TICKS_PER_STEP * (c2max - first), c1min, c1max) : c1max;
    if (lastTick == c1min) return c2min;
    return RateConvert(x, c1min, lastTick, first, c2max, true);
}

float GameUtil::RateChA(float a2, float b2, float X) {
    return a2 + b2 == 0 ? 0 : a2 * X / (a2 + b2);
}

float GameUtil::RateChB(float a2, float b2, float X) {
    return RateChA(b2, a2, X);
}

int GameUtil::Pow(int x, int y) {
    int power = 1;
    for (int i = 0; i < y; ++i) power *= x;
    return power;
}

int GameUtil::ConvertKeyToGameKey(int input_key) {
    // The position found is the result, so this order must match UP, DOWN, LEFT and RIGHT.
    constexpr FixedArray KEYS = {Canvas::KEY_UP, Canvas::KEY_DOWN, Canvas::KEY_LEFT, Canvas::KEY_RIGHT,
                                 Canvas::KEY_SELECT};
    const int* key = std::ranges::find(KEYS, input_key);
    return key == KEYS.end() ? -1 : static_cast<int>(key - KEYS.begin());
}

// Counts the ends already reached: with {20, 28, 60}, tick 20 gives 1 and tick 99 gives 2. An
// empty table gives 0.
int GameUtil::GetTimeStep(ArrayView<int> endTicks, int tick) {
    int step = 0;
    while (step < endTicks.Length() - 1 && tick >= endTicks[step]) ++step;
    return step;
}

bool GameUtil::IsWithin(Int2 a, Int2 b, int range) {
    return std::abs(a[0] - b[0]) <= range && std::abs(a[1] - b[1]) <= range;
}
