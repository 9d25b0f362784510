/*
 * Runs the role follow on both question screens, once with a user signed in and once signed out
 * through the login screen. Each entry from screens() opens its screen by pushing it onto the
 * fixture's navigation stack and waiting until the loopback server has answered everything. It
 * then calls that screen's follow with a role id, and the tests check the requests the server
 * logged for the follow path and what is presented. SetUp points the API base URL at the server
 * and stubs the follow reply before any screen opens. resetStack must end every case so the next
 * one starts from the root with an empty request log.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/QuestionModel.h"
#include "api/requests/AnswerListParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "question/AnswerListViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/QuestionRegistration.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/question/QuestionTestKit.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <functional>

namespace {

// Kept with its leading slash for server.requests(); setReply is given it without the slash, the
// form the login path already has.
const QString kRfFollowPath = QStringLiteral("/virtualrole/attentionVirtualRole.htm");
const QString kRfLoginPath = QStringLiteral("unituser/thirdPartyLogin.htm");
// Success reply returned for every follow request in both tests.
const QByteArray kRfFollowOk = R"({"sysResp":{"code":"000000","msg":"ok"},"popup":false})";

// Both question screens on a stack, each with the one-argument role follow
// that nothing in the app calls.
class QuestionScreensRoleFollowTest : public QuestionViewScreen {
protected:
    // The follow casts the BaseViewController back to the concrete type, so it is only valid on
    // the screen produced by the same entry's open.
    struct Screen {
        const char* what;
        std::function<std::shared_ptr<BaseViewController>()> open;
        std::function<void(BaseViewController&, const QString&)> follow;
    };

    void SetUp() override {
        QuestionViewScreen::SetUp();
        // The base container is taken off the window; here the screens live under the window's
        // root navigation controller instead.
        container->removeFromSuperview();
        UIApplication::sharedApplication().resetForTesting();
        registerQuestionTypes();
        HomeCacheTool::SaveOpenAuthenticState(true);
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        KeyValueCache::shared()->set("QuestionDetailViewController", QStringLiteral("firstopen"));
        server.setReply(kRfFollowPath.mid(1), LoopbackServer::Reply::json(kRfFollowOk));
        // A plain root controller sits under the pushed screens, so
        // popToRootViewControllerAnimated leaves a usable stack between cases.
        nav = UINavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        driver.settle();
    }
    void TearDown() override {
        ShareKit::setShared(nullptr);
        window->setRootViewController(nullptr);
        QuestionViewScreen::TearDown();
    }
    // Pumps events and the virtual clock until the server has handled every request and the client
    // has none in flight. Because ASSERT_TRUE returns only from this helper, a timeout marks the
    // test failed but the caller keeps running.
    void served() {
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        driver.settle();
    }
    // The push is not animated. Waiting for the screen's own loading requests here lets a later
    // clearRequests leave only the follow in the log.
    std::shared_ptr<BaseViewController> push(std::shared_ptr<BaseViewController> screen) {
        nav->pushViewController(screen, false);
        driver.settle();
        served();
        return screen;
    }
    // Built fresh on each call; both openers capture this, so they push onto this fixture's nav
    // and wait on its server.
    std::vector<Screen> screens() {
        return {
            {"question page",
             [this] {
                 auto page = QuestionDetailViewController::create();
                 auto q = std::make_shared<QuestionModel>();
                 q->id = "q1";
                 page->setQuestion(q);
                 page->setParam(QuestionDetailParam::paramWithUserId("", "q1", "路飞", "7"));
                 return push(page);
             },
             [](BaseViewController& s, const QString& id) {
                 static_cast<QuestionDetailViewController&>(s).attentionVirtualRoleWithRoleId(id);
             }},
            {"answer list",
             [this] {
                 auto list = AnswerListViewController::create();
                 list->setParam(AnswerListParam::paramWithUserId("", "q1", "路飞"));
                 return push(list);
             },
             [](BaseViewController& s, const QString& id) {
                 static_cast<AnswerListViewController&>(s).attentionVirtualRoleWithRoleId(id);
             }},
        };
    }
    // Null when nothing is presented or the presented controller is not a login screen.
    std::shared_ptr<ThreerdLoginViewController> presentedLogin() const {
        return std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    }
    // Dismisses any modal before popping, then clears the request log so the next screen's
    // requests are counted from zero.
    void resetStack() {
        if (nav->presentedViewController()) nav->dismiss(false);
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
        server.clearRequests();
    }

    LoopbackServer server;
    std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(QuestionScreensRoleFollowTest, SignedInTheFollowGoesOutAndNothingShows) {
    signIn("u5");
    for (const auto& s : screens()) {
        SCOPED_TRACE(s.what);
        auto screen = s.open();
        // Cleared after open so the screen's loading requests don't count toward the single
        // expected follow.
        server.clearRequests();
        s.follow(*screen, QStringLiteral("role-8"));
        served();
        // Gives timed UI a second to run, so the checks on the presented controller and the honor
        // view see its settled state.
        driver.advance(1.0);
        const auto sent = server.requests(kRfFollowPath);
        ASSERT_EQ(sent.size(), 1);
        const auto form = sent[0].form();
        EXPECT_EQ(form.value("userid"), "u5");
        EXPECT_EQ(form.value("virtualroleid"), "role-8");
        // The follow form sends state as the string true, with the signed-in id u5 as userid.
        EXPECT_EQ(form.value("state"), "true");
        EXPECT_FALSE(nav->presentedViewController());
        EXPECT_FALSE(screen->honorView());
        resetStack();
    }
}

TEST_F(QuestionScreensRoleFollowTest, SignedOutALoginComesFirst) {
    auto kit = std::make_shared<FakeShareKit>();
    ShareKit::setShared(kit);
    // The fake kit's next account is what the QQ tap logs in with. The stubbed login reply returns
    // userid u3, which the follow must then carry instead of any earlier account.
    Settings::set(QStringLiteral("share.qqInstalled"), true);
    kit->nextAccount.openId = QStringLiteral("qq-open-3");
    kit->nextAccount.userName = QStringLiteral("路人甲");
    server.setReply(kRfLoginPath,
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""},"userid":"u3"})"));
    for (const auto& s : screens()) {
        for (const LoginOutcome type : {LoginOutcome::anonymous, LoginOutcome::platform}) {
            SCOPED_TRACE(std::string(s.what) +
                         (type == LoginOutcome::platform ? ", platform login" : ", anonymous"));
            // Cleared on every pass because the platform case leaves u3 signed in.
            UserAccountTool::clearAccount();
            auto screen = s.open();
            server.clearRequests();
            s.follow(*screen, QStringLiteral("role-8"));
            // Checked before any login completes: the follow is held back, and only the login
            // screen with its tip and window snapshot appears.
            driver.settle();
            auto login = presentedLogin();
            ASSERT_TRUE(login);
            EXPECT_EQ(login->tipsText(), QStringLiteral("登录后可进行关注"));
            EXPECT_FALSE(login->backgroundImage().isNull());  // a picture of the window
            EXPECT_TRUE(server.requests(kRfFollowPath).isEmpty());
            if (type == LoginOutcome::platform) {
                // Through the fake kit: the account is stored, the login screen
                // goes and the follow is sent for the new account. The login
                // slides up before a finger finds its QQ.
                driver.advance(UIViewController::modalTransitionDuration);
                ASSERT_TRUE(driver.tap(QStringLiteral("QQ")));
                // Waits for the follow itself rather than server idleness, since the login request
                // and the follow arrive one after another.
                ASSERT_TRUE(waitUntil([&] {
                    processPendingEvents();
                    VirtualTime::runUntilIdle();
                    return !server.requests(kRfFollowPath).isEmpty();
                }));
                served();
                driver.advance(1.0);
                EXPECT_FALSE(nav->presentedViewController());
                const auto sent = server.requests(kRfFollowPath);
                ASSERT_EQ(sent.size(), 1);
                EXPECT_EQ(sent[0].form().value("userid"), "u3");
                EXPECT_EQ(sent[0].form().value("virtualroleid"), "role-8");
            } else {
                // Calls the success block directly with the anonymous outcome, skipping the
                // buttons. The notice must be visible after 0.2 seconds and gone by 1.2, and no
                // follow may be sent.
                login->loginSuccessBlock()(login, LoginOutcome::anonymous);
                driver.advance(0.2);
                EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("匿名登录不能关注")));
                driver.advance(1.0);
                EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("匿名登录不能关注")));
                served();
                EXPECT_TRUE(server.requests(kRfFollowPath).isEmpty());
            }
            resetStack();
        }
    }
}
