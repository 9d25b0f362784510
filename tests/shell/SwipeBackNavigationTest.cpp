/*
 * Drives the swipe-back navigation controller with simulated touches on a virtual clock. The tests
 * check when its pan begins, how the screen and the picture behind it move, when a pop happens,
 * and which other touches and recognisers it lets through. Every test starts with the controller
 * as the window's root, holding a red root screen and a blue screen pushed on top, both without
 * animation, so the stack is two deep. Time moves only through the driver, so slides and gesture
 * timing are stepped exactly. Cases that pop push a screen again to restore the depth for the next
 * case.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/MLNavigationController.h"
#include "shell/bases/MLPanGestureRecognizer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

// A plain screen filled with one colour, so screenshot pixels show which screen lies where.
std::shared_ptr<UIViewController> swipeBackColouredScreen(const UIColor& colour) {
    auto screen = UIViewController::create();
    screen->view()->setBackgroundColor(colour);
    return screen;
}

class SwipeBackTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        window = UIWindow::create();
        nav = MLNavigationController::create(swipeBackColouredScreen(UIColor::redColor()));
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Settling before the push lets the root screen appear first, which gives the first of the
        // two pictures checked later.
        driver.settle();
        nav->pushViewController(swipeBackColouredScreen(UIColor::blueColor()), false);
        driver.settle();
    }
    void TearDown() override { window->setRootViewController(nullptr); }

    // Every swipe touch uses finger 7 and the virtual clock's time, so taps by finger 9 below come
    // from a different finger.
    void touch(UITouchPhase phase, CGPoint point) { window->sendTouch(7, phase, point, Clock::now()); }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<MLNavigationController> nav;
    UIDriver driver;
};

}  // namespace

TEST_F(SwipeBackTest, PicturesFollowTheStackAndTheOffsetsComeFromTheWidth) {
    EXPECT_EQ(nav->screenShotsList().size(), 2u);  // the first appearance, then the push
    // The picture behind starts a third of the width to the left; at the default 375 pt width that
    // is 125 pt.
    EXPECT_DOUBLE_EQ(nav->showViewOffsetScale(), 1.0 / 3);
    EXPECT_DOUBLE_EQ(nav->showViewOffset(), 375.0 / 3);
    ASSERT_TRUE(nav->pan());
    // The platform's own back gesture is switched off, so only this controller's pan reacts to
    // swipes.
    EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
    nav->popViewControllerAnimated(false);
    driver.settle();
    EXPECT_EQ(nav->screenShotsList().size(), 1u);
    // Popped past the platform's back: stale pictures go before the next push.
    nav->pushViewController(swipeBackColouredScreen(UIColor::greenColor()), false);
    nav->pushViewController(swipeBackColouredScreen(UIColor::blueColor()), false);
    driver.settle();
    nav->popToRootViewControllerAnimated(false);
    nav->pushViewController(swipeBackColouredScreen(UIColor::greenColor()), false);
    driver.settle();
    EXPECT_EQ(nav->screenShotsList().size(), 2u);
}

// A second push while one slides in is dropped, and takes no picture: the
// swipe back from the screen pushed shows the screen below it.
TEST_F(SwipeBackTest, APushDroppedDuringASlideTakesNoPicture) {
    // An animated push, checked 0.05 s in while it is still sliding.
    nav->pushViewController(swipeBackColouredScreen(UIColor::greenColor()), true);
    driver.advance(0.05);
    ASSERT_TRUE(nav->isPushing());
    // This push is refused. After the slide the stack holds root, blue and the first green screen,
    // with one picture each.
    nav->pushViewController(swipeBackColouredScreen(UIColor::greenColor()), true);
    driver.advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(nav->screenShotsList().size(), 3u);
}

TEST_F(SwipeBackTest, OnlyAQuickRightwardPanFromTheLeftPopsAndOnlyPast50Points) {
    struct Case {
        const char* name;
        std::vector<UIDriver::TimedPoint> path;
        std::size_t depthAfter;
    };
    // The drags start at (40, 300). The popping one travels 160 pt right and the returning one
    // only 40 pt. The steep case first moves 20 right and 15 down, about 37 degrees from
    // horizontal. The others move left, start too far right, start too near the top, or wait 0.35
    // s before the first move.
    const std::vector<Case> cases = {
        {"past 50 pt pops", {{{40, 300}, 0}, {{80, 302}, 0.05}, {{140, 304}, 0.1}, {{200, 305}, 0.15}}, 1},
        {"under 50 pt returns", {{{40, 300}, 0}, {{60, 300}, 0.05}, {{80, 301}, 0.1}}, 2},
        {"vertical does not begin", {{{40, 300}, 0}, {{45, 340}, 0.05}, {{50, 400}, 0.1}}, 2},
        {"steeper than 30 degrees", {{{40, 300}, 0}, {{60, 315}, 0.05}, {{140, 370}, 0.1}}, 2},
        {"leftward does not begin", {{{200, 300}, 0}, {{150, 300}, 0.05}, {{60, 300}, 0.1}}, 2},
        {"starting at x 230", {{{230, 300}, 0}, {{270, 300}, 0.05}, {{360, 300}, 0.1}}, 2},
        {"starting above y 10", {{{40, 5}, 0}, {{80, 6}, 0.05}, {{200, 7}, 0.1}}, 2},
        {"first move after 0.3 s", {{{40, 300}, 0}, {{120, 300}, 0.35}, {{200, 300}, 0.4}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.drag(c.path);
        // The slide, then its end.
        driver.advance(MLNavigationController::kSlideDuration + 0.05);
        // Whatever the case, after the slide nothing moves, the controller's view is back at x 0,
        // and any picture behind is hidden.
        EXPECT_EQ(nav->viewControllers().size(), c.depthAfter);
        EXPECT_FALSE(nav->isMoving());
        EXPECT_DOUBLE_EQ(nav->view()->frame().origin.x, 0);
        if (nav->backgroundView()) {
            EXPECT_TRUE(nav->backgroundView()->isHidden());
        }
        // After a pop only the root's picture is left; pushing again restores two screens for the
        // next case.
        if (nav->viewControllers().size() == 1) {
            EXPECT_EQ(nav->screenShotsList().size(), 1u);
            nav->pushViewController(swipeBackColouredScreen(UIColor::blueColor()), false);
            driver.settle();
        }
    }
}

// The swipe's own drag goes on to its end, while a tap by another finger,
// during the drag or the slide after it, acts on neither screen; once the
// screens rest, taps act on the one on top.
TEST_F(SwipeBackTest, WhileTheSwipeMovesTheScreensOtherTapsAreRefused) {
    QStringList tapped;
    const CGRect place(250, 380, 100, 60);
    CGPoint at;
    // Sets `at` to the new button's centre in window coordinates; the tap lambda reads it by
    // reference.
    const auto addButton = [&](const std::shared_ptr<UIViewController>& screen, const QString& name) {
        auto button = UIButton::create(place);
        button->addAction([&tapped, name](UIControl&) { tapped << name; }, UIControlEvent::touchUpInside);
        screen->view()->addSubview(button);
        // Both screens lie alike under the bar: their buttons at one place.
        const CGRect inWindow = button->convertRectToView(button->bounds(), nullptr);
        at = CGPoint(inWindow.midX(), inWindow.midY());
    };
    // A tap by another finger: down, 0.03 s, up, then settle. It returns the names of the buttons
    // that fired.
    const auto tap = [&](int id) {
        tapped.clear();
        window->sendTouch(id, UITouchPhase::began, at, Clock::now());
        driver.advance(0.03);
        window->sendTouch(id, UITouchPhase::ended, at, Clock::now());
        driver.settle();
        return tapped;
    };
    for (const bool pops : {true, false}) {
        SCOPED_TRACE(pops ? "pops" : "slides back");
        ASSERT_EQ(nav->viewControllers().size(), 2u);
        addButton(nav->viewControllers()[0], QStringLiteral("below"));
        addButton(nav->viewControllers()[1], QStringLiteral("top"));
        // Starting at x 40 and moving 40 pt right within 0.03 s begins the swipe.
        touch(UITouchPhase::began, CGPoint(40, 300));
        driver.advance(0.03);
        touch(UITouchPhase::moved, CGPoint(80, 302));
        driver.advance(0.03);
        ASSERT_TRUE(nav->isMoving());
        EXPECT_EQ(tap(9), QStringList()) << "during the drag";
        // Ends either 160 pt from the start, which pops, or only 20 pt from it, so the screen
        // slides back.
        touch(UITouchPhase::moved, pops ? CGPoint(200, 305) : CGPoint(60, 301));
        driver.advance(0.03);
        touch(UITouchPhase::ended, pops ? CGPoint(200, 305) : CGPoint(60, 301));
        driver.advance(0.03);
        EXPECT_EQ(tap(9), QStringList()) << "during the slide";
        driver.advance(MLNavigationController::kSlideDuration);
        EXPECT_EQ(nav->viewControllers().size(), pops ? 1u : 2u);
        // Once the slide is over, interaction events are accepted again, so the next tap reaches
        // the screen now on top.
        EXPECT_FALSE(UIApplication::sharedApplication().isIgnoringInteractionEvents());
        EXPECT_EQ(tap(9), QStringList({pops ? QStringLiteral("below") : QStringLiteral("top")}));
        if (pops) {
            nav->pushViewController(swipeBackColouredScreen(UIColor::blueColor()), false);
            driver.settle();
        }
    }
}

TEST_F(SwipeBackTest, AMoveAfterThePauseFailsTheRecogniser) {
    touch(UITouchPhase::began, CGPoint(40, 300));
    // A pause of 0.31 s before the first 3 pt move fails the pan. Ending the touch and settling
    // resets it to possible and drops the event it held.
    driver.advance(0.31);
    touch(UITouchPhase::moved, CGPoint(43, 300));
    EXPECT_EQ(nav->pan()->state(), UIGestureRecognizerState::failed);
    touch(UITouchPhase::ended, CGPoint(43, 300));
    driver.settle();
    EXPECT_EQ(nav->pan()->state(), UIGestureRecognizerState::possible);
    EXPECT_EQ(nav->pan()->event(), nullptr);

    // The same small move in time leaves it possible, with where it began.
    touch(UITouchPhase::began, CGPoint(40, 300));
    // After 0.2 s the move is in time, and 3 pt is too short to begin. The recogniser stays
    // possible and keeps the began location, read in window coordinates through the null view.
    driver.advance(0.2);
    touch(UITouchPhase::moved, CGPoint(43, 300));
    EXPECT_EQ(nav->pan()->state(), UIGestureRecognizerState::possible);
    EXPECT_EQ(nav->pan()->beganLocationInView(nullptr), CGPoint(40, 300));
    ASSERT_NE(nav->pan()->event(), nullptr);
    touch(UITouchPhase::ended, CGPoint(43, 300));
    driver.settle();
}

TEST_F(SwipeBackTest, MidSwipeTheDimmedPictureLiesBehindAndThenPops) {
    // The pan begins at the first move, x 40, and the view follows the travel since then: 160 − 40
    // = 120. The picture behind starts 125 pt left and moves a third as far, −125 + 120 / 3 = −85,
    // under a cover of alpha 0.25.
    touch(UITouchPhase::began, CGPoint(20, 300));
    driver.advance(0.05);
    touch(UITouchPhase::moved, CGPoint(40, 300));  // begins here
    driver.advance(0.05);
    touch(UITouchPhase::moved, CGPoint(160, 300));
    driver.settle();
    ASSERT_TRUE(nav->isMoving());
    EXPECT_DOUBLE_EQ(nav->view()->frame().origin.x, 120);
    ASSERT_TRUE(nav->backgroundView() && nav->coverView());
    EXPECT_NEAR(nav->backgroundView()->frame().origin.x, 40 - 125, 1e-9);
    EXPECT_NEAR(nav->coverView()->alpha(), 0.25, 1e-9);

    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("swipe-back-mid.png"));
    // Turns point positions into screenshot pixels.
    const qreal s = shot.devicePixelRatio();
    // Left of the dragged screen: the red screen's picture under a 25 % black cover.
    const QColor behind = shot.pixelColor(int(60 * s), int(400 * s));
    // Red 255 under a 25 % black cover reads about 255 × 0.75 ≈ 191.
    EXPECT_NEAR(behind.red(), 191, 3);
    EXPECT_LT(behind.green() + behind.blue(), 10);
    // At x 250 the blue screen, shifted 120 pt, still covers the pixel with no cover over it.
    EXPECT_EQ(shot.pixelColor(int(250 * s), int(400 * s)), QColor(Qt::blue));

    touch(UITouchPhase::ended, CGPoint(160, 300));
    driver.advance(MLNavigationController::kSlideDuration / 2);
    // Halfway through the slide the presentation layer is past 120, so the release animates toward
    // the right edge instead of jumping.
    EXPECT_GT(nav->view()->layer()->presentation().frame().origin.x, 120);
    driver.advance(MLNavigationController::kSlideDuration / 2 + 0.05);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_DOUBLE_EQ(nav->view()->frame().origin.x, 0);
    EXPECT_TRUE(nav->backgroundView()->isHidden());
}

TEST_F(SwipeBackTest, ASingleScreenTakesNoTouchAndMovesAreClamped) {
    // With one screen left the delegate refuses touches to the pan. moveViewWithX clamps the
    // view's x between 0 and the 375 pt width, and the last call puts it back at 0.
    nav->popViewControllerAnimated(false);
    driver.settle();
    UITouch anyTouch;
    EXPECT_EQ(nav->gestureRecognizer(*nav->pan(), anyTouch), DelegateAnswer<bool>(false));
    nav->moveViewWithX(-30);
    EXPECT_DOUBLE_EQ(nav->view()->frame().origin.x, 0);
    nav->moveViewWithX(1000);
    EXPECT_DOUBLE_EQ(nav->view()->frame().origin.x, 375);
    nav->moveViewWithX(0);
}

TEST_F(SwipeBackTest, TogetherWithAnotherRecogniserOnlyOnceBegunAndOnlyWhereTheSwipeShouldWin) {
    struct Case {
        const char* name;
        CGFloat startX;
        bool otherBegun;
        bool otherOnScroll;
        CGFloat scrollOffsetX;
        bool together;
    };
    // The other pan sits on a host view outside the window, and its state is set by hand. Once the
    // swipe has begun, the two run together while the other is still possible. When the other has
    // begun, they run together only if the swipe started 20 pt from the left edge or the other
    // sits on a scroll view at its left end. They do not run together when that scroll view is
    // scrolled by 50 pt or the other sits on a plain view.
    const std::vector<Case> cases = {
        {"other still possible", 100, false, false, 0, true},
        {"began near the edge", 20, true, false, 0, true},
        {"scroll view at its left end", 100, true, true, 0, true},
        {"scroll view scrolled", 100, true, true, 50, false},
        {"other on a plain view", 100, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = c.otherOnScroll ? std::shared_ptr<UIView>(UIScrollView::create(CGRect(0, 0, 375, 300)))
                                    : UIView::create(CGRect(0, 0, 375, 300));
        if (auto scroll = std::dynamic_pointer_cast<UIScrollView>(host)) {
            scroll->setContentSize(CGSize(1000, 300));
            scroll->setContentOffset(CGPoint(c.scrollOffsetX, 0));
        }
        auto other = UIPanGestureRecognizer::create();
        host->addGestureRecognizer(other);
        if (c.otherBegun) other->setState(UIGestureRecognizerState::began);
        // Not begun yet: never together.
        EXPECT_EQ(nav->gestureRecognizer(*nav->pan(), *other), DelegateAnswer<bool>(false));
        touch(UITouchPhase::began, CGPoint(c.startX, 300));
        driver.advance(0.05);
        touch(UITouchPhase::moved, CGPoint(c.startX + 20, 300));
        ASSERT_EQ(nav->pan()->state(), UIGestureRecognizerState::began);
        EXPECT_EQ(nav->gestureRecognizer(*nav->pan(), *other), DelegateAnswer<bool>(c.together));
        // Cancelling the touch ends the swipe without a pop, keeping two screens for the next
        // case.
        touch(UITouchPhase::cancelled, CGPoint(c.startX + 20, 300));
        driver.advance(MLNavigationController::kSlideDuration + 0.05);
        EXPECT_EQ(nav->viewControllers().size(), 2u);
    }
}
