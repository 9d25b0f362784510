/*
 * Tests ProgressHUD and PopoverView on a virtual clock. UIDriver advances time, settles layout,
 * finds views by text and taps points or labels. Owner is delegate for both and writes each
 * callback into one log, so tests check which callbacks came, how many, and when.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/PopoverView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

namespace {

class Owner : public ProgressHUDDelegate, public PopoverViewDelegate {
public:
    // Records alpha at the moment of the callback, showing whether the fade had finished before
    // it.
    Implemented hudWasHidden(ProgressHUD& hud) override {
        log << QStringLiteral("hidden(alpha %1)").arg(hud.alpha());
        return Implemented::yes;
    }
    Implemented popoverView(PopoverView&, int index) override {
        log << QStringLiteral("selected %1").arg(index);
        return Implemented::yes;
    }
    Implemented popoverViewDidDismiss(PopoverView&) override {
        log << "dismissed";
        return Implemented::yes;
    }
    QStringList log;
};

class HudPopoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        container = UIView::create(window->bounds());
        window->addSubview(container);
        // Settles layout of the new window and container before each test body runs.
        driver.settle();
    }
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> container;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

TEST_F(HudPopoverTest, HudFadesInAndOutOnTheClockAndReportsTheHide) {
    auto hud = ProgressHUD::create(*container);
    hud->setLabelText(QStringLiteral("正在搜索好友,请稍后"));
    hud->setDelegate(owner);
    hud->setRemoveFromSuperViewOnHide(true);
    container->addSubview(hud);
    hud->show(true);
    // The fade-in has begun by 0.15 s and, per the check below, is complete by 0.35 s.
    driver.advance(0.15);
    EXPECT_GT(hud->alpha(), 0);
    EXPECT_TRUE(driver.findView(QStringLiteral("正在搜索好友,请稍后")));
    const int step = hud->spinnerStep();
    driver.advance(0.2);
    EXPECT_NE(hud->spinnerStep(), step);  // the spinner turns
    EXPECT_DOUBLE_EQ(hud->alpha(), 1);

    hud->hide(true);
    driver.advance(0.15);
    // No callback mid-fade: the hide is reported only once the fade-out ends, between 0.15 and
    // 0.35 s, at alpha 0.
    EXPECT_TRUE(owner->log.isEmpty());
    driver.advance(0.2);
    EXPECT_EQ(owner->log, QStringList({"hidden(alpha 0)"}));
    EXPECT_EQ(hud->superview(), nullptr);
    // A second hide on an already hidden and removed HUD reports nothing more.
    hud->hide(true);  // harmless again
    driver.advance(0.5);
    EXPECT_EQ(owner->log.size(), 1);
}

// A show during the fade-out cancels the pending hide: no hidden callback, and the HUD stays
// shown.
TEST_F(HudPopoverTest, ShowDuringAHideWins) {
    auto hud = ProgressHUD::create(*container);
    hud->setDelegate(owner);
    container->addSubview(hud);
    hud->show(false);
    hud->hide(true);
    driver.advance(0.1);
    hud->show(true);
    driver.advance(0.5);
    EXPECT_TRUE(owner->log.isEmpty());
    EXPECT_TRUE(hud->isShown());
    EXPECT_FALSE(hud->isHidden());
}

// A message: the text alone in the box, wrapped when long, the screen under
// it still taking taps, gone by itself after its time.
TEST_F(HudPopoverTest, AMessageShowsItsTextLetsTapsThroughAndLeavesByItself) {
    int taps = 0;
    auto button = UIButton::create(CGRect(0, 300, 375, 80));
    button->setTitle(QStringLiteral("下面的按钮"), UIControlState::normal);
    button->addAction([&](UIControl&) { ++taps; }, UIControlEvent::touchUpInside);
    container->addSubview(button);
    const QString text = QStringLiteral("无法访问相册，请在设置中允许访问照片，然后再试一次");
    // Shown for 1.5 s: fully visible at 0.4 s, still attached at 1.4 s, removed by 1.9 s.
    auto hud = ProgressHUD::showMessage(*container, text, 1.5);
    ASSERT_TRUE(hud);
    driver.advance(0.4);
    EXPECT_EQ(hud->mode(), ProgressHUDMode::text);
    EXPECT_DOUBLE_EQ(hud->alpha(), 1);
    EXPECT_TRUE(driver.visibleTexts().contains(text));
    EXPECT_EQ(hud->spinnerStep(), 0);  // no spinner turns
    const CGRect box = hud->box()->frame();
    // The box is at most 335 wide, the 375-point screen less 40.
    EXPECT_LE(box.width(), 375 - 40);
    // More than 70 points: two 20-point margins plus 30, taken as at least two lines of text.
    EXPECT_GT(box.height(), 2 * 20 + 30);  // two lines at least
    // (187, 333) lies inside the button's 300 to 380 band and under the box, so a counted tap
    // shows the message passes taps through.
    driver.tapPoint(CGPoint(187, 333));    // over the box
    EXPECT_EQ(taps, 1);

    driver.advance(1.0);
    EXPECT_TRUE(hud->superview());
    driver.advance(0.5);
    EXPECT_EQ(hud->superview(), nullptr);
    EXPECT_FALSE(driver.visibleTexts().contains(text));
}

// A HUD shown again before its delayed hide stays up.
TEST_F(HudPopoverTest, ADelayedHideGivesWayToAShowInBetween) {
    // The show at 0.5 s cancels the hide due at 1 s, so it is still shown at 1.5 s; a new delayed
    // hide then takes effect by 1 s later.
    auto hud = ProgressHUD::create(*container);
    container->addSubview(hud);
    hud->show(false);
    hud->hideAfterDelay(1);
    driver.advance(0.5);
    hud->show(false);
    driver.advance(1);
    EXPECT_TRUE(hud->isShown());
    hud->hideAfterDelay(1);
    driver.advance(1.5);
    EXPECT_FALSE(hud->isShown());
}

TEST_F(HudPopoverTest, PopoverChoiceTapOutsideAndDismiss) {
    auto popover = PopoverView::create();
    popover->setDelegate(owner);
    popover->showAtPoint(CGPoint(94, 100), container.get(),
                         QStringList{QStringLiteral("举报"), QStringLiteral("分享")});
    driver.settle();
    EXPECT_EQ(popover->contentView()->frame().origin.y, 100);
    ASSERT_TRUE(driver.tap(QStringLiteral("分享")));
    EXPECT_EQ(owner->log, QStringList({"selected 1"}));
    EXPECT_TRUE(popover->isShowing());  // the owner dismisses it

    popover->dismiss(true);
    driver.advance(0.1);
    EXPECT_EQ(owner->log.size(), 1);
    driver.advance(0.1);
    EXPECT_EQ(owner->log.last(), "dismissed");
    EXPECT_EQ(popover->superview(), nullptr);

    // Shown again; a tap outside the content dismisses it.
    owner->log.clear();
    auto menu = UIView::create(CGRect(0, 0, 375, 200));
    menu->setBackgroundColor(UIColor::whiteColor());
    // Shown again with no container and a custom view; a tap far below the content dismisses it,
    // and the view was placed at the anchor's y, 100.
    popover->showAtPoint(CGPoint(94, 100), nullptr, menu);
    driver.tapPoint(CGPoint(200, 500));
    driver.advance(0.2);
    EXPECT_EQ(owner->log, QStringList({"dismissed"}));
    EXPECT_EQ(menu->frame(), CGRect(0, 100, 375, 200));
}

}  // namespace
