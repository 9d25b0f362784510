/*
 * Tests BonusView, the red-envelope notice woken from the "BonusView" nib: its label colours and
 * texts, its bordered amount box, its three-line description, and a "查看更多" button that runs an
 * optional handler. show() centres a fresh notice horizontally at y = 120 on a grey root view,
 * sized by kWidth and kHeight, and settles layout. The render test screenshots that and samples
 * colours at points given as fractions of each view's rect.
 */
#include "honor/HonorRegistration.h"
#include "honor/views/BonusView.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

class BonusViewTest : public ::testing::Test {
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

    // Centred on a dimmed screen, as a modal container would hold it.
    std::shared_ptr<BonusView> show() {
        auto notice = BonusView::bonusView();
        const CGRect screenBounds = screen->view()->bounds();
        // The grey root view keeps the notice's white area apart from its surroundings in
        // screenshots.
        screen->view()->setBackgroundColor(UIColor::colorWithWhite(0.4));
        // x = (screen width − kWidth) / 2; for example, a 375 pt screen and a 280 pt notice give
        // 47.5.
        notice->setFrame(CGRect((screenBounds.width() - BonusView::kWidth) / 2, 120, BonusView::kWidth,
                                BonusView::kHeight));
        screen->view()->addSubview(notice);
        driver.settle();
        return notice;
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> screen;
    UIDriver driver;
};

}  // namespace

TEST_F(BonusViewTest, TheResourceWakesWithItsColoursAndTheCampaign) {
    ASSERT_TRUE(UINib::contains(QStringLiteral("BonusView")));
    auto notice = BonusView::bonusView();
    ASSERT_TRUE(notice);
    // The nib itself sizes the notice at 280 × 300 before any frame is set.
    EXPECT_EQ(notice->bounds().size, CGSize(280, 300));
    const UIColor accent = UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0);
    const UIColor grey = UIColor::colorWithWhite(153 / 255.0);
    const struct {
        const char* name;
        UILabel* label;
        UIColor colour;
        QString text;
    } labels[] = {
        {"box title", notice->containerTitleLabel(), grey, QStringLiteral("当前红包")},
        {"amount", notice->containerDetailLabel(), accent, QStringLiteral("0")},
        {"unit", notice->containerUnitLabel(), accent, QStringLiteral("元")},
    };
    for (const auto& c : labels) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.label);
        EXPECT_EQ(c.label->textColor(), c.colour);
        EXPECT_EQ(c.label->text(), c.text);
    }
    auto* box = notice->containerView();
    // A thin 0.3 pt light grey border around a near-white box.
    EXPECT_DOUBLE_EQ(box->layer()->borderWidth(), 0.3);
    EXPECT_EQ(box->layer()->borderColor(), UIColor::lightGrayColor());
    EXPECT_EQ(box->backgroundColor(), UIColor::colorWithWhite(248 / 255.0));

    auto* text = notice->descriptionLabel();
    // Zero lines lets the description wrap over as many lines as its text needs.
    EXPECT_EQ(text->numberOfLines(), 0);
    EXPECT_DOUBLE_EQ(text->font().pointSize(), 12);
    EXPECT_EQ(text->textColor(), grey);
    const QStringList lines = text->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("7月7日-21日 每得一个徽章"));
    EXPECT_EQ(lines[1], QStringLiteral("就可领取一个红包"));
    // Only parts of the third line are checked, so its remaining wording can change.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("10元")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("用户群")));

    auto* more = notice->detailButton();
    EXPECT_EQ(more->titleForState(UIControlState::normal), QStringLiteral("查看更多"));
    EXPECT_EQ(more->titleColorForState(UIControlState::normal),
              UIColor::colorWithRed(1 / 255.0, 153 / 255.0, 1.0));
    // The button's image is not darkened when pressed.
    EXPECT_FALSE(more->adjustsImageWhenHighlighted());
}

TEST_F(BonusViewTest, MoreRunsItsHandlerWhenThereIsOne) {
    for (const bool handled : {false, true}) {
        SCOPED_TRACE(handled);
        auto notice = show();
        int runs = 0;
        // The handler is attached only on the second pass.
        if (handled) notice->setMoreHandler([&] { ++runs; });
        // With no handler a tap is simply nothing.
        driver.tapView(*notice->detailButton());
        // A tap on the amount box must not run the handler, so runs stays at 1 even after both
        // taps.
        driver.tapView(*notice->containerView());
        EXPECT_EQ(runs, handled ? 1 : 0);
        // Removed so the next pass's notice is the only one on screen.
        notice->removeFromSuperview();
    }
}

TEST_F(BonusViewTest, Rendered) {
    auto notice = show();
    // A decimal amount shows the label renders whatever text is set, not just whole numbers.
    notice->containerDetailLabel()->setText(QStringLiteral("12.5"));
    driver.settle();
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath(QStringLiteral("bonus_view.png"))));
    const QImage shot = driver.screenshot();
    const qreal s = shot.devicePixelRatio();
    // fx and fy are fractions of the view's rect in window coordinates; for example, (0.5, 0.5) is
    // its centre, scaled by the pixel ratio.
    const auto colourAt = [&](const UIView& view, CGFloat fx, CGFloat fy) {
        const CGRect r = view.convertRectToView(view.bounds(), nullptr);
        return shot.pixelColor(int((r.minX() + r.width() * fx) * s), int((r.minY() + r.height() * fy) * s));
    };
    // The red banner on top, the light grey box under it, white below.
    const QColor banner = colourAt(*notice->titleImageView(), 0.9, 0.3);
    EXPECT_GT(banner.red(), 200);
    EXPECT_LT(banner.green(), 120);
    // Exactly 248 grey, matching the box background colour checked in the first test.
    EXPECT_EQ(colourAt(*notice->containerView(), 0.05, 0.5), QColor(248, 248, 248));
    // Near the notice's left edge, 70% down, the background is plain white.
    EXPECT_EQ(colourAt(*notice, 0.02, 0.7), QColor(Qt::white));
    // visibleTexts gives the texts on screen; each wanted string must be among them.
    const QStringList texts = driver.visibleTexts();
    for (const QString& want : {QStringLiteral("当前红包"), QStringLiteral("12.5"), QStringLiteral("元"),
                                QStringLiteral("查看更多")})
        EXPECT_TRUE(texts.contains(want)) << want.toStdString();
}
