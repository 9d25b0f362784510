/*
 * Exercises the UIImageExtension helpers on images built in code. It covers the pixel sizes and
 * scales of their results, stretch caps, GIF detection from file contents and video stills read
 * from a sidecar picture. It also covers circleImage's clipped ellipse stroke, blur box sizes and
 * reach, orientation clearing, and anchor-point moves that keep a view in place. SetUp and
 * TearDown reset the main screen so one test's setScale cannot leak into the next. Most cases are
 * tables checked in a loop, and several results are also saved as pictures through saveTestImage.
 */
#include "platform/ui/UIGraphicsImageContext.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "tests/support/TestOutput.h"
#include "widgets/UIImageExtension.h"

#include <gtest/gtest.h>
#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QPainter>

#include <cmath>

namespace {

class ImageExtrasTest : public ::testing::Test {
protected:
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }
    void TearDown() override { UIScreen::mainScreen().resetToDefault(); }
};

// A quartered test card: red, green, blue and white quarters at `scale`.
UIImage extrasQuarteredCard(CGSize size, CGFloat scale) {
    // The card is drawn at `scale`, so a 40 × 20 card at scale 2 comes out 80 × 40 pixels.
    UIGraphicsImageContext context(size, false, scale);
    const CGFloat w = size.width / 2, h = size.height / 2;
    context.fillRect(CGRect(0, 0, w, h), UIColor::redColor());
    context.fillRect(CGRect(w, 0, w, h), UIColor::greenColor());
    context.fillRect(CGRect(0, h, w, h), UIColor::blueColor());
    context.fillRect(CGRect(w, h, w, h), UIColor::whiteColor());
    return context.image();
}

// Compares each channel, alpha included, within the tolerance. Callers pass looser values where
// scaling or compression shifts colours.
bool extrasNear(const QColor& a, const QColor& b, int tolerance = 8) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

}  // namespace

TEST_F(ImageExtrasTest, SizesScalesAndCaps) {
    // With the screen at scale 2, the cases show which helpers keep the source's scale and which
    // draw at scale 1.
    UIScreen::mainScreen().setScale(2);
    const UIImage card = extrasQuarteredCard(CGSize(40, 20), 2);
    // ReDrawImage and circleImage give scale-1 bitmaps whose pixels equal the point size, 30 × 12
    // and the card's 40 × 20. blurryImage keeps the card's 80 × 40 pixels and scale 2.
    struct Case {
        const char* name;
        UIImage image;
        QSize pixels;
        CGFloat scale;
    } cases[] = {
        {"ReDrawImage at scale 1", UIImageExtension::ReDrawImage(card, CGSize(30, 12)), QSize(30, 12), 1},
        {"circleImage at the image's size, scale 1", UIImageExtension::circleImage(card, 4), QSize(40, 20),
         1},
        {"circleImageWithName",
         UIImageExtension::circleImageWithName(QStringLiteral("QQ"), 2, UIColor::redColor()), QSize(118, 118),
         2},
        {"blurryImage keeps size and scale", UIImageExtension::blurryImage(card, 0.5), QSize(80, 40), 2},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.image.isNull()) << c.name;
        EXPECT_EQ(c.image.cgImage().size(), c.pixels) << c.name;
        EXPECT_DOUBLE_EQ(c.image.scale(), c.scale) << c.name;
    }

    // The two numbers become the left and top cap insets of a resizable image. An unknown picture
    // name yields a null image.
    const UIImage stretched = UIImageExtension::StretchImageWithName(QStringLiteral("QQ"), 12, 5);
    ASSERT_TRUE(stretched.isResizable());
    EXPECT_EQ(stretched.capInsets().left, 12);
    EXPECT_EQ(stretched.capInsets().top, 5);
    EXPECT_TRUE(UIImageExtension::StretchImageWithName(QStringLiteral("no-such-picture"), 1, 1).isNull());
    // Null inputs give null outputs.
    EXPECT_TRUE(UIImageExtension::ReDrawImage(UIImage(), CGSize(4, 4)).isNull());
    EXPECT_TRUE(UIImageExtension::blurryImage(UIImage(), 0.5).isNull());
}

TEST_F(ImageExtrasTest, GifIsJudgedByContent) {
    QTemporaryDir dir;
    // Writes the bytes into the temporary folder and returns the full path, so each case names its
    // own file.
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };
    // The length is passed explicitly because the bytes contain zeros, which would end a plain
    // C-string copy early.
    const QByteArray gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
        "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
        43);
    // A real PNG, encoded from a 2 × 2 red image, to be stored under a .gif name.
    QByteArray png;
    {
        QImage q(2, 2, QImage::Format_ARGB32);
        q.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        q.save(&buffer, "PNG");
    }
    // The extension never decides the answer: a GIF named .png passes and a PNG named .gif fails.
    // A header cut to four bytes, an empty file, a missing path and a folder all fail, and a file
    // URL is accepted like a path.
    struct Case {
        const char* name;
        QString url;
        bool gif;
    } cases[] = {
        {"a GIF by path", write(QStringLiteral("a.gif"), gif), true},
        {"a GIF by file URL", QUrl::fromLocalFile(write(QStringLiteral("b.gif"), gif)).toString(), true},
        {"a GIF named .png", write(QStringLiteral("c.png"), gif), true},
        {"a PNG named .gif", write(QStringLiteral("d.gif"), png), false},
        {"a cut-off header", write(QStringLiteral("e.gif"), QByteArray("GIF8")), false},
        {"an empty file", write(QStringLiteral("f.gif"), QByteArray()), false},
        {"a missing file", dir.filePath(QStringLiteral("none.gif")), false},
        {"a folder", dir.path(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(UIImageExtension::isGifWithURL(c.url), c.gif) << c.name;
}

TEST_F(ImageExtrasTest, VideoStillIsTheAlbumStill) {
    QTemporaryDir dir;
    // The clips hold only text, so any picture returned must come from the sidecar or the
    // placeholder.
    const auto touch = [&dir](const QString& name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not really a movie");
        return dir.filePath(name);
    };
    const QString withStill = touch(QStringLiteral("clip.mp4"));
    QImage still(30, 20, QImage::Format_RGB32);
    still.fill(Qt::green);
    // The sidecar sits in the same folder, named after the clip with a leading dot and a .jpg
    // ending.
    ASSERT_TRUE(still.save(dir.filePath(QStringLiteral(".clip.mp4.jpg"))));
    const QString bare = touch(QStringLiteral("bare.mov"));
    // The sidecar still is returned whatever time is asked for, 3.7 s or 0 s. A clip without one
    // gets a dark placeholder, and only a missing clip gives a null image.
    struct Case {
        const char* name;
        QString url;
        double seconds;
        bool expectImage;
        QColor centre;
    } cases[] = {
        {"the sidecar still", withStill, 3.7, true, Qt::green},
        {"by file URL", QUrl::fromLocalFile(withStill).toString(), 0, true, Qt::green},
        {"no still: the dark placeholder", bare, 1, true, QColor()},
        {"a missing file", dir.filePath(QStringLiteral("gone.mp4")), 1, false, QColor()},
    };
    for (const auto& c : cases) {
        const UIImage image = UIImageExtension::getImageWithVideoURL(c.url, c.seconds);
        ASSERT_EQ(!image.isNull(), c.expectImage) << c.name;
        if (image.isNull()) continue;
        const QColor centre =
            image.cgImage().pixelColor(image.cgImage().width() / 2, image.cgImage().height() / 2);
        if (c.centre.isValid()) {
            // Tolerance 12 allows for JPEG compression of the green still.
            EXPECT_TRUE(extrasNear(centre, c.centre, 12)) << c.name;
        } else {
            // Lightness under 90 of 255 counts as dark.
            EXPECT_LT(centre.lightness(), 90) << c.name;
        }
    }
}

TEST_F(ImageExtrasTest, RedStrokedEllipse) {
    const UIImage card = extrasQuarteredCard(CGSize(80, 60), 1);
    // Border width 10 on an 80 × 60 card at scale 1.
    const UIImage circled = UIImageExtension::circleImage(card, 10);
    const QImage& q = circled.cgImage();
    // Saved at four times the size so single-pixel detail can be seen.
    saveTestImage(q.scaled(q.size() * 4), QStringLiteral("image-extras/circle.png"));
    // At mid height, x 7 is transparent and x 12 is red: the stroke's outer half falls outside the
    // clip and only its inner half is drawn. Points further in keep the card's quarter colours.
    struct Case {
        const char* region;
        QPoint at;
        QColor expected;
    } cases[] = {
        {"outside the ellipse: clear", QPoint(3, 3), QColor(0, 0, 0, 0)},
        {"the inner half of the stroke on the left edge", QPoint(12, 30), QColor(Qt::red)},
        {"the inner half of the stroke at the top", QPoint(40, 12), QColor(Qt::red)},
        {"inside: the red quarter", QPoint(28, 22), QColor(Qt::red)},
        {"inside: the green quarter", QPoint(52, 22), QColor(Qt::green)},
        {"inside: the blue quarter", QPoint(28, 38), QColor(Qt::blue)},
        {"inside: the white quarter", QPoint(52, 38), QColor(Qt::white)},
        {"the outer half of the stroke is clipped", QPoint(7, 30), QColor(0, 0, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_TRUE(extrasNear(q.pixelColor(c.at), c.expected)) << c.region;
}

TEST_F(ImageExtrasTest, BlursAtThreeLevels) {
    // A sharp black-and-white edge, blurred at each level; the box decides
    // how far the grey reaches.
    QImage edge(240, 40, QImage::Format_ARGB32_Premultiplied);
    edge.fill(Qt::white);
    // Columns 0–119 are black and 120–239 white, so the edge sits between x 119 and x 120.
    QPainter(&edge).fillRect(QRect(0, 0, 120, 40), Qt::black);
    const UIImage source(edge, 1);
    // Level-to-box pairs: 0.1 gives 9, 0.33 gives 31, 0.5 gives 49 and 2 gives 199. Level 2.5,
    // like 0.05, gets the 0.5 box of 49.
    struct Case {
        CGFloat level;
        int box;
    } cases[] = {
        {0.05, 49},  // out of range: as 0.5
        {0.5, 49},  {2, 199}, {0.1, 9}, {2.5, 49}, {0.33, 31},
    };
    // A sheet of four 40-pt rows: the sharp edge on top, then the blurs at 0.05, 0.5 and 2.
    QImage sheet(240, 40 * 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, edge);
    int row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(UIImageExtension::blurBoxSize(c.level), c.box);
        const UIImage blurred = UIImageExtension::blurryImage(source, c.level);
        const QImage& q = blurred.cgImage();
        // The blur keeps the source's premultiplied ARGB format.
        EXPECT_EQ(q.format(), edge.format());
        // Three passes of a box of radius r reach 3r pixels from the edge.
        const int reach = 3 * ((c.box - 1) / 2);
        if (reach < 119) {
            EXPECT_EQ(q.pixelColor(119 - reach - 1, 20).lightness(), 0);
        } else {
            EXPECT_GT(q.pixelColor(0, 20).lightness(), 0);  // the widest box reaches across
        }
        // Columns 119 and 120, on either side of the edge, turn grey at every level.
        EXPECT_GT(q.pixelColor(119, 20).lightness(), 60);
        EXPECT_LT(q.pixelColor(120, 20).lightness(), 195);
        if (reach + 1 < 120) {
            EXPECT_EQ(q.pixelColor(120 + reach + 1, 20).lightness(), 255);
        }
        // Only the three rows below the sharp edge are filled, with the first results at levels
        // 0.05, 0.5 and 2; row < 4 keeps drawing inside the sheet.
        if (row < 4 && (c.level == 0.05 || c.level == 0.5 || c.level == 2))
            painter.drawImage(0, 40 * row++, q);
    }
    painter.end();
    EXPECT_FALSE(saveTestImage(sheet, QStringLiteral("image-extras/blurs.png")).isEmpty());
}

TEST_F(ImageExtrasTest, ClearOrientationRedrawsEachOrientationUpright) {
    // For each orientation the stored 3 x 2 bitmap carries a red marker where
    // the shown picture's top-left corner comes from and a blue one for its
    // top-right corner; cleared, both sit in those corners of an upright
    // bitmap.
    struct Case {
        const char* name;
        UIImageOrientation orientation;
        QPoint storedTopLeft;
        QPoint storedTopRight;
        QSize upright;
    } cases[] = {
        {"up", UIImageOrientation::up, QPoint(0, 0), QPoint(2, 0), QSize(3, 2)},
        {"down", UIImageOrientation::down, QPoint(2, 1), QPoint(0, 1), QSize(3, 2)},
        {"left", UIImageOrientation::left, QPoint(2, 0), QPoint(2, 1), QSize(2, 3)},
        {"right", UIImageOrientation::right, QPoint(0, 1), QPoint(0, 0), QSize(2, 3)},
        {"up mirrored", UIImageOrientation::upMirrored, QPoint(2, 0), QPoint(0, 0), QSize(3, 2)},
        {"down mirrored", UIImageOrientation::downMirrored, QPoint(0, 1), QPoint(2, 1), QSize(3, 2)},
        {"left mirrored", UIImageOrientation::leftMirrored, QPoint(0, 0), QPoint(0, 1), QSize(2, 3)},
        {"right mirrored", UIImageOrientation::rightMirrored, QPoint(2, 1), QPoint(2, 0), QSize(2, 3)},
    };
    QImage sheet(4 * 8, 4, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    int column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage stored(3, 2, QImage::Format_RGB32);  // no alpha: the format must survive
        stored.fill(Qt::white);
        stored.setPixelColor(c.storedTopLeft, Qt::red);
        stored.setPixelColor(c.storedTopRight, Qt::blue);
        // Scale 2 makes the 3 × 2 bitmap 1.5 × 1 points, a size the cleared image keeps.
        const UIImage source(stored, 2, c.orientation);
        const UIImage cleared = UIImageExtension::ClearOrientation(source);
        ASSERT_FALSE(cleared.isNull());
        EXPECT_EQ(cleared.imageOrientation(), UIImageOrientation::up);
        EXPECT_DOUBLE_EQ(cleared.scale(), 2);
        EXPECT_EQ(cleared.size(), source.size());
        const QImage& q = cleared.cgImage();
        // The quarter-turn orientations swap the bitmap's width and height, giving 2 × 3.
        ASSERT_EQ(q.size(), c.upright);
        EXPECT_EQ(q.format(), QImage::Format_RGB32);
        EXPECT_EQ(q.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(q.pixelColor(q.width() - 1, 0), QColor(Qt::blue));
        // The bottom-right pixel is white in every case, because only the two top corners' sources
        // carry markers.
        EXPECT_EQ(q.pixelColor(q.width() - 1, q.height() - 1), QColor(Qt::white));
        if (c.orientation == UIImageOrientation::up) {
            EXPECT_EQ(cleared, source);  // unchanged, not redrawn
        }
        // Each result is drawn into its own 4-pixel column of the sheet.
        QPainter(&sheet).drawImage(column, 0, q);
        column += 4;
    }
    // A null image stays null.
    EXPECT_TRUE(UIImageExtension::ClearOrientation(UIImage()).isNull());
    EXPECT_FALSE(
        saveTestImage(sheet.scaled(sheet.size() * 8), QStringLiteral("image-extras/orientations.png"))
            .isEmpty());
}

TEST_F(ImageExtrasTest, AnchorMovesWhileTheViewStaysPut) {
    struct Case {
        const char* name;
        CGAffineTransform transform;
        CGPoint anchor;
    } cases[] = {
        {"plain, to the top-left corner", CGAffineTransform::identity(), CGPoint(0, 0)},
        {"plain, to the bottom-right corner", CGAffineTransform::identity(), CGPoint(1, 1)},
        {"plain, off-centre", CGAffineTransform::identity(), CGPoint(0.25, 0.75)},
        {"turned a quarter", CGAffineTransform::makeRotation(M_PI / 2), CGPoint(0, 0)},
        {"doubled", CGAffineTransform::makeScale(2, 2), CGPoint(0.25, 1)},
        {"outside the bounds", CGAffineTransform::makeRotation(0.3), CGPoint(-1, 2)},
    };
    // Rotations leave tiny rounding errors, so points are compared within 1e-9.
    const auto near = [](CGPoint a, CGPoint b) {
        return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = UIView::create(CGRect(10, 20, 40, 30));
        view->setTransform(c.transform);
        const CGRect frame = view->frame();
        // The frame's bottom-right corner in the superview, taken before the anchor moves.
        const CGPoint corner = view->pointToSuperview(CGPoint(40, 30));
        // The view's position must shift to match the new anchor. That keeps the frame and the
        // drawn corner in place for plain, rotated, scaled and out-of-bounds anchors alike.
        UIImageExtension::setAnchorPoint(c.anchor, *view);
        EXPECT_EQ(view->layer()->anchorPoint(), c.anchor);
        EXPECT_TRUE(near(view->frame().origin, frame.origin));
        EXPECT_TRUE(near(CGPoint(view->frame().size.width, view->frame().size.height),
                         CGPoint(frame.size.width, frame.size.height)));
        EXPECT_TRUE(near(view->pointToSuperview(CGPoint(40, 30)), corner)) << "drawn where it was";
        UIImageExtension::setDefaultAnchorPointForView(*view);
        EXPECT_EQ(view->layer()->anchorPoint(), CGPoint(0.5, 0.5));
        EXPECT_TRUE(near(view->frame().origin, frame.origin));
    }

    // Turned after the move, the view turns about its new anchor: the
    // top-left corner stays where it is.
    auto view = UIView::create(CGRect(10, 20, 40, 30));
    UIImageExtension::setAnchorPoint(CGPoint(0, 0), *view);
    // center follows the anchor, so it now reads the top-left corner, (10, 20).
    EXPECT_EQ(view->center(), CGPoint(10, 20));
    view->setTransform(CGAffineTransform::makeRotation(M_PI / 2));
    EXPECT_TRUE(near(view->pointToSuperview(CGPoint(0, 0)), CGPoint(10, 20)));
    // Turned a quarter about (10, 20), the corners land at (10, 20), (10, 60), (-20, 20) and (-20,
    // 60). The frame then spans x -20 to 10 and y 20 to 60: origin (-20, 20), size 30 × 40.
    EXPECT_TRUE(near(view->frame().origin, CGPoint(-20, 20)));
    EXPECT_TRUE(near(CGPoint(view->frame().size.width, view->frame().size.height), CGPoint(30, 40)));
}
