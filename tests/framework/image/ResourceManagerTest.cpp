/*
 * Packs small archives in memory, loads them and checks which places of the image, animation,
 * sound and text lists are filled. Index files such as img.inf name the entries line by line, with
 * an optional number before a tab and options after commas. A fault in an index, an option or an
 * optimisation table ends the load with an exception, while a missing or damaged picture,
 * animation or sound empties just its own place. Other tests load from a worker thread, load a
 * second archive into the same manager, or read loose files from a temporary asset folder.
 */
#include "framework/image/ResourceManager.h"

#include <gmock/gmock.h>

#include "framework/cfg/Config.h"
#include "framework/graphics/DrawingTest.h"
#include "framework/image/ImageFixtures.h"
#include "framework/sound/SoundBase.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ResourceManagers : public DrawingTest {
protected:
    TempAssetDir assets;
};

// The names of the images by number, '-' for an empty place.
std::string Names(const ResourceManager& manager) {
    std::string names;
    for (const Ref<Image>& image : manager.img) names += image ? static_cast<char>(image->GetName()[0]) : '-';
    return names;
}

// The widths of 1 and 2 let a test tell the pictures apart once they are in an atlas.
Ref<ResourceManager> LoadImages(const std::string& index) {
    return LoadArchive({{"img.inf", index}, {"a.png", PngFile(1, 1)}, {"b.png", PngFile(2, 1)}});
}

TEST_F(ResourceManagers, LinesWithoutANumberTakeTheFreeOnes) {
    // An empty line uses up a place. In the second case b.png claims 0, so a.png moves on to 1,
    // and the text after the second tab has no effect. In the last case the later line with number
    // 1 wins.
    for (const auto& [index, names] : {std::pair{"a.png\r\n\r\nb.png", "a-b"},
                                       {"a.png\n0\tb.png\tnote", "ba"},
                                       {"5\ta.png", "-----a"},
                                       {"1\ta.png\n1\tb.png\n", "-b-"}}) {
        EXPECT_EQ(Names(*LoadImages(index)), names) << index;
    }
    EXPECT_THAT(LoadArchive({{"fig.inf", "one\n0\ttwo"}})->list_[ResourceManager::RES_FIGURE],
                ElementsAre(u"two", u"one"));
}

TEST_F(ResourceManagers, ImageOptions) {
    const Ref<ResourceManager> manager = LoadImages("a.png,BIN,pt,bi,565,q-1,e240x320,zz\na.png,@2\nb.png,bin,@2");
    // A plain reference, so it is used only before Dispose; the Ref called packed keeps its image
    // alive beyond that.
    Image& deferred = *manager->img[0];
    EXPECT_TRUE(deferred.useBin_ && !deferred.GetImage());
    EXPECT_EQ(deferred.renderQueue_, -1);
    EXPECT_EQ(deferred.standardHeight_, 320);
    deferred.CheckUse();
    EXPECT_EQ(deferred.GetImage()->Filter(), platform::TextureFilter::Bilinear);
    EXPECT_EQ(deferred.GetImage()->Format(), platform::TextureFormat::RGB565);
    // b.png is 2 wide and starts at 0, so after a gap of one a.png starts at 2 + 1 = 3.
    EXPECT_EQ(manager->img[1]->atlasRegion_->X, 3) << "the wider image goes first";

    const Ref<Image> packed = manager->img[2];
    manager->Dispose();
    EXPECT_TRUE(packed->IsDisposed() && !packed->atlasRegion_);
    EXPECT_EQ(manager->img.Length(), 0);
}

TEST_F(ResourceManagers, ADamagedIndexEndsTheLoad) {
    for (const char* index :
         {"x\ta.png", "-1\ta.png", "2000000000\ta.png", "a.png,q+", "a.png,@z", "a.png,4x", "a.png,@2000000000"}) {
        EXPECT_THROW(LoadImages(index), Exception) << index;
    }
    EXPECT_THROW(LoadArchive({{"seb.inf", "a.seb,c"}}), FormatException);
    // The picture itself is whole here; the one-byte table beside it ends the load.
    EXPECT_THROW(LoadArchive({{"img.inf", "a.png"}, {"a.png", PngFile(1, 1)}, {"a.opt", "\1"}}), EOFException);
    EXPECT_THROW(New<ResourceManager>()->Load(Bytes()), Exception);
}

TEST_F(ResourceManagers, AMissingOrDamagedFileCostsOnlyItsPlace) {
    const Ref<ResourceManager> manager = LoadArchive({{"img.inf", "gone.png\ncut.png\na.png"},
                                                      {"seb.inf", "cut.seb"},
                                                      {"snd.inf", "Bell.mld\nhorn.wav\nnotes.txt"},
                                                      {"cut.png", PngFile(1, 1).substr(0, 40)},
                                                      {"a.png", PngFile(1, 1)},
                                                      {"cut.seb", "\xFF"}});
    EXPECT_EQ(Names(*manager), "--a");
    EXPECT_FALSE(manager->seb[0] || manager->sound[1] || manager->sound[2]);
    // The name is lowered and its extension replaced, and no error is recorded although the
    // archive holds no such file. notes.txt is passed over just as quietly, while horn.wav is
    // reported.
    EXPECT_EQ(manager->sound[0]->name_, u"bell.ogg");
    EXPECT_THAT(TakeSwallowedErrors(), testing::UnorderedElementsAre(HasSubstr("gone.png"), HasSubstr("cut.png"),
                                                                     HasSubstr("cut.seb"), HasSubstr("horn.wav")));
    manager->Dispose();
}

TEST_F(ResourceManagers, ASecondLoadFillsOnlySharedEntries) {
    const Ref<ResourceManager> manager = LoadImages("1\ta.png\n../common/c.png");
    const Ref<Image> own = manager->img[1];
    EXPECT_EQ(Names(*manager), "-a");
    // The second index would put a.png at place 0, but only the place still waiting for
    // ../common/c.png is filled, found by its bare file name. The image already loaded stays the
    // same object.
    manager->Load(
        Bytes::CopyOf(PackArchive({{"img.inf", "a.png"}, {"a.png", PngFile(1, 1)}, {"c.png", PngFile(1, 1)}})));
    EXPECT_EQ(Names(*manager), "ca");
    EXPECT_EQ(manager->img[1], own);
}

TEST_F(ResourceManagers, AWorkerLoadsAnimationsThatShareAFile) {
    const ArchiveEntries entries{{"img.inf", "a.png"},
                                 {"a.png", PngFile(2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000 : 0xFF00FF00; })},
                                 {"seb.inf", "walk.seb,u,c2\nwalk.seb"},
                                 {"walk.seb", SebFile(3, {{{.w = 2}, {.frame = 2, .x = 2, .w = 2}}})}};
    Ref<ResourceManager> manager;
    app.RunOnWorker([&] { manager = LoadArchive(entries); });
    EXPECT_EQ(manager->seb[1]->GetManager(), manager);
    // Five steps through three frames end at frame 2, where the offset is 2.
    for (int step = 0; step < 5; ++step) manager->seb[1]->Frame();
    const platform::Picture picture = app.Draw([&](Graphics& g) {
        // Frame 13 wraps to 13 % 3 = 1, with offset 1 and width 2. The option u mirrors this
        // entry, which gives -(1 + 2) = -3 and so green and red at columns 1 and 2. The second
        // entry reads the same file but stays unmirrored: 4 + 2 = 6 gives red and green at 6 and
        // 7.
        manager->DrawSeb(g, 4, 0, 0, 13);
        manager->DrawSeb(g, 4, 0, 1);
        manager->DrawSeb(g, 4, 0, 1, -1);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 8, 1), ".gr...rg\n");
}

TEST_F(ResourceManagers, SlicesLetFramesRunAndVisitEveryIndexOnce) {
    int frame = 0;
    app.form->onUpdate = [&] { return ++frame > 0; };
    std::vector<int> frames;
    app.RunOnWorker([&] {
        // Each call uses up 50 ms of a slice of 150, so indexes 0 to 2 share a frame and later
        // ones see the form updated in between. The task ends when the callback returns false, at
        // index 29, after 30 calls.
        ResourceManager::StartAsyncTask(150, [&](int index) {
            EXPECT_EQ(index, std::ssize(frames));
            frames.push_back(frame);
            app.clock.Advance(50);
            return index < 29;
        });
    });
    ASSERT_EQ(frames.size(), 30u);
    EXPECT_EQ(frames[0], frames[2]);
    EXPECT_LT(frames[0], frames[29]);
}

TEST_F(ResourceManagers, DecodingKeepsTablesThatReferToOtherImages) {
    assets.Write("pack/img.txt", "a.png,res\nb.png");
    assets.Write("pack/a.png", PngFile(1, 1));
    assets.Write("pack/b.png", PngFile(300, 1, 0xFF0000FF));
    // Its only piece needs the table of shorts, so the table of bytes stays empty.
    assets.Write("pack/a.opt", std::string{1, 1, 1, 1, 1} + BigEndian({1, 0, 0, 299, 0, 1, 1}));
    const auto manager = New<ResourceManager>();
    manager->Load(String(u"pack.dat"));
    // a.png is red and b.png blue, so a blue pixel shows that the piece was taken from b.png, at
    // the last of its 300 columns.
    EXPECT_EQ(Sketch(app.Draw([&](Graphics& g) { g.DrawImage(manager->img[0], 0, 0); }), 0, 0, 2, 1), "b.\n");
    manager->Dispose();
}

}  // namespace
