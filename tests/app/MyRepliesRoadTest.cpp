// An answer a person sends shows in their own replies: signed in from the
// composer of a sample question, the answer sent, then the Mine tab's "参与"
// page, its "我的回复" segment, lists it first, and reads to its end.
#include "api/records/UserAnswerToUserModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/geometry/CGPoint.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/MessageToolView.h"
#include "question/views/RoleView.h"
#include "sample/server/SampleServer.h"
#include "space/MineAnswerViewController.h"
#include "space/MineAttendViewController.h"
#include "space/cells/MineAnswerCell.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/CustomTextView.h"
#include "widgets/HeaderButton.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>

namespace {

const QString kAnswerText = QStringLiteral("今天也要认真回答");
const QString kMyRepliesPath = QStringLiteral("v161/answer/userAnswer.htm");

class MyRepliesRoadTest : public SampleAppTest {
protected:
    // The topmost row of my replies that a finger can reach, if any.
    std::shared_ptr<MineAnswerCell> topReachableRow() const {
        std::shared_ptr<MineAnswerCell> top;
        const auto y = [](const UIView& v) { return v.convertRectToView(v.bounds(), nullptr).minY(); };
        for (const auto& cell : view_tree::findAll<MineAnswerCell>(*app.window()))
            if (cell->answer() && driver.isHittable(*cell) && (!top || y(*cell) < y(*top))) top = cell;
        return top;
    }

    // The pages of my replies asked so far, in order.
    QStringList pagesAsked() {
        QStringList pages;
        for (const auto& request : app.server().loopback().requests(kMyRepliesPath))
            pages << request.form().value(QStringLiteral("str_num"));
        return pages;
    }
    bool toastSays(const QString& text) { return sample_question_road::toastSays(app, driver, text); }
};

}  // namespace

TEST_F(MyRepliesRoadTest, AnAnswerSentShowsFirstInMyRepliesWhichPageToTheirEnd) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto composer = sample_question_road::openComposer(app, driver, QStringLiteral("3103"));
    ASSERT_TRUE(composer);
    ASSERT_TRUE(sample_question_road::signInFromComposer(app, driver, *composer));
    ASSERT_TRUE(sample_question_road::answerAsARole(app, driver, *composer, kAnswerText));
    auto page = std::dynamic_pointer_cast<QuestionDetailViewController>(visible());
    ASSERT_TRUE(page) << "the page again after the answer";
    ASSERT_FALSE(page->showAnswerList().isEmpty());
    ASSERT_EQ(page->showAnswerList().first()->mainAnswer, kAnswerText);

    // Back home, then the Mine tab's participation page.
    driver.goBack();
    settleAWhile();
    auto attend = sample_question_road::openParticipation(app, driver);
    ASSERT_TRUE(attend);
    EXPECT_FALSE(topReachableRow()) << "my replies lie under the first segment's list";

    // The "我的回复" segment, tapped where it is drawn.
    sample_question_road::showSegment(app, driver, *attend, 2);
    ASSERT_EQ(attend->frontChild(), attend->mineAnswerVC());
    driver.saveScreenshot(testOutputPath(QStringLiteral("my-replies/answer-sent.png")));

    // Asked for the signed-in user, it lists the answer first, as the row shows it.
    const auto asked = app.server().loopback().requests(kMyRepliesPath);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last().form().value(QStringLiteral("userId")), QStringLiteral("2001"));
    const auto top = topReachableRow();
    ASSERT_TRUE(top) << "no row of my replies on view";
    EXPECT_EQ(top->answer()->answer, kAnswerText);
    EXPECT_EQ(top->answer()->questionId, QStringLiteral("3103"));
    EXPECT_TRUE(top->answerLabel()->text().contains(kAnswerText)) << top->answerLabel()->text().toStdString();

    // Read to the end, as a thumb does: the page block says three pages
    // now (the sixty rows there were and this one), so the list asks for
    // the third and then stops with its last-page word, asking no more.
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    for (int i = 0; i < 30 && !pagesAsked().contains(QStringLiteral("3")); ++i) {
        driver.swipe(CGPoint(screen.width / 2, screen.height * 0.85),
                     CGPoint(screen.width / 2, screen.height * 0.25), 0.5);
        settleAWhile();
    }
    ASSERT_TRUE(pagesAsked().contains(QStringLiteral("3"))) << pagesAsked().join(' ').toStdString();
    const qsizetype asks = pagesAsked().size();
    bool saidLast = false;
    for (int i = 0; i < 4 && !saidLast; ++i) {
        driver.swipe(CGPoint(screen.width / 2, screen.height * 0.85),
                     CGPoint(screen.width / 2, screen.height * 0.25), 0.5);
        driver.advance(0.2);
        saidLast = toastSays(QStringLiteral("已到最后一页"));
        settleAWhile();
    }
    EXPECT_TRUE(saidLast);
    EXPECT_EQ(pagesAsked().size(), asks) << pagesAsked().join(' ').toStdString();
    EXPECT_EQ(attend->mineAnswerVC()->tableView()->numberOfRowsInSection(0), 60 + 1) << "every row, once";
    driver.saveScreenshot(testOutputPath(QStringLiteral("my-replies/the-end.png")));
}
