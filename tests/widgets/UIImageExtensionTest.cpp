/*
 * Tests the UIImageExtension picture helpers and how they save to the photo album. The image tests
 * read the pixel size, the scale, sampled pixel colours and cap insets of each helper's result.
 * ImageHelpersTest resets the main screen before and after each test, because some tests switch it
 * to scale 3. AlbumSavingTest installs a fake assets library as the shared one, and uses virtual
 * time to show that the save callbacks run only when queued work is run and never inside the call.
 * Named pictures come from the resources, or from a temporary folder set through Settings.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeAssetsLibrary.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIGraphicsImageContext.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace {

// A picture of `size` points at `scale`, one colour, for the factories to work on.
UIImage solidTestPicture(CGSize size, const UIColor& color, CGFloat scale = 2) {
    // The bitmap is points times scale, so the default 40 x 20 pt picture at scale 2 is 80 x 40
    // pixels. The helpers below start from these pixel sizes.
    UIGraphicsImageContext context(size, false, scale);
    context.fillRect(CGRect(0, 0, size.width, size.height), color);
    return context.image();
}

// Coordinates are bitmap pixels, not points: at scale 2 the point (10, 5) is the pixel (20, 10).
QColor pixelOfImage(const UIImage& image, int x, int y) {
    return image.cgImage().pixelColor(x, y);
}

// Colours compared channel by channel within a small tolerance (smoothing).
::testing::AssertionResult nearImageColor(const QColor& actual, const QColor& expected, int tolerance = 3) {
    // d is the largest gap in any channel. For example, 130 red against 128 red with the other
    // channels equal gives d = 2, which passes the default tolerance of 3.
    const int d =
        std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                  std::abs(actual.blue() - expected.blue()), std::abs(actual.alpha() - expected.alpha())});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    // Both colours are printed as #AARRGGBB, so the failing channel can be read from the message.
    return ::testing::AssertionFailure() << "got " << actual.name(QColor::HexArgb).toStdString()
                                         << ", expected " << expected.name(QColor::HexArgb).toStdString();
}

class ImageHelpersTest : public ::testing::Test {
protected:
    // Tests call setScale(3). Resetting in both SetUp and TearDown means no test here, or in any
    // later suite, inherits that scale.
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }
    void TearDown() override { UIScreen::mainScreen().resetToDefault(); }
};

}  // namespace

// Expected pixel sizes at screen scale 2. imageWithColor is a 100 pt square, so 200 pixels. A
// scaleImage factor of 0.5 halves the 80 x 40 source to 40 x 20 pixels. reSizeImage to 30 x 10 pt
// gives 60 x 20 pixels. The overlap is drawn at scale 1, so its size is the 40 x 20 pt of the
// source. The circle adds the border of 3 on each side: 46 x 26 pt, which is 92 x 52 pixels.
TEST_F(ImageHelpersTest, PixelSizesAtScreenScaleTwo) {
    const UIImage source = solidTestPicture(CGSize(40, 20), palette::accent());
    auto tallView = UIView::create(CGRect(0, 0, 375, 1000));  // taller than the screen, in no window
    struct Case {
        const char* name;
        UIImage image;
        int pixelWidth, pixelHeight;
        CGFloat scale;
    } cases[] = {
        {"imageWithColor", UIImageExtension::imageWithColor(palette::accent()), 200, 200, 2},
        {"Image1PxWithColor", UIImageExtension::Image1PxWithColor(palette::accent()), 1, 1, 1},
        {"scaleImage 0.5", UIImageExtension::scaleImage(source, 0.5f), 40, 20, 2},
        {"scaleImage 2", UIImageExtension::scaleImage(source, 2.0f), 160, 80, 2},
        // 55 x 0.45f is a hair under 24.75 pt; the context rounds its pixels up.
        {"scaleWithImageName", UIImageExtension::scaleWithImageName(QStringLiteral("QQ"), 0.45f), 50, 50, 2},
        {"reSizeImage", UIImageExtension::reSizeImage(source, CGSize(30, 10)), 60, 20, 2},
        {"reSizeWithImageName", UIImageExtension::reSizeWithImageName(QStringLiteral("QQ"), CGSize(20, 10)),
         40, 20, 2},
        {"captureView", UIImageExtension::captureView(*tallView), 750, 2000, 2},
        {"overlap", UIImageExtension::overlapBottomImage(source, source, 0.5), 40, 20, 1},
        {"circle", UIImageExtension::circleImageWithImage(source, 3, palette::accent()), 92, 52, 2},
    };
    // ASSERT stops at a null image, so the size checks never read an empty bitmap.
    for (const auto& c : cases) {
        ASSERT_FALSE(c.image.isNull()) << c.name;
        EXPECT_EQ(c.image.cgImage().width(), c.pixelWidth) << c.name;
        EXPECT_EQ(c.image.cgImage().height(), c.pixelHeight) << c.name;
        EXPECT_DOUBLE_EQ(c.image.scale(), c.scale) << c.name;
    }
    // On a 3x screen a one-pixel image stays one pixel.
    UIScreen::mainScreen().setScale(3);
    // The 1 x 1 image ignores the screen scale. imageWithColor follows it: 100 pt at scale 3 is
    // 300 pixels.
    EXPECT_EQ(UIImageExtension::Image1PxWithColor(palette::accent()).cgImage().size(), QSize(1, 1));
    EXPECT_EQ(UIImageExtension::imageWithColor(palette::accent()).cgImage().size(), QSize(300, 300));
}

// A named picture resized again for the same size and screen is the same
// pixels; another size, another screen scale or a picture too large to keep
// is drawn anew.
TEST_F(ImageHelpersTest, NamedPicturesResizedAgainAreKeptWhileSmall) {
    const QString name = QStringLiteral("QQ");
    // Equal cache keys mean the helper returned the kept bitmap instead of drawing a new one.
    const auto key = [](const UIImage& image) { return image.cgImage().cacheKey(); };
    const UIImage scaled = UIImageExtension::scaleWithImageName(name, 0.45f);
    EXPECT_EQ(key(UIImageExtension::scaleWithImageName(name, 0.45f)), key(scaled));
    const UIImage sized = UIImageExtension::reSizeWithImageName(name, CGSize(20, 10));
    // The same name with another operation and size must not reuse the scaled picture.
    EXPECT_NE(key(sized), key(scaled));
    EXPECT_EQ(key(UIImageExtension::reSizeWithImageName(name, CGSize(20, 10))), key(sized));

    // At scale 3 the same name and size must be drawn again, giving 20 x 10 pt as 60 x 30 pixels.
    UIScreen::mainScreen().setScale(3);
    const UIImage atThree = UIImageExtension::reSizeWithImageName(name, CGSize(20, 10));
    EXPECT_NE(key(atThree), key(sized));
    EXPECT_EQ(atThree.cgImage().size(), QSize(60, 30));

    // 400 x 400 pt at scale 3 is 1200 x 1200 pixels. A second call returns a new key, so a picture
    // this large is not kept.
    const UIImage large = UIImageExtension::reSizeWithImageName(name, CGSize(400, 400));
    EXPECT_EQ(large.cgImage().size(), QSize(1200, 1200));
    EXPECT_NE(key(UIImageExtension::reSizeWithImageName(name, CGSize(400, 400))), key(large));
}

TEST_F(ImageHelpersTest, ColourImagesKeepTheColoursAlpha) {
    // Alpha 0.5 times 255 is 127.5, so the test accepts 128 within a tolerance of 2.
    const UIImage image = UIImageExtension::Image1PxWithColor(UIColor::colorWithRed(1, 0, 0, 0.5));
    EXPECT_TRUE(nearImageColor(pixelOfImage(image, 0, 0), QColor(255, 0, 0, 128), 2));
    const UIImage big = UIImageExtension::imageWithColor(palette::accent());
    // Pixel (199, 199) is the last one of the 200 x 200 image. An exact match there shows the fill
    // covers the whole square.
    EXPECT_TRUE(nearImageColor(pixelOfImage(big, 199, 199), palette::accent().toQColor(), 0));
    // No colour: transparent, not black.
    EXPECT_EQ(pixelOfImage(UIImageExtension::imageWithColor(UIColor()), 5, 5).alpha(), 0);
    EXPECT_EQ(pixelOfImage(UIImageExtension::Image1PxWithColor(UIColor()), 0, 0).alpha(), 0);
}

TEST_F(ImageHelpersTest, MissingNamesGiveNoImageAndNoCrash) {
    // The name has no resource behind it, so every lookup below has nothing to load.
    const QString missing = QStringLiteral("没有这张图");
    EXPECT_TRUE(UIImageExtension::imageWithName(missing).isNull());
    EXPECT_TRUE(UIImageExtension::resizedImage(missing).isNull());
    EXPECT_TRUE(UIImageExtension::scaleWithImageName(missing, 0.5f).isNull());
    EXPECT_TRUE(UIImageExtension::reSizeWithImageName(missing, CGSize(10, 10)).isNull());
    // Null inputs to the drawing helpers must also give a null image rather than an empty canvas.
    EXPECT_TRUE(UIImageExtension::circleImageWithImage(UIImage(), 2, palette::accent()).isNull());
    EXPECT_TRUE(UIImageExtension::overlapBottomImage(UIImage(), UIImage(), 1).isNull());
}

// resizedImage sets the left and top caps to half the picture's point size, cut to a whole number.
// For 50 x 22 pixels at @2x, which is 25 x 11 pt, that gives 12.5 and 5.5, stored as 12 and 5. The
// 2 x 2 dot is 1 x 1 pt, so its caps are 0.
TEST_F(ImageHelpersTest, ResizedImageCapsAreHalfTheSizeTruncated) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Named pictures are looked up in this temporary folder for the length of the test.
    // Settings::reset at the end undoes it.
    Settings::set(QStringLiteral("bundle.resources"), dir.path());
    struct Case {
        const char* file;
        QSize pixels;
        int leftCap, topCap;
    } cases[] = {
        {"bar25x11@2x.png", {50, 22}, 12, 5},
        {"even@2x.png", {40, 20}, 10, 5},
        {"dot@2x.png", {2, 2}, 0, 0},
    };
    for (const auto& c : cases) {
        QImage bitmap(c.pixels, QImage::Format_ARGB32);
        bitmap.fill(Qt::red);
        ASSERT_TRUE(bitmap.save(dir.filePath(QString::fromUtf8(c.file))));
        // The name passed to the helper is the file name before '@', for example "bar25x11". The
        // @2x suffix then sets the scale to 2.
        const QString name = QString::fromUtf8(c.file).section(u'@', 0, 0);
        const UIImage image = UIImageExtension::resizedImage(name);
        ASSERT_FALSE(image.isNull()) << c.file;
        EXPECT_DOUBLE_EQ(image.capInsets().left, c.leftCap) << c.file;
        EXPECT_DOUBLE_EQ(image.capInsets().top, c.topCap) << c.file;
    }
    Settings::reset();
}

TEST_F(ImageHelpersTest, ResizableByRatiosTruncatesTheCaps) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Settings::set(QStringLiteral("bundle.resources"), dir.path());
    QImage bitmap(QSize(50, 22), QImage::Format_ARGB32);  // 25 x 11 pt
    bitmap.fill(Qt::red);
    ASSERT_TRUE(bitmap.save(dir.filePath(QStringLiteral("pill@2x.png"))));
    struct Case {
        double left, top;
        int leftCap, topCap;
    } cases[] = {
        {0.5, 0.5, 12, 5},  // 12.5 and 5.5 truncated
        {0.3, 0.9, 7, 9},   // 7.5 and 9.9
        {0.0, 0.0, 0, 0},
    };
    for (const auto& c : cases) {
        // The caps are the ratios times the 25 x 11 pt size, cut to whole numbers.
        const UIImage image = UIImageExtension::resizableImageWithImageName("pill", c.left, c.top);
        ASSERT_FALSE(image.isNull());
        EXPECT_DOUBLE_EQ(image.capInsets().left, c.leftCap) << c.left;
        EXPECT_DOUBLE_EQ(image.capInsets().top, c.topCap) << c.top;
    }
    // With no ratios given, the caps match resizedImage, which is half the size.
    EXPECT_EQ(UIImageExtension::resizableImageWithImageName("pill").capInsets(),
              UIImageExtension::resizedImage("pill").capInsets());
    EXPECT_TRUE(UIImageExtension::resizableImageWithImageName("no-such-picture").isNull());
    Settings::reset();
}

// A 10 x 10 pt source at scale 2, stretched to 100 x 10 pt, becomes 200 x 20 pixels. The colour
// boundary moves from pixel 10 to pixel 100.
TEST_F(ImageHelpersTest, ReSizeStretchesToAnotherAspect) {
    // Left half red, right half blue: stretched wide, the halves stay halves.
    UIGraphicsImageContext context(CGSize(10, 10), false, 2);
    context.fillRect(CGRect(0, 0, 5, 10), UIColor::redColor());
    context.fillRect(CGRect(5, 0, 5, 10), UIColor::blueColor());
    const UIImage wide = UIImageExtension::reSizeImage(context.image(), CGSize(100, 10));
    ASSERT_EQ(wide.cgImage().size(), QSize(200, 20));
    // Pixels 90 and 110 sit ten pixels either side of the new boundary. The default tolerance
    // allows for smoothing at the edge.
    EXPECT_TRUE(nearImageColor(pixelOfImage(wide, 90, 10), Qt::red));
    EXPECT_TRUE(nearImageColor(pixelOfImage(wide, 110, 10), Qt::blue));
    // Pixel (199, 19) is the bottom-right corner, so the stretch reaches the far edge.
    EXPECT_TRUE(nearImageColor(pixelOfImage(wide, 199, 19), Qt::blue));
}

TEST_F(ImageHelpersTest, CaptureViewDrawsAllOfATallViewOutsideAWindow) {
    auto tall = UIView::create(CGRect(0, 0, 100, 1200));
    tall->setBackgroundColor(palette::pageBackground());
    auto foot = UIView::create(CGRect(0, 1100, 100, 100));
    foot->setBackgroundColor(palette::accent());
    tall->addSubview(foot);
    const UIImage shot = UIImageExtension::captureView(*tall);
    // 100 x 1200 pt at scale 2 is 200 x 2400 pixels, even though the view has no window.
    ASSERT_EQ(shot.cgImage().size(), QSize(200, 2400));
    EXPECT_EQ(shot.size().height, 1200);
    EXPECT_TRUE(nearImageColor(pixelOfImage(shot, 100, 10), palette::pageBackground().toQColor(), 0));
    // The foot covers 1100 to 1200 pt, which is pixels 2200 to 2400, so pixel row 2390 falls
    // inside it.
    EXPECT_TRUE(nearImageColor(pixelOfImage(shot, 100, 2390), palette::accent().toQColor(), 0));
}

TEST_F(ImageHelpersTest, RingedAvatarFromATallImage) {
    // 40 x 60 pt: the circle follows the width, the lower canvas stays empty.
    const UIImage photo = UIImageExtension::imageWithName(QStringLiteral("PlaceHolderImage"));
    ASSERT_FALSE(photo.isNull());
    // A 40 x 60 pt source makes the avatar taller than wide. The circle takes its diameter from
    // the width.
    const UIImage tall = UIImageExtension::reSizeImage(photo, CGSize(40, 60));
    const CGFloat border = 4;
    const UIImage avatar = UIImageExtension::circleImageWithImage(tall, border, palette::accent());
    saveTestImage(avatar.cgImage(), QStringLiteral("ringed_avatar_tall.png"));
    // Border 4 on each side: 40 + 8 by 60 + 8 pt.
    ASSERT_EQ(avatar.size().width, 48);
    ASSERT_EQ(avatar.size().height, 68);
    // The circle spans 48 pt, so its radius is 24 pt, or 48 pixels. The ring is 4 pt, or 8 pixels,
    // wide, which leaves an inner radius of 40 pixels.
    const int r = 48;  // radius in pixels (24 pt at 2x)
    const QColor ring = palette::accent().toQColor();
    const QColor inside = pixelOfImage(UIImageExtension::reSizeImage(photo, CGSize(40, 60)), 40, 20);
    // Each ring sample is 3 to 4 pixels in from the circle's edge, inside the 8-pixel ring.
    EXPECT_TRUE(nearImageColor(pixelOfImage(avatar, r, 3), ring)) << "ring at the top";
    EXPECT_TRUE(nearImageColor(pixelOfImage(avatar, 3, r), ring)) << "ring at the left";
    EXPECT_TRUE(nearImageColor(pixelOfImage(avatar, 2 * r - 4, r), ring)) << "ring at the right";
    EXPECT_TRUE(nearImageColor(pixelOfImage(avatar, r, 2 * r - 4), ring))
        << "ring at the bottom of the circle";
    // The point (16, 28) is about 37.7 pixels from the centre (48, 48), just inside the 40-pixel
    // picture area. The loose tolerance of 40 allows for the picture being shifted and smoothed.
    EXPECT_TRUE(nearImageColor(pixelOfImage(avatar, r - 32, 28), inside, 40)) << "the picture inside";
    EXPECT_EQ(pixelOfImage(avatar, 0, 0).alpha(), 0) << "corner";
    // Pixel row 106 lies below the circle's bottom at row 96 but still inside the canvas.
    EXPECT_EQ(pixelOfImage(avatar, r, 2 * r + 10).alpha(), 0) << "below the circle";
    // The canvas is 68 pt, which is 136 pixels tall, so pixel row 135 is its last row.
    EXPECT_EQ(pixelOfImage(avatar, r, 135).alpha(), 0) << "bottom of the canvas";
}

TEST_F(ImageHelpersTest, OverlapBlendsTheTopAtItsAlpha) {
    const UIImage bottom = solidTestPicture(CGSize(40, 20), UIColor::redColor(), 2);
    // The top is blue on its left half, clear on its right half.
    UIGraphicsImageContext context(CGSize(40, 20), false, 2);
    context.fillRect(CGRect(0, 0, 20, 20), UIColor::blueColor());
    const UIImage top = context.image();
    struct Case {
        double alpha;
        QColor left, right;
    } cases[] = {
        {0, QColor(255, 0, 0), QColor(255, 0, 0)},
        {0.5, QColor(128, 0, 127), QColor(255, 0, 0)},
        {1, QColor(0, 0, 255), QColor(255, 0, 0)},
    };
    for (const auto& c : cases) {
        const UIImage result = UIImageExtension::overlapBottomImage(bottom, top, c.alpha);
        ASSERT_EQ(result.cgImage().size(), QSize(40, 20)) << c.alpha;
        // The result is at scale 1 and 40 pixels wide, so x = 5 is in the blue half of the top and
        // x = 35 is in the clear half.
        EXPECT_TRUE(nearImageColor(pixelOfImage(result, 5, 10), c.left)) << c.alpha;
        EXPECT_TRUE(nearImageColor(pixelOfImage(result, 35, 10), c.right)) << c.alpha;
        if (c.alpha == 0.5)
            saveTestImage(result.cgImage().scaled(160, 80), QStringLiteral("overlap_alpha_half.png"));
    }
}

TEST_F(ImageHelpersTest, StretchedOnePixelBar) {
    // A hairline bar as the banner and the settings cells make it.
    auto canvas = UIView::create(CGRect(0, 0, 200, 40));
    canvas->setBackgroundColor(UIColor::whiteColor());
    auto bar = UIImageView::createWithImage(UIImageExtension::Image1PxWithColor(palette::outline()));
    bar->setFrame(CGRect(10, 18, 180, 4));
    canvas->addSubview(bar);
    // At scale 2 the canvas is 400 x 80 pixels. The bar runs over pixels 20 to 380 across and 36
    // to 44 down.
    const QImage shot = view_snapshot::render(*canvas, 2);
    saveTestImage(shot, QStringLiteral("stretched_1px_bar.png"));
    const QColor grey = palette::outline().toQColor();
    // Samples near both ends and in the middle must be the exact outline colour, showing the
    // 1-pixel image stretches without fading.
    for (int x : {22, 200, 378}) EXPECT_TRUE(nearImageColor(shot.pixelColor(x, 40), grey, 0)) << x;
    // Pixel row 34 is just above the bar and pixel column 10 is just left of it, so both stay
    // white.
    EXPECT_TRUE(nearImageColor(shot.pixelColor(200, 34), Qt::white));
    EXPECT_TRUE(nearImageColor(shot.pixelColor(10, 40), Qt::white));
}

namespace {

class AlbumSavingTest : public ::testing::Test {
protected:
    // The helper saves through the shared library, so the fake must be installed before each test
    // and removed after it.
    void SetUp() override { ALAssetsLibrary::setShared(album); }
    void TearDown() override { ALAssetsLibrary::setShared(nullptr); }
    // With virtual time, queued callbacks wait until runUntilIdle.
    VirtualTime time;
    // writtenOrientations records each write the fake is asked for.
    std::shared_ptr<FakeAssetsLibrary> album = std::make_shared<FakeAssetsLibrary>();
};

}  // namespace

// One callback at most runs, and only after queued work runs. A failure with no failure callback
// runs nothing, not even the completion.
TEST_F(AlbumSavingTest, ExactlyOneCallbackRunsLaterAndOnlyWhenGiven) {
    const UIImage picture = solidTestPicture(CGSize(10, 10), palette::accent());
    struct Case {
        const char* name;
        bool fails, giveComplete, giveFail;
        int completes, failures;
    } cases[] = {
        {"success", false, true, true, 1, 0},
        {"failure", true, true, true, 0, 1},
        {"success, no callbacks", false, false, false, 0, 0},
        {"failure, no callbacks", true, false, false, 0, 0},
        {"failure, only completion", true, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The write error is set for every case, so a failure case never carries over into the
        // next success.
        album->setWriteError(c.fails ? std::optional<Error>(ALAssetsLibrary::deniedError()) : std::nullopt);
        const auto writesBefore = album->writtenOrientations.size();
        int completes = 0, failures = 0;
        UIImageExtension::savedPhotosAlbum(
            picture, c.giveComplete ? std::function<void()>([&] { ++completes; }) : nullptr,
            c.giveFail ? std::function<void()>([&] { ++failures; }) : nullptr);
        EXPECT_EQ(completes + failures, 0) << c.name << ": never inside the call";
        VirtualTime::runUntilIdle();
        EXPECT_EQ(completes, c.completes) << c.name;
        EXPECT_EQ(failures, c.failures) << c.name;
        // The write is asked for in every case, including when no callbacks are given.
        EXPECT_EQ(album->writtenOrientations.size(), writesBefore + 1)
            << c.name << ": the write was asked for";
    }
}

// A null image still reports failure, later rather than inside the call. With no callbacks it must
// just not crash.
TEST_F(AlbumSavingTest, NoImageFailsLater) {
    int failures = 0;
    UIImageExtension::savedPhotosAlbum(UIImage(), nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 0);
    VirtualTime::runUntilIdle();
    EXPECT_EQ(failures, 1);
    UIImageExtension::savedPhotosAlbum(UIImage(), nullptr, nullptr);
    VirtualTime::runUntilIdle();
}

TEST_F(AlbumSavingTest, TheWriteKeepsHowThePictureIsTurned) {
    const QImage bitmap = solidTestPicture(CGSize(6, 4), palette::accent()).cgImage();
    struct Case {
        UIImageOrientation image;
        ALAssetOrientation written;
    } cases[] = {
        {UIImageOrientation::up, ALAssetOrientation::up},
        {UIImageOrientation::down, ALAssetOrientation::down},
        {UIImageOrientation::left, ALAssetOrientation::left},
        {UIImageOrientation::right, ALAssetOrientation::right},
        {UIImageOrientation::rightMirrored, ALAssetOrientation::rightMirrored},
    };
    for (const auto& c : cases) {
        // Scale 1 with the case's orientation. The written asset must carry the matching
        // ALAssetOrientation.
        UIImageExtension::savedPhotosAlbum(UIImage(bitmap, 1, c.image), nullptr, nullptr);
        VirtualTime::runUntilIdle();
        ASSERT_FALSE(album->writtenOrientations.isEmpty());
        EXPECT_EQ(album->writtenOrientations.back(), c.written) << int(c.image);
    }
}
