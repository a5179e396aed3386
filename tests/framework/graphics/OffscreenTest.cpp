/*
 * Checks that an Offscreen runs its callbacks at the right times and that its image shows what
 * they painted. Create hands over a dynamic and a static callback plus a layout that reads side;
 * Show draws the resulting image on the screen, and TopRow sketches the first four pixels of it.
 * The tests then change the state that the callbacks capture and look at the next picture. They
 * cover drawing order, resizing, refused or failing frames, static content, transforms, disposal
 * and one-shot rendering.
 */
#include "framework/graphics/Offscreen.h"

#include <random>

#include "framework/graphics/DrawingTest.h"
#include "platform/Gpu.h"

namespace {

class Offscreens : public DrawingTest {
protected:
    using Paint = std::function<void(Graphics&)>;

    void Create(Offscreen::RenderMethod dynamic, Offscreen::RenderMethod statics = nullptr) {
        // Captures this rather than a value, so a test can resize the target later just by
        // assigning side.
        const auto layout = [this](int& width, int& height, Image::Format&, Image::Filter&) { width = height = side; };
        offscreen = Offscreen::CreateOffscreen(std::move(dynamic), std::move(statics), layout, 0);
    }

    static Offscreen::RenderMethod Always(const Paint& paint) {
        // Paint is captured by copy because the callback outlives this call. Returning true
        // accepts the frame; a callback that returns false leaves the previous picture standing.
        return [paint](Graphics& g, Offscreen&) {
            paint(g);
            return true;
        };
    }

    static Paint Fill(int color, float x, float width) {
        return [=](Graphics& g) {
            g.SetColor(color);
            g.FillRect(x, 0, width, 1);
        };
    }

    platform::Picture Show() {
        return app.Draw([this](Graphics& g) { g.DrawImage(offscreen->GetImage(), 0, 0); });
    }
    std::string TopRow() { return Sketch(Show(), 0, 0, 4, 1); }

    int side = 128;
    Ref<Offscreen> offscreen;
};

TEST_F(Offscreens, TheDepthProbeFindsTwentyFourBits) {
    EXPECT_EQ(Offscreen::DepthBits, 24);
    EXPECT_EQ(Graphics::DepthBits, 24);
}

TEST_F(Offscreens, SevenHundredOverlappingSpritesKeepTheOrderOfTheCallsInEveryFrame) {
    constexpr int SIZE = 24;
    // The largest factor is 30, which gives channels of 210, 150 and 90. Nothing carries into a
    // neighbouring channel, so the thirty colours stay distinct.
    const auto colorOf = [](int image) { return 0xFF000000 | (image + 1) * 0x070503u; };
    // Every other image has holes, and so another shader and queue.
    const auto isSolid = [](int image, int x, int y) { return image % 2 == 0 || (x + y) % 3 != 0; };
    std::vector<Ref<Image>> images;
    for (int i = 0; i < 30; ++i) {
        images.push_back(MakeImage(SIZE, SIZE, [&](int x, int y) { return isSolid(i, x, y) ? colorOf(i) : 0; }));
    }

    // The fixed seed makes a failure repeatable. The generator runs on between frames, so each
    // frame gets a new arrangement.
    std::mt19937 random(7);
    std::vector<uint32_t> expected;
    const auto scatter = [&](Graphics& g) {
        // Starts again on each call, so expected describes the latest scatter, which has to be the
        // one in the picture.
        expected.assign(128 * 128, 0);
        for (int sprite = 0; sprite < 700; ++sprite) {
            const int image = random() % images.size();
            // Positions run from 0 to 103, and 103 + 24 = 127, so no sprite leaves the 128 by 128
            // target and expected needs no clipping.
            const int left = random() % (128 - SIZE);
            const int top = random() % (128 - SIZE);
            g.DrawImage(images[image], left, top);
            for (int i = 0; i < SIZE * SIZE; ++i) {
                // A hole writes nothing, so the colour of the sprite beneath stays expected there.
                if (isSolid(image, i % SIZE, i / SIZE))
                    expected[(top + i / SIZE) * 128 + left + i % SIZE] = colorOf(image) & 0xFFFFFF;
            }
        }
    };

    for (const int bits : {24, 16}) {
        Offscreen::DepthBits = bits;
        Create(Always(scatter));
        for (int frame = 0; frame < 5; ++frame) {
            const platform::Picture picture = Show();
            int wrong = 0;
            for (int i = 0; i < 128 * 128; ++i) wrong += picture.RgbAt(i % 128, i / 128) != expected[i];
            EXPECT_EQ(wrong, 0) << bits << " bits, frame " << frame;
        }
        // Ends the callbacks of this target, so it cannot run scatter again and overwrite expected
        // while the next depth is checked.
        offscreen->Dispose();
    }
}

TEST_F(Offscreens, TheTargetFollowsTheLayoutInPowersOfTwo) {
    side = 10;
    Create(Always(Fill(Graphics::RED, 1, 2)), Always(Fill(Graphics::BLUE, 3, 1)));
    // A layout of 10 gives a target of 32, not 16. Growing the layout to 32 therefore keeps the
    // image, while 33 needs 64, which replaces the image and disposes the old one.
    EXPECT_EQ(offscreen->GetWidth(), 32);
    const Ref<Image> first = offscreen->GetImage();
    side = 32;
    EXPECT_EQ(TopRow(), ".rrb\n");
    EXPECT_EQ(offscreen->GetImage(), first);

    side = 33;
    EXPECT_EQ(TopRow(), ".rrb\n");
    EXPECT_EQ(offscreen->GetHeight(), 64);
    EXPECT_TRUE(first->IsDisposed());
}

TEST_F(Offscreens, ARefusedFrameKeepsThePictureItsTextsAndItsImages) {
    const Ref<Image> red = MakeImage(1, 1, 0xFFFF0000);
    red->SetExpiration(true, 3);
    int x = 0;
    bool draws = true;
    Create([&](Graphics& g, Offscreen&) {
        if (!draws) return false;
        // Moving one pixel per accepted frame shows which frame a picture comes from.
        g.DrawImage(red, x++, 0);
        g.DrawString(u"Inn", 50, 50);
        return true;
    });
    EXPECT_EQ(TopRow(), "r...\n");
    EXPECT_EQ(TopRow(), ".r..\n");
    draws = false;
    app.Step(10);
    EXPECT_EQ(TopRow(), ".r..\n");
    // One text, not zero and not one per step: refused frames neither drop the waiting text nor
    // add it again.
    EXPECT_EQ(offscreen->GetImage()->textRenderTasks_.size(), 1u);
    EXPECT_FALSE(red->IsDisposed());
}

TEST_F(Offscreens, StaticContentIsBuiltOnceUntilItsImageGoes) {
    Ref<Image> image = MakeImage(1, 1, 0xFFFF0000);
    int builds = 0;
    Create(nullptr, Always([&](Graphics& g) {
               ++builds;
               g.DrawImage(image, 0, 0);
           }));
    app.Step(3);
    offscreen->RenderMultiStatics(2, [](Graphics& g, Offscreen&, int id) {
        Fill(Graphics::YELLOW, id, 1)(g);
        return true;
    });
    // Painted at x = 2 and moved by 1, the yellow pixel shows at x = 3.
    offscreen->SetMultiStaticsTransform(2, 1, 0, 0, 1, 1);
    EXPECT_EQ(TopRow(), "r..y\n");
    EXPECT_EQ(builds, 1);

    // The new image is in place before the old one is disposed, so the rebuild that this causes
    // already paints the green one. The yellow content does not come back with it.
    std::exchange(image, MakeImage(1, 1, 0xFF00FF00))->Dispose();
    EXPECT_EQ(TopRow(), "g...\n");
    EXPECT_EQ(builds, 2);
}

TEST_F(Offscreens, TheDynamicTransformMovesMeshesAndWaitingTexts) {
    Create(Always([](Graphics& g) {
        Fill(Graphics::RED, 0, 1)(g);
        g.DrawString(u"Inn", 50, 60);
    }));
    offscreen->SetDynamicsTransform(2, 3, 0, 1, 1);
    EXPECT_EQ(Sketch(Show(), 0, 3, 4, 1), "..r.\n");
    // The transform reaches texts that are still waiting: 50 + 2 = 52 and 60 + 3 = 63.
    EXPECT_EQ(offscreen->GetImage()->textRenderTasks_.at(0).X, 52);
    EXPECT_EQ(offscreen->GetImage()->textRenderTasks_.at(0).Y, 63);
}

TEST_F(Offscreens, AFailingMethodCostsOneFrame) {
    bool fails = true;
    Create(Always([&](Graphics& g) {
        Fill(Graphics::RED, 0, 1)(g);
        // Throws after the fill, so the empty first row proves that what was painted before the
        // failure is dropped too. The flag is cleared first, which lets the next frame succeed.
        if (std::exchange(fails, false)) throw Exception(u"no such sprite");
    }));
    EXPECT_EQ(TopRow(), "....\n");
    EXPECT_FALSE(Offscreen::IsRendering());
    EXPECT_EQ(TakeSwallowedErrors().size(), 1u);
    EXPECT_EQ(TopRow(), "r...\n");
}

TEST_F(Offscreens, DisposalEndsTheCallbacksEvenFromInsideOne) {
    int frames = 0;
    Create([&](Graphics& g, Offscreen& self) {
        ++frames;
        self.Dispose();
        // Drawing goes on after the disposal on purpose: the rest of the callback must still be
        // able to run.
        g.FillRect(0, 0, 1, 1);
        return true;
    });
    const Ref<Image> image = offscreen->GetImage();
    app.Step(3);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(image->IsDisposed());
    EXPECT_FALSE(offscreen->Resize(64, 64, Image::Format::Default, Image::Filter::Default, true));
}

TEST_F(Offscreens, AOneShotRenderFillsAnImageUnlessTheApplicationIsRendering) {
    const Ref<Image> image = Image::CreateImage(5, 3);
    const Offscreen::RenderMethod render = [](Graphics& g, Offscreen& target) {
        target.Clear(0, 0, 255, 255);
        Fill(Graphics::RED, 1, 2)(g);
        return true;
    };
    const auto pixels = [&] { return Sketch(image->GetImage()->ToPicture(), 0, 0, 5, 3); };
    // During a draw the call leaves the image untouched, hence the empty pixels below.
    app.Draw([&](Graphics&) { Offscreen::Render(image, render); });
    EXPECT_EQ(pixels(), ".....\n.....\n.....\n");

    // Rasterising is switched off beforehand to show that the render fills the image all the same
    // and leaves the setting as it found it.
    platform::gpu::SetRasterising(false);
    app.RunOnWorker([&] { Offscreen::Render(image, render); });
    EXPECT_EQ(pixels(), "brrbb\nbbbbb\nbbbbb\n");
    EXPECT_FALSE(platform::gpu::IsRasterising());
}

}  // namespace
