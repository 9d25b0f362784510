/*
 * Tests BonusPointView, the strip that greets a role by name and then counts up two numbers, roles
 * first and points second, on counting labels. Most tests drive a standalone strip and advance
 * virtual time to watch the counts start, run and end. The rendering test pins the strip to the
 * bottom of an FDAlertView through showStrip, checks the layout in window coordinates, screenshots
 * it and closes it with a backdrop tap. SetUp gives each test a white root controller in a key
 * window.
 */
#include "honor/HonorRegistration.h"
#include "honor/views/BonusPointView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UICountingLabel.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "shell/contracts/BonusPointScreen.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/FDAlertView.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

class BonusPointViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerHonorTypes();
        window = UIWindow::create();
        screen = UIViewController::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->view()->setBackgroundColor(UIColor::whiteColor());
        driver.settle();
    }
    void TearDown() override { window->setRootViewController(nullptr); }

    // The strip as the home screen shows it: along the bottom, 150 high.
    std::shared_ptr<FDAlertView> showStrip(const std::shared_ptr<BonusPointView>& strip) {
        auto alert = FDAlertView::create();
        alert->setContentView(strip);
        // Pins the strip to the alert's leading, trailing and bottom edges at a fixed 150 pt
        // height.
        strip->makeConstraints([&](ConstraintMaker& m) {
            m.leading().equalTo(alert->leadingAnchor());
            m.trailing().equalTo(alert->trailingAnchor());
            m.bottom().equalTo(alert->bottomAnchor());
            m.height().equalTo(150);
        });
        // Shown without animation; the 0.5 s advance then lets layout settle.
        alert->showWithAnimation(false);
        driver.advance(0.5);
        return alert;
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> screen;
    UIDriver driver;
};

}  // namespace

TEST_F(BonusPointViewTest, MadeByNameAsTheHomeScreenMakesIt) {
    // The home screen's factory must return a real BonusPointView, one screen wide and 100 pt
    // high, on white.
    auto view = BonusPointScreen::bonusPointView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(std::dynamic_pointer_cast<BonusPointView>(view));
    EXPECT_EQ(view->frame(), CGRect(0, 0, UIScreen::mainScreen().bounds().width(), 100));
    EXPECT_EQ(view->backgroundColor(), UIColor::whiteColor());
}

TEST_F(BonusPointViewTest, TheGreetingColoursTheNameAlone) {
    const struct {
        QString name;
        QString text;
    } cases[] = {
        {QStringLiteral("小葵"), QStringLiteral("Hi 小葵, 你不在的期间")},
        {QString(), QStringLiteral("Hi , 你不在的期间")},
        {QStringLiteral(""), QStringLiteral("Hi , 你不在的期间")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto strip = BonusPointView::bonusPointView();
        strip->setRoleName(c.name);
        const auto text = *strip->tipLabel()->attributedText();
        ASSERT_EQ(text.string(), c.text);
        // The name starts after the three characters of "Hi "; for example, a two-character name
        // colours indices 3 and 4. With an empty or null name, nameEnd is 3 and no character is
        // blue.
        const qsizetype nameEnd = 3 + c.name.size();
        for (qsizetype i = 0; i < text.length(); ++i) {
            const auto attributes = text.attributesAtIndex(i);
            const bool inName = i >= 3 && i < nameEnd;
            EXPECT_EQ(*attributes.foregroundColor,
                      inName ? UIColor::colorWithRed(70 / 255.0, 183 / 255.0, 238 / 255.0)
                             : UIColor::colorWithRed(140 / 255.0, 140 / 255.0, 140 / 255.0))
                << i;
            // Every character, name or not, is 15 pt.
            EXPECT_DOUBLE_EQ(attributes.font->pointSize(), 15) << i;
        }
    }
}

TEST_F(BonusPointViewTest, CountsTheRolesThenThePoints) {
    const struct {
        const char* name;
        QString roles;
        QString points;
        QString rolesShown;
        QString pointsShown;
    } cases[] = {
        {"whole numbers", "3", "128", "3", "128"},
        {"decimals end on the nearest whole", "2.6", "99.4", "3", "99"},
        {"not a number counts to 0", "许多", "", "0", "0"},
        {"a leading number counts", "12个", "7", "12", "7"},
        {"nothing at all", QString(), QString(), "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto strip = BonusPointView::bonusPointView();
        auto* roles = strip->roleNumberLabel();
        auto* points = strip->coinNumberLabel();
        // Both labels read "0" before any number is set.
        EXPECT_EQ(roles->text(), "0");
        EXPECT_EQ(points->text(), "0");
        strip->setRoleNumber(c.roles);
        strip->setCoinNumber(c.points);
        // Halfway through the first count the second has not begun.
        driver.advance(1.0);
        EXPECT_TRUE(roles->isCounting());
        EXPECT_FALSE(points->isCounting());
        EXPECT_EQ(points->text(), "0");
        driver.advance(1.1);
        EXPECT_EQ(roles->text(), c.rolesShown);
        EXPECT_TRUE(points->isCounting());
        driver.advance(2.1);
        EXPECT_FALSE(points->isCounting());
        EXPECT_EQ(points->text(), c.pointsShown);
    }
}

// The point count is set up only while the role count is running; a value given after that count
// ends is dropped and the label stays at "0".
TEST_F(BonusPointViewTest, PointsSetAfterTheFirstCountAreNeverShown) {
    auto strip = BonusPointView::bonusPointView();
    strip->setRoleNumber(QStringLiteral("5"));
    driver.advance(2.1);
    strip->setCoinNumber(QStringLiteral("300"));
    driver.advance(3);
    EXPECT_EQ(strip->roleNumberLabel()->text(), "5");
    EXPECT_EQ(strip->coinNumberLabel()->text(), "0");
}

TEST_F(BonusPointViewTest, TheNumbersLookAlike) {
    auto strip = BonusPointView::bonusPointView();
    for (auto* label : {strip->roleNumberLabel(), strip->coinNumberLabel()}) {
        // Both numbers are 30 pt red with the same darker red shadow offset by (1, 1.5).
        EXPECT_DOUBLE_EQ(label->font().pointSize(), 30);
        EXPECT_EQ(label->textColor(), UIColor::colorWithRed(237 / 255.0, 18 / 255.0, 31 / 255.0));
        EXPECT_EQ(label->shadowColor(), UIColor::colorWithRed(164 / 255.0, 43 / 255.0, 46 / 255.0));
        EXPECT_EQ(label->shadowOffset(), CGSize(1, 1.5));
    }
}

TEST_F(BonusPointViewTest, RendersAlongTheBottomWithTheBagAboveIt) {
    auto strip = BonusPointView::bonusPointView();
    strip->setRoleName(QStringLiteral("星野小葵的扮演者"));
    strip->setCoinNumber(QStringLiteral("128"));
    strip->setRoleNumber(QStringLiteral("3"));
    auto alert = showStrip(strip);
    // 4.5 s passes the roughly 4.2 s both counts take together, so both show their final values.
    driver.advance(4.5);
    const CGRect screenBounds = UIScreen::mainScreen().bounds();
    EXPECT_EQ(strip->frame(), CGRect(0, screenBounds.height() - 150, screenBounds.width(), 150));
    // The bag's top 40 pt lie over the backdrop, above the strip.
    const CGRect bag = strip->coinBagView()->convertRectToView(strip->coinBagView()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(bag.minY(), strip->frame().minY() - 40);
    EXPECT_EQ(bag.size, CGSize(240, 180));
    // The greeting starts 90 pt left of the bag's end and wraps at its width.
    const CGRect tip = strip->tipLabel()->frame();
    // With the 240 pt bag ending 90 pt to the right of the greeting's start, the greeting starts
    // at 150.
    EXPECT_DOUBLE_EQ(tip.minX(), 150);
    EXPECT_DOUBLE_EQ(tip.maxX(), screenBounds.width() - 10);
    // The preferred width equals the frame width, so a long name wraps inside the label instead of
    // widening it.
    EXPECT_DOUBLE_EQ(strip->tipLabel()->preferredMaxLayoutWidth(), tip.width());
    EXPECT_DOUBLE_EQ(strip->roleNumberLabel()->frame().minX(), tip.minX());
    // The role number lines up under the greeting, 10 pt below it.
    EXPECT_DOUBLE_EQ(strip->roleNumberLabel()->frame().minY(), tip.maxY() + 10);
    EXPECT_EQ(strip->roleNumberLabel()->text(), "3");
    EXPECT_EQ(strip->coinNumberLabel()->text(), "128");
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath(QStringLiteral("bonus_point_strip.png"))));
    const QImage shot = driver.screenshot();
    // devicePixelRatio turns the label's point rectangle into screenshot pixels.
    const qreal s = shot.devicePixelRatio();
    // Red digits drawn where the second number lies.
    const CGRect coin =
        strip->coinNumberLabel()->convertRectToView(strip->coinNumberLabel()->bounds(), nullptr);
    int red = 0;
    for (int y = int(coin.minY() * s); y < int(coin.maxY() * s); ++y)
        for (int x = int(coin.minX() * s); x < int(coin.maxX() * s); ++x) {
            const QColor p = shot.pixelColor(x, y);
            // A pixel counts as red digit ink when red is over 180 and green under 90, and more
            // than 30 such pixels are required.
            red += p.red() > 180 && p.green() < 90 ? 1 : 0;
        }
    EXPECT_GT(red, 30);
    // A tap on the backdrop closes it.
    driver.tapPoint(CGPoint(screenBounds.width() / 2, 100));
    driver.advance(0.5);
    // A strip with no window means the alert removed it.
    EXPECT_FALSE(strip->window());
}
