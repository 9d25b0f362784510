/*
 * Checks that the process-wide live counts of views and controllers rise while such objects exist
 * and fall back once they are freed. Each test reads the counts first and compares against those
 * baselines, so objects left by earlier tests do not matter. A screen whose button action holds a
 * shared pointer to the screen forms a reference cycle; the tests use it to show a count that
 * stays raised until release() breaks the cycle. Animated pushes and pops run under a VirtualTime,
 * with the driver advancing the clock.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/LiveObjectCount.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A screen whose button's action keeps the screen itself: a cycle that never ends.
class LiveObjectCountSelfKeepingScreen : public UIViewController {
public:
    static std::shared_ptr<LiveObjectCountSelfKeepingScreen> create() {
        return std::shared_ptr<LiveObjectCountSelfKeepingScreen>(new LiveObjectCountSelfKeepingScreen());
    }
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        auto button = UIButton::create();
        // The action captures a shared pointer to this controller, so the button keeps the screen
        // alive while the screen's view keeps the button.
        auto self = sharedController();
        button->addAction([self](UIControl&) { (void)self; }, UIControlEvent::touchUpInside);
        view()->addSubview(button);
    }
    // Breaks the cycle, so that the test leaves nothing behind for the next
    // tests' counts or a leak checker.
    void release() {
        // Walks a copy of the subview list so that removing subviews cannot disturb the loop;
        // dropping the button drops its action and the captured pointer with it.
        for (const auto& subview : std::vector<std::shared_ptr<UIView>>(view()->subviews()))
            subview->removeFromSuperview();
    }

protected:
    // The constructor is protected, so create() is the only way to build one, and the object is
    // owned by a shared_ptr from the start.
    LiveObjectCountSelfKeepingScreen() = default;
};

}  // namespace

TEST(LiveObjectCountTest, ViewsAndControllersOfEveryClassAreCountedWhileAlive) {
    const qint64 views = LiveObjectCount::views();
    const qint64 controllers = LiveObjectCount::controllers();
    {
        auto parent = UIView::create();
        parent->addSubview(UILabel::create());
        parent->addSubview(UIButton::create());
        // The check is at-least rather than exact: parent, label and button make 3, and the button
        // may add inner views of its own.
        EXPECT_GE(LiveObjectCount::views(), views + 3) << "a button's inner views count too";
        const qint64 withViews = LiveObjectCount::views();
        auto controller = UIViewController::create();
        EXPECT_EQ(LiveObjectCount::controllers(), controllers + 1);
        // A controller builds its view only on first access, so creating it adds a controller but
        // no view.
        EXPECT_EQ(LiveObjectCount::views(), withViews) << "no view before it is asked for";
        controller->view();
        EXPECT_EQ(LiveObjectCount::views(), withViews + 1);
    }
    // Leaving the block frees the parent with its subviews and the controller with its view, so
    // both counts return exactly to the baselines.
    EXPECT_EQ(LiveObjectCount::views(), views);
    EXPECT_EQ(LiveObjectCount::controllers(), controllers);
}

TEST(LiveObjectCountTest, APushAndPopReturnsToTheCountsButASelfKeepingScreenStays) {
    // Resets the main screen so this test starts from the default screen setup.
    UIScreen::mainScreen().resetToDefault();
    VirtualTime time;
    const qint64 controllersBefore = LiveObjectCount::controllers();
    auto window = UIWindow::create();
    auto nav = UINavigationController::create(UIViewController::create());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    UIDriver driver(window);
    driver.settle();
    const qint64 views = LiveObjectCount::views();
    // The navigation controller and its root controller account for the 2.
    EXPECT_EQ(LiveObjectCount::controllers(), controllersBefore + 2) << "the stack and its root";

    // Watches the self-keeping screen without owning it, so its expiry at the end proves the cycle
    // was broken.
    std::weak_ptr<LiveObjectCountSelfKeepingScreen> kept;
    struct Case {
        const char* what;
        std::function<std::shared_ptr<UIViewController>()> make;
        qint64 controllersLeft;
    };
    const Case cases[] = {
        {"a plain screen", [] { return UIViewController::create(); }, 0},
        {"a screen that keeps itself",
         [&kept] {
             auto screen = LiveObjectCountSelfKeepingScreen::create();
             kept = screen;
             return screen;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 before = LiveObjectCount::controllers();
        // The push and pop are animated; advancing one second each time lets the slide finish
        // before the counts are read.
        nav->pushViewController(c.make(), true);
        driver.advance(1);
        EXPECT_GT(LiveObjectCount::views(), views);
        nav->popViewControllerAnimated(true);
        driver.advance(1);
        // After the pop, a plain screen is freed (0 left) while the self-keeping one survives
        // through its own cycle (1 left).
        EXPECT_EQ(LiveObjectCount::controllers() - before, c.controllersLeft);
    }
    EXPECT_GT(LiveObjectCount::views(), views) << "the kept screen keeps its views";
    // Detaching the root and dropping the last pointer to the stack frees the stack and its root,
    // leaving only the kept screen, hence the +1.
    window->setRootViewController(nullptr);
    nav.reset();
    driver.settle();
    EXPECT_EQ(LiveObjectCount::controllers(), controllersBefore + 1) << "the kept screen outlives its stack";
    // The temporary from lock() is the last owner once release() removes the button, so the screen
    // is freed when the if-statement ends.
    if (auto screen = kept.lock()) screen->release();
    EXPECT_TRUE(kept.expired());
    EXPECT_EQ(LiveObjectCount::controllers(), controllersBefore);
}

// A slide still running when the run loop drops its waits (the end of a
// test, or of the app) leaves nothing alive: the stack keeps its finishing
// steps, and those must not keep the stack.
TEST(LiveObjectCountTest, AStackCutOffMidSlideIsFreedWithItsScreens) {
    UIScreen::mainScreen().resetToDefault();
    const qint64 controllers = LiveObjectCount::controllers();
    std::weak_ptr<UINavigationController> weakNav;
    {
        VirtualTime time;
        auto window = UIWindow::create();
        auto nav = UINavigationController::create(UIViewController::create());
        weakNav = nav;
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        UIDriver driver(window);
        driver.settle();
        // Advancing 0.1 s leaves the animated push unfinished, which isTransitioning confirms.
        nav->pushViewController(UIViewController::create(), true);
        driver.advance(0.1);
        EXPECT_TRUE(nav->isTransitioning());
        window->setRootViewController(nullptr);
    }
    // The block's end destroys the clock, driver, window and stack mid-slide; nothing may keep the
    // stack alive after that.
    EXPECT_TRUE(weakNav.expired());
    EXPECT_EQ(LiveObjectCount::controllers(), controllers);
}
