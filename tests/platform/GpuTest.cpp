/*
 * Draws small figures through the GPU layer, reads the pixels back and compares them with the
 * colours that plain in-order drawing would give. Savings such as joining draws, clearing only
 * part of a surface or dropping a texture's memory must therefore never show in the picture. The
 * fixture opens a window and makes two one-pixel textures; tests queue draws on the screen, or on
 * a target from inside a camera's onPostRender, which RenderNow runs. Differences in DrawCount
 * show which draws were joined. GUI rectangles and pictures read from the screen count rows from
 * the top, while gpu::Draw and ReadPixels count them from the bottom.
 */
#include "platform/Gpu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Camera.h"
#include "platform/Gui.h"
#include "platform/Shader.h"
#include "platform/Texture.h"
#include "platform/Window.h"

namespace platform {
namespace {

// A single texel with point filtering gives back exactly its own colour, so results can be
// compared without tolerance.
std::shared_ptr<Texture> Dot(Pixel pixel) {
    return std::make_shared<Texture>(Picture{1, 1, {pixel}}, TextureFormat::ARGB32, TextureFilter::Point);
}

// The rectangle covers just one pixel of the screen's top row, so what is drawn at x is read back
// at index x of TopRow.
void DrawAt(float x, const std::shared_ptr<Texture>& texture) {
    gui::DrawTexture({x, 0, 1, 1}, texture, {0, 0, 1, 1}, true);
}

// Reads the screen once for the whole row. The values are 0xRRGGBB without alpha, so an untouched
// black pixel is 0.
std::vector<uint32_t> TopRow(int width) {
    const Picture picture = gpu::ReadScreen();
    std::vector<uint32_t> row;
    for (int x = 0; x < width; ++x) row.push_back(picture.RgbAt(x, 0));
    return row;
}

// The window is declared before the textures, so it exists when they are made and is destroyed
// after them. It is optional so that a test can replace it in place and carry on with textures
// from the former context.
class Gpu : public testing::Test {
protected:
    std::optional<Window> window{WindowSize{256, 256}};
    std::shared_ptr<Texture> red = Dot({255, 0, 0, 255});
    std::shared_ptr<Texture> blue = Dot({0, 0, 255, 255});
};

TEST_F(Gpu, JoinsNeighbouringDrawsButNeverReordersThem) {
    const int64_t before = gpu::DrawCount();
    DrawAt(0, red);
    DrawAt(1, red);
    DrawAt(1, blue);
    DrawAt(2, blue);
    DrawAt(2, red);
    // The two reds join and the two blues join, but the last red may not go back to the first
    // pair, which makes three draws out of five calls. Pixels 1 and 2 are each painted twice, so
    // moving that red ahead of the blues would leave pixel 2 blue.
    EXPECT_EQ(gpu::DrawCount() - before, 3);
    EXPECT_EQ(TopRow(3), (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0xFF0000}));
}

TEST_F(Gpu, AQueuedDrawShowsTheTextureAsItWasThen) {
    DrawAt(0, red);
    const Pixel green[] = {{0, 255, 0, 255}};
    // The first red draw may still be queued here, so changing the texture must not change what
    // that draw shows; only the draw after Apply is green.
    red->SetPixels(0, 0, 1, 1, green);
    red->Apply();
    DrawAt(1, red);
    DrawAt(2, blue);
    // Gives up the fixture's reference while the draw may still be waiting; the queued draw must
    // show blue all the same.
    blue.reset();
    EXPECT_EQ(TopRow(3), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF}));
}

TEST_F(Gpu, WithoutRasterisingNoPixelChanges) {
    DrawAt(0, red);
    gpu::SetRasterising(false);
    // Neither this clear nor the draw after it may leave a trace: pixel 0 stays red instead of
    // turning white, and pixel 1 stays 0. Drawing at pixel 2 works again once rasterising is back
    // on.
    gpu::Clear(true, true, OPAQUE_WHITE);
    DrawAt(1, blue);
    gpu::SetRasterising(true);
    DrawAt(2, blue);
    EXPECT_EQ(TopRow(3), (std::vector<uint32_t>{0xFF0000, 0, 0x0000FF}));
}

TEST_F(Gpu, WhatWasQueuedBeforeAClearOrAnotherTargetLandsFirstAndWhereItWasMeant) {
    DrawAt(0, red);
    DrawAt(1, red);
    // Both red dots were queued before this clear and must be wiped by it. Were they drawn late,
    // pixel 0 would come out red instead of white.
    gpu::Clear(false, true, OPAQUE_WHITE);
    DrawAt(1, blue);
    DrawAt(2, red);

    const auto target = std::make_shared<RenderTarget>(4, 4, TextureFormat::ARGB32, TextureFilter::Point);
    const auto camera = Camera::Create(0);
    camera->target = target;
    // The blue and red dots at 1 and 2 may still be queued for the screen when the camera turns to
    // its target. They must not land in the target, whose top row is expected to hold one blue
    // pixel and three black ones.
    camera->onPostRender = [&] {
        gpu::Clear(true, true, OPAQUE_BLACK);
        DrawAt(0, blue);
    };
    camera->RenderNow();
    DrawAt(3, blue);

    EXPECT_EQ(TopRow(4), (std::vector<uint32_t>{0xFFFFFF, 0x0000FF, 0xFF0000, 0x0000FF}));
    // Rows of a target count from the bottom, so row 3 of 4 is the top one, where DrawAt with its
    // y of 0 lands.
    const std::vector<Pixel> topRow = target->ReadPixels(0, 3, 4, 1);
    EXPECT_EQ(topRow, (std::vector<Pixel>{{0, 0, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}));
}

// The rasteriser is handed the screen's draws in two parts where one samples a target: the parts keep their order.
TEST_F(Gpu, DrawsAroundOneThatSamplesATargetKeepTheirOrder) {
    const auto target = std::make_shared<RenderTarget>(4, 4, TextureFormat::ARGB32, TextureFilter::Point);
    const auto camera = Camera::Create(0);
    camera->target = target;
    camera->onPostRender = [&] { gpu::Clear(true, true, Color{0, 1, 0, 1}); };
    camera->RenderNow();

    // Each pixel is painted twice, once from the green target and once from a plain texture, with
    // the target second at 0 and 2 and first at 1 and 3. The later one must win each time, giving
    // green, red, green, blue; any swap within a pair changes the row.
    DrawAt(0, blue);
    DrawAt(0, target);
    DrawAt(1, target);
    DrawAt(1, red);
    DrawAt(2, red);
    DrawAt(2, target);
    DrawAt(3, target);
    DrawAt(3, blue);
    EXPECT_EQ(TopRow(4), (std::vector<uint32_t>{0x00FF00, 0xFF0000, 0x00FF00, 0x0000FF}));
}

// Each target is handed to the rasteriser as it is cleared, and with one in hand the next waits for it: a frame of many
// targets still shows each where it was meant.
TEST_F(Gpu, AFrameOfManyTargetsShowsEachWhereItWasMeant) {
    // All seven colours differ, so a target that is skipped, overwritten or shown in another's
    // place changes the row.
    const uint32_t colors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
    std::vector<std::shared_ptr<RenderTarget>> targets;
    for (const uint32_t rgb : colors) {
        const auto target = std::make_shared<RenderTarget>(4, 4, TextureFormat::ARGB32, TextureFilter::Point);
        const auto camera = Camera::Create(0);
        camera->target = target;
        // Takes one byte out of the packed colour and scales it to 0..1: for 0xFFFF00, shifts of
        // 16 and 8 give 1 and a shift of 0 gives 0.
        const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
        const Color color{channel(16), channel(8), channel(0), 1};
        // The callback refers to locals of this iteration, so it must not run after the iteration
        // ends.
        camera->onPostRender = [&] { gpu::Clear(true, true, color); };
        camera->RenderNow();
        targets.push_back(target);
    }
    for (size_t i = 0; i < targets.size(); ++i) DrawAt(static_cast<float>(i), targets[i]);
    EXPECT_EQ(TopRow(static_cast<int>(targets.size())), std::vector<uint32_t>(std::begin(colors), std::end(colors)));
}

// A clip's stencil, whatever figure writes it and whatever writes it next, lets the draws that test it through where
// the figure lies and nowhere else.
TEST_F(Gpu, TheStencilClipsAlikeWhateverItsFigure) {
    // Puts the given state lines between the name and the fragment part, so the materials made
    // here differ in their state alone.
    const auto pass = [](const char* state) {
        return Material(std::make_shared<Shader>(std::string("name Test\n") + state +
                                                 "fragment\nvoid main() { gl_FragColor = color; }"));
    };
    // With colour writes off, the figures themselves stay invisible. Where they lie shows only
    // through the white fill that fillScreen draws afterwards.
    const Material clip = pass("colorWrite Off\nstencil Write1\n");
    const Material hole = pass("colorWrite Off\nstencil Write0\n");
    const Material clipped = pass("stencil NotZero\n");
    const auto quad = [](float left, float bottom, float right, float top) {
        const Vertex corners[] = {{{left, bottom, 0}}, {{right, bottom, 0}}, {{right, top, 0}}, {{left, top, 0}}};
        gpu::Draw(gpu::Primitive::Quads, corners);
    };
    // The clear must leave the stencil alone, as the figure has just been written there; only the
    // colour is reset. The corners carry no colour of their own and come out white.
    const auto fillScreen = [&] {
        gpu::Clear(false, true, OPAQUE_BLACK);
        clipped.SetPass();
        quad(0, 0, 256, 256);
    };
    // Rows of the picture run from the top, those of the target from the bottom.
    const auto shown = [](int x, int y) { return gpu::ReadScreen().RgbAt(x, 255 - y); };
    const Vertex corners[] = {{{0, 0, 0}}, {{16, 0, 0}}, {{0, 16, 0}}};

    // The listed pixels sit just inside and just outside the edges. The rectangle from (4, 8) to
    // (12, 20) covers columns 4 to 11 and rows 8 to 19, so (11, 19) is reached but (12, 19) and
    // (4, 20) are not. In the triangle the slanted edge is x + y = 16: pixel (14, 0) has its
    // centre at 14.5 + 0.5 = 15, inside, and (14, 14) at 29, outside. The empty rectangle has
    // equal left and right edges, so it must let nothing through, rather than leave the fill
    // unclipped.
    const struct Case {
        const char* what;
        std::function<void()> figure;
        std::vector<std::pair<Vector3, bool>> through;  // a pixel, and whether the fill reaches it
    } cases[] = {
        {"a rectangle",
         [&] { clip.SetPass(), quad(4, 8, 12, 20); },
         {{{4, 8, 0}, true}, {{11, 19, 0}, true}, {{3, 8, 0}, false}, {{12, 19, 0}, false}, {{4, 20, 0}, false}}},
        {"a triangle",
         [&] { clip.SetPass(), gpu::Draw(gpu::Primitive::Triangles, corners); },
         {{{1, 1, 0}, true}, {{14, 0, 0}, true}, {{14, 14, 0}, false}}},
        {"a rectangle with a hole",
         [&] { clip.SetPass(), quad(0, 0, 16, 16), hole.SetPass(), quad(4, 4, 8, 8); },
         {{{2, 2, 0}, true}, {{6, 6, 0}, false}, {{9, 9, 0}, true}, {{20, 2, 0}, false}}},
        {"two rectangles",
         [&] { clip.SetPass(), quad(0, 0, 4, 4), quad(8, 8, 12, 12); },
         {{{1, 1, 0}, true}, {{9, 9, 0}, true}, {{6, 6, 0}, false}}},
        {"an empty rectangle", [&] { clip.SetPass(), quad(4, 4, 4, 12); }, {{{4, 4, 0}, false}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        window->BeginPicture();
        // Without a clear first, the stencil of the last case would still count.
        gpu::Clear(true, false, {});
        test.figure();
        fillScreen();
        for (const auto& [pixel, reached] : test.through) {
            EXPECT_EQ(shown(static_cast<int>(pixel.x), static_cast<int>(pixel.y)), reached ? 0xFFFFFFu : 0u)
                << pixel.x << ", " << pixel.y;
        }
    }
}

TEST_F(Gpu, DrawsThatTheirClipsDoNotCutAreJoined) {
    const auto pass = [](const char* state) {
        return Material(std::make_shared<Shader>(std::string("name Test\n") + state +
                                                 "fragment\nvoid main() { gl_FragColor = color; }"));
    };
    const Material clip = pass("colorWrite Off\nstencil Write1\n");
    const Material clipped = pass("stencil NotZero\n");
    const auto quad = [](float left, float right) {
        const Color c = {1, 0, 0, 1};
        // Here y runs from the bottom, so 255 to 256 is the top row of the 256-pixel window, the
        // one TopRow reads.
        const Vertex corners[] = {{{left, 255, 0}, 0, 0, c},
                                  {{right, 255, 0}, 0, 0, c},
                                  {{right, 256, 0}, 0, 0, c},
                                  {{left, 256, 0}, 0, 0, c}};
        gpu::Draw(gpu::Primitive::Quads, corners);
    };
    // Each clip is a rectangle of whole pixels from `left` to `right` on the top row.
    const auto drawClipped = [&](float left, float right, float drawnLeft, float drawnRight) {
        gpu::Clear(true, false, {});
        clip.SetPass();
        quad(left, right);
        clipped.SetPass();
        quad(drawnLeft, drawnRight);
    };
    window->BeginPicture();
    gpu::Clear(false, true, OPAQUE_BLACK);
    // The pixels are thrown away; reading them makes the clear and whatever was queued before it
    // take effect ahead of the count.
    TopRow(1);
    const int64_t before = gpu::DrawCount();
    drawClipped(0, 4, 0, 4);
    drawClipped(2, 8, 5, 7);
    drawClipped(10, 12, 9, 13);  // cut on both sides
    drawClipped(14, 16, 14, 16);
    // The second call draws 5..7 inside a clip of 2..8, so pixel 4 stays black. The third draws
    // 9..13 but only 10 and 11 survive its clip, which leaves 9 and 12 black.
    EXPECT_EQ(TopRow(17), (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0, 0xFF0000, 0xFF0000, 0, 0, 0,
                                                 0xFF0000, 0xFF0000, 0, 0, 0xFF0000, 0xFF0000, 0}));
    EXPECT_EQ(gpu::DrawCount() - before, 3);
}

// A cut-out pass over white: where it keeps translucent fragments they must still be blended, however its texture
// came to be translucent.
TEST_F(Gpu, ACutOutBlendsWhatItKeepsUnlessAllOfItIsOpaque) {
    // The shader discards alpha below 0.01 but keeps everything above it, so a fragment that
    // survives may still be translucent and need the blend.
    const Material cutout(std::make_shared<Shader>(
        "name Test\nblend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha\ncutout On\nfragment\n"
        "void main() { vec4 c = texture2D(_MainTex, uv) * color; if (c.a < 0.01) discard; gl_FragColor = c; }"));
    // Opaque red on the left half, nothing on the right.
    const auto halfRed = [](TextureFilter filter) {
        return std::make_shared<Texture>(Picture{2, 1, {{255, 0, 0, 255}, {0, 0, 0, 0}}}, TextureFormat::ARGB32,
                                         filter);
    };
    const auto redness = [](int x) { return (gpu::ReadScreen().RgbAt(x, 0) >> 16) & 0xFF; };
    const auto greenness = [](int x) { return (gpu::ReadScreen().RgbAt(x, 0) >> 8) & 0xFF; };

    // Each case but the first brings in translucency by another way: vertex alpha, filtering, or a
    // texel edited after the texture was already drawn as opaque. The last one catches an answer
    // about opacity that is remembered from the first draw and not renewed by Apply.
    const struct Case {
        const char* what;
        std::shared_ptr<Texture> texture;
        float vertexAlpha;
        std::function<void(Texture&)> edit;  // after a first draw
    } cases[] = {
        {"opaque and clear texels", halfRed(TextureFilter::Point), 1, nullptr},
        {"a translucent vertex", halfRed(TextureFilter::Point), 0.5f, nullptr},
        {"texels mixed by the filter", halfRed(TextureFilter::Bilinear), 1, nullptr},
        {"a texel made translucent after a draw", halfRed(TextureFilter::Point), 1,
         [](Texture& texture) {
             const Pixel half[] = {{255, 0, 0, 128}};
             texture.SetPixels(0, 0, 1, 1, half);
             texture.Apply();
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto draw = [&] {
            window->BeginPicture();
            gpu::Clear(false, true, OPAQUE_WHITE);
            Material material = cutout;
            material.SetMainTexture(test.texture);
            material.SetPass();
            const Color tint{1, 1, 1, test.vertexAlpha};
            // 16 pixels across the two texels.
            const Vertex corners[] = {{{0, 255, 0}, 0, 0, tint},
                                      {{16, 255, 0}, 1, 0, tint},
                                      {{16, 256, 0}, 1, 1, tint},
                                      {{0, 256, 0}, 0, 1, tint}};
            gpu::Draw(gpu::Primitive::Quads, corners);
        };
        draw();
        if (test.edit) {
            test.edit(*test.texture);
            draw();
        }
        // Red over white keeps the red channel at 255 whether blended or not, so only green tells
        // if white shows through. A vertex alpha of 0.5 lets about half of the white's green in.
        const bool translucent = test.vertexAlpha < 1 || test.edit;
        // White shows through what is translucent, and where the filter thins the red out.
        EXPECT_EQ(redness(1), 255);
        EXPECT_EQ(greenness(1) > 0, translucent);
        // Pixel 8 has its centre at 8.5 / 16 of the width, close to the middle between the two
        // texel centres, so the filter gives it partial alpha and a green strictly between none
        // and full.
        if (test.texture->Filter() == TextureFilter::Bilinear) {
            EXPECT_GT(greenness(8), 0);
            EXPECT_LT(greenness(8), 255);
        }
        EXPECT_EQ(gpu::ReadScreen().RgbAt(15, 0), 0xFFFFFFu);
    }
}

// Depth is cleared only where draws wrote it since the last clear: a far fill after the clear must reach every pixel
// that near draws covered before it, on the screen and on a target, frame after frame.
TEST_F(Gpu, ADepthClearReachesWhereverDepthWasWritten) {
    const auto pass = [](const char* state) {
        return Material(std::make_shared<Shader>(std::string("name Test\n") + state +
                                                 "fragment\nvoid main() { gl_FragColor = color; }"));
    };
    // Near draws write depth at z 0. The far fill tests against depth but does not write it, so it
    // passes only where the clear has really removed the near values.
    const Material near = pass("depthTest LessEqual\ndepthWrite On\n");
    const Material farFill = pass("depthTest LessEqual\n");
    static constexpr Color RED{1, 0, 0, 1};
    static constexpr Color BLUE{0, 0, 1, 1};
    const auto quad = [](float left, float bottom, float right, float top, float z, Color c) {
        const Vertex corners[] = {{{left, bottom, z}, 0, 0, c},
                                  {{right, bottom, z}, 0, 0, c},
                                  {{right, top, z}, 0, 0, c},
                                  {{left, top, z}, 0, 0, c}};
        gpu::Draw(gpu::Primitive::Quads, corners);
    };
    const auto line = [](float x0, float y0, float x1, float y1) {
        const Vertex ends[] = {{{x0, y0, 0}, 0, 0, RED}, {{x1, y1, 0}, 0, 0, RED}};
        gpu::Draw(gpu::Primitive::Lines, ends);
    };
    // The second quad spans 10.4 to 13.6 by 2.6 to 5.4 and covers the pixels whose centres lie
    // inside: columns 10 to 13, rows 3 and 4. A cleared area with its left edge rounded up to 11
    // would miss column 10. The coordinates listed for the quad over the edge exist on the
    // 64-pixel target as well as on the larger screen.
    const struct Case {
        const char* what;
        std::function<void()> nearDraws;
        std::vector<std::pair<int, int>> pixels;  // from the bottom left; each lay under a near draw
    } cases[] = {
        {"a quad on whole pixels", [&] { quad(4, 4, 8, 8, 0, RED); }, {{4, 4}, {7, 7}}},
        {"a quad between pixels", [&] { quad(10.4f, 2.6f, 13.6f, 5.4f, 0, RED); }, {{10, 3}, {13, 4}, {11, 4}}},
        {"a line", [&] { line(20, 20.5f, 30, 20.5f); }, {{20, 20}, {29, 20}}},
        {"two draws far apart",
         [&] {
             quad(0, 0, 2, 2, 0, RED);
             farFill.SetPass(), quad(30, 30, 31, 31, 0, BLUE);  // parts the two
             near.SetPass(), quad(60, 60, 64, 64, 0, RED);
         },
         {{0, 0}, {63, 63}}},
        {"a quad over the edge", [&] { quad(-8, 50, 3, 80, 0, RED); }, {{0, 50}, {2, 63}}},
    };
    // The order is the test: reset everything, draw near, clear depth alone, then fill from far
    // away. A pixel whose depth survived the second clear rejects the blue fill and keeps its red.
    const auto frame = [&](const Case& test, const std::function<Pixel(int, int)>& shown) {
        SCOPED_TRACE(test.what);
        gpu::Clear(true, true, OPAQUE_BLACK);
        near.SetPass();
        test.nearDraws();
        gpu::Clear(true, false, {});
        farFill.SetPass();
        quad(0, 0, 64, 64, gpu::FARTHEST_Z / 2, BLUE);
        gpu::Flush();
        for (const auto& [x, y] : test.pixels) EXPECT_EQ(shown(x, y), (Pixel{0, 0, 255, 255})) << x << ", " << y;
    };

    // The cases follow one another on the same surface, so whatever area one frame recorded as
    // written must not mislead the next.
    for (const Case& test : cases) {
        window->BeginPicture();
        frame(test, [](int x, int y) {
            const Picture picture = gpu::ReadScreen();
            return picture.At(x, picture.height - 1 - y);
        });
    }
    // The far fill spans 64 by 64, so it covers this target completely.
    const auto target = std::make_shared<RenderTarget>(64, 64, TextureFormat::ARGB32, TextureFilter::Point);
    const auto camera = Camera::Create(0);
    camera->target = target;
    for (const Case& test : cases) {
        camera->onPostRender = [&] { frame(test, [&](int x, int y) { return target->ReadPixels(x, y, 1, 1)[0]; }); };
        camera->RenderNow();
    }
}

// A target's colour is cleared only where draws may have written it since a clear to the same colour: a clear must
// still leave every pixel in its colour, whatever was drawn and whichever colour the clear before had.
TEST_F(Gpu, AColourClearOfATargetReachesEveryPixelThatWasDrawn) {
    const Material paint(std::make_shared<Shader>("name Test\nfragment\nvoid main() { gl_FragColor = color; }"));
    static constexpr Color RED{1, 0, 0, 1};
    static constexpr Color CLEAR{0, 0, 0, 0};
    static constexpr Color GREEN{0, 1, 0, 1};
    const auto quad = [](float left, float bottom, float right, float top) {
        const Vertex corners[] = {{{left, bottom, 0}, 0, 0, RED},
                                  {{right, bottom, 0}, 0, 0, RED},
                                  {{right, top, 0}, 0, 0, RED},
                                  {{left, top, 0}, 0, 0, RED}};
        gpu::Draw(gpu::Primitive::Quads, corners);
    };
    const auto line = [](float x0, float y0, float x1, float y1) {
        const Vertex ends[] = {{{x0, y0, 0}, 0, 0, RED}, {{x1, y1, 0}, 0, 0, RED}};
        gpu::Draw(gpu::Primitive::Lines, ends);
    };
    const auto target = std::make_shared<RenderTarget>(64, 32, TextureFormat::ARGB32, TextureFilter::Point);
    // Counts exact matches over the whole target, so 64 * 32 = 2048 means that no pixel has any
    // other colour.
    const auto everywhere = [&](Color color) {
        const std::vector<Pixel> pixels = target->ReadPixels(0, 0, 64, 32);
        return std::ranges::count(pixels, ToPixel(color));
    };
    const auto camera = Camera::Create(0);
    camera->target = target;
    // Each step draws in red and then clears to its own colour. In the step to green only four
    // pixels are drawn, yet the whole target must change, because the rest still holds the former
    // clear colour. The step after it has to undo the green everywhere in the same way.
    const struct Step {
        const char* what;
        std::function<void()> draws;
        Color clear;
    } steps[] = {
        {"a quad between pixels", [&] { quad(10.4f, 2.6f, 13.6f, 5.4f); }, CLEAR},
        {"the same colour again", [&] { quad(40, 20, 44, 24); }, CLEAR},
        {"a line and a quad over the edge",
         [&] {
             line(20, 20.5f, 30, 20.5f);
             quad(-8, 25, 3, 40);
         },
         CLEAR},
        {"another colour", [&] { quad(0, 0, 2, 2); }, GREEN},
        {"back to the first", [&] { quad(60, 0, 64, 4); }, CLEAR},
        {"nothing drawn", [] {}, CLEAR},
    };
    // A first frame gives the target a known clear colour, so the steps begin from a uniform
    // surface.
    camera->onPostRender = [&] { gpu::Clear(true, true, CLEAR); };
    camera->RenderNow();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        camera->onPostRender = [&] {
            paint.SetPass();
            step.draws();
            gpu::Flush();
            // Makes sure that red reached the target, as the count after the clear would prove
            // nothing if the draws had failed. Comparing with a std::string compares the text and
            // not the pointers.
            if (step.what != std::string("nothing drawn")) {
                EXPECT_GT(everywhere(RED), 0);
            }
            gpu::Clear(true, true, step.clear);
            EXPECT_EQ(everywhere(step.clear), 64 * 32);
        };
        camera->RenderNow();
    }
}

TEST_F(Gpu, TexturesOutliveTheirContextAndMayDieOnAnyThread) {
    DrawAt(0, red);
    DrawAt(1, blue);
    gpu::Flush();
    // emplace destroys the old window before it opens the new one, while both textures live on.
    // The dots drawn before belong to the old window, so pixel 0 is expected to be black at the
    // end.
    window.emplace(WindowSize{256, 256});
    DrawAt(1, red);
    gpu::Flush();
    // Its old name may mean another texture now.
    std::thread([this] { blue.reset(); }).join();
    gpu::Flush();
    DrawAt(2, red);
    EXPECT_EQ(TopRow(3), (std::vector<uint32_t>{0, 0xFF0000, 0xFF0000}));
}

// A drawn texture lets its memory go and takes its pixels back from the GPU when asked.
TEST_F(Gpu, ADrawnTextureStillGivesAndTakesItsPixelsInThisContextAndTheNext) {
    const Pixel green[] = {{0, 255, 0, 255}};
    DrawAt(0, red);
    DrawAt(1, blue);
    gpu::Flush();
    EXPECT_EQ(ToPixel(red->GetPixel(0, 0)), (Pixel{255, 0, 0, 255}));
    // Only the thread changes here: blue has been drawn just like red, but asking for its pixels
    // from another thread must throw. The join keeps the check from overlapping the draws below.
    std::thread([this] { EXPECT_THROW(blue->GetPixel(0, 0), std::logic_error); }).join();
    DrawAt(0, red);
    gpu::Flush();

    // Both textures were drawn in the former window, and must still show their pixels in the new
    // one. Red is drawn there once before it is edited, so its old and new pixels both have to
    // appear.
    window.emplace(WindowSize{256, 256});
    DrawAt(0, red);
    red->SetPixels(0, 0, 1, 1, green);
    red->Apply();
    DrawAt(1, red);
    DrawAt(2, blue);
    EXPECT_EQ(TopRow(3), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF}));
    EXPECT_EQ(red->ToPicture().pixels, std::vector<Pixel>(std::begin(green), std::end(green)));
}

TEST_F(Gpu, ALabelIsOneDrawAndSurvivesAFullGlyphCache) {
    gui::LabelStyle style{Font::Load("Fonts/default"), 20, FontStyle::Normal, OPAQUE_WHITE};
    const auto draw = [&] { gui::Label({5, 5, 1, 1}, u"Village 村", style); };
    draw();
    const Picture first = gpu::ReadScreen();
    // Guards the later comparisons, which two empty pictures would also pass.
    EXPECT_GT(std::ranges::count(first.pixels, Pixel{255, 255, 255, 255}), 10);

    window->BeginPicture();
    const int64_t before = gpu::DrawCount();
    draw();
    EXPECT_EQ(gpu::DrawCount() - before, 1);
    // Thirty sizes of eight letters ask for 240 large glyphs. They lie at x 1000, beyond the
    // 256-pixel window, so they crowd the glyph cache without touching the picture.
    for (int size = 300; size < 330; ++size) {
        gui::Label({1000, 0, 1, 1}, u"ABCDEFGH", {style.font, size, FontStyle::Normal, OPAQUE_WHITE});
    }
    // The label was queued before the crowding and must still show its own glyphs. The second
    // comparison below covers a label drawn after it, whose glyphs may have to be made again.
    EXPECT_TRUE(gpu::ReadScreen().pixels == first.pixels);

    window->BeginPicture();
    draw();
    EXPECT_TRUE(gpu::ReadScreen().pixels == first.pixels);
}

// The first source has no fragment part; the others carry an unknown state, three blend factors
// where the cut-out shader above gives four, and a queue that is no known word. No window is
// needed, since refusal happens in the constructor.
TEST(Shader, RefusesStateThatItDoesNotKnow) {
    for (const char* source :
         {"name A", "fog On\nfragment\n", "blend One One One\nfragment\n", "queue soon\nfragment\n"}) {
        EXPECT_THROW(Shader{source}, std::invalid_argument) << source;
    }
}

}  // namespace
}  // namespace platform
