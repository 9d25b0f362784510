/*
 * Checks the global switch that lets touches on a navigation bar's empty background fall through
 * to the views behind it. A button under the bar counts the touches that get through, and the
 * bar's right item counts its own. Each case sets the switch, taps one point and compares both
 * counters.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

TEST(UINavigationBarPassThroughTest, BackgroundTouchesReachTheViewsBehindOnlyUnderTheSwitch) {
    VirtualTime time;
    UIDriver driver;
    auto window = UIWindow::create(CGRect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    int behind = 0, item = 0;
    // The button spans y 0 to 100, so it lies under the whole bar (y 20 to 64) and reaches below
    // it.
    auto under = UIButton::create(CGRect(0, 0, 375, 100));
    under->addAction([&](UIControl&) { ++behind; }, UIControlEvent::touchUpInside);
    window->addSubview(under);
    auto bar = UINavigationBar::create(CGRect(0, 20, 375, 44));
    window->addSubview(bar);
    auto navItem = UINavigationItem::create(QStringLiteral("标题"));
    auto done = UIBarButtonItem::createWithTitle(QStringLiteral("完成"));
    done->setAction([&](UIBarButtonItem&) { ++item; });
    navItem->setRightBarButtonItem(done);
    bar->setItems({navItem});
    driver.settle();

    struct Case {
        bool passes;
        CGPoint point;
        int behind, item;
    } cases[] = {
        {false, {60, 42}, 0, 0},    // empty background, switch off: the bar keeps it
        {true, {60, 42}, 1, 0},     // empty background: through to the button behind
        {true, {187.5, 42}, 0, 0},  // the title
        {true, {187.5, 80}, 1, 0},  // below the bar: never the bar's
        {false, {187.5, 80}, 1, 0},
    };
    for (const auto& c : cases) {
        // The switch is static, so it holds for every bar until it is set again.
        UINavigationBar::setPassesBackgroundTouches(c.passes);
        behind = item = 0;
        driver.tapPoint(c.point);
        EXPECT_EQ(behind, c.behind) << c.passes << " " << c.point.x << "," << c.point.y;
        EXPECT_EQ(item, c.item) << c.passes << " " << c.point.x << "," << c.point.y;
    }
    UINavigationBar::setPassesBackgroundTouches(true);
    behind = item = 0;
    ASSERT_TRUE(driver.tap(QStringLiteral("完成")));
    EXPECT_EQ(item, 1) << "its buttons keep their touches";
    EXPECT_EQ(behind, 0);
    // The switch is turned back off so the setting does not carry into later tests.
    UINavigationBar::setPassesBackgroundTouches(false);
}
