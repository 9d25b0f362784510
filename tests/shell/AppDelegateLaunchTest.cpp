/*
 * Drives whole launches of AppDelegate against a loopback HTTP server, virtual time and fake kits,
 * then checks what each launch wires, sends, stores and shows. The fixture's recording subclasses
 * of the kit fakes all append to one shared LaunchRecord, so the call order across kits can be
 * compared as a single list. SetUp points the settings at the server and installs a default reply
 * for each path; TearDown releases the shared kits and resets the static flags. Each test calls
 * launch() for a new delegate and then settle() to pump the UI, timers, background work and
 * replies until nothing is in flight, before it asserts.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/UserModel.h"
#include "platform/foundation/AppVersion.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeAnalytics.h"
#include "platform/kits/FakeHotPatch.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/FakeMessagingClient.h"
#include "platform/kits/FakePush.h"
#include "platform/kits/FakeReachability.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/DeviceIdentifier.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/KeyedItemStore.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/bases/BaseTabBarViewController.h"
#include "shell/bases/BaseViewController.h"
#include "shell/stores/CacheRoleModel.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/RoleDataRefresh.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkReply>
#include <mutex>

namespace {

// The app's requests hang off the application object until they finish.
bool launchRepliesFinished() {
    // findChildren searches recursively, so replies parented anywhere under the application object
    // are counted. With no replies at all the loop does not run and the function reports true.
    const auto replies = QCoreApplication::instance()->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        if (!reply->isFinished()) return false;
    return true;
}

// Paths the loopback server answers. The approval and administrator requests carry a page
// extension; the role file is matched by its bare name.
const QString kApprovePath = "version/approved.htm";
const QString kAdminPath = "unituser/superman.htm";
const QString kRolePath = "roleFile";

// Builds the envelope the app's API replies use: a sysResp object with a code and an empty msg,
// plus optional sibling fields. For example, launchReply("\"key\":\"a\"") yields
// {"sysResp":{"code":"000000","msg":""},"key":"a"}. Empty fields add no comma, so launchReply("")
// is just the sysResp object. ok=false swaps in the other code, which the tests treat as a
// refusal.
QByteArray launchReply(const QByteArray& fields, bool ok = true) {
    return "{\"sysResp\":{\"code\":\"" + QByteArray(ok ? "000000" : "100001") + "\",\"msg\":\"\"}" +
           (fields.isEmpty() ? "" : "," + fields) + "}";
}

// Every kit call of the launch, in one list, so that the order shows.
struct LaunchRecord {
    // Entries are appended in the order the overrides run, across every kit and the reachability
    // factory.
    QStringList calls;
};

// Each Launch* class logs a tag into the shared record and then forwards to the fake it overrides.
// This keeps the fake's own bookkeeping, such as initKeys or startKeys, filled for the assertions.
class LaunchMessaging : public FakeMessagingClient {
public:
    explicit LaunchMessaging(LaunchRecord& r) : record(r) {}
    void initWithAppKey(const QString& key) override {
        record.calls << "messaging.init";
        FakeMessagingClient::initWithAppKey(key);
    }
    // A reference to the fixture's record. TearDown clears every shared kit slot, so no kit is
    // left holding a fake whose record is gone.
    LaunchRecord& record;
};

class LaunchShare : public FakeShareKit {
public:
    explicit LaunchShare(LaunchRecord& r) : record(r) {}
    void configure() override {
        record.calls << "share.configure";
        FakeShareKit::configure();
    }
    LaunchRecord& record;
};

class LaunchAnalytics : public FakeAnalytics {
public:
    explicit LaunchAnalytics(LaunchRecord& r) : record(r) {}
    void start(const QString& key) override {
        record.calls << "analytics.start";
        FakeAnalytics::start(key);
    }
    LaunchRecord& record;
};

class LaunchPush : public FakePush {
public:
    explicit LaunchPush(LaunchRecord& r) : record(r) {}
    // start and the registration are logged separately, so the test can check that the push kit is
    // started before it registers.
    void start(const QString& key, const QVariantMap& options) override {
        record.calls << "push.start";
        FakePush::start(key, options);
    }
    // The categories default to empty, which is also what the test expects before system version
    // 8.0.
    void registerForRemoteNotificationTypes(int t, const QList<UserNotificationCategory>& c = {}) override {
        record.calls << "push.register";
        FakePush::registerForRemoteNotificationTypes(t, c);
    }
    LaunchRecord& record;
};

class LaunchHotPatch : public FakeHotPatch {
public:
    explicit LaunchHotPatch(LaunchRecord& r) : record(r) {}
    void start(const QString& key) override {
        record.calls << "hotpatch.start";
        FakeHotPatch::start(key);
    }
    // sync is logged apart from start, so the expected order shows start before sync.
    void sync() override {
        record.calls << "hotpatch.sync";
        FakeHotPatch::sync();
    }
    LaunchRecord& record;
};

// The secrets a launch reads; none may show in a log or a stored file.
const QList<QPair<QString, QString>>& launchSecrets() {
    // Each setting key paired with the value SetUp stores for it.
    // NoConfiguredKeyShowsInLogsOrStores searches logs and sandbox files for every value. The
    // function-local static is built once, on first use.
    static const QList<QPair<QString, QString>> s = {
        {app_settings::hotPatchKey, "hp-7f3a9c2e41d05b86"},
        {app_settings::serviceKey, "svc-5a1b2c3d4e5f60718293a4b5"},
        {app_settings::messagingKey, "im-q8w7e6r5t4y3u"},
        {app_settings::wechatAppId, "wx-0011223344556677"},
        {app_settings::wechatAppSecret, "wxs-8899aabbccddeeff0011223344556677"},
        {app_settings::qqAppId, "qq-1104567890"},
        {app_settings::qqAppKey, "qqk-Ab12Cd34Ef56Gh78"},
    };
    return s;
}

class AppLaunchTest : public ::testing::Test {
protected:
    // Resets the screen, the device version and the application, then applies the navigation
    // themes and registers types before any launch. The API base URL and the download host both
    // point at the loopback server, so every request in a test lands there.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIDevice::currentDevice().setSystemVersion("9.0");
        UIApplication::sharedApplication().resetForTesting();
        BaseNavigationController::setNavigationBarTheme();
        BaseNavigationController::setBarButtonItemTheme();
        BaseViewController::registerTypes();
        registerShellTypes();
        Settings::set("api.baseUrl", server.baseUrl());
        Settings::set("api.downloadHost", server.baseUrl());
        Settings::set(app_settings::reachabilityHost, "probe.example");
        // Writes every configured key into the settings, where the launch reads them.
        for (const auto& [key, value] : launchSecrets()) Settings::set(key, value);
        MessagingClient::setShared(messaging);
        ShareKit::setShared(share);
        Analytics::setShared(analytics);
        Push::setShared(push);
        HotPatch::setShared(hotPatch);
        ImageLoader::setShared(ImageLoader::create(images));
        // The factory records the host the app asks to monitor and always returns the single fake
        // monitor, so tests can drive its status. The host comes from the reachabilityHost setting
        // above, which gives the expected entry "reach.create probe.example".
        Reachability::setFactory([this](const QString& host) -> std::shared_ptr<Reachability> {
            record.calls << "reach.create " + host;
            return reach;
        });
        // By default approval comes back false, so the switch stays off. Tests that want the
        // approval out of the way save the switch as on before they launch.
        server.setReply(kApprovePath, LoopbackServer::Reply::json(launchReply("\"isOpenAuthentic\":false")));
        server.setReply(kAdminPath, LoopbackServer::Reply::json(launchReply("\"key\":\"u1,u2\"")));
        // The role file is a bare JSON array, not the sysResp envelope the other two paths use.
        server.setReply(kRolePath, LoopbackServer::Reply::json(
                                       R"([{"id":"9","categoryId":"1","url":"u","name":"新角色"}])"));
    }
    // Waits for background work first, so nothing writes to the stores while they are being reset.
    // Open alerts are dismissed with button 0 and no animation. The pan-pop and showImage flags
    // are static and outlive the fixture, so they are put back here; Settings::reset runs last.
    void TearDown() override {
        BackgroundQueue::waitUntilIdle();
        for (const auto& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        closeWindow();
        UIApplication::sharedApplication().resetForTesting();
        MessagingClient::setShared(nullptr);
        ShareKit::setShared(nullptr);
        Analytics::setShared(nullptr);
        Push::setShared(nullptr);
        HotPatch::setShared(nullptr);
        ImageLoader::setShared(nullptr);
        Reachability::setFactory({});
        UINavigationController::setPanAnywherePopEnabled(false);
        UIDevice::currentDevice().setSystemVersion("9.0");
        AppDelegate::showImage(false);
        Settings::reset();
    }

    // Detaching the root controller and hiding the window stops an earlier launch's window from
    // staying visible beside the new one. This does nothing before the first launch, when there is
    // no delegate yet.
    void closeWindow() {
        if (delegate && delegate->window()) {
            delegate->window()->setRootViewController(nullptr);
            delegate->window()->setHidden(true);
        }
    }

    // A fresh process's launch (the stores stay): a new delegate, a new run.
    bool launch(const QStringList& arguments = {}) {
        // Closes the previous window and resets the application before the new delegate is
        // installed. Otherwise the earlier launch's window and state would still be present.
        closeWindow();
        UIApplication::sharedApplication().resetForTesting();
        // The token is handed to the application before launch, so the registration made during
        // launch delivers it. It is empty unless a test sets remoteToken first.
        UIApplication::sharedApplication().setRemoteNotificationDeviceToken(remoteToken);
        // Drops the in-memory device identifier, so the new launch reads or creates it through the
        // store, as a new process would.
        DeviceIdentifier::forgetCachedValue();
        // Clearing the record here means record.calls lists only this launch's kit calls.
        record.calls.clear();
        delegate = AppDelegate::create();
        // The delegate must be installed before launch(), or the launch callbacks would not reach
        // it.
        UIApplication::sharedApplication().setDelegate(delegate);
        return UIApplication::sharedApplication().launch(arguments);
    }

    // Runs queues and replies until every request sent so far was answered
    // and its outcome is in.
    void settle() {
        // The launch's requests go out once its first frame is drawn.
        UIDriver().settle();
        // A reply may lead to more work (the role rows, a reconnect's
        // outcome): again until a round finds nothing in flight.
        for (int round = 0; round < 20; ++round) {
            // Polls until the virtual timers are drained, every reply is finished, the network
            // tool holds no queued request and the server has handled each request it received. A
            // failed ASSERT inside this void helper returns from settle only, and the calling test
            // then goes on to its own checks.
            ASSERT_TRUE(waitUntil([&] {
                VirtualTime::runUntilIdle();
                return launchRepliesFinished() && SystemNetWorkTools::requestsHeld() == 0 &&
                       server.allHandled();
            }));
            // Delivers queued Qt events such as reply callbacks. Background work and timers run
            // again afterwards, because handling a reply can schedule both.
            processPendingEvents();
            BackgroundQueue::waitUntilIdle();
            VirtualTime::runUntilIdle();
            // A round that ends with nothing in flight stops the loop. At most 20 rounds run, so a
            // chain of follow-up requests cannot hang the test; after the last round settle simply
            // returns.
            if (launchRepliesFinished() && server.allHandled()) break;
        }
    }

    // Counts requests for the path since the last clearRequests, so a count can add up over
    // several launches in one case.
    qsizetype sent(const QString& path) const { return server.requests(path).size(); }

    // Declared first, so the sandbox is built before, and torn down after, every other member.
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    // record is declared before the kit fakes, whose initialisers bind references to it, so it is
    // already built when they are.
    LaunchRecord record;
    std::shared_ptr<LaunchMessaging> messaging = std::make_shared<LaunchMessaging>(record);
    std::shared_ptr<LaunchShare> share = std::make_shared<LaunchShare>(record);
    std::shared_ptr<LaunchAnalytics> analytics = std::make_shared<LaunchAnalytics>(record);
    std::shared_ptr<LaunchPush> push = std::make_shared<LaunchPush>(record);
    std::shared_ptr<LaunchHotPatch> hotPatch = std::make_shared<LaunchHotPatch>(record);
    // The one monitor every launch receives from the factory. It starts in the WiFi state, and
    // tests change its status directly.
    std::shared_ptr<FakeReachability> reach = FakeReachability::create(Reachability::ReachableViaWiFi);
    std::shared_ptr<FakeImageSource> images = std::make_shared<FakeImageSource>();
    // Replaced on each launch(); the earlier delegate is released once nothing else holds it.
    std::shared_ptr<AppDelegate> delegate;
    QByteArray remoteToken;  // what the system hands over after registration
};

}  // namespace

TEST_F(AppLaunchTest, LaunchWiresTheKitsInOrderAndShowsTheShell) {
    remoteToken = QByteArray::fromHex("0a1b2c3d4e5f6071");
    ASSERT_TRUE(launch());

    // Every kit is set up before the reachability monitor is created; share, analytics and push
    // are configured in that order.
    EXPECT_EQ(record.calls, (QStringList{"messaging.init", "share.configure", "analytics.start", "push.start",
                                         "push.register", "hotpatch.start", "hotpatch.sync",
                                         "reach.create probe.example"}));
    // Keys come from the settings, one service key for share, analytics and push.
    EXPECT_EQ(messaging->initKeys, QStringList{"im-q8w7e6r5t4y3u"});
    EXPECT_EQ(analytics->startKeys, QStringList{"svc-5a1b2c3d4e5f60718293a4b5"});
    EXPECT_EQ(push->startKeys, QStringList{"svc-5a1b2c3d4e5f60718293a4b5"});
    EXPECT_EQ(hotPatch->keys, QStringList{"hp-7f3a9c2e41d05b86"});
    EXPECT_EQ(hotPatch->calls, (QStringList{"start", "sync"}));
    // The kits' logs stay off.
    EXPECT_FALSE(share->logEnabled);
    EXPECT_FALSE(push->logEnabled);
    // One category with the two actions, for badge, sound and alert.
    EXPECT_EQ(push->types, 7);
    ASSERT_EQ(push->categories.size(), 1);
    const auto& category = push->categories[0];
    EXPECT_EQ(category.identifier, "category1");
    ASSERT_EQ(category.actions.size(), 2);
    // Expected fields of the two actions: the first opens in the foreground with both flags false;
    // the second runs in the background with both flags true.
    const UserNotificationAction accept{"action1_identifier", "Accept",
                                        UserNotificationAction::ActivationMode::foreground, false, false};
    const UserNotificationAction reject{"action2_identifier", "Reject",
                                        UserNotificationAction::ActivationMode::background, true, true};
    EXPECT_EQ(category.actions[0], accept);
    EXPECT_EQ(category.actions[1], reject);
    // The monitor is kept and notifying; the device id was made.
    EXPECT_EQ(delegate->reach(), reach);
    EXPECT_TRUE(reach->isNotifying());
    // The device identifier is written as a file in the sandbox's private directory during launch.
    EXPECT_TRUE(QFile::exists(Sandbox::privateDir() + "/DeviceIdentifier"));

    // The window, before any reply came.
    auto window = delegate->window();
    ASSERT_TRUE(window);
    // The window fills the 375 by 667 point screen; the rendering test sees the same area as 750
    // by 1334 pixels.
    EXPECT_EQ(window->frame(), CGRect(0, 0, 375, 667));
    EXPECT_EQ(window->backgroundColor(), UIColor::whiteColor());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->isHidden());
    EXPECT_NE(std::dynamic_pointer_cast<BaseTabBarViewController>(window->rootViewController()), nullptr);
    EXPECT_EQ(UIApplication::sharedApplication().statusBarStyle(), UIStatusBarStyle::lightContent);
    EXPECT_TRUE(UINavigationController::isPanAnywherePopEnabled());

    settle();
    ASSERT_EQ(sent(kApprovePath), 1);
    // The approval request sends the app's short version in its versioning form field.
    EXPECT_EQ(server.requests(kApprovePath)[0].form().value("versioning"), AppVersion::shortVersion());
    EXPECT_EQ(sent(kRolePath), 1);
    EXPECT_EQ(sent(kAdminPath), 1);
    // Nothing else went out (the hot patch fetches nothing).
    EXPECT_EQ(server.requestCount(), 3);
    // The settings registration led to the remote one and the token hand-over.
    EXPECT_EQ(push->registeredTokens, QList<QByteArray>{QByteArray::fromHex("0a1b2c3d4e5f6071")});
    // The messaging kit gets the same bytes as a lowercase hex string, with no separators.
    EXPECT_EQ(messaging->deviceToken(), "0a1b2c3d4e5f6071");
}

TEST_F(AppLaunchTest, ActionCategoryIsRegisteredFromSystemEightOn) {
    struct Case {
        QString version;
        qsizetype categories;
    };
    // Types are 7 on every version, but categories only come in from 8.0. 10.0 must count as later
    // than 8.0, so the version is compared by number: as text, "10.0" sorts before "8.0".
    const Case cases[] = {{"7.1", 0}, {"8.0", 1}, {"8.4", 1}, {"10.0", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        TestSandbox fresh;
        // A fresh sandbox has the switch off, so it is saved as on first, which keeps the approval
        // out of each case.
        HomeCacheTool::SaveOpenAuthenticState(true);
        UIDevice::currentDevice().setSystemVersion(c.version);
        // Clears the push fake's recorded state, so the values checked come only from this case's
        // launch.
        push->categories.clear();
        push->types = 0;
        ASSERT_TRUE(launch());
        settle();
        EXPECT_EQ(push->types, 7);
        EXPECT_EQ(push->categories.size(), c.categories);
    }
}

TEST_F(AppLaunchTest, VersionApprovalIsAskedOnlyWhileTheSwitchIsOff) {
    using Reply = LoopbackServer::Reply;
    struct Case {
        const char* what;
        Reply reply;
        bool switchAfter;
    };
    // Only a successful code with isOpenAuthentic true turns the switch on. A refused code with
    // the same field, an error page or a dropped connection all leave it off.
    const QList<Case> cases = {
        {"approved", Reply::json(launchReply("\"isOpenAuthentic\":true")), true},
        {"not approved", Reply::json(launchReply("\"isOpenAuthentic\":false")), false},
        {"refused", Reply::json(launchReply("\"isOpenAuthentic\":true", false)), false},
        {"HTML", Reply::text("<html>busy</html>", 502), false},
        {"cut", Reply::close(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSandbox fresh;
        // Requests are cleared only once per case, so the second launch's count adds to the
        // first's.
        server.clearRequests();
        server.setReply(kApprovePath, c.reply);
        ASSERT_TRUE(launch());
        settle();
        // One request, even when the connection is dropped.
        EXPECT_EQ(sent(kApprovePath), 1);
        EXPECT_EQ(HomeCacheTool::isOpenAuthentic(), c.switchAfter);
        // The next launch asks again only while the switch is off.
        server.setReply(kApprovePath, Reply::json(launchReply("\"isOpenAuthentic\":false")));
        ASSERT_TRUE(launch());
        settle();
        EXPECT_EQ(sent(kApprovePath), c.switchAfter ? 1 : 2);
        EXPECT_EQ(HomeCacheTool::isOpenAuthentic(), c.switchAfter);
    }
}

TEST_F(AppLaunchTest, RoleTableIsRefreshedOncePerWeekAndOnlyByAValidFile) {
    using Reply = LoopbackServer::Reply;
    const QByteArray valid = R"([{"id":"1","categoryId":"2","url":"http://img.example/1","name":"孙悟空"},
                                 {"id":"2","categoryId":"2","url":"http://img.example/2","name":"猪八戒"}])";
    struct Case {
        const char* what;
        // A negative value stores no save time; 0 is today and 8 always falls in an earlier week.
        int savedDaysAgo;  // < 0: never saved
        Reply reply;
        bool asked;
        bool replaced;
    };
    // A refresh is asked for only when the last save is missing or in an earlier week. It replaces
    // the table only on a valid array with a success status: a 500 with the same valid body still
    // changes nothing.
    const QList<Case> cases = {
        {"same week", 0, Reply::json(valid), false, false},
        {"never saved, valid", -1, Reply::json(valid), true, true},
        {"last week, valid", 8, Reply::json(valid), true, true},
        {"last week, 500", 8, Reply::json(valid, 500), true, false},
        {"last week, HTML", 8, Reply::text("<html>maintenance</html>"), true, false},
        {"last week, cut", 8, Reply::close(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSandbox fresh;
        HomeCacheTool::SaveOpenAuthenticState(true);  // keeps the approval out of the way
        // A known old row goes in first, so the test can tell whether the refresh replaced the
        // table or left it as it was.
        auto old = std::make_shared<CacheRoleModel>();
        old->id = "7";
        old->categoryId = "1";
        old->url = "http://img.example/7";
        old->name = "旧角色";
        ASSERT_TRUE(CacheRoleModel::insertWithArray({old}));
        // The cast to qint64 comes before the multiply. For 8 days the stamp is 8 × 86400 = 691200
        // seconds before now.
        const QDateTime saved = Clock::wallNow().addSecs(-qint64(c.savedDaysAgo) * 86400);
        if (c.savedDaysAgo >= 0)
            KeyValueCache::shared()->set(RoleDataRefresh::saveTimeKey(), saved, KeyValueCache::never);
        server.clearRequests();
        server.setReply(kRolePath, c.reply);

        ASSERT_TRUE(launch());
        settle();
        EXPECT_EQ(sent(kRolePath), c.asked ? 1 : 0);
        const auto all = CacheRoleModel::findWithName(QString());
        QStringList names;
        for (const auto& r : all) names << r->name;
        // The names are sorted, so the order in which the store returns rows does not matter.
        names.sort();
        if (c.replaced) {
            EXPECT_EQ(names, (QStringList{"孙悟空", "猪八戒"}));
            // The new stamp must equal the clock exactly, which holds because virtual time does
            // not move during settle.
            EXPECT_EQ(RoleDataRefresh::lastSaveTime(), Clock::wallNow());
        } else {
            EXPECT_EQ(names, QStringList{"旧角色"});
            if (c.savedDaysAgo < 0) {
                EXPECT_FALSE(RoleDataRefresh::lastSaveTime().isValid());
            } else {
                EXPECT_EQ(RoleDataRefresh::lastSaveTime(), saved);
            }
        }
        if (c.asked && !c.replaced) {
            // Nothing counted as done: the next launch asks again.
            ASSERT_TRUE(launch());
            settle();
            EXPECT_EQ(sent(kRolePath), 2);
        }
    }
}

TEST_F(AppLaunchTest, AdministratorListIsStoredOnlyFromASuccessfulReplyOncePerDay) {
    using Reply = LoopbackServer::Reply;
    struct Case {
        const char* what;
        Reply reply;
        QStringList stored;  // the list afterwards (starts as ["old"])
        bool dated;
    };
    // Any successful reply is stored and dated, and empty pieces of the comma list are dropped:
    // "a,,b," gives ["a","b"]. An empty or missing key stores an empty list yet still counts as
    // done. Refused, error-page and dropped replies keep ["old"] and set no date.
    const QList<Case> cases = {
        {"two ids", Reply::json(launchReply("\"key\":\"a,b\"")), {"a", "b"}, true},
        {"empty pieces dropped", Reply::json(launchReply("\"key\":\"a,,b,\"")), {"a", "b"}, true},
        {"empty key", Reply::json(launchReply("\"key\":\"\"")), {}, true},
        {"no key", Reply::json(launchReply("")), {}, true},
        {"refused", Reply::json(launchReply("\"key\":\"x\"", false)), {"old"}, false},
        {"HTML", Reply::text("<html></html>", 500), {"old"}, false},
        {"cut", Reply::close(), {"old"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSandbox fresh;
        HomeCacheTool::SaveOpenAuthenticState(true);
        UserAccountTool::saveAdminIds({"old"});
        server.clearRequests();
        server.setReply(kAdminPath, c.reply);
        ASSERT_TRUE(launch());
        settle();
        EXPECT_EQ(sent(kAdminPath), 1);
        EXPECT_EQ(UserAccountTool::adminIds(), c.stored);
        EXPECT_EQ(KeyValueCache::shared()->contains("CacheAdminDataSaveTime"), c.dated);
        // A second launch the same day asks only when the first stored nothing.
        server.setReply(kAdminPath, Reply::json(launchReply("\"key\":\"x\"", false)));
        ASSERT_TRUE(launch());
        settle();
        EXPECT_EQ(sent(kAdminPath), c.dated ? 1 : 2);
    }
    // The next day asks again.
    TestSandbox fresh;
    HomeCacheTool::SaveOpenAuthenticState(true);
    server.clearRequests();
    server.setReply(kAdminPath, Reply::json(launchReply("\"key\":\"a\"")));
    ASSERT_TRUE(launch());
    settle();
    // One day in virtual seconds. The second launch sees the date is out of range and asks again,
    // giving two requests in total.
    VirtualTime::advance(86400);
    ASSERT_TRUE(launch());
    settle();
    EXPECT_EQ(sent(kAdminPath), 2);
}

TEST_F(AppLaunchTest, DownloadPolicyFollowsDataSavingAndTheNetwork) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    ASSERT_TRUE(launch());
    settle();
    auto loader = ImageLoader::shared();
    const QString url = "http://img.example/cached.png";
    // Put a picture in the memory cache while pictures may load.
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images->setReply(url, UIImage(red).pngData());
    auto view = UIImageView::create(CGRect(0, 0, 8, 8));
    loader->load(view, url);
    ASSERT_TRUE(waitUntil([&] {
        VirtualTime::runUntilIdle();
        return !loader->cachedImage(url).isNull();
    }));

    struct Case {
        bool spare;
        int state;
        bool showImage;
        bool allowed;
    };
    // With data saving off, every state is allowed. With it on, state 1 always loads, 3 and 4
    // never do, and 0 and 2 load only while showImage is set.
    const Case cases[] = {
        {false, 0, false, true}, {false, 1, false, true}, {false, 3, false, true}, {false, 4, false, true},
        {true, 1, false, true},  {true, 3, true, false},  {true, 4, true, false},  {true, 0, false, false},
        {true, 0, true, true},   {true, 2, true, true},   {true, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "spare " << c.spare << " state " << c.state << " show " << c.showImage);
        // Each case sets the data-saving flag, the network status and the showImage flag before it
        // asks the delegate.
        HomeCacheTool::SetSpareDataState(c.spare);
        reach->setStatus(c.state);
        AppDelegate::showImage(c.showImage);
        EXPECT_EQ(delegate->imageManagerShouldDownloadImage(*loader, url), DelegateAnswer<bool>(c.allowed));
        // Through the loader: a refusal keeps even the cached picture away.
        int calls = 0;
        std::optional<Error> error;
        auto other = UIImageView::create(CGRect(0, 0, 8, 8));
        // The completion must run exactly once. A refusal reports error -1100 and leaves the view
        // empty, even though the picture is already cached.
        loader->load(other, url, {}, [&](const UIImage&, const std::optional<Error>& e, const QString&) {
            ++calls;
            error = e;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(!error, c.allowed);
        if (error) {
            EXPECT_EQ(error->code, -1100);
        }
        EXPECT_EQ(other->image().isNull(), !c.allowed);
    }
}

TEST_F(AppLaunchTest, EveryNetworkDropShowsTheSameToastLabel) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    ASSERT_TRUE(launch());
    settle();
    auto window = delegate->window();
    // Only direct subviews of the window are searched, which is where the toast label is expected
    // to sit.
    const auto toasts = [&] {
        std::vector<TipLabel*> found;
        for (const auto& v : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(v.get())) found.push_back(tip);
        return found;
    };
    // Only a drop to 0 shows it.
    reach->setStatus(3);
    reach->setStatus(1);
    EXPECT_TRUE(toasts().empty());

    reach->setStatus(0);
    auto first = toasts();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->text(), "网络服务已断开");
    const CGFloat bottom = first[0]->center().y;
    EXPECT_NEAR(bottom, 667 - 80, 1);  // the bottom location
    VirtualTime::advance(3);           // 2 s shown, then the fade
    EXPECT_TRUE(toasts().empty());

    reach->setStatus(1);
    reach->setStatus(0);
    auto second = toasts();
    ASSERT_EQ(second.size(), 1u);
    // The second drop shows the same label object again rather than creating a new one.
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[0]->text(), "网络服务已断开");
    // A third drop while it shows: still one label, its removal starts over.
    VirtualTime::advance(1.5);
    reach->setStatus(1);
    reach->setStatus(0);
    VirtualTime::advance(1.5);
    EXPECT_EQ(toasts().size(), 1u);
    VirtualTime::advance(1.5);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(AppLaunchTest, OwnUrlsStayInsideAndOthersGoToTheShareKit) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    // A URL on the command line reaches the open-URL callback at launch.
    ASSERT_TRUE(launch({"--render", "/tmp/x.png", "wx0011223344556677://oauth?code=1"}));
    EXPECT_EQ(share->openedURLs, QList<QUrl>{QUrl("wx0011223344556677://oauth?code=1")});
    settle();

    struct Case {
        QString url;
        bool kitAnswer;
        bool answer;
        bool toKit;
    };
    // The app's own schemes are matched without regard to case and are never forwarded; the call
    // then answers false whatever the kit would say. Every other URL goes to the share kit, and
    // the kit's answer is returned unchanged.
    const Case cases[] = {
        {"zephyrine://question?id=1", true, false, false},
        {"Zephyrine://x", true, false, false},
        {"zephyrineapp://x", true, false, false},
        {"wx0011223344556677://oauth?code=1", true, true, true},
        {"tencent1104567890://qzapp", false, false, true},
        {"http://example.com/x", false, false, true},
        {"https://example.com/x", true, true, true},
    };
    auto& app = UIApplication::sharedApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        share->openedURLs.clear();
        share->handleURLAnswer = c.kitAnswer;
        // The number of URLs the application passed on before this case, compared after the call.
        const int opened = int(app.openedURLs().size());
        EXPECT_EQ(app.handleOpenURL(QUrl(c.url), "com.example.other"), c.answer);
        EXPECT_EQ(share->openedURLs.size(), c.toKit ? 1 : 0);
        // Nothing is handed back to the system.
        EXPECT_EQ(app.openedURLs().size(), opened);
    }
}

TEST_F(AppLaunchTest, LifeCycleCallbacks) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    ASSERT_TRUE(launch());
    settle();
    auto& app = UIApplication::sharedApplication();
    // Becoming active at launch cleared the badge and told the share kit.
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    EXPECT_EQ(share->becameActiveCount, 1);

    // The badge sums types 1, 2, 7, 8 and 3: 2 + 1 + 1 + 1 + 4 = 9. Type 6 is left out, and the
    // query lists the types in that order.
    messaging->unreadByType = {{1, 2}, {2, 1}, {3, 4}, {6, 50}, {7, 1}, {8, 1}};
    app.hostMinimisedChanged(true);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 9);  // system messages are not counted
    ASSERT_FALSE(messaging->unreadQueries.isEmpty());
    EXPECT_EQ(messaging->unreadQueries.last(), (QList<int>{1, 2, 7, 8, 3}));
    // Becoming active again clears the badge and tells the share kit a second time.
    app.hostMinimisedChanged(false);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    EXPECT_EQ(share->becameActiveCount, 2);

    // The device token reaches the push kit raw and the messaging kit as hex.
    const QByteArray token = QByteArray::fromHex("00ff10203040506070809aabbccddeef");
    delegate->applicationDidRegisterForRemoteNotifications(app, token);
    EXPECT_EQ(push->registeredTokens.last(), token);
    EXPECT_EQ(messaging->deviceToken(), "00ff10203040506070809aabbccddeef");

    // Notifications: the plain form to the push kit; the fetch form answers 0
    // only; actions do nothing and keep their completions.
    app.deliverRemoteNotification({{"aps", "hi"}});
    EXPECT_EQ(push->handled.size(), 1);
    QList<int> fetched;
    // The fetch form answers 0 through its callback and does not add a notification to the push
    // kit's list.
    app.deliverRemoteNotification({{"aps", "bg"}}, [&](int r) { fetched << r; });
    EXPECT_EQ(fetched, QList<int>{0});
    EXPECT_EQ(push->handled.size(), 1);
    int completions = 0;
    // Neither action handler calls its completion, so the counter stays at 0.
    app.handleNotificationAction("action1_identifier", {}, true, [&] { ++completions; });
    app.handleNotificationAction("action2_identifier", {}, false, [&] { ++completions; });
    EXPECT_EQ(completions, 0);

    // A memory warning empties the memory cache only.
    const QString url = "http://img.example/m.png";
    QImage blue(8, 8, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    images->setReply(url, UIImage(blue).pngData());
    auto view = UIImageView::create(CGRect(0, 0, 8, 8));
    ImageLoader::shared()->load(view, url);
    ASSERT_TRUE(waitUntil([&] {
        VirtualTime::runUntilIdle();
        return !ImageLoader::shared()->cachedImage(url).isNull();
    }));
    // Waits for the disk write, so the size read next includes the picture just loaded.
    BackgroundQueue::waitUntilIdle();
    const qint64 disk = ImageLoader::shared()->diskCacheSize();
    app.simulateMemoryWarning();
    EXPECT_TRUE(ImageLoader::shared()->cachedImage(url).isNull());
    EXPECT_EQ(ImageLoader::shared()->diskCacheSize(), disk);
    EXPECT_GT(disk, 0);
}

TEST_F(AppLaunchTest, NoConfiguredKeyShowsInLogsOrStores) {
    // Turns on debug output for the app's logging categories, so the check below sees everything
    // they would print.
    QLoggingCategory::setFilterRules("zeph.*.debug=true");
    // The handler must be a captureless lambda so it converts to QtMessageHandler. It reaches the
    // list through a static pointer, and a mutex guards it because messages can arrive from other
    // threads.
    static std::mutex logMutex;
    static QStringList* logLines = nullptr;
    QStringList lines;
    logLines = &lines;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            std::lock_guard lock(logMutex);
            if (logLines) logLines->append(m);
        });
    // Kit logging is switched on, so any kit output would reach the handler too.
    Settings::set(app_settings::kitLogs, true);
    // The platform's own kits, which keep what they are given on the device.
    ShareKit::setShared(nullptr);
    Analytics::setShared(nullptr);
    Push::setShared(nullptr);
    HotPatch::setShared(nullptr);
    // A token is set so it could appear in the logs; the file check below searches only for the
    // configured values.
    remoteToken = QByteArray::fromHex("deadbeefcafe0102");
    ASSERT_TRUE(launch({"zephyrine://loop"}));
    settle();
    // Going to the background and losing the network add more code paths that might log or store
    // something.
    delegate->applicationDidEnterBackground(UIApplication::sharedApplication());
    reach->setStatus(0);
    qInstallMessageHandler(previous);
    {
        std::lock_guard lock(logMutex);
        // Cleared after the old handler is back, so a late message cannot write into the local
        // list once it is destroyed.
        logLines = nullptr;
    }
    QLoggingCategory::setFilterRules(QString());

    QStringList secrets;
    for (const auto& pair : launchSecrets()) secrets << pair.second;
    // An empty log would make the secret search pass without testing anything.
    EXPECT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        for (const QString& secret : secrets + QStringList{"deadbeefcafe0102"})
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    // Every file under the sandbox root, in any subdirectory, is read and searched byte by byte.
    QDirIterator it(sandbox.root(), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ++files;
        for (const QString& secret : secrets)
            EXPECT_FALSE(bytes.contains(secret.toUtf8())) << f.fileName().toStdString();
    }
    // At least one file must exist, so the search is not vacuous.
    EXPECT_GT(files, 0);
}

TEST_F(AppLaunchTest, ServerDownStillShowsTheShell) {
    // Every connection dropped without a reply.
    for (const QString& path : {kApprovePath, kAdminPath, kRolePath})
        server.setReply(path, LoopbackServer::Reply::reset());
    ASSERT_TRUE(launch());
    // Shown before any reply.
    auto window = delegate->window();
    ASSERT_TRUE(window && window->isKeyWindow());
    auto shell = std::dynamic_pointer_cast<BaseTabBarViewController>(window->rootViewController());
    ASSERT_TRUE(shell);
    // The tab shell and its four tabs are built before any reply arrives.
    EXPECT_EQ(shell->viewControllers().size(), 4u);
    settle();
    // Each asked once: nothing is resent on a dropped connection.
    for (const QString& path : {kApprovePath, kAdminPath, kRolePath})
        EXPECT_EQ(sent(path), 1) << path.toStdString();
    EXPECT_EQ(server.requestCount(), 3);
    // With no successful reply, the approval switch, the role save time and the admin date all
    // stay unset.
    EXPECT_FALSE(HomeCacheTool::isOpenAuthentic());
    EXPECT_FALSE(RoleDataRefresh::lastSaveTime().isValid());
    EXPECT_FALSE(KeyValueCache::shared()->contains("CacheAdminDataSaveTime"));
    EXPECT_TRUE(window->isKeyWindow());
}

TEST_F(AppLaunchTest, RenderedWindowShowsTheShellOnItsHomeTab) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    ASSERT_TRUE(launch());
    settle();
    UIDriver driver(delegate->window());
    driver.settle();
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "app-launch-window.png");
    // The screenshot is taken at twice the 375 by 667 point window.
    ASSERT_EQ(shot.size(), QSize(750, 1334));
    auto shell =
        std::dynamic_pointer_cast<BaseTabBarViewController>(delegate->window()->rootViewController());
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->selectedIndex(), 0);
    // Red status strip and bar on top, white body, the tab bar at the bottom
    // with the first title in the accent.
    const QColor accent = palette::accent().toQColor();
    // Counts a colour as a match when every channel is within 23 of the target.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
               std::abs(a.blue() - b.blue()) < 24;
    };
    // The accent itself: its palette neighbours would pass a near match.
    EXPECT_EQ(shot.pixelColor(10, 10), accent);
    EXPECT_EQ(shot.pixelColor(20, 100), accent);
    EXPECT_TRUE(near(shot.pixelColor(375, 600), Qt::white));
    int accentInFirstTab = 0, accentInLastTab = 0;
    // The first pixel row of the tab bar: the bar's top edge in points, doubled for the 2x
    // screenshot.
    const int top = int((667 - UITabBar::barHeight) * 2);
    for (int y = top; y < 1334; ++y)
        for (int x = 0; x < 187; ++x) {
            if (near(shot.pixelColor(x, y), accent)) ++accentInFirstTab;
            if (near(shot.pixelColor(x + 562, y), accent)) ++accentInLastTab;
        }
    EXPECT_GT(accentInFirstTab, 20);
    EXPECT_EQ(accentInLastTab, 0);
    // The first tab's area in points must contain no accent-neighbour pixels at all.
    EXPECT_EQ(widget_pixels::accentNeighbours(
                  shot, CGRect(0, 667 - UITabBar::barHeight, 93.5, UITabBar::barHeight)),
              0);
}

TEST(AppDelegateUnusedOperations, UuidKeyedItemAndReadableMap) {
    TestSandbox sandbox;
    // gen_uuid returns an upper-case string that parses as a UUID and differs on each call.
    const QString id = AppDelegate::gen_uuid();
    EXPECT_FALSE(QUuid::fromString(id).isNull());
    EXPECT_EQ(id, id.toUpper());
    EXPECT_NE(AppDelegate::gen_uuid(), id);

    // Missing or empty: a fresh id; present: kept.
    AppDelegate::setKeyChainValue();
    const QByteArray first = KeyedItemStore::value("TestUUID");
    EXPECT_FALSE(QUuid::fromString(QString::fromUtf8(first)).isNull());
    AppDelegate::setKeyChainValue();
    EXPECT_EQ(KeyedItemStore::value("TestUUID"), first);
    KeyedItemStore::setValue("TestUUID", "");
    AppDelegate::setKeyChainValue();
    EXPECT_FALSE(KeyedItemStore::value("TestUUID").isEmpty());
    EXPECT_NE(KeyedItemStore::value("TestUUID"), first);

    // An empty map gives a null string. Otherwise entries are written as "key = value;", with
    // non-ASCII text kept as is rather than escaped as \U sequences.
    EXPECT_TRUE(AppDelegate::logDic({}).isNull());
    const QString text =
        AppDelegate::logDic({{"name", "孙悟空"}, {"tags", QStringList{"猴", "x"}}, {"n", 3}});
    EXPECT_TRUE(text.contains("name = 孙悟空;"));
    EXPECT_TRUE(text.contains("猴"));
    EXPECT_TRUE(text.contains("n = 3;"));
    EXPECT_FALSE(text.contains("\\U"));
}

TEST(AppDelegateRegistration, TheApplicationDelegateIsMadeByName) {
    registerShellTypes();
    // The delegate is created by its registered name and must come back as an AppDelegate.
    auto made = TypeRegistry::create<UIApplicationDelegate>("AppDelegate");
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<AppDelegate*>(made.get()), nullptr);
    EXPECT_TRUE(TypeRegistry::isKindOf("AppDelegate", "UIApplicationDelegate"));
}
