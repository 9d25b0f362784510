/*
 * Tests three view effects. PressAnimation shrinks views and brings them back with one completion
 * per view. CALayerAnim::anim_shake swings a layer through rotation keyframes. UIResponderRouter
 * passes named events up the responder chain. The press tests use a fixture with two 60×60 views
 * and a UIDriver to advance time, while the shake test moves VirtualTime itself.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWindow.h"
#include "widgets/CALayerAnim.h"
#include "widgets/PressAnimation.h"
#include "widgets/UIResponderRouter.h"

#include <gtest/gtest.h>
#include <QtCore/QStringList>

#include <cmath>

namespace {

class PressAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        for (int i = 0; i < 2; ++i) {
            auto v = UIView::create(CGRect(20 + i * 100, 100, 60, 60));
            window->addSubview(v);
            views.push_back(v);
        }
        driver.settle();
    }
    // For a pure scale the presentation transform's a component is the x scale.
    CGFloat shownScale(int i) const { return views[i]->layer()->presentation().transform.a; }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::vector<std::shared_ptr<UIView>> views;
};

}  // namespace

// Over 0.5 s the views reach 0.8 at the halfway point (0.25 s) and are back at 1 by 0.5 s. At
// 0.125 s they are somewhere in between.
TEST_F(PressAnimationTest, ShrinksThenReturnsAndCompletesOncePerView) {
    int completions = 0;
    PressAnimation::scaleWithStartViews(views, true, 0.8, 0.5, [&] { ++completions; });
    driver.advance(0.125);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(shownScale(i), 0.99) << i;
        EXPECT_GT(shownScale(i), 0.81) << i;
    }
    driver.advance(0.125);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(shownScale(i), 0.8, 0.01) << i;
    EXPECT_EQ(completions, 0);
    driver.advance(0.25);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(shownScale(i), 1, 0.01) << i;
        EXPECT_TRUE(views[i]->transform().isIdentity()) << i;
    }
    // Each view calls the completion once when its run ends, so two views give 2.
    EXPECT_EQ(completions, 2);
    driver.advance(1);
    EXPECT_EQ(completions, 2) << "once per view, never again";
}

// With false as the second argument the shrunk scale ends up in the model transform too, so the
// views stay at 0.8.
TEST_F(PressAnimationTest, WithoutKeepForwardsTheViewStaysShrunk) {
    int completions = 0;
    PressAnimation::scaleWithStartViews({views[0]}, false, 0.8, 0.5, [&] { ++completions; });
    driver.advance(0.5);
    EXPECT_NEAR(shownScale(0), 0.8, 0.01);
    EXPECT_DOUBLE_EQ(views[0]->transform().a, 0.8);
    EXPECT_EQ(completions, 1);
    // No completion given, no views: nothing to do and no crash.
    PressAnimation::scaleWithStartViews({views[1]}, true, 0.8, 0.5, nullptr);
    PressAnimation::scaleWithStartViews({}, true, 0.8, 0.5, [&] { ++completions; });
    driver.advance(0.6);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(views[1]->transform().isIdentity());
}

TEST(LayerShakeTest, KeyframesThroughTheAnglesUnderRotationThenRemoved) {
    VirtualTime time;
    auto window = UIWindow::create(CGRect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    auto button = UIView::create(CGRect(100, 100, 50, 50));
    window->addSubview(button);
    // Five degrees either way, three keyframes per 0.1 s cycle, repeated twice.
    const double deg = M_PI / 180;
    auto shake = CALayerAnim::anim_shake(*button->layer(), {-5 * deg, 5 * deg, -5 * deg}, 0.1, 2);
    ASSERT_TRUE(shake);
    EXPECT_EQ(shake->keyPath(), QStringLiteral("transform.rotation.z"));
    EXPECT_EQ(shake->values.size(), 3u);
    EXPECT_DOUBLE_EQ(shake->repeatCount(), 2);
    EXPECT_DOUBLE_EQ(shake->duration(), 0.1);
    EXPECT_EQ(button->layer()->animationForKey(QStringLiteral("rotation")), shake);
    // Sampled through both cycles: it swings between -5 and +5 degrees.
    double lowest = 0, highest = 0;
    // Forty steps of 5 ms cover both 0.1 s cycles. Each angle is read back from the presentation
    // transform with atan2(b, a).
    for (int i = 0; i < 40; ++i) {
        VirtualTime::advance(0.005);
        const CGAffineTransform shown = button->layer()->presentation().transform;
        const double angle = std::atan2(shown.b, shown.a);
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
    }
    EXPECT_NEAR(lowest, -5 * deg, 0.5 * deg);
    EXPECT_NEAR(highest, 5 * deg, 0.5 * deg);
    VirtualTime::advance(0.1);
    EXPECT_EQ(button->layer()->animationForKey(QStringLiteral("rotation")), nullptr) << "removed when done";
    EXPECT_TRUE(button->transform().isIdentity()) << "the model never turned";
}

namespace {

// Records "name:k" for every event it receives and returns its takes_ flag, which either claims
// the event or lets it climb on.
class RouterCatcher : public UIView, public UIResponderRouterHandler {
public:
    static std::shared_ptr<RouterCatcher> create(bool takes) {
        auto v = std::shared_ptr<RouterCatcher>(new RouterCatcher());
        v->takes_ = takes;
        return v;
    }
    bool handleRouterEvent(const QString& name, const QVariantMap& info) override {
        seen << name + ":" + info.value(QStringLiteral("k")).toString();
        return takes_;
    }
    QStringList seen;

private:
    RouterCatcher() : UIView(CGRect()) {}
    bool takes_ = false;
};

}  // namespace

TEST(ResponderRouterTest, EventsClimbTheChainFromTheNextResponder) {
    auto outer = RouterCatcher::create(true);
    auto middle = RouterCatcher::create(false);
    auto inner = RouterCatcher::create(true);
    outer->addSubview(middle);
    middle->addSubview(inner);
    // The sender itself is skipped; a handler that passes lets it climb on.
    EXPECT_TRUE(UIResponderRouter::routerEventWithName(*inner, QStringLiteral("MineSpaceTopView"),
                                                       {{QStringLiteral("k"), 1}}));
    EXPECT_TRUE(inner->seen.isEmpty());
    EXPECT_EQ(middle->seen, QStringList({"MineSpaceTopView:1"}));
    EXPECT_EQ(outer->seen, QStringList({"MineSpaceTopView:1"}));
    // Nobody takes it: it ends unhandled at the top of the chain.
    auto lone = UIView::create();
    auto child = UIView::create();
    lone->addSubview(child);
    // With no handler anywhere in the chain, the call returns false.
    EXPECT_FALSE(UIResponderRouter::routerEventWithName(*child, QStringLiteral("x")));
}
