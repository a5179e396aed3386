/*
 * Checks the order in which Matrix combines operations, by mapping one point through each matrix,
 * and that NaN arguments are refused without changing it.
 */
#include "framework/graphics/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Matrix, AppliesPostOperationsLastAndPreOperationsFirst) {
    struct Case {
        const char* what;
        Matrix matrix;
        float x, y, mappedX, mappedY;
    };
    // Each case is copied because MapPoints writes its result back into x and y. Translating first
    // gives (1 + 10) * 2 = 22 and (1 + 20) * 3 = 63; scaling first gives 2 + 10 = 12 and 3 + 20 =
    // 23. About a pivot of 10, x = 11 scaled by 2 becomes 10 + 1 * 2 = 12.
    for (Case c : {
             Case{"translate, then scale", Matrix().SetTranslate(10, 20).PostScale(2, 3, 0, 0), 1, 1, 22, 63},
             Case{"scale, then translate", Matrix::Scale(2, 3, 0, 0).PostTranslate(10, 20), 1, 1, 12, 23},
             Case{"pre-translate", Matrix::Scale(2, 3, 0, 0).PreTranslate(10, 20), 1, 1, 22, 63},
             Case{"pre-concat", Matrix::Scale(2, 3, 0, 0).PreConcat(Matrix::TranslateTemporary(10, 20)), 1, 1, 22, 63},
             Case{"scale about a pivot", Matrix::Scale(2, 2, 10, 10), 11, 10, 12, 10},
             Case{"pre-scale about a pivot", Matrix().PreScale(2, 2, 10, 10), 11, 10, 12, 10},
             Case{"clockwise about a pivot", Matrix::RotateTemporary(90, 5, 5), 6, 5, 5, 6},
         }) {
        SCOPED_TRACE(c.what);
        c.matrix.MapPoints(c.x, c.y);
        EXPECT_NEAR(c.x, c.mappedX, 1e-5);
        EXPECT_NEAR(c.y, c.mappedY, 1e-5);
    }
}

TEST(Matrix, RefusesNaNAndStaysAsItWas) {
    Matrix matrix = Matrix::Scale(2, 3, 1, 1);
    const Matrix before = matrix;
    EXPECT_THROW(matrix.PostTranslate(NAN, 0), ArgumentException);
    EXPECT_THROW(matrix.PostScale(1, 1, NAN, 0), ArgumentException);
    EXPECT_THROW(matrix.PreScale(NAN, 1, 4, 4), ArgumentException);
    EXPECT_THROW(matrix.SetRotate(NAN, 4, 4), ArgumentException);
    // Compared after all four refusals, so a partial write by one of them would show here.
    EXPECT_EQ(matrix, before);
}
