// The user card: what it shows for a person and for an anonymous one, and
// its follow request with the toast and the flipped state.
#include "api/records/UserModel.h"
#include "api/client/SystemNetWorkTools.h"
#include "api/replies/GetAttentionResult.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/OtherUserInfoCard.h"
#include "shell/UserAccountTool.h"
#include "social/OtherUserInfoView.h"
#include "social/SocialRegistration.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace {

// The form path the card's follow request is posted to, and the path the loopback server answers.
const QString kUserCardFollowPath = QStringLiteral("unituser/attentionUser.htm");

// Each test runs in a sandbox under virtual time against a loopback server, signed in as u7, with
// a gray key window the card is added to.
class OtherUserInfoViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        // Registers the social types so that OtherUserInfoCard can supply the card view checked
        // below.
        registerSocialTypes();
        // Points the API at the loopback server, so the follow request lands on
        // kUserCardFollowPath there.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        // The saved account's id u7 is what the follow form sends as useriid.
        UserAccountTool::saveUserAccount(me);
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::grayColor());
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        UserAccountTool::clearAccount();
        driver.advance(2);
    }
    // Takes the card from OtherUserInfoCard, casts it to OtherUserInfoView, and puts it on the
    // window at a fixed centre so the screenshots and visible texts include it.
    std::shared_ptr<OtherUserInfoView> shownCard() {
        auto card = std::dynamic_pointer_cast<OtherUserInfoView>(OtherUserInfoCard::otherUserInfoView());
        EXPECT_TRUE(card);
        if (!card) return nullptr;
        card->setCenter(CGPoint(187.5, 300));
        window->addSubview(card);
        return card;
    }
    // Pumps events and virtual time until the server has seen at least one request, has handled
    // them all and the client has none in flight. Without the request-count condition it could
    // return before the request is even sent.
    void settleNetwork() {
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return server.requestCount() > 0 && server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        // One more idle run lets timers started by the reply's handling, such as the toast, fire.
        VirtualTime::runUntilIdle();
    }

    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
};

}  // namespace

TEST_F(OtherUserInfoViewTest, APersonAndAnAnonymousOne) {
    auto card = shownCard();
    ASSERT_TRUE(card);
    auto person = std::make_shared<GetAttentionResult>();
    person->id = "u2";
    person->user_name = "夏日橘子";
    person->relation = "好友";
    person->attention = true;
    card->setAttentionResult(person);
    // With the card not anonymous it shows the name, the relation, the followed state and the
    // message button.
    card->setAnonymous(false);
    driver.settle();
    saveTestImage(driver.screenshot(), QStringLiteral("user-card.png"));
    for (const QString& text : {QStringLiteral("夏日橘子"), QStringLiteral("好友"), QStringLiteral("已关注"),
                                QStringLiteral("私信")})
        EXPECT_TRUE(driver.visibleTexts().contains(text)) << text.toStdString();

    // Anonymous, the card shows the anonymous text, drops the message button, hides the header
    // button and fits under 100 high at width 280.
    card->setAnonymous(true);
    driver.settle();
    saveTestImage(driver.screenshot(), QStringLiteral("user-card-anonymous.png"));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("该用户匿名")));
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("私信")));
    EXPECT_TRUE(card->headerButton()->isHidden());
    EXPECT_LT(card->fittingSizeAtWidth(280).height, 100);
    card->removeFromSuperview();
}

TEST_F(OtherUserInfoViewTest, FollowingFlipsTheStateOrSaysItFailed) {
    struct Case {
        const char* label;
        bool followed;
        LoopbackServer::Reply reply;
        QString state;  // sent
        QString toast;
        QString button;
    };
    // The state sent is the flip of the current one: "true" for an unfollowed user and "false" for
    // a followed one. A refused code or a closed connection leaves the button at the unfollowed
    // title and shows the failure toast.
    const Case cases[] = {
        {"follow", false, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"), "true", "关注成功", "已关注"},
        {"unfollow", true, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"), "false", "取消关注成功",
         "关注"},
        {"refused", false, LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"}})"), "true", "关注失败", "关注"},
        {"cut", false, LoopbackServer::Reply::close(), "true", "关注失败", "关注"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing the requests keeps last() below pointing at this case's request.
        server.clearRequests();
        server.setReply(kUserCardFollowPath, c.reply);
        auto card = shownCard();
        ASSERT_TRUE(card);
        auto person = std::make_shared<GetAttentionResult>();
        person->id = "u2";
        person->user_name = "夏日橘子";
        person->attention = c.followed;
        card->setAttentionResult(person);
        card->attentionTheUserWithId(QStringLiteral("u2"));
        // Until the reply arrives the button shows the loading title and takes no touches, so the
        // request cannot be sent twice.
        EXPECT_EQ(card->attentionButton()->titleForState(UIControlState::normal), "加载中...");
        EXPECT_FALSE(card->attentionButton()->isUserInteractionEnabled());
        settleNetwork();
        driver.settle();
        const auto form = server.requests(kUserCardFollowPath).last().form();
        EXPECT_EQ(form.value("userid"), "u2");
        // userid is the person followed and useriid is the signed-in account.
        EXPECT_EQ(form.value("useriid"), "u7");
        EXPECT_EQ(form.value("state"), c.state);
        EXPECT_TRUE(driver.visibleTexts().contains(c.toast));
        EXPECT_EQ(card->attentionButton()->titleForState(UIControlState::normal), c.button);
        EXPECT_TRUE(card->attentionButton()->isUserInteractionEnabled());
        card->removeFromSuperview();
        // Lets the toast expire before the next case looks for its own.
        driver.advance(2);
    }
}
