#pragma once

#include "framework/compat/Types.h"

// A 2D affine transform of row vectors, as a value. Post operations apply after the present transform, Pre operations
// before it, and Set operations replace it. Angles are degrees, clockwise on the screen; (px, py) is the pivot.
// A NaN argument throws and leaves the matrix as it was.
class Matrix {
public:
    using Values = FixedArray<float, 9>;  // row by row; the translation lies in elements 6 and 7

    static Matrix Scale(float x, float y, float px, float py) { return Matrix().SetScale(x, y, px, py); }
    static Matrix ScaleTemporary(float x, float y, float px, float py) { return Scale(x, y, px, py); }
    static Matrix RotateTemporary(float angle, float px, float py) { return Matrix().SetRotate(angle, px, py); }
    static Matrix TranslateTemporary(float x, float y) { return Matrix().SetTranslate(x, y); }

    Matrix& Reset() { return SetValues(identityMatrix_); }
    Matrix& SetValues(const Values& matrix);
    Matrix& Set(const Matrix& transform) { return *this = transform; }
    const Values& GetValues() const { return mtx_; }
    bool IsIdentity() const { return mtx_ == identityMatrix_; }

    Matrix& PostConcat(const Values& transform) { return SetConcat(mtx_, transform); }
    Matrix& PostConcat(const Matrix& transform) { return PostConcat(transform.mtx_); }
    Matrix& PreConcat(const Values& transform) { return SetConcat(transform, mtx_); }
    Matrix& PreConcat(const Matrix& transform) { return PreConcat(transform.mtx_); }
    // Applies `a` first and `b` second.
    Matrix& SetConcat(const Values& a, const Values& b);
    Matrix& SetConcat(const Matrix& a, const Matrix& b) { return SetConcat(a.mtx_, b.mtx_); }

    Matrix& PostTranslate(float x, float y);
    Matrix& PreTranslate(float x, float y);
    Matrix& SetTranslate(float x, float y) { return Set(Matrix().PostTranslate(x, y)); }

    Matrix& PostScale(float x, float y, float px, float py);
    Matrix& PreScale(float x, float y, float px, float py);
    Matrix& SetScale(float x, float y, float px, float py) { return Set(Matrix().PostScale(x, y, px, py)); }

    Matrix& PostRotate(float angle, float px, float py);
    Matrix& SetRotate(float angle, float px, float py) { return Set(Matrix().PostRotate(angle, px, py)); }

    void MapPoints(float& x, float& y) const {
        const float mappedX = x * mtx_[0] + y * mtx_[3] + mtx_[6];
        y = x * mtx_[1] + y * mtx_[4] + mtx_[7];
        x = mappedX;
    }

    bool operator==(const Matrix&) const = default;
    bool Equals(const Matrix& other) const { return *this == other; }

private:
    static constexpr Values identityMatrix_{1, 0, 0, 0, 1, 0, 0, 0, 1};

    Values mtx_ = identityMatrix_;
};
