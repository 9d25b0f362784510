/*
 * Tests UserAccountTool's administrator list, kept as an archive named adminIds.data in the
 * sandbox documents folder, and its default-avatar tags. The tests check exact id matching, the
 * stored contents, what happens after a failed write and a truncated file, and that random tags
 * cover every avatar index.
 */
#include "api/records/DefaultAvatar.h"
#include "platform/foundation/Random.h"
#include "platform/persistence/KeyedUnarchiver.h"
#include "platform/persistence/Sandbox.h"
#include "shell/UserAccountTool.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSandbox.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace {

class UserAccountToolTest : public ::testing::Test {
protected:
    // Path inside the test sandbox's documents folder.
    static QString document(const QString& name) { return Sandbox::documentPath(name); }
    TestSandbox sandbox;
};

}  // namespace

TEST_F(UserAccountToolTest, AdministratorTest) {
    // Before any list was fetched nobody is an administrator.
    EXPECT_TRUE(UserAccountTool::adminIds().isEmpty());
    EXPECT_FALSE(UserAccountTool::isAdminWithUserId("7"));
    EXPECT_FALSE(UserAccountTool::isAdminWithUserId(QString()));

    // The server's "7,,12" splits into an empty entry too.
    UserAccountTool::saveAdminIds({"7", "", "12"});
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(document("adminIds.data")).toStringList(),
              (QStringList{"7", "", "12"}));
    struct Case {
        QString userId;
        bool admin;
    };
    // Matching is on the whole string, so "712" and " 7" are not administrators.
    const Case cases[] = {
        {"7", true}, {"12", true}, {"1", false}, {"712", false}, {" 7", false},
        // An absent or empty id is nobody, even against an empty entry.
        {QString(), false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId.isNull() ? std::string("<null>") : c.userId.toStdString());
        EXPECT_EQ(UserAccountTool::isAdminWithUserId(c.userId), c.admin);
    }

    // Clearing leaves no administrators, just like the state before any save.
    UserAccountTool::clearAdminIds();
    EXPECT_TRUE(UserAccountTool::adminIds().isEmpty());
    EXPECT_FALSE(UserAccountTool::isAdminWithUserId("7"));
}

TEST_F(UserAccountToolTest, AdministratorListSurvivesDamageAndFailedWrites) {
    UserAccountTool::saveAdminIds({"1", "2"});
    {
        // While `full` is in scope the three-id save is expected to fail, leaving the earlier list
        // readable.
        FileSizeLimit full(8);
        ASSERT_TRUE(full.active());
        UserAccountTool::saveAdminIds({"3", "4", "5"});
    }
    EXPECT_EQ(UserAccountTool::adminIds(), (QStringList{"1", "2"}));

    QFile f(document("adminIds.data"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray whole = f.readAll();
    // Cutting the archive in half must make it read back as an empty list, not a partial one.
    f.resize(whole.size() / 2);
    f.close();
    EXPECT_TRUE(UserAccountTool::adminIds().isEmpty());
    EXPECT_FALSE(UserAccountTool::isAdminWithUserId("1"));
}

TEST_F(UserAccountToolTest, DefaultAvatarTags) {
    // A fixed seed keeps the 2000 draws the same on every run.
    Random::shared().seed(15);
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString tag = UserAccountTool::getTag();
        bool ok = false;
        const int n = tag.toInt(&ok);
        ASSERT_TRUE(ok) << tag.toStdString();
        ASSERT_TRUE(n >= 0 && n < DefaultAvatar::kCount) << n;
        seen.insert(tag);
    }
    // Every index from 0 to kCount minus 1 must turn up at least once.
    EXPECT_EQ(seen.size(), DefaultAvatar::kCount);
    // Image names are headicon_ followed by the tag.
    EXPECT_EQ(UserAccountTool::getHeadImageNameWithTag("5"), "headicon_5");
}
