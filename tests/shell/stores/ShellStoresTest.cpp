/*
 * Checks that after installShellStores, answer records and the account context read the marks and
 * account saved through HomeCacheTool and UserAccountTool at each access, not once. Each test gets
 * its own TestSandbox and clears the current stores when it ends.
 */
#include "api/records/AccountContext.h"
#include "api/records/AnswerMarksStore.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/UserModel.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "shell/stores/XiliCacheModel.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>

namespace {

class ShellStoresTest : public ::testing::Test {
protected:
    // sandbox is a member, so it is built before this body runs. It is destroyed after the
    // destructor body has cleared the current stores.
    ShellStoresTest() { installShellStores(); }
    ~ShellStoresTest() override {
        // Resetting the current stores keeps one test's stores from being seen by the next.
        AnswerMarksStore::setCurrent(nullptr);
        AccountContext::setCurrent(nullptr);
    }
    TestSandbox sandbox;
};

}  // namespace

TEST_F(ShellStoresTest, AnswerRecordsReadTheDeviceMarksAtEveryAccess) {
    MainAnswerModel answer;
    answer.mainId = "a1";
    EXPECT_FALSE(answer.xilied());
    EXPECT_FALSE(answer.boringed());

    HomeCacheTool::saveXili(XiliCacheModel::initWithId("a1", false, Number(3)));
    HomeCacheTool::saveBoringWithId("a1");
    EXPECT_TRUE(answer.xilied());  // a mark counts whatever its own flag
    EXPECT_TRUE(answer.boringed());
    // xiliEntry returns the saved flag, false here, and nullopt for an id with no saved mark.
    EXPECT_EQ(AnswerMarksStore::current()->xiliEntry("a1"), false);
    EXPECT_EQ(AnswerMarksStore::current()->xiliEntry("a2"), std::nullopt);
}

TEST_F(ShellStoresTest, AccountContextFollowsTheAccountAndAdministratorStores) {
    // The context is fetched once before any save, so the later checks show it reading the stores
    // at each call. The user's own id counts as owner, and an administrator counts for any id
    // until the account is cleared.
    const auto context = AccountContext::current();
    EXPECT_TRUE(context->userId().isEmpty());
    EXPECT_FALSE(context->isOwnerOrAdministrator(QString()));

    auto user = std::make_shared<UserModel>();
    user->userid = "u1";
    user->user_name = "阿狸";
    UserAccountTool::saveUserAccount(user);
    EXPECT_EQ(context->userId(), "u1");
    EXPECT_EQ(context->userName(), "阿狸");
    EXPECT_TRUE(context->isOwnerOrAdministrator("u1"));
    EXPECT_FALSE(context->isOwnerOrAdministrator("u2"));

    UserAccountTool::saveAdminIds({"u1"});
    EXPECT_TRUE(context->isOwnerOrAdministrator("u2"));

    UserAccountTool::clearAccount();
    EXPECT_FALSE(context->isOwnerOrAdministrator("u2"));
}
