/*
 * Checks the constraint layout system: views get their frames from constraints built in
 * makeConstraints closures, which are solved when layoutIfNeeded runs on a root view. Most tests
 * build a fixed-size host, add frameless children, pin them with chains such as
 * top().equalTo(root).offset(10), lay out once and compare each frame with the expected numbers.
 * Later tests change constants, priorities and activation between passes, release views that
 * constraints still name, and drive the updateConstraints pass and the controller hook. Because
 * broken-constraint counts and the controller hook are process-wide, tests read differences or
 * reset them.
 */
#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutEngine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIResponder.h"

#include <gtest/gtest.h>

namespace {

// Frames are compared unrounded (100/3 stays 33.333…), so each side is checked against this
// tolerance rather than for exact equality.
constexpr double kEps = 1e-6;

// Checks the four numbers one by one so a failure names the side that is off, tagged with what.
void expectFrame(const UIView& v, CGRect e, const char* what = "") {
    const CGRect f = v.frame();
    EXPECT_NEAR(f.origin.x, e.origin.x, kEps) << what;
    EXPECT_NEAR(f.origin.y, e.origin.y, kEps) << what;
    EXPECT_NEAR(f.size.width, e.size.width, kEps) << what;
    EXPECT_NEAR(f.size.height, e.size.height, kEps) << what;
}

// A root made with a frame; the fixed-box test shows such views keep their frame, so it is the
// fixed space the children are solved against.
std::shared_ptr<UIView> host(CGFloat w = 320, CGFloat h = 480) {
    return UIView::create(CGRect(0, 0, w, h));
}

// Made without a frame, so constraints alone place it, and added to the parent before any
// makeConstraints call, so it already hangs in the hierarchy its constraints name.
std::shared_ptr<UIView> child(const std::shared_ptr<UIView>& parent) {
    auto v = UIView::create();
    parent->addSubview(v);
    return v;
}

// bar: inset(15) on left and right gives x 15 and width 320 - 30 = 290; below starts at 10 + 44 +
// 7 = 61 under it.
TEST(ConstraintLayout, BuilderChainsAgainstSuperviewAndSiblings) {
    auto root = host();
    auto bar = child(root);
    bar->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(root).offset(10);
        m.left().right().equalTo(root).inset(15);
        m.height().equalTo(44);
    });
    auto below = child(root);
    below->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(bar->bottomAnchor()).offset(7);
        m.leading().equalTo(bar->leadingAnchor());
        m.size().equalTo(CGSize(100.0 / 3, 20));
    });
    auto centred = child(root);
    centred->makeConstraints([&](ConstraintMaker& m) {
        // The root's centre is (160, 240), so a 10-point square sits at (155, 235).
        m.center().equalTo(root);
        m.width().height().equalTo(10);
    });
    auto filled = child(root);
    filled->makeConstraints(
        [&](ConstraintMaker& m) { m.edges().equalTo(root).insets(UIEdgeInsets(1, 2, 3, 4)); });
    auto shifted = child(root);
    shifted->makeConstraints([&](ConstraintMaker& m) {
        // The point is an offset from the root's centre; with bar's 290 by 44 size, x is 160 + 5 -
        // 145 = 20 and y is 240 - 5 - 22 = 213.
        m.center().equalTo(CGPoint(5, -5));
        m.size().equalTo(bar).priorityHigh();
    });
    root->layoutIfNeeded();
    expectFrame(*bar, CGRect(15, 10, 290, 44), "bar");
    expectFrame(*below, CGRect(15, 61, 100.0 / 3, 20), "below: unrounded");
    expectFrame(*centred, CGRect(155, 235, 10, 10), "centred");
    expectFrame(*filled, CGRect(2, 1, 314, 476), "edges with insets");
    expectFrame(*shifted, CGRect(15 + 5, 240 - 22 - 5, 290, 44), "centre offset, size of a sibling");
}

// a's required cap of 10 beats the high-priority 40. b's low-priority top of 0 pulls it up to the
// floor, a's bottom 10 plus 5 = 15, and the 500 width beats the low one.
TEST(ConstraintLayout, InequalitiesAndPriorities) {
    auto root = host();
    auto a = child(root);
    a->makeConstraints([&](ConstraintMaker& m) {
        m.top().left().equalTo(root);
        m.width().equalTo(50);
        m.height().lessOrEqual(10);             // required cap
        m.height().equalTo(40).priorityHigh();  // gives way to the cap
    });
    auto b = child(root);
    b->makeConstraints([&](ConstraintMaker& m) {
        m.top().greaterOrEqual(a->bottomAnchor()).offset(5);
        m.top().equalTo(root).priorityLow();  // as high as the floor allows
        m.left().equalTo(root);
        m.width().equalTo(200).priorityLow();
        m.width().equalTo(120).priority(500);  // 500 beats 250
        m.height().equalTo(5);
    });
    root->layoutIfNeeded();
    expectFrame(*a, CGRect(0, 0, 50, 10), "a");
    expectFrame(*b, CGRect(0, 15, 120, 5), "b");
}

// badge is 25 by 25 at the origin, so bar starts at (25, 25); both constraints are kept to change
// their constants later.
TEST(ConstraintLayout, ConstantsChangedAtRunTime) {
    auto root = host();
    auto badge = child(root);
    auto bar = child(root);
    std::shared_ptr<LayoutConstraint> badgeWidth;
    std::shared_ptr<LayoutConstraint> barHeight;
    badge->makeConstraints([&](ConstraintMaker& m) {
        m.top().left().equalTo(root);
        m.height().equalTo(25);
        badgeWidth = m.width().equalTo(25).constraint();
    });
    bar->makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(badge->rightAnchor());
        m.top().equalTo(badge->bottomAnchor());
        m.width().equalTo(10);
        barHeight = m.height().equalTo(50).constraint();
    });
    root->layoutIfNeeded();
    expectFrame(*bar, CGRect(25, 25, 10, 50));

    // Setting a constant marks the root for layout; with a zero badge width bar moves to x 0, and
    // its zero height empties it.
    badgeWidth->setConstant(0);
    barHeight->setConstant(0);
    EXPECT_TRUE(root->needsLayout());
    root->layoutIfNeeded();
    expectFrame(*badge, CGRect(0, 0, 0, 25));
    expectFrame(*bar, CGRect(0, 25, 10, 0));

    // update changes matching constants in place; remake replaces.
    bar->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(20); });
    // Left, top, width and height: the update found the height with the same relation and priority
    // and changed its constant instead of adding one.
    EXPECT_EQ(bar->constraints().size(), 4u);
    EXPECT_EQ(barHeight->constant(), 20);
    bar->updateConstraintsWith([&](ConstraintMaker& m) { m.height().equalTo(30).priorityLow(); });
    EXPECT_EQ(bar->constraints().size(), 5u) << "a new priority is a new constraint";
    root->layoutIfNeeded();
    // The required 20 wins over the low-priority 30; x stays 0 because the badge is still 0 wide.
    expectFrame(*bar, CGRect(25 - 25, 25, 10, 20));

    // Remake drops all five and installs the four edge constraints, so the old height constraint
    // ends inactive.
    bar->remakeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(root); });
    EXPECT_EQ(bar->constraints().size(), 4u);
    EXPECT_FALSE(barHeight->isActive());
    root->layoutIfNeeded();
    expectFrame(*bar, CGRect(0, 0, 320, 480));

    // A deactivated constraint stops counting; activated again, it is back.
    badgeWidth->setActive(false);
    root->layoutIfNeeded();
    EXPECT_EQ(badge->frame().size.width, 0);  // nothing sets it now
    // A constant set while inactive is kept and counts from the next layout after activation.
    badgeWidth->setConstant(12);
    badgeWidth->setActive(true);
    root->layoutIfNeeded();
    EXPECT_EQ(badge->frame().size.width, 12);
}

// Ten CJK characters are wider than 110, so two labels side by side overflow the 200-point host;
// the right edge is only capped by the root.
TEST(ConstraintLayout, IntrinsicSizesHuggingAndCompression) {
    auto root = host(200, 100);
    auto left = UILabel::create();
    left->setText(QStringLiteral("一二三四五六七八九十"));
    auto right = UILabel::create();
    right->setText(QStringLiteral("一二三四五六七八九十"));
    root->addSubview(left);
    root->addSubview(right);
    const CGSize natural = left->intrinsicContentSize();
    ASSERT_GT(natural.width, 110);  // two do not fit in 200
    left->makeConstraints([&](ConstraintMaker& m) { m.top().left().equalTo(root); });
    right->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(root);
        m.left().equalTo(left->rightAnchor());
        m.right().lessOrEqual(root);
    });
    // The right label resists less: it is the one cut.
    right->setContentCompressionResistancePriority(700, UILayoutConstraintAxis::horizontal);
    root->layoutIfNeeded();
    expectFrame(*left, CGRect(0, 0, natural.width, natural.height), "left at its natural size");
    EXPECT_NEAR(right->frame().size.width, 200 - natural.width, kEps);
    EXPECT_NEAR(right->frame().size.height, natural.height, kEps);

    // A short text hugs: the label does not stretch to fill.
    left->setText(QStringLiteral("一"));
    root->layoutIfNeeded();
    EXPECT_NEAR(left->frame().size.width, left->intrinsicContentSize().width, kEps);

    // Buttons: title plus content insets; image views: their image.
    auto button = UIButton::create();
    button->setTitle(QStringLiteral("删除"), UIControlState::normal);
    button->setContentEdgeInsets(UIEdgeInsets(10, 10, 10, 10));
    // Made at scale 2, the image is 30 by 12 points, so pinned bottom-left its origin is (0, 100 -
    // 12 = 88).
    auto image = UIImageView::createWithImage(UIImage::imageWithColor(Qt::red, CGSize(30, 12), 2));
    root->addSubview(button);
    root->addSubview(image);
    button->makeConstraints([&](ConstraintMaker& m) { m.bottom().right().equalTo(root); });
    image->makeConstraints([&](ConstraintMaker& m) { m.bottom().left().equalTo(root); });
    root->layoutIfNeeded();
    const CGSize b = button->intrinsicContentSize();
    // Pinned bottom-right, the button's origin is the host's size minus its intrinsic size, which
    // includes the 10-point content insets.
    expectFrame(*button, CGRect(200 - b.width, 100 - b.height, b.width, b.height), "button");
    expectFrame(*image, CGRect(0, 88, 30, 12), "image");
}

TEST(ConstraintLayout, HiddenViewsStillTakePart) {
    auto root = host();
    auto top = child(root);
    top->makeConstraints([&](ConstraintMaker& m) {
        m.top().left().right().equalTo(root);
        m.height().equalTo(30);
    });
    auto next = child(root);
    next->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(top->bottomAnchor());
        m.left().right().equalTo(root);
        m.height().equalTo(10);
    });
    // Hidden, top still fills its 30 points, so next starts at y 30.
    top->setHidden(true);
    root->layoutIfNeeded();
    expectFrame(*next, CGRect(0, 30, 320, 10));
}

// laid: top is 20 + 40 + 5 = 65, left is 10 + 100 = 110, width copies fixed's 100; its height,
// tied to nested, comes out 0, as the last check expects.
TEST(ConstraintLayout, FrameViewsAreFixedBoxes) {
    auto root = host();
    auto fixed = UIView::create(CGRect(10, 20, 100, 40));
    root->addSubview(fixed);
    auto nested = UIView::create(CGRect(5, 5, 10, 10));  // inside the fixed box, no constraints
    fixed->addSubview(nested);
    auto laid = child(root);
    laid->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(fixed->bottomAnchor()).offset(5);
        m.left().equalTo(fixed->rightAnchor());
        m.width().equalTo(fixed);
        m.height().equalTo(nested);
    });
    root->layoutIfNeeded();
    expectFrame(*fixed, CGRect(10, 20, 100, 40), "fixed box kept");
    expectFrame(*nested, CGRect(5, 5, 10, 10), "its child kept");
    expectFrame(*laid, CGRect(110, 65, 100, 0), "nested fixed view is out of the system");
}

// The column has no height of its own: body's bottom inset gives 4 + 20 + 6 + 30 + 10 = 70, and
// its width is 320 - 58 - 5 = 257, so body is 257 - 16 = 241 wide.
TEST(ConstraintLayout, NestedContainersLayOutInTheirSuperviewsCoordinates) {
    auto root = host();
    auto column = child(root);
    column->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(root).offset(100);
        m.left().equalTo(root).offset(58);
        m.right().equalTo(root).offset(-5);
    });
    auto name = child(column);
    name->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(column).offset(4);
        m.left().equalTo(column).offset(8);
        m.size().equalTo(CGSize(50, 20));
    });
    auto body = child(column);
    body->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(name->bottomAnchor()).offset(6);
        m.left().right().equalTo(column).inset(8);
        m.height().equalTo(30);
        m.bottom().equalTo(column).offset(-10);  // sizes the column
    });
    root->layoutIfNeeded();
    expectFrame(*column, CGRect(58, 100, 257, 70), "column sized by its content");
    expectFrame(*name, CGRect(8, 4, 50, 20), "name, in the column's coordinates");
    expectFrame(*body, CGRect(8, 30, 241, 30), "body");
}

TEST(ConstraintLayout, TransformIsKeptWhileLaidOut) {
    auto root = host();
    auto card = child(root);
    card->makeConstraints([&](ConstraintMaker& m) {
        m.top().left().equalTo(root).offset(10);
        m.size().equalTo(CGSize(100, 50));
    });
    // With the scale in place, bounds keep the constrained 100 by 50 and the centre stays at (10 +
    // 50, 10 + 25) = (60, 35).
    card->setTransform(CGAffineTransform::makeScale(0.5, 0.5));
    root->layoutIfNeeded();
    EXPECT_EQ(card->bounds().size, CGSize(100, 50));
    EXPECT_EQ(card->center(), CGPoint(60, 35));
}

TEST(ConstraintLayout, ConflictingRequiredConstraintsBreakTheLaterOne) {
    auto root = host();
    auto v = child(root);
    // The broken-constraint count is process-wide, so the test compares differences from this
    // value.
    const int before = LayoutEngine::brokenConstraintCount();
    v->makeConstraints([&](ConstraintMaker& m) {
        m.top().left().equalTo(root);
        m.width().equalTo(40);
        m.width().equalTo(60);  // conflicts: broken
        m.height().greaterOrEqual(30);
        m.height().lessOrEqual(20);  // conflicts: broken
    });
    // The later width (60) and the later height cap (20) are the two broken, leaving 40 by 30.
    root->layoutIfNeeded();
    EXPECT_EQ(LayoutEngine::brokenConstraintCount() - before, 2);
    expectFrame(*v, CGRect(0, 0, 40, 30));

    // A cycle of required inequalities does not hang either: the last is broken.
    v->removeFromSuperview();
    auto a = child(root);
    auto b = child(root);
    a->makeConstraints([&](ConstraintMaker& m) {
        m.size().equalTo(CGSize(10, 10));
        m.left().greaterOrEqual(b->rightAnchor()).offset(10);
    });
    b->makeConstraints([&](ConstraintMaker& m) {
        m.size().equalTo(CGSize(10, 10));
        m.left().greaterOrEqual(a->rightAnchor()).offset(10);
    });
    // Each left must sit 10 past the other's right, which cannot both hold; the later one, b's, is
    // broken, making three, and a ends at least 10 + 10 = 20 right of b's origin.
    root->layoutIfNeeded();
    EXPECT_EQ(LayoutEngine::brokenConstraintCount() - before, 3);
    EXPECT_GE(a->frame().origin.x, b->frame().origin.x + 20);
}

TEST(ConstraintLayout, ConstraintsOutliveTheirViewsSafely) {
    auto root = host();
    auto anchor = child(root);
    auto v = child(root);
    anchor->makeConstraints(
        [&](ConstraintMaker& m) { m.top().left().width().height().equalTo(root).priorityLow(); });
    std::shared_ptr<LayoutConstraint> kept;
    v->makeConstraints([&](ConstraintMaker& m) {
        kept = m.top().equalTo(anchor->bottomAnchor()).constraint();
        m.left().equalTo(root);
        m.size().equalTo(CGSize(5, 5));
    });
    // Once anchor is released the kept constraint reports no second item, and v's only vertical
    // constraint no longer places it, so its top falls to 0.
    anchor->removeFromSuperview();
    anchor.reset();
    root->layoutIfNeeded();
    EXPECT_EQ(kept->secondItem(), nullptr);
    expectFrame(*v, CGRect(0, 0, 5, 5));
    v->removeFromSuperview();
    v.reset();
    EXPECT_EQ(kept->firstItem(), nullptr);
    // With both views gone, changing the constant or deactivating has no view to mark, and the
    // test only needs these calls to return.
    kept->setConstant(3);  // no view: nothing to do
    kept->setActive(false);
}

// The "set up once" pattern: constraints made in updateConstraints.
class OnceView : public UIView {
public:
    // The private constructor makes this the only way to build one, so every OnceView is owned by
    // a shared_ptr.
    static std::shared_ptr<OnceView> create() { return std::shared_ptr<OnceView>(new OnceView()); }
    std::shared_ptr<UIView> inner = UIView::create();
    bool didSetupConstraints = false;
    int passes = 0;
    // The value pushed into the height constraint on every pass; the tests change it and then ask
    // for a pass.
    CGFloat innerHeight = 44;
    std::shared_ptr<LayoutConstraint> heightConstraint;

    // Builds the constraints only on the first pass and keeps the height constraint, so later
    // passes only copy innerHeight into its constant; fitting height is innerHeight plus the
    // 8-point bottom gap.
    void updateConstraints() override {
        ++passes;
        if (!didSetupConstraints) {
            inner->makeConstraints([&](ConstraintMaker& m) {
                m.top().left().right().equalTo(this);
                heightConstraint = m.height().equalTo(innerHeight).constraint();
                m.bottom().equalTo(this).offset(-8);
            });
            didSetupConstraints = true;
        }
        heightConstraint->setConstant(innerHeight);
        UIView::updateConstraints();
    }

private:
    OnceView() { addSubview(inner); }
};

// 44 + 8 = 52: fitting ran the pass once, and updateConstraintsIfNeeded with nothing marked adds
// no pass.
TEST(ConstraintLayout, UpdateConstraintsPass) {
    auto view = OnceView::create();
    // Fitting runs the pass first.
    EXPECT_NEAR(view->fittingSizeAtWidth(320).height, 52, kEps);
    EXPECT_EQ(view->passes, 1);
    view->updateConstraintsIfNeeded();
    EXPECT_EQ(view->passes, 1) << "nothing asked";

    // "Run a constraint pass at once" inside a setter.
    view->innerHeight = 20;
    view->setNeedsUpdateConstraints();
    // Marked, the pass runs at once; 20 + 8 = 28 follows, and that fitting adds no pass, since the
    // count is 3 only after the next layout.
    view->updateConstraintsIfNeeded();
    EXPECT_EQ(view->passes, 2);
    EXPECT_NEAR(view->fittingSizeAtWidth(375).height, 28, kEps);

    // A layout runs it too.
    view->innerHeight = 10;
    view->setNeedsUpdateConstraints();
    // With an 18-point frame the bottom gap of 8 leaves exactly the 10-point height, so inner fits
    // without conflict.
    view->setFrame(CGRect(0, 0, 100, 18));
    view->layoutIfNeeded();
    EXPECT_EQ(view->passes, 3);
    expectFrame(*view->inner, CGRect(0, 0, 100, 10));
}

// Kept global so the hook's lambda needs no capture.
int g_controllerCalls = 0;

TEST(ConstraintLayout, ControllerHookRunsForRootViews) {
    LayoutEngine::setControllerHook([](UIResponder&) { ++g_controllerCalls; });
    struct Controller : UIResponder {};
    auto controller = std::make_shared<Controller>();
    auto root = host();
    root->setViewController(controller);
    // Zeroed after the controller is set, so only the pass that follows is counted.
    g_controllerCalls = 0;
    root->setNeedsUpdateConstraints();
    root->layoutIfNeeded();
    EXPECT_EQ(g_controllerCalls, 1);
    // Nothing is marked now, so a second layout does not call the hook again.
    root->layoutIfNeeded();
    EXPECT_EQ(g_controllerCalls, 1);
    // The hook is process-wide, so it is cleared for the tests that follow.
    LayoutEngine::setControllerHook(nullptr);
}

TEST(ConstraintLayout, ViewsInsideButtons) {
    auto button = UIButton::create(CGRect(0, 0, 120, 40));
    button->setTitle(QStringLiteral("关注"), UIControlState::normal);
    auto dot = child(button);
    dot->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(button).offset(4);
        m.right().equalTo(button).offset(-4);
        m.size().equalTo(CGSize(8, 8));
    });
    button->layoutIfNeeded();
    // Pinned 4 from the top and right of the 120-wide button: x is 120 - 4 - 8 = 108, and the
    // title does not move it.
    expectFrame(*dot, CGRect(108, 4, 8, 8));
}

TEST(ConstraintLayout, FittingFallsBackWithoutConstraints) {
    auto label = UILabel::create();
    label->setText(QStringLiteral("一二三"));
    label->setNumberOfLines(0);
    const CGSize s = label->fittingSizeAtWidth(300);
    // Without constraints the label's fitting height equals its sizeThatFits at that width, and a
    // plain view keeps the asked width with its own 33-point height.
    EXPECT_NEAR(s.height, label->sizeThatFits(CGSize(300, 0)).height, kEps);
    auto plain = UIView::create(CGRect(0, 0, 10, 33));
    EXPECT_EQ(plain->fittingSizeAtWidth(300), CGSize(300, 33));
}

// A broken constraint's warning says where its views hang, up to the
// screen's controller, so the screen can be found from a log.
TEST(ConstraintLayout, DescriptionsNameTheViewsAndWhereTheyHang) {
    struct ScreenController : UIResponder {};
    auto controller = std::make_shared<ScreenController>();
    auto root = host();
    root->setViewController(controller);
    auto card = child(root);
    auto picture = UIImageView::create();
    card->addSubview(picture);
    auto loose = UIView::create();
    // loose has no superview, which the description shows as "(no superview)".
    const auto made =
        picture->makeConstraints([&](ConstraintMaker& m) { m.bottom().equalTo(loose.get()).offset(-5); });
    ASSERT_EQ(made.size(), 1u);
    const QString text = made.front()->description();
    // The text starts with the first view's class and an @, lists the superviews up to the
    // screen's controller, then the second view, its attribute and the constant written as "+ -5".
    EXPECT_TRUE(text.startsWith(QStringLiteral("UIImageView@"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" in UIView < ")) &&
                text.contains(QStringLiteral("ScreenController")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("in (no superview).bottom + -5"))) << text.toStdString();
}

}  // namespace
