// The tool bar under an answer of the sample question, tapped as a person
// would: several items in a row, then the bar closed and opened again. Each
// item shows its pressed (red) icon only while pressed and for a moment after.
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "question/QuestionDetailViewController.h"
#include "question/cells/BottomToolViewCell.h"
#include "question/cells/SecondaryAnswerCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ImageRegions.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>

using namespace image_regions;

namespace {

class AnswerToolBarIconsTest : public SampleAppTest {
protected:
    void launchToHome() { ASSERT_TRUE(sample_question_road::launchToHome(app, driver)); }
    std::shared_ptr<BottomToolViewCell> item(const QString& title) const {
        for (const auto& cell : view_tree::findAll<BottomToolViewCell>(*app.window()))
            if (cell->tipLabel()->text() == title && driver.isVisible(*cell)) return cell;
        return nullptr;
    }
    // The red ink of an item's icon as drawn on the screen.
    int redInk(const BottomToolViewCell& cell) const {
        const UIImageView& icon = *cell.iconImageView();
        return countNear(driver.screenshot(), icon.convertRectToView(icon.bounds(), nullptr),
                         palette::accent().toQColor(), 40);
    }
    // Ink of the reds next to the accent in the palette: none when the red is the accent.
    int neighbourRedInk(const BottomToolViewCell& cell) const {
        const UIImageView& icon = *cell.iconImageView();
        return accentNeighbours(driver.screenshot(), icon.convertRectToView(icon.bounds(), nullptr));
    }
};

}  // namespace

TEST_F(AnswerToolBarIconsTest, TappedItemsTurnBackFromRedAlsoAfterTheBarIsOpenedAgain) {
    launchToHome();
    auto home = view_tree::visibleScreen(*app.window());
    ASSERT_TRUE(home && home->navigationController());
    ASSERT_TRUE(sample_question_road::open(home->navigationController()));
    settleAWhile();
    auto page =
        std::dynamic_pointer_cast<QuestionDetailViewController>(view_tree::visibleScreen(*app.window()));
    ASSERT_TRUE(page);
    const CGSize size = UIScreen::mainScreen().bounds().size;
    driver.tapPoint(CGPoint(size.width / 2, size.height / 2));  // the first-open hint
    settleAWhile();

    auto header = std::dynamic_pointer_cast<MainAnswerHeaderView>(page->tableView()->headerViewForSection(0));
    ASSERT_TRUE(header);
    auto reply = std::dynamic_pointer_cast<SecondaryAnswerCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(reply);
    struct Bar {
        const char* what;
        UIView* text;  // a tap on it opens and closes the bar
        QStringList titles;
    } bars[] = {
        {"a main answer's bar", header->answerLabel(), {QStringLiteral("头像错误"), QStringLiteral("没劲")}},
        {"a reply's bar", reply->answerLabel(), {QStringLiteral("没劲")}},
    };
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.what);
        auto toggle = [&] {
            driver.tapView(*bar.text);
            settleAWhile();
        };
        toggle();
        ASSERT_TRUE(item(bar.titles.first())) << "the tool bar is open";
        for (const QString& title : bar.titles) {
            SCOPED_TRACE(title.toStdString());
            auto cell = item(title);
            ASSERT_TRUE(cell);
            EXPECT_EQ(redInk(*cell), 0) << "grey before the tap";
            driver.tapView(*cell);
            driver.advance(0.1);
            EXPECT_GT(redInk(*cell), 10) << "red just after the tap";
            EXPECT_EQ(neighbourRedInk(*cell), 0) << "the accent's red";
            settleAWhile();
            // Whatever the item opened or told is put away.
            driver.advance(3);
            if (view_tree::visibleScreen(*app.window()) != page) driver.goBack();
            settleAWhile();
        }
        driver.saveScreenshot(testOutputPath(QStringLiteral("answer-tool-bar/%1-after-taps.png")
                                                 .arg(bar.text == header->answerLabel() ? "main" : "reply")));
        for (const QString& title : bar.titles) {
            SCOPED_TRACE(title.toStdString());
            auto cell = item(title);
            ASSERT_TRUE(cell);
            EXPECT_EQ(redInk(*cell), 0) << "grey again after the tap";
        }
        // Closed and opened again: every item grey.
        toggle();
        EXPECT_FALSE(item(bar.titles.first()));
        toggle();
        for (const QString& title : bar.titles) {
            SCOPED_TRACE(title.toStdString());
            auto cell = item(title);
            ASSERT_TRUE(cell);
            EXPECT_EQ(redInk(*cell), 0);
        }
        toggle();
    }
}
