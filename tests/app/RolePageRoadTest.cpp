// A role's page as a person opens it, from the head of an answer given in
// that role on a question's page: every role has a page of its own, headed
// by its own name and asked for by its own id, also past the first sample
// roles whose pages the sample server draws in every shape; and the way on
// from it to the list of its work, each screen with the bar it should show.
#include "api/records/MainAnswerModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/MainAnswerHeaderView.h"
#include "roles/RoleListByTypeViewController.h"
#include "roles/VirtualDescriptionViewController.h"
#include "roles/VirtualRoleInfoViewController.h"
#include "roles/views/VirtualRoleInfoFooterView.h"
#include "roles/views/VirtualRoleInfoHeaderView.h"
#include "sample/server/SampleServer.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

namespace {

class RolePageRoadTest : public SampleAppTest {};

}  // namespace

TEST_F(RolePageRoadTest, ARolesPageIsHeadedByItsOwnName) {
    struct Row {
        const char* question;
        const char* answer;  // given in the role
        const char* role;
        const char* name;
    };
    const Row rows[] = {{"3003", "40024", "1020", "星舰舰长艾拉"}, {"3001", "40003", "1011", "骑士长昊天"}};
    const QString rolePath = QStringLiteral("v159/virtualrole/getVirtualRoleInfo.htm");
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromUtf8(row.name);
        auto page = sample_question_road::openPage(app, driver, QString::fromLatin1(row.question));
        ASSERT_TRUE(page);
        auto head = sample_question_road::answerHeader(app, driver, *page, QString::fromLatin1(row.answer));
        ASSERT_TRUE(head && head->mainAnswer());
        ASSERT_EQ(head->mainAnswer()->mainUserName, name);
        driver.tapView(*head->leftHeaderView());
        settleAWhile();

        auto rolePage = std::dynamic_pointer_cast<VirtualRoleInfoViewController>(visible());
        ASSERT_TRUE(rolePage) << "the role's page on top";
        const auto asked = app.server().loopback().requests(rolePath);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.last().form().value(QStringLiteral("vid")).toStdString(), row.role);
        ASSERT_TRUE(rolePage->virtualInfo());
        EXPECT_EQ(rolePage->virtualInfo()->id.toStdString(), row.role);
        std::shared_ptr<VirtualRoleInfoHeaderView> header;
        for (const auto& shown : view_tree::findAll<VirtualRoleInfoHeaderView>(*app.window()))
            if (driver.isVisible(*shown)) header = shown;
        ASSERT_TRUE(header);
        EXPECT_EQ(header->roleLabel()->text().toStdString(), row.name);
        EXPECT_TRUE(driver.visibleTexts().contains(name));
        EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("机关师墨羽")));
        driver.saveScreenshot(
            testOutputPath(QStringLiteral("role-page/%1.png").arg(QString::fromLatin1(row.role))));

        driver.goBack();
        settleAWhile();
        driver.goBack();
        settleAWhile();
    }
}

// The description sheet's category row closes the sheet and opens the list
// of the role's work while the sheet is still sliding away: the list comes
// with its bar (its title and a way back), and each screen on the way back
// shows the bar it should, the role page none.
TEST_F(RolePageRoadTest, TheCategoryOfARolesDescriptionOpensWithItsBar) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto page = sample_question_road::openPage(app, driver, QStringLiteral("3003"));
    ASSERT_TRUE(page);
    auto head = sample_question_road::answerHeader(app, driver, *page, QStringLiteral("40024"));
    ASSERT_TRUE(head);
    driver.tapView(*head->leftHeaderView());
    settleAWhile();
    auto rolePage = std::dynamic_pointer_cast<VirtualRoleInfoViewController>(visible());
    ASSERT_TRUE(rolePage) << "the role's page on top";
    UINavigationController* nav = rolePage->navigationController();
    ASSERT_TRUE(nav);
    EXPECT_TRUE(nav->isNavigationBarHidden()) << "the role page goes without the bar";

    // Down to the page's end, as a finger drags.
    for (int drags = 0; drags < 20; ++drags) {
        if (rolePage->footerView() && driver.isHittable(*rolePage->footerView()->descriptionButton())) break;
        driver.swipe(CGPoint(187, 500), CGPoint(187, 260), 1.0);
        settleAWhile();
    }
    ASSERT_TRUE(rolePage->footerView() && driver.isHittable(*rolePage->footerView()->descriptionButton()));
    driver.tapView(*rolePage->footerView()->descriptionButton());
    settleAWhile();
    auto sheet = std::dynamic_pointer_cast<VirtualDescriptionViewController>(nav->presentedViewController());
    ASSERT_TRUE(sheet) << "the description sheet";
    auto category = sheet->tableView()->cellForRowAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(category);
    driver.tapView(*category);
    settleAWhile();

    auto list = std::dynamic_pointer_cast<RoleListByTypeViewController>(visible());
    ASSERT_TRUE(list) << "the role's work on top";
    driver.saveScreenshot(testOutputPath(QStringLiteral("role-page/category-list.png")));
    EXPECT_FALSE(nav->isNavigationBarHidden()) << "the list shows the bar";
    EXPECT_TRUE(driver.visibleTexts().contains(RoleListByTypeViewController::titleText()));

    // Its back item, then the role page's swipe back.
    ASSERT_TRUE(driver.goBack()) << "no back item to tap on the list";
    settleAWhile();
    EXPECT_EQ(visible(), rolePage);
    EXPECT_TRUE(nav->isNavigationBarHidden()) << "back on the role page, without the bar";
    driver.swipeBack();
    settleAWhile();
    EXPECT_EQ(visible(), page);
    EXPECT_FALSE(nav->isNavigationBarHidden()) << "the question page shows the bar";
}
