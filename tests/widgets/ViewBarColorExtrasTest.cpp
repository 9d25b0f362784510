/*
 * Table-driven checks for small extension helpers: parsing hex colours, seeded random colours,
 * dumping a view tree, drawing a gradient, building bar button items and launching the app window.
 * Each test stands alone. The random-colour test seeds the shared generator before each draw, and
 * the window test resets the shared screen and status bar state before it starts.
 */
#include "platform/foundation/Random.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/UIBarButtonItemTinted.h"
#include "widgets/UIColorHex.h"
#include "widgets/UIColorRandom.h"
#include "widgets/UIImageColor.h"
#include "widgets/UIImageExtension.h"
#include "widgets/UIViewExtension.h"
#include "widgets/UIWindowLaunch.h"

#include <gtest/gtest.h>
#include <QtGui/QPainter>

// Exactly six hex digits in either case parse, and anything after the first six is ignored. Fewer
// digits, a leading '#', a non-hex letter, a minus sign or a space each give a nil colour.
TEST(ColorExtrasTest, HexTextTable) {
    struct Case {
        const char* text;
        bool valid;
        int red, green, blue;
    } cases[] = {
        {"e35850", true, 0xe3, 0x58, 0x50},
        {"E35850", true, 0xe3, 0x58, 0x50},
        {"e35850ff", true, 0xe3, 0x58, 0x50},  // only the first six count
        {"000000", true, 0, 0, 0},
        {"e3585", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"#e35850", false, 0, 0, 0},
        {"zz5850", false, 0, 0, 0},
        {"e3-850", false, 0, 0, 0},
        {"e3 850", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const UIColor color = UIColorHex::colorWithHexColorString(QString::fromUtf8(c.text), 0.4);
        ASSERT_EQ(!color.isNil(), c.valid) << c.text;
        if (!c.valid) continue;
        // Components are fractions of 255, so 0xe3 = 227 parses to a red of 227/255.
        EXPECT_NEAR(color.red() * 255, c.red, 1e-3) << c.text;
        EXPECT_NEAR(color.green() * 255, c.green, 1e-3) << c.text;
        EXPECT_NEAR(color.blue() * 255, c.blue, 1e-3) << c.text;
        EXPECT_NEAR(color.alpha(), 0.4, 1e-6) << c.text;
        // With no alpha argument the colour is fully opaque.
        EXPECT_DOUBLE_EQ(UIColorHex::colorWithHexColorString(QString::fromUtf8(c.text)).alpha(), 1) << c.text;
    }
}

TEST(ColorExtrasTest, RandomColourRepeatsWithTheSeed) {
    const auto draw = [] {
        std::vector<UIColor> colors;
        for (int i = 0; i < 4; ++i) colors.push_back(UIColorRandom::randomColor());
        return colors;
    };
    // Seeding the shared Random with the same value twice must replay the same four colours.
    Random::shared().seed(20261213);
    const auto first = draw();
    Random::shared().seed(20261213);
    const auto again = draw();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], again[i]) << i;
        EXPECT_DOUBLE_EQ(first[i].alpha(), 1);
        for (double v : {first[i].red(), first[i].green(), first[i].blue()}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 1);
        }
    }
    // The first two colours differ, so the generator moves on between calls.
    EXPECT_NE(first[0], first[1]);
}

// dumpView appends to the text it is given, one line per view in pre-order. Each line starts with
// "--" repeated once per level of depth, then the depth in a two-wide bracket, and ends with the
// class name.
TEST(ViewExtrasTest, DumpNamesEachViewByDepth) {
    auto root = UIView::create(CGRect(0, 0, 100, 100));
    auto label = UILabel::create(CGRect());
    auto box = UIView::create(CGRect());
    auto image = UIImageView::create(CGRect());
    root->addSubview(label);
    root->addSubview(box);
    box->addSubview(image);
    QString out = QStringLiteral("before\n");
    UIViewExtension::dumpView(*root, 0, out);
    // SkipEmptyParts drops the empty piece after the final newline, which leaves "before" plus
    // four views.
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    struct Case {
        int line;
        const char* prefix;
        const char* classPart;
    } cases[] = {
        {1, "[ 0] ", "UIView"},
        {2, "--[ 1] ", "UILabel"},
        {3, "--[ 1] ", "UIView"},
        {4, "----[ 2] ", "UIImageView"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(lines[c.line].startsWith(QString::fromUtf8(c.prefix))) << lines[c.line].toStdString();
        EXPECT_TRUE(lines[c.line].endsWith(QString::fromUtf8(c.classPart))) << lines[c.line].toStdString();
    }
    EXPECT_EQ(lines[0], QStringLiteral("before"));
    QString deep;
    UIViewExtension::dumpView(*image, 12, deep);
    // A starting depth of 12 gives 24 dashes and "[12] ".
    EXPECT_TRUE(deep.startsWith(QStringLiteral("--").repeated(12) + QStringLiteral("[12] ")))
        << deep.toStdString();
}

// The rect spans y 10 to 100, so four evenly spaced colours fall at the top (10), a third down
// (40), two thirds down (70) and the last row (99). Pixels outside the rect stay black.
TEST(ViewExtrasTest, GradientThroughFourColoursOneGrey) {
    QImage canvas(60, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.setOpacity(1);
        const std::vector<UIColor> colors = {UIColor::redColor(), UIColor::colorWithWhite(0.5),
                                             UIColor::blueColor(), UIColor::greenColor()};
        UIViewExtension::_drawGradientColor(painter, CGRect(10, 10, 40, 90), 0, colors);
        // The state is restored: this fill is not clipped.
        painter.fillRect(QRect(0, 0, 4, 4), Qt::white);
    }
    // A copy scaled up four times is saved to look at, and a non-empty result is expected.
    EXPECT_FALSE(saveTestImage(canvas.scaled(canvas.size() * 4), QStringLiteral("view-extras/gradient.png"))
                     .isEmpty());
    struct Case {
        const char* region;
        QPoint at;
        QColor expected;
    } cases[] = {
        {"top: red", QPoint(30, 10), QColor(254, 1, 1)},
        {"a third down: the grey", QPoint(30, 40), QColor(128, 128, 128)},
        {"two thirds down: blue", QPoint(30, 70), QColor(0, 0, 255)},
        {"bottom: green", QPoint(30, 99), QColor(0, 255, 0)},
        {"left of the rect: untouched", QPoint(5, 50), QColor(Qt::black)},
        {"above the rect: untouched", QPoint(30, 5), QColor(Qt::black)},
        {"after restore: unclipped", QPoint(1, 1), QColor(Qt::white)},
    };
    for (const auto& c : cases) {
        const QColor got = canvas.pixelColor(c.at);
        // A tolerance of 8 per channel allows for blending between stops; for example, red reads
        // about (254,1,1) at the top row.
        EXPECT_NEAR(got.red(), c.expected.red(), 8) << c.region;
        EXPECT_NEAR(got.green(), c.expected.green(), 8) << c.region;
        EXPECT_NEAR(got.blue(), c.expected.blue(), 8) << c.region;
    }
}

// Both items carry a UIButton as their custom view. Taps go into one counter, so it reads 1 after
// the first button and 11 after the second, which adds 10.
TEST(BarExtrasTest, ItemsTable) {
    auto target = std::make_shared<int>(0);
    int taps = 0;
    const UIImage background = UIImage::imageNamed(QStringLiteral("QQ"));
    ASSERT_FALSE(background.isNull());
    auto plain = UIBarButtonItemExtension::itemWithImageName(QStringLiteral("QQ"), QStringLiteral("QQ"),
                                                             target, [&taps] { ++taps; });
    auto sized = UIBarButtonItemTinted::barButtonItemWithSize(
        CGSize(30, 24), target, [&taps] { taps += 10; }, QStringLiteral("QQ"), UIColor::redColor());
    struct Case {
        const char* name;
        std::shared_ptr<UIBarButtonItem> item;
        CGRect frame;
        int tapsAfter;
    } cases[] = {
        {"background pictures, sized to them", plain,
         CGRect(0, 0, background.size().width, background.size().height), 1},
        {"a button of the given size", sized, CGRect(0, 0, 30, 24), 11},
    };
    for (const auto& c : cases) {
        auto button = std::dynamic_pointer_cast<UIButton>(c.item->customView());
        ASSERT_TRUE(button) << c.name;
        EXPECT_EQ(button->frame(), c.frame) << c.name;
        button->sendActionsForControlEvents(UIControlEvent::touchUpInside);
        EXPECT_EQ(taps, c.tapsAfter) << c.name;
    }
    auto plainButton = std::dynamic_pointer_cast<UIButton>(plain->customView());
    EXPECT_TRUE(plainButton->backgroundImageForState(UIControlState::normal) == background);
    auto sizedButton = std::dynamic_pointer_cast<UIButton>(sized->customView());
    // The sized button shows the image itself when normal, and the red gradient-tinted image when
    // highlighted. The two are compared by their PNG bytes.
    EXPECT_TRUE(sizedButton->imageForState(UIControlState::normal) == background);
    EXPECT_EQ(sizedButton->imageForState(UIControlState::highlighted).pngData(),
              UIImageColor::imageWithGradientTintColor(background, UIColor::redColor()).pngData());

    auto flexible = UIBarButtonItemExtension::itemFlexibleSpaceWith(12);
    EXPECT_TRUE(flexible->isFlexibleSpace());
    EXPECT_DOUBLE_EQ(flexible->width(), 12);
}

TEST(WindowExtrasTest, AppWindowIsReady) {
    // The status bar starts hidden with the default style, so the checks below show that appWindow
    // shows it and switches it to light content.
    UIScreen::mainScreen().resetToDefault();
    UIApplication::sharedApplication().setStatusBarHidden(true);
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::defaultStyle);
    auto window = UIWindowLaunch::appWindow();
    EXPECT_EQ(window->frame(), UIScreen::mainScreen().bounds());
    EXPECT_EQ(window->backgroundColor(), UIColor::whiteColor());
    EXPECT_EQ(UIWindow::keyWindow(), window);
    EXPECT_FALSE(window->isHidden());
    EXPECT_FALSE(UIApplication::sharedApplication().isStatusBarHidden());
    EXPECT_EQ(UIApplication::sharedApplication().statusBarStyle(), UIStatusBarStyle::lightContent);
    // The window is hidden again so that it is not left visible for the tests that follow.
    window->setHidden(true);
}
