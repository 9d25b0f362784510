/*
 * Tests the tab-bar shell inside a window whose root is a BaseTabBarViewController. SetUp
 * reapplies the shared bar themes and registers the test screen types under the names the shell
 * builds its roots from, so tab 0 and tab 1 get recording doubles. Each test drives the shell
 * through UIDriver under virtual time. The tests cover the tab items and their rendered title
 * colours (counted as pixels in screenshots), the back item and hidden tab bar on pushed screens,
 * the back notification reaching every loaded root before the pop, the modal slide-up, and the bar
 * appearance themes. The pixel helpers turn rectangles given in points into device pixels.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarItem.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/AnimatedTransitioning.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/bases/BaseTabBarViewController.h"
#include "shell/bases/BaseViewController.h"
#include "shell/bases/TransitionDelegate.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

// A root that counts the back notifications it hears, and what the stack
// held when each came (a count above one means the pop had not yet run).
class TabShellRecordingScreen : public BaseViewController {
public:
    // The constructor is protected, so every instance is made here and owned by a shared_ptr.
    static std::shared_ptr<TabShellRecordingScreen> create() {
        return std::shared_ptr<TabShellRecordingScreen>(new TabShellRecordingScreen());
    }
    // Records the navigation stack size at the moment the notification arrives. A screen outside
    // any navigation controller records 0.
    void backAction() override {
        stackSizes.push_back(navigationController() ? int(navigationController()->viewControllers().size())
                                                    : 0);
    }
    // One entry per back notification heard, in arrival order.
    std::vector<int> stackSizes;

protected:
    TabShellRecordingScreen() = default;
};

// Registered in SetUp under the name HomeViewController, so the shell's first tab root is built as
// this double.
class TabShellHomeDouble : public TabShellRecordingScreen {
public:
    static std::shared_ptr<TabShellHomeDouble> create() {
        return std::shared_ptr<TabShellHomeDouble>(new TabShellHomeDouble());
    }

protected:
    TabShellHomeDouble() = default;
};

// Registered in SetUp under the name EssenceViewController, so the second tab root is built as
// this double.
class TabShellEssenceDouble : public TabShellRecordingScreen {
public:
    static std::shared_ptr<TabShellEssenceDouble> create() {
        return std::shared_ptr<TabShellEssenceDouble>(new TabShellEssenceDouble());
    }

protected:
    TabShellEssenceDouble() = default;
};

// Compares the red, green and blue channels separately and ignores alpha. For example, (100,50,0)
// against (120,40,10) with tolerance 24 differs by 20, 10 and 10, so it is near.
bool tabShellNear(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels close to `colour` inside a rectangle given in points.
int tabShellCount(const QImage& image, const CGRect& rect, const QColor& colour, int tolerance = 24) {
    // The rectangle's edges are scaled by the device pixel ratio and truncated. For example, x 10
    // and width 5 at ratio 2 gives pixel columns 20 through 29.
    const qreal s = image.devicePixelRatio();
    int n = 0;
    // The loop bounds are half-open, so the pixel at the far edge is never counted.
    for (int y = int(rect.origin.y * s); y < int((rect.origin.y + rect.height()) * s); ++y)
        for (int x = int(rect.origin.x * s); x < int((rect.origin.x + rect.width()) * s); ++x)
            if (tabShellNear(image.pixelColor(x, y), colour, tolerance)) ++n;
    return n;
}

// Scales the point to device pixels and truncates it, the same way tabShellCount does.
QColor tabShellPixel(const QImage& image, CGFloat x, CGFloat y) {
    const qreal s = image.devicePixelRatio();
    return image.pixelColor(int(x * s), int(y * s));
}

// Fixture: a visible window showing a freshly built tab shell, with the app and screen reset
// before each test.
class TabShellTest : public ::testing::Test {
protected:
    // Screen and app state are reset before anything is built, so no earlier test leaks its size
    // or status-bar style into this one.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        // Other suites reset the app-wide look; the app sets it once.
        BaseNavigationController::setNavigationBarTheme();
        BaseNavigationController::setBarButtonItemTheme();
        // Every type is registered before the shell is created, and each parent name is registered
        // before the types that name it.
        BaseViewController::registerTypes();
        registerType<TabShellRecordingScreen, BaseViewController>("TabShellRecordingScreen",
                                                                  "BaseViewController");
        registerType<TabShellHomeDouble, TabShellRecordingScreen>("HomeViewController",
                                                                  "TabShellRecordingScreen");
        registerType<TabShellEssenceDouble, TabShellRecordingScreen>("EssenceViewController",
                                                                     "TabShellRecordingScreen");
        // The window is shown and settled so the shell and its selected tab are loaded and laid
        // out before the test body runs.
        window = UIWindow::create();
        shell = BaseTabBarViewController::create();
        window->setRootViewController(shell);
        window->makeKeyAndVisible();
        driver.settle();
    }
    // Clearing the root releases the shell and its stacks. The settings reset drops anything the
    // shell persisted.
    void TearDown() override {
        window->setRootViewController(nullptr);
        Settings::reset();
    }
    // The static_cast relies on every tab holding a BaseNavigationController.
    // FourStacksWithRootsMadeByName checks this with a dynamic cast.
    BaseNavigationController& stack(int tab) {
        return static_cast<BaseNavigationController&>(*shell->viewControllers().at(tab));
    }
    // The tab's root is the bottom entry of its stack.
    std::shared_ptr<UIViewController> root(int tab) { return stack(tab).viewControllers().front(); }

    // Declared first, the sandbox and virtual time are built before the window, shell and driver,
    // and are destroyed after them.
    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseTabBarViewController> shell;
    UIDriver driver;
};

}  // namespace

// Expects four stacks, each holding only its root. Each root's tab item is expected to take its
// title from tabs() in the same order, a 10-point grey title when normal and an accent title when
// selected.
TEST_F(TabShellTest, FourStacksWithRootsMadeByName) {
    EXPECT_EQ(UIApplication::sharedApplication().statusBarStyle(), UIStatusBarStyle::lightContent);
    ASSERT_NE(shell->transitionController(), nullptr);
    ASSERT_EQ(shell->viewControllers().size(), 4u);
    // Index i of tabs() describes the tab at index i of viewControllers().
    const auto& tabs = BaseTabBarViewController::tabs();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto nav = std::dynamic_pointer_cast<BaseNavigationController>(shell->viewControllers()[i]);
        ASSERT_NE(nav, nullptr);
        ASSERT_EQ(nav->viewControllers().size(), 1u);
        auto item = root(i)->tabBarItem();
        EXPECT_EQ(item->title(), tabs[i].title);
        EXPECT_FALSE(item->image().isNull());
        EXPECT_EQ(item->selectedImage().renderingMode(), UIImageRenderingMode::alwaysOriginal);
        EXPECT_EQ(item->titleTextAttributesForState(UIControlState::normal).foregroundColor,
                  palette::tabTitle());
        EXPECT_EQ(item->titleTextAttributesForState(UIControlState::normal).font,
                  UIFont::systemFontOfSize(10));
        EXPECT_EQ(item->titleTextAttributesForState(UIControlState::selected).foregroundColor,
                  palette::accent());
        // The root is unchanged: no back item, the tab bar stays.
        EXPECT_TRUE(root(i)->navigationItem()->leftBarButtonItems().empty());
        EXPECT_FALSE(root(i)->hidesBottomBarWhenPushed());
    }
    // Only the first two roots are checked by name, because only those names were registered in
    // SetUp.
    EXPECT_EQ(TypeRegistry::nameOfObject(*root(0)), QStringLiteral("HomeViewController"));
    EXPECT_EQ(TypeRegistry::nameOfObject(*root(1)), QStringLiteral("EssenceViewController"));
    // A root nobody registered leaves its tab with an empty plain screen.
    EXPECT_EQ(TypeRegistry::nameOfObject(*root(3)), QStringLiteral("UIViewController"));
}

// The bar is split into four equal items. Each title band runs from 30 points below the bar's top
// to the bottom of the screen. On a 375-point-wide screen each item is 93.75 wide, so tab 2 spans
// 187.5 to 281.25.
TEST_F(TabShellTest, EachSelectedTitleInTheAccentTheOthersGrey) {
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    const CGFloat itemWidth = screen.width / 4;
    const CGFloat titleTop = screen.height - UITabBar::barHeight + 30;
    for (int selected = 0; selected < 4; ++selected) {
        SCOPED_TRACE(selected);
        shell->setSelectedIndex(selected);
        driver.settle();
        const QImage shot = driver.screenshot();
        saveTestImage(shot, QStringLiteral("tab-shell-selected-%1.png").arg(selected));
        for (int i = 0; i < 4; ++i) {
            const CGRect title(i * itemWidth, titleTop, itemWidth, UITabBar::barHeight - 30);
            // The accent count allows the default tolerance of 24. The grey count needs an exact
            // match, so an anti-aliased accent edge cannot be counted as grey.
            const int accent = tabShellCount(shot, title, palette::accent().toQColor());
            const int grey = tabShellCount(shot, title, palette::tabTitle().toQColor(), 0);
            // The selected tab must show more than eight accent pixels and no neighbouring shades.
            // Every other tab must show no accent and more than eight grey pixels.
            if (i == selected) {
                EXPECT_GT(accent, 8) << "tab " << i;
                EXPECT_EQ(widget_pixels::accentNeighbours(shot, title, shot.devicePixelRatio()), 0)
                    << "the accent, not a red next to it, tab " << i;
            } else {
                EXPECT_EQ(accent, 0) << "tab " << i;
                EXPECT_GT(grey, 8) << "tab " << i;
            }
        }
    }
}

// Runs the same push checks for a BaseViewController and for a plain UIViewController.
TEST_F(TabShellTest, PushedScreensGetTheBackItemAndNoTabBar) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UIViewController>()> make;
        bool opaqueBarExpected;
    };
    const std::vector<Case> cases = {
        {"base screen", [] { return BaseViewController::create(); }, true},
        {"plain controller", [] { return UIViewController::create(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a stack that holds only the root, whose bar is made see-through.
        auto home = std::static_pointer_cast<BaseViewController>(root(0));
        stack(0).popToRootViewControllerAnimated(false);
        // The root's bar made see-through: only a base screen turns it opaque again.
        home->setTransparency(true);
        driver.settle();
        auto pushed = c.make();
        // Only a base screen has a transparency flag. The plain controller is pushed as it was
        // created.
        if (auto base = std::dynamic_pointer_cast<BaseViewController>(pushed)) base->setTransparency(true);
        stack(0).pushViewController(pushed, false);
        driver.settle();
        EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
        // Passes whether the tab bar is hidden outright or just not drawn.
        EXPECT_TRUE(shell->tabBar()->isHidden() || !driver.isVisible(*shell->tabBar()));
        const auto& left = pushed->navigationItem()->leftBarButtonItems();
        // Expects exactly two left items: a fixed space of backItemSpace, then a custom-view back
        // button. The system back button stays absent.
        ASSERT_EQ(left.size(), 2u);
        EXPECT_TRUE(left[0]->isFixedSpace());
        EXPECT_EQ(left[0]->width(), BaseNavigationController::backItemSpace);
        ASSERT_NE(left[1]->customView(), nullptr);
        EXPECT_EQ(stack(0).navigationBar()->backButton(), nullptr);
        // A base screen is marked opaque before the push (outside a stack that
        // only stores it); a plain controller's bar look is left alone.
        if (auto base = std::dynamic_pointer_cast<BaseViewController>(pushed)) {
            EXPECT_FALSE(base->isTransparency());
        } else {
            EXPECT_TRUE(stack(0).navigationBar()->hasExplicitEmptyBackground());
        }
        // The back image sits at the bar's left edge.
        const CGRect back =
            left[1]->customView()->convertRectToView(left[1]->customView()->bounds(), nullptr);
        EXPECT_LT(back.origin.x, 8);
    }
    // A final push from an opaque root, so the screenshot shows the pushed base screen's own bar
    // and bottom.
    stack(0).popToRootViewControllerAnimated(false);
    std::static_pointer_cast<BaseViewController>(root(0))->setTransparency(false);
    stack(0).pushViewController(BaseViewController::create(), false);
    driver.settle();
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("tab-shell-pushed-screen.png"));
    // No tab bar: the bottom is the screen's white.
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    // The point 10 points above the bottom-left corner must be within 6 of white per channel.
    EXPECT_TRUE(tabShellNear(tabShellPixel(shot, 10, screen.height - 10), Qt::white, 6));
    // The back picture (white) lies at the bar's left edge.
    EXPECT_GT(tabShellCount(shot, CGRect(0, 20, 45, 44), Qt::white, 40), 10);
}

// Tab 1 is selected and left again so its root is loaded before the tap. The stack is root,
// between, pushed, so every listener on tab 0 must record 3 if it hears the notification before
// the pop. Essence's own stack holds only its root, so it records 1. After the pop, `between` is
// on top.
TEST_F(TabShellTest, BackPostsTheNotificationBeforeThePopToEveryTab) {
    auto home = std::static_pointer_cast<TabShellRecordingScreen>(root(0));
    auto essence = std::static_pointer_cast<TabShellRecordingScreen>(root(1));
    // The essence tab was visited once, so its root is loaded and listening.
    shell->setSelectedIndex(1);
    shell->setSelectedIndex(0);
    driver.settle();
    // A screen in between: back goes one screen, not to the root.
    auto between = BaseViewController::create();
    stack(0).pushViewController(between, false);
    auto pushed = TabShellRecordingScreen::create();
    stack(0).pushViewController(pushed, false);
    driver.settle();
    auto backView = pushed->navigationItem()->leftBarButtonItems().at(1)->customView();
    driver.tapView(*backView);
    // Advancing virtual time lets the tap's notification and pop run to completion.
    driver.advance(1);
    EXPECT_EQ(pushed->stackSizes, std::vector<int>({3}));  // heard before the pop
    EXPECT_EQ(home->stackSizes, std::vector<int>({3}));
    EXPECT_EQ(essence->stackSizes, std::vector<int>({1}));  // another tab hears it too
    EXPECT_EQ(stack(0).viewControllers().size(), 2u);
    EXPECT_EQ(stack(0).topViewController(), between);
    // Returns tab 0 to its root before the second half of the test.
    stack(0).popToRootViewControllerAnimated(false);
    driver.settle();

    // The pan back pops without it; `more` pops to the root.
    stack(0).pushViewController(TabShellRecordingScreen::create(), false);
    // Two screens above the root; `more` must drop both without notifying, so home keeps its
    // single earlier entry.
    stack(0).pushViewController(TabShellRecordingScreen::create(), false);
    driver.settle();
    stack(0).more();
    driver.advance(1);
    EXPECT_EQ(stack(0).viewControllers().size(), 1u);
    EXPECT_EQ(home->stackSizes.size(), 1u);
}

// Presenting from the shell must set the over-current-context style and the shell's transition
// controller as the transitioning delegate.
TEST_F(TabShellTest, ModalsSlideUpOverTheShellThatStaysBehind) {
    auto modal = BaseViewController::create();
    modal->loadViewIfNeeded();
    modal->view()->setBackgroundColor(palette::mutedText());
    shell->present(modal, false);
    EXPECT_EQ(modal->modalPresentationStyle(), UIModalPresentationStyle::overCurrentContext);
    EXPECT_EQ(modal->transitioningDelegate(),
              std::static_pointer_cast<UIViewControllerTransitioningDelegate>(shell->transitionController()));
    const CGFloat height = UIScreen::mainScreen().bounds().size.height;
    struct Step {
        double advance;
        CGFloat y;
    };
    // Samples the presentation layer before any time passes, after one 0.125 step and after two.
    // The modal's top is expected at full screen height, then halfway, then 0.
    for (const Step& s : {Step{0, height}, Step{0.125, height / 2}, Step{0.125, 0}}) {
        SCOPED_TRACE(s.advance);
        if (s.advance > 0) driver.advance(s.advance);
        EXPECT_NEAR(modal->view()->layer()->presentation().frame().origin.y, s.y, 0.5);
        // With over-current-context the shell stays in the window and unhidden during the whole
        // slide.
        EXPECT_NE(shell->view()->window(), nullptr);
        EXPECT_FALSE(shell->view()->isHidden());
        if (s.y == height / 2) saveTestImage(driver.screenshot(), QStringLiteral("tab-shell-modal-half.png"));
    }
    EXPECT_EQ(shell->presentedViewController(), modal);

    // A freshly built delegate gives no animator for dismissal, and a presenting
    // AnimatedTransitioning for presentation.
    TransitionDelegate delegate;
    EXPECT_EQ(delegate.animationControllerForDismissedController(*modal), nullptr);
    auto animator = std::dynamic_pointer_cast<AnimatedTransitioning>(
        delegate.animationControllerForPresentedController(*modal, *shell, *shell));
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->isPresenting());
}

// Appearance is reset first, and one bar is made before the themes are set and one after. Both
// bars must still show the opaque background and the black 16-point title.
TEST_F(TabShellTest, TheLookReachesBarsMadeBeforeAndAfter) {
    UINavigationBar::resetAppearance();
    UIBarButtonItem::resetAppearance();
    auto before = UINavigationBar::create(CGRect(0, 20, 375, 44));
    BaseNavigationController::setNavigationBarTheme();
    BaseNavigationController::setBarButtonItemTheme();
    auto after = UINavigationBar::create(CGRect(0, 20, 375, 44));
    for (UINavigationBar* bar : {before.get(), after.get()}) {
        EXPECT_FALSE(bar->backgroundImage().isNull());
        EXPECT_FALSE(bar->isTranslucent());
        const NSTextAttributes title = bar->titleTextAttributes();
        EXPECT_EQ(title.foregroundColor, UIColor::blackColor());
        EXPECT_EQ(title.font, UIFont::systemFontOfSize(16));
    }
    struct ItemCase {
        UIControlState state;
        UIColor colour;
    };
    // Themed bar button titles are 15 points: orange when normal, red when highlighted, light grey
    // when disabled.
    for (const ItemCase& c : {ItemCase{UIControlState::normal, UIColor::orangeColor()},
                              ItemCase{UIControlState::highlighted, UIColor::redColor()},
                              ItemCase{UIControlState::disabled, UIColor::lightGrayColor()}}) {
        const NSTextAttributes a = UIBarButtonItem::appearanceTitleTextAttributes(c.state);
        EXPECT_EQ(a.foregroundColor, c.colour);
        EXPECT_EQ(a.font, UIFont::systemFontOfSize(15));
    }
}
