/*
 * Edits 3 by 3 transforms in place, stored row by row with the translation in the last row. A Post
 * step acts after what the matrix already does, a Pre step before it. The steps return the matrix,
 * so calls can be chained.
 */
#include "framework/graphics/Matrix.h"

#include <cmath>

#include "framework/util/FastMath.h"

namespace {

template <class... Floats>
void RequireNumbers(Floats... values) {
    if ((std::isnan(values) || ...)) throw ArgumentException(u"a transform was given NaN");
}

bool IsOrigin(float px, float py) {
    return px == 0 && py == 0;
}

}  // namespace

Matrix& Matrix::SetValues(const Values& matrix) {
    mtx_ = matrix;
    return *this;
}

Matrix& Matrix::SetConcat(const Values& a, const Values& b) {
    // Built apart from mtx_, since a or b may be this matrix's own values.
    Values product;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            for (int k = 0; k < 3; ++k) product[row * 3 + column] += a[row * 3 + k] * b[k * 3 + column];
        }
    }
    return SetValues(product);
}

Matrix& Matrix::PostTranslate(float x, float y) {
    RequireNumbers(x, y);
    for (int row = 0; row < 9; row += 3) {
        mtx_[row] += mtx_[row + 2] * x;
        mtx_[row + 1] += mtx_[row + 2] * y;
    }
    return *this;
}

Matrix& Matrix::PreTranslate(float x, float y) {
    RequireNumbers(x, y);
    for (int column = 0; column < 3; ++column) mtx_[6 + column] += mtx_[column] * x + mtx_[3 + column] * y;
    return *this;
}

Matrix& Matrix::PostScale(float x, float y, float px, float py) {
    RequireNumbers(x, y);
    // Moves the pivot to the origin, scales, and moves it back: doubling about 10 sends 12 to 14.
    // A NaN pivot is not the origin, so PostTranslate rejects it.
    if (!IsOrigin(px, py)) PostTranslate(-px, -py);
    for (int row = 0; row < 9; row += 3) {
        mtx_[row] *= x;
        mtx_[row + 1] *= y;
    }
    return IsOrigin(px, py) ? *this : PostTranslate(px, py);
}

Matrix& Matrix::PreScale(float x, float y, float px, float py) {
    RequireNumbers(x, y);
    // The pivot steps run the other way round here, because the Pre step added last acts first.
    if (!IsOrigin(px, py)) PreTranslate(px, py);
    for (int column = 0; column < 3; ++column) {
        mtx_[column] *= x;
        mtx_[3 + column] *= y;
    }
    return IsOrigin(px, py) ? *this : PreTranslate(-px, -py);
}

Matrix& Matrix::PostRotate(float angle, float px, float py) {
    RequireNumbers(angle);
    if (!IsOrigin(px, py)) PostTranslate(-px, -py);
    const float sin = FastMath::Sin(angle);
    const float cos = FastMath::Cos(angle);
    // A quarter turn sends (1, 0) to (0, 1), which is clockwise where y points down.
    PostConcat(Values{cos, sin, 0, -sin, cos, 0, 0, 0, 1});
    return IsOrigin(px, py) ? *this : PostTranslate(px, py);
}
