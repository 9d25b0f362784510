// While a controller transition runs (a push, a pop, a stack set, a
// presentation or dismissal in any style, the pan-to-go-back), the window
// takes no taps: the second tap of a quick double tap lands on a screen in
// motion, whose controls are not what the person aimed at. Once the screens
// rest, taps act again, however the transition ended.
#include "ControllerTestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/DraggableModalTransitionAnimator.h"
#include "platform/ui/InteractionHold.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewControllerTransitioning.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The shell's slide-up for its over-current-context presentations; the
// dismissal keeps the platform's slide.
class ShellSlideUp : public UIViewControllerAnimatedTransitioning,
                     public UIViewControllerTransitioningDelegate,
                     public std::enable_shared_from_this<ShellSlideUp> {
public:
    double transitionDuration(UIViewControllerContextTransitioning&) override { return 0.25; }
    void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override {
        auto to = context->viewControllerForKey(UITransitionContextKey::to);
        auto view = to->view();
        context->containerView()->addSubview(view);
        const CGRect final = context->finalFrameForViewController(*to);
        view->setFrame(final.offsetBy(0, final.height()));
        UIView::animate(
            0.25, [view, final] { view->setFrame(final); },
            [context](bool) { context->completeTransition(true); });
    }
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        UIViewController&, UIViewController&, UIViewController&) override {
        return shared_from_this();
    }
};

// An animator that ends its transitions its own way: never (it lets the
// context go), or cancelled.
class WaywardAnimator : public UIViewControllerAnimatedTransitioning,
                        public UIViewControllerTransitioningDelegate,
                        public std::enable_shared_from_this<WaywardAnimator> {
public:
    enum class Ending { dropsTheContext, cancels };
    explicit WaywardAnimator(Ending ending) : ending_(ending) {}
    double transitionDuration(UIViewControllerContextTransitioning&) override { return 0.3; }
    void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override {
        if (ending_ == Ending::dropsTheContext) return;
        UIView::animate(
            0.3, [] {}, [context](bool) { context->completeTransition(false); });
    }
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        UIViewController&, UIViewController&, UIViewController&) override {
        return shared_from_this();
    }

private:
    Ending ending_;
};

// Public: the cases' steps, written as lambdas over the fixture, use it.
class TransitionTouchesTest : public ::testing::Test {
public:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        UINavigationBar::resetAppearance();
        log = std::make_shared<QStringList>();
        window = UIWindow::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        clear();
        driver.advance(2);
        EXPECT_FALSE(deaf()) << "the window hears once every slide has run out";
    }
    // A screen with a button at `place` that writes the screen's name into
    // `tapped` when tapped.
    std::shared_ptr<RecordingController> screen(const QString& name) {
        auto c = RecordingController::create(name, log);
        auto button = UIButton::create(place);
        button->addAction([this, name](UIControl&) { tapped << name; }, UIControlEvent::touchUpInside);
        c->view()->addSubview(button);
        return c;
    }
    void show(const std::shared_ptr<UIViewController>& root) {
        window->setRootViewController(root);
        driver.settle();
    }
    std::shared_ptr<UINavigationController> stack(std::vector<std::shared_ptr<UIViewController>> screens) {
        auto nav = UINavigationController::create();
        nav->setViewControllers(std::move(screens), false);
        show(nav);
        return nav;
    }
    // The window emptied: what the root presents taken down, then the root.
    void clear() {
        if (auto root = window->rootViewController()) root->dismiss(false);
        window->setRootViewController(nullptr);
        driver.settle();
    }
    static bool deaf() { return UIApplication::sharedApplication().isIgnoringInteractionEvents(); }
    // A tap on the buttons' place: what acts, if anything.
    QStringList tapThePlace() {
        tapped.clear();
        driver.tapPoint(CGPoint(place.midX(), place.midY()));
        return tapped;
    }

    const CGRect place{100, 300, 120, 60};
    VirtualTime time;
    std::shared_ptr<QStringList> log;
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
    QStringList tapped;
    // Kept alive for the screens that take them as transitioning delegates.
    std::vector<std::shared_ptr<UIViewControllerTransitioningDelegate>> delegates;
};

}  // namespace

// Every kind of transition the app uses, each begun at rest: a tap 50 ms in
// acts on neither screen, and once the screens rest a tap acts on the one on
// top.
TEST_F(TransitionTouchesTest, ATapDuringATransitionActsOnNothingAndOneAfterActs) {
    const struct Case {
        const char* what;
        // Shows the screens at rest and starts the transition; the name of
        // the screen on top once it rests.
        std::function<QString(TransitionTouchesTest&)> start;
    } cases[] = {
        {"push",
         [](TransitionTouchesTest& t) {
             auto nav = t.stack({t.screen("A")});
             nav->pushViewController(t.screen("B"), true);
             return QStringLiteral("B");
         }},
        {"pop",
         [](TransitionTouchesTest& t) {
             auto nav = t.stack({t.screen("A"), t.screen("B")});
             nav->popViewControllerAnimated(true);
             return QStringLiteral("A");
         }},
        {"pop to root",
         [](TransitionTouchesTest& t) {
             auto nav = t.stack({t.screen("A"), t.screen("B"), t.screen("C")});
             nav->popToRootViewControllerAnimated(true);
             return QStringLiteral("A");
         }},
        {"pop to a screen",
         [](TransitionTouchesTest& t) {
             auto b = t.screen("B");
             auto nav = t.stack({t.screen("A"), b, t.screen("C")});
             nav->popToViewController(b.get(), true);
             return QStringLiteral("B");
         }},
        {"stack set",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             auto nav = t.stack({a, t.screen("B")});
             nav->setViewControllers({a, t.screen("C")}, true);
             return QStringLiteral("C");
         }},
        {"present full screen",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             t.show(a);
             a->present(t.screen("B"), true);
             return QStringLiteral("B");
         }},
        {"present over full screen",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             t.show(a);
             auto b = t.screen("B");
             b->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
             a->present(b, true);
             return QStringLiteral("B");
         }},
        {"present over the current context, sliding up",
         [](TransitionTouchesTest& t) {
             auto nav = t.stack({t.screen("A")});
             auto b = t.screen("B");
             auto slide = std::make_shared<ShellSlideUp>();
             t.delegates.push_back(slide);
             b->setTransitioningDelegate(slide);
             b->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
             nav->topViewController()->present(b, true);
             return QStringLiteral("B");
         }},
        {"present a custom sheet that bounces",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             t.show(a);
             auto b = t.screen("B");
             auto sheet = DraggableModalTransitionAnimator::create(b);
             sheet->setBounces(true);
             sheet->setBehindViewScale(0.9);
             t.delegates.push_back(sheet);
             b->setTransitioningDelegate(sheet);
             b->setModalPresentationStyle(UIModalPresentationStyle::custom);
             a->present(b, true);
             return QStringLiteral("B");
         }},
        {"dismiss full screen",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             t.show(a);
             auto b = t.screen("B");
             a->present(b, false);
             t.driver.settle();
             b->dismiss(true);
             return QStringLiteral("A");
         }},
        {"dismiss over the current context",
         [](TransitionTouchesTest& t) {
             auto nav = t.stack({t.screen("A")});
             auto b = t.screen("B");
             b->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
             nav->topViewController()->present(b, false);
             t.driver.settle();
             b->dismiss(true);
             return QStringLiteral("A");
         }},
        {"dismiss a custom sheet",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             t.show(a);
             auto b = t.screen("B");
             auto sheet = DraggableModalTransitionAnimator::create(b);
             sheet->setDirection(ModalTransitionDirection::right);
             t.delegates.push_back(sheet);
             b->setTransitioningDelegate(sheet);
             b->setModalPresentationStyle(UIModalPresentationStyle::custom);
             a->present(b, false);
             t.driver.settle();
             b->dismiss(true);
             return QStringLiteral("A");
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const QString top = each.start(*this);
        driver.advance(0.05);
        EXPECT_TRUE(deaf());
        EXPECT_EQ(tapThePlace(), QStringList()) << "a tap as the screens move";
        driver.advance(1);
        EXPECT_FALSE(deaf());
        EXPECT_EQ(tapThePlace(), QStringList({top})) << "a tap once they rest";
        clear();
        driver.advance(1);
    }
}

// However a transition ends before its slide has run, or its screens go
// away, the window hears again: at once when nothing moves any more, else
// when what still moves has come to rest.
TEST_F(TransitionTouchesTest, AfterATransitionEndedEarlyTheWindowHearsAgain) {
    const struct Case {
        const char* what;
        // Begins a transition, ends it early 50 ms in; the screen on top
        // then, and whether a new slide then runs.
        std::function<QString(TransitionTouchesTest&)> run;
        bool slideAfter;
    } cases[] = {
        {"a push cut short by a pop without a slide",
         [](TransitionTouchesTest& t) {
             auto nav = t.stack({t.screen("A")});
             nav->pushViewController(t.screen("B"), true);
             t.driver.advance(0.05);
             nav->popViewControllerAnimated(false);
             return QStringLiteral("A");
         },
         false},
        {"a push cut short by a stack set without a slide",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             auto nav = t.stack({a});
             nav->pushViewController(t.screen("B"), true);
             t.driver.advance(0.05);
             nav->setViewControllers({a, t.screen("C")}, false);
             return QStringLiteral("C");
         },
         false},
        {"a pop cut short by a push without a slide",
         [](TransitionTouchesTest& t) {
             auto nav = t.stack({t.screen("A"), t.screen("B")});
             nav->popViewControllerAnimated(true);
             t.driver.advance(0.05);
             nav->pushViewController(t.screen("C"), false);
             return QStringLiteral("C");
         },
         false},
        {"a pop cut short by a sliding push",
         [](TransitionTouchesTest& t) {
             auto nav = t.stack({t.screen("A"), t.screen("B")});
             nav->popViewControllerAnimated(true);
             t.driver.advance(0.05);
             nav->pushViewController(t.screen("C"), true);
             return QStringLiteral("C");
         },
         true},
        {"a presentation taken down at once as it slides up",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             t.show(a);
             a->present(t.screen("B"), true);
             t.driver.advance(0.05);
             a->dismiss(false);
             return QStringLiteral("A");
         },
         false},
        {"a presentation taken down with a slide as it slides up",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             t.show(a);
             a->present(t.screen("B"), true);
             t.driver.advance(0.05);
             a->dismiss(true);
             return QStringLiteral("A");
         },
         true},
        {"an animator that lets its context go",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             t.show(a);
             auto b = t.screen("B");
             auto wayward = std::make_shared<WaywardAnimator>(WaywardAnimator::Ending::dropsTheContext);
             t.delegates.push_back(wayward);
             b->setTransitioningDelegate(wayward);
             b->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
             a->present(b, true);
             a->dismiss(false);
             return QStringLiteral("A");
         },
         false},
        {"an animator that cancels",
         [](TransitionTouchesTest& t) {
             auto a = t.screen("A");
             t.show(a);
             auto b = t.screen("B");
             auto wayward = std::make_shared<WaywardAnimator>(WaywardAnimator::Ending::cancels);
             t.delegates.push_back(wayward);
             b->setTransitioningDelegate(wayward);
             b->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
             a->present(b, true);
             t.driver.advance(0.05);
             EXPECT_TRUE(t.deaf());
             t.driver.advance(0.3);
             a->dismiss(false);
             return QStringLiteral("A");
         },
         false},
        {"a stack taken out of the window as it slides, which ends the slide",
         [](TransitionTouchesTest& t) {
             auto nav = t.stack({t.screen("A")});
             nav->pushViewController(t.screen("B"), true);
             t.driver.advance(0.05);
             nav.reset();
             t.show(t.screen("D"));
             return QStringLiteral("D");
         },
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const QString top = each.run(*this);
        driver.settle();
        EXPECT_EQ(deaf(), each.slideAfter);
        if (each.slideAfter) driver.advance(1);
        EXPECT_FALSE(deaf());
        EXPECT_EQ(tapThePlace(), QStringList({top}));
        clear();
        driver.advance(1);
        EXPECT_FALSE(deaf());
    }
}

// Without a slide nothing holds the window: every operation is over when it
// returns.
TEST_F(TransitionTouchesTest, OperationsWithoutASlideLeaveTheWindowHearing) {
    auto a = screen("A"), b = screen("B"), c = screen("C");
    auto nav = stack({a});
    const std::function<void()> steps[] = {
        [&] { nav->pushViewController(b, false); },
        [&] { nav->pushViewController(c, false); },
        [&] { nav->popToViewController(b.get(), false); },
        [&] {
            nav->setViewControllers({a, c}, false);
        },
        [&] { nav->popViewControllerAnimated(false); },
        [&] { a->present(b, false); },
        [&] { b->dismiss(false); },
    };
    for (const auto& step : steps) {
        step();
        EXPECT_FALSE(deaf());
    }
    EXPECT_EQ(tapThePlace(), QStringList({"A"}));
}

// A finger already down when a screen starts to move (a reply pushing one,
// say) completes no tap when it lifts, during the slide or after it; taps
// that begin after the slide act.
TEST_F(TransitionTouchesTest, ATouchDownWhenATransitionBeginsCompletesNoTap) {
    for (const double liftAfter : {0.1, 1.0}) {
        SCOPED_TRACE(liftAfter);
        auto a = screen("A");
        auto nav = stack({a});
        tapped.clear();
        const CGPoint at(place.midX(), place.midY());
        window->sendTouch(1, UITouchPhase::began, at, Clock::now());
        driver.settle();
        nav->pushViewController(screen("B"), true);
        driver.advance(liftAfter);
        window->sendTouch(1, UITouchPhase::ended, at, Clock::now());
        driver.settle();
        EXPECT_EQ(tapped, QStringList());
        driver.advance(1);
        EXPECT_EQ(tapThePlace(), QStringList({"B"}));
        clear();
    }
}

// The pan-to-go-back: the drag that moves the screens goes on to pop them,
// while a tap by another finger during it, or during the slide after the
// lift, does nothing; once the screen below rests, taps act.
TEST_F(TransitionTouchesTest, TheSwipeBackDragGoesOnWhileOtherTapsAreRefused) {
    UINavigationController::setPanAnywherePopEnabled(false);
    auto nav = stack({screen("A"), screen("B")});
    const CGPoint tap(place.midX(), place.midY());
    const auto other = [&](double at) {
        tapped.clear();
        window->sendTouch(2, UITouchPhase::began, tap, Clock::now());
        driver.advance(at);
        window->sendTouch(2, UITouchPhase::ended, tap, Clock::now());
        driver.settle();
        return tapped;
    };
    window->sendTouch(1, UITouchPhase::began, CGPoint(5, 200), Clock::now());
    driver.advance(0.02);
    window->sendTouch(1, UITouchPhase::moved, CGPoint(60, 200), Clock::now());
    driver.advance(0.02);
    window->sendTouch(1, UITouchPhase::moved, CGPoint(90, 200), Clock::now());
    driver.advance(0.02);
    ASSERT_EQ(nav->interactivePopGestureRecognizer()->state(), UIGestureRecognizerState::changed);
    EXPECT_EQ(other(0.02), QStringList()) << "a tap as the drag goes";
    for (const CGFloat x : {140.0, 220.0, 260.0}) {
        window->sendTouch(1, UITouchPhase::moved, CGPoint(x, 200), Clock::now());
        driver.advance(0.02);
    }
    EXPECT_GT(nav->topViewController()->view()->frame().origin.x, 200) << "the drag moved the screen";
    window->sendTouch(1, UITouchPhase::ended, CGPoint(260, 200), Clock::now());
    driver.advance(0.02);
    EXPECT_EQ(other(0.02), QStringList()) << "a tap as the screen slides off";
    driver.advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "the drag popped";
    EXPECT_FALSE(deaf());
    EXPECT_EQ(tapThePlace(), QStringList({"A"}));
}

// The count under the transitions: every begin wants its end, holds give
// theirs back once, and a reset leaves the holds of before owing nothing. The
// wheel, a finger's drag on the desktop, scrolls nothing meanwhile.
TEST_F(TransitionTouchesTest, HoldsAreCountedAndTheWheelWaitsForThem) {
    auto& app = UIApplication::sharedApplication();
    auto scroller = UIScrollView::create(CGRect(0, 0, 375, 667));
    scroller->setContentSize(CGSize(375, 2000));
    window->addSubview(scroller);
    driver.settle();

    auto first = InteractionHold::take();
    auto second = InteractionHold::take();
    EXPECT_TRUE(deaf());
    EXPECT_FALSE(driver.wheel(CGPoint(187, 300), CGPoint(0, 40)));
    driver.advance(1);
    EXPECT_DOUBLE_EQ(scroller->contentOffset().y, 0);
    first->release();
    first->release();
    EXPECT_TRUE(deaf()) << "the second still holds";
    second.reset();
    EXPECT_FALSE(deaf());
    EXPECT_TRUE(driver.wheel(CGPoint(187, 300), CGPoint(0, 40)));
    driver.advance(1);
    EXPECT_GT(scroller->contentOffset().y, 0);

    app.endIgnoringInteractionEvents();
    EXPECT_FALSE(deaf()) << "an end without a begin";
    app.beginIgnoringInteractionEvents();
    EXPECT_TRUE(deaf());
    auto stale = InteractionHold::take();
    app.resetForTesting();
    EXPECT_FALSE(deaf());
    auto fresh = InteractionHold::take();
    stale.reset();
    EXPECT_TRUE(deaf()) << "the hold of before gave back nothing of the fresh one";
    fresh.reset();
    EXPECT_FALSE(deaf());
    scroller->removeFromSuperview();
}
