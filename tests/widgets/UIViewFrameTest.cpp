/*
 * Checks UIViewFrame's getters and setters on a view that starts at (10, 20, 100, 50). Each setter
 * runs on a fresh view and the whole frame is compared, so any side effect on another value shows
 * up. A final test shows that setting width and right in different orders gives different x,
 * because right moves the view by its width at the time of the call.
 */
#include "platform/ui/UIView.h"
#include "widgets/UIViewFrame.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// From this frame, right is 110, bottom is 70, and the centre is (60, 45).
const CGRect kFrameTestStart(10, 20, 100, 50);

// Each component is compared on its own, so the message says which one differs.
void expectViewFrame(const CGRect& actual, const CGRect& expected, const char* what) {
    EXPECT_DOUBLE_EQ(actual.origin.x, expected.origin.x) << what;
    EXPECT_DOUBLE_EQ(actual.origin.y, expected.origin.y) << what;
    EXPECT_DOUBLE_EQ(actual.size.width, expected.size.width) << what;
    EXPECT_DOUBLE_EQ(actual.size.height, expected.size.height) << what;
}

}  // namespace

TEST(UIViewFrameTest, GettersReadTheFrame) {
    auto view = UIView::create(kFrameTestStart);
    struct Case {
        const char* name;
        CGFloat value;
        CGFloat expected;
    } cases[] = {
        {"x", UIViewFrame::x(*view), 10},
        {"left", UIViewFrame::left(*view), 10},
        {"y", UIViewFrame::y(*view), 20},
        {"top", UIViewFrame::top(*view), 20},
        {"width", UIViewFrame::width(*view), 100},
        {"height", UIViewFrame::height(*view), 50},
        {"size.width", UIViewFrame::size(*view).width, 100},
        {"size.height", UIViewFrame::size(*view).height, 50},
        {"origin.x", UIViewFrame::origin(*view).x, 10},
        {"origin.y", UIViewFrame::origin(*view).y, 20},
        {"centerX", UIViewFrame::centerX(*view), 60},
        {"centerY", UIViewFrame::centerY(*view), 45},
        {"right", UIViewFrame::right(*view), 110},
        {"bottom", UIViewFrame::bottom(*view), 70},
    };
    // Derived values: 10 + 100 = 110 for right, and 20 + 50 / 2 = 45 for the centre's y.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.name;
}

TEST(UIViewFrameTest, EachSetterChangesItsOneValueAndKeepsTheRest) {
    struct Case {
        const char* name;
        std::function<void(UIView&)> set;
        CGRect expected;
    } cases[] = {
        {"setX", [](UIView& v) { UIViewFrame::setX(v, 5); }, {5, 20, 100, 50}},
        {"setLeft", [](UIView& v) { UIViewFrame::setLeft(v, -5); }, {-5, 20, 100, 50}},
        {"setY", [](UIView& v) { UIViewFrame::setY(v, 7); }, {10, 7, 100, 50}},
        {"setTop", [](UIView& v) { UIViewFrame::setTop(v, 0); }, {10, 0, 100, 50}},
        {"setWidth", [](UIView& v) { UIViewFrame::setWidth(v, 30); }, {10, 20, 30, 50}},
        {"setHeight", [](UIView& v) { UIViewFrame::setHeight(v, 40); }, {10, 20, 100, 40}},
        {"setSize", [](UIView& v) { UIViewFrame::setSize(v, CGSize(30, 40)); }, {10, 20, 30, 40}},
        {"setOrigin", [](UIView& v) { UIViewFrame::setOrigin(v, CGPoint(1, 2)); }, {1, 2, 100, 50}},
        {"setCenterX", [](UIView& v) { UIViewFrame::setCenterX(v, 100); }, {50, 20, 100, 50}},
        {"setCenterY", [](UIView& v) { UIViewFrame::setCenterY(v, 100); }, {10, 75, 100, 50}},
        // Right and bottom move the view; they never resize it.
        {"setRight", [](UIView& v) { UIViewFrame::setRight(v, 200); }, {100, 20, 100, 50}},
        {"setBottom", [](UIView& v) { UIViewFrame::setBottom(v, 200); }, {10, 150, 100, 50}},
        {"setRight to 0", [](UIView& v) { UIViewFrame::setRight(v, 0); }, {-100, 20, 100, 50}},
    };
    for (const auto& c : cases) {
        // A fresh view for each case keeps one setter's change out of the next case.
        auto view = UIView::create(kFrameTestStart);
        c.set(*view);
        expectViewFrame(view->frame(), c.expected, c.name);
    }
}

TEST(UIViewFrameTest, SettersComposeInAnyOrder) {
    // Width then right keeps the new width; right then width keeps x.
    auto a = UIView::create(kFrameTestStart);
    UIViewFrame::setWidth(*a, 40);
    UIViewFrame::setRight(*a, 375 - 15);
    // Width 40 first, so right 360 gives x = 360 - 40 = 320.
    expectViewFrame(a->frame(), {320, 20, 40, 50}, "width, right");

    auto b = UIView::create(kFrameTestStart);
    UIViewFrame::setRight(*b, 375 - 15);
    UIViewFrame::setWidth(*b, 40);
    // Right 360 with width 100 gives x = 260. The width set afterwards keeps that x.
    expectViewFrame(b->frame(), {260, 20, 40, 50}, "right, width");
}
