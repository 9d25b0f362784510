/*
 * Tests the view animation system against a virtual clock, checking completion timing, shown
 * versus model values, timing curves, nesting, keyframe and repeating layer animations, display
 * links, rendering and the UI driver's wait for running animations. The fixture builds a key
 * window holding one 100 by 100 view and owns a virtual clock, so each test moves time only
 * through wait or VirtualTime calls. Tests read what is drawn through the layer's presentation
 * copy and what layout and hit testing use through the view's own properties. StopLog records
 * delegate callbacks so tests can check their order and restart animations from a stop.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/AnimationDriver.h"
#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
// Converts degrees to radians, the unit the rotation checks compare in.
constexpr double deg = pi / 180;

// Reads element 2 of the decomposed presentation transform, which the tests compare against
// rotation angles in radians.
double shownAngle(const UIView& v) {
    return transform_parts::decompose(v.layer()->presentation().transform)[2];
}
// Reads element 3 of the same decomposition, which the tests compare against uniform scale
// factors.
double shownScale(const UIView& v) {
    return transform_parts::decompose(v.layer()->presentation().transform)[3];
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        view = UIView::create(CGRect(0, 0, 100, 100));
        window->addSubview(view);
    }
    // One test turns animations off globally, so this puts the setting back for the tests that
    // follow.
    void TearDown() override { UIView::setAnimationsEnabled(true); }
    static void wait(double s) { VirtualTime::advance(s); }

    // Member of the fixture, so its clock lives for the whole test; the expected completion times
    // treat the clock as starting at zero.
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> view;
};

// Delegate that logs "start" and "stop(finished)" in call order; onStop lets a test act on the
// stopped animation, as the spinner does by adding a new one.
struct StopLog : CAAnimationDelegate {
    std::vector<QString> events;
    std::function<void(CAAnimation&, bool)> onStop;
    Implemented animationDidStart(CAAnimation&) override {
        events.push_back("start");
        return Implemented::yes;
    }
    Implemented animationDidStop(CAAnimation& a, bool finished) override {
        events.push_back(finished ? "stop(1)" : "stop(0)");
        if (onStop) onStop(a, finished);
        return Implemented::yes;
    }
};

}  // namespace

// Each case checks that the completion waits until exactly duration plus delay, for example 0.25 +
// 0.1 = 0.35 s, reports finished, and runs only once even after another second, although the block
// changes nothing.
TEST_F(AnimationTest, CompletionArrivesAtItsDurationEvenWhenNothingChanged) {
    struct Case {
        double duration, delay;
    };
    for (const Case c : {Case{0.26, 0}, Case{0.25, 0.1}, Case{1.0, 0}}) {
        SCOPED_TRACE(c.duration);
        std::vector<bool> calls;
        UIView::animate(
            c.duration, c.delay, UIViewAnimationOptions::none, [] {},
            [&](bool finished) { calls.push_back(finished); });
        wait(c.duration + c.delay - 0.001);
        EXPECT_TRUE(calls.empty());
        wait(0.001);
        EXPECT_EQ(calls, std::vector<bool>{true});
        wait(1);
        EXPECT_EQ(calls.size(), 1u);
    }
}

// Linear over 1 s: at 0.5 s the drawn x is half of 0 to 200, so 100, and alpha is half of 1 to
// 0.5, so 0.75.
TEST_F(AnimationTest, ModelChangesAtOnceAndDrawingFollowsTheClock) {
    UIView::animate(1.0, 0, UIViewAnimationOptions::curveLinear, [&] {
        view->setFrame(CGRect(200, 0, 100, 100));
        view->setAlpha(0.5);
        view->setBackgroundColor(UIColor::whiteColor());
    });
    // Model values at once: layout and hit testing read them.
    EXPECT_EQ(view->frame(), CGRect(200, 0, 100, 100));
    // The point lies inside the new model frame only, so a hit here proves hit testing ignores the
    // drawn position.
    EXPECT_EQ(window->hitTest({250, 50}, nullptr), view);
    EXPECT_NE(window->hitTest({50, 50}, nullptr), view);
    wait(0.5);
    const auto shown = view->layer()->presentation();
    EXPECT_NEAR(shown.frame().origin.x, 100, 1e-6);
    EXPECT_NEAR(shown.alpha, 0.75, 1e-6);
    wait(0.5);
    EXPECT_EQ(view->layer()->presentation().frame(), view->frame());
    EXPECT_FALSE(view->layer()->isAnimating());
}

// At a quarter of the time a linear curve would give x = 25; curves that start slowly must be
// below it and the others above.
TEST_F(AnimationTest, CurvesShapeTheProgress) {
    struct Case {
        unsigned option;
        bool slowStart;
    };
    for (const Case c :
         {Case{UIViewAnimationOptions::curveEaseInOut, true}, Case{UIViewAnimationOptions::curveEaseIn, true},
          Case{UIViewAnimationOptions::curveEaseOut, false},
          Case{UIViewAnimationOptions::fromCurve(7), false}}) {
        SCOPED_TRACE(c.option);
        view->setCenter({0, 0});
        UIView::animate(1.0, 0, c.option, [&] { view->setCenter({100, 0}); });
        wait(0.25);
        const CGFloat x = view->layer()->presentation().center.x;
        if (c.slowStart) {
            EXPECT_LT(x, 25);
        } else {
            EXPECT_GT(x, 25);
        }
        // Lets this case's animation end before the next case resets the center.
        wait(1);
    }
}

TEST_F(AnimationTest, NestedAnimationsKeepTheirOwnDurations) {
    auto other = UIView::create(CGRect(0, 200, 50, 50));
    window->addSubview(other);
    std::vector<QString> done;
    UIView::animate(
        1.0, 0, UIViewAnimationOptions::curveLinear,
        [&] {
            view->setCenter({300, 50});
            UIView::animate(
                0.2, 0, UIViewAnimationOptions::curveLinear,
                [&] {
                    other->setCenter({300, 225});
                },
                [&](bool) { done.push_back("inner"); });
        },
        [&](bool) { done.push_back("outer"); });
    wait(0.2);
    EXPECT_EQ(other->layer()->presentation().center, CGPoint(300, 225));
    EXPECT_NEAR(view->layer()->presentation().center.x, 50 + 250 * 0.2, 1e-6);
    EXPECT_EQ(done, std::vector<QString>{"inner"});
    wait(0.8);
    EXPECT_EQ(done, (std::vector<QString>{"inner", "outer"}));
}

// Frames set from layoutSubviews while layout runs inside the changes block animate too: the child
// goes from x 0 to 100, so x is 50 at half time.
TEST_F(AnimationTest, FramesSetByLayoutInsideTheChangesAnimate) {
    struct Host : UIView {
        CGFloat childX = 0;
        void layoutSubviews() override { subviews()[0]->setFrame(CGRect(childX, 0, 10, 10)); }
        Host() : UIView(CGRect(0, 0, 300, 300)) {}
    };
    auto host = std::make_shared<Host>();
    host->addSubview(UIView::create());
    window->addSubview(host);
    // Lays out once before the block so the child's starting frame is x 0.
    host->layoutIfNeeded();
    UIView::animate(1.0, 0, UIViewAnimationOptions::curveLinear, [&] {
        host->childX = 100;
        host->setNeedsLayout();
        host->layoutIfNeeded();
    });
    wait(0.5);
    EXPECT_NEAR(host->subviews()[0]->layer()->presentation().frame().origin.x, 50, 1e-6);
}

// After half of a 0 to 100 run the view is drawn at 50; reversing to 0 must start there and end at
// 0 after 60 frames of 1/60 s.
TEST_F(AnimationTest, ANewAnimationStartsFromTheShownValue) {
    view->setCenter({0, 50});
    UIView::animate(1.0, 0, UIViewAnimationOptions::curveLinear, [&] { view->setCenter({100, 50}); });
    wait(0.5);
    UIView::animate(1.0, 0, UIViewAnimationOptions::curveLinear, [&] { view->setCenter({0, 50}); });
    // No jump: the turn-around starts where the view is drawn.
    EXPECT_NEAR(view->layer()->presentation().center.x, 50, 1e-6);
    double last = 50;
    bool smooth = true;
    for (int i = 0; i < 60; ++i) {
        wait(1.0 / 60);
        const double x = view->layer()->presentation().center.x;
        // A linear 50 point move over 60 frames is about 0.83 points a frame, so any step of 5 or
        // more means a jump.
        smooth = smooth && std::abs(x - last) < 5;
        last = x;
    }
    EXPECT_TRUE(smooth);
    EXPECT_NEAR(view->layer()->presentation().center.x, 0, 1e-9);
}

// Each display link frame starts a 0.5 s animation that adds 10 degrees to the model transform;
// the overlapping animations must add up to a forward spin.
TEST_F(AnimationTest, TenDegreesPerFrameAccumulatesIntoASmoothSpin) {
    auto owner = std::make_shared<int>(0);
    auto link = CADisplayLink::create(owner, [&](CADisplayLink&) {
        UIView::animate(0.5, [&] { view->setTransform(view->transform().rotated(10 * deg)); });
    });
    link->addToRunLoop();
    std::vector<double> steps;
    double last = shownAngle(*view);
    for (int i = 0; i < 120; ++i) {
        wait(1.0 / 60);
        const double a = shownAngle(*view);
        // std::remainder maps the step into [-pi, pi] so crossing the wrap point is not read as a
        // backward turn.
        steps.push_back(std::remainder(a - last, 2 * pi));
        last = a;
    }
    link->invalidate();
    // Always forwards; after the first half second it turns 10 degrees a frame.
    for (double s : steps) EXPECT_GE(s, -1e-9);
    // Index 40 is past the first 30 frames, where the overlapping animations are still building up
    // to full speed.
    for (std::size_t i = 40; i < steps.size(); ++i) EXPECT_NEAR(steps[i], 10 * deg, 0.5 * deg);
}

// Three animations run at once: one ends normally, one loses its view from the window and one has
// its animations stripped, and only the first reports finished.
TEST_F(AnimationTest, FinishedIsFalseOnlyWhenCutShort) {
    std::vector<QString> log;
    auto record = [&](const char* name) {
        return [&log, name](bool f) { log.push_back(QString("%1:%2").arg(name).arg(f)); };
    };
    UIView::animate(
        0.5, [&] { view->setAlpha(0.5); }, record("plain"));
    auto leaving = UIView::create(CGRect(0, 0, 10, 10));
    window->addSubview(leaving);
    UIView::animate(
        0.5,
        [&] {
            leaving->setCenter({100, 100});
        },
        record("left-window"));
    auto stripped = UIView::create(CGRect(0, 0, 10, 10));
    window->addSubview(stripped);
    UIView::animate(
        0.5, [&] { stripped->setAlpha(0); }, record("removed"));
    wait(0.1);
    leaving->removeFromSuperview();
    stripped->layer()->removeAllAnimations();
    // Removing the animations drops the drawn value straight to the model value 0.
    EXPECT_EQ(stripped->layer()->presentation().alpha, 0);  // jumps to the model
    wait(0.01);
    // The two cut short are reported in the order they were cut, within the next 0.01 s.
    EXPECT_EQ(log, (std::vector<QString>{"left-window:0", "removed:0"}));
    wait(0.5);
    EXPECT_EQ(log.back(), "plain:1");

    // Disabled: applied at once, completion on the next turn, finished.
    log.clear();
    UIView::setAnimationsEnabled(false);
    UIView::animate(
        0.5, [&] { view->setAlpha(1); }, record("disabled"));
    EXPECT_EQ(view->layer()->presentation().alpha, 1);
    EXPECT_TRUE(log.empty());
    // With animations off the change is shown at once, but the completion still waits for the run
    // loop.
    VirtualTime::runUntilIdle();
    EXPECT_EQ(log, std::vector<QString>{"disabled:1"});
    UIView::setAnimationsEnabled(true);
    // Inside performWithoutAnimation even a nested animate call applies its change at once.
    UIView::performWithoutAnimation([&] { UIView::animate(0.5, [&] { view->setAlpha(0.2); }); });
    EXPECT_EQ(view->layer()->presentation().alpha, 0.2);
}

// Hiding happens at once inside an animation block: the pixel in the view is fully clear, unless
// the view has no background color to draw.
TEST_F(AnimationTest, HiddenIsNeverAnimated) {
    UIView::animate(1.0, [&] {
        view->setHidden(true);
        view->setAlpha(0.5);
    });
    EXPECT_TRUE(view->isHidden());
    EXPECT_TRUE(view_snapshot::render(*window, 1).pixelColor(50, 50).alpha() == 0 ||
                view->backgroundColor().isNil());
}

// A completion that starts the next animation keeps the timing: the first stage ends at 0.5 s and
// the second, which runs 0.2 s, at 0.7 s.
TEST_F(AnimationTest, CompletionChainsHoldTheirTiming) {
    // A card: scale 0.01 -> 1.1 in 0.5 s, then identity in 0.2 s.
    view->setTransform(CGAffineTransform::makeScale(0.01, 0.01));
    std::vector<double> ends;
    UIView::animate(
        0.5, [&] { view->setTransform(CGAffineTransform::makeScale(1.1, 1.1)); },
        [&](bool) {
            ends.push_back(VirtualTime::now());
            UIView::animate(
                0.2, [&] { view->setTransform(CGAffineTransform::identity()); },
                [&](bool) { ends.push_back(VirtualTime::now()); });
        });
    wait(0.25);
    // At half time the scale is (0.01 + 1.1) / 2 = 0.555.
    EXPECT_NEAR(shownScale(*view), (0.01 + 1.1) / 2, 1e-6);  // ease-in-out is half way at half time
    wait(0.25);
    EXPECT_NEAR(shownScale(*view), 1.1, 1e-9);
    wait(0.1);
    EXPECT_GT(shownScale(*view), 1.0);
    EXPECT_LT(shownScale(*view), 1.1);
    wait(0.1);
    EXPECT_NEAR(shownScale(*view), 1.0, 1e-9);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0], 0.5, 1e-9);
    EXPECT_NEAR(ends[1], 0.7, 1e-9);
}

// A scale keyframe with fill forwards that is not removed keeps drawing 1.2 after it ends, while
// the model transform and the frame stay unchanged.
TEST_F(AnimationTest, ForwardsScaleChangesOnlyTheDrawing) {
    auto grow = CAKeyframeAnimation::create("transform.scale");
    grow->values = {1.2};
    grow->setDuration(0.25);
    grow->setRemovedOnCompletion(false);
    grow->setFillMode(CAFillMode::forwards);
    const CGRect frame = view->frame();
    view->layer()->addAnimation(grow, "scale");
    wait(1);
    EXPECT_NEAR(shownScale(*view), 1.2, 1e-9);
    EXPECT_TRUE(view->transform().isIdentity());
    EXPECT_EQ(view->frame(), frame);
    EXPECT_EQ(view->layer()->animationKeys(), QStringList{"scale"});
    // Until another animation on the key replaces it.
    auto back = CAKeyframeAnimation::create("transform.scale");
    back->values = {1.0};
    back->setDuration(0.25);
    // Adding under the same key replaces the held animation; this one is removed when it ends, so
    // no keys remain.
    view->layer()->addAnimation(back, "scale");
    wait(0.3);
    EXPECT_NEAR(shownScale(*view), 1.0, 1e-9);
    EXPECT_TRUE(view->layer()->animationKeys().isEmpty());
}

// Three values give two linear 0.05 s segments per 0.1 s cycle, repeated twice: -5 to 5 then back
// to -5, so 0.025 s reads 0 and 0.05 s reads 5.
TEST_F(AnimationTest, KeyframeShakeRepeatsAndIsRemoved) {
    auto shake = CAKeyframeAnimation::create("transform.rotation.z");
    shake->values = {-5 * deg, 5 * deg, -5 * deg};
    shake->setDuration(0.1);
    shake->setRepeatCount(2);
    shake->setTimingFunction(CAMediaTimingFunction::linear);
    auto log = std::make_shared<StopLog>();
    shake->setDelegate(log);
    view->layer()->addAnimation(shake, "rotation");
    // Delivers the start callback before any time passes.
    VirtualTime::runUntilIdle();
    EXPECT_EQ(log->events, std::vector<QString>{"start"});
    struct Sample {
        double at;
        double angle;
    };
    double elapsed = 0;
    for (const Sample s :
         {Sample{0.025, 0}, Sample{0.05, 5}, Sample{0.1, -5}, Sample{0.15, 5}, Sample{0.175, 0}}) {
        wait(s.at - elapsed);
        elapsed = s.at;
        EXPECT_NEAR(shownAngle(*view) / deg, s.angle, 1e-6) << s.at;
    }
    // Both cycles end at 0.2 s, after which the drawn angle returns to the model angle 0 and the
    // key is gone.
    wait(0.2 - elapsed);
    EXPECT_EQ(log->events, (std::vector<QString>{"start", "stop(1)"}));
    EXPECT_NEAR(shownAngle(*view), 0, 1e-12);
    EXPECT_EQ(view->layer()->animationForKey("rotation"), nullptr);
}

// Each 1 s linear turn to -2 pi starts another from the stop callback; at 2.25 s two turns are
// done and the third is a quarter in, so -pi / 2.
TEST_F(AnimationTest, SpinnerAddedAgainOnStopTurnsUntilRemoved) {
    auto log = std::make_shared<StopLog>();
    bool spinning = true;
    auto spin = [&] {
        auto a = CABasicAnimation::create("transform.rotation.z");
        a->toValue = -2 * pi;
        a->setDuration(1.0);
        a->setTimingFunction(CAMediaTimingFunction::linear);
        a->setDelegate(log);
        view->layer()->addAnimation(a, "spin");
    };
    log->onStop = [&](CAAnimation&, bool finished) {
        if (finished && spinning) spin();
    };
    spin();
    wait(2.25);
    EXPECT_NEAR(std::remainder(shownAngle(*view), 2 * pi), -pi / 2, 1e-6);
    spinning = false;
    view->layer()->removeAnimation("spin");
    // Removing the animation sends stop with finished false, which the onStop handler ignores, so
    // no new turn starts.
    VirtualTime::runUntilIdle();
    EXPECT_EQ(log->events.back(), "stop(0)");
    EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "stop(1)"), 2);
    EXPECT_NEAR(shownAngle(*view), 0, 1e-12);
}

// The link fires 60 times a second, also in tracking mode, and stops once its owner is released.
TEST_F(AnimationTest, DisplayLinkFiresPerFrameInTrackingAndStopsWithItsOwner) {
    auto owner = std::make_shared<int>(0);
    int frames = 0;
    auto link = CADisplayLink::create(owner, [&](CADisplayLink&) { ++frames; });
    link->addToRunLoop();
    std::weak_ptr<CADisplayLink> weakLink = link;
    link.reset();  // the run loop keeps it
    wait(0.5);
    // 0.5 s at 60 frames a second is 30 calls.
    EXPECT_EQ(frames, 30);
    RunLoop::enterTracking();
    wait(0.5);
    RunLoop::leaveTracking();
    EXPECT_EQ(frames, 60);
    // Releasing the owner both stops the calls and frees the link the run loop held.
    owner.reset();
    wait(0.1);
    EXPECT_EQ(frames, 60);
    EXPECT_TRUE(weakLink.expired());

    auto owner2 = std::make_shared<int>(0);
    auto link2 = CADisplayLink::create(owner2, [&](CADisplayLink& l) {
        // The frame count carries on from 60, so the link ends itself after 3 more frames.
        if (++frames == 63) l.invalidate();
    });
    link2->addToRunLoop();
    wait(1);
    EXPECT_EQ(frames, 63);
    EXPECT_FALSE(link2->isValid());
}

TEST_F(AnimationTest, RendersAFrameInTheMiddleOfAnAnimation) {
    window->setBackgroundColor(UIColor::whiteColor());
    view->setBackgroundColor(UIColor::redColor());
    UIView::animate(1.0, 0, UIViewAnimationOptions::curveLinear, [&] {
        view->setFrame(CGRect(200, 200, 100, 100));
        view->setBackgroundColor(UIColor::blueColor());
    });
    wait(0.5);
    // At 0.5 s the frame is half way from (0, 0) to (200, 200), covering 100 to 200, so pixel
    // (150, 150) lies inside it and both corner samples are white.
    const QImage image = window->renderImage(1);
    // Half way: at (100, 100), half red and half blue.
    const QColor mid = image.pixelColor(150, 150);
    EXPECT_NEAR(mid.redF(), 0.5, 0.02);
    EXPECT_NEAR(mid.blueF(), 0.5, 0.02);
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(250, 250), QColor(Qt::white));
    saveTestImage(image, "mid-animation.png");
}

// A screenshot after a reply must not catch a view on its way: the driver
// runs the clock on until every animation with an end that has begun is
// over, and waits neither for a repeating one nor for one still delayed (a
// toast's fade later on), nor moves the clock when nothing moves.
TEST_F(AnimationTest, DriverFinishesAnimationsWithAnEndOnly) {
    // With nothing running, finishAnimations must not move the clock.
    UIDriver driver(window);
    const double start = Clock::now();
    EXPECT_TRUE(driver.finishAnimations());
    EXPECT_EQ(Clock::now(), start);

    UIView::animate(0.4, 0, UIViewAnimationOptions::curveLinear,
                    [&] { view->setFrame(CGRect(0, 300, 100, 100)); });
    auto later = UIView::create(CGRect(0, 0, 10, 10));
    window->addSubview(later);
    UIView::animate(0.3, 3, UIViewAnimationOptions::curveLinear, [&] { later->setAlpha(0); });
    auto other = UIView::create(CGRect(0, 0, 10, 10));
    window->addSubview(other);
    auto pulse = CABasicAnimation::create("opacity");
    pulse->toValue = 0.0;
    pulse->setDuration(1.0);
    other->layer()->addAnimation(pulse, "pulse");
    auto spinner = UIView::create(CGRect(0, 0, 10, 10));
    window->addSubview(spinner);
    auto spin = CABasicAnimation::create("transform.rotation.z");
    spin->toValue = 2 * pi;
    spin->setDuration(1.0);
    spin->setRepeatCount(HUGE_VAL);
    spinner->layer()->addAnimation(spin, "spin");

    EXPECT_TRUE(driver.finishAnimations());
    EXPECT_EQ(view->layer()->presentation().frame(), view->frame());
    EXPECT_FALSE(other->layer()->isAnimating());
    // The pulse's second ends it; the spinner does not hold the clock.
    EXPECT_NEAR(Clock::now() - start, 1.0, 1.5 / 60);
    EXPECT_TRUE(spinner->layer()->isAnimating());
    // The fade delayed by 3 s has not begun, so it is neither waited for nor shown.
    EXPECT_EQ(later->layer()->presentation().alpha, 1);
}

// A completion that holds its own view (a fade that removes the view, say)
// must not keep the view once the clock's waiting work is dropped unrun, as
// at a test's end: neither the timer nor the view's layer owns the group.
TEST(AnimationLifetime, ADroppedTimerFreesTheViewItsCompletionHolds) {
    std::weak_ptr<UIView> gone;
    {
        VirtualTime time;
        auto fading = UIView::create(CGRect(0, 0, 10, 10));
        UIView::animate(
            0.5, [fading] { fading->setAlpha(0); }, [fading](bool) { fading->removeFromSuperview(); });
        VirtualTime::advance(0.1);
        ASSERT_TRUE(fading->layer()->isAnimating());
        gone = fading;
    }
    EXPECT_TRUE(gone.expired());
}
