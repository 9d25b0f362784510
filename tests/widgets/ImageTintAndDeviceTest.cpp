/*
 * Checks the image helpers that paint a plain colour, recolour an icon or pick a picture by screen
 * size, all of which read the shared main screen. The fixture resets that screen around each test,
 * because tests change its scale and size. `tintShadedIcon` gives a shaded source icon for the
 * tint tests. The tests compare pixel sizes against the screen scale, sample tinted pixels and
 * save a contact sheet. They also walk a table of screen heights through the name lookups.
 */
#include "platform/ui/UIGraphicsImageContext.h"
#include "platform/ui/UIScreen.h"
#include "tests/support/TestOutput.h"
#include "widgets/UIImageColor.h"
#include "widgets/UIImageDevice.h"
#include "widgets/UIImageExtension.h"

#include <gtest/gtest.h>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace {

class ImageTintAndDeviceTest : public ::testing::Test {
protected:
    // Resetting in both SetUp and TearDown stops a scale or size set by one test from reaching the
    // next test, since `mainScreen()` is shared.
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }
    void TearDown() override { UIScreen::mainScreen().resetToDefault(); }
};

// A 20 pt round icon shaded from black (left) to white (right) on a clear
// ground, at scale 2.
UIImage tintShadedIcon() {
    // The context is 20×20 points, not opaque, at scale 2, so the image is 40×40 pixels. The
    // ellipse is inset 2 pt, so pixel (1,1) stays transparent, which the tint test relies on.
    UIGraphicsImageContext context(CGSize(20, 20), false, 2);
    QPainter& p = context.painter();
    QLinearGradient shade(0, 0, 20, 0);
    shade.setColorAt(0, Qt::black);
    shade.setColorAt(1, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QRectF(2, 2, 16, 16));
    return context.image();
}

}  // namespace

TEST_F(ImageTintAndDeviceTest, SizesAndScales) {
    // The outputs follow the screen scale of 3, not the icon's scale of 2. A 20 pt icon gives
    // 60×60 pixels, a 10×4 colour gives 30×12, and the default one-point colour gives 3×3.
    UIScreen::mainScreen().setScale(3);
    const UIImage icon = tintShadedIcon();
    struct Case {
        const char* name;
        UIImage image;
        QSize pixels;
    } cases[] = {
        {"a colour of a size", UIImageColor::imageFromContextWithColor(UIColor::redColor(), CGSize(10, 4)),
         QSize(30, 12)},
        {"a colour of one point", UIImageColor::imageFromContextWithColor(UIColor::redColor()), QSize(3, 3)},
        {"a tint at the icon's size", UIImageColor::imageWithTintColor(icon, UIColor::redColor()),
         QSize(60, 60)},
        {"an overlay tint", UIImageColor::imageWithGradientTintColor(icon, UIColor::redColor()),
         QSize(60, 60)},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.image.isNull()) << c.name;
        EXPECT_EQ(c.image.cgImage().size(), c.pixels) << c.name;
        EXPECT_DOUBLE_EQ(c.image.scale(), 3) << c.name;
    }
    // A null source image gives a null tinted image.
    EXPECT_TRUE(UIImageColor::imageWithTintColor(UIImage(), UIColor::redColor()).isNull());
}

TEST_F(ImageTintAndDeviceTest, SilhouetteAndOverlayTints) {
    // Scale 2 makes both tinted results 40×40 pixels, the same as the icon, so the sheet holds
    // three 40-pixel tiles side by side.
    UIScreen::mainScreen().setScale(2);
    // The colour is given as 8-bit components over 255. The pixel checks allow ±2 for rounding.
    const UIColor tint = UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0);
    const UIImage icon = tintShadedIcon();
    const QImage flat = UIImageColor::imageWithTintColor(icon, tint).cgImage();
    const QImage shaded = UIImageColor::imageWithGradientTintColor(icon, tint).cgImage();
    QImage sheet(40 * 3, 40, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(200, 220, 200));
    {
        QPainter p(&sheet);
        p.drawImage(0, 0, icon.cgImage());
        p.drawImage(40, 0, flat);
        p.drawImage(80, 0, shaded);
    }
    // The sheet is enlarged fourfold for viewing. The test only asserts that the save returned a
    // non-empty path.
    EXPECT_FALSE(
        saveTestImage(sheet.scaled(sheet.size() * 4), QStringLiteral("image-tint/tints.png")).isEmpty());

    // Outside the round icon both stay clear.
    for (const QImage* q : {&flat, &shaded}) EXPECT_EQ(q->pixelColor(1, 1).alpha(), 0);
    // The silhouette is the tint all over, dark or light underneath.
    for (const QPoint at : {QPoint(10, 20), QPoint(20, 20), QPoint(30, 20)}) {
        // Pixels 10, 20 and 30 on row 20 lie inside the circle, which spans pixels 4 to 36. They
        // run from the dark left to the light right, yet each must be the opaque tint.
        const QColor c = flat.pixelColor(at);
        EXPECT_EQ(c.alpha(), 255);
        EXPECT_NEAR(c.red(), 227, 2);
        EXPECT_NEAR(c.green(), 88, 2);
        EXPECT_NEAR(c.blue(), 80, 2);
    }
    // The overlay keeps the shading: darker where the icon is dark, lighter
    // where it is light, and reddish throughout.
    const QColor dark = shaded.pixelColor(8, 20), light = shaded.pixelColor(32, 20);
    // Pixels 8 and 32 sit near the black and white ends of the gradient. The overlay must keep a
    // lightness gap of more than 40 between them.
    EXPECT_EQ(dark.alpha(), 255);
    EXPECT_LT(dark.lightness() + 40, light.lightness());
    EXPECT_GT(light.red(), light.blue());
    EXPECT_GT(dark.red(), dark.blue());
}

// The width stays 320, so only the height picks the names. 568 gives the "-568h" launch name and
// "_ip5", 667 gives "_ip6", and 736 and 414 give "_ip6p". Any other height gives the base names.
TEST_F(ImageTintAndDeviceTest, NamesByScreenHeight) {
    struct Case {
        CGFloat height;
        const char* launch;
        const char* device;
    } cases[] = {
        {568, "LaunchImage-700-568h", "tab_ip5"}, {667, "LaunchImage-700", "tab_ip6"},
        {736, "LaunchImage-700", "tab_ip6p"},     {414, "LaunchImage-700", "tab_ip6p"},
        {480, "LaunchImage-700", "tab"},          {812, "LaunchImage-700", "tab"},
    };
    for (const auto& c : cases) {
        UIScreen::mainScreen().setSize(CGSize(320, c.height));
        EXPECT_EQ(UIImageDevice::launchImageName(), QString::fromUtf8(c.launch)) << c.height;
        EXPECT_EQ(UIImageDevice::deviceImageName(QStringLiteral("tab")), QString::fromUtf8(c.device))
            << c.height;
        // Our launch pictures: the tall one is 568 pt high.
        EXPECT_EQ(UIImageDevice::launchImage().size().height, c.height == 568 ? 568 : 480) << c.height;
    }
    // No "QQ_ip6": the plain picture.
    UIScreen::mainScreen().setSize(CGSize(375, 667));
    EXPECT_TRUE(UIImageDevice::deviceImageNamed(QStringLiteral("QQ")) ==
                UIImage::imageNamed(QStringLiteral("QQ")));
    // When neither the device-specific nor the plain picture exists, the result is null.
    EXPECT_TRUE(UIImageDevice::deviceImageNamed(QStringLiteral("no-such-picture")).isNull());

    // The caps are those of the existing stretchable factory, truncated.
    struct Caps {
        double left, top;
    } caps[] = {{0.5, 0.5}, {0.3, 0.7}, {0, 0}};
    // Each pair of cap fractions, including 0, must produce the same cap insets as
    // `UIImageExtension`'s factory does for the same fractions.
    for (const auto& c : caps) {
        const UIImage mine = UIImageDevice::resizeWithImageName(QStringLiteral("QQ"), c.left, c.top);
        ASSERT_FALSE(mine.isNull());
        EXPECT_EQ(
            mine.capInsets(),
            UIImageExtension::resizableImageWithImageName(QStringLiteral("QQ"), c.left, c.top).capInsets());
    }
    // With no fractions given, the caps must equal those of `resizedImage`.
    EXPECT_EQ(UIImageDevice::resizeWithImageName(QStringLiteral("QQ")).capInsets(),
              UIImageExtension::resizedImage(QStringLiteral("QQ")).capInsets());
}
