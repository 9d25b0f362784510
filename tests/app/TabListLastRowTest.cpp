// The last row of a tab's list scrolls clear of the tab bar, and a tap on it
// opens that row's screen rather than the tab drawn under it.
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

namespace {

class TabListLastRowTest : public SampleAppTest {
protected:
    // A small phone: the lists are longer than the room above the tab bar.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIScreen::mainScreen().setSize(CGSize(320, 480));
    }
    void TearDown() override { UIScreen::mainScreen().resetToDefault(); }

    void launchToHome() { ASSERT_TRUE(sample_question_road::launchToHome(app, driver)); }
    CGRect inWindow(const UIView& view) const { return view.convertRectToView(view.bounds(), nullptr); }

    // Swipes the list up a few times, as a thumb would, letting each fling
    // run out, until the row stands clear of the tab bar.
    void scrollClearOfTheBar(const QString& rowText) {
        const CGSize screen = UIScreen::mainScreen().bounds().size;
        const CGFloat barTop = screen.height - UITabBar::barHeight;
        // At first the row is off the list's end or under the bar.
        auto before = driver.findView(rowText);
        EXPECT_TRUE(!before || inWindow(*before).maxY() > barTop) << "the row needs no scrolling";
        for (int i = 0; i < 4; ++i) {
            driver.swipe(CGPoint(screen.width / 2, barTop - 40), CGPoint(screen.width / 2, 140), 0.3);
            driver.advance(3);
            settleAWhile();
        }
        auto row = driver.findView(rowText);
        ASSERT_TRUE(row) << rowText.toStdString();
        EXPECT_LE(inWindow(*row).maxY(), barTop) << "the row ends above the tab bar";
        EXPECT_TRUE(driver.isVisible(*row));
    }
};

struct LastRowCase {
    const char* tab;
    const char* row;
    const char* screen;  // the registered name of the screen the row opens
};

// For each tab: its list scrolled to the end, the last row's own title tapped.
// (The Discover tab's list is short enough to need no scrolling.)
TEST_F(TabListLastRowTest, TheLastRowScrollsClearOfTheTabBarAndOpensItsScreen) {
    launchToHome();
    const LastRowCase cases[] = {
        {"我的", "意见反馈", "FeedbackViewController"},
    };
    for (const LastRowCase& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(driver.tap(QString::fromUtf8(c.tab)));
        settleAWhile();
        auto tabRoot = visible();
        ASSERT_TRUE(tabRoot);
        ASSERT_NO_FATAL_FAILURE(scrollClearOfTheBar(QString::fromUtf8(c.row)));
        driver.saveScreenshot(
            testOutputPath(QStringLiteral("tab-last-row/%1.png").arg(QString::fromUtf8(c.tab))));

        auto tabs = std::dynamic_pointer_cast<UITabBarController>(app.window()->rootViewController());
        ASSERT_TRUE(tabs);
        const auto selectedBefore = tabs->selectedIndex();
        ASSERT_TRUE(driver.tap(QString::fromUtf8(c.row)));
        settleAWhile();
        EXPECT_EQ(tabs->selectedIndex(), selectedBefore) << "no other tab was chosen";
        auto opened = visible();
        ASSERT_TRUE(opened);
        EXPECT_EQ(view_tree::screenName(*opened), QString::fromUtf8(c.screen));
        ASSERT_TRUE(driver.goBack());
        settleAWhile();
        EXPECT_EQ(visible(), tabRoot);
    }
}

}  // namespace
