/*
 * Exercises view controllers, navigation stacks, tab bars and modal presentation through a window
 * driven by a virtual clock, checking the exact order of load and appearance calls each scenario
 * produces. Every test builds screens with the fixture's screen(), which makes them append to one
 * shared log, so take() returns the calls of all screens interleaved in the order they happened.
 * show() installs a root controller and settles the window; driver.advance() then moves the clock
 * so animated slides, bar changes and presentations can be checked mid-way or at their end. Global
 * state such as the main screen, the shared application, bar appearance and the pan-anywhere
 * switch is reset in SetUp because it outlives each test.
 */
#include "ControllerTestSupport.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/AnimationDriver.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILayoutContainerView.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITabBarItem.h"
#include "platform/ui/UITransitionView.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

namespace {
// Fixture shared by the ControllerTest cases; each test gets a fresh log, window and driver, and
// the process-wide settings are reset before it runs.
class ControllerTest : public ::testing::Test {
protected:
    // The reset calls run before the window is created, so the window sees default screen bounds
    // and bar appearance; pan-anywhere popping is on by default here and only
    // EdgeModeOnlyStartsAtTheLeftEdge turns it off.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        UINavigationBar::resetAppearance();
        UINavigationController::setPanAnywherePopEnabled(true);
        log = std::make_shared<QStringList>();
        window = UIWindow::create();
    }
    // Clearing the root lets the window drop its controllers before the fixture's members go, and
    // pan-anywhere is switched back off so the global does not carry into tests outside this
    // fixture.
    void TearDown() override {
        window->setRootViewController(nullptr);
        UINavigationController::setPanAnywherePopEnabled(false);
    }
    // Every screen made here writes to the same log, which is what lets one expected list check
    // calls across several controllers at once.
    std::shared_ptr<RecordingController> screen(const QString& name) {
        return RecordingController::create(name, log);
    }
    // Everything logged so far, then a fresh log.
    QStringList take() {
        // The log is copied before it is cleared; returning a reference would hand back the
        // emptied list.
        QStringList out = *log;
        log->clear();
        return out;
    }
    // Settling after makeKeyAndVisible lets the first appearance finish, so a root shown this way
    // has logged willAppear and didAppear before the test continues.
    void show(const std::shared_ptr<UIViewController>& root) {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        driver.settle();
    }

    // Declared first, the clock is constructed before the window and driver and destroyed after
    // them, so anything they schedule during teardown still has a clock to schedule on.
    VirtualTime time;
    std::shared_ptr<QStringList> log;
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
};
}  // namespace

// The view is created lazily: the first read runs loadView then viewDidLoad, a second read returns
// the same view with nothing logged, the view fills the screen bounds and its next responder is
// its controller.
TEST_F(ControllerTest, ViewLoadsOnceOnFirstRead) {
    auto a = screen("A");
    EXPECT_FALSE(a->isViewLoaded());
    auto v = a->view();
    EXPECT_EQ(a->view(), v);
    EXPECT_EQ(take(), QStringList({"A.loadView", "A.viewDidLoad"}));
    EXPECT_EQ(v->frame(), UIScreen::mainScreen().bounds());
    EXPECT_EQ(v->nextResponder(), a);

    // A single setTitle is expected to reach both the navigation item and the tab bar item.
    a->setTitle("标题");
    EXPECT_EQ(a->navigationItem()->title(), "标题");
    EXPECT_EQ(a->tabBarItem()->title(), "标题");
}

TEST_F(ControllerTest, PushAndPopCallInOrderAndSlideOnTheClock) {
    auto a = screen("A");
    auto nav = UINavigationController::create(a);
    show(nav);
    EXPECT_EQ(take(), QStringList({"A.loadView", "A.viewDidLoad", "A.willAppear", "A.didAppear"}));

    auto b = screen("B");
    nav->pushViewController(b, true);
    // An animated push loads B and starts both appearance phases inside the call; the did* calls
    // wait for the slide to end.
    EXPECT_EQ(take(), QStringList({"B.loadView", "B.viewDidLoad", "A.willDisappear", "B.willAppear"}));
    EXPECT_EQ(b->navigationController(), nav.get());
    EXPECT_EQ(nav->topViewController(), b);
    // Halfway through the slide nothing new is logged, and B's presentation layer sits strictly
    // between 0 and the 375-point screen width, proving the move is tied to the clock rather than
    // done at once.
    driver.advance(UINavigationController::transitionDuration / 2);
    EXPECT_TRUE(take().isEmpty());
    const CGFloat midX = b->view()->layer()->presentation().frame().origin.x;
    EXPECT_GT(midX, 0);
    EXPECT_LT(midX, 375);
    driver.advance(UINavigationController::transitionDuration / 2);
    EXPECT_EQ(take(), QStringList({"A.didDisappear", "B.didAppear"}));
    // Once the slide ends the covered screen's view is taken out of the hierarchy.
    EXPECT_EQ(a->view()->superview(), nullptr);

    // goBack reports whether a back control was found; the log shows the pop completing, with both
    // did* calls after both will* calls.
    ASSERT_TRUE(driver.goBack());  // the default back button
    EXPECT_EQ(take(), QStringList({"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(b->navigationController(), nullptr);

    // Without animation everything happens inside the call.
    nav->pushViewController(b, false);
    EXPECT_EQ(take(), QStringList({"A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    auto c = screen("C");
    nav->pushViewController(c, false);
    take();
    // popToRoot returns the removed screens bottom first, so with A, B, C on the stack it yields B
    // then C.
    auto popped = nav->popToRootViewControllerAnimated(false);
    ASSERT_EQ(popped.size(), 2u);
    EXPECT_EQ(popped[0], b);
    // Only the top and the new top take part.
    EXPECT_EQ(take(), QStringList({"C.willDisappear", "A.willAppear", "C.didDisappear", "A.didAppear"}));
}

TEST_F(ControllerTest, PopToAMiddleScreenReturnsThePoppedBottomFirst) {
    // The same pop is run once without and once with animation; SCOPED_TRACE labels any failure
    // with the pass it came from.
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        auto a = screen("A"), b = screen("B"), c = screen("C"), d = screen("D");
        auto nav = UINavigationController::create(a);
        show(nav);
        // Pushes without animation finish inside each call, so none of them is blocked by a slide
        // still running.
        for (const auto& s : {b, c, d}) nav->pushViewController(s, false);
        take();

        // With A, B, C, D on the stack, popping to B returns C then D, lowest first.
        const auto popped = nav->popToViewController(b.get(), animated);
        ASSERT_EQ(popped.size(), 2u);
        EXPECT_EQ(popped[0], c);
        EXPECT_EQ(popped[1], d);
        EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{a, b}));
        EXPECT_EQ(nav->topViewController(), b);
        // Only the animated pass needs the clock moved before the did* calls are logged.
        if (animated) driver.advance(UINavigationController::transitionDuration);
        // Only the old top and the new top take part; the screen in between goes quietly.
        EXPECT_EQ(take(), QStringList({"D.willDisappear", "B.willAppear", "D.didDisappear", "B.didAppear"}));
        EXPECT_EQ(c->navigationController(), nullptr);
        EXPECT_EQ(d->navigationController(), nullptr);
        EXPECT_NE(b->view()->superview(), nullptr);

        // Popping to the top screen, or to one not on the stack, pops nothing.
        EXPECT_TRUE(nav->popToViewController(b.get(), animated).empty());
        EXPECT_TRUE(nav->popToViewController(d.get(), animated).empty());
        EXPECT_EQ(nav->viewControllers().size(), 2u);
        EXPECT_TRUE(take().isEmpty());
        // Clearing the root ends this pass's stack before the next one, and take() discards the
        // disappearance calls that causes.
        window->setRootViewController(nullptr);
        take();
    }
}

// A quick second tap on what pushes asks a second push while the first one
// slides in: dropped, animated or not, so that one back returns.
TEST_F(ControllerTest, APushDuringAPushsSlideIsDropped) {
    // The second push is tried animated and then immediately; it is dropped either way.
    for (const bool secondAnimated : {true, false}) {
        SCOPED_TRACE(secondAnimated ? "animated" : "at once");
        auto a = screen("A"), b = screen("B"), c = screen("C");
        auto nav = UINavigationController::create(a);
        show(nav);
        take();
        nav->pushViewController(b, true);
        // After 0.1 of the clock B's slide is still running, which isPushing confirms before the
        // second push is asked.
        driver.advance(0.1);
        ASSERT_TRUE(nav->isPushing());
        nav->pushViewController(c, secondAnimated);
        EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{a, b}));
        // The dropped push never touches C: its view stays unloaded and it is not attached to the
        // controller.
        EXPECT_FALSE(c->isViewLoaded());
        EXPECT_EQ(c->navigationController(), nullptr);
        // A full second is enough to finish the slide; the log holds only B's push, complete.
        driver.advance(1);
        EXPECT_EQ(take(), QStringList({"B.loadView", "B.viewDidLoad", "A.willDisappear", "B.willAppear",
                                       "A.didDisappear", "B.didAppear"}));
        EXPECT_FALSE(nav->isPushing());

        // Once the slide is over, a push goes again; one back returns from it.
        nav->pushViewController(c, false);
        EXPECT_EQ(nav->topViewController(), c);
        // A single back after the non-animated push of C brings B to the top, so C was pushed
        // exactly once.
        ASSERT_TRUE(driver.goBack());
        driver.advance(1);
        EXPECT_EQ(nav->topViewController(), b);
        window->setRootViewController(nullptr);
        take();
    }
}

// The second tap of a double tap, while the pushed screen slides in, acts on
// neither screen nor on the bar (whose back button already stands where the
// leaving screen's button was); once the screen rests, taps act again.
TEST_F(ControllerTest, TapsDuringAPushsSlideActOnNothing) {
    auto a = screen("A"), b = screen("B");
    QStringList tapped;
    // Both screens get a button at the same place, so one tap point hits whichever screen is on
    // top.
    const CGRect place(100, 300, 120, 60);
    for (const auto& [name, shown] : {std::pair{QStringLiteral("A"), a}, std::pair{QStringLiteral("B"), b}}) {
        auto button = UIButton::create(place);
        // name is copied into the lambda so each button logs its own screen's letter after the
        // loop variable is gone.
        button->addAction([&tapped, name = name](UIControl&) { tapped << name; },
                          UIControlEvent::touchUpInside);
        shown->view()->addSubview(button);
    }
    auto nav = UINavigationController::create(a);
    show(nav);

    // The button's centre is (160, 330): 100 + 120 / 2 and 300 + 60 / 2.
    driver.tapPoint(CGPoint(place.midX(), place.midY()));
    EXPECT_EQ(tapped, QStringList({"A"}));
    nav->pushViewController(b, true);
    driver.advance(0.1);
    // This tap, 0.1 into B's slide, is expected to reach neither A's nor B's button.
    driver.tapPoint(CGPoint(place.midX(), place.midY()));
    UIButton* back = nav->navigationBar()->backButton();  // B's, in the bar already
    ASSERT_TRUE(back);
    // Tapping B's back button mid-slide must not pop: the stack is still A, B afterwards.
    driver.tapView(*back);
    EXPECT_EQ(tapped, QStringList({"A"}));
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{a, b}));
    driver.advance(1);
    // After the slide ends the same point reaches B's button, and the controller's view takes
    // touches again.
    driver.tapPoint(CGPoint(place.midX(), place.midY()));
    EXPECT_EQ(tapped, QStringList({"A", "B"}));
    EXPECT_TRUE(nav->view()->isUserInteractionEnabled());
}

// What a push leads to is pushed: a push asked as the first one's slide ends
// (from its appearance), and pushes in a row with no slide between them.
TEST_F(ControllerTest, APushAfterAPushsSlideGoes) {
    auto a = screen("A"), b = screen("B"), c = screen("C"), d = screen("D"), e = screen("E");
    auto nav = UINavigationController::create(a);
    show(nav);
    // B's didAppear hook pushes C, so the second push is asked exactly as the first slide ends; it
    // is cleared right after so B's later appearances push nothing.
    b->afterDidAppear = [&] { nav->pushViewController(c, true); };
    nav->pushViewController(b, true);
    driver.advance(1);
    b->afterDidAppear = nullptr;
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{a, b, c}));

    // D is pushed at once and E animated straight after it; both land and E is visible once the
    // clock has moved.
    nav->pushViewController(d, false);
    nav->pushViewController(e, true);
    driver.advance(1);
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{a, b, c, d, e}));
    EXPECT_TRUE(e->isVisible());
}

// Any other slide under way when a push comes is ended first, and the push
// goes: a pop then a push in a row (a screen replaced), a stack set.
TEST_F(ControllerTest, APushDuringAnotherSlideEndsTheSlideFirst) {
    // Each case starts a slide that is not a push from a stack of A and B and gives the calls that
    // slide logs when finished early.
    const struct {
        const char* what;
        std::function<void(UINavigationController&, const std::shared_ptr<UIViewController>& below)> slide;
        QStringList slideLog;
    } cases[] = {
        {"a pop",
         [](UINavigationController& nav, const std::shared_ptr<UIViewController>&) {
             nav.popViewControllerAnimated(true);
         },
         {"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}},
        {"a stack set",
         [](UINavigationController& nav, const std::shared_ptr<UIViewController>& below) {
             // Setting the stack to A alone, animated, is a second kind of slide that pops B.
             nav.setViewControllers({below}, true);
         },
         {"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        auto a = screen("A"), b = screen("B"), c = screen("C");
        auto nav = UINavigationController::create(a);
        show(nav);
        nav->pushViewController(b, false);
        take();
        // The slide is started, then 0.1 of the clock passes so it is still running when C's push
        // is asked.
        each.slide(*nav, a);
        driver.advance(0.1);
        ASSERT_TRUE(nav->isTransitioning());
        EXPECT_FALSE(nav->isPushing());
        // The push ends the running slide first, so the stack becomes A, C rather than A, B, C.
        nav->pushViewController(c, true);
        EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{a, c}));
        // The expected log is the slide's whole log, finished early by the push, followed by the
        // start of C's push.
        QStringList expected = each.slideLog;
        expected << "C.loadView"
                 << "C.viewDidLoad"
                 << "A.willDisappear"
                 << "C.willAppear";
        EXPECT_EQ(take(), expected);
        driver.advance(1);
        // Only the end of C's own slide is still to come once the clock moves.
        EXPECT_EQ(take(), QStringList({"A.didDisappear", "C.didAppear"}));
        window->setRootViewController(nullptr);
        take();
    }
}

TEST_F(ControllerTest, PanBackPopsWithoutTheBackButtonAndCanBeCancelled) {
    auto a = screen("A");
    auto nav = UINavigationController::create(a);
    show(nav);
    auto b = screen("B");
    nav->pushViewController(b, false);
    take();

    // A short pan slides back: the screen below appears and leaves again.
    driver.drag(
        {{CGPoint(40, 300), 0}, {CGPoint(60, 300), 0.2}, {CGPoint(70, 300), 0.6}, {CGPoint(70, 300), 0.9}});
    driver.advance(1);
    // The cancel reverses the appearance calls: A appears and disappears again, and B ends where
    // it started, at x = 0.
    EXPECT_EQ(take(), QStringList({"B.willDisappear", "A.willAppear", "A.willDisappear", "B.willAppear",
                                   "A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->view()->frame().origin.x, 0);

    driver.swipeBack();
    EXPECT_EQ(take(), QStringList({"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(nav->topViewController(), a);
    // At the root the bar shows no back button.
    EXPECT_TRUE(nav->navigationBar()->backButton() == nullptr);

    // Opted-out screens and views, and a root alone, never pop.
    driver.swipeBack();
    EXPECT_TRUE(take().isEmpty());
    auto c = screen("C");
    // A screen can opt out of the pan pop; with the flag on, C stays on top.
    c->setInteractivePopDisabled(true);
    nav->pushViewController(c, false);
    take();
    driver.swipeBack();
    EXPECT_EQ(nav->topViewController(), c);
    c->setInteractivePopDisabled(false);
    auto slider = UIView::create(CGRect(0, 200, 375, 200));
    c->view()->addSubview(slider);
    // The static setter marks a single view as opting out; with the screen's flag off but this
    // view inside it, the swipe still leaves C on top.
    UINavigationController::setInteractivePopDisabled(*slider, true);
    driver.swipeBack();
    EXPECT_EQ(nav->topViewController(), c);
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(ControllerTest, EdgeModeOnlyStartsAtTheLeftEdge) {
    // With pan-anywhere off only a pan that starts at the left edge pops.
    UINavigationController::setPanAnywherePopEnabled(false);
    auto nav = UINavigationController::create(screen("A"));
    show(nav);
    nav->pushViewController(screen("B"), false);
    // A swipe starting 100 points in leaves both screens on the stack.
    driver.swipe(CGPoint(100, 300), CGPoint(360, 300), 0.2);
    driver.advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    driver.swipeBack();  // starts 8 pt from the edge
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(ControllerTest, TabSwitchAsksTheDelegateForEveryTap) {
    // Test delegate that records the index of each tab it is asked about and answers with allow.
    struct Delegate : UITabBarControllerDelegate {
        QStringList asked;
        bool allow = true;
        DelegateAnswer<bool> tabBarControllerShouldSelect(UITabBarController& tab,
                                                          UIViewController& c) override {
            const auto& tabs = tab.viewControllers();
            // The asked controller is found by address among the tab's controllers, so the
            // recorded text is its index.
            for (std::size_t i = 0; i < tabs.size(); ++i) {
                if (tabs[i].get() == &c) asked << QString::number(i);
            }
            return allow;
        }
    };
    auto tab = UITabBarController::create();
    auto a = screen("A");
    auto b = screen("B");
    a->setTitle("一");
    b->setTitle("二");
    auto navA = UINavigationController::create(a);
    auto navB = UINavigationController::create(b);
    navA->tabBarItem()->setTitle("一");
    navB->tabBarItem()->setTitle("二");
    tab->setViewControllers({navA, navB});
    auto d = std::make_shared<Delegate>();
    tab->setDelegate(d);
    show(tab);
    EXPECT_EQ(take(), QStringList({"A.loadView", "A.viewDidLoad", "A.willAppear", "A.didAppear"}));
    // The tab bar sits at the bottom of the 375 by 667 screen, 49 tall, so its top is at 618.
    EXPECT_EQ(tab->tabBar()->frame(), CGRect(0, 667 - 49, 375, 49));
    EXPECT_EQ(a->tabBarController(), tab.get());

    // tap finds a control by its title; the delegate allows the switch, B loads and the appearance
    // calls swap A for B.
    ASSERT_TRUE(driver.tap("二"));
    EXPECT_EQ(take(), QStringList({"B.loadView", "B.viewDidLoad", "A.willDisappear", "B.willAppear",
                                   "A.didDisappear", "B.didAppear"}));
    EXPECT_EQ(tab->selectedIndex(), 1);
    // The current tab is asked too, so the delegate sees index 1 twice, and then 0 once it starts
    // refusing.
    driver.tap("二");  // the current tab is asked too
    d->allow = false;
    driver.tap("一");
    EXPECT_EQ(d->asked, QStringList({"1", "1", "0"}));
    // The refused switch leaves the second tab selected and logs no appearance calls.
    EXPECT_EQ(tab->selectedIndex(), 1);
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(ControllerTest, PushedScreensHideTheTabBar) {
    auto tab = UITabBarController::create();
    auto nav = UINavigationController::create(screen("A"));
    tab->setViewControllers({nav});
    show(tab);
    auto b = screen("B");
    // B asks for the bottom bar to be hidden while it is on the stack.
    b->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(b, true);
    driver.advance(1);
    EXPECT_TRUE(tab->tabBar()->isHidden());
    driver.goBack();
    // After going back the tab bar shows again and sits at x = 0.
    EXPECT_FALSE(tab->tabBar()->isHidden());
    EXPECT_EQ(tab->tabBar()->frame().origin.x, 0);
}

// A list that runs under the translucent tab bar can scroll its last rows
// clear of it, whatever inset it was given; one above the bar, a pager, a list
// whose content fits and a list outside a tab bar controller are left alone.
TEST_F(ControllerTest, ListsUnderATranslucentTabBarScrollTheirEndClearOfIt) {
    auto tab = UITabBarController::create();
    auto a = screen("A");
    auto nav = UINavigationController::create(a);
    // With the navigation bar hidden, the assertion below confirms A's view covers the whole
    // screen in window coordinates.
    nav->setNavigationBarHidden(true, false);
    tab->setViewControllers({nav});
    show(tab);
    ASSERT_EQ(a->view()->convertRectToView(a->view()->bounds(), nullptr), CGRect(0, 0, 375, 667));
    // Each case gives the list's height, content size and own bottom inset, with the largest
    // vertical offset expected.
    struct Case {
        const char* what;
        CGFloat height;
        CGSize content;
        CGFloat insetBottom;
        CGFloat maxY;
    };
    // The bar's top is at 667 - 49 = 618. A full list gets 1000 - 667 + 49 = 382 whatever inset it
    // already has; one 600 tall ends above the bar, giving 1000 - 600 = 400; one 640 tall runs 22
    // points into it, giving 382; 640 points of content in a 667 list end 22 under the bar's top,
    // giving 22; 500 points end above it, giving 0.
    const Case cases[] = {
        {"a full-height list", 667, {375, 1000}, 0, 1000 - 667 + 49},
        {"its own inset covers the bar", 667, {375, 1000}, 49, 1000 - 667 + 49},
        {"its own inset covers part", 667, {375, 1000}, 20, 1000 - 667 + 49},
        {"a list ending above the bar", 600, {375, 1000}, 0, 400},
        {"a list ending halfway into it", 640, {375, 1000}, 0, 1000 - 640 + 22},
        {"a short list whose last row is under the bar", 667, {375, 640}, 0, 640 + 49 - 667},
        {"a short list above the bar's top", 667, {375, 500}, 0, 0},
        {"a horizontal pager", 667, {750, 667}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = UIScrollView::create(CGRect(0, 0, 375, c.height));
        list->setContentSize(c.content);
        list->setContentInset(UIEdgeInsets(0, 0, c.insetBottom, 0));
        // The list is only measured while it is in A's view, and it is removed again so each case
        // starts alone.
        a->view()->addSubview(list);
        EXPECT_EQ(list->maxContentOffset().y, c.maxY);
        list->removeFromSuperview();
    }

    auto list = UIScrollView::create(CGRect(0, 0, 375, 667));
    list->setContentSize(CGSize(375, 1000));
    a->view()->addSubview(list);
    tab->tabBar()->setHidden(true);
    // Without the bar the offset is plain content minus height, 1000 - 667 = 333.
    EXPECT_EQ(list->maxContentOffset().y, 333) << "no bar shown, nothing to clear";
    tab->tabBar()->setHidden(false);
    tab->tabBar()->setTranslucent(false);
    EXPECT_EQ(list->maxContentOffset().y, 333) << "an opaque bar: the screen ends above it";
    tab->tabBar()->setTranslucent(true);
    list->removeFromSuperview();
    // Moved straight into the window, the list is outside the tab bar controller and gets 333
    // again.
    window->addSubview(list);
    EXPECT_EQ(list->maxContentOffset().y, 333) << "outside the tab bar controller";
}

TEST_F(ControllerTest, ChildrenFollowTheirContainer) {
    auto parent = screen("P");
    auto child = screen("C");
    auto nav = UINavigationController::create(parent);
    // The child is added to the parent by hand: add as child, add its view, then report the move,
    // in that order.
    parent->addChildViewController(child);
    parent->view()->addSubview(child->view());
    child->didMoveToParentViewController(parent.get());
    // The child reaches the navigation controller through its parent.
    EXPECT_EQ(child->navigationController(), nav.get());
    take();
    show(nav);
    // Each phase reaches the parent first and then its child.
    EXPECT_EQ(take(), QStringList({"P.willAppear", "C.willAppear", "P.didAppear", "C.didAppear"}));
    nav->pushViewController(screen("X"), false);
    EXPECT_EQ(take(), QStringList({"X.loadView", "X.viewDidLoad", "P.willDisappear", "C.willDisappear",
                                   "X.willAppear", "P.didDisappear", "C.didDisappear", "X.didAppear"}));
    // The child's navigation item is not shown.
    child->navigationItem()->setTitle("child");
    nav->popViewControllerAnimated(false);
    parent->navigationItem()->setTitle("parent");
    EXPECT_EQ(nav->navigationBar()->titleLabel()->text(), "parent");
}

TEST_F(ControllerTest, ViewsLieUnderOrBelowTheBars) {
    auto a = screen("A");
    auto nav = UINavigationController::create(a);
    show(nav);
    UINavigationBar* bar = nav->navigationBar();
    // The bar starts 20 points down, under the status bar, and is 44 tall.
    EXPECT_EQ(bar->frame(), CGRect(0, 20, 375, 44));
    EXPECT_TRUE(bar->isTranslucent());
    EXPECT_EQ(a->view()->frame(), CGRect(0, 0, 375, 667));  // under a translucent bar

    bar->setTranslucent(false);
    driver.settle();
    // An opaque bar pushes the view below it: 20 + 44 = 64 from the top, and 667 - 64 = 603 high.
    EXPECT_EQ(a->view()->frame(), CGRect(0, 64, 375, 603));

    // An opaque background image makes an untouched bar opaque.
    auto other = UINavigationController::create(screen("B"));
    other->navigationBar()->setBackgroundImage(UIImage::imageWithColor(QColor(227, 88, 80)));
    EXPECT_FALSE(other->navigationBar()->isTranslucent());
    other->navigationBar()->setBackgroundImage(UIImage());
    EXPECT_TRUE(other->navigationBar()->isTranslucent());
    // The answer follows each image set, whatever was asked before: one see-
    // through pixel anywhere is enough, and a bitmap without alpha is opaque.
    QImage seeThrough(8, 4, QImage::Format_ARGB32_Premultiplied);
    seeThrough.fill(QColor(227, 88, 80));
    // solid is copied before the pixel change; QImage copies share data until written, so solid
    // keeps every pixel opaque.
    const UIImage solid(seeThrough);
    // Only the corner pixel at (7, 3) gets alpha 200, which is enough to make the whole image
    // count as see-through.
    seeThrough.setPixelColor(7, 3, QColor(227, 88, 80, 200));
    QImage noAlpha(8, 4, QImage::Format_RGB32);
    noAlpha.fill(Qt::white);
    const struct {
        UIImage image;
        bool translucent;
    } backgrounds[] = {
        {solid, false},
        {UIImage(seeThrough), true},
        {solid, false},
        {UIImage(noAlpha), false},
        {UIImage(seeThrough.convertToFormat(QImage::Format_ARGB32)), true},
    };
    for (const auto& b : backgrounds) {
        other->navigationBar()->setBackgroundImage(b.image);
        // The image's format is printed with a failure to tell the cases apart.
        EXPECT_EQ(other->navigationBar()->isTranslucent(), b.translucent) << b.image.cgImage().format();
    }
    other->navigationBar()->setBackgroundImage(UIImage());

    bar->setTranslucent(true);
    nav->setNavigationBarHidden(true, false);
    driver.settle();
    EXPECT_TRUE(bar->isHidden());
    // A hidden bar leaves the view at the top of the screen.
    EXPECT_EQ(a->view()->frame().origin.y, 0);
    a->setEdgesForExtendedLayout(UIRectEdge::none);
    driver.settle();
    // With no edges extended and the bar hidden, the view starts under the status bar: y 20, 667 -
    // 20 = 647 high.
    EXPECT_EQ(a->view()->frame(), CGRect(0, 20, 375, 647));
    nav->setNavigationBarHidden(false, true);
    // Showing the bar is animated; once barTransitionDuration has passed the view sits below the
    // bar again.
    driver.advance(UINavigationController::barTransitionDuration);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(a->view()->frame(), CGRect(0, 64, 375, 603));

    // With a tab bar the bottom edge stops above it unless extended.
    auto tab = UITabBarController::create();
    auto c = screen("C");
    c->setEdgesForExtendedLayout(UIRectEdge::none);
    tab->setViewControllers({UINavigationController::create(c)});
    show(tab);
    // Under both bars with no edges extended, the view starts at 64 and is 667 - 64 - 49 = 554
    // high.
    EXPECT_EQ(c->view()->frame(), CGRect(0, 64, 375, 667 - 64 - 49));
}

TEST_F(ControllerTest, BarItemsSitByMarginsSpacesAndNegativeWidths) {
    auto a = screen("A");
    auto nav = UINavigationController::create(a);
    show(nav);
    auto custom = UIView::create(CGRect(0, 0, 45, 45));
    auto right1 = UIView::create(CGRect(0, 0, 30, 30));
    auto right2 = UIView::create(CGRect(0, 0, 30, 30));
    // The -15 fixed space pulls the custom view left past the 16-point margin, to x = 16 - 15 = 1.
    a->navigationItem()->setLeftBarButtonItems(
        {UIBarButtonItem::fixedSpace(-15), UIBarButtonItem::createWithCustomView(custom)});
    a->navigationItem()->setRightBarButtonItems({UIBarButtonItem::createWithCustomView(right1),
                                                 UIBarButtonItem::fixedSpace(-10),
                                                 UIBarButtonItem::createWithCustomView(right2)});
    driver.settle();
    // The 45-point-tall view is held to the bar's 44 points of height.
    EXPECT_EQ(custom->frame(), CGRect(1, 0, 45, 44 > 45 ? 45 : 44));
    // The first right item ends at the right margin: 375 - 16 - 30 = 329.
    EXPECT_EQ(right1->frame().origin.x, 375 - 16 - 30);
    // The -10 space overlaps the second item with the first by 10: its right edge is 329 + 10 =
    // 339, so x is 309.
    EXPECT_EQ(right2->frame().origin.x, 375 - 16 - 30 + 10 - 30);

    auto titleView = UIView::create(CGRect(0, 0, 100, 40));
    a->navigationItem()->setTitleView(titleView);
    driver.settle();
    // The title view is centred: (375 - 100) / 2 = 137.5 becomes 138, and (44 - 40) / 2 = 2.
    EXPECT_EQ(titleView->frame(), CGRect(138, 2, 100, 40));

    // A pushed screen with left items gets no back button; one without does.
    auto b = screen("B");
    b->navigationItem()->setLeftBarButtonItem(
        UIBarButtonItem::createWithSystemItem(UIBarButtonSystemItem::done));
    nav->pushViewController(b, false);
    driver.settle();
    // B has its own left item, so the bar shows no back button; findView locates the done item by
    // the title it is expected to show.
    EXPECT_EQ(nav->navigationBar()->backButton(), nullptr);
    EXPECT_TRUE(driver.findView("完成"));
    nav->popViewControllerAnimated(false);
    auto c = screen("C");
    nav->pushViewController(c, false);
    driver.settle();
    ASSERT_NE(nav->navigationBar()->backButton(), nullptr);
    // C has no left items, so it gets a back button with the default title.
    EXPECT_EQ(nav->navigationBar()->backButton()->currentTitle(), "返回");
}

TEST_F(ControllerTest, WindowHoldsTheContainerThenModalsAndLaterViewsAbove) {
    auto tab = UITabBarController::create();
    tab->setViewControllers({UINavigationController::create(screen("A"))});
    show(tab);
    ASSERT_FALSE(window->subviews().empty());
    // The root controller's view is the window's first subview and serves as the layout container,
    // both for this window and as the key one.
    EXPECT_EQ(window->subviews()[0], tab->view());
    EXPECT_EQ(window->layoutContainerView(), tab->view().get());
    EXPECT_EQ(UIWindow::keyLayoutContainerView(), tab->view().get());

    auto toast = UIView::create(CGRect(0, 0, 10, 10));
    window->addSubview(toast);
    auto modal = screen("M");
    tab->present(modal, false);
    // The modal comes in its own transition view above the toast, so the window holds the
    // container, the toast and then the transition view.
    ASSERT_EQ(window->subviews().size(), 3u);
    EXPECT_EQ(window->subviews()[1], toast);
    EXPECT_TRUE(dynamic_cast<UITransitionView*>(window->subviews()[2].get()));
    EXPECT_EQ(modal->view()->superview(), window->subviews()[2].get());
    window->bringSubviewToFront(toast.get());  // a toast comes to the front
    EXPECT_EQ(window->subviews().back(), toast);
    // The tab's container is hidden under the full-screen screen: popups go
    // over the screen in sight.
    EXPECT_EQ(window->rootContainerView(), window->subviews()[1].get());
}

TEST_F(ControllerTest, PresentationStylesDecideWhoDisappears) {
    auto a = screen("A");
    auto nav = UINavigationController::create(a);
    show(nav);
    take();

    // Each style gives the calls expected while presenting and while dismissing.
    struct Case {
        UIModalPresentationStyle style;
        QStringList present;
        QStringList dismiss;
    };
    // Only full screen makes the presenting screen disappear; the three over-styles log calls for
    // M alone.
    const Case cases[] = {
        {UIModalPresentationStyle::fullScreen,
         {"M.loadView", "M.viewDidLoad", "A.willDisappear", "M.willAppear", "A.didDisappear", "M.didAppear"},
         {"M.willDisappear", "A.willAppear", "M.didDisappear", "A.didAppear"}},
        {UIModalPresentationStyle::overFullScreen,
         {"M.loadView", "M.viewDidLoad", "M.willAppear", "M.didAppear"},
         {"M.willDisappear", "M.didDisappear"}},
        {UIModalPresentationStyle::overCurrentContext,
         {"M.loadView", "M.viewDidLoad", "M.willAppear", "M.didAppear"},
         {"M.willDisappear", "M.didDisappear"}},
        {UIModalPresentationStyle::custom,
         {"M.loadView", "M.viewDidLoad", "M.willAppear", "M.didAppear"},
         {"M.willDisappear", "M.didDisappear"}},
    };
    for (const auto& c : cases) {
        auto m = screen("M");
        m->setModalPresentationStyle(c.style);
        int presented = 0;
        // The completion counter must end at exactly 1 once the presentation's time has passed.
        a->present(m, true, [&] { ++presented; });
        driver.advance(UIViewController::modalTransitionDuration);
        EXPECT_EQ(take(), c.present) << int(c.style);
        EXPECT_EQ(presented, 1);
        // Presenting from A, a screen inside the stack, makes the navigation controller the
        // presenter.
        EXPECT_EQ(nav->presentedViewController(), m);  // the chain's root presents
        EXPECT_EQ(nav->view()->isHidden(), c.style == UIModalPresentationStyle::fullScreen);
        int dismissed = 0;
        m->dismiss(true, [&] { ++dismissed; });
        driver.advance(UIViewController::modalTransitionDuration);
        EXPECT_EQ(take(), c.dismiss) << int(c.style);
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        EXPECT_FALSE(nav->view()->isHidden());
        // After dismissal the transition view is gone and the window holds only the navigation
        // controller's view.
        EXPECT_EQ(window->subviews().size(), 1u);
    }
    // Nothing presented: harmless, the completion still runs.
    int ran = 0;
    // With nothing presented the completion runs inside the call, before any clock advance.
    a->dismiss(true, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

TEST_F(ControllerTest, PresentingOverAPresentedScreenGoesToTheTopOfTheChain) {
    auto tab = UITabBarController::create();
    tab->setViewControllers({UINavigationController::create(screen("A"))});
    show(tab);
    auto composer = screen("Composer");
    composer->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    tab->present(composer, false);
    auto login = screen("Login");
    login->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    // Asked from the tab again, the presentation goes on top of the chain, so Composer presents
    // Login.
    tab->present(login, false);
    EXPECT_EQ(composer->presentedViewController(), login);
    EXPECT_EQ(login->presentingViewController(), composer);
    // Login's view is the first subview of the window's last subview, the transition view of the
    // newest presentation.
    EXPECT_EQ(window->subviews().back()->subviews().front(), login->view());
    EXPECT_EQ(window->topPresentedViewController(), login);
    // Dismissing from the bottom takes the whole chain down.
    tab->dismiss(false);
    EXPECT_EQ(tab->presentedViewController(), nullptr);
    EXPECT_EQ(composer->presentedViewController(), nullptr);
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(ControllerTest, MemoryWarningsReachEveryScreen) {
    auto nav = UINavigationController::create(screen("A"));
    show(nav);
    nav->pushViewController(screen("B"), false);
    take();
    // Both screens receive the warning, including A, which is covered by B.
    driver.simulateMemoryWarning();
    const QStringList got = take();
    EXPECT_TRUE(got.contains("A.memoryWarning"));
    EXPECT_TRUE(got.contains("B.memoryWarning"));
}

// A slide still running when the clock's waiting work is dropped (a test's
// end, the app quitting) must not keep the stack: the slide's finish lives in
// the navigation controller and may not own it.
TEST(NavigationLifetime, AStackLeftMidSlideIsFreedWithTheClock) {
    // Each case leaves a slide running: an animated push, or a pan back that is released mid-way.
    const struct {
        const char* what;
        std::function<void(UINavigationController&, UIDriver&)> leave;
    } cases[] = {
        {"a push", [](UINavigationController& nav,
                      UIDriver&) { nav.pushViewController(UIViewController::create(), true); }},
        {"a let-go pan back",
         [](UINavigationController& nav, UIDriver& driver) {
             nav.pushViewController(UIViewController::create(), false);
             // The drag goes from x 10 to 260 in a quarter second and is let go while still
             // moving, so a slide is still running afterwards.
             driver.drag({{CGPoint(10, 300), 0}, {CGPoint(200, 300), 0.2}, {CGPoint(260, 300), 0.25}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a weak pointer leaves the block, so the check afterwards shows whether anything
        // else still holds the controller.
        std::weak_ptr<UINavigationController> gone;
        {
            // This test has no fixture, so it resets the screen and makes its own clock, window
            // and driver inside the block.
            UIScreen::mainScreen().resetToDefault();
            VirtualTime time;
            auto window = UIWindow::create();
            auto nav = UINavigationController::create(UIViewController::create());
            window->setRootViewController(nav);
            window->makeKeyAndVisible();
            UIDriver driver(window);
            driver.settle();
            c.leave(*nav, driver);
            // An animation must still be pending here, or the case would not test a slide left
            // running.
            ASSERT_TRUE(AnimationDriver::moving());
            gone = nav;
            window->setRootViewController(nullptr);
        }
        // By now the block's clock, window, controller pointer and driver are destroyed; nothing
        // left behind may keep the controller alive.
        EXPECT_TRUE(gone.expired());
    }
}
