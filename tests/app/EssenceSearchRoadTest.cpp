// A new essence picture from a role's name through the app against the
// sample server: the essence list's tool panel, the role search on the
// essence tab's stack, then the questions put to the role in the feed's
// question rows.
#include "api/records/QuestionModel.h"
#include "essence/EssencePictureListViewController.h"
#include "essence/EssenceViewController.h"
#include "essence/SearchResultToCreateEssencePictureViewController.h"
#include "essence/SearchToCreateEssencePictureViewController.h"
#include "essence/views/CreateEssenceToolView.h"
#include "feed/MoreCategoryViewController.h"
#include "feed/cells/QuestionsListCell.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "sample/server/SampleServer.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ImageRegions.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/ArrowButton.h"
#include "widgets/LoadFailedNotice.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

using namespace image_regions;

TEST(EssenceSearchRoad, TheQuestionsOfARoleInTheFeedRows) {
    UIScreen::mainScreen().resetToDefault();
    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    ASSERT_NE(app.launch(), nullptr);
    auto step = [&](const QString& name) {
        app.settle(driver);
        driver.advance(1);
        app.settle(driver);
        const QImage shot = driver.screenshot();
        driver.saveScreenshot(testOutputPath(QStringLiteral("essence-search-road/%1.png").arg(name)));
        return shot;
    };
    step(QStringLiteral("0-launch"));
    driver.tapPoint(CGPoint(100, 300));
    step(QStringLiteral("0-guide-gone"));
    for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
        if (driver.isVisible(*arrow)) driver.tapView(*arrow);
    step(QStringLiteral("0-home"));

    // The essence list's tool panel, from the centre button of its bar
    // (which nothing shows, so its touch is sent directly).
    ASSERT_TRUE(driver.tap(QStringLiteral("精华")));
    step(QStringLiteral("0-essence"));
    auto tab = std::dynamic_pointer_cast<EssenceViewController>(view_tree::visibleScreen(*app.window()));
    ASSERT_TRUE(tab && tab->navigationController());
    auto* nav = tab->navigationController();
    auto list = std::dynamic_pointer_cast<EssencePictureListViewController>(tab->essenceListVC());
    ASSERT_TRUE(list && list->centerButton());
    const auto openTools = [&] {
        list->centerButton()->sendActionsForControlEvents(UIControlEvents(UIControlEvent::touchUpInside));
        driver.finishAnimations();
        return list->toolView();
    };

    // Its category choice: the feed's picker, editing the essence categories.
    auto tools = openTools();
    ASSERT_TRUE(tools);
    step(QStringLiteral("1-tools"));
    driver.tapView(*tools->categoryButton());
    step(QStringLiteral("1-categories"));
    auto picker = std::dynamic_pointer_cast<MoreCategoryViewController>(nav->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->type(), QStringLiteral("KCategoryEssence"));
    EXPECT_FALSE(picker->categoryList().isEmpty());
    ASSERT_TRUE(driver.goBack());
    step(QStringLiteral("1-back"));

    ASSERT_TRUE(openTools());
    ASSERT_TRUE(driver.tap(QStringLiteral("创造精华图")));
    step(QStringLiteral("1-search"));
    auto search =
        std::dynamic_pointer_cast<SearchToCreateEssencePictureViewController>(nav->topViewController());
    ASSERT_TRUE(search);
    ASSERT_TRUE(search->searchTextFiled()->isFirstResponder());
    ASSERT_TRUE(driver.typeText(QStringLiteral("星野小葵")));
    driver.tapView(*search->searchButton());
    QImage shot = step(QStringLiteral("2-results"));
    auto results =
        std::dynamic_pointer_cast<SearchResultToCreateEssencePictureViewController>(nav->topViewController());
    ASSERT_TRUE(results);
    ASSERT_EQ(results->questions().size(), 30);
    bool withHeads = false, withoutHeads = false;
    for (qint64 section = 0; section < 6; ++section) {
        results->tableView()->scrollToRowAtIndexPath(IndexPath(section, 0), UITableViewScrollPosition::top,
                                                     false);
        driver.settle();
        auto row = std::dynamic_pointer_cast<QuestionsListCell>(
            results->tableView()->cellForRowAtIndexPath(IndexPath(section, 0)));
        ASSERT_TRUE(row) << "the feed's question row";
        const auto& q = results->questions()[section];
        EXPECT_EQ(row->reuseIdentifier(), QuestionsListCell::IdentifierWithQuestion(*q)) << section;
        (q->roles().isEmpty() ? withoutHeads : withHeads) = true;
    }
    step(QStringLiteral("3-results-scrolled"));
    EXPECT_TRUE(withHeads);
    EXPECT_TRUE(withoutHeads);
    EXPECT_GT(shareNear(shot, CGRect(0, 64, UIScreen::mainScreen().bounds().size.width, 100), Qt::white, 10),
              0.3)
        << "rows under the bar";
}

namespace {

class EssenceSearchRefusedTest : public SampleAppTest {
protected:
    // From the essence tab's tool panel to the results of `role`, whose
    // first page the server refuses; the server answers again afterwards.
    std::shared_ptr<SearchResultToCreateEssencePictureViewController> refusedResults(const QString& role) {
        const QString listPath = QStringLiteral("v159/question/questionList.htm");
        EXPECT_TRUE(sample_question_road::launchToHome(app, driver));
        SampleServer& sample = app.server();
        sample.loopback().setHandler(listPath, [&sample, role](const LoopbackServer::Request& request) {
            if (request.form().value(QStringLiteral("searchTitle")) != role) return sample.answer(request);
            return LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"系统繁忙"}})");
        });

        EXPECT_TRUE(driver.tap(QStringLiteral("精华")));
        settleAWhile();
        auto tab = std::dynamic_pointer_cast<EssenceViewController>(visible());
        EXPECT_TRUE(tab && tab->navigationController());
        if (!tab) return nullptr;
        auto list = std::dynamic_pointer_cast<EssencePictureListViewController>(tab->essenceListVC());
        EXPECT_TRUE(list && list->centerButton());
        if (!list || !list->centerButton()) return nullptr;
        // The centre button of the list's bar, which nothing shows: its touch is sent directly.
        list->centerButton()->sendActionsForControlEvents(UIControlEvents(UIControlEvent::touchUpInside));
        driver.finishAnimations();
        EXPECT_TRUE(driver.tap(QStringLiteral("创造精华图")));
        settleAWhile();
        auto search = std::dynamic_pointer_cast<SearchToCreateEssencePictureViewController>(visible());
        EXPECT_TRUE(search);
        if (!search) return nullptr;
        EXPECT_TRUE(driver.typeText(role));
        driver.tapView(*search->searchButton());
        settleAWhile();
        auto results = std::dynamic_pointer_cast<SearchResultToCreateEssencePictureViewController>(visible());
        EXPECT_TRUE(results);
        if (!results) return nullptr;
        EXPECT_TRUE(results->questions().isEmpty());
        EXPECT_TRUE(results->showsLoadFailed());
        EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        sample.loopback().clearHandler(listPath);
        return results;
    }
};

}  // namespace

// The server refuses the role's first page: the results say the load failed
// (never a blank list, never "no questions about the role"), and a pull-down
// once the server answers again shows the questions.
TEST_F(EssenceSearchRefusedTest, ARefusedFirstPageSaysTheLoadFailed) {
    auto results = refusedResults(QStringLiteral("星野小葵"));
    ASSERT_TRUE(results);
    driver.saveScreenshot(testOutputPath(QStringLiteral("essence-search-road/refused.png")));
    EXPECT_NE(results->tableView()->tableFooterView(), results->noResultBackgroundView());

    pullDown(*results->tableView());
    settleAWhile();
    EXPECT_EQ(results->questions().size(), 30);
    EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
}

// After the refused first page, a pull-up the server answers brings the
// questions: they show from the first at the top, with no failed-load line
// left standing over them.
TEST_F(EssenceSearchRefusedTest, APullUpAfterTheRefusalShowsTheQuestionsWithoutTheLine) {
    auto results = refusedResults(QStringLiteral("星野小葵"));
    ASSERT_TRUE(results);
    UITableView& table = *results->tableView();

    pullUp(table);
    settleAWhile();
    driver.advance(2);  // the toasts run out
    app.settle(driver);
    driver.saveScreenshot(testOutputPath(QStringLiteral("essence-search-road/pull-up-after-refusal.png")));
    ASSERT_EQ(results->questions().size(), 30);
    EXPECT_FALSE(results->showsLoadFailed());
    EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
    EXPECT_EQ(table.contentOffset(), table.minContentOffset());
    auto first = table.cellForRowAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame().minY(), 0) << "the first question at the top";
    EXPECT_TRUE(driver.isVisible(*first));
}
