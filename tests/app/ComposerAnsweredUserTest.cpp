// The name on the right of the answer composer's navigation bar is the user
// being answered, as the sample server knows them: the asker of the question
// when answering it, the author of an answer when replying to that answer
// (who wrote it as a role, which the bubble names).
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/cells/BottomToolViewCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

namespace {

class ComposerAnsweredUserTest : public SampleAppTest {
protected:
    void launchToHome() { ASSERT_TRUE(sample_question_road::launchToHome(app, driver)); }
    static QString barName(const AnwserViewController& composer) {
        return composer.moreButton()->titleForState(UIControlState::normal);
    }
};

}  // namespace

TEST_F(ComposerAnsweredUserTest, TheBarNamesTheAskerOrTheAnswersAuthor) {
    launchToHome();
    // Answering the sample question: its asker, 2001.
    auto composer = sample_question_road::openComposer(app, driver);
    ASSERT_TRUE(composer);
    settleAWhile();
    EXPECT_EQ(barName(*composer), QStringLiteral("脑洞大王"));
    EXPECT_TRUE(driver.isVisible(*composer->moreButton()));
    ASSERT_TRUE(driver.goBack());
    settleAWhile();

    // Replying to its newest answer: the role 星野小葵, written by user 2003.
    auto page = std::dynamic_pointer_cast<QuestionDetailViewController>(visible());
    ASSERT_TRUE(page);
    auto header = std::dynamic_pointer_cast<MainAnswerHeaderView>(page->tableView()->headerViewForSection(0));
    ASSERT_TRUE(header);
    ASSERT_EQ(header->nameLabel()->text(), QStringLiteral("星野小葵"));
    driver.tapView(*header->answerLabel());
    settleAWhile();
    std::shared_ptr<BottomToolViewCell> reply;
    for (const auto& cell : view_tree::findAll<BottomToolViewCell>(*app.window()))
        if (cell->tipLabel()->text() == QStringLiteral("我要回复") && driver.isVisible(*cell)) reply = cell;
    ASSERT_TRUE(reply);
    driver.tapView(*reply);
    settleAWhile();
    auto answering = std::dynamic_pointer_cast<AnwserViewController>(visible());
    ASSERT_TRUE(answering);
    EXPECT_EQ(barName(*answering), QStringLiteral("月下听风"));
    EXPECT_TRUE(driver.isVisible(*answering->moreButton()));
    EXPECT_TRUE(driver.findView(QStringLiteral("星野小葵"))) << "the bubble names the role answered";
    driver.saveScreenshot(testOutputPath(QStringLiteral("composer-answered-user/reply.png")));
}
