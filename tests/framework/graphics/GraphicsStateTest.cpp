/*
 * Checks the state kept by a Graphics object through its getters and mapped points, without
 * drawing a picture. The tests set origins, scales, clips, matrices and render modes, mostly
 * through scopes that must restore the earlier state when they end. Land maps a point just as a
 * primitive at a given position would have it mapped.
 */
#include <cmath>

#include "framework/graphics/DrawingTest.h"
#include "framework/graphics/RenderPass.h"

namespace {

class GraphicsState : public DrawingTest {
protected:
    GraphicsState() { g.ResetRender(); }

    // Where the point (dx, dy) of a primitive at (x, y) lands.
    Int2 Land(float x, float y, float dx, float dy) {
        // The bracket tells the matrix levels where the primitive lies, so the point has to be
        // mapped while it is open.
        const RenderMatrixScope bracket(g, x, y);
        const Graphics::Float2 point = g.GetTransPoint(x + dx, y + dy);
        // Rounded first because ToInt cuts off the fraction: a result of 104.999 would otherwise
        // become 104.
        return {ToInt(std::round(point[0])), ToInt(std::round(point[1]))};
    }

    Graphics g;
};

using Int4 = FixedArray<int, 4>;

TEST_F(GraphicsState, MapsThroughOriginThenScaleThenRenderRect) {
    g.SetRenderRect(5, 0, 100, 100);
    g.Scale(200);
    g.SetOrigin(10, 0);
    // The origin is added before the scale and the render rect after it: (1 + 10) × 2 + 5 = 27 and
    // 1 × 2 = 2.
    EXPECT_EQ(Land(1, 1, 0, 0), (Int2{27, 2}));
    {
        // With true the offset is added to the current origin: (1 + 10 + 1) × 2 + 5 = 29 and (1 +
        // 3) × 2 = 8.
        const OriginScope moved(g, 1, 3, true);
        EXPECT_EQ(Land(1, 1, 0, 0), (Int2{29, 8}));
    }
    EXPECT_EQ(Land(1, 1, 0, 0), (Int2{27, 2}));

    // Replaces the 200 instead of multiplying it. A render rect takes the scale in force when it
    // is set, so 10 becomes 15 and 100 becomes 150, while the 5 above was not touched by the later
    // scale.
    g.Scale(150);
    g.SetRenderRect(10, 10, 100, 100);
    EXPECT_EQ(g.GetClip(), (Int4{15, 15, 150, 150}));
}

TEST_F(GraphicsState, MatrixLevelsActAboutThePrimitiveOrTheLocalOrigin) {
    const MatrixScope outer(g, Matrix::Scale(0.5f, 0.5f, 0, 0));
    const MatrixScope inner(g, Matrix::RotateTemporary(90, 0, 0));
    // The offset (10, 0) turns to (0, 10) and halves to (0, 5), about the corner of the primitive
    // at (100, 100).
    EXPECT_EQ(Land(100, 100, 10, 0), (Int2{100, 105}));

    float x = 40;
    float y = 50;
    // Moves the position into the local origin and sets x to 0. Matrices now act about (40, 50):
    // the point (30, 0) turns and halves to (0, 15), which gives (40, 65).
    const LocalCoordinationScope local(g, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(Land(20, 0, 10, 0), (Int2{40, 65}));
    {
        x = 8;
        // The nested origin passes through the matrices itself: (8, 0) becomes (0, 4), so the
        // point lands 4 lower.
        const LocalCoordinationScope nested(g, x, y);
        EXPECT_EQ(Land(20, 0, 10, 0), (Int2{40, 69}));
    }
    EXPECT_EQ(Land(20, 0, 10, 0), (Int2{40, 65}));
}

TEST_F(GraphicsState, SurvivesSurplusPopsAndAFailingPrimitive) {
    g.PopMatrix();
    g.PopClip();
    g.PopOrigin();
    g.PopFont();
    g.PopRenderMode();
    g.PopBlendMode();
    g.PopClipEnable();
    g.EndLocalCoordination();
    g.EndRenderMatrix();
    {
        const MatrixScope level(g, Matrix::Scale(2, 2, 0, 0));
        // The exception leaves in the middle of a primitive; the checks below show that its
        // bracket was closed and the mapping is back to normal.
        EXPECT_THROW(g.FillRect(NAN, 0, 1, 1), ArgumentException);
    }
    EXPECT_THROW(g.SetBlendMode(4, 0), ArgumentException);
    EXPECT_FALSE(g.CheckLocalMatrix());
    EXPECT_EQ(Land(3, 4, 0, 0), (Int2{3, 4}));
}

TEST_F(GraphicsState, ClipRectNarrowsAndSetClipReplaces) {
    g.ClipRect(20, 30, 50, 50, false);
    EXPECT_EQ(g.GetTransPointGUI(20, 30), (Graphics::Float2{0, 0}));
    {
        const ClipScope narrower(g, 60, 0, 100, 40);
        // The overlap of x 20 to 70 and y 30 to 80 with x 60 to 160 and y 0 to 40.
        EXPECT_EQ(g.GetClip(), (Int4{60, 30, 10, 10}));
        g.ClipRect(0, 0, 5, 5, false);
        // Rectangles that do not meet give a size of zero, not a negative one, at the old corner.
        EXPECT_EQ(g.GetClip(), (Int4{60, 30, 0, 0}));
    }
    EXPECT_EQ(g.GetRenderRect(), (Graphics::Float4{20, 30, 50, 50}));
    g.SetClip(0, 0, 5, 5);
    EXPECT_EQ(g.GetClip(), (Int4{0, 0, 5, 5}));
}

TEST_F(GraphicsState, SplitsRenderModesIntoPasses) {
    struct Case {
        int op, src, dst;
        // Source ratio, destination ratio, colour ratio and alpha ratio of each pass.
        std::vector<Int4> passes;
    };
    // Ratios of 128 and 128 add up to 256 and still take one pass, with the target ratio lowered
    // to 127. Ratios of 100 and 100 need two: the first only darkens the target, the second adds
    // the source. A subtraction of nothing needs none.
    for (const Case& c : {
             Case{Graphics::OP_REPL, 128, 0, {{255, 255, 128, 255}}},
             Case{Graphics::OP_ADD, 255, 0, {{255, 255, 255, 255}}},
             Case{Graphics::OP_ADD, 128, 128, {{128, 127, 255, 128}}},
             Case{Graphics::OP_ADD, 100, 100, {{0, 100, 255, 155}, {100, 255, 255, 100}}},
             Case{Graphics::OP_ADD, 255, 255, {{255, 255, 255, 255}}},
             Case{Graphics::OP_SUB, 0, 255, {}},
         }) {
        SCOPED_TRACE(Concat(c.op, u' ', c.src, u' ', c.dst));
        g.SetRenderMode(c.op, c.src, c.dst);
        std::vector<Int4> passes;
        for (const Graphics::RenderPass& pass : g.GetRenderPass(platform::OPAQUE_WHITE)) {
            passes.push_back({pass.RenderSrcRatio, pass.RenderDstRatio, pass.colorRatio_, pass.alphaRatio_});
        }
        EXPECT_EQ(passes, c.passes);
    }

    const Ref<Image> mixed = MakeImage(2, 1, [](int x, int) { return x == 0 ? 0xFF000000 : 0x80000000; });
    const auto orders = [&] {
        std::vector<int> result;
        for (const Graphics::RenderPass& pass : g.GetRenderPass(mixed)) result.push_back(pass.opaqueTransOrder_);
        return result;
    };
    g.SetRenderMode(Graphics::OP_SUB, 100, 100);
    // The mode takes two passes, each with the order -1. After BeginGLRender the same image gives
    // four, and those of order 1 come before those of order 2.
    EXPECT_EQ(orders(), (std::vector{-1, -1}));
    g.BeginGLRender(false);
    EXPECT_EQ(orders(), (std::vector{1, 1, 2, 2}));
}

TEST(GraphicsColors, ClampTruncateAndAnchor) {
    EXPECT_EQ(Graphics::GetColorOfRGB(300, -5, 128), static_cast<int>(0xFFFF0080));
    // The fraction is cut off: 0.5 × 255 = 127.5 becomes 0x7F. The loop below makes sure that this
    // loses nothing when a colour goes there and back.
    EXPECT_EQ(Graphics::ColorToArgb({1, 0.5f, 0, 1}), static_cast<int>(0xFFFF7F00));
    for (int value = 0; value < 256; ++value) {
        const int argb = Graphics::GetColorOfRGB(value, 255 - value, value / 2, value);
        ASSERT_EQ(Graphics::ColorToArgb(Graphics::ArgbToColor(argb)), argb);
    }
    // Centre wins over right: 10 - 5 / 2 = 8 in whole numbers. The bottom anchor gives 10 - 7 = 3.
    EXPECT_EQ(Graphics::GetAnchorPosition(10, 10, 5, 7,
                                          Graphics::ANCHOR_CENTER | Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM),
              (Int2{8, 3}));
}

}  // namespace
