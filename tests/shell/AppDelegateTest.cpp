/*
 * Checks that AppDelegate answers login state, the current user and admin status from what
 * HomeCacheTool and UserAccountTool stored. Each test first stores a switch state, an account or
 * an admin list, then asks AppDelegate. The fixture's TestSandbox gives each test its own storage.
 * The cases cover a missing, cleared, id-less, empty-id and truncated account archive.
 */
#include "api/records/UserModel.h"
#include "platform/persistence/Sandbox.h"
#include "shell/AppDelegate.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QFile>

namespace {

// Every account made here is a QQ account with qq_key "openid-1", so userKey() is expected to hand
// back that key.
std::shared_ptr<UserModel> account(const QString& userid, const QString& name = "阿狸") {
    auto user = std::make_shared<UserModel>();
    user->userid = userid;
    user->user_name = name;
    user->qq_key = "openid-1";
    user->platformType = QString::fromUtf16(UserModel::kPlatformQQ);
    return user;
}

class AppDelegateTest : public ::testing::Test {
protected:
    TestSandbox sandbox;
};

}  // namespace

TEST_F(AppDelegateTest, IsLoginForEachAccountAndSwitch) {
    // NoId stores a null QString id and EmptyId stores "", so the two are told apart.
    enum Stored { None, Cleared, NoId, EmptyId, WithId };
    struct Case {
        bool switchOn;
        Stored stored;
        bool loggedIn;
    };
    // With the switch on, only a stored account with a non-empty id logs in; a cleared account
    // counts the same as none.
    const Case cases[] = {
        // While the server's switch is off everybody counts as logged in.
        {false, None, true},   {false, Cleared, true}, {false, EmptyId, true},
        {false, WithId, true}, {true, None, false},    {true, Cleared, false},
        {true, NoId, false},   {true, EmptyId, false}, {true, WithId, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.switchOn << ", stored " << c.stored);
        // A new sandbox for each round, so one case's switch and account are not seen by the next.
        TestSandbox fresh;
        HomeCacheTool::SaveOpenAuthenticState(c.switchOn);
        switch (c.stored) {
            case None:
                break;
            case Cleared:
                UserAccountTool::saveUserAccount(account("u1"));
                // Saved and then cleared, so a cleared archive is checked and not just an
                // untouched one.
                UserAccountTool::clearAccount();
                break;
            case NoId:
                UserAccountTool::saveUserAccount(account(QString()));
                break;
            case EmptyId:
                UserAccountTool::saveUserAccount(account(""));
                break;
            case WithId:
                UserAccountTool::saveUserAccount(account("u1"));
                break;
        }
        EXPECT_EQ(AppDelegate::isLogin(), c.loggedIn);
    }
}

TEST_F(AppDelegateTest, UserIsReadAnewOnEveryCall) {
    // No account: an empty user, never null.
    auto nobody = AppDelegate::user();
    ASSERT_TRUE(nobody);
    EXPECT_TRUE(nobody->userid.isNull());
    EXPECT_TRUE(nobody->user_name.isNull());

    UserAccountTool::saveUserAccount(account("u1", "阿狸"));
    auto me = AppDelegate::user();
    EXPECT_EQ(me->userid, "u1");
    EXPECT_EQ(me->user_name, "阿狸");
    EXPECT_EQ(me->userKey(), "openid-1");

    // A nickname change and a logout show at the next call.
    UserAccountTool::saveUserAccount(account("u1", "九尾"));
    EXPECT_EQ(AppDelegate::user()->user_name, "九尾");
    UserAccountTool::clearAccount();
    EXPECT_TRUE(AppDelegate::user()->userid.isNull());

    // Each call hands out its own record: changing one changes no store.
    UserAccountTool::saveUserAccount(account("u2"));
    // The change lands on the returned copy; the next call reads the stored "u2" again.
    AppDelegate::user()->userid = "changed";
    EXPECT_EQ(AppDelegate::user()->userid, "u2");
}

TEST_F(AppDelegateTest, ADamagedAccountArchiveIsNoAccount) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    UserAccountTool::saveUserAccount(account("u1"));
    const QString path = Sandbox::documentPath("account.data");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Cutting the last 5 bytes leaves an archive that cannot be read back.
    f.resize(f.size() - 5);
    f.close();

    EXPECT_EQ(UserAccountTool::userAccount(), nullptr);
    EXPECT_TRUE(AppDelegate::user()->userid.isNull());
    EXPECT_FALSE(AppDelegate::isLogin());

    // The next login writes a good archive again.
    UserAccountTool::saveUserAccount(account("u3"));
    EXPECT_TRUE(AppDelegate::isLogin());
}

TEST_F(AppDelegateTest, IsAdminFollowsTheAccountAndTheList) {
    // The list holds an empty entry, as a server's "7,,12" gives.
    UserAccountTool::saveAdminIds({"7", "", "12"});
    struct Case {
        std::shared_ptr<UserModel> stored;
        bool admin;
    };
    const Case cases[] = {
        {nullptr, false},  // nobody signed in
        {account(QString()), false},
        {account(""), false},
        {account("8"), false},
        {account("12"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored->userid.toStdString() : std::string("<none>"));
        // Saving nullptr stands for nobody signed in.
        UserAccountTool::saveUserAccount(c.stored);
        EXPECT_EQ(AppDelegate::isAdmin(), c.admin);
    }
    // With the list gone, even the still stored "12" account is no admin.
    UserAccountTool::clearAdminIds();
    EXPECT_FALSE(AppDelegate::isAdmin());
}
