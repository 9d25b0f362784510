// A role's page as a person opens it, from the head of an answer given in
// that role on a question's page: every role has a page of its own, headed
// by its own name and asked for by its own id, also past the first sample
// roles whose pages the sample server draws in every shape.
#include "api/records/MainAnswerModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/MainAnswerHeaderView.h"
#include "roles/VirtualRoleInfoViewController.h"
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
