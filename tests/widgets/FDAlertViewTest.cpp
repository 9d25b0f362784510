/*
 * Checks FDAlertView, a full-screen popup with a dimming backdrop. It hosts either a caller's
 * content view or a form box built from a title, an icon, a message and buttons. Tests show it
 * over tab, navigation and presented screens made by showTabs and showRoot. They then check which
 * view it is added to, how the backdrop fades, how the content scales in, which taps hide it and
 * how a form is laid out. AlertTestRecorder stands in for the delegate of a form's buttons, and
 * the parameterised AlertMeasuring suite checks the static text-measuring helpers.
 */
#include "widgets/FDAlertView.h"

#include "PopupTestSupport.h"
#include "tests/support/TestOutput.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITabBarItem.h"
#include "platform/ui/UIViewController.h"
#include "widgets/FDAlertViewDelegate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class AlertTestRecorder : public FDAlertViewDelegate {
public:
    // Records the pressed index and whether the alert was still on screen when told, so a test can
    // show the delegate is called before the hide.
    Implemented alertViewClickedButtonAtIndex(FDAlertView& alert, qint64 index) override {
        pressed << index;
        shownWhenTold = alert.superview() != nullptr;
        return Implemented::yes;
    }
    QList<qint64> pressed;
    bool shownWhenTold = false;
};

// A screen with rows, titled.
std::shared_ptr<UIViewController> alertTestScreen(const QString& title) {
    // Rows drawn from y 64 give the dimming checks content that is not plain white.
    auto screen = UIViewController::create();
    screen->setTitle(title);
    screen->view()->setBackgroundColor(UIColor::whiteColor());
    popupTestDrawRows(*screen->view(), 64, 12);
    return screen;
}

// A white panel with a text and a close button.
std::shared_ptr<UIView> alertTestPanel(const std::shared_ptr<FDAlertView>& alert) {
    auto panel = UIView::create(CGRect(0, 0, 260, 160));
    panel->setBackgroundColor(UIColor::whiteColor());
    panel->layer()->setCornerRadius(8);
    auto text = UILabel::create(CGRect(0, 40, 260, 24));
    text->setText(QStringLiteral("角色卡片"));
    text->setTextAlignment(NSTextAlignment::center);
    text->setTextColor(palette::text());
    panel->addSubview(text);
    auto close = UIButton::create(CGRect(80, 100, 100, 40));
    close->setTitle(QStringLiteral("关闭"), UIControlState::normal);
    close->setTitleColor(palette::accent(), UIControlState::normal);
    // The close action holds the alert weakly. The panel becomes a subview of the alert, so a
    // strong capture would make the alert keep itself alive.
    std::weak_ptr<FDAlertView> weak = alert;
    close->addAction(
        [weak](UIControl&) {
            if (auto a = weak.lock()) a->hide();
        },
        UIControlEvent::touchUpInside);
    panel->addSubview(close);
    return panel;
}

class FDAlertViewTest : public ::testing::Test {
protected:
    void SetUp() override { UIScreen::mainScreen().resetToDefault(); }
    void TearDown() override {
        // Tests that never show a screen leave window null.
        if (window) window->setRootViewController(nullptr);
    }

    // Two tabs; the first a navigation stack of two screens.
    void showTabs() {
        // The first tab holds two pushed screens and the second holds one; the tab controller
        // becomes the window's root.
        tabs = UITabBarController::create();
        auto home = UINavigationController::create(alertTestScreen(QStringLiteral("首页")));
        home->pushViewController(alertTestScreen(QStringLiteral("问题详情")), false);
        home->tabBarItem()->setTitle(QStringLiteral("首页"));
        auto mine = UINavigationController::create(alertTestScreen(QStringLiteral("我的")));
        mine->tabBarItem()->setTitle(QStringLiteral("我的"));
        tabs->setViewControllers({home, mine});
        showRoot(tabs);
    }
    void showRoot(const std::shared_ptr<UIViewController>& root) {
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::whiteColor());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Lets the first layout and any transitions finish before the test reads frames.
        driver.settle();
    }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITabBarController> tabs;
};

TEST_F(FDAlertViewTest, PanelOverTabsDimsTheScreenLightly) {
    showTabs();
    const QImage before = driver.screenshot();
    auto alert = FDAlertView::create();
    // The alert covers the whole default screen, 375 × 667 points.
    EXPECT_EQ(alert->frame(), CGRect(0, 0, 375, 667));
    EXPECT_EQ(alert->backgroundColor(), UIColor::clearColor());
    // The backdrop is the first subview, so content added later draws above it.
    ASSERT_EQ(alert->subviews().front().get(), alert->backgroundView());
    auto panel = alertTestPanel(alert);
    alert->setContentView(panel);
    // Setting the content centres it on the screen: 375 / 2 = 187.5 and 667 / 2 = 333.5.
    EXPECT_EQ(panel->center(), CGPoint(187.5, 333.5));
    alert->showWithAnimation(false);
    // Over a tab root, the alert goes into the tab controller's view as its last, topmost subview.
    EXPECT_EQ(alert->superview(), tabs->view().get());
    EXPECT_EQ(tabs->view()->subviews().back(), alert);
    // Without animation the panel is at full size at once; only the backdrop fades.
    EXPECT_TRUE(panel->layer()->animationKeys().isEmpty());
    // The backdrop starts clear and reaches 0.1 opacity by 0.35 s: part of the way at 0.2 s,
    // exactly 0.1 at 0.35 s.
    EXPECT_DOUBLE_EQ(alert->backgroundView()->layer()->presentation().alpha, 0);
    driver.advance(0.2);
    EXPECT_GT(alert->backgroundView()->layer()->presentation().alpha, 0.01);
    EXPECT_LT(alert->backgroundView()->layer()->presentation().alpha, 0.1);
    driver.advance(0.15);
    EXPECT_DOUBLE_EQ(alert->backgroundView()->layer()->presentation().alpha, 0.1);

    const QImage after = driver.screenshot();
    saveTestImage(after, "container_over_tabs.png");
    // About 10 % darker outside the panel: on a row, on the bar, on the tabs.
    for (const CGPoint p : {CGPoint(330, 450), CGPoint(40, 40), CGPoint(300, 650)}) {
        SCOPED_TRACE(p.x);
        // Each point's mean level before the alert is the reference for the same 4 × 4 square
        // after it.
        const double was = popupTestMeanLevel(before, CGRect(p.x, p.y, 4, 4));
        EXPECT_NEAR(popupTestMeanLevel(after, CGRect(p.x, p.y, 4, 4)), was * 0.9, 4);
    }
    // A square inside the white panel stays near full brightness.
    EXPECT_GT(popupTestMeanLevel(after, CGRect(70, 260, 20, 20)), 250);  // the panel itself
    EXPECT_TRUE(driver.findView(QStringLiteral("角色卡片")));

    // The close button calls hide, which removes the alert at once.
    ASSERT_TRUE(driver.tap(QStringLiteral("关闭")));
    EXPECT_EQ(alert->superview(), nullptr);
    EXPECT_FALSE(driver.findView(QStringLiteral("角色卡片")));
    const QImage gone = driver.screenshot();
    // With the alert gone, the level returns to within 1 of the first shot.
    EXPECT_NEAR(popupTestMeanLevel(gone, CGRect(300, 400, 4, 4)),
                popupTestMeanLevel(before, CGRect(300, 400, 4, 4)), 1);
}

TEST_F(FDAlertViewTest, BackdropTapRunsTheBlockThenHidesAndContentTapsDoNot) {
    showTabs();
    auto alert = FDAlertView::create();
    QStringList log;
    // The log line records whether the block ran while the alert was still on screen.
    alert->setHideBlock([&] { log << (alert->superview() ? "block, shown" : "block, hidden"); });
    auto panel = UIView::create(CGRect(0, 0, 200, 120));
    panel->setBackgroundColor(UIColor::whiteColor());
    alert->setContentView(panel);
    alert->showWithAnimation(false);
    // The show animation is over before any tap.
    driver.advance(0.35);

    driver.tapPoint(CGPoint(187.5, 333.5));  // the content
    // Also inside the 200 × 120 panel, which spans x 87.5 to 287.5 and y 273.5 to 393.5.
    driver.tapPoint(CGPoint(150, 300));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(alert->superview(), tabs->view().get());

    driver.tapPoint(CGPoint(30, 120));  // the backdrop
    // The block ran before the alert was removed.
    EXPECT_EQ(log, QStringList{"block, shown"});
    EXPECT_EQ(alert->superview(), nullptr);  // gone in one step
    driver.advance(0.5);
    // No later call arrives once time has moved on.
    EXPECT_EQ(log.size(), 1);

    // A second content view lies over the first, both centred once, when set.
    auto again = FDAlertView::create();
    auto second = UIView::create(CGRect(0, 0, 100, 50));
    again->setContentView(panel);
    again->setContentView(second);
    EXPECT_EQ(again->contentView(), second);
    // The backdrop and both content views.
    EXPECT_EQ(again->subviews().size(), 3u);
    EXPECT_EQ(again->subviews().back(), second);
    EXPECT_EQ(second->center(), panel->center());
    second->setFrame(CGRect(0, 0, 300, 300));
    again->showWithAnimation(false);
    // The frame set after the content was added stays; showing does not centre it again.
    EXPECT_EQ(second->frame().origin, CGPoint(0, 0));
    again->hide();
    again->hide();  // not shown: nothing to do
    EXPECT_EQ(again->superview(), nullptr);
}

TEST_F(FDAlertViewTest, HostIsTheRootContainerOrAPresentedScreensTransitionView) {
    struct Case {
        // tabRoot picks a tab controller or a single screen as root, and modal presents a second
        // screen over it. host names the expected parent for the trace.
        bool tabRoot;
        bool modal;
        const char* host;
    };
    const Case cases[] = {{true, false, "root container"},
                          {true, true, "transition view"},
                          {false, true, "transition view"},
                          {false, false, "window"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        std::shared_ptr<UIViewController> root;
        if (c.tabRoot) {
            showTabs();
            root = tabs;
        } else {
            root = alertTestScreen(QStringLiteral("首页"));
            showRoot(root);
        }
        if (c.modal) {
            root->present(alertTestScreen(QStringLiteral("发布问题")), false);
            driver.settle();
        }
        // A full-screen screen hides the container below it: the popup goes
        // over that screen, where it can be seen and its backdrop tapped.
        UIView* expected = window.get();
        if (c.modal) {
            // A presented screen's transition view is the window's last subview.
            expected = window->subviews().back().get();
        } else if (c.tabRoot) {
            expected = root->view().get();
        }
        // rootContainerView reports that same view when there is a tab root or a presented screen,
        // and null for a single screen shown alone.
        EXPECT_EQ(window->rootContainerView(), c.tabRoot || c.modal ? expected : nullptr);

        auto alert = FDAlertView::create();
        alert->setContentView(UIView::create(CGRect(0, 0, 100, 100)));
        alert->showWithAnimation(false);
        EXPECT_EQ(alert->superview(), expected);
        // In each case the alert is the topmost subview of its host.
        EXPECT_EQ(expected->subviews().back(), alert);
        alert->hide();
        // Clearing the root lets the next case build a fresh window.
        window->setRootViewController(nullptr);
    }
}

TEST_F(FDAlertViewTest, ShowingStopsTheAnimationsOfTheHostsSubviews) {
    showTabs();
    auto spinner = UIView::create(CGRect(20, 100, 40, 40));
    tabs->view()->addSubview(spinner);
    QStringList log;
    // A two-second alpha animation whose completion logs whether it ran to its end.
    UIView::animate(
        2.0, [&] { spinner->setAlpha(0.2); }, [&](bool finished) { log << (finished ? "done" : "cut"); });
    auto turn = CABasicAnimation::create(QStringLiteral("transform.rotation.z"));
    // The rotation repeats forever, so only removing it can stop it.
    turn->toValue = 6.28;
    turn->setRepeatCount(CAAnimation::repeatForever);
    spinner->layer()->addAnimation(turn, QStringLiteral("turn"));
    // Both animations are running when the alert is shown, 0.5 s in.
    driver.advance(0.5);
    ASSERT_TRUE(spinner->layer()->isAnimating());

    auto alert = FDAlertView::create();
    alert->setContentView(UIView::create(CGRect(0, 0, 100, 100)));
    alert->showWithAnimation(false);
    driver.settle();
    // Showing cut the alpha animation short: its completion ran with finished false.
    EXPECT_EQ(log, QStringList{"cut"});
    EXPECT_TRUE(spinner->layer()->animationKeys().isEmpty());
    EXPECT_DOUBLE_EQ(spinner->layer()->presentation().alpha, 0.2);  // stops where the model is
    // The container's own fade is not among them.
    EXPECT_TRUE(alert->backgroundView()->layer()->isAnimating());
}

TEST_F(FDAlertViewTest, PopsTheContentThroughThreeScales) {
    showTabs();
    auto alert = FDAlertView::create();
    auto panel = UIView::create(CGRect(0, 0, 200, 120));
    alert->setContentView(panel);
    alert->showWithAnimation(true);
    // transform.a is the presentation layer's horizontal scale; d, checked below, is the vertical
    // one.
    auto scale = [&] { return panel->layer()->presentation().transform.a; };
    EXPECT_NEAR(scale(), 0.9, 1e-6);
    // The sampled values fit a scale from 0.9 up to 1.1 by 0.15 s and back to 1.0 by 0.3 s, taken
    // linearly. At 0.1 s it is two thirds of the way up: 0.9 + 0.2 × 2/3 ≈ 1.033. At 0.2 s it is
    // one third of the way down: 1.1 − 0.1/3 ≈ 1.067.
    const double samples[][2] = {{0.1, 0.9 + 0.2 * 2 / 3.0}, {0.2, 1.1 - 0.1 / 3.0}, {0.3, 1.0}};
    double at = 0;
    for (const auto& s : samples) {
        // Advances by the gap from the previous sample, so each check lands at its absolute time.
        driver.advance(s[0] - at);
        at = s[0];
        EXPECT_NEAR(scale(), s[1], 1e-3) << "at " << s[0];
        EXPECT_NEAR(panel->layer()->presentation().transform.d, s[1], 1e-3);
    }
    EXPECT_TRUE(panel->layer()->animationKeys().isEmpty());  // removed on completion
    // The model transform is left at identity, so the content ends at full size.
    EXPECT_EQ(panel->transform(), CGAffineTransform::identity());
}

TEST_F(FDAlertViewTest, NothingIsShownWithoutAKeyWindowThatHoldsAView) {
    auto alert = FDAlertView::create();
    alert->setContentView(UIView::create(CGRect(0, 0, 100, 100)));
    // No window has been made key yet.
    ASSERT_EQ(UIApplication::sharedApplication().keyWindow(), nullptr);
    alert->showWithAnimation(true);
    // show, the form's entry point, finds no host either.
    alert->show();
    EXPECT_EQ(alert->superview(), nullptr);

    window = UIWindow::create();
    window->makeKeyAndVisible();
    alert->showWithAnimation(false);
    alert->show();
    // A key window with no subviews still gives neither entry point a host.
    EXPECT_EQ(alert->superview(), nullptr);

    auto screen = UIView::create(window->bounds());
    window->addSubview(screen);
    alert->show();  // the form's host: the key window's last subview
    EXPECT_EQ(alert->superview(), screen.get());
}

TEST_F(FDAlertViewTest, FormBoxWithIconTitleMessageAndTwoButtons) {
    showTabs();
    auto recorder = std::make_shared<AlertTestRecorder>();
    // A 40-point accent square at scale 2 serves as the title icon.
    const UIImage icon = UIImage::imageWithColor(palette::accent().toQColor(), CGSize(40, 40), 2);
    const QString message = QStringLiteral("删除后这条回答和它收到的点赞都不能恢复，确定要删除吗？");
    auto alert = FDAlertView::createWithTitle(QStringLiteral("删除回答"), icon, message, recorder,
                                              {QStringLiteral("取消"), QStringLiteral("删除")});
    // The key window's last subview is where show puts the form.
    UIView* last = window->subviews().back().get();
    alert->show();
    EXPECT_EQ(alert->superview(), last);
    // show animates the form's box even though showWithAnimation was not called.
    EXPECT_FALSE(alert->contentView()->layer()->animationKeys().isEmpty());  // the form always pops
    driver.advance(0.35);

    // The box width scales 280 of a 320-point screen to this 375-point one: 328.125.
    const CGFloat W = 375.0 * 280 / 320;
    auto box = alert->contentView();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->backgroundColor(), UIColor::whiteColor());
    EXPECT_EQ(box->layer()->cornerRadius(), 5);
    EXPECT_TRUE(box->clipsToBounds());
    EXPECT_DOUBLE_EQ(box->frame().size.width, W);
    EXPECT_EQ(box->center(), CGPoint(187.5, 333.5));

    UIView* holder = alert->titleView();
    UILabel* title = alert->titleLabel();
    ASSERT_TRUE(holder && title && alert->iconImageView());
    // The icon is 20 points square at the holder's top left. The title starts 25 points in, past
    // the icon and a 5-point gap, and 1 point down.
    EXPECT_EQ(alert->iconImageView()->frame(), CGRect(0, 0, 20, 20));
    EXPECT_EQ(title->frame().origin, CGPoint(25, 1));
    EXPECT_EQ(title->textColor(), palette::alertTitle());
    EXPECT_EQ(title->font().pointSize(), 14);
    // The holder is as wide as the icon, the gap and the title together, and sits centred in the
    // box, 20 points from its top.
    EXPECT_DOUBLE_EQ(holder->frame().size.width, title->frame().size.width + 25);
    EXPECT_DOUBLE_EQ(holder->center().x, W / 2);
    EXPECT_DOUBLE_EQ(holder->frame().minY(), 20);

    UILabel* text = alert->messageLabel();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textColor(), palette::alertMessage());
    // The message starts 30 points from the box's left and 20 points below the title holder. It is
    // 60 points narrower than the box, leaving 30 on each side.
    EXPECT_EQ(text->frame().origin, CGPoint(30, holder->frame().maxY() + 20));
    EXPECT_DOUBLE_EQ(text->frame().size.width, W - 60);
    EXPECT_GT(text->frame().size.height, 30);  // two lines, 5 pt apart

    const auto& buttons = alert->buttonArray();
    ASSERT_EQ(buttons.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Each of the two buttons takes half the box width and is 44 points tall, 21 points under
        // the message; button i starts at W / 2 × i.
        EXPECT_EQ(buttons[i]->frame(), CGRect(W / 2 * i, text->frame().maxY() + 21, W / 2, 44));
        EXPECT_EQ(buttons[i]->currentTitleColor(), palette::steelBlue());
    }
    // The box ends at the buttons' bottom edge.
    EXPECT_DOUBLE_EQ(box->frame().size.height, buttons[0]->frame().maxY());

    const QImage image = driver.screenshot();
    saveTestImage(image, "alert_form.png");
    // The box in window points; the loops below double it to index the scale-2 screenshot.
    const CGRect boxOnScreen = box->convertRectToView(box->bounds(), nullptr);
    int blue = 0;
    for (int y = int(boxOnScreen.minY() * 2); y < int(boxOnScreen.maxY() * 2); ++y) {
        for (int x = int(boxOnScreen.minX() * 2); x < int(boxOnScreen.maxX() * 2); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Counts clearly blue pixels, which are the steel-blue button titles.
            if (c.blue() > 150 && c.red() < 140 && c.blue() - c.red() > 60) ++blue;
        }
    }
    EXPECT_GT(blue, 40);  // the button titles
    // A square near the box's left edge at mid-height is plain white.
    EXPECT_GT(popupTestMeanLevel(image, CGRect(boxOnScreen.minX() + 2, boxOnScreen.midY(), 4, 4)), 250);

    ASSERT_TRUE(driver.tap(QStringLiteral("删除")));
    // The second title was tapped, so the index is 1.
    EXPECT_EQ(recorder->pressed, QList<qint64>{1});
    EXPECT_TRUE(recorder->shownWhenTold);  // told first, then hidden
    EXPECT_EQ(alert->superview(), nullptr);
}

TEST_F(FDAlertViewTest, AButtonReportsTheFirstEqualTitle) {
    showTabs();
    // The first and third titles are equal.
    const QStringList titles{QStringLiteral("取消"), QStringLiteral("确定"), QStringLiteral("取消")};
    struct Case {
        QString tapped;
        qint64 index;
    };
    for (const Case& c : {Case{QStringLiteral("确定"), 1}, Case{QStringLiteral("取消"), 0}}) {
        auto recorder = std::make_shared<AlertTestRecorder>();
        auto alert =
            FDAlertView::createWithTitle(QStringLiteral("提示"), UIImage(), QString(), recorder, titles);
        // Three buttons share the width, a third each.
        const CGFloat third = alert->contentView()->frame().size.width / 3;
        // Equal titles share the place of the first.
        EXPECT_DOUBLE_EQ(alert->buttonArray()[2]->frame().minX(), 0);
        EXPECT_DOUBLE_EQ(alert->buttonArray()[1]->frame().minX(), third);
        alert->show();
        ASSERT_TRUE(driver.tap(c.tapped));
        // Tapping the cancel title reports 0, the index of the first button with that title.
        EXPECT_EQ(recorder->pressed, QList<qint64>{c.index});
        EXPECT_EQ(alert->superview(), nullptr);
    }

    // A delegate that is gone or answers nothing: the press still hides.
    auto silent = std::make_shared<FDAlertViewDelegate>();
    auto alert = FDAlertView::createWithTitle(QStringLiteral("提示"), UIImage(), QString(), silent, titles);
    alert->show();
    ASSERT_TRUE(driver.tap(QStringLiteral("确定")));
    EXPECT_EQ(alert->superview(), nullptr);
}

TEST_F(FDAlertViewTest, FormSettersRebuildOverTheEarlierBox) {
    // An empty delegate and a single button.
    auto alert = FDAlertView::createWithTitle(QStringLiteral("提示"), UIImage(), QString(), {},
                                              {QStringLiteral("知道了")});
    auto first = alert->contentView();
    // Without a message the line follows the title, inside the box.
    UIView* holder = alert->titleView();
    const UIButton& button = *alert->buttonArray()[0];
    // With no message, the button sits 21 points below the title holder.
    EXPECT_DOUBLE_EQ(button.frame().minY(), holder->frame().maxY() + 21);
    EXPECT_DOUBLE_EQ(first->frame().size.height, button.frame().maxY());
    EXPECT_EQ(alert->messageLabel(), nullptr);
    EXPECT_EQ(alert->iconImageView(), nullptr);
    // With no icon, the title starts at x 5.
    EXPECT_DOUBLE_EQ(alert->titleLabel()->frame().minX(), 5);

    alert->setMessage(QStringLiteral("已保存到草稿箱"));
    auto second = alert->contentView();
    EXPECT_NE(second, first);
    // setMessage builds a new box and adds it on top; the earlier box stays in place as a subview.
    EXPECT_EQ(first->superview(), alert.get());  // the earlier box stays under it
    EXPECT_EQ(alert->subviews().back(), second);
    // The message adds height to the box.
    EXPECT_GT(second->frame().size.height, first->frame().size.height);
    // Every build starts from the same numbers: the same inputs, the same box.
    alert->setMessage(QStringLiteral("已保存到草稿箱"));
    EXPECT_EQ(alert->contentView()->frame(), second->frame());

    // An empty colour keeps the default title colour, while the size 18 is applied.
    alert->setTitleColor(UIColor(), 18);
    EXPECT_EQ(alert->titleLabel()->textColor(), palette::alertTitle());
    EXPECT_EQ(alert->titleLabel()->font().pointSize(), 18);
    alert->setMessageColor(palette::accent(), 0);
    EXPECT_EQ(alert->messageLabel()->textColor(), palette::accent());
    // A size of 0 leaves the message font at 12.
    EXPECT_EQ(alert->messageLabel()->font().pointSize(), 12);
    alert->setButtonTitleColor(palette::accent(), 15, 0);
    // Index 3 is past the single button and changes nothing.
    alert->setButtonTitleColor(palette::accent(), 15, 3);  // no such button
    EXPECT_EQ(alert->buttonArray()[0]->currentTitleColor(), palette::accent());
    EXPECT_EQ(alert->buttonArray()[0]->titleLabel()->font().pointSize(), 15);
}

}  // namespace

// One measuring helper, a name for the test output and the text it measures.
struct AlertMeasureCase {
    const char* name;
    CGSize (*measure)(const QString&, CGFloat);
    const char* text;
};

// Prints the case's name, so gtest labels each parameter by it.
void PrintTo(const AlertMeasureCase& c, std::ostream* os) {
    *os << c.name;
}

class AlertMeasuring : public ::testing::TestWithParam<AlertMeasureCase> {};

// Whole points within the width; a narrower box wraps into more lines.
TEST_P(AlertMeasuring, WholePointsThatWrap) {
    const AlertMeasureCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // Measures the same text at widths of 270 and 80 points.
    const CGSize wide = c.measure(text, 270);
    const CGSize narrow = c.measure(text, 80);
    for (const CGSize size : {wide, narrow}) {
        // Sizes are rounded up to whole points.
        EXPECT_EQ(size.width, std::ceil(size.width));
        EXPECT_EQ(size.height, std::ceil(size.height));
        EXPECT_GT(size.height, 0);
    }
    EXPECT_LE(wide.width, 270);
    EXPECT_LE(narrow.width, 80);
    // The narrower width wraps the text into more lines.
    EXPECT_GT(narrow.height, wide.height);
}

INSTANTIATE_TEST_SUITE_P(TitleAndMessage, AlertMeasuring,
                         ::testing::Values(AlertMeasureCase{"title", FDAlertView::getTitleSize,
                                                            "确定要删除这个问题吗"},
                                           AlertMeasureCase{"message", FDAlertView::getMessageSize,
                                                            "删除后不可恢复, 回答也会一起删除"}));

TEST(AlertMeasuring, MessageLinesAreFiveApart) {
    // Two lines of the message font: one spacing of 5 more than without it.
    const QString twoLines = QStringLiteral("第一行\n第二行");
    const CGSize one = FDAlertView::getMessageSize(QStringLiteral("第一行"), 270);
    const CGSize two = FDAlertView::getMessageSize(twoLines, 270);
    // Two lines minus twice one line leaves the spacing between them, expected to be 5 within 1.
    EXPECT_GE(two.height - 2 * one.height, 4);
    EXPECT_LE(two.height - 2 * one.height, 6);
}
