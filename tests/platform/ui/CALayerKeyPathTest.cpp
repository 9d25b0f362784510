/*
 * Tests that animations on a view's layer change only what is drawn. VirtualTime drives the clock,
 * and each test adds basic, keyframe or group animations and advances time. It then compares the
 * layer's presentation frame and alpha, or a rendered snapshot, with values worked by hand. The
 * view's own frame and alpha must stay unchanged throughout.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/AnimationDriver.h"
#include "platform/ui/CAAnimationGroup.h"
#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

#include <cmath>
#include <numbers>

namespace {

class LayerKeyPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 200 by 200 window holding a 100 by 100 red view at (50, 50), so the view's centre is
        // (100, 100) and its drawn frame is easy to predict.
        window = UIWindow::create(CGRect(0, 0, 200, 200));
        window->makeKeyAndVisible();
        view = UIView::create(CGRect(50, 50, 100, 100));
        view->setBackgroundColor(UIColor::redColor());
        window->addSubview(view);
    }

    // Constructed before, and destroyed after, the window and view.
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> view;
};

// One-second linear run, so at 0.5 s the value is exactly halfway between `from` and `to`.
std::shared_ptr<CABasicAnimation> keyPathBasic(const char* path, CAValue from, CAValue to) {
    auto a = CABasicAnimation::create(QString::fromLatin1(path));
    a->fromValue = from;
    a->toValue = to;
    a->setDuration(1);
    a->setTimingFunction(CAMediaTimingFunction::linear);
    return a;
}

}  // namespace

// Each new key path, sampled at the middle of a linear one-second run: what
// the layer draws there, while the view's own values stay.
TEST_F(LayerKeyPathTest, EachKeyPathIsDrawnHalfWayAtMidTime) {
    const double quarter = std::numbers::pi / 2;
    struct Case {
        const char* name;
        std::shared_ptr<CAAnimation> animation;
        CGRect frame;  // drawn at 0.5 s
        double alpha;
    };
    // The centre travels (100,100) to (160,100) to (160,180); at half time it is at the corner
    // (160,100), so the frame origin x is 160 - 50 = 110.
    auto path = CAKeyframeAnimation::create(QStringLiteral("position"));
    path->values = {CGPoint(100, 100), CGPoint(160, 100), CGPoint(160, 180)};
    path->setDuration(1);
    path->setTimingFunction(CAMediaTimingFunction::linear);
    auto group = CAAnimationGroup::create();
    group->animations = {keyPathBasic("opacity", 1.0, 0.0),
                         keyPathBasic("transform.translation.x", 0.0, 40.0)};
    group->setDuration(1);
    group->setTimingFunction(CAMediaTimingFunction::linear);
    const std::vector<Case> cases = {
        {"opacity", keyPathBasic("opacity", 1.0, 0.0), CGRect(50, 50, 100, 100), 0.5},
        {"translation x", keyPathBasic("transform.translation.x", 0.0, 40.0), CGRect(70, 50, 100, 100), 1},
        // Through the corner at half time.
        {"position path", path, CGRect(110, 50, 100, 100), 1},
        // A third of a turn about x: the height drawn at cos 60 degrees.
        {"rotation x", keyPathBasic("transform.rotation.x", 0.0, 2 * std::numbers::pi / 3),
         CGRect(50, 75, 100, 50), 1},
        {"rotation y", keyPathBasic("transform.rotation.y", 0.0, 2 * std::numbers::pi / 3),
         CGRect(75, 50, 50, 100), 1},
        {"rotation x at a quarter", keyPathBasic("transform.rotation.x", 0.0, 2 * quarter),
         CGRect(50, 100, 100, 0), 1},
        {"group", group, CGRect(70, 50, 100, 100), 0.5},
    };
    // Each case adds half a turn's worth of work by hand: translation 0 to 40 gives 20, so x 70;
    // rotation to pi gives pi/2, so the height collapses to 0 at y 100; the group pairs alpha 0.5
    // with x 70.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses the key "probe"; the previous case's animation has already been
        // removed, as the loop's last check shows.
        view->layer()->addAnimation(c.animation, QStringLiteral("probe"));
        VirtualTime::advance(0.5);
        const CALayer::Presentation p = view->layer()->presentation();
        const CGRect drawn = p.frame();
        EXPECT_NEAR(drawn.origin.x, c.frame.origin.x, 1e-6);
        EXPECT_NEAR(drawn.origin.y, c.frame.origin.y, 1e-6);
        EXPECT_NEAR(drawn.size.width, c.frame.size.width, 1e-6);
        EXPECT_NEAR(drawn.size.height, c.frame.size.height, 1e-6);
        EXPECT_NEAR(p.alpha, c.alpha, 1e-6);
        EXPECT_EQ(view->frame(), CGRect(50, 50, 100, 100));
        EXPECT_DOUBLE_EQ(view->alpha(), 1);
        // 0.5 + 0.6 = 1.1 s, past the one-second end, so the finished animation should be gone.
        VirtualTime::advance(0.6);
        EXPECT_TRUE(view->layer()->animationKeys().isEmpty());  // removed when done
    }
}

// The 4 s child runs on the 1 s group's clock: at group time 0.5 it is 1/8 done, 12.5 points, so x
// = 50 + 12.5 = 62.5. It peaks at 75 at 1 s, and autoreverse brings it back to 62.5 at 1.5 s. The
// forwards fill then holds the start, 50, once the group ends at 2 s.
TEST_F(LayerKeyPathTest, AGroupRunsItsChildrenOnItsOwnClockAndCutsThemAtItsEnd) {
    auto slow = keyPathBasic("transform.translation.x", 0.0, 100.0);
    slow->setDuration(4);  // longer than the group: cut off where the group ends
    auto group = CAAnimationGroup::create();
    group->animations = {slow, nullptr};
    group->setDuration(1);
    group->setAutoreverses(true);
    group->setTimingFunction(CAMediaTimingFunction::linear);
    group->setRemovedOnCompletion(false);
    group->setFillMode(CAFillMode::forwards);
    view->layer()->addAnimation(group, QStringLiteral("group"));
    struct Sample {
        double at;
        double x;
    };
    // Forward for 1 s (a quarter of the child's run), back for 1 s, then held.
    for (const Sample s : {Sample{0.5, 62.5}, Sample{1.0, 75}, Sample{1.5, 62.5}, Sample{3.0, 50}}) {
        // Advancing by the gap to each sample keeps the samples at absolute times from the start.
        VirtualTime::advance(s.at - VirtualTime::now());
        EXPECT_NEAR(view->layer()->presentation().frame().origin.x, s.x, 1e-6) << s.at;
    }
    // The group stays listed after finishing because removal on completion is off.
    EXPECT_EQ(view->layer()->animationKeys(), QStringList{"group"});
    // The drawing follows: the squash of a turn about y shows in the pixels.
    view->layer()->addAnimation(keyPathBasic("transform.rotation.y", 0.0, 2 * std::numbers::pi / 3),
                                QStringLiteral("turn"));
    // Half of a 2pi/3 turn about y is 60 degrees, so the drawn width is 100 cos 60 = 50, centred
    // at 100: x 75 to 125. Pixel (100,100) is inside and red, and (70,100) falls outside.
    VirtualTime::advance(0.5);
    const QImage shot = view_snapshot::render(*window, 1);
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(70, 100), QColor(Qt::red));  // narrowed to x 75...125
}
