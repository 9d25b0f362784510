// The custom role screen: the role table's matches as rows, a picked role
// with its picture, a typed name, an empty field refused, and back.
#include "api/records/RoleModel.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "roles/CustomRoleViewController.h"
#include "roles/RolesRegistration.h"
#include "shell/CacheRoleModel.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"

#include <QtGui/QImage>
#include <gtest/gtest.h>

TEST(CustomRoleViewControllerTest, PicksTypesRefusesAndGoesBack) {
    TestSandbox sandbox;
    VirtualTime time;
    UIScreen::mainScreen().resetToDefault();
    UIApplication::sharedApplication().resetForTesting();
    registerRolesTypes();
    auto role = [](const QString& id, const QString& name) {
        auto r = std::make_shared<CacheRoleModel>();
        r->id = id;
        r->name = name;
        r->url = QStringLiteral("http://x/%1.png").arg(id);
        return r;
    };
    ASSERT_TRUE(CacheRoleModel::replaceWithArray({role("1", "星野小葵"), role("2", "星空"), role("3", "白猫")}));

    auto window = UIWindow::create();
    auto root = UIViewController::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    UIDriver driver;
    QStringList calls;
    std::shared_ptr<RoleModel> confirmed;
    auto present = [&] {
        auto screen = TypeRegistry::create<UIViewController>(CustomRoleScreen::typeName());
        auto custom = std::dynamic_pointer_cast<CustomRoleViewController>(screen);
        EXPECT_TRUE(custom);
        custom->setConfirmHandler([&](const std::shared_ptr<RoleModel>& r) {
            confirmed = r;
            calls << QStringLiteral("confirm");
        });
        custom->setBackHandler([&] { calls << QStringLiteral("back"); });
        root->present(custom, false);
        driver.settle();
        return custom;
    };

    // Matches as rows; a picked one goes out with its picture.
    auto custom = present();
    driver.tapView(*custom->nameField());
    driver.typeText(QStringLiteral("星"));
    driver.settle();
    EXPECT_EQ(custom->matches().size(), 2);
    saveTestImage(driver.screenshot(), QStringLiteral("custom-role.png"));
    custom->didSelectRowAtIndexPath(*custom->tableView(), IndexPath(0, 1));
    custom->confirm();
    driver.advance(1);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->roleName(), "星空");
    EXPECT_EQ(confirmed->photoUrl(), "http://x/2.png");
    EXPECT_FALSE(root->presentedViewController());

    // A typed name alone; an empty field is refused and the screen stays.
    custom = present();
    custom->confirm();
    driver.settle();
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("请输入角色名称")));
    EXPECT_EQ(root->presentedViewController(), custom);
    driver.tapView(*custom->nameField());
    driver.typeText(QStringLiteral("我的原创"));
    custom->confirm();
    driver.advance(1);
    EXPECT_EQ(confirmed->roleName(), "我的原创");
    EXPECT_TRUE(confirmed->photoUrl().isEmpty());

    custom = present();
    custom->back();
    driver.advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(calls, (QStringList{"confirm", "confirm", "back"}));
    window->setRootViewController(nullptr);
}
