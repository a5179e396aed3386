/*
 * Checks that shapes and images are cut by the clip in force when they are drawn, on each drawing
 * path, and how the stencil behind the clip is written. Most pictures come from flooding the whole
 * surface under a small clip, so what remains visible is the clip itself. The stencil tests go
 * below the drawing calls: one counts the writes, the other draws with its own shader.
 */
#include "framework/graphics/DrawingTest.h"
#include "framework/graphics/ShaderBuilder.h"
#include "framework/util/Log.h"
#include "platform/Gpu.h"

namespace {

ON_EVERY_PATH(Clipping);
using Stencil = DrawingTest;

// Fills the entire 256 × 256 surface of the test application, so that only the clip limits the
// result.
void Flood(Graphics& g, int color) {
    g.SetColor(color);
    g.FillRect(0, 0, 256, 256);
}

TEST_P(Clipping, EachPrimitiveIsCutByTheClipOfItsTime) {
    const Ref<Image> blue = MakeImage(16, 16, 0xFF0000FF);
    const Ref<Image> yellow = MakeImage(16, 16, 0xFFFFFF00);
    const platform::Picture picture = Draw([&](Graphics& g) {
        g.SetClip(1, 1, 6, 3);
        Flood(g, Graphics::RED);
        {
            // Cuts the outer clip further: columns 5 to 6 and rows 1 to 2 remain for the blue
            // image. The outer clip returns at the end of the block.
            const ClipScope narrower(g, 5, 0, 10, 3);
            g.DrawImage(blue, 0, 0);
        }
        // The group of the plain image must not cut this, nor the stencil that image.
        g.SetColor(Graphics::LIME);
        g.FillRect(0, 0, 3, 3);
        g.SetClip(8, 2, 2, 3);
        g.DrawImage(yellow, 0, 0);
        // A clip without area hides everything; it does not stand for no clip.
        g.SetClip(0, 0, 0, 0);
        Flood(g, Graphics::WHITE);
        g.DrawImage(blue, 0, 0);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 11, 6),
              "...........\n"
              ".ggrrbb....\n"
              ".ggrrbb.yy.\n"
              ".rrrrrr.yy.\n"
              "........yy.\n"
              "...........\n");
}

TEST_P(Clipping, DisabledClippingCutsNoShape) {
    const platform::Picture picture = Draw([](Graphics& g) {
        g.SetClip(0, 0, 2, 1);
        Flood(g, Graphics::RED);
        g.PushClipEnable(false);
        g.SetColor(Graphics::LIME);
        g.FillRect(0, 1, 4, 1);
        g.PopClipEnable();
        g.SetColor(Graphics::BLUE);
        // Clipping is on again, so of this square only column 1 of row 0 is left.
        g.FillRect(1, 0, 4, 4);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 5, 3), "rb...\ngggg.\n.....\n");
}

TEST_P(Clipping, ClearTouchesOnlyTheBuffersAskedFor) {
    const platform::Picture picture = Draw([](Graphics& g) {
        g.SetClip(0, 0, 2, 1);
        g.UpdateGLClip();
        // The colour is cleared outside the clip too. The third flag is false, and the clip
        // written just before still cuts the flood that follows.
        g.GLClear(true, true, false, Graphics::BLUE);
        Flood(g, Graphics::RED);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 3, 2), "rrb\nbbb\n");
}

TEST_F(Stencil, IsWrittenOnceForEachClip) {
    app.Draw([](Graphics& g) {
        Log::IsLoggingDrawCall = true;
        g.SetClip(0, 0, 9, 9);
        g.FillRect(0, 0, 1, 1);
        // The same rectangle again causes no new write, so the count is 2: one for 9 × 9 and one
        // for 8 × 9.
        g.SetClip(0, 0, 9, 9);
        g.FillRect(0, 0, 1, 1);
        g.SetClip(0, 0, 8, 9);
        g.FillRect(0, 0, 1, 1);
        EXPECT_EQ(Log::EndLogDrawCall().at(u"* UpdateGLClip"), 2);
    });
}

TEST_F(Stencil, TexturedFiguresOpenItAndMasksCloseIt) {
    const Ref<Image> figure = MakeImage(4, 1, [](int x, int) { return x % 2 == 0 ? 0xFF123456 : 0; });
    const auto stamp = [&](int bits, float row) {
        platform::Material material(std::make_shared<platform::Shader>(ShaderBuilder::GetCode(
            ShaderBuilder::NAMEBIT_GUI | ShaderBuilder::NAMEBIT_SETCLIP | ShaderBuilder::NAMEBIT_TEXTURE | bits)));
        material.SetMainTexture(figure->GetImage().Shared());
        material.SetPass();
        // Here y grows upwards, so row 1 of the picture spans y = 255 down to 254.
        const float top = 256 - row;
        const platform::Vertex quad[] = {
            {{0, top, 0}, 0, 1}, {{4, top, 0}, 1, 1}, {{4, top - 1, 0}, 1, 0}, {{0, top - 1, 0}, 0, 0}};
        platform::gpu::Draw(platform::gpu::Primitive::Quads, quad);
    };
    const platform::Picture picture = app.Draw([&](Graphics& g) {
        g.SetClip(0, 0, 4, 2);
        g.UpdateGLClip();
        // In mask mode the opaque pixels, columns 0 and 2, close the clip in row 1. The plain
        // stamp opens the same columns in row 2, which lies outside the clip.
        stamp(ShaderBuilder::NAMEBIT_MASKMODE, 1);
        stamp(0, 2);
        Flood(g, Graphics::RED);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 5, 4), "rrrr.\n.r.r.\nr.r..\n.....\n");
}

}  // namespace
