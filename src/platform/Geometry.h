// The plain values that describe what the GPU draws.
#pragma once

#include "platform/Color.h"

namespace platform {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const Vector3&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const Rect&) const = default;
};

// Whole pixels of a target, from its bottom left.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelBox&) const = default;
};

struct Vertex {
    Vector3 position;
    float u = 0;
    float v = 0;  // 0 is the texture's bottom row
    Color color = OPAQUE_WHITE;
};

// An affine transform of column vectors: the translation lies in column 3, and `a * b` applies b first.
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};  // [row][column]

    // Scales, then translates.
    static constexpr Matrix4 TranslateScale(const Vector3& translation, const Vector3& scale = {1, 1, 1}) {
        return {{{scale.x, 0, 0, translation.x},
                 {0, scale.y, 0, translation.y},
                 {0, 0, scale.z, translation.z},
                 {0, 0, 0, 1}}};
    }

    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        const auto row = [&](int i) { return m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + m[i][3]; };
        return {row(0), row(1), row(2)};
    }

    constexpr Matrix4 operator*(const Matrix4& other) const {
        Matrix4 product;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += m[row][k] * other.m[k][column];
                product.m[row][column] = sum;
            }
        }
        return product;
    }
};

}  // namespace platform
