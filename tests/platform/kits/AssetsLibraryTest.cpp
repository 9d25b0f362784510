/*
 * Tests LocalAssetsLibrary against a real folder and FakeAssetsLibrary against scripted contents.
 * Every library call answers through callbacks that run only when VirtualTime drains its queue, so
 * each Album helper makes one call, runs time.runUntilIdle(), and then returns what its callbacks
 * captured. Files are placed with fixed modification times, because those times decide the order
 * of assets in an enumeration. Settings is reset after each test, since one test turns on the
 * denial flag.
 */
#include "platform/kits/ALAsset.h"
#include "platform/kits/ALAssetsGroup.h"
#include "platform/kits/FakeAssetsLibrary.h"
#include "platform/kits/LocalAssetsLibrary.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// ARGB32 keeps an alpha channel, so a transparent fill stays transparent; the PNG case below
// relies on this.
QImage solid(QColor color, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

class Album : public ::testing::Test {
protected:
    // The library folder must exist before put or a write places files in it.
    void SetUp() override { QDir().mkpath(root); }
    // Clears "album.denied" and any other setting, so a refusal in one test does not reach the
    // next.
    void TearDown() override { Settings::reset(); }

    // A file with a given modification time (seconds after a fixed start).
    void put(const QString& relative, const QByteArray& bytes, int second) {
        const QString path = root + u'/' + relative;
        // Creates the parent folders, so a relative path such as "Trips/clip.mp4" also makes the
        // "Trips" group.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush();  // a write still buffered at close would stamp the file with now
        // The time is set after the flush and is counted from one fixed start, so a file put at
        // second 1 always sorts before one put at second 5.
        f.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000 + second, Qt::UTC),
                      QFileDevice::FileModificationTime);
    }
    // The default 40x20 size makes every photo wider than it is tall, which the orientation and
    // crop checks depend on.
    QByteArray jpeg(QColor color, int w = 40, int h = 20) {
        return UIImage(solid(color, w, h)).jpegData(0.9);
    }

    QList<std::shared_ptr<ALAssetsGroup>> groups() {
        QList<std::shared_ptr<ALAssetsGroup>> out;
        // Only the success callback fills the list; an error fails the test, and the list stays
        // empty if neither callback runs.
        library.enumerateGroups([&](const auto& g) { out = g; },
                                [](const Error& e) { ADD_FAILURE() << e.message.toStdString(); });
        time.runUntilIdle();
        return out;
    }
    // Returns null when the URL is not found; a caller that passes `error` gets the failure to
    // compare.
    std::shared_ptr<ALAsset> lookup(const QString& url, Error* error = nullptr) {
        std::shared_ptr<ALAsset> found;
        library.assetForURL(
            url, [&](const auto& a) { found = a; },
            [&](const Error& e) {
                if (error) *error = e;
            });
        time.runUntilIdle();
        return found;
    }
    // Returns the URL handed to the completion, or an empty string if the completion never runs.
    QString write(const UIImage& image, ALAssetOrientation o = ALAssetOrientation::up) {
        QString url;
        library.writeImageToSavedPhotosAlbum(image, o, [&](const QString& u, const std::optional<Error>& e) {
            EXPECT_FALSE(e);
            url = u;
        });
        time.runUntilIdle();
        return url;
    }

    TestSandbox sandbox;
    VirtualTime time;
    LocalAssetsLibrary library;
    // Declared after `library`, so the library is already constructed when folder() is read;
    // members are initialized in declaration order.
    const QString root = library.folder();
};

TEST_F(Album, EnumeratesGroupsInLibraryOrderWithTypes) {
    put(u"b.jpg"_s, jpeg(Qt::red), 5);
    put(u"a.png"_s, UIImage(solid(Qt::blue, 10, 10)).pngData(), 5);  // same time: by name
    put(u"Trips/clip.mp4"_s, "not really a video", 1);
    put(u"Trips/notes.txt"_s, "text", 2);
    // Dot files are not listed: neither this one nor the video's sidecar below is among the four
    // assets.
    put(u".hidden.jpg"_s, jpeg(Qt::red), 0);
    // A dot file named after the video plus ".png"; the video's green still is taken from it.
    put(u"Trips/.clip.mp4.png"_s, UIImage(solid(Qt::green, 30, 30)).pngData(), 0);
    QDir().mkpath(root + u"/Empty"_s);

    const auto all = groups();
    // "all" comes first, then one group per subfolder by name, including "Empty", which has no
    // assets.
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0]->name(), u"all"_s);
    EXPECT_EQ(all[1]->name(), u"Empty"_s);
    EXPECT_EQ(all[2]->name(), u"Trips"_s);
    EXPECT_EQ(all[1]->numberOfAssets(), 0);

    QStringList names;
    QList<ALAssetType> types;
    for (const auto& a : all[0]->assets()) {
        names.append(a->defaultRepresentation().filename());
        types.append(a->type());
    }
    // Oldest first: clip.mp4 (second 1), notes.txt (2), then a.png and b.jpg, which share second 5
    // and are ordered by name.
    EXPECT_EQ(names, QStringList({u"clip.mp4"_s, u"notes.txt"_s, u"a.png"_s, u"b.jpg"_s}));
    EXPECT_EQ(types, QList<ALAssetType>(
                         {ALAssetType::video, ALAssetType::unknown, ALAssetType::photo, ALAssetType::photo}));
    // Overlapping groups list the same asset.
    EXPECT_EQ(all[2]->assets()[0]->url(), all[0]->assets()[0]->url());

    // The video's still comes from its sidecar; a photo's thumbnail is a square crop.
    const UIImage still = all[0]->assets()[0]->thumbnail();
    // The 30x30 sidecar still is scaled to the 150x150 thumbnail, and its centre pixel stays
    // green.
    EXPECT_EQ(still.cgImage().size(), QSize(150, 150));
    EXPECT_EQ(QColor(still.cgImage().pixel(75, 75)), QColor(Qt::green));
    const UIImage thumb = all[0]->assets()[3]->thumbnail();
    EXPECT_EQ(thumb.cgImage().size(), QSize(150, 150));
    // A 150-pixel thumbnail at scale 2, cropped square from the 40x20 red photo.
    EXPECT_EQ(thumb.scale(), 2);
    EXPECT_FALSE(all[0]->assets()[3]->fullScreenImage().isNull());
}

TEST_F(Album, RepresentationReadsBytesAndUrlsAreStable) {
    const QByteArray bytes = jpeg(Qt::red);
    put(u"Sub/IMG_0001.JPG"_s, bytes, 1);
    const auto first = groups()[0]->assets().value(0);
    ASSERT_TRUE(first);
    const ALAssetRepresentation rep = first->defaultRepresentation();
    EXPECT_EQ(rep.filename(), u"IMG_0001.JPG"_s);  // a base name, never a path
    EXPECT_EQ(rep.size(), bytes.size());
    EXPECT_EQ(rep.url(), first->url());
    // The URL keeps the file's extension in its upper-case form.
    EXPECT_TRUE(first->url().startsWith(u"assets-library://asset/asset.JPG?id="_s));

    // Ten spare bytes, so a read asking for more than the file holds still fits the buffer.
    QByteArray buffer(bytes.size() + 10, 0);
    struct Case {
        qint64 offset, length, expected;
    } cases[] = {
        {0, bytes.size() + 10, bytes.size()}, {5, 10, 10}, {bytes.size(), 10, 0}, {bytes.size() + 5, 1, 0}};
    for (const auto& c : cases) {
        const Result<qint64> n = rep.getBytes(buffer.data(), c.offset, c.length);
        ASSERT_TRUE(n.ok());
        EXPECT_EQ(*n, c.expected);
        if (c.expected > 0) {
            EXPECT_EQ(buffer.left(c.expected), bytes.mid(c.offset, c.expected));
        }
    }
    // A negative offset is an error, unlike an offset past the end.
    EXPECT_FALSE(rep.getBytes(buffer.data(), -1, 4).ok());

    // The same file gives the same URL in a later enumeration and is found by it.
    EXPECT_EQ(groups()[0]->assets()[0]->url(), first->url());
    const auto found = lookup(first->url());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->defaultRepresentation().filename(), u"IMG_0001.JPG"_s);

    Error error;
    // An id that no file in the folder carries gives notFoundError.
    EXPECT_FALSE(lookup(u"assets-library://asset/asset.JPG?id=00000000-0000-0000-0000-000000000000&ext=JPG"_s,
                        &error));
    EXPECT_EQ(error, ALAssetsLibrary::notFoundError());
    QFile::remove(root + u"/Sub/IMG_0001.JPG"_s);
    // A representation keeps pointing at its file, so once the file is deleted its reads fail.
    const Result<qint64> gone = rep.getBytes(buffer.data(), 0, 4);
    EXPECT_FALSE(gone.ok());
}

TEST_F(Album, WritesNeverOverwriteAndKeepOrientation) {
    // Takes the first numbered name, so the writes must pick other names and leave these bytes as
    // they are.
    put(u"IMG_0001.JPG"_s, "an older picture", 0);
    const QString a = write(UIImage(solid(Qt::red, 40, 20)), ALAssetOrientation::left);
    const QString b = write(UIImage(solid(Qt::blue, 40, 20)));
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    QFile older(root + u"/IMG_0001.JPG"_s);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("an older picture"));

    const auto turned = lookup(a);
    ASSERT_TRUE(turned);
    // IMG_0001.JPG is taken, so the first write becomes IMG_0002.JPG.
    EXPECT_EQ(turned->defaultRepresentation().filename(), u"IMG_0002.JPG"_s);
    const UIImage shown = turned->fullScreenImage();
    // The 40x20 image saved with the left orientation is shown turned, as 20x40.
    EXPECT_EQ(shown.cgImage().size(), QSize(20, 40));  // a quarter turn

    // Transparency is kept as PNG.
    QImage clear = solid(Qt::transparent, 8, 8);
    const auto png = lookup(write(UIImage(clear)));
    ASSERT_TRUE(png);
    // A fully transparent image is saved with an upper-case ".PNG" extension.
    EXPECT_TRUE(png->defaultRepresentation().filename().endsWith(u".PNG"_s));

    // saveImage: exactly one callback.
    int ok = 0, failed = 0;
    library.saveImage(
        UIImage(solid(Qt::red, 4, 4)), [&] { ++ok; }, [&](const Error&) { ++failed; });
    // A null image fails, so the two calls give one success and one failure in total.
    library.saveImage(
        UIImage(), [&] { ++ok; }, [&](const Error&) { ++failed; });
    time.runUntilIdle();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(Album, VideosAndTheirStills) {
    const QString source = sandbox.path(u"rec.mov"_s);
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("movie bytes");
    f.close();
    // Only an existing file can be a compatible video; a missing file is refused.
    EXPECT_TRUE(library.videoAtPathIsCompatibleWithSavedPhotosAlbum(source));
    EXPECT_FALSE(library.videoAtPathIsCompatibleWithSavedPhotosAlbum(sandbox.path(u"missing.mov"_s)));
    put(u"photo.jpg"_s, jpeg(Qt::red), 0);
    // An existing JPEG in the album is not a compatible video.
    EXPECT_FALSE(library.videoAtPathIsCompatibleWithSavedPhotosAlbum(root + u"/photo.jpg"_s));

    QString url;
    library.writeVideoAtPathToSavedPhotosAlbum(source, [&](const QString& u, const std::optional<Error>& e) {
        EXPECT_FALSE(e);
        url = u;
    });
    time.runUntilIdle();
    const auto video = lookup(url);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->type(), ALAssetType::video);
    EXPECT_EQ(video->defaultRepresentation().filename(), u"VID_0001.mov"_s);
    // 11 is the length of "movie bytes", the content that was copied.
    EXPECT_EQ(video->defaultRepresentation().size(), 11);
    // The video has no sidecar still, so a 150x150 placeholder is shown.
    EXPECT_EQ(video->thumbnail().cgImage().size(), QSize(150, 150));  // the placeholder

    std::optional<Error> refused;
    library.writeVideoAtPathToSavedPhotosAlbum(
        root + u"/photo.jpg"_s, [&](const QString&, const std::optional<Error>& e) { refused = e; });
    time.runUntilIdle();
    // Writing a photo's path as a video ends with an error.
    EXPECT_TRUE(refused);
}

// With "album.denied" set, enumeration, lookup and writing each fail with the same message, and no
// file is written.
TEST_F(Album, RefusalSaysGlobalDeniedAccess) {
    Settings::set(u"album.denied"_s, true);
    std::optional<Error> enumerated, looked, written;
    library.enumerateGroups([](const auto&) { ADD_FAILURE(); }, [&](const Error& e) { enumerated = e; });
    library.assetForURL(
        u"assets-library://x"_s, [](const auto&) { ADD_FAILURE(); }, [&](const Error& e) { looked = e; });
    library.writeImageToSavedPhotosAlbum(UIImage(solid(Qt::red, 2, 2)), ALAssetOrientation::up,
                                         [&](const QString& url, const std::optional<Error>& e) {
                                             EXPECT_TRUE(url.isEmpty());
                                             written = e;
                                         });
    time.runUntilIdle();
    for (const auto& e : {enumerated, looked, written}) {
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->message.contains(u"Global denied access"_s));
    }
    EXPECT_TRUE(QDir(root).entryList(QDir::Files).isEmpty());
}

TEST(FakeAlbum, ScriptsAssetsRefusalAndWrites) {
    VirtualTime time;
    FakeAssetsLibrary library;
    // addAsset returns the URL under which the scripted asset can be found.
    const QString url = library.addAsset(u"Camera"_s, u"IMG_0009.JPG"_s, "bytes");
    std::shared_ptr<ALAsset> found;
    library.assetForURL(
        url, [&](const auto& a) { found = a; }, [](const Error&) { ADD_FAILURE(); });
    // The fake answers on a later turn, like the local library, so `found` is still empty until
    // time runs.
    EXPECT_FALSE(found);  // never inside the call
    time.runUntilIdle();
    ASSERT_TRUE(found);
    // 5 is the length of the scripted bytes "bytes".
    EXPECT_EQ(found->defaultRepresentation().size(), 5);

    // The scripted write error makes the next saveImage fail.
    library.setWriteError(Error(ALAssetsLibrary::errorDomain, -3301, u"full"_s));
    int failed = 0;
    library.saveImage(
        UIImage(solid(Qt::red, 2, 2)), [] { ADD_FAILURE(); }, [&](const Error&) { ++failed; });
    library.setDenied(true);
    std::optional<Error> denied;
    library.enumerateGroups([](const auto&) { ADD_FAILURE(); }, [&](const Error& e) { denied = e; });
    time.runUntilIdle();
    // Both failures are delivered only after runUntilIdle, even though setDenied came after the
    // saveImage call.
    EXPECT_EQ(failed, 1);
    ASSERT_TRUE(denied);
    EXPECT_TRUE(denied->message.contains(u"Global denied access"_s));
}

}  // namespace
