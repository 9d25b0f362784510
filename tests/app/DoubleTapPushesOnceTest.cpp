// A quick double tap on something that opens a screen, as a person's
// impatient thumb gives it: one screen opens, the second tap does nothing on
// the screen sliding in (no picture opened over it), and one back returns.
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class DoubleTapPushesOnceTest : public SampleAppTest {};

}  // namespace

TEST_F(DoubleTapPushesOnceTest, ADoubleTapOpensOneScreenAndOneBackReturns) {
    const struct {
        const char* what;
        // On its tab, where the thumb taps; none when it is not there.
        std::function<std::optional<CGPoint>()> target;
    } cases[] = {
        {"参与",
         [this]() -> std::optional<CGPoint> {
             // Signed in, the list seen once: its rows stand under the second tap.
             EXPECT_TRUE(sample_question_road::signInOnMine(app, driver));
             if (!sample_question_road::openParticipation(app, driver)) return std::nullopt;
             EXPECT_TRUE(driver.goBack());
             settleAWhile();
             auto button = driver.findView(QStringLiteral("参与"));
             if (!button) return std::nullopt;
             return driver.centerOf(*button);
         }},
        {"a home feed row",
         [this]() -> std::optional<CGPoint> {
             EXPECT_TRUE(driver.tap(QStringLiteral("主页君")));
             // A role type's column: its question rows.
             EXPECT_TRUE(driver.tap(QStringLiteral("动漫")));
             settleAWhile();
             // The top row.
             std::shared_ptr<UIView> first;
             const auto top = [](const UIView& v) { return v.convertRectToView(v.bounds(), nullptr).minY(); };
             for (const auto& row : view_tree::findAll<UITableViewCell>(*app.window()))
                 if (driver.isHittable(*row) && (!first || top(*row) < top(*first))) first = row;
             if (!first) return std::nullopt;
             // One question read before, its first-open hint put away.
             driver.tapView(*first);
             settleAWhile();
             driver.tapPoint(CGPoint(100, 300));
             settleAWhile();
             EXPECT_TRUE(driver.goBack());
             settleAWhile();
             // The row's picture: the question page's picture comes there.
             const CGRect row = first->convertRectToView(first->bounds(), nullptr);
             return CGPoint(row.maxX() - 60, row.minY() + 50);
         }},
    };
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const auto at = each.target();
        ASSERT_TRUE(at);
        auto opener = visible();
        ASSERT_TRUE(opener && opener->navigationController());
        auto* nav = opener->navigationController();
        const auto depth = nav->viewControllers().size();

        driver.tapPoint(*at);
        // A near server's replies land before the second tap; the slide is
        // still under way (the clock stands).
        app.settle(driver);
        ASSERT_TRUE(nav->isTransitioning());
        driver.tapPoint(*at);
        settleAWhile();
        driver.saveScreenshot(testOutputPath(QStringLiteral("double-tap/%1.png").arg(each.what)));
        EXPECT_EQ(nav->viewControllers().size(), depth + 1) << "one screen pushed";
        EXPECT_EQ(visible(), nav->topViewController());
        EXPECT_TRUE(driver.isHittable(*visible()->view())) << "nothing opened over it";
        EXPECT_NE(visible(), opener);

        ASSERT_TRUE(driver.goBack());
        settleAWhile();
        EXPECT_EQ(visible(), opener) << "one back returns";
        EXPECT_EQ(nav->viewControllers().size(), depth);
    }
}
