// Two places a person met things out of line in the running app: the review
// card that repeated taps left off the middle, and the chat opened from
// another user's space with an empty band under the bar.
#include "api/records/AuditModel.h"
#include "api/records/UserModel.h"
#include "ask/AuditViewController.h"
#include "ask/cells/AuditCollectionViewCell.h"
#include "platform/kits/ConversationViewController.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "sample/server/SampleServer.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

namespace {

class CardAndChatPlacementTest : public SampleAppTest {};

CGRect inWindow(UIView& view) {
    return view.convertRectToView(view.bounds(), nullptr);
}

CGPoint middleOf(UIView& view) {
    const CGRect r = inWindow(view);
    return CGPoint(r.midX(), r.midY());
}

}  // namespace

// The home bar's review button, the hint swiped away, then 无聊 tapped four
// times 0.3 s apart: one vote, the next card at rest filling the strip, and
// its 脑洞 answering where it always is.
TEST_F(CardAndChatPlacementTest, RepeatedTapsOnAVoteLeaveTheNextReviewCardInPlace) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto home = visible();
    ASSERT_TRUE(home && home->navigationController());
    const auto& right = home->navigationItem()->rightBarButtonItems();
    ASSERT_GE(right.size(), 2u);
    ASSERT_TRUE(right[1]->customView());
    driver.tapView(*right[1]->customView());
    settleAWhile();
    auto review = std::dynamic_pointer_cast<AuditViewController>(visible());
    ASSERT_TRUE(review);
    driver.swipe(CGPoint(320, 400), CGPoint(60, 400));
    settleAWhile();
    ASSERT_FALSE(review->tipView());
    ASSERT_GE(review->auditlist().size(), 3);
    auto strip = review->collectionView();
    const CGFloat width = strip->frame().width();
    auto first =
        std::dynamic_pointer_cast<AuditCollectionViewCell>(strip->cellForItemAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(first);
    const CGRect resting = inWindow(*first);
    const CGPoint boring = middleOf(*first->boringButton());
    const CGPoint brain = middleOf(*first->brainButton());
    const QString firstId = first->auditItem()->id;

    for (int i = 0; i < 4; ++i) {
        if (i > 0) driver.advance(0.3 - UIDriver::tapDuration);
        driver.tapPoint(boring);
    }
    settleAWhile();
    const auto votes = app.server().loopback().requests(QStringLiteral("audit/audit.htm"));
    ASSERT_EQ(votes.size(), 1);
    EXPECT_EQ(votes[0].form().value(QStringLiteral("questionId")), firstId);
    EXPECT_EQ(votes[0].form().value(QStringLiteral("view")), QStringLiteral("-1"));
    EXPECT_EQ(strip->contentOffset().x, width);
    auto next =
        std::dynamic_pointer_cast<AuditCollectionViewCell>(strip->cellForItemAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(next);
    EXPECT_EQ(inWindow(*next).minX(), resting.minX());
    EXPECT_EQ(inWindow(*next).size.width, resting.size.width);
    EXPECT_TRUE(driver.isVisible(*next->questionLabel()));
    saveTestImage(driver.screenshot(), QStringLiteral("app_review_after_taps.png"));

    driver.tapPoint(brain);
    EXPECT_TRUE(next->brainButton()->isSelected());
    // The vote's pulse and stamp, then the move on.
    driver.advance(1.5);
    settleAWhile();
    EXPECT_EQ(app.server().loopback().requests(QStringLiteral("audit/audit.htm")).size(), 2);
    EXPECT_EQ(strip->contentOffset().x, 2 * width);
}

// Signed in, another user's space, 私信: the bar is back over the chat and
// the messages start right below it, the first one at the top of the list.
TEST_F(CardAndChatPlacementTest, TheChatFromAUsersSpaceStartsRightBelowTheBar) {
    auto me = std::make_shared<UserModel>();
    me->userid = QStringLiteral("2001");
    me->user_name = QStringLiteral("脑洞大王");
    UserAccountTool::saveUserAccount(me);
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto home = visible();
    ASSERT_TRUE(home);
    ASSERT_TRUE(OtherUserInfoScreen::pushFrom(*home, QStringLiteral("2010")));
    settleAWhile();
    ASSERT_TRUE(home->navigationController()->isNavigationBarHidden());
    ASSERT_TRUE(driver.tap(QStringLiteral("私信")));
    settleAWhile();
    auto chat = std::dynamic_pointer_cast<ConversationViewController>(visible());
    ASSERT_TRUE(chat);
    auto* nav = chat->navigationController();
    ASSERT_TRUE(nav && !nav->isNavigationBarHidden());
    EXPECT_EQ(inWindow(*nav->navigationBar()).maxY(), 64);

    driver.tapView(*chat->inputField());
    ASSERT_TRUE(driver.typeText(QStringLiteral("你好呀")));
    ASSERT_TRUE(driver.tap(QStringLiteral("发送")));
    chat->inputField()->resignFirstResponder();
    settleAWhile();
    auto list = chat->conversationMessageCollectionView();
    EXPECT_EQ(inWindow(*list).minY(), 64);
    EXPECT_EQ(inWindow(*list).maxY(), inWindow(*chat->inputBar()).minY());
    EXPECT_EQ(inWindow(*chat->inputBar()).maxY(), app.window()->bounds().height());
    auto row = list->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
    ASSERT_TRUE(row);
    EXPECT_EQ(inWindow(*row).minY(), 64);
    saveTestImage(driver.screenshot(), QStringLiteral("app_chat_from_space.png"));
}
