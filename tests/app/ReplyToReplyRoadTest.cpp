// A reply to a reply as a person writes it: on the sample question's page a
// reply's tool bar offers "我要回复", the composer sends the text after a
// sign-in, and the page, loaded again, shows it in the thread of the answer,
// naming the reply it answers.
#include "api/records/MainAnswerModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/geometry/CGPoint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/cells/BottomToolViewCell.h"
#include "question/cells/SecondaryAnswerCell.h"
#include "question/views/MessageToolView.h"
#include "sample/server/SampleServer.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/CustomTextView.h"
#include "widgets/HeaderButton.h"

#include <gtest/gtest.h>

namespace {

const QString kReplyText = QStringLiteral("回复楼上的回复");

class ReplyToReplyRoadTest : public SampleAppTest {
protected:
    void shot(const QString& name) {
        driver.saveScreenshot(testOutputPath(QStringLiteral("reply-to-reply/%1.png").arg(name)));
    }
    // The topmost reply row of the answer that a tap reaches: its tool bar
    // opens below it, on the screen.
    std::shared_ptr<SecondaryAnswerCell> replyOf(const MainAnswerModel& main) {
        std::shared_ptr<SecondaryAnswerCell> top;
        for (const auto& cell : view_tree::findAll<SecondaryAnswerCell>(*app.window()))
            if (cell->secondaryAnswer() && main.answerSecondaryVos.contains(cell->secondaryAnswer()) &&
                driver.isHittable(*cell->answerLabel()) &&
                (!top || driver.centerOf(*cell).y < driver.centerOf(*top).y))
                top = cell;
        return top;
    }
    std::shared_ptr<BottomToolViewCell> visibleOption(const QString& label) {
        return sample_question_road::visibleOption(app, driver, label);
    }
};

}  // namespace

TEST_F(ReplyToReplyRoadTest, AReplyToAReplyShowsInItsThreadAfterTheReload) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto page = sample_question_road::openPage(app, driver);
    ASSERT_TRUE(page && !page->showAnswerList().isEmpty());
    const CGSize size = UIScreen::mainScreen().bounds().size;
    const auto main = page->showAnswerList().first();
    const QString mainId = main->mainId;
    const qsizetype repliesBefore = main->answerSecondaryVos.size();

    // The reply's tool bar, then the composer for it.
    auto row = replyOf(*main);
    ASSERT_TRUE(row) << "no reply of the first answer on the screen";
    const auto replied = row->secondaryAnswer();
    driver.tapView(*row->answerLabel());
    settleAWhile();
    auto replyOption = visibleOption(QStringLiteral("我要回复"));
    ASSERT_TRUE(replyOption);
    driver.tapView(*replyOption);
    settleAWhile();
    auto composer = std::dynamic_pointer_cast<AnwserViewController>(visible());
    ASSERT_TRUE(composer);
    shot(QStringLiteral("1-composer"));

    // A role, and a sign-in on the way (星野小葵 would bring an honor card instead).
    auto role = sample_question_road::recommendedHead(*composer, [](const HeaderButton& button) {
        return button.titleForState(UIControlState::normal) != QStringLiteral("星野小葵");
    });
    ASSERT_TRUE(role);
    driver.tapView(*role);
    settleAWhile();
    ASSERT_TRUE(sample_question_road::signInOnLogin(app, driver));
    ASSERT_EQ(visible(), composer);

    driver.tapView(*composer->messageView()->textView());
    settleAWhile();
    ASSERT_TRUE(driver.typeText(kReplyText));
    ASSERT_TRUE(driver.pressReturn());
    settleAWhile();
    settleAWhile();
    const auto saves = app.server().loopback().requests(QStringLiteral("v163/answer/saveAnswer.htm"));
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves.first().form().value(QStringLiteral("parentid")), replied->secondaryId);
    EXPECT_EQ(saves.first().form().value(QStringLiteral("hfUserName")), replied->secondaryUserName);

    // Back on the page, loaded again: the thread holds the reply; its
    // "more" strip shows it as a person opens it.
    ASSERT_EQ(visible(), page);
    ASSERT_FALSE(page->showAnswerList().isEmpty());
    std::shared_ptr<MainAnswerModel> thread;
    for (const auto& each : page->showAnswerList())
        if (each->mainId == mainId) thread = each;
    ASSERT_TRUE(thread);
    ASSERT_EQ(thread->answerSecondaryVos.size(), repliesBefore + 1);
    const auto sent = thread->answerSecondaryVos.last();
    EXPECT_EQ(sent->secondaryAnswer, kReplyText);
    EXPECT_EQ(sent->secondaryHfUserName, replied->secondaryUserName);
    // The signed-in user's own reply carries the own mark after its text.
    const QString ownReply = kReplyText + QStringLiteral(" (我的)");
    for (int i = 0; i < 3 && !driver.visibleTexts().contains(ownReply); ++i) {
        if (!driver.tap(QStringLiteral("更多 1 条回复"))) break;
        settleAWhile();
    }
    ASSERT_TRUE(driver.visibleTexts().contains(ownReply));
    // Scrolled up to it, as a person reads on.
    std::shared_ptr<SecondaryAnswerCell> shown;
    for (int swipes = 0; swipes < 6 && !shown; ++swipes) {
        for (const auto& cell : view_tree::findAll<SecondaryAnswerCell>(*app.window()))
            if (cell->secondaryAnswer() && cell->secondaryAnswer()->secondaryAnswer == kReplyText &&
                driver.isHittable(*cell->answerLabel()))
                shown = cell;
        if (shown) break;
        driver.swipe(CGPoint(size.width / 2, size.height * 0.7), CGPoint(size.width / 2, size.height * 0.5),
                     0.3);
        settleAWhile();
    }
    ASSERT_TRUE(shown);
    // The row names the role it speaks as and, after "@", the reply it answers.
    EXPECT_EQ(shown->hfNameLabel()->text(), role->titleForState(UIControlState::normal) +
                                                QStringLiteral(" @") + replied->secondaryUserName);
    EXPECT_EQ(shown->answerLabel()->text(), ownReply);
    shot(QStringLiteral("2-page-again"));
}
