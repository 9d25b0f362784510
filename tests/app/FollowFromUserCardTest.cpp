// A follow as a person makes it: on the sample question's page, the author of
// an answer is looked at ("查看作者"), followed from the card (signing in on
// the way), and their space, opened from the card's avatar, shows them followed.
#include "api/records/MainAnswerModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/geometry/CGPoint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "question/QuestionDetailViewController.h"
#include "question/cells/BottomToolViewCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "sample/server/SampleServer.h"
#include "social/views/OtherUserInfoView.h"
#include "space/OtherUserInfoViewController.h"
#include "space/views/UserInfoHeaderView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

namespace {

// An answer on the sample question by a user nobody follows in the sample.
const QString kAuthor = QStringLiteral("2005");

class FollowFromUserCardTest : public SampleAppTest {
protected:
    void shot(const QString& name) {
        driver.saveScreenshot(testOutputPath(QStringLiteral("follow-from-card/%1.png").arg(name)));
    }
    // The author's answer header, scrolled into view as a person scrolls.
    std::shared_ptr<MainAnswerHeaderView> authorsHeader() {
        return sample_question_road::authorsHeader(app, driver, kAuthor);
    }
    std::shared_ptr<BottomToolViewCell> visibleOption(const QString& label) {
        return sample_question_road::visibleOption(app, driver, label);
    }
};

}  // namespace

TEST_F(FollowFromUserCardTest, TheUserFollowedFromTheCardIsFollowedInTheirSpace) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    ASSERT_TRUE(sample_question_road::openPage(app, driver));

    // The answer's tool bar, then its author's card.
    auto header = authorsHeader();
    ASSERT_TRUE(header) << "no answer by " << kAuthor.toStdString() << " on the page";
    driver.tapView(*header->answerLabel());
    settleAWhile();
    auto seeAuthor = visibleOption(QStringLiteral("查看作者"));
    ASSERT_TRUE(seeAuthor);
    driver.tapView(*seeAuthor);
    settleAWhile();
    std::shared_ptr<OtherUserInfoView> card;
    for (const auto& each : view_tree::findAll<OtherUserInfoView>(*app.window()))
        if (driver.isVisible(*each)) card = each;
    ASSERT_TRUE(card);
    ASSERT_EQ(card->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("关注"));
    shot(QStringLiteral("1-card"));

    // Following asks for a sign-in first; the follow goes out after it.
    driver.tapView(*card->attentionButton());
    settleAWhile();
    ASSERT_TRUE(sample_question_road::signInOnLogin(app, driver));
    const auto follows = app.server().loopback().requests(QStringLiteral("unituser/attentionUser.htm"));
    ASSERT_EQ(follows.size(), 1);
    EXPECT_EQ(follows.first().form().value(QStringLiteral("userid")), kAuthor);
    EXPECT_EQ(follows.first().form().value(QStringLiteral("useriid")), QStringLiteral("2001"));
    EXPECT_EQ(follows.first().form().value(QStringLiteral("state")), QStringLiteral("true"));
    EXPECT_EQ(card->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("已关注"));
    shot(QStringLiteral("2-followed"));

    // The card's avatar opens the space, loaded afresh from the server.
    driver.tapView(*card->userHeaderImageView());
    settleAWhile();
    auto space = std::dynamic_pointer_cast<OtherUserInfoViewController>(visible());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->otherUserId(), kAuthor);
    const auto spaceLoads =
        app.server().loopback().requests(QStringLiteral("v154/unituser/getOtherUserInfo.htm"));
    ASSERT_FALSE(spaceLoads.isEmpty());
    EXPECT_EQ(spaceLoads.last().form().value(QStringLiteral("userId")), QStringLiteral("2001"));
    auto follow = space->userInfoHeaderView()->attentionButton();
    ASSERT_TRUE(follow && driver.isVisible(*follow));
    EXPECT_EQ(follow->titleForState(UIControlState::normal), QStringLiteral("取消关注"));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("取消关注")));
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("+关注")));
    shot(QStringLiteral("3-space"));
}
