/*
 * Moves a value from v0 to v1 over a number of frames, bending the straight line with half a sine
 * wave.
 */
#include "framework/util/Graph.h"

#include <algorithm>

#include "framework/compat/Arithmetic.h"
#include "framework/util/FastMath.h"

int Graph::Easing(int v0, int v1, int length, int frame, int edging) {
    if (frame < 0) return v0;
    // Also catches a length of 0 or less, so the division below never meets zero.
    if (frame >= length) return v1;

    // The steps stay in this order, because their rounding decides pixel positions.
    constexpr float PI = 3.1415927f;
    const float t = static_cast<float>(frame) / static_cast<float>(length);
    // At half time an `edging` of 100 adds about 0.318, so 0 to 100 stands near 81.8 instead of
    // 50; a negative one lags behind.
    const float bulge = FastMath::Sin(t * PI * 180 / PI) * (static_cast<float>(edging) / 314.15927f);
    const int value = ToInt(static_cast<float>(v0) + static_cast<float>(v1 - v0) * (t + bulge));
    return std::clamp(value, std::min(v0, v1), std::max(v0, v1));
}
