// A busy frame of the framework alone: a world of sprites in an offscreen, with pictures and texts over it.
// Targets: at most 4 floors, at most 1 ms of CPU without rasterising, and no growth of memory.
#include <malloc.h>

#include <algorithm>
#include <random>

#include "Floor.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/graphics/Offscreen.h"
#include "support/Drawing.h"
#include "support/TestApplication.h"

namespace {

// Before the first window, which the benchmarks make.
[[maybe_unused]] const bool driverThreadsChosen = (ChooseDriverThreads(), true);

constexpr int VIEW_WIDTH = 240;
constexpr int VIEW_HEIGHT = 400;
constexpr int IMAGE_COUNT = 30;
constexpr int SPRITE_COUNT = 600;
constexpr int OVERLAY_IMAGE_COUNT = 150;
constexpr int TEXT_COUNT = 30;
constexpr int SPRITE_SIDE = 24;
constexpr int ICON_SIDE = 16;

class BusyScene {
public:
    BusyScene() {
        app.Step(2);
        for (int i = 0; i < IMAGE_COUNT; ++i) images_.push_back(MakeSheet(i));
        std::mt19937 random(1);
        for (int i = 0; i < SPRITE_COUNT; ++i) {
            const int image = random() % IMAGE_COUNT;
            const int x = random() % VIEW_WIDTH;
            const int y = random() % VIEW_HEIGHT;
            sprites_.push_back({image, x, y});
        }
        // As large as the game makes it for its widest zoom.
        const auto layout = [](int& width, int& height, Image::Format&, Image::Filter&) {
            width = VIEW_WIDTH * 100 / 60 + 1;
            height = VIEW_HEIGHT * 100 / 60 + 1;
        };
        world_ =
            Offscreen::CreateOffscreen([this](Graphics& g, Offscreen&) { return DrawWorld(g); }, nullptr, layout, 0);
        app.form->onDraw = [this](Graphics& g) { DrawScreen(g); };
    }

    ~BusyScene() { world_->Dispose(); }

    TestApplication app;

private:
    struct Sprite {
        int image, x, y;
    };

    // Four round figures side by side.
    static Ref<Image> MakeSheet(int number) {
        return MakeImage(4 * SPRITE_SIDE, SPRITE_SIDE, [number](int x, int y) -> uint32_t {
            const int dx = x % SPRITE_SIDE - SPRITE_SIDE / 2;
            const int dy = y - SPRITE_SIDE / 2;
            return dx * dx + dy * dy < SPRITE_SIDE * SPRITE_SIDE / 4 ? 0xFF000000 | (number * 0x1F3507 + x * y) : 0;
        });
    }

    bool DrawWorld(Graphics& g) {
        ++frame_;
        for (int i = frame_ % 10; i < SPRITE_COUNT; i += 10) sprites_[i].y = (sprites_[i].y + 1) % VIEW_HEIGHT;
        std::ranges::sort(sprites_, {}, &Sprite::y);
        for (const Sprite& sprite : sprites_) {
            g.SetFlipMode(sprite.x % 4 == 0 ? Graphics::FLIP_HORIZONTAL : Graphics::FLIP_NONE);
            g.DrawImage(images_[sprite.image], sprite.x - SPRITE_SIDE / 2, sprite.y - SPRITE_SIDE / 2,
                        (frame_ + sprite.x) % 4 * SPRITE_SIDE, 0, SPRITE_SIDE, SPRITE_SIDE);
        }
        return true;
    }

    void DrawScreen(Graphics& g) {
        g.Scale(200);
        g.DrawImage(world_->GetImage(), 0, 0, 0, 0, VIEW_WIDTH, VIEW_HEIGHT);
        // In runs of five, as the digits of a number or the pieces of a frame come.
        for (int i = 0; i < OVERLAY_IMAGE_COUNT; ++i) {
            g.DrawImage(images_[i / 5], i % 15 * ICON_SIDE, i / 15 * 40, i % 4 * SPRITE_SIDE + 4, 4, ICON_SIDE,
                        ICON_SIDE);
        }
        g.SetColor(Graphics::WHITE);
        for (int i = 0; i < TEXT_COUNT; ++i) {
            g.DrawString(Concat(u"Visitors: ", frame_ % 1000 + i), 40 + i % 3 * 80, 20 + i / 3 * 40,
                         Graphics::ANCHOR_CENTER);
        }
    }

    std::vector<Ref<Image>> images_;
    std::vector<Sprite> sprites_;
    Ref<Offscreen> world_;
    int frame_ = 0;
};

void BusyFrame(benchmark::State& state) {
    BusyScene scene;
    TestApplication& app = scene.app;
    MeasureAgainstFloor(state, app.window, [&] { app.Step(); });
}
BENCHMARK(BusyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

// Windows and balloons each draw under a clip of their own, and every new clip rewrites the stencil.
void BusyFrameWithTwentyClips(benchmark::State& state) {
    BusyScene scene;
    TestApplication& app = scene.app;
    app.form->onDraw = [drawScene = app.form->onDraw](Graphics& g) {
        drawScene(g);
        for (int i = 0; i < 20; ++i) {
            const ClipScope clip(g, i, i * 10, 200, 200);
            g.FillRect(i, i * 10, 40, 12);
        }
    };
    MeasureAgainstFloor(state, app.window, [&] { app.Step(); });
}
BENCHMARK(BusyFrameWithTwentyClips)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

void BusyFrameWithoutRasterising(benchmark::State& state) {
    BusyScene scene;
    TestApplication& app = scene.app;
    platform::gpu::SetRasterising(false);
    for (auto _ : state) app.Step();
    platform::gpu::SetRasterising(true);
}
BENCHMARK(BusyFrameWithoutRasterising)->Unit(benchmark::kMillisecond)->Iterations(3000);

void BusyFrameMemory(benchmark::State& state) {
    BusyScene scene;
    TestApplication& app = scene.app;
    const auto heapKilobytes = [] {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
    };
    // Nothing paces these frames, so without the wait the driver's queue would grow to its limit.
    const auto frame = [&] {
        app.Step();
        platform::gpu::Finish();
    };
    for (int i = 0; i < 1000; ++i) frame();
    const double before = heapKilobytes();
    for (auto _ : state) frame();
    state.counters["heap_growth_kB"] = heapKilobytes() - before;
}
BENCHMARK(BusyFrameMemory)->Unit(benchmark::kMillisecond)->Iterations(10000);

}  // namespace
