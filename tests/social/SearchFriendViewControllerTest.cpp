#include "api/records/UserModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/UserAccountTool.h"
#include "social/SearchFriendViewController.h"
#include "social/SocialRegistration.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

TEST(SearchFriendViewControllerTest, HudHeldUntilTheDelayedReplyThenNamesListed) {
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    UIScreen::mainScreen().resetToDefault();
    UIApplication::sharedApplication().resetForTesting();
    registerSocialTypes();
    Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
    auto me = std::make_shared<UserModel>();
    me->userid = QStringLiteral("u7");
    UserAccountTool::saveUserAccount(me);
    LoopbackServer::Reply reply = LoopbackServer::Reply::json(
        R"({"sysResp":{"code":"000000","msg":""},"data":[{"id":"1","userName":"鸣人"},{"id":"2","userName":"佐助"}]})");
    reply.delayMs = 300;
    server.setReply("v160/unituser/userList.htm", reply);

    auto window = UIWindow::create();
    auto nav = UINavigationController::create(UIViewController::create());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    auto search = SearchFriendViewController::create();
    nav->pushViewController(search, false);
    UIDriver driver;
    driver.settle();
    ASSERT_NE(search->searchField(), nullptr);

    // Return with nothing typed asks nothing.
    driver.tapView(*search->searchField());
    driver.pressReturn();
    driver.settle();
    EXPECT_EQ(server.requestCount(), 0);

    driver.tapView(*search->searchField());
    driver.typeText(QStringLiteral("鸣"));
    driver.pressReturn();
    driver.settle();
    ASSERT_NE(search->hud(), nullptr);
    EXPECT_TRUE(driver.findView(SearchFriendViewController::searchingText()));
    // Held while the server takes its time.
    ASSERT_TRUE(waitUntil([&] {
        VirtualTime::runUntilIdle();
        return server.requestCount() == 1;
    }));
    EXPECT_TRUE(driver.findView(SearchFriendViewController::searchingText()));
    driver.advance(0.5);  // the HUD has faded in and the keyboard gone
    EXPECT_TRUE(driver.findView(SearchFriendViewController::searchingText()));
    saveTestImage(driver.screenshot(), QStringLiteral("search-friend-hud.png"));
    ASSERT_TRUE(waitUntil([&] {
        VirtualTime::runUntilIdle();
        return search->names().size() == 2;
    }));
    driver.advance(2);
    EXPECT_FALSE(driver.findView(SearchFriendViewController::searchingText()));
    EXPECT_EQ(server.requests().front().form().value("attentionName"), QStringLiteral("鸣"));
    EXPECT_EQ(search->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(driver.findView(QStringLiteral("佐助")));

    search->backAction();
    EXPECT_FALSE(search->searchField()->isFirstResponder());
    window->setRootViewController(nullptr);
    Settings::reset();
}
