// Two roads from the Mine tab, signed in as a person does it, against the
// sample server: the participation filter's first day turned on the date
// picker's wheels by a finger and by the mouse wheel, and the approval letters
// wheeled to their end and pulled up for the second page, which comes in
// under the rows in view instead of leaving the list blank.
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"
#include "space/MineApprovalLetterViewController.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/TimeButton.h"
#include "widgets/TimeOptionView.h"

#include <gtest/gtest.h>

namespace {

class MineWheelsRoadTest : public SampleAppTest {
protected:
    // The Mine tab, signed in through its avatar's login with a nickname.
    void signInOnMine() {
        ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
        ASSERT_TRUE(sample_question_road::signInOnMine(app, driver));
    }
};

}  // namespace

TEST_F(MineWheelsRoadTest, TheFilterFirstDayTurnsWithTheFingerAndTheWheel) {
    ASSERT_NO_FATAL_FAILURE(signInOnMine());
    ASSERT_TRUE(driver.tap(QStringLiteral("参与")));
    settleAWhile();
    ASSERT_TRUE(driver.tap(QStringLiteral("全部")));  // the list's filter
    settleAWhile();
    const auto panels = view_tree::findAll<TimeOptionView>(*app.window());
    ASSERT_EQ(panels.size(), 1u);
    TimeOptionView& panel = *panels.front();
    driver.tapView(*panel.switchView());  // 自定义
    settleAWhile();
    TimeButton& begin = *panel.beginButton();
    ASSERT_TRUE(driver.isVisible(begin));
    driver.tapView(*begin.textFiled());
    driver.advance(0.5);  // the picker slides up
    UIDatePicker& picker = *begin.datePicker();
    ASSERT_TRUE(driver.isVisible(picker));
    const QDate start = picker.date().toLocalTime().date();
    const CGFloat column = picker.bounds().width() / 3;
    const CGFloat middle = picker.bounds().height() / 2;
    const CGPoint month = picker.convertPointToView(CGPoint(column * 1.5, middle), nullptr);
    const CGPoint day = picker.convertPointToView(CGPoint(column * 2.5, middle), nullptr);
    const CGFloat row = UIDatePicker::rowHeight;

    // Two rows down: the month two before, shown once the wheel rests.
    driver.drag({{month, 0},
                 {CGPoint(month.x, month.y + row), 0.15},
                 {CGPoint(month.x, month.y + 2 * row), 0.3},
                 {CGPoint(month.x, month.y + 2 * row), 0.8}});
    driver.advance(1);
    const QDate twoBefore = start.addMonths(-2);
    EXPECT_EQ(begin.textFiled()->text(), twoBefore.toString(QStringLiteral("yyyy-MM-dd")));
    // A notch of the mouse wheel towards the user over the day: the next day.
    EXPECT_TRUE(driver.wheel(day, CGPoint(0, WindowHost::wheelNotch)));
    driver.advance(1);
    EXPECT_EQ(begin.textFiled()->text(), twoBefore.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
    driver.saveScreenshot(testOutputPath(QStringLiteral("mine-wheels/first-day.png")));
}

TEST_F(MineWheelsRoadTest, TheLettersWheeledToTheirEndAndPulledUpShowRows) {
    ASSERT_NO_FATAL_FAILURE(signInOnMine());
    ASSERT_TRUE(driver.tap(QStringLiteral("认可信")));
    settleAWhile();
    auto letters = std::dynamic_pointer_cast<MineApprovalLetterViewController>(visible());
    ASSERT_TRUE(letters);
    UITableView& table = *letters->tableView();
    ASSERT_GT(table.numberOfRowsInSection(0), 0);
    const qint64 firstPage = table.numberOfRowsInSection(0);

    const CGPoint over(UIScreen::mainScreen().bounds().width() / 2, 400);
    for (int i = 0; i < 200 && table.contentOffset().y < table.maxContentOffset().y - 0.5; ++i) {
        ASSERT_TRUE(driver.wheel(over, CGPoint(0, WindowHost::wheelNotch)));
        driver.advance(0.05);
    }
    driver.advance(0.5);
    ASSERT_EQ(table.contentOffset().y, table.maxContentOffset().y);
    driver.saveScreenshot(testOutputPath(QStringLiteral("mine-wheels/letters-end.png")));

    std::vector<UIDriver::TimedPoint> pull;
    for (int i = 0; i <= 10; ++i) pull.push_back({CGPoint(over.x, 500 - 25.0 * i), 0.03 * i});
    pull.push_back({pull.back().point, 0.4});
    driver.drag(pull);
    // The list springs back from the pull and the footer's load goes out on
    // its first frame; the sample server answers at once, while the list is
    // still moving, as it does in the real window.
    driver.advance(1.0 / 60);
    app.settle(driver);
    settleAWhile();
    driver.saveScreenshot(testOutputPath(QStringLiteral("mine-wheels/letters-after-pull.png")));
    EXPECT_GT(table.numberOfRowsInSection(0), firstPage) << "the second page came in";
    const auto shown = table.indexPathsForVisibleRows();
    ASSERT_FALSE(shown.empty()) << "the list is not blank";
    const CGFloat top = table.contentOffset().y + table.contentInset().top;
    const CGFloat bottom = table.contentOffset().y + table.bounds().height() - table.contentInset().bottom;
    EXPECT_LE(table.rectForRowAtIndexPath(shown.front()).minY(), top);
    EXPECT_GE(table.rectForRowAtIndexPath(shown.back()).maxY(), std::min(bottom, table.contentSize().height));
    EXPECT_LT(shown.front().row(), firstPage) << "the rows it was at stay in view";
}
