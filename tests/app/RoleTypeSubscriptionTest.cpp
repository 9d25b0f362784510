// Subscribing a role type from its list, with the home column editor of the
// running app listening: the type lands in the stored home columns.
#include "api/records/RoleTypeModel.h"
#include "feed/AllCategoryViewController.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "roles/cells/RoleTypeCell.h"
#include "shell/contracts/RoleListByTypeScreen.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/ArrowButton.h"

#include <gtest/gtest.h>

namespace {

// Maps each stored home column to its id, with an empty string for a null entry, so the list keeps
// one item per column and the before and after sizes can be compared.
QStringList subscriptionColumnIds() {
    QStringList ids;
    for (const auto& type : HomeCacheTool::categoryList()) ids << (type ? type->id() : QString());
    return ids;
}

}  // namespace

TEST(RoleTypeSubscriptionTest, TheSubscribedTypeBecomesAStoredHomeColumn) {
    // The main screen is shared by the whole process; resetting it first keeps a size set by an
    // earlier test from changing this layout.
    UIScreen::mainScreen().resetToDefault();
    TestSandbox sandbox;
    VirtualTime time;
    // Declared after the sandbox and the virtual time, so it is destroyed before them; its
    // destructor closes the window and resets the settings.
    AppHarness app;
    UIDriver driver;
    // A false started() means the sample server did not start, and error() carries its reason.
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    ASSERT_NE(app.launch(), nullptr);
    app.settle(driver);
    // Past the first-launch guide and the column editor it opens.
    driver.tapPoint(
        CGPoint(UIScreen::mainScreen().bounds().width() / 2, UIScreen::mainScreen().bounds().height() / 2));
    app.settle(driver);
    // Taps each visible arrow button to close the column editor the guide opened; hidden ones are
    // skipped.
    for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
        if (driver.isVisible(*arrow)) driver.tapView(*arrow);
    // Lets timed work started by the taps run, then settles again for any replies it sends.
    driver.advance(1);
    app.settle(driver);

    // "影视" (3) is not among the columns of a first launch.
    const QStringList before = subscriptionColumnIds();
    // Without this precondition, the later one-more-column check could pass without the
    // subscription adding anything.
    ASSERT_FALSE(before.contains(QStringLiteral("3")));
    auto home = view_tree::visibleScreen(*app.window());
    ASSERT_TRUE(home && home->navigationController());
    // The screen is built by its registered name and then downcast, so a wrong type fails here
    // rather than at setRoleTypeId.
    auto made = TypeRegistry::create<UIViewController>(RoleListByTypeScreen::typeName());
    auto* list = dynamic_cast<RoleListByTypeScreen*>(made.get());
    ASSERT_NE(list, nullptr);
    // Set before the push, so the screen already has its type when it is shown.
    list->setRoleTypeId(QStringLiteral("3"));
    home->navigationController()->pushViewController(made, false);
    app.settle(driver);
    driver.advance(1);
    app.settle(driver);
    // tap() returns false when no view shows the text "+订阅", which stops the test here.
    ASSERT_TRUE(driver.tap(QStringLiteral("+订阅")));
    app.settle(driver);
    driver.saveScreenshot(testOutputPath(QStringLiteral("role-type-subscribed.png")));

    // After the tap, the button's label reads "已订阅".
    EXPECT_TRUE(driver.findView(QStringLiteral("已订阅")));
    const QStringList after = subscriptionColumnIds();
    // Exactly one column is added, and it is appended at the end.
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.last(), QStringLiteral("3"));

    // The all-categories picker draws its rows with the role-type row: the
    // stored "影视" chosen (larger, in the accent), "小说" not.
    auto all = AllCategoryViewController::create();
    all->setType(QStringLiteral("KCategoryHome"));
    RoleTypeList types;
    // Two types are built in place: "3", which the subscription stored, and "4", which it did not.
    for (const auto& [id, name] : {std::pair{"3", "影视"}, std::pair{"4", "小说"}}) {
        auto type = std::make_shared<RoleTypeModel>();
        type->setId(QString::fromLatin1(id));
        type->setName(QString::fromUtf8(name));
        types << type;
    }
    all->setCategoryList(types);
    home->navigationController()->pushViewController(all, false);
    app.settle(driver);
    driver.advance(1);
    app.settle(driver);
    driver.saveScreenshot(testOutputPath(QStringLiteral("role-type-rows.png")));
    int rows = 0;
    for (const auto& shown : all->tableView()->visibleCells()) {
        auto cell = std::dynamic_pointer_cast<RoleTypeCell>(shown);
        // Every visible row must be a RoleTypeCell; any other cell is the fallback row and fails
        // here.
        ASSERT_NE(cell, nullptr) << "the plain fallback row";
        const bool chosen = cell->roleNameLabel()->text() == QStringLiteral("影视");
        SCOPED_TRACE(cell->roleNameLabel()->text().toStdString());
        // A chosen row has a ringed logo and a 20-point name, and the other row has neither ring
        // nor enlarged name (17 points).
        EXPECT_EQ(cell->logoRinged(), chosen);
        EXPECT_DOUBLE_EQ(cell->roleNameLabel()->font().pointSize(), chosen ? 20 : 17);
        ++rows;
    }
    // Exactly two rows appear, one for each type given to the picker.
    EXPECT_EQ(rows, 2);
    app.close();
}
