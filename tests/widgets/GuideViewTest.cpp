/*
 * Tests GuideView, a full-screen white page with a close button, inside a real window under
 * virtual time. The fixture gives each test a fresh 375 by 667 point window with a guide added and
 * settled. Layout is checked twice, once through view properties and once by sampling a rendered
 * screenshot. Both the delegate and the close block write into one shared string list, so a test
 * reads the order of the close callbacks straight from that list.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "widgets/GuideView.h"
#include "widgets/GuideViewDelegate.h"
#include "widgets/Palette.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// Logs "delegate" and reports that it handles the close, so the test can check that the guide's
// block still runs afterwards.
class LoggingGuideDelegate : public GuideViewDelegate {
public:
    explicit LoggingGuideDelegate(QStringList& log) : log_(log) {}
    Implemented guideViewCloseClick(GuideView&) override {
        log_ << "delegate";
        return Implemented::yes;
    }

private:
    // Refers to the fixture's list, which outlives every delegate made inside a test.
    QStringList& log_;
};

// A delegate that answers nothing.
class SilentGuideDelegate : public GuideViewDelegate {};

class GuideViewTest : public ::testing::Test {
protected:
    // The window is made key and visible before the guide is added, and settle lets pending layout
    // finish, so every test starts from a laid-out page.
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        guide = GuideView::guideView();
        window->addSubview(guide);
        driver.settle();
    }
    // Declared before the driver and the views, so it is built first and destroyed last.
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<GuideView> guide;
    QStringList log;
};

TEST_F(GuideViewTest, AWhitePageWithItsCloseButtonOverThePicture) {
    EXPECT_EQ(guide->frame(), UIScreen::mainScreen().bounds());
    EXPECT_EQ(guide->backgroundColor(), UIColor::whiteColor());
    UIButton* close = guide->closeButton();
    // The 40-point button sits flush with the right edge: 375 - 40 = 335 from the left, and 10
    // points from the top.
    EXPECT_EQ(close->frame(), CGRect(375 - 40, 10, 40, 40));
    EXPECT_EQ(close->imageEdgeInsets(), UIEdgeInsets(10, 10, 10, 10));
    EXPECT_FALSE(close->adjustsImageWhenHighlighted());
    EXPECT_FALSE(close->imageForState(UIControlState::normal).isNull());

    // The caller's picture covers the top of the page; the button stays above it.
    auto picture = UIImageView::create(CGRect(0, 0, 375, 420));
    picture->setBackgroundColor(palette::accent());
    guide->addSubview(picture);
    auto tip = UILabel::create(CGRect(20, 450, 335, 60));
    tip->setText(QStringLiteral("长按回答可以举报或删除哦"));
    tip->setTextAlignment(NSTextAlignment::center);
    tip->setTextColor(palette::text());
    guide->addSubview(tip);
    guide->setNeedsLayout();
    driver.settle();
    // The last subview draws on top, so the close button must end up last even though the picture
    // and tip were added after it.
    EXPECT_EQ(guide->subviews().back().get(), close);

    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("guide_view.png"));
    // Scale from points to screenshot pixels: at 750 pixels wide k is 2, so point (20, 20) samples
    // pixel (40, 40).
    const qreal k = shot.width() / 375.0;
    EXPECT_EQ(shot.pixelColor(int(k * 20), int(k * 20)), palette::accent().toQColor());
    // The close picture, inset 10 pt in its 40-pt button, darkens its middle.
    EXPECT_NE(shot.pixelColor(int(k * (375 - 20)), int(k * 30)), palette::accent().toQColor());
    // Point (20, 600) lies below the picture, which ends at 420, and below the tip, which spans
    // 450 to 510, so only the page's white shows there.
    EXPECT_EQ(shot.pixelColor(int(k * 20), int(k * 600)), QColor(Qt::white));
}

TEST_F(GuideViewTest, CloseTellsTheDelegateThenRunsTheBlockAndStays) {
    struct Case {
        const char* name;
        bool implementing;
        QStringList expected;
    };
    // Both cases reuse the same guide, so the second tap also shows that the first close left the
    // guide in the window.
    for (const Case& c : {Case{"delegate implements it", true, {"delegate", "block"}},
                          Case{"delegate without it", false, {"block"}}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::shared_ptr<GuideViewDelegate> delegate;
        if (c.implementing) {
            delegate = std::make_shared<LoggingGuideDelegate>(log);
        } else {
            delegate = std::make_shared<SilentGuideDelegate>();
        }
        guide->setDelegate(delegate);
        // The block logs after the delegate, so the order of entries in the list shows which one
        // ran first.
        guide->setCloseBlock([this] { log << "block"; });
        driver.tapView(*guide->closeButton());
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(guide->superview(), window.get());
    }
    // The delegate is held weakly: once gone, only the block runs.
    guide->setDelegate(std::make_shared<LoggingGuideDelegate>(log));
    // The temporary shared pointer dies at the end of the previous statement, so the weak
    // reference is already empty here.
    EXPECT_FALSE(guide->delegate());
}

}  // namespace
