// Signed out, the Mine tab's "参与" page, its "我的提问" segment, asks for the
// questions of nobody: none of the sample user's questions show there.
#include "api/records/QuestionModel.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "sample/server/SampleServer.h"
#include "space/MineAttendViewController.h"
#include "space/MineQuestionViewController.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

namespace {

class MyQuestionsSignedOutRoadTest : public SampleAppTest {};

}  // namespace

TEST_F(MyQuestionsSignedOutRoadTest, SignedOutMyQuestionsHoldNoUsersQuestions) {
    const QString myQuestionsPath = QStringLiteral("v159/question/myQuestionList.htm");
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto attend = sample_question_road::openParticipation(app, driver);
    ASSERT_TRUE(attend);
    sample_question_road::showSegment(app, driver, *attend, 1);
    ASSERT_EQ(attend->frontChild(), attend->mineQuestionVC());
    driver.saveScreenshot(testOutputPath(QStringLiteral("my-questions/signed-out.png")));

    const auto asked = app.server().loopback().requests(myQuestionsPath);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last().form().value(QStringLiteral("userid")), QString());
    EXPECT_EQ(attend->mineQuestionVC()->questionArray().size(), 0);
    EXPECT_EQ(attend->mineQuestionVC()->tableView()->numberOfRowsInSection(0), 0);
    // The sample user's first question, as the list would show it.
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("星野小葵，如果让你放一天假，你会去哪里？")));
}
