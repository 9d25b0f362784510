// The honours picker: the user's honours, at most one chosen (the slot's
// role at first), and the choice handed over as a role, or none.
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "honor/HonorRegistration.h"
#include "honor/SelectionRoleViewController.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/BaseNavigationController.h"
#include "shell/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>

TEST(SelectionRoleViewControllerTest, ChoosesOneHonourOrNone) {
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    UIScreen::mainScreen().resetToDefault();
    UIApplication::sharedApplication().resetForTesting();
    registerHonorTypes();
    Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
    auto me = std::make_shared<UserModel>();
    me->userid = QStringLiteral("u7");
    UserAccountTool::saveUserAccount(me);
    server.setReply("v145/answer/answerImitation.htm",
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},"data":[
        {"role_id":"1","rolename":"星野小葵","user_name":"小葵","photourl":"http://x/1.png","canusecount":2},
        {"role_id":"2","rolename":"白猫老师","user_name":"白猫","photourl":"http://x/2.png","canusecount":0},
        {"role_id":"3","rolename":"铁拳阿烈","user_name":"阿烈","photourl":"http://x/3.png","canusecount":5}]})"));

    auto window = UIWindow::create();
    auto nav = BaseNavigationController::create(UIViewController::create());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    UIDriver driver;
    auto screen = TypeRegistry::create<UIViewController>(SelectionRoleScreen::typeName());
    auto picker = std::dynamic_pointer_cast<SelectionRoleViewController>(screen);
    ASSERT_TRUE(picker);
    auto slot = std::make_shared<RoleModel>();
    slot->id = "2";
    picker->setSelectRole(slot);
    int confirms = 0;
    picker->setConfirmBlock([&](const std::shared_ptr<UIViewController>& p) {
        EXPECT_EQ(p, picker);
        ++confirms;
    });
    nav->pushViewController(picker, false);
    ASSERT_TRUE(waitUntil([&] {
        processPendingEvents();
        VirtualTime::runUntilIdle();
        return picker->honors().size() == 3;
    }));
    driver.settle();
    EXPECT_EQ(server.requests().first().form().value("user_id"), "u7");
    EXPECT_EQ(picker->chosenIndex(), 1);  // the slot's role
    saveTestImage(driver.screenshot(), QStringLiteral("honour-picker.png"));

    picker->didSelectRowAtIndexPath(*picker->tableView(), IndexPath(0, 2));
    picker->confirm();
    ASSERT_TRUE(picker->selectRole());
    EXPECT_EQ(picker->selectRole()->id, "3");
    EXPECT_EQ(picker->selectRole()->roleName(), "阿烈");
    EXPECT_EQ(picker->selectRole()->photoUrl(), "http://x/3.png");
    EXPECT_EQ(picker->selectRole()->canusecount, 5);
    EXPECT_EQ(nav->topViewController(), picker);  // it never closes itself

    picker->didSelectRowAtIndexPath(*picker->tableView(), IndexPath(0, 2));  // chosen again: none
    picker->confirm();
    EXPECT_FALSE(picker->selectRole());
    EXPECT_EQ(confirms, 2);
    window->setRootViewController(nullptr);
    UserAccountTool::clearAccount();
}
