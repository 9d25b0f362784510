/*
 * Tests how the app delegate sets up and drives the messaging kit: initialising it at launch,
 * fetching and caching a connect token, connecting, switching accounts, raising the badge,
 * answering user lookups, storing sender names, sizing portraits and showing connection alerts.
 * Each test starts with AppMessagingTest::SetUp, which installs fake kits, points both API hosts
 * at a loopback server and answers the token path with "tok-A". launch() builds a fresh delegate
 * and runs its first frame. settle() and answerTokenRequests() then let replies, queued
 * main-thread work and virtual-time timers run. TearDown waits for background work, then clears
 * every shared kit and setting so the next test starts bare.
 */
#include "api/records/UserModel.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeAnalytics.h"
#include "platform/kits/FakeHotPatch.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/FakeMessagingClient.h"
#include "platform/kits/FakePush.h"
#include "platform/kits/FakeReachability.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/LoginState.h"
#include "shell/stores/RoleDataRefresh.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkReply>
#include <thread>

namespace {

// The app's requests hang off the application object until they finish.
bool messagingRepliesFinished() {
    // Collects every reply parented to the application object; with none at all the loop is
    // skipped and the function reports true.
    const auto replies = QCoreApplication::instance()->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        if (!reply->isFinished()) return false;
    return true;
}

// One path serves both the canned reply and the request counts, so the two always refer to the
// same endpoint.
const QString kTokenPath = "v155/unituser/getRongcloudToken.htm";

// With ok set, messagingTokenReply("tok-A") yields
// {"sysResp":{"code":"000000","msg":""},"rongcloudToken":"tok-A"}; with ok false the code becomes
// "100001". A null token leaves the token field out, while an empty QString writes it as "", which
// lets the tests tell "no token" from "empty token".
QByteArray messagingTokenReply(const QString& token, bool ok = true) {
    QByteArray body = "{\"sysResp\":{\"code\":\"" + QByteArray(ok ? "000000" : "100001") + "\",\"msg\":\"\"}";
    if (!token.isNull()) body += ",\"rongcloudToken\":\"" + token.toUtf8() + "\"";
    return body + "}";
}

std::shared_ptr<UserModel> messagingAccount(const QString& id, const QString& name = "阿狸") {
    auto user = std::make_shared<UserModel>();
    user->userid = id;
    user->user_name = name;
    user->icon_url = "http://img.example/" + id + ".png";
    user->qq_key = "open-" + id;
    user->platformType = QString::fromUtf16(UserModel::kPlatformQQ);
    return user;
}

// The target and the sender are the same id, as in a one-to-one chat. The optional claim fills
// senderInfo, the name a message asserts for someone.
IMMessage messagingText(const QString& sender, std::optional<IMUserInfo> claim = std::nullopt) {
    IMMessage m;
    m.targetId = sender;
    m.senderUserId = sender;
    m.text = "你好";
    m.senderInfo = std::move(claim);
    return m;
}

// A launched app with the fake kits, the login switch on, and the day's role
// and admin refreshes already done, so the token is the only request.
class AppMessagingTest : public ::testing::Test {
protected:
    // Settings and shared kits are set here, before any test calls launch(), because the delegate
    // reads them while launching.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        BaseNavigationController::setNavigationBarTheme();
        BaseNavigationController::setBarButtonItemTheme();
        BaseViewController::registerTypes();
        registerShellTypes();
        Settings::set("api.baseUrl", server.baseUrl());
        Settings::set("api.downloadHost", server.baseUrl());
        Settings::set(app_settings::messagingKey, "im-test-key");
        MessagingClient::setShared(messaging);
        ShareKit::setShared(std::make_shared<FakeShareKit>());
        Analytics::setShared(std::make_shared<FakeAnalytics>());
        Push::setShared(std::make_shared<FakePush>());
        HotPatch::setShared(std::make_shared<FakeHotPatch>());
        ImageLoader::setShared(ImageLoader::create(std::make_shared<FakeImageSource>()));
        // Every host the app asks about gets the same fake, so a test can steer reachability
        // through the one reach member.
        Reachability::setFactory([this](const QString&) -> std::shared_ptr<Reachability> { return reach; });
        HomeCacheTool::SaveOpenAuthenticState(true);
        // Stamping the role refresh with the current time and no expiry keeps that daily request
        // from going out, so only token requests reach the server.
        KeyValueCache::shared()->set(RoleDataRefresh::saveTimeKey(), Clock::wallNow(), KeyValueCache::never);
        KeyValueCache::shared()->set("CacheAdminDataSaveTime", Clock::wallNow(), KeyValueCache::never);
        server.setReply(kTokenPath, LoopbackServer::Reply::json(messagingTokenReply("tok-A")));
    }
    // Background work is drained first so nothing still running touches the kits after they are
    // cleared below.
    void TearDown() override {
        BackgroundQueue::waitUntilIdle();
        for (const auto& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        if (delegate && delegate->window()) {
            delegate->window()->setRootViewController(nullptr);
            delegate->window()->setHidden(true);
        }
        UIApplication::sharedApplication().resetForTesting();
        MessagingClient::setShared(nullptr);
        ShareKit::setShared(nullptr);
        Analytics::setShared(nullptr);
        Push::setShared(nullptr);
        HotPatch::setShared(nullptr);
        ImageLoader::setShared(nullptr);
        Reachability::setFactory({});
        // PortraitSizeFollowsTheScreenMode leaves this global at other values, so it is put back
        // to 46×46 for whatever runs next.
        MessagingClient::setGlobalConversationPortraitSize(CGSize(46, 46));
        UINavigationController::setPanAnywherePopEnabled(false);
        UIScreen::mainScreen().resetToDefault();
        Settings::reset();
    }

    // The previous window is detached and hidden first, so a test that launches several times in a
    // loop never has two shells live at once.
    void launch() {
        if (delegate && delegate->window()) {
            delegate->window()->setRootViewController(nullptr);
            delegate->window()->setHidden(true);
        }
        UIApplication::sharedApplication().resetForTesting();
        delegate = AppDelegate::create();
        UIApplication::sharedApplication().setDelegate(delegate);
        ASSERT_TRUE(UIApplication::sharedApplication().launch());
        // The first frame, after which the launch's requests go out.
        UIDriver().settle();
        // Timers scheduled during the first frame run here, but replies still in flight are left
        // to settle().
        VirtualTime::runUntilIdle();
    }
    // Lets every request sent so far be answered, without moving time.
    void settle() {
        // A reply may lead to more work (the role rows, a reconnect's
        // outcome): again until a round finds nothing in flight.
        for (int round = 0; round < 20; ++round) {
            // Polls until every Qt reply and every loopback request is done, running virtual-time
            // work on each poll without moving the clock forward.
            ASSERT_TRUE(waitUntil([&] {
                VirtualTime::runUntilIdle();
                return messagingRepliesFinished() && server.allHandled();
            }));
            // Delivers Qt events queued by the finished replies, which is where their handlers run
            // and may start new requests.
            processPendingEvents();
            BackgroundQueue::waitUntilIdle();
            VirtualTime::runUntilIdle();
            // A new request issued by a handler makes this fail, so another round follows; the
            // 20-round cap keeps a request chain that never ends from hanging the test.
            if (messagingRepliesFinished() && server.allHandled()) break;
        }
    }
    // Waits for `n` token requests in all and their replies, then lets the
    // 0.1 s reconnect and the connect's outcome run.
    void answerTokenRequests(qsizetype n) {
        // n is a running total since the server's requests were last cleared, so the second of two
        // logins waits for 2, not 1.
        ASSERT_TRUE(waitUntil([&] {
            VirtualTime::runUntilIdle();
            return server.requests(kTokenPath).size() >= n;
        }));
        settle();
        // The delegate connects 0.1 s after caching a fetched token (see WithoutATokenOneFetch…),
        // so one step of 0.1 s fires that connect and the second settle() handles its outcome.
        VirtualTime::advance(0.1);
        settle();
    }
    qsizetype tokenRequests() const { return server.requests(kTokenPath).size(); }
    QString cachedToken() const {
        return KeyValueCache::shared()->get(AppDelegate::messagingTokenKey()).toString();
    }
    int badge() const { return UIApplication::sharedApplication().applicationIconBadgeNumber(); }

    // Members are destroyed in reverse order, so the delegate goes first and the sandbox last,
    // after everything that might still write into it.
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    // One fake client lives for the whole test; tests that loop reset its recorded tokens, keys
    // and outcome themselves.
    std::shared_ptr<FakeMessagingClient> messaging = std::make_shared<FakeMessagingClient>();
    std::shared_ptr<FakeReachability> reach = FakeReachability::create();
    std::shared_ptr<AppDelegate> delegate;
};

}  // namespace

TEST_F(AppMessagingTest, SignedOutLaunchInitialisesTheKitWithoutConnecting) {
    // The result must be the same whether the login switch is off or on.
    for (bool switchOn : {false, true}) {
        SCOPED_TRACE(switchOn);
        // Each pass gets its own sandbox, so the switch, the stamps and the cached token below are
        // written into empty storage.
        TestSandbox fresh;
        HomeCacheTool::SaveOpenAuthenticState(switchOn);
        KeyValueCache::shared()->set(RoleDataRefresh::saveTimeKey(), Clock::wallNow(), KeyValueCache::never);
        KeyValueCache::shared()->set("CacheAdminDataSaveTime", Clock::wallNow(), KeyValueCache::never);
        // Even a cached token does not connect nobody.
        KeyValueCache::shared()->set(AppDelegate::messagingTokenKey(), QString("tok-old"));
        // The version request gets a bare ok body, so it finishes and settle() does not wait on
        // it.
        server.setReply("version/approved.htm", LoopbackServer::Reply::json(messagingTokenReply({})));
        // The fake persists across passes, so its recorded keys are cleared to check that exactly
        // one init happens per launch.
        messaging->initKeys.clear();
        launch();
        settle();
        EXPECT_EQ(messaging->initKeys, QStringList{"im-test-key"});
        // The delegate serves all four roles: status, user info, group info and received messages.
        EXPECT_EQ(messaging->connectionStatusDelegate(), delegate);
        EXPECT_EQ(messaging->userInfoDataSource(), delegate);
        EXPECT_EQ(messaging->groupInfoDataSource(), delegate);
        EXPECT_EQ(messaging->receiveMessageDelegate(), delegate);
        EXPECT_TRUE(messaging->currentUserInfo().userId.isNull());
        EXPECT_TRUE(messaging->currentUserInfo().name.isNull());
        EXPECT_TRUE(messaging->currentUserInfo().portraitUri.isNull());
        EXPECT_TRUE(messaging->tokens.isEmpty());
        EXPECT_EQ(tokenRequests(), 0);
    }
}

TEST_F(AppMessagingTest, WithoutATokenOneFetchThenAConnectATenthOfASecondLater) {
    UserAccountTool::saveUserAccount(messagingAccount("u1"));
    launch();
    // The current user is set during launch(), before any token exists.
    EXPECT_EQ(messaging->currentUserInfo(), (IMUserInfo{"u1", "阿狸", "http://img.example/u1.png"}));
    ASSERT_TRUE(waitUntil([&] {
        VirtualTime::runUntilIdle();
        return tokenRequests() == 1;
    }));
    const auto form = server.requests(kTokenPath)[0].form();
    EXPECT_EQ(form.value("userId"), "u1");
    EXPECT_EQ(form.value("userKey"), "open-u1");
    settle();
    EXPECT_EQ(cachedToken(), "tok-A");
    EXPECT_TRUE(messaging->tokens.isEmpty());
    // At 0.09 s the connect has not fired; at 0.11 s in total it has, which pins the delay between
    // 0.09 and 0.11 s.
    VirtualTime::advance(0.09);
    EXPECT_TRUE(messaging->tokens.isEmpty());
    VirtualTime::advance(0.02);
    EXPECT_EQ(messaging->tokens, QStringList{"tok-A"});
    settle();
    EXPECT_TRUE(messaging->isConnected());
    EXPECT_EQ(tokenRequests(), 1);
    // The token lives a day.
    VirtualTime::advance(86401);
    EXPECT_TRUE(cachedToken().isEmpty());
}

TEST_F(AppMessagingTest, RefusedTokensAreFetchedOnceThenTheSequenceStops) {
    struct Case {
        const char* what;
        bool cached;                                // a token was cached at launch
        FakeMessagingClient::ConnectOutcome fresh;  // how the fetched token fares
        QStringList connects;
        int fetches;
    };
    using O = FakeMessagingClient::ConnectOutcome;
    // Trace of the first case: launch connects "tok-old", the fake refuses it, one fetch returns
    // "tok-A", and that connect succeeds, so connects are {"tok-old","tok-A"} and fetches is 1.
    // Even when the fresh token is refused, the fetch count stays at 1.
    const Case cases[] = {
        {"cached refused, fresh accepted", true, O::success, {"tok-old", "tok-A"}, 1},
        {"cached refused, fresh refused", true, O::tokenIncorrect, {"tok-old", "tok-A"}, 1},
        {"none cached, fresh refused", false, O::tokenIncorrect, {"tok-A"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSandbox fresh;
        HomeCacheTool::SaveOpenAuthenticState(true);
        KeyValueCache::shared()->set(RoleDataRefresh::saveTimeKey(), Clock::wallNow(), KeyValueCache::never);
        KeyValueCache::shared()->set("CacheAdminDataSaveTime", Clock::wallNow(), KeyValueCache::never);
        UserAccountTool::saveUserAccount(messagingAccount("u1"));
        if (c.cached) KeyValueCache::shared()->set(AppDelegate::messagingTokenKey(), QString("tok-old"));
        server.clearRequests();
        messaging->tokens.clear();
        messaging->connected = false;
        // The first outcome the fake gives is for the cached token when there is one, and
        // otherwise for the fetched token.
        messaging->nextOutcome = c.cached ? O::tokenIncorrect : c.fresh;
        launch();
        settle();  // the cached token's refusal, if any, and the fetch
        // Every later connect gets the case's outcome, so a refused fresh token would show up as
        // extra fetches or connects in the loop below.
        messaging->nextOutcome = c.fresh;
        answerTokenRequests(1);
        // Plenty of time for any loop to show.
        for (int i = 0; i < 5; ++i) {
            VirtualTime::advance(1);
            settle();
        }
        EXPECT_EQ(messaging->tokens, c.connects);
        EXPECT_EQ(tokenRequests(), c.fetches);
        EXPECT_EQ(messaging->isConnected(), c.fresh == O::success);
        // Any alert left open is closed so the next case starts with none on screen.
        for (const auto& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    }
}

TEST_F(AppMessagingTest, RepliesWithoutAGoodTokenEndTheSequence) {
    using Reply = LoopbackServer::Reply;
    struct Case {
        const char* what;
        Reply reply;
    };
    // Five ways a reply can fail to deliver a usable token: an empty token field, no token field,
    // a refusing code, a 502 HTML page and a dropped connection.
    const QList<Case> cases = {
        {"empty token", Reply::json(messagingTokenReply(""))},
        {"no token", Reply::json(messagingTokenReply({}))},
        {"refused", Reply::json(messagingTokenReply("tok-B", false))},
        {"HTML", Reply::text("<html>502</html>", 502)},
        {"cut", Reply::close()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSandbox fresh;
        HomeCacheTool::SaveOpenAuthenticState(true);
        KeyValueCache::shared()->set(RoleDataRefresh::saveTimeKey(), Clock::wallNow(), KeyValueCache::never);
        KeyValueCache::shared()->set("CacheAdminDataSaveTime", Clock::wallNow(), KeyValueCache::never);
        UserAccountTool::saveUserAccount(messagingAccount("u1"));
        server.clearRequests();
        server.setReply(kTokenPath, c.reply);
        messaging->tokens.clear();
        launch();
        answerTokenRequests(1);
        // Five seconds gives any retry timer a chance to fire before the counts are checked.
        VirtualTime::advance(5);
        settle();
        // No retry, even when the connection is dropped.
        EXPECT_EQ(tokenRequests(), 1);
        EXPECT_TRUE(messaging->tokens.isEmpty());
        // A failed reply caches nothing, not even an empty string.
        EXPECT_FALSE(KeyValueCache::shared()->contains(AppDelegate::messagingTokenKey()));
    }
}

TEST_F(AppMessagingTest, AnotherAccountNeverConnectsWithThePreviousToken) {
    // A logs in with a cached token, logs out; B logs in within the day.
    UserAccountTool::saveUserAccount(messagingAccount("uA"));
    KeyValueCache::shared()->set(AppDelegate::messagingTokenKey(), QString("tok-A"));
    launch();
    settle();
    EXPECT_EQ(messaging->tokens, QStringList{"tok-A"});
    UserAccountTool::clearAccount();
    // Logging out clears the kit session once and drops the cached token right away, so B cannot
    // inherit A's token.
    login_state::post(login_state::Change::LoggedOut);
    EXPECT_EQ(messaging->logoutCount, 1);
    EXPECT_TRUE(cachedToken().isEmpty());

    server.setReply(kTokenPath, LoopbackServer::Reply::json(messagingTokenReply("tok-B")));
    UserAccountTool::saveUserAccount(messagingAccount("uB", "九尾"));
    login_state::post(login_state::Change::LoggedIn);
    // A fresh fetch is made for B, and the connect list shows only B's token after A's.
    answerTokenRequests(1);
    EXPECT_EQ(server.requests(kTokenPath)[0].form().value("userId"), "uB");
    EXPECT_EQ(messaging->tokens, (QStringList{"tok-A", "tok-B"}));
    EXPECT_EQ(messaging->currentUserInfo().userId, "uB");
    // The delegate's user slot follows the account that logged in.
    EXPECT_EQ(delegate->userSlot()->userid, "uB");

    // A stale token cached by hand before a login is dropped as well.
    KeyValueCache::shared()->set(AppDelegate::messagingTokenKey(), QString("tok-stale"));
    // A login drops whatever token is cached and fetches again, so the hand-placed "tok-stale" is
    // never used.
    login_state::post(login_state::Change::LoggedIn);
    answerTokenRequests(2);
    EXPECT_FALSE(messaging->tokens.contains("tok-stale"));
    // The anonymous choice and unknown values do nothing.
    const int connects = int(messaging->tokens.size());
    login_state::post(login_state::Change::Anonymous);
    // A raw post carrying 7 under the change key stands for a value the login-state handler has no
    // case for; it must neither connect nor log out.
    NotificationCenter::defaultCenter().post(kLoginStateChangeNotification, {},
                                             {{kLoginStateChangeNotificationKey, 7u}});
    settle();
    EXPECT_EQ(messaging->tokens.size(), connects);
    EXPECT_EQ(messaging->logoutCount, 1);
}

TEST_F(AppMessagingTest, EveryMessageRaisesTheBadgeByOneAcrossLogins) {
    UserAccountTool::saveUserAccount(messagingAccount("u1"));
    KeyValueCache::shared()->set(AppDelegate::messagingTokenKey(), QString("tok-A"));
    launch();
    settle();
    // Each round logs out and back in as the same user. The running request total goes 1, then 2,
    // and the connects become the cached token plus two fetched ones, 3 in all.
    for (int round = 0; round < 2; ++round) {
        UserAccountTool::clearAccount();
        login_state::post(login_state::Change::LoggedOut);
        UserAccountTool::saveUserAccount(messagingAccount("u1"));
        login_state::post(login_state::Change::LoggedIn);
        answerTokenRequests(round + 1);
    }
    EXPECT_EQ(messaging->tokens.size(), 3);
    const int before = badge();
    // Each delivered message adds exactly one to the badge, with no reset between messages.
    for (int i = 0; i < 3; ++i) {
        messaging->deliver(messagingText("u9"));
        VirtualTime::runUntilIdle();
        EXPECT_EQ(badge(), before + i + 1);
    }
    // Background: the unread count; active again: 0.
    messaging->unreadByType = {{1, 4}, {3, 1}};
    UIApplication::sharedApplication().hostMinimisedChanged(true);
    EXPECT_EQ(badge(), 5);
    UIApplication::sharedApplication().hostMinimisedChanged(false);
    EXPECT_EQ(badge(), 0);
}

TEST_F(AppMessagingTest, UserInfoComesFromTheAccountThenTheCache) {
    UserAccountTool::saveUserAccount(messagingAccount("me", "本人"));
    KeyValueCache::shared()->set(AppDelegate::messagingTokenKey(), QString("tok-A"));
    // The cache holds a different record under the account's own id too.
    HomeCacheTool::SaveUserInfo(messagingAccount("me", "缓存里的我"));
    HomeCacheTool::SaveUserInfo(messagingAccount("friend", "朋友"));
    launch();
    settle();
    struct Case {
        QString id;
        std::optional<IMUserInfo> answer;
    };
    // The signed-in id answers from the account, other ids from the cache, unknown ids with
    // nothing, and empty and null ids with nothing.
    const Case cases[] = {
        {"me", IMUserInfo{"me", "本人", "http://img.example/me.png"}},
        {"friend", IMUserInfo{"friend", "朋友", "http://img.example/friend.png"}},
        {"stranger", std::nullopt},
        {"", std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        int calls = 0;
        std::optional<IMUserInfo> got;
        delegate->getUserInfo(c.id, [&](std::optional<IMUserInfo> info) {
            ++calls;
            got = std::move(info);
        });
        // The callback runs before getUserInfo returns, and only once.
        EXPECT_EQ(calls, 1);  // before returning
        EXPECT_EQ(got, c.answer);
    }
    int groupCalls = 0;
    // Group lookups always answer at once, with no group.
    delegate->getGroupInfo("g1", [&](std::optional<IMGroupInfo> info) {
        ++groupCalls;
        EXPECT_FALSE(info);
    });
    EXPECT_EQ(groupCalls, 1);
}

TEST_F(AppMessagingTest, SignedOutSlotNeverAnswersAnEmptyId) {
    launch();  // nobody signed in: the slot's id is absent
    settle();
    ASSERT_TRUE(delegate->userSlot());
    // With nobody signed in the slot still exists, but its id is null.
    EXPECT_TRUE(delegate->userSlot()->userid.isNull());
    for (const QString& id : {QString(), QString("")}) {
        int calls = 0;
        // Starting from a non-empty value makes it visible that the callback really reset it to
        // nothing.
        std::optional<IMUserInfo> got = IMUserInfo{"x", "x", "x"};
        delegate->getUserInfo(id, [&](std::optional<IMUserInfo> info) {
            ++calls;
            got = info;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(got);
    }
}

TEST_F(AppMessagingTest, OnlyTheSenderMayNameItself) {
    launch();
    settle();
    HomeCacheTool::SaveUserInfo(messagingAccount("victim", "本来的名字"));
    struct Case {
        const char* what;
        IMMessage message;
        QString victimName;  // what the cache says of "victim" afterwards
        QString senderName;  // of "s1"; null: not stored
    };
    // The cases run in order on one cache, so "own update" overwrites what "own claim" stored. A
    // claim is stored only when its id equals the sender's, which is why "victim itself" may
    // rename the victim while s1 keeps "改名了".
    const Case cases[] = {
        {"claims another id",
         messagingText("s1", IMUserInfo{"victim", "冒名", "http://evil/x.png"}),
         "本来的名字",
         {}},
        {"claims an empty id", messagingText("s1", IMUserInfo{"", "空", ""}), "本来的名字", {}},
        {"no claim", messagingText("s1"), "本来的名字", {}},
        {"own claim", messagingText("s1", IMUserInfo{"s1", "新朋友", "http://img.example/s1.png"}),
         "本来的名字", "新朋友"},
        {"own update", messagingText("s1", IMUserInfo{"s1", "改名了", "http://img.example/s1b.png"}),
         "本来的名字", "改名了"},
        {"victim itself", messagingText("victim", IMUserInfo{"victim", "真名", ""}), "真名", "改名了"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messaging->deliver(c.message);
        VirtualTime::runUntilIdle();
        EXPECT_EQ(HomeCacheTool::GetUserInfoWithuserId("victim")->user_name, c.victimName);
        auto sender = HomeCacheTool::GetUserInfoWithuserId("s1");
        if (c.senderName.isNull()) {
            EXPECT_FALSE(sender);
        } else {
            ASSERT_TRUE(sender);
            EXPECT_EQ(sender->user_name, c.senderName);
        }
    }
    // Only "victim" and "s1" end up cached; no claim made a third entry.
    EXPECT_EQ(HomeCacheTool::UserInfos().size(), 2);
}

TEST_F(AppMessagingTest, HooksCalledOnAWorkerThreadChangeTheCacheAndBadgeOnMain) {
    UserAccountTool::saveUserAccount(messagingAccount("u1"));
    KeyValueCache::shared()->set(AppDelegate::messagingTokenKey(), QString("tok-A"));
    launch();
    settle();
    const int before = badge();
    std::optional<IMUserInfo> answered;
    bool answeredBeforeReturn = false;
    // The worker calls the delegate's hooks directly, as the kit might from its own thread.
    std::thread worker([&] {
        // ASSERT_FALSE inside the lambda only ends the lambda, so the join still happens.
        ASSERT_FALSE(MainQueue::isMainThread());
        delegate->onReceived(messagingText("s1", IMUserInfo{"s1", "线程", ""}), 0);
        delegate->didReceiveMessageNotification(Notification(MessagingClient::messageReceivedNotification));
        // The lookup is answered on the worker itself; only writes to the cache and badge are
        // moved to main.
        delegate->getUserInfo("u1", [&](std::optional<IMUserInfo> info) { answered = info; });
        answeredBeforeReturn = answered.has_value();
    });
    worker.join();
    // Nothing changed off the main thread: both wait for the main queue.
    EXPECT_FALSE(HomeCacheTool::GetUserInfoWithuserId("s1"));
    EXPECT_EQ(badge(), before);
    EXPECT_TRUE(answeredBeforeReturn);
    // The main-queue work queued by the worker runs only here, which is when the sender is cached
    // and the badge rises by one.
    VirtualTime::runUntilIdle();
    ASSERT_TRUE(HomeCacheTool::GetUserInfoWithuserId("s1"));
    EXPECT_EQ(badge(), before + 1);
}

TEST_F(AppMessagingTest, PortraitSizeFollowsTheScreenMode) {
    struct Case {
        CGSize points;
        CGFloat scale;
        CGFloat side;
    };
    // Only 414×736 points at scale 3 gives a side of 56; the same point size at scale 2 and the
    // smaller screens give 46.
    const Case cases[] = {{CGSize(414, 736), 3, 56},
                          {CGSize(375, 667), 2, 46},
                          {CGSize(414, 736), 2, 46},
                          {CGSize(320, 568), 2, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        UIScreen::mainScreen().setSize(c.points);
        UIScreen::mainScreen().setScale(c.scale);
        // A 1×1 value left in place beforehand means a stale 46 or 56 from an earlier case cannot
        // pass the check.
        MessagingClient::setGlobalConversationPortraitSize(CGSize(1, 1));
        delegate = AppDelegate::create();
        // setUpMessaging is called without a launch, so only the screen mode feeds the size.
        delegate->setUpMessaging();
        EXPECT_EQ(MessagingClient::globalConversationPortraitSize(), CGSize(c.side, c.side));
    }
}

TEST_F(AppMessagingTest, ConnectionAlertsShowOnMainOverTheShell) {
    UserAccountTool::saveUserAccount(messagingAccount("u1"));
    KeyValueCache::shared()->set(AppDelegate::messagingTokenKey(), QString("tok-A"));
    launch();
    settle();
    struct Case {
        qint64 status;
        QString title;
        QString message;
        QString button;
        const char* png;
    };
    // Only these two status codes raise an alert, each with exactly one button. The first alert
    // has a null title.
    const Case cases[] = {
        {31004, QString(), "Token已过期，请重新登录", "确定", "messaging-alert-token.png"},
        {6, "提示", "您的帐号在别的设备上登录，您被迫下线！", "知道了", "messaging-alert-kicked.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // From a worker thread: the alert still comes on main.
        std::thread([&] { delegate->onConnectionStatusChanged(c.status); }).join();
        EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
        VirtualTime::runUntilIdle();
        ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
        auto alert = UIAlertView::visibleAlerts().front();
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), c.button);
        UIDriver driver;
        driver.settle();
        const QImage shot = driver.screenshot();
        saveTestImage(shot, c.png);
        // The dimmed shell around the box, the white box in the middle.
        const CGRect box = alert->box()->convertRectToView(alert->box()->bounds(), nullptr);
        // The box's point coordinates are doubled because the screenshot has two pixels per point.
        // The sample sits 6 points below the box's top edge at its middle, while the outside
        // sample is 20 pixels in at row 667, half of 1334.
        const QColor inside = shot.pixelColor(int(box.midX() * 2), int((box.minY() + 6) * 2));
        const QColor outside = shot.pixelColor(20, 1334 / 2);
        EXPECT_GT(inside.lightness(), 200);
        EXPECT_LT(outside.lightness(), 200);
        // Nothing is cleared: the account and token stay.
        EXPECT_EQ(AppDelegate::user()->userid, "u1");
        EXPECT_EQ(cachedToken(), "tok-A");
        EXPECT_TRUE(driver.tap(c.button));
        driver.settle();
        EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
    }
    // Other codes show nothing.
    for (qint64 status : {0, 1, 10, 11, 12, 31003}) delegate->onConnectionStatusChanged(status);
    VirtualTime::runUntilIdle();
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
}
