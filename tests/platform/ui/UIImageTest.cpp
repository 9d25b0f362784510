/*
 * Checks how UIImage finds, caches, decodes, turns, stretches and crops pictures. The fixture
 * writes PNG and JPEG files, plus one file that is not a picture, into a temporary folder and
 * points the `bundle.resources` setting at it, so `imageNamed` resolves names there. TearDown
 * clears the settings and puts the main screen's scale back to 2, because cases change it. The
 * named-image tests go through that folder and the cache budget setting. The other tests build
 * images from an in-memory `QImage` and read back sizes, cap insets and single pixels.
 */
#include "platform/persistence/Settings.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

#include <gtest/gtest.h>
#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

#include <cmath>

namespace {

// The parent folder is made first because some names, such as the bundle path, include a
// subfolder. A failed ASSERT here returns only from this helper, but the failure still marks the
// running test.
void writeImage(const QString& path, int w, int h, QColor color, const char* format = "PNG") {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, format));
}

class UIImageNamedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Settings::set(QStringLiteral("bundle.resources"), dir.path());
        // These are three variants of one name, 10, 20 and 30 pixels wide. Each measures 10 points
        // at its own scale, so the cases tell them apart by the image's scale.
        writeImage(dir.filePath(QStringLiteral("icon.png")), 10, 10, Qt::red);
        writeImage(dir.filePath(QStringLiteral("icon@2x.png")), 20, 20, Qt::green);
        writeImage(dir.filePath(QStringLiteral("icon@3x.png")), 30, 30, Qt::blue);
        // This name exists only as an @3x file, so it tests the fall-back when the screen's own
        // variant is missing.
        writeImage(dir.filePath(QStringLiteral("只有三倍@3x.png")), 30, 30, Qt::blue);
        writeImage(dir.filePath(QStringLiteral("top-back_login.png")), 8, 4, Qt::red);
        writeImage(dir.filePath(QStringLiteral("Pullwick.bundle/arrow.png")), 6, 12, Qt::black);
        writeImage(dir.filePath(QStringLiteral("photo.jpg")), 16, 8, Qt::white, "JPEG");
        // The file closes when `bad` leaves scope at the end of SetUp, so its bytes are on disk
        // before any test reads them.
        QFile bad(dir.filePath(QStringLiteral("broken.png")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a png");
    }
    void TearDown() override {
        Settings::reset();
        UIScreen::mainScreen().setScale(2);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(UIImageNamedTest, PicksTheScreenScaleVariantAndFallsBack) {
    struct Case {
        const char* name;
        CGFloat screen;
        CGFloat scale;  // 0 = none
        CGSize size;
    } cases[] = {
        {"icon", 2, 2, {10, 10}},
        {"icon.png", 3, 3, {10, 10}},
        {"icon", 1, 1, {10, 10}},
        {"icon@3x", 2, 3, {10, 10}},  // named scale taken as it stands
        {"只有三倍", 2, 3, {10, 10}},
        {"top-back_login", 2, 1, {8, 4}},
        {"Pullwick.bundle/arrow.png", 2, 1, {6, 12}},
        {"photo.jpg", 2, 1, {16, 8}},
        {"missing", 2, 0, {}},
        {"broken", 2, 0, {}},
        {"../icon", 2, 0, {}},
        {"/etc/passwd", 2, 0, {}},
        {"", 2, 0, {}},
    };
    for (const Case& c : cases) {
        // The screen scale is set first because the variant picked depends on it. Example: "icon"
        // at screen 2 loads the 20-pixel @2x file at scale 2, which is 10 x 10 points. At screen 3
        // the 30-pixel @3x file gives 10 x 10 again.
        UIScreen::mainScreen().setScale(c.screen);
        const UIImage image = UIImage::imageNamed(QString::fromUtf8(c.name));
        // A zero scale marks names that must give a null image: a missing file, bytes that are not
        // a picture, a path reaching outside the resources folder, and the empty name.
        if (c.scale == 0) {
            EXPECT_TRUE(image.isNull()) << c.name;
            continue;
        }
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.scale(), c.scale) << c.name;
        EXPECT_EQ(image.size(), c.size) << c.name;
    }
}

// The named-picture cache is bounded in decoded bytes: a picture asked for
// again while cached shares the same pixels (the same cache key), a dropped
// one is decoded anew. Each picture here decodes to 40,000 bytes.
TEST_F(UIImageNamedTest, NamedCacheDropsTheLeastRecentlyUsedButNeverAPictureInUse) {
    for (const char* name : {"a", "b", "c", "d"})
        writeImage(dir.filePath(QStringLiteral("cache-%1.png").arg(QLatin1String(name))), 100, 100, Qt::red);
    const auto load = [](const char* name) {
        return UIImage::imageNamed(QStringLiteral("cache-%1.png").arg(QLatin1String(name)));
    };
    // The UIImage is released as soon as its key is read, so afterwards nobody holds the cache
    // entry. Equal keys mean the cache handed out the same pixels again.
    const auto key = [&](const char* name) { return load(name).cgImage().cacheKey(); };
    ASSERT_EQ(load("a").cgImage().sizeInBytes(), 40000);

    // Room for two: "b" is the least recently used when "c" comes in.
    Settings::set(QStringLiteral("ui.namedImageCacheBytes"), 80000);
    // Worked through with the 80,000 budget: a and b fill it, and asking for a again makes b the
    // least recently used. c then brings the total to 120,000, so b is dropped while a and c stay.
    const qint64 a = key("a");
    const qint64 b = key("b");
    EXPECT_EQ(key("a"), a);
    const qint64 c = key("c");
    EXPECT_EQ(key("a"), a);
    EXPECT_EQ(key("c"), c);
    EXPECT_NE(key("b"), b);

    // Room for none: each new picture pushes out every other one nobody
    // holds. One still held stays however old, and so do the pixels of a
    // copy made from it; once released it goes with the next picture.
    Settings::set(QStringLiteral("ui.namedImageCacheBytes"), 0);
    UIImage shown = load("d");
    const qint64 d = shown.cgImage().cacheKey();
    const qint64 a2 = key("a");
    // Under a budget of 0, loading b drops a, which nobody holds, so the next load of a decodes it
    // anew. d survives because `shown` holds it.
    key("b");
    EXPECT_NE(key("a"), a2);
    EXPECT_EQ(key("d"), d);
    // The rescaled copy shares d's pixels. Once `shown` is released, d is still in use through
    // `scaled` and survives the load of c.
    UIImage scaled = shown.imageWithScale(3);
    shown = UIImage();
    key("c");
    EXPECT_EQ(key("d"), d);
    scaled = UIImage();
    key("b");
    EXPECT_NE(key("d"), d);

    // A file changed on disk is decoded anew.
    Settings::set(QStringLiteral("ui.namedImageCacheBytes"), 80000);
    const UIImage before = load("a");
    writeImage(dir.filePath(QStringLiteral("cache-a.png")), 50, 50, Qt::blue);
    QFile changed(dir.filePath(QStringLiteral("cache-a.png")));
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // The modification time is moved a minute ahead so it surely differs from the file's time at
    // the cached decode, even on a file system with coarse timestamps. `setFileTime` needs an open
    // file, hence ReadWrite.
    changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    changed.close();
    EXPECT_EQ(load("a").cgImage().width(), 50);
    // An image handed out earlier keeps its old 100-pixel bitmap; only new loads see the changed
    // file.
    EXPECT_EQ(before.cgImage().width(), 100);
}

TEST(UIImageTest, PngRoundTripOrientationCapsAndCrop) {
    QImage q(4, 2, QImage::Format_ARGB32_Premultiplied);
    q.fill(Qt::transparent);
    q.setPixelColor(0, 0, Qt::red);
    // A 4 x 2 pixel bitmap at scale 2 measures 2 x 1 points. Decoding its PNG at scale 2 must give
    // the same size and the same pixels, transparent ones included.
    const UIImage image(q, 2);
    const UIImage back = UIImage::imageWithData(image.pngData(), 2);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), CGSize(2, 1));
    EXPECT_EQ(back.cgImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(back.cgImage().pixelColor(1, 1).alpha(), 0);
    // Truncated and empty data both give a null image, and a null image yields no PNG bytes.
    EXPECT_TRUE(UIImage::imageWithData(QByteArray("GIF89a....")).isNull());
    EXPECT_TRUE(UIImage::imageWithData(QByteArray()).isNull());
    EXPECT_TRUE(UIImage().pngData().isEmpty());

    // Rotated right: sizes swap and the top-left pixel ends top-right.
    const UIImage turned = UIImage(q, 1).imageWithOrientation(UIImageOrientation::right);
    // Worked example: the 4 x 2 bitmap at scale 1 turned clockwise becomes 2 x 4, and pixel (0, 0)
    // lands at (1, 0).
    EXPECT_EQ(turned.size(), CGSize(2, 4));
    EXPECT_EQ(turned.displayImage().pixelColor(1, 0), QColor(Qt::red));

    // The left cap is 14 points and the top cap 9. The right and bottom caps take what is left
    // after one stretching point: 30 - 14 - 1 = 15 and 20 - 9 - 1 = 10. That gives insets of top
    // 9, left 14, bottom 10, right 15.
    const UIImage bubble = UIImage::imageWithColor(Qt::green, CGSize(30, 20), 2).stretchableImage(14, 9);
    EXPECT_TRUE(bubble.isResizable());
    EXPECT_EQ(bubble.capInsets(), UIEdgeInsets(9, 14, 10, 15));

    // Cropping clips to the image. A 20 x 20 rect from (5, 5) over a 10 x 10 point image leaves 5
    // x 5, and a rect wholly outside the image gives a null image.
    const UIImage part = UIImage::imageWithColor(Qt::blue, CGSize(10, 10), 2).cropped(CGRect(5, 5, 20, 20));
    EXPECT_EQ(part.size(), CGSize(5, 5));
    EXPECT_TRUE(UIImage::imageWithColor(Qt::blue, CGSize(10, 10)).cropped(CGRect(20, 20, 5, 5)).isNull());
}

// A plain picture stretched by its caps over rectangles that start and end
// between pixels, at whole and fractional screen scales, under antialiasing
// as every screen draws: every pixel wholly inside is the picture's colour,
// with no lighter seam where its nine parts meet.
TEST(UIImageTest, AStretchedPictureHasNoSeamsInside) {
    const QColor red(227, 88, 80);
    const UIImage plain = UIImage::imageWithColor(red, CGSize(40, 36), 2);
    const struct {
        UIImage picture;
        CGFloat scale;
        CGRect rect;
    } cases[] = {
        {plain.stretchableImage(20, 18), 2, CGRect(10.3, 7.7, 123.37, 55.81)},
        {plain.stretchableImage(20, 18), 1.5, CGRect(10, 7, 123, 55)},
        {plain.stretchableImage(20, 18), 2.625, CGRect(3.2, 4.1, 88.9, 61.3)},
        {plain.stretchableImage(20, 18), 3, CGRect(0.5, 0.5, 99.5, 40.2)},
        {plain.resizableImageWithCapInsets(UIEdgeInsets(7.3, 6.6, 9.1, 5.2)), 2,
         CGRect(5.25, 6.75, 70.1, 33.3)},
        {plain.stretchableImage(20, 18), 1.25, CGRect(2, 3, 160, 75)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " rect " << c.rect.origin.x << ","
                                        << c.rect.origin.y << " " << c.rect.size.width);
        // The canvas is 200 x 100 points at the case's scale, rounded up to whole pixels. Setting
        // the device pixel ratio lets the painter take the rect in points.
        QImage canvas(int(std::ceil(200 * c.scale)), int(std::ceil(100 * c.scale)), QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        canvas.setDevicePixelRatio(c.scale);
        {
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            c.picture.drawInRect(painter, c.rect);
        }
        // Only device pixels wholly inside the rect are checked, which leaves out the antialiased
        // edges. Example at scale 2 with x 10.3 and width 123.37: 20.6 rounds up to 21 and 267.34
        // down to 267, so columns 21 to 266 are checked.
        const int x0 = int(std::ceil(c.rect.minX() * c.scale)), x1 = int(std::floor(c.rect.maxX() * c.scale));
        const int y0 = int(std::ceil(c.rect.minY() * c.scale)), y1 = int(std::floor(c.rect.maxY() * c.scale));
        int inside = 0, off = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                ++inside;
                if (canvas.pixelColor(x, y) != red) ++off;
            }
        // This guards against a loop that checks few or no pixels and so passes the colour check
        // by checking nothing.
        EXPECT_GT(inside, 1000);
        EXPECT_EQ(off, 0);
    }
}

TEST(UIImageTest, EightOrientationsShowTheBitmapTurned) {
    // A 3 x 2 bitmap with two markers on its top row; each orientation moves
    // them to a known place of the shown picture.
    QImage q(3, 2, QImage::Format_RGB32);
    q.fill(Qt::white);
    q.setPixelColor(0, 0, Qt::red);
    q.setPixelColor(1, 0, Qt::blue);
    struct Case {
        const char* name;
        UIImageOrientation orientation;
        QSize shown;
        QPoint red;
        QPoint blue;
    } cases[] = {
        {"up", UIImageOrientation::up, QSize(3, 2), QPoint(0, 0), QPoint(1, 0)},
        {"down: a half turn", UIImageOrientation::down, QSize(3, 2), QPoint(2, 1), QPoint(1, 1)},
        {"left: a quarter turn anticlockwise", UIImageOrientation::left, QSize(2, 3), QPoint(0, 2),
         QPoint(0, 1)},
        {"right: a quarter turn clockwise", UIImageOrientation::right, QSize(2, 3), QPoint(1, 0),
         QPoint(1, 1)},
        {"up mirrored: left to right", UIImageOrientation::upMirrored, QSize(3, 2), QPoint(2, 0),
         QPoint(1, 0)},
        {"down mirrored: top to bottom", UIImageOrientation::downMirrored, QSize(3, 2), QPoint(0, 1),
         QPoint(1, 1)},
        {"left mirrored: rows become columns", UIImageOrientation::leftMirrored, QSize(2, 3), QPoint(0, 0),
         QPoint(0, 1)},
        {"right mirrored: the other diagonal", UIImageOrientation::rightMirrored, QSize(2, 3), QPoint(1, 2),
         QPoint(1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The image is built at scale 2, so its size in points is half the shown size in pixels.
        const UIImage image = UIImage(q, 2).imageWithOrientation(c.orientation);
        EXPECT_EQ(image.size(), CGSize(c.shown.width() / 2.0, c.shown.height() / 2.0));
        const QImage shown = image.displayImage();
        ASSERT_EQ(shown.size(), c.shown);
        EXPECT_EQ(shown.format(), q.format());
        EXPECT_EQ(shown.pixelColor(c.red), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(c.blue), QColor(Qt::blue));
        // Six pixels minus the two markers leaves exactly four white ones, so no marker was copied
        // or smeared and no other colour appeared.
        int white = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) white += shown.pixelColor(x, y) == QColor(Qt::white);
        EXPECT_EQ(white, 4);
        // Drawn as shown, and written to PNG as shown.
        const UIImage back = UIImage::imageWithData(image.pngData());
        EXPECT_EQ(back.cgImage().pixelColor(c.red), QColor(Qt::red));
        QImage drawn(c.shown, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            // At scale 1 one point is one pixel, so drawing into a rect of the shown pixel size
            // maps each shown pixel onto the same place in `drawn`.
            image.imageWithScale(1).drawInRect(painter, CGRect(0, 0, c.shown.width(), c.shown.height()));
        }
        EXPECT_EQ(drawn.pixelColor(c.blue), QColor(Qt::blue));
    }
}
