/*
 * Tests BaseViewController's follow helpers against a loopback server: following a virtual role by
 * id or by name, following a user, the honor card, and the login screen presented when nobody is
 * signed in. ScreenFollowTest points the API at the server, turns authentication on, stores
 * account u7 and logs each honor notification into FakeHonorCard's log. One list therefore shows
 * notification, card steps and the caller's callbacks in the order they ran. waitFor drives the
 * virtual clock until the awaited callback has fired.
 */
#include "api/records/UserModel.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/ui/UIViewController.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/shell/ScreenBaseTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/WaitUntil.h"

namespace {

const char* const kFollowRolePath = "virtualrole/attentionVirtualRole.htm";
const char* const kFollowRoleByNamePath = "virtualrole/addVirtualRole.htm";
const char* const kFollowUserPath = "unituser/attentionUser.htm";

// A successful reply with a popup and a role: it should bring the notification and the card.
const QByteArray kFollowPopupReply =
    R"({"sysResp":{"code":"000000","msg":"ok"},"popup":true,)"
    R"("data":{"rolename":"漩涡鸣人","role_id":"r12","honor_attention":"true"}})";
// A successful reply without a popup.
const QByteArray kFollowPlainReply = R"({"sysResp":{"code":"000000","msg":"ok"},"popup":false})";
// A refused reply that still says popup; the tests expect the popup to be ignored.
const QByteArray kFollowRefusedReply =
    R"({"sysResp":{"code":"100001","msg":"失败"},"popup":true,"data":{"rolename":"漩涡鸣人"}})";

// Owns the notification observer added in SetUp; TearDown resets it before the base fixture's
// teardown.
Lifetime& followTestLifetime() {
    static Lifetime lifetime;
    return lifetime;
}

class ScreenFollowTest : public ScreenBaseTest {
protected:
    void SetUp() override {
        ScreenBaseTest::SetUp();
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        // With authentication on, login depends on the stored account, and u7 counts as signed in.
        HomeCacheTool::SaveOpenAuthenticState(true);
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->qq_key = QStringLiteral("openid-7");
        me->platformType = QString::fromUtf16(UserModel::kPlatformQQ);
        UserAccountTool::saveUserAccount(me);
        NotificationCenter::defaultCenter().addObserver(
            followTestLifetime(), kPostHonorDataNotification, [](const Notification& n) {
                // The role name goes to the log, or "none" when the notification holds no record
                // under the key.
                auto honor = n.record<HonorModel>(BaseViewController::postHonorDataKey());
                log() << QStringLiteral("notification %1")
                             .arg(honor ? honor->rolename : QStringLiteral("none"));
            });
    }
    void TearDown() override {
        // The login test installs a fake share kit; it is removed after every test.
        ShareKit::setShared(nullptr);
        followTestLifetime().reset();
        ScreenBaseTest::TearDown();
    }
    static QStringList& log() { return FakeHonorCard::log(); }
    // Nothing listens on this port, so requests end in a transport failure.
    void useClosedPort() {
        Settings::set(QStringLiteral("api.baseUrl"),
                      QStringLiteral("http://127.0.0.1:%1").arg(LoopbackServer::closedPort()));
    }
    // Each poll first runs the virtual clock until idle, so queued replies and timers are
    // delivered before done is checked.
    static bool waitFor(const std::function<bool()>& done) {
        return waitUntil([&] {
            VirtualTime::runUntilIdle();
            return done();
        });
    }

    LoopbackServer server;
};

}  // namespace

// Uses the plain screen fixture: no server is needed for the card alone.
TEST_F(ScreenBaseTest, HonorPopupShowsOnlyOnTheHonorsScreen) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<BaseViewController>()> make;
        bool shows;
    };
    const Case cases[] = {
        {"ordinary screen", [] { return BaseViewController::create(); }, false},
        {"honors screen", [] { return TestHonorScreen::create(); }, true},
        {"subclass of the honors screen", [] { return TestHonorSubScreen::create(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHonorCard::log().clear();
        auto screen = show(c.make());
        auto first = std::make_shared<HonorModel>();
        first->rolename = QStringLiteral("鸣人");
        int completions = 0;
        // The card is made and held on every screen, but shown and completed only on the honors
        // screen and its subclass.
        screen->alertHonorViewWith(first, [&] { ++completions; });
        ASSERT_TRUE(screen->honorView());
        EXPECT_EQ(screen->honorView()->honorModel(), first);
        EXPECT_EQ(completions, c.shows ? 1 : 0);
        EXPECT_EQ(screen->honorView()->superview(), c.shows ? screen->view().get() : nullptr);

        // Later calls run only the completion; the held card keeps its record.
        auto held = screen->honorView();
        auto second = std::make_shared<HonorModel>();
        screen->alertHonorViewWith(second, [&] { ++completions; });
        screen->alertHonorViewWith(second);
        // Ordinary screen: 0 after the first call, 1 after the second. Honors screen: 1 and then
        // 2. The third call has no completion.
        EXPECT_EQ(completions, c.shows ? 2 : 1);
        EXPECT_EQ(screen->honorView(), held);
        EXPECT_EQ(held->honorModel(), first);
        // The card's model was set once, by the first call only.
        EXPECT_EQ(FakeHonorCard::log().count(QStringLiteral("card model 鸣人")), 1);

        // Once the screen lets its card go, the next call makes a new one.
        screen->setHonorView(nullptr);
        screen->alertHonorViewWith(second, [&] { ++completions; });
        EXPECT_NE(screen->honorView(), held);
    }
}

TEST_F(ScreenFollowTest, RoleFollowsSendTheirRequestAndHandleEachReply) {
    enum Kind { ById, ByName };
    struct Case {
        const char* what;
        Kind kind;
        bool state;
        // An empty reply switches to the closed port for that case.
        QByteArray reply;  // empty: the server cannot be reached
        QStringList expected;
    };
    const Case cases[] = {
        {"popup: notification, card step, success",
         ById,
         true,
         kFollowPopupReply,
         {"notification 漩涡鸣人", "card model 漩涡鸣人", "card shown", "card star 1", "success"}},
        {"by name with popup",
         ByName,
         true,
         kFollowPopupReply,
         {"notification 漩涡鸣人", "card model 漩涡鸣人", "card shown", "card star 1", "success"}},
        {"unfollow without popup: success only", ById, false, kFollowPlainReply, {"success"}},
        {"refused: failure only, popup ignored", ById, true, kFollowRefusedReply, {"failure"}},
        {"transport failure: failure", ById, true, QByteArray(), {"failure"}},
        {"transport failure by name: failure", ByName, true, QByteArray(), {"failure"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().clear();
        server.clearRequests();
        // The previous case may have left the closed port set, so the server's address is restored
        // each round.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        if (c.reply.isEmpty()) useClosedPort();
        server.setReply(c.kind == ById ? kFollowRolePath : kFollowRoleByNamePath,
                        LoopbackServer::Reply::json(c.reply));
        auto screen = show(TestHonorScreen::create());
        std::shared_ptr<AttentionVirtualRoleResult> received;
        int calls = 0;
        auto success = [&](const std::shared_ptr<AttentionVirtualRoleResult>& r) {
            log() << QStringLiteral("success");
            received = r;
            ++calls;
        };
        auto failure = [&] {
            log() << QStringLiteral("failure");
            ++calls;
        };
        if (c.kind == ById)
            screen->attentionVirtualRoleWithRoleId(QStringLiteral("r12"), c.state, success, failure);
        else
            screen->addVirtualRoleWithRoleName(QStringLiteral("漩涡鸣人"), success, failure);
        ASSERT_TRUE(waitFor([&] { return calls > 0; }));
        // A second answer would be here once the client is done with the request.
        ASSERT_TRUE(settleNetwork(server));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(log(), c.expected);
        if (c.expected.contains(QStringLiteral("success"))) {
            ASSERT_TRUE(received);
            EXPECT_TRUE(received->success());
        }
        // Nothing reached the server on the closed port, so there is no form to check.
        if (c.reply.isEmpty()) continue;
        const auto sent = server.requests();
        ASSERT_EQ(sent.size(), 1);
        const auto form = sent[0].form();
        EXPECT_EQ(form.value("userid"), "u7");
        if (c.kind == ById) {
            EXPECT_EQ(form.value("virtualroleid"), "r12");
            // The state goes out as the text "true" or "false".
            EXPECT_EQ(form.value("state"), c.state ? "true" : "false");
        } else {
            EXPECT_EQ(form.value("virtualrole"), "漩涡鸣人");
            // The by-name request also carries u7's qq_key as user_key.
            EXPECT_EQ(form.value("user_key"), "openid-7");
        }
    }
}

// A call without a state sends "true".
TEST_F(ScreenFollowTest, TheDefaultRoleFollowIsAFollow) {
    server.setReply(kFollowRolePath, LoopbackServer::Reply::json(kFollowPlainReply));
    auto screen = show(BaseViewController::create());
    bool done = false;
    screen->attentionVirtualRoleWithRoleId(
        QStringLiteral("r3"), [&](const std::shared_ptr<AttentionVirtualRoleResult>&) { done = true; },
        nullptr);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(server.requests().value(0).form().value("state"), "true");
}

// The screen is released at the end of each block, before the reply. The success still runs and
// the notification is still posted, but no card step is logged.
TEST_F(ScreenFollowTest, AScreenGoneBeforeTheReplySkipsOnlyTheCardStep) {
    server.setReply(kFollowRolePath, LoopbackServer::Reply::json(kFollowPopupReply));
    bool succeeded = false;
    {
        auto screen = TestHonorScreen::create();
        // Loaded but never shown on a window.
        screen->loadViewIfNeeded();
        screen->attentionVirtualRoleWithRoleId(
            QStringLiteral("r12"),
            [&](const std::shared_ptr<AttentionVirtualRoleResult>&) { succeeded = true; }, nullptr);
    }
    ASSERT_TRUE(waitFor([&] { return succeeded; }));
    EXPECT_EQ(log(), QStringList{QStringLiteral("notification 漩涡鸣人")});

    // A failing reply still reaches a caller whose screen is gone.
    server.setReply(kFollowRolePath, LoopbackServer::Reply::json(kFollowRefusedReply));
    bool failed = false;
    {
        auto screen = BaseViewController::create();
        screen->attentionVirtualRoleWithRoleId(QStringLiteral("r12"), nullptr, [&] { failed = true; });
    }
    EXPECT_TRUE(waitFor([&] { return failed; }));
}

namespace {

// The login screen the base presented over the root, or null.
std::shared_ptr<ThreerdLoginViewController> presentedFollowLogin(
    const std::shared_ptr<UIViewController>& root) {
    // The login screen is found on the root's presented controller.
    return std::dynamic_pointer_cast<ThreerdLoginViewController>(root->presentedViewController());
}

bool followToastShown(const UIDriver& driver, const QString& text) {
    return driver.visibleTexts().contains(text);
}

}  // namespace

// loginWithTipText presents the login screen with the tip text and the anonymous flag. Each of its
// three blocks is wrapped so it reaches the caller's block, and the login is dismissed after
// success or failure.
TEST_F(ScreenFollowTest, LoginPresenterWrapsTheLoginScreensCallbacks) {
    auto screen = show(BaseViewController::create());
    QStringList calls;
    auto present = [&] {
        screen->loginWithTipText(
            QStringLiteral("登录后可以回答"), true,
            [&](LoginOutcome type) { calls << QStringLiteral("success %1").arg(quint64(type)); },
            [&](const Error& e) { calls << QStringLiteral("failure %1").arg(e.code); },
            [&] { calls << QStringLiteral("back"); });
        driver.settle();
        return presentedFollowLogin(nav);
    };

    auto login = present();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->tipsText(), QStringLiteral("登录后可以回答"));
    EXPECT_TRUE(login->showAnonymous());
    EXPECT_FALSE(login->backgroundImage().isNull());  // a picture of the window
    // LoginOutcome::platform is logged as its number, 1.
    login->loginSuccessBlock()(login, LoginOutcome::platform);
    EXPECT_EQ(calls, QStringList{QStringLiteral("success 1")});
    driver.advance(1);
    EXPECT_FALSE(nav->presentedViewController());  // dismissed

    login = present();
    ASSERT_TRUE(login);
    Error error;
    error.code = -1009;
    // The error's code reaches the caller unchanged: "failure -1009".
    login->loginFailureBlock()(login, error);
    driver.advance(1);
    EXPECT_FALSE(nav->presentedViewController());
    login = present();
    login->backBlock()();  // the login screen dismisses itself first
    EXPECT_EQ(calls, (QStringList{QStringLiteral("success 1"), QStringLiteral("failure -1009"),
                                  QStringLiteral("back")}));
}

// With no account, a role follow presents a login first and sends its request only after a real
// login.
TEST_F(ScreenFollowTest, LoggedOutRoleFollowAsksForALoginFirst) {
    UserAccountTool::clearAccount();
    server.setReply(kFollowRolePath, LoopbackServer::Reply::json(kFollowPlainReply));
    server.setReply(kFollowRoleByNamePath, LoopbackServer::Reply::json(kFollowPlainReply));
    auto screen = show(BaseViewController::create());

    // Anonymous: the toast for 0.3 s and no request.
    int successes = 0, failures = 0;
    auto success = [&](const std::shared_ptr<AttentionVirtualRoleResult>&) { ++successes; };
    auto failure = [&] { ++failures; };
    screen->attentionVirtualRoleWithRoleId(QStringLiteral("r12"), success, failure);
    driver.settle();
    auto login = presentedFollowLogin(nav);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->tipsText(), QStringLiteral("登录后可进行关注"));
    // The follow's login offers no anonymous choice and sets no failure or back block.
    EXPECT_FALSE(login->showAnonymous());
    EXPECT_FALSE(login->loginFailureBlock());
    EXPECT_FALSE(login->backBlock());
    EXPECT_FALSE(login->backgroundImage().isNull());
    // An anonymous outcome is refused: the toast is up at 0.2 s, gone by 1.2 s, and no callback or
    // request follows.
    login->loginSuccessBlock()(login, LoginOutcome::anonymous);
    driver.advance(0.2);
    EXPECT_TRUE(followToastShown(driver, QStringLiteral("匿名登录不能关注")));
    driver.advance(1.0);
    EXPECT_FALSE(followToastShown(driver, QStringLiteral("匿名登录不能关注")));
    ASSERT_TRUE(settleNetwork(server));
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(successes + failures, 0);
    nav->dismiss(false);
    driver.settle();

    // A platform login through the fake kit (200): the login screen stores
    // the new account and the follow goes out for it, by id and by name.
    auto kit = std::make_shared<FakeShareKit>();
    ShareKit::setShared(kit);
    // Marks QQ as installed before the loop taps "QQ" on the login screen.
    Settings::set(QStringLiteral("share.qqInstalled"), true);
    kit->nextAccount.openId = QStringLiteral("qq-open-9");
    kit->nextAccount.userName = QStringLiteral("九尾");
    // The login reply gives userid u9, and the follow must then go out for u9 rather than u7.
    server.setReply(QStringLiteral("unituser/thirdPartyLogin.htm"),
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""},"userid":"u9"})"));
    for (bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "by name" : "by id");
        server.clearRequests();
        // Cleared each round, so each follow asks for a login again.
        UserAccountTool::clearAccount();
        if (byName)
            screen->addVirtualRoleWithRoleName(QStringLiteral("漩涡鸣人"), success, failure);
        else
            screen->attentionVirtualRoleWithRoleId(QStringLiteral("r12"), success, failure);
        driver.settle();
        ASSERT_TRUE(presentedFollowLogin(nav));
        // The login slides up before a finger finds its QQ.
        driver.advance(UIViewController::modalTransitionDuration);
        const int before = successes;
        ASSERT_TRUE(driver.tap(QStringLiteral("QQ")));
        ASSERT_TRUE(waitFor([&] { return successes > before; }));
        const auto follows =
            server.requests(QStringLiteral("/") + (byName ? kFollowRoleByNamePath : kFollowRolePath));
        ASSERT_EQ(follows.size(), 1);
        EXPECT_EQ(follows[0].form().value("userid"), "u9");
        driver.advance(1);
        EXPECT_FALSE(nav->presentedViewController());
    }
}

// A user follow runs the success block even for a refused reply. Only after that block does a
// toast for the outcome show, for between 0.9 and 1.9 s after the reply settles.
TEST_F(ScreenFollowTest, UserFollowRunsSuccessFirstThenToastsTheOutcome) {
    struct Case {
        bool state;
        QByteArray reply;
        QString toast;
    };
    const Case cases[] = {
        {true, kFollowPlainReply, QStringLiteral("关注成功")},
        {false, kFollowPlainReply, QStringLiteral("取消关注成功")},
        {true, kFollowRefusedReply, QStringLiteral("关注失败")},
        {false, kFollowRefusedReply, QStringLiteral("取消关注失败")},
    };
    auto screen = show(TestHonorScreen::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast.toStdString());
        server.clearRequests();
        log().clear();
        server.setReply(kFollowUserPath, LoopbackServer::Reply::json(c.reply));
        std::shared_ptr<AttentionUserResult> received;
        // Starts true, so the check passes only if the success block ran while no toast was up.
        bool toastDuringSuccess = true;
        screen->attentionTheUserWithId(
            QStringLiteral("u99"), c.state,
            [&](const std::shared_ptr<AttentionUserResult>& r) {
                received = r;
                toastDuringSuccess = followToastShown(driver, c.toast);
            },
            [] { ADD_FAILURE() << "no failure for a reply"; });
        ASSERT_TRUE(waitFor([&] { return bool(received); }));
        driver.settle();
        EXPECT_FALSE(toastDuringSuccess);
        EXPECT_TRUE(followToastShown(driver, c.toast));
        driver.advance(0.9);
        EXPECT_TRUE(followToastShown(driver, c.toast));
        driver.advance(1.0);
        EXPECT_FALSE(followToastShown(driver, c.toast));
        // Never the honor card, even with a popup in the reply.
        EXPECT_TRUE(log().isEmpty());
        EXPECT_FALSE(screen->honorView());
        const auto form = server.requests().value(0).form();
        EXPECT_EQ(form.value("userid"), "u99");  // the followed user
        // userid carries the followed user and useriid the signed-in account.
        EXPECT_EQ(form.value("useriid"), "u7");  // the own account
        EXPECT_EQ(form.value("state"), c.state ? "true" : "false");
    }

    // A transport failure: the failure block, no toast.
    useClosedPort();
    bool failed = false;
    screen->attentionTheUserWithId(QStringLiteral("u99"), true, nullptr, [&] { failed = true; });
    ASSERT_TRUE(waitFor([&] { return failed; }));
    driver.settle();
    EXPECT_FALSE(followToastShown(driver, QStringLiteral("关注失败")));
}
