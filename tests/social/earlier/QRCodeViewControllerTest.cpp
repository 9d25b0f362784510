/*
 * Checks the QR code screen, which is created by type name through the registry and pushed without
 * animation onto a navigation controller with an opaque bar. It checks the slogan, QR picture and
 * hint frames, centred at the 375-point view width, and their texts and styles. It also checks a
 * back button that is built but never added to the view, whose action still pops the screen. A
 * rendered screenshot is then checked for the picture and for centred text.
 */
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "shell/bases/BaseViewController.h"
#include "social/earlier/QRCodeViewController.h"
#include "tests/social/SocialTestKit.h"
#include "tests/support/TestOutput.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

namespace {

class QRCodeScreenTest : public SocialShareTest {
protected:
    void SetUp() override {
        // The base setup comes first because it makes the window that the navigation controller is
        // installed in. Base view controller types are registered before the root screen is
        // created.
        SocialShareTest::SetUp();
        BaseViewController::registerTypes();
        nav = UINavigationController::create(BaseViewController::create());
        // An opaque bar, as the app's screens have it: the view starts below it.
        nav->navigationBar()->setTranslucent(false);
        window->setRootViewController(nav);
        driver.settle();
    }
    void TearDown() override {
        // Clears the root before the base teardown releases the window and resets the settings.
        window->setRootViewController(nullptr);
        SocialShareTest::TearDown();
    }
    // Made by name, as any opener would; nothing in the app opens it.
    std::shared_ptr<QRCodeViewController> open() {
        // A failed cast or unknown name records a failure and returns null, so every test asserts
        // the result before using it.
        auto screen = std::dynamic_pointer_cast<QRCodeViewController>(
            TypeRegistry::create<BaseViewController>(QStringLiteral("QRCodeViewController")));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        nav->pushViewController(screen, false);
        driver.settle();
        return screen;
    }

    std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(QRCodeScreenTest, TextsAndFramesCentredAtTheViewWidth) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->view()->frame().width(), 375);
    EXPECT_EQ(screen->view()->backgroundColor(), UIColor::whiteColor());
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("二维码")));
    struct Case {
        const char* what;
        UIView* view;
        CGRect frame;
    };
    // Frames are in the screen's view coordinates, which start below the opaque bar. The picture's
    // x of 87.5 is (375 - 200) / 2.
    const Case cases[] = {
        {"slogan", screen->sloganLabel(), CGRect(0, 20, 375, 20)},
        {"QR picture", screen->qrImageView(), CGRect(87.5, 60, 200, 200)},
        {"hint", screen->hintLabel(), CGRect(0, 280, 375, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.view);
        EXPECT_EQ(c.view->frame(), c.frame);
        EXPECT_EQ(c.view->superview(), screen->view().get());
    }
    for (UILabel* label : {screen->sloganLabel(), screen->hintLabel()}) {
        EXPECT_EQ(label->textAlignment(), NSTextAlignment::center);
        EXPECT_EQ(label->textColor(), palette::secondaryText());
    }
    EXPECT_EQ(screen->sloganLabel()->text(), QStringLiteral("逗比变明星，抖出神回复"));
    EXPECT_EQ(screen->hintLabel()->text(), QStringLiteral("扫一扫上面的二维码图案，下载APP"));
    EXPECT_EQ(screen->hintLabel()->font().pointSize(), 15);
    EXPECT_FALSE(screen->qrImageView()->image().isNull());
}

TEST_F(QRCodeScreenTest, TheOwnBackButtonIsMadeButNeverShownAndPops) {
    auto screen = open();
    ASSERT_TRUE(screen);
    UIButton* back = screen->backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame().size, CGSize(40, 36));
    EXPECT_FALSE(back->imageForState(UIControlState::normal).isNull());
    // No superview: the button is never placed on screen.
    EXPECT_FALSE(back->superview());
    // Its action still pops the screen.
    back->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    // One second covers the pop animation before the top controller is read.
    driver.advance(1);
    EXPECT_NE(nav->topViewController(), screen);
}

TEST_F(QRCodeScreenTest, Renders) {
    using namespace widget_pixels;
    auto screen = open();
    ASSERT_TRUE(screen);
    driver.advance(1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "social/qr_code_screen.png");
    // Converts to window coordinates, which is where the screenshot's pixels are.
    auto inWindow = [](UIView& v) { return v.convertRectToView(v.bounds(), nullptr); };
    const CGRect qr = inWindow(*screen->qrImageView());
    EXPECT_GT(ink(shot, qr, 100), 2000) << "the QR picture";
    EXPECT_NEAR(qr.midX(), 187.5, 0.5) << "centred";
    // The columns (in points) holding dark pixels within a row band.
    auto inkedColumns = [&](const CGRect& r) {
        // The scan runs at 2 pixels per point. Each column stops at its first pixel darker than
        // lightness 200, and the first and last such columns are kept. A band with no ink returns
        // -0.5 for both, which the assertion below rejects.
        int first = -1, last = -1;
        for (int x = int(r.minX() * 2); x < int(r.maxX() * 2); ++x)
            for (int y = int(r.minY() * 2); y < int(r.maxY() * 2); ++y)
                if (shot.pixelColor(x, y).lightness() < 200) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return std::pair<CGFloat, CGFloat>(first / 2.0, last / 2.0);
    };
    for (UILabel* label : {screen->sloganLabel(), screen->hintLabel()}) {
        SCOPED_TRACE(label->text().toStdString());
        const CGRect r = inWindow(*label);
        EXPECT_GT(ink(shot, r, 200), 100);
        // The text sits in the middle: as much white on either side.
        const auto [left, right] = inkedColumns(r);
        ASSERT_GE(left, r.minX());
        // Equal margins on both sides of the text, within 6 points.
        EXPECT_NEAR(left - r.minX(), r.maxX() - right, 6);
    }
    // White between the picture and the texts.
    EXPECT_EQ(ink(shot, CGRect(0, qr.maxY() + 2, 375, 15), 250), 0);
}
