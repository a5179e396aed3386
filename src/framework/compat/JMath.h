#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

// Basic arithmetic; angles are in radians.
class JMath {
public:
    static constexpr float Abs(float a) { return a >= 0 ? a : -a; }
    // The most negative value stays itself.
    static constexpr int Abs(int a) { return a < 0 ? -a : a; }
    static constexpr int64_t Abs(int64_t a) { return a < 0 ? -a : a; }
    static double Sin(double a) { return std::sin(a); }
    static double Sqrt(double a) { return std::sqrt(a); }
    static constexpr double ToRadians(double angdeg) { return angdeg * std::numbers::pi / 180; }
};
