#include "api/client/SystemNetWorkTools.h"
#include "api/records/ADLinkModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/UserAccountTool.h"
#include "shell/WebViewController.h"
#include "space/MineSpaceViewController.h"
#include "space/SpaceRegistration.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/ADView.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

const char* const kUserInfoPath = "v153/unituser/getUserInfo.htm";

// The own-space screen in a stack in a shown window, against a loopback server.
struct MineSpaceFixture : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
    std::shared_ptr<MineSpaceViewController> mine;

    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerSpaceTypes();
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        Settings::set(QStringLiteral("api.downloadHost"), server.baseUrl());
    }
    void TearDown() override {
        if (window) window->setRootViewController(nullptr);
        Settings::reset();
    }
    void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
    }
    void show() {
        mine = MineSpaceViewController::create();
        nav = UINavigationController::create(mine);
        window = UIWindow::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        UIDriver().settle();
    }
    bool waitForRequests(int count) {
        return waitUntil([&] {
            VirtualTime::runUntilIdle();
            return server.requestCount() >= count && server.allHandled() &&
                   SystemNetWorkTools::requestsInFlight() == 0;
        });
    }
};

}  // namespace

TEST_F(MineSpaceFixture, SignedOutAsksNothingAndShowsNoBanner) {
    show();
    VirtualTime::runUntilIdle();
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(mine->ads().isEmpty());
    EXPECT_EQ(mine->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(MineSpaceFixture, SignedInShowsTheUnflaggedAdsAndATapOpensTheLink) {
    signIn();
    server.setReply(kUserInfoPath,
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""},"data":[
        {"id":"1","flag":false,"img":"/pictures/a.png","link":"http://127.0.0.1/a"},
        {"id":"2","flag":true,"img":"/pictures/b.png","link":"http://127.0.0.1/b"},
        {"id":"3","flag":false,"img":"/pictures/c.png","link":"http://127.0.0.1/c"}]})"));
    show();
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] {
        VirtualTime::runUntilIdle();
        return mine->ads().size() == 2;
    }));
    EXPECT_EQ(server.requests().front().form().value("userid"), QStringLiteral("u7"));
    EXPECT_EQ(mine->ads().at(1)->link, QStringLiteral("http://127.0.0.1/c"));
    EXPECT_EQ(mine->tableView()->numberOfRowsInSection(0), 1);
    saveTestImage(UIDriver().screenshot(), QStringLiteral("mine-space-banner.png"));

    // The second ad shown is the third of the reply: its link opens.
    mine->selectedItemIndex(*mine->adView(), 1);
    UIDriver().advance(0.5);
    auto page = std::dynamic_pointer_cast<WebViewController>(nav->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), QStringLiteral("http://127.0.0.1/c"));

    // An index past the ads opens nothing.
    nav->popViewControllerAnimated(false);
    mine->selectedItemIndex(*mine->adView(), 5);
    EXPECT_EQ(nav->topViewController(), mine);
}

TEST_F(MineSpaceFixture, FailedOrMalformedRepliesLeaveTheScreenUsable) {
    signIn();
    const LoopbackServer::Reply replies[] = {
        LoopbackServer::Reply::json(
            R"({"sysResp":{"code":"100001","msg":"no"},"data":[{"id":"1","img":"x"}]})"),
        LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},"data":"not a list"})"),
        LoopbackServer::Reply::text("<html>busy</html>", 500),
        LoopbackServer::Reply::reset(),
    };
    int sent = 0;
    for (const auto& reply : replies) {
        server.setReply(kUserInfoPath, reply);
        if (!mine)
            show();
        else
            mine->viewDidAppear(false);
        ++sent;
        ASSERT_TRUE(waitForRequests(sent));
        VirtualTime::runUntilIdle();
        EXPECT_TRUE(mine->ads().isEmpty()) << sent;
        EXPECT_EQ(mine->tableView()->numberOfRowsInSection(0), 0) << sent;
    }
}
