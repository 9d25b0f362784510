/*
 * Checks how assets from the shared asset library are copied into the app's cache. Photos and
 * videos land in their cache folders, and the completion runs later on the main thread with the
 * copied file's path. Videos are read in 1 MiB chunks, and failed reads or unopenable targets
 * leave no file and report a null path. Each test installs its own FakeAssetsLibrary as the shared
 * library in SetUp and clears it in TearDown. VirtualTime::runUntilIdle drains the queued lookups,
 * copies and main-queue deliveries.
 */
#include "ask/ALAssetExtension.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/FakeAssetsLibrary.h"
#include "platform/persistence/Sandbox.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <optional>

namespace {

// Byte i is (i*7 + i/251) & 0xff, so bytes 0, 1 and 251 are 0, 7 and 222. The i/251 term keeps the
// sequence from simply repeating every 256 bytes, so data written at the wrong offset fails the
// comparison.
QByteArray assetCopyPattern(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

QByteArray readAssetCopy(const QString& path) {
    QFile f(path);
    // A missing or unreadable file yields an empty array, so a comparison with the expected bytes
    // fails rather than the test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under the sandbox, relative to it.
QStringList assetCopyFilesUnder(const QString& root) {
    QStringList out;
    QDir dir(root);
    // Recurses into subfolders and prefixes their entries with the folder name and "/", so a
    // nested file shows up as "folder/name".
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isDir())
            for (const QString& inner : assetCopyFilesUnder(info.filePath()))
                out << info.fileName() + "/" + inner;
        else
            out << info.fileName();
    }
    return out;
}

struct AssetCopyFixture : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    // A fresh fake library per test, so assets added in one test never reach another.
    std::shared_ptr<FakeAssetsLibrary> library = std::make_shared<FakeAssetsLibrary>();

    // Shared-library lookups made by the code under test go to this fake until TearDown resets it
    // to null.
    void SetUp() override { ALAssetsLibrary::setShared(library); }
    void TearDown() override { ALAssetsLibrary::setShared(nullptr); }

    std::shared_ptr<ALAsset> assetAt(const QString& url) {
        std::shared_ptr<ALAsset> found;
        // The asset arrives through the callback only once queued work runs, hence the drain. If
        // no asset is delivered, found stays null.
        library->assetForURL(url, [&](const std::shared_ptr<ALAsset>& a) { found = a; }, {});
        VirtualTime::runUntilIdle();
        return found;
    }

    // Copies and waits; the outer optional tells whether the completion ran.
    struct Outcome {
        // Stays false when writeToCache never answers, as for an asset that is neither a photo nor
        // a video.
        bool called = false;
        bool onMain = false;
        QString path;
    };
    Outcome copy(const std::shared_ptr<ALAsset>& asset) {
        // Held by shared pointer because the completion runs after writeToCache returns and must
        // write into memory that is still alive.
        auto out = std::make_shared<Outcome>();
        ALAssetExtension::writeToCache(asset, [out](const QString& path) {
            out->called = true;
            out->onMain = MainQueue::isMainThread();
            out->path = path;
        });
        // The completion must be deferred: writeToCache may only queue it, never call it before
        // returning.
        EXPECT_FALSE(out->called) << "the completion must not run inside the call";
        VirtualTime::runUntilIdle();
        return *out;
    }
};

}  // namespace

TEST_F(AssetCopyFixture, PhotoIsCopiedByteExactIntoItsFolderOnTheMainThread) {
    // 300000 bytes, large enough to catch a truncated or reordered copy.
    const QByteArray bytes = assetCopyPattern(300000);
    const QString url = library->addAsset("Camera Roll", "IMG_0001.JPG", bytes);
    const Outcome out = copy(assetAt(url));
    ASSERT_TRUE(out.called);
    EXPECT_TRUE(out.onMain);
    // Photos go straight into OriginalPhotoImages under the caches folder, keeping the original
    // ".JPG" suffix.
    EXPECT_EQ(QFileInfo(out.path).absolutePath(),
              QFileInfo(Sandbox::cachesDir() + "/OriginalPhotoImages").absoluteFilePath());
    EXPECT_TRUE(out.path.endsWith(".JPG"));
    EXPECT_EQ(readAssetCopy(out.path), bytes);
}

TEST_F(AssetCopyFixture, AssetsSharingAFileNameGetTwoFilesAndNamesNeverLeaveTheFolder) {
    // The same file name in two albums must not collide. Each asset gets its own cached file
    // holding its own bytes.
    const QString a = library->addAsset("x", "IMG_0001.JPG", "first");
    const QString b = library->addAsset("y", "IMG_0001.JPG", "second");
    const Outcome first = copy(assetAt(a));
    const Outcome second = copy(assetAt(b));
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(readAssetCopy(first.path), QByteArray("first"));
    EXPECT_EQ(readAssetCopy(second.path), QByteArray("second"));

    // Hostile or odd library names: the copy stays a plain file in the folder.
    const struct {
        const char* name;
        const char* suffix;
    } cases[] = {{"..", ""}, {"", ""}, {"a/../b.jpg", ".jpg"}, {"x.j/pg", ""}, {"clip.toolongext", ""}};
    for (const auto& c : cases) {
        const QString name =
            ALAssetExtension::cachedFileName("assets-library://asset/asset.JPG?id=1", c.name);
        EXPECT_FALSE(name.contains('/')) << c.name;
        EXPECT_FALSE(name.startsWith('.')) << c.name;
        EXPECT_EQ(name.size(), 40 + qsizetype(strlen(c.suffix))) << c.name;
        EXPECT_TRUE(name.endsWith(c.suffix)) << c.name;
    }
}

TEST_F(AssetCopyFixture, VideoStreamsInMegabyteChunksIntoAMissingFolderAndCopiesTwice) {
    // 2.5 MiB (2621440 bytes) makes two full 1 MiB chunks and one half chunk.
    const QByteArray bytes = assetCopyPattern(2 * 1048576 + 524288);
    const QString url = library->addAsset("Videos", "MOV_0002.MOV", bytes);
    // The video folder must not exist yet, so the first copy has to create it. The second round
    // copies into the existing folder.
    ASSERT_FALSE(QDir(ALAssetExtension::videoFolder()).exists());
    for (int round = 0; round < 2; ++round) {
        const Outcome out = copy(assetAt(url));
        ASSERT_TRUE(out.called);
        EXPECT_TRUE(out.onMain);
        EXPECT_TRUE(out.path.startsWith(ALAssetExtension::videoFolder() + "/"));
        EXPECT_EQ(readAssetCopy(out.path), bytes) << round;
    }

    // The reads: 1, 1 and 0.5 MiB from advancing offsets, then an empty read.
    auto asset = assetAt(url);
    const ALAssetRepresentation rep = asset->defaultRepresentation();
    QList<std::pair<qint64, qint64>> reads;
    // The ByteSource reports the asset's size and records each read as its offset and returned
    // count. A failed read is recorded as -1.
    ALAssetExtension::ByteSource source{rep.size(), [&](char* buf, qint64 offset, qint64 length) {
                                            Result<qint64> r = rep.getBytes(buf, offset, length);
                                            reads.append({offset, r.valueOr(-1)});
                                            return r;
                                        }};
    const QString path = sandbox.path("direct.mov");
    ASSERT_TRUE(ALAssetExtension::copyVideo(source, path));
    const QList<std::pair<qint64, qint64>> expected{
        {0, 1048576}, {1048576, 1048576}, {2097152, 524288}, {2621440, 0}};
    EXPECT_EQ(reads, expected);
    EXPECT_EQ(readAssetCopy(path), bytes);
}

TEST_F(AssetCopyFixture, FailedReadsAndTargetsLeaveNoFileAndReportNoPath) {
    const QByteArray bytes = assetCopyPattern(3 * 1048576);
    const QString target = sandbox.path("out/copy.bin");
    // A photo read that comes back short.
    ALAssetExtension::ByteSource shortPhoto{1000, [&](char* buf, qint64, qint64) -> Result<qint64> {
                                                memcpy(buf, bytes.constData(), 600);
                                                return qint64(600);
                                            }};
    EXPECT_FALSE(ALAssetExtension::copyPhoto(shortPhoto, target));
    EXPECT_FALSE(QFile::exists(target));
    // A video read that fails after one chunk: the partial file goes.
    int calls = 0;
    // The first call succeeds and every later one fails. The 1 MiB already written must be
    // removed.
    ALAssetExtension::ByteSource brokenVideo{bytes.size(),
                                             [&](char* buf, qint64 offset, qint64 length) -> Result<qint64> {
                                                 if (++calls > 1) return Error("test", -3300, "gone");
                                                 memcpy(buf, bytes.constData() + offset, size_t(length));
                                                 return length;
                                             }};
    EXPECT_FALSE(ALAssetExtension::copyVideo(brokenVideo, target));
    EXPECT_FALSE(QFile::exists(target));

    // A video whose target cannot be opened (a folder stands there).
    const QString url = library->addAsset("Videos", "MOV_0003.MP4", bytes.left(5000));
    // A folder at the exact cached path makes the target unopenable. The completion must still
    // run, with a null path.
    QDir().mkpath(ALAssetExtension::videoFolder() + "/" +
                  ALAssetExtension::cachedFileName(url, "MOV_0003.MP4"));
    const Outcome blocked = copy(assetAt(url));
    EXPECT_TRUE(blocked.called);
    EXPECT_TRUE(blocked.path.isNull());
}

TEST_F(AssetCopyFixture, OtherAssetsAreNotCopiedAndFailedLookupsStillAnswer) {
    // A text asset is neither photo nor video, so no completion is ever called.
    const QString other = library->addAsset("Docs", "notes.txt", "plain");
    const Outcome none = copy(assetAt(other));
    EXPECT_FALSE(none.called);

    // An URL the library does not hold, and an empty one: answered with no path.
    for (const QString& url :
         {QStringLiteral("assets-library://asset/asset.JPG?id=NOPE&ext=JPG"), QString()}) {
        auto out = std::make_shared<Outcome>();
        ALAssetExtension::imageWithUrl(url, "IMG_9.JPG", [out](const QString& path) {
            out->called = true;
            out->path = path;
        });
        EXPECT_FALSE(out->called);
        VirtualTime::runUntilIdle();
        EXPECT_TRUE(out->called) << url.toStdString();
        EXPECT_TRUE(out->path.isNull());
    }
    // None of the failed or skipped copies may leave anything under the caches folder.
    EXPECT_TRUE(assetCopyFilesUnder(Sandbox::cachesDir()).isEmpty());
}
