/*
 * Checks that the UIViewAnimationFactory builders and CALayerAnim::anim_revers set up their
 * animations as expected, and that the layer draws the eased value at chosen moments of virtual
 * time. The fixture puts a 100×100 view, centred at (150,150), in a key window. sampleAt clears
 * the layer, adds one animation and moves the clock on by the given amount. Because sampleAt
 * removes what ran before, each sample shows only the animation under test. Every check works out
 * the expected value by passing the normalised time through media_timing::apply with the
 * animation's own timing function.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/AnimationDriver.h"
#include "platform/ui/CAAnimationGroup.h"
#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CAMediaTiming.h"
#include "platform/ui/UIWindow.h"
#include "widgets/CALayerAnim.h"
#include "widgets/UIViewAnimationFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kFactoryPi = std::numbers::pi;

class ViewAnimationFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        view = UIView::create(CGRect(100, 100, 100, 100));
        window->addSubview(view);
    }
    // What the layer draws `at` seconds after the animation was added.
    CALayer::Presentation sampleAt(const std::shared_ptr<CAAnimation>& animation, double at) {
        view->layer()->removeAllAnimations();
        view->layer()->addAnimation(animation, QStringLiteral("probe"));
        VirtualTime::advance(at);
        return view->layer()->presentation();
    }
    // The tests read decompose's slot 2 as the turn angle, slot 3 as the scale and slot 0 as the x
    // translation.
    static double turnOf(const CALayer::Presentation& p) {
        return transform_parts::decompose(p.transform)[2];
    }
    static double scaleOf(const CALayer::Presentation& p) {
        return transform_parts::decompose(p.transform)[3];
    }
    static double txOf(const CALayer::Presentation& p) { return transform_parts::decompose(p.transform)[0]; }

    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> view;
};

// Being both a view and a CAAnimationDelegate lets rotation() hand this view in as the animation's
// delegate, which a plain UIView does not get.
class TurnListener : public UIView, public CAAnimationDelegate {
public:
    TurnListener() : UIView(CGRect(0, 0, 10, 10)) {}
};

// Factory-built animations stay on the layer after they end and keep drawing their final frame.
void expectFactoryKeptOnLastFrame(const CAAnimation& a) {
    EXPECT_FALSE(a.isRemovedOnCompletion());
    EXPECT_EQ(a.fillMode(), CAFillMode::forwards);
}

}  // namespace

TEST_F(ViewAnimationFactoryTest, EachFactoryIsDrawnAsBuiltAtMidTime) {
    // Opacity 1 -> 0, easing in, back again and for ever.
    auto blink = UIViewAnimationFactory::opacityForever_Animation(2);
    // With a duration of 2 and autoreverse, a forward leg runs 0–2 s and the way back 2–4 s. So 1
    // s and 3 s both sit at half of a leg, and 1001 s is 1001 mod 4 = 1 s into a cycle.
    EXPECT_TRUE(std::isinf(blink->repeatCount()));
    EXPECT_TRUE(blink->autoreverses());
    EXPECT_EQ(blink->timingFunction(), CAMediaTimingFunction::easeIn);
    expectFactoryKeptOnLastFrame(*blink);
    const double easedHalf = media_timing::apply(CAMediaTimingFunction::easeIn, 0.5);
    EXPECT_NEAR(sampleAt(blink, 1).alpha, 1 - easedHalf, 1e-9);
    EXPECT_NEAR(sampleAt(blink, 3).alpha, 1 - easedHalf, 1e-9);  // on the way back
    EXPECT_NEAR(sampleAt(blink, 1001).alpha, 1 - easedHalf, 1e-9);
    // Only the presentation changes; the model alpha is never touched.
    EXPECT_DOUBLE_EQ(view->alpha(), 1);

    auto slide = UIViewAnimationFactory::moveX(1, 40);
    EXPECT_EQ(slide->keyPath(), QStringLiteral("transform.translation.x"));
    expectFactoryKeptOnLastFrame(*slide);
    const double slideHalf = media_timing::apply(slide->timingFunction(), 0.5);
    EXPECT_NEAR(txOf(sampleAt(slide, 0.5)), 40 * slideHalf, 1e-9);
    // At 60.5 s it reads the same as at 0.5 s rather than a held 40, so the slide starts over
    // every second.
    EXPECT_NEAR(txOf(sampleAt(slide, 60.5)), 40 * slideHalf, 1e-9);

    auto pulse = UIViewAnimationFactory::scale(2, 1, 1, 3);
    EXPECT_TRUE(pulse->autoreverses());
    EXPECT_DOUBLE_EQ(pulse->repeatCount(), 3);
    expectFactoryKeptOnLastFrame(*pulse);
    const double pulseHalf = media_timing::apply(pulse->timingFunction(), 0.5);
    // Going from 2 to 1, the value at eased progress h is 2 + (1 − 2)·h = 2 − h.
    EXPECT_NEAR(scaleOf(sampleAt(pulse, 0.5)), 2 - pulseHalf, 1e-9);
    // Three autoreversed cycles of 1 s out and 1 s back end at 6 s, back at 2, and the forwards
    // fill keeps that value.
    EXPECT_NEAR(scaleOf(sampleAt(pulse, 7)), 2, 1e-9);  // held where the last cycle came back to

    auto group = UIViewAnimationFactory::groupAnimation({UIViewAnimationFactory::moveX(1, 40), pulse}, 1, 1);
    EXPECT_DOUBLE_EQ(group->duration(), 1);
    expectFactoryKeptOnLastFrame(*group);
    const CALayer::Presentation both = sampleAt(group, 0.5);
    const double groupHalf = media_timing::apply(group->timingFunction(), 0.5);
    // The group's easing turns 0.5 into groupHalf, and the child pulse then eases groupHalf once
    // more with its own function.
    EXPECT_NEAR(scaleOf(both), 2 - media_timing::apply(pulse->timingFunction(), groupHalf), 1e-9);
    EXPECT_GT(txOf(both), 0);

    // Along a corner path: half way in eased time lies on the first leg.
    auto walk = UIViewAnimationFactory::keyframeAnimation(
        {CGPoint(150, 150), CGPoint(250, 150), CGPoint(250, 350)}, 2, 1);
    EXPECT_EQ(walk->keyPath(), QStringLiteral("position"));
    EXPECT_EQ(walk->timingFunction(), CAMediaTimingFunction::easeIn);
    EXPECT_FALSE(walk->autoreverses());
    expectFactoryKeptOnLastFrame(*walk);
    const CGPoint at = sampleAt(walk, 1).center;
    // The three keyframes are spaced evenly in time, so the first leg spans progress 0–0.5 and
    // covers 100 points. Eased progress e then lies at x = 150 + 100·(e/0.5) = 150 + 200·e. easeIn
    // at 0.5 is below 0.5, so the point is still on that leg.
    EXPECT_NEAR(at.x, 150 + 200 * easedHalf, 1e-9);
    EXPECT_NEAR(at.y, 150, 1e-9);
    EXPECT_EQ(sampleAt(walk, 5).center, CGPoint(250, 350));
    // The position animation changes only the presentation; the model centre stays where SetUp put
    // it.
    EXPECT_EQ(view->center(), CGPoint(150, 150));
}

TEST_F(ViewAnimationFactoryTest, RotationTurnsByTheDirectionsSignWithTheViewAsDelegate) {
    struct Case {
        int direction;
        double sign;
    };
    // Only the sign of direction counts: 5 turns like 1, −1 turns the other way, and 0 gives no
    // turn at all.
    for (const Case c : {Case{1, 1}, Case{5, 1}, Case{-1, -1}, Case{0, 0}}) {
        SCOPED_TRACE(c.direction);
        auto turn = UIViewAnimationFactory::rotation(view, 1, kFactoryPi / 2, c.direction, 2);
        EXPECT_EQ(turn->keyPath(), QStringLiteral("transform"));
        EXPECT_DOUBLE_EQ(turn->repeatCount(), 2);
        EXPECT_FALSE(turn->autoreverses());
        EXPECT_EQ(turn->fillMode(), CAFillMode::forwards);
        EXPECT_EQ(turn->delegate(), nullptr);  // a plain view listens to nothing
        const double half = media_timing::apply(turn->timingFunction(), 0.5);
        // The expected angle is sign · π/2 · eased(0.5).
        EXPECT_NEAR(turnOf(sampleAt(turn, 0.5)), c.sign * kFactoryPi / 2 * half, 1e-9);
    }
    auto listener = std::make_shared<TurnListener>();
    auto heard = UIViewAnimationFactory::rotation(listener, 1, 1, 1, 1);
    EXPECT_EQ(heard->delegate().get(), static_cast<CAAnimationDelegate*>(listener.get()));
}

TEST_F(ViewAnimationFactoryTest, AnimReversTurnsAQuarterAboutTheAxisOrAddsNothing) {
    struct Case {
        qint64 axis;
        const char* keyPath;  // null: nothing added
    };
    const std::vector<Case> cases = {{0, "transform.rotation.x"},
                                     {1, "transform.rotation.y"},
                                     {2, "transform.rotation.z"},
                                     {3, nullptr},
                                     {-1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        view->layer()->removeAllAnimations();
        // A first animation is added here so that the second call has something to clear. Even the
        // axes that add nothing must still leave the layer empty.
        CALayerAnim::anim_revers(*view->layer(), 2, 1, false, 1, QStringLiteral("easeIn"));
        auto added = CALayerAnim::anim_revers(*view->layer(), c.axis, 1, true, 2, QStringLiteral("ignored"));
        if (!c.keyPath) {
            EXPECT_EQ(added, nullptr);
            EXPECT_TRUE(view->layer()->animationKeys().isEmpty());  // the running one went all the same
            continue;
        }
        ASSERT_TRUE(added);
        EXPECT_EQ(added->keyPath(), QString::fromLatin1(c.keyPath));
        EXPECT_EQ(view->layer()->animationForKey(QStringLiteral("reversAnim")), added);
        EXPECT_TRUE(added->autoreverses());
        EXPECT_DOUBLE_EQ(added->repeatCount(), 2);
        EXPECT_TRUE(added->isRemovedOnCompletion());
        // The expected angle is a quarter turn scaled by the eased progress at 0.5 s.
        const double angle = kFactoryPi / 2 * media_timing::apply(added->timingFunction(), 0.5);
        VirtualTime::advance(0.5);
        const CALayer::Presentation p = view->layer()->presentation();
        const CGRect drawn = p.frame();
        // A turn about z shows in the 2D transform. A turn about x or y shows only as
        // foreshortening: about x the height shrinks to 100·cos(angle) while the width stays 100,
        // and about y the reverse holds.
        if (c.axis == 2) {
            EXPECT_NEAR(turnOf(p), angle, 1e-9);
        } else {
            // Seen straight on: squashed across the turning axis.
            EXPECT_NEAR(c.axis == 0 ? drawn.size.height : drawn.size.width, 100 * std::cos(angle), 1e-9);
            EXPECT_NEAR(c.axis == 0 ? drawn.size.width : drawn.size.height, 100, 1e-9);
        }
        // Two autoreversed repeats of 1 s each way end by 4 s, and this check runs at 4.5 s.
        // Because the animation is removed on completion, no keys are left.
        VirtualTime::advance(4);
        EXPECT_TRUE(view->layer()->animationKeys().isEmpty());
    }
}
