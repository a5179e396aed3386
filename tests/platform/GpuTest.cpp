#include "platform/Gpu.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/Camera.h"
#include "platform/Gui.h"
#include "platform/Shader.h"
#include "platform/Texture.h"
#include "platform/Window.h"

namespace platform {
namespace {

std::shared_ptr<Texture> Dot(Pixel pixel) {
    return std::make_shared<Texture>(Picture{1, 1, {pixel}}, TextureFormat::ARGB32, TextureFilter::Point);
}

void DrawAt(float x, const std::shared_ptr<Texture>& texture) {
    gui::DrawTexture({x, 0, 1, 1}, texture, {0, 0, 1, 1}, true);
}

std::vector<uint32_t> TopRow(int width) {
    const Picture picture = gpu::ReadScreen();
    std::vector<uint32_t> row;
    for (int x = 0; x < width; ++x) row.push_back(picture.RgbAt(x, 0));
    return row;
}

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
    EXPECT_EQ(gpu::DrawCount() - before, 3);
    EXPECT_EQ(TopRow(3), (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0xFF0000}));
}

TEST_F(Gpu, AQueuedDrawShowsTheTextureAsItWasThen) {
    DrawAt(0, red);
    const Pixel green[] = {{0, 255, 0, 255}};
    red->SetPixels(0, 0, 1, 1, green);
    red->Apply();
    DrawAt(1, red);
    DrawAt(2, blue);
    blue.reset();
    EXPECT_EQ(TopRow(3), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF}));
}

TEST_F(Gpu, WithoutRasterisingNoPixelChanges) {
    DrawAt(0, red);
    gpu::SetRasterising(false);
    gpu::Clear(true, true, OPAQUE_WHITE);
    DrawAt(1, blue);
    gpu::SetRasterising(true);
    DrawAt(2, blue);
    EXPECT_EQ(TopRow(3), (std::vector<uint32_t>{0xFF0000, 0, 0x0000FF}));
}

TEST_F(Gpu, WhatWasQueuedBeforeAClearOrAnotherTargetLandsFirstAndWhereItWasMeant) {
    DrawAt(0, red);
    DrawAt(1, red);
    gpu::Clear(false, true, OPAQUE_WHITE);
    DrawAt(1, blue);
    DrawAt(2, red);

    const auto target = std::make_shared<RenderTarget>(4, 4, TextureFormat::ARGB32, TextureFilter::Point);
    const auto camera = Camera::Create(0);
    camera->target = target;
    camera->onPostRender = [&] {
        gpu::Clear(true, true, OPAQUE_BLACK);
        DrawAt(0, blue);
    };
    camera->RenderNow();
    DrawAt(3, blue);

    EXPECT_EQ(TopRow(4), (std::vector<uint32_t>{0xFFFFFF, 0x0000FF, 0xFF0000, 0x0000FF}));
    const std::vector<Pixel> topRow = target->ReadPixels(0, 3, 4, 1);
    EXPECT_EQ(topRow, (std::vector<Pixel>{{0, 0, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}));
}

TEST_F(Gpu, TexturesOutliveTheirContextAndMayDieOnAnyThread) {
    DrawAt(0, red);
    DrawAt(1, blue);
    gpu::Flush();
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
    std::thread([this] { EXPECT_THROW(blue->GetPixel(0, 0), std::logic_error); }).join();
    DrawAt(0, red);
    gpu::Flush();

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
    EXPECT_GT(std::ranges::count(first.pixels, Pixel{255, 255, 255, 255}), 10);

    window->BeginPicture();
    const int64_t before = gpu::DrawCount();
    draw();
    EXPECT_EQ(gpu::DrawCount() - before, 1);
    for (int size = 300; size < 330; ++size) {
        gui::Label({1000, 0, 1, 1}, u"ABCDEFGH", {style.font, size, FontStyle::Normal, OPAQUE_WHITE});
    }
    EXPECT_TRUE(gpu::ReadScreen().pixels == first.pixels);

    window->BeginPicture();
    draw();
    EXPECT_TRUE(gpu::ReadScreen().pixels == first.pixels);
}

TEST(Shader, RefusesStateThatItDoesNotKnow) {
    for (const char* source :
         {"name A", "fog On\nfragment\n", "blend One One One\nfragment\n", "queue soon\nfragment\n"}) {
        EXPECT_THROW(Shader{source}, std::invalid_argument) << source;
    }
}

}  // namespace
}  // namespace platform
