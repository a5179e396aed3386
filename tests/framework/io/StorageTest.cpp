/*
 * Checks named storage on its media and the reader of packaged assets. The storage tests open a
 * medium, write, list, read and delete through it, and compare some results with the bytes found
 * under a temporary data folder. The asset tests lay files in a temporary asset folder and look at
 * which name is found and whether its bytes come back unscrambled. Config values are static, so
 * what a test sets there stays until something sets it again.
 */
#include "framework/io/Storage.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/cfg/Config.h"
#include "framework/io/AssetReader.h"
#include "framework/util/Encrypter.h"
#include "framework/util/NotPermitException.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"

namespace {

std::vector<String> Listed(const Array<String>& names) {
    return {names.begin(), names.end()};
}

using testing::ElementsAre;

TEST(Storage, FilesAndTheHeapBehaveAlike) {
    const TempDataDir data;
    // Each medium has to start empty, so nothing written to the one before may show through in the
    // next round.
    for (const int media : {Storage::MEDIA_FILES, Storage::MEDIA_HEAP, Storage::MEDIA_RECORDS}) {
        SCOPED_TRACE(media);
        const Ref<Storage> storage = Storage::Open(media, false);
        EXPECT_FALSE(storage->Read(u"z"));
        EXPECT_EQ(storage->GetSize(u"z"), -1);
        EXPECT_THAT(Listed(storage->GetFiles()), ElementsAre());

        // Picture names ending in .gif are kept as .png, so this and the later write share one
        // entry: the list shows only a/b/c.png, and reading the .gif name gives 02 03.
        storage->Write(u"a/b/c.gif", FromHex("01"));
        // An empty entry is not a missing one: its size is 0, where a missing name gives -1.
        storage->Write(u"z", Bytes(0));
        storage->Write(u"a/b/c.png", FromHex("02 03"));
        EXPECT_THAT(Listed(storage->GetFiles()), ElementsAre(u"a/b/c.png", u"z"));
        EXPECT_EQ(ToHex(storage->Read(u"a/b/c.gif")), "02 03");
        EXPECT_EQ(storage->GetSize(u"z"), 0);
        storage->Delete(u"z");
        // Deleting a name that is already gone must pass without an exception.
        storage->Delete(u"z");
        EXPECT_FALSE(storage->Exists(u"z"));
    }
    EXPECT_EQ(data.Read("files/a/b/c.png"), data.Read("rs/a/b/c.png"));
}

TEST(Storage, KnowsFoldersAndFullPaths) {
    const TempDataDir data;
    const Ref<Storage> storage = Storage::Open(Storage::MEDIA_FILES, false);
    // The trailing slash makes this a folder, and it belongs to the name: a/ exists while a does
    // not. Without the slash, null data makes an empty file.
    storage->Write(u"a/", nullptr);
    EXPECT_TRUE(storage->Exists(u"a/"));
    EXPECT_FALSE(storage->Exists(u"a"));
    storage->Write(u"a/empty", nullptr);
    EXPECT_EQ(ToHex(storage->Read(u"a/empty")), "");
    // The folder still holds a/empty, and goes all the same.
    storage->Delete(u"a/");
    EXPECT_FALSE(storage->Exists(u"a/"));

    // A full path is used as it stands and not placed under files/, so the byte 41, an A, lands
    // directly under the data folder.
    storage->Write(String::FromUtf8(data.Path("c:/full")), FromHex("41"));
    EXPECT_EQ(data.Read("c:/full"), "A");
    storage->Close();
    EXPECT_THROW(storage->Read(u"a"), IOException);
}

TEST(Storage, RefusesMediaThatItLacks) {
    // An unknown medium gives null, while a known one that is switched off throws.
    EXPECT_FALSE(Storage::Open(7, false));
    Config::USE_HEAP_STORAGE = false;
    EXPECT_THROW(Storage::Open(Storage::MEDIA_HEAP, false), IOException);
}

TEST(Storage, ARefusedAccessIsAMissingPermission) {
    const TempDataDir data;
    Config::LANGUAGE = 0;
    // Nothing is refused to root, so it acts as another user for a moment.
    const bool isRoot = geteuid() == 0;
    if (isRoot && seteuid(65534) != 0) GTEST_SKIP() << "root cannot become another user here";
    // For an ordinary user the folder is their own, and 0500 takes away the right to create files
    // in it.
    chmod(data.Path().c_str(), 0500);
    EXPECT_THROW(Storage::Write(Storage::MEDIA_FILES, false, u"a", Bytes(1)), NotPermitException);
    if (isRoot) {
        // Only the effective user was changed, so the process may still return to root. It must,
        // or later tests would run without their rights.
        ASSERT_EQ(seteuid(0), 0);
    }
}

TEST(AssetReader, UnscramblesOnlyTopLevelArchives) {
    const TempAssetDir assets;
    for (const char* name : {"x.dat", "sub/x.dat", "x.txt", "y.bytes", "save.bytes"}) assets.Write(name, "\x10");
    Encrypter::SetEncryptionKey(FromHex("01"));
    EXPECT_EQ(ToHex(AssetReader::GetData(u"x.dat")), "10");

    // The one-byte key 01 turns the stored 10 into 11, so each result shows by itself whether the
    // file was unscrambled.
    AssetReader::SetSecurity(nullptr, true);
    EXPECT_EQ(ToHex(AssetReader::GetData(u"x.dat")), "11");
    EXPECT_EQ(ToHex(AssetReader::GetData(u"y.dat")), "11") << "found without its extension";
    for (const char16_t* name : {u"sub/x.dat", u"x.txt", u"save.bytes"})
        EXPECT_EQ(ToHex(AssetReader::GetData(name)), "10");
    EXPECT_FALSE(AssetReader::GetInputStream(u"none.dat"));
    EXPECT_TRUE(AssetReader::Exist(u"sub/x.dat"));
}

// A file that cannot be read is asked for once more by its name without the extension.
TEST(AssetReader, AnUnreadableNameIsAskedForWithoutItsExtension) {
    const TempAssetDir assets;
    assets.Write("z.txt", "\x10");
    assets.Write("z", "\x20");
    chmod(assets.Path().c_str(), 0755);
    // The other user does not own these files, so the folder and z are opened to everyone, while
    // z.txt is closed even to its owner.
    chmod(assets.Path("z").c_str(), 0644);
    chmod(assets.Path("z.txt").c_str(), 0);
    // Nothing is refused to root, so it acts as another user for a moment.
    const bool isRoot = geteuid() == 0;
    if (isRoot && seteuid(65534) != 0) GTEST_SKIP() << "root cannot become another user here";
    // The result is judged only after root is back, since a failed ASSERT leaves the test at once.
    const Bytes read = AssetReader::GetData(u"z.txt");
    if (isRoot) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_THAT(TakeSwallowedErrors(), testing::SizeIs(1)) << "the refused read";
    ASSERT_TRUE(read);
    EXPECT_EQ(ToHex(read), "20");
}

TEST(AssetReader, GoesByThePackagedList) {
    const TempAssetDir assets;
    // The list names a.png, which is not on disk, and omits b.png, which is. The list alone
    // decides, and its blanks, carriage return and empty line do not count.
    assets.Write("filelist", " img/a.png\r\n\n");
    assets.Write("img/b.png", "");
    EXPECT_TRUE(AssetReader::Exist(u"img/a.gif"));
    EXPECT_FALSE(AssetReader::Exist(u"img/b.png"));
}

TEST(AssetReader, OrdersVariantsByDensityThenLanguage) {
    Config::LANGUAGE = 0;
    EXPECT_THAT(Listed(AssetReader::GetAccessFilesList(u"i/a.gif")),
                ElementsAre(u"i/drawable-xhdpi/Japanese.lproj/a.png", u"i/drawable-xhdpi/a.png",
                            u"i/drawable-hdpi/Japanese.lproj/a.png", u"i/drawable-hdpi/a.png",
                            u"i/drawable-mdpi/Japanese.lproj/a.png", u"i/drawable-mdpi/a.png",
                            u"i/drawable-ldpi/Japanese.lproj/a.png", u"i/drawable-ldpi/a.png",
                            u"i/Japanese.lproj/a.png", u"i/a.png"));
    // 1.15 lies between two classes and is not rounded to its neighbour 1.0: it gets 0, as 0.75
    // does.
    for (const auto& [density, index] : {std::pair{0.75f, 0}, {1.0f, 1}, {1.15f, 0}, {1.5f, 2}, {2.0f, 3}}) {
        EXPECT_EQ(AssetReader::DensityClass(density), index) << density;
    }
}

}  // namespace
