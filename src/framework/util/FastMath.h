#pragma once

#include "framework/compat/JMath.h"

// Sine and cosine of an angle in degrees.
class FastMath {
public:
    static float Sin(float a) { return static_cast<float>(std::sin(JMath::ToRadians(a))); }
    static float Cos(float a) { return static_cast<float>(std::cos(JMath::ToRadians(a))); }
};
