#include "api/client/SystemNetWorkTools.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/screens/FirstOpenGuideView.h"
#include "shell/stores/CacheRoleModel.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

const QString kApprovalPath = QStringLiteral("version/approved.htm");
const QString kRoleFilePath = QStringLiteral("roleFile");
const QString kAdminListPath = QStringLiteral("unituser/superman.htm");

}  // namespace

// What the launch itself asks the server, and what it keeps so that the next
// launch asks nothing.
TEST(AppLaunchRequestsTest, TheFirstLaunchFetchesWhatTheSecondFindsStored) {
    UIScreen::mainScreen().resetToDefault();
    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    UIDriver driver;

    ASSERT_NE(app.launch(), nullptr);
    // None of it goes out before the launch's first frame is drawn.
    EXPECT_GE(SystemNetWorkTools::requestsHeld(), 3);
    processPendingEvents();
    EXPECT_TRUE(app.requestPaths().isEmpty()) << app.requestPaths().join(QLatin1Char(' ')).toStdString();
    app.settle(driver);
    driver.saveScreenshot(testOutputPath(QStringLiteral("launch-1.png")));
    const QStringList first = app.requestPaths();
    const qsizetype approval = first.indexOf(kApprovalPath);
    const qsizetype roleFile = first.indexOf(kRoleFilePath);
    const qsizetype admins = first.indexOf(kAdminListPath);
    // Sent in this order, but over parallel connections: they may arrive in
    // any order.
    ASSERT_GE(approval, 0) << first.join(QLatin1Char(' ')).toStdString();
    ASSERT_GE(roleFile, 0) << first.join(QLatin1Char(' ')).toStdString();
    ASSERT_GE(admins, 0) << first.join(QLatin1Char(' ')).toStdString();
    for (const QString& path : {kApprovalPath, kRoleFilePath, kAdminListPath})
        EXPECT_EQ(first.count(path), 1) << path.toStdString();
    EXPECT_FALSE(CacheRoleModel::findWithName(QStringLiteral("星野小葵")).isEmpty())
        << "the role table is filled";
    EXPECT_EQ(UserAccountTool::adminIds(), QStringList({"2002", "2010"}));
    EXPECT_TRUE(HomeCacheTool::isOpenAuthentic());

    // The same sandbox again: no guide, none of the three requests.
    const qsizetype before = first.size();
    ASSERT_NE(app.launch(), nullptr);
    app.settle(driver);
    driver.saveScreenshot(testOutputPath(QStringLiteral("launch-2.png")));
    EXPECT_TRUE(view_tree::findAll<FirstOpenGuideView>(*app.window()).empty());
    const QStringList second = app.requestPaths().mid(before);
    for (const QString& path : {kApprovalPath, kRoleFilePath, kAdminListPath})
        EXPECT_FALSE(second.contains(path)) << path.toStdString();
}
