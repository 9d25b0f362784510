/*
 * Checks that the tab shell's home screen covers the window with the first-open guide on the first
 * launch only. The fixture resets the shared screen and application state and opens a fresh key
 * window for each test. The test then finds the home controller through the first tab's navigation
 * stack and checks the guide's frames and pixels in a screenshot. It also checks that a second
 * load counts as a later open, even though the guide was never touched.
 */
#include "feed/FeedRegistration.h"
#include "feed/HomeViewController.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarItem.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/bases/BaseTabBarViewController.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

// Looks only at the window's direct subviews, because the guide is added to the window and not to
// the home view. The raw pointers stay valid only while the window keeps those views.
std::vector<FirstOpenGuideView*> homeGuides(const UIWindow& window) {
    std::vector<FirstOpenGuideView*> found;
    for (const auto& v : window.subviews())
        if (auto g = dynamic_cast<FirstOpenGuideView*>(v.get())) found.push_back(g);
    return found;
}

class HomeViewControllerTest : public ::testing::Test {
protected:
    // The shared screen and application singletons are reset before the window is created, so each
    // test starts from the default bounds and a fresh application state.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerFeedTypes();
        window = UIWindow::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // Detaching the root releases the shell. Resetting the settings clears the stored open
        // count, which the next test's first-open assertion depends on.
        window->setRootViewController(nullptr);
        Settings::reset();
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
};

}  // namespace

TEST_F(HomeViewControllerTest, TheTabShellsHomeRootShowsTheGuideOnce) {
    // Precondition: the settings are fresh, so this load is the first open.
    ASSERT_TRUE(HomeCacheTool::firstOpen());
    auto shell = BaseTabBarViewController::create();
    window->setRootViewController(shell);
    driver.settle();
    // Assumes tab 0 is a navigation controller whose root is the home screen. The dynamic cast
    // that follows still guards the root's type.
    auto nav = std::static_pointer_cast<BaseNavigationController>(shell->viewControllers().at(0));
    auto home = std::dynamic_pointer_cast<HomeViewController>(nav->viewControllers().front());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->tabBarItem()->title(), QStringLiteral("主页君"));

    auto guides = homeGuides(*window);
    ASSERT_EQ(guides.size(), 1u);
    const CGFloat width = UIScreen::mainScreen().bounds().size.width;
    EXPECT_EQ(guides[0]->frame(), UIScreen::mainScreen().bounds());
    // The cover starts 50 pt in and 20 pt down and is 44 pt tall. It fills the rest of the width,
    // so a 375 pt screen gives a 325 pt wide cover.
    EXPECT_EQ(guides[0]->barCoverView()->frame(), CGRect(50, 20, width - 50, 44));
    EXPECT_FALSE(guides[0]->backgroundImage().isNull());
    // Counted in the same load, before any touch.
    EXPECT_FALSE(HomeCacheTool::firstOpen());
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("home-under-guide.png"));
    // Scales point positions to pixels. On a 2x shot, point (20, 40) is read at pixel (40, 80).
    const qreal s = shot.devicePixelRatio();
    // The bar's leftmost 50 pt stay in the accent; the rest lies under the veil.
    const QColor open = shot.pixelColor(int(20 * s), int(40 * s));
    const QColor veiled = shot.pixelColor(int(200 * s), int(40 * s));
    EXPECT_GT(open.red(), 180);
    EXPECT_LT(veiled.red(), 110);

    // Never touched, yet a later load shows none.
    window->setRootViewController(nullptr);
    // The guides sit on the window, so clearing the root leaves them in place. They are removed
    // here so the next check sees only guides added by the later load.
    for (auto* g : homeGuides(*window)) g->removeFromSuperview();
    auto later = HomeViewController::create();
    later->loadViewIfNeeded();
    EXPECT_TRUE(homeGuides(*window).empty());
    // Two opens are counted: the shell's load and this one. The guide was never tapped between
    // them.
    EXPECT_EQ(HomeCacheTool::openCount(), 2);
}
