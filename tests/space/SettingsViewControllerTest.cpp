#include "api/records/UserModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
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
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/AppDelegate.h"
#include "shell/HomeCacheTool.h"
#include "shell/LoginState.h"
#include "shell/RoleDataRefresh.h"
#include "shell/ShellRegistration.h"
#include "shell/UserAccountTool.h"
#include "space/SettingsViewController.h"
#include "space/SpaceRegistration.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

// A launched app whose only network need is already met (switch on, roles
// and administrators fresh), so the log-out runs against the fake kit.
TEST(SettingsViewControllerTest, LogoutClearsTheAccountBroadcastsAndLogsTheKitOut) {
    TestSandbox sandbox;
    VirtualTime time;
    UIScreen::mainScreen().resetToDefault();
    UIApplication::sharedApplication().resetForTesting();
    registerShellTypes();
    registerSpaceTypes();
    auto messaging = std::make_shared<FakeMessagingClient>();
    MessagingClient::setShared(messaging);
    ShareKit::setShared(std::make_shared<FakeShareKit>());
    Analytics::setShared(std::make_shared<FakeAnalytics>());
    Push::setShared(std::make_shared<FakePush>());
    HotPatch::setShared(std::make_shared<FakeHotPatch>());
    ImageLoader::setShared(ImageLoader::create(std::make_shared<FakeImageSource>()));
    auto reach = FakeReachability::create();
    Reachability::setFactory([reach](const QString&) -> std::shared_ptr<Reachability> { return reach; });
    HomeCacheTool::SaveOpenAuthenticState(true);
    KeyValueCache::shared()->set(RoleDataRefresh::saveTimeKey(), Clock::wallNow(), KeyValueCache::never);
    KeyValueCache::shared()->set("CacheAdminDataSaveTime", Clock::wallNow(), KeyValueCache::never);
    auto me = std::make_shared<UserModel>();
    me->userid = "u1";
    me->user_name = "阿狸";
    UserAccountTool::saveUserAccount(me);
    KeyValueCache::shared()->set(AppDelegate::messagingTokenKey(), QString("tok-1"));
    auto delegate = AppDelegate::create();
    UIApplication::sharedApplication().setDelegate(delegate);
    ASSERT_TRUE(UIApplication::sharedApplication().launch());
    VirtualTime::runUntilIdle();
    ASSERT_TRUE(messaging->isConnected());

    QList<unsigned> heard;
    Lifetime life;
    NotificationCenter::defaultCenter().addObserver(life, login_state::notificationName(), [&](const Notification& n) {
        if (auto change = login_state::changeOf(n)) heard << unsigned(*change);
        // The account is gone before anyone hears of it.
        EXPECT_TRUE(AppDelegate::user()->userid.isNull());
    });
    auto settings = TypeRegistry::create<BaseViewController>("SettingsViewController");
    ASSERT_TRUE(settings);
    std::dynamic_pointer_cast<SettingsViewController>(settings)->logout();

    EXPECT_EQ(heard, QList<unsigned>{2});
    EXPECT_FALSE(UserAccountTool::userAccount());
    EXPECT_EQ(messaging->logoutCount, 1);
    EXPECT_FALSE(messaging->isConnected());
    EXPECT_FALSE(KeyValueCache::shared()->contains(AppDelegate::messagingTokenKey()));

    delegate->window()->setRootViewController(nullptr);
    delegate->window()->setHidden(true);
    UIApplication::sharedApplication().resetForTesting();
    MessagingClient::setShared(nullptr);
    ShareKit::setShared(nullptr);
    Analytics::setShared(nullptr);
    Push::setShared(nullptr);
    HotPatch::setShared(nullptr);
    ImageLoader::setShared(nullptr);
    Reachability::setFactory({});
    UINavigationController::setPanAnywherePopEnabled(false);
}
