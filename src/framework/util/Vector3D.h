/*
 * Holds three float coordinates that start at zero, with Set and Add to change them in place and
 * accessors for each one.
 */
#pragma once

// A position or a movement in the world.
class Vector3D {
public:
    constexpr Vector3D() = default;
    constexpr Vector3D(float x, float y, float z) : x_(x), y_(y), z_(z) {}

    constexpr void Set(float x, float y, float z) { *this = {x, y, z}; }
    constexpr void Set(const Vector3D& v) { *this = v; }
    constexpr void Add(float x, float y, float z) { Set(x_ + x, y_ + y, z_ + z); }
    // The coordinates are passed by value, so adding a vector to itself doubles it correctly.
    constexpr void Add(const Vector3D& v) { Add(v.x_, v.y_, v.z_); }

    constexpr float GetX() const { return x_; }
    constexpr float GetY() const { return y_; }
    constexpr float GetZ() const { return z_; }
    constexpr void SetX(float x) { x_ = x; }
    constexpr void SetY(float y) { y_ = y; }
    constexpr void SetZ(float z) { z_ = z; }

    // Compares exactly, without a tolerance, so sums that were rounded differently are unequal,
    // and a NaN coordinate equals nothing.
    constexpr bool operator==(const Vector3D&) const = default;

    float x_ = 0;
    float y_ = 0;
    float z_ = 0;
};
