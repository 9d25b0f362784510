/*
 * Tests UserAccountTool's stored data and default avatars inside a TestSandbox. The administrator
 * list, the account and the role each live in their own archive file in the documents directory.
 * Each test checks what is read back after saves, clears, failed writes or damage. The avatar
 * tests seed the shared Random so draws repeat, and they check that any tag not naming a built-in
 * avatar falls back to the placeholder.
 */
#include "api/records/DefaultAvatar.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/Random.h"
#include "platform/persistence/KeyedUnarchiver.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/UIImage.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QFile>
#include <QtCore/QSet>

namespace {

class UserAccountToolTest : public ::testing::Test {
protected:
    // Path of a named file in the sandboxed documents directory, where the tool's archives are
    // written.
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
    // The list is archived exactly as given, empty entry included.
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(document("adminIds.data")).toStringList(),
              (QStringList{"7", "", "12"}));
    struct Case {
        QString userId;
        bool admin;
    };
    // Only whole entries match: "712" contains 7 but is no entry, and " 7" keeps its leading
    // space.
    const Case cases[] = {
        {"7", true},
        {"12", true},
        {"1", false},
        {"712", false},
        {" 7", false},
        // An absent or empty id is nobody, even against an empty entry.
        {QString(), false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId.isNull() ? std::string("<null>") : c.userId.toStdString());
        EXPECT_EQ(UserAccountTool::isAdminWithUserId(c.userId), c.admin);
    }

    UserAccountTool::clearAdminIds();
    EXPECT_TRUE(UserAccountTool::adminIds().isEmpty());
    EXPECT_FALSE(UserAccountTool::isAdminWithUserId("7"));
}

TEST_F(UserAccountToolTest, AdministratorListSurvivesDamageAndFailedWrites) {
    UserAccountTool::saveAdminIds({"1", "2"});
    {
        // With file size capped at 8 bytes inside this block, the save of the longer list fails,
        // and the earlier list is still what is read afterwards.
        FileSizeLimit full(8);
        ASSERT_TRUE(full.active());
        UserAccountTool::saveAdminIds({"3", "4", "5"});
    }
    EXPECT_EQ(UserAccountTool::adminIds(), (QStringList{"1", "2"}));

    QFile f(document("adminIds.data"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray whole = f.readAll();
    // Cutting the file to half its bytes leaves an archive that does not decode. That reads as an
    // empty list, so nobody is an administrator.
    f.resize(whole.size() / 2);
    f.close();
    EXPECT_TRUE(UserAccountTool::adminIds().isEmpty());
    EXPECT_FALSE(UserAccountTool::isAdminWithUserId("1"));
}

TEST_F(UserAccountToolTest, DefaultAvatarTags) {
    // A fixed seed makes the draws repeat from run to run, and 2000 draws are enough here for
    // every tag to appear.
    Random::shared().seed(15);
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString tag = UserAccountTool::getTag();
        bool ok = false;
        const int n = tag.toInt(&ok);
        ASSERT_TRUE(ok) << tag.toStdString();
        // Each tag is the decimal number of a built-in avatar, from 0 to kCount - 1, and the set
        // check below requires all of them to appear.
        ASSERT_TRUE(n >= 0 && n < DefaultAvatar::kCount) << n;
        seen.insert(tag);
    }
    EXPECT_EQ(seen.size(), DefaultAvatar::kCount);
}

TEST_F(UserAccountToolTest, DefaultAvatarPictures) {
    // Every built-in avatar and the placeholder ship with the app, and they differ.
    const UIImage placeholder = UIImage::imageNamed("ic_answer_photo_default");
    ASSERT_FALSE(placeholder.isNull());
    QSet<QRgb> backgrounds;
    for (int n = 0; n < DefaultAvatar::kCount; ++n) {
        const UIImage avatar = UserAccountTool::getHeadImageWithTag(QString::number(n));
        ASSERT_FALSE(avatar.isNull()) << n;
        EXPECT_EQ(avatar, UIImage::imageNamed(QStringLiteral("headicon_%1").arg(n)));
        EXPECT_FALSE(avatar == placeholder);
        // The pixel at (1, 1) must differ across all avatars, which shows no two of them are the
        // same picture.
        backgrounds.insert(avatar.cgImage().pixel(1, 1));
    }
    EXPECT_EQ(backgrounds.size(), DefaultAvatar::kCount);

    // A tag from the server can name nothing but a built-in avatar.
    for (const char* tag : {"22", "-1", "05", " 5", "5.png", "../headicon_5", "/etc/passwd", ""}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(UserAccountTool::getHeadImageWithTag(tag), placeholder);
    }
    EXPECT_EQ(UserAccountTool::getHeadImageWithTag(QString()), placeholder);

    // The random avatar is the one getTag() would have drawn.
    Random::shared().seed(3);
    const QString tag = UserAccountTool::getTag();
    Random::shared().seed(3);
    EXPECT_EQ(UserAccountTool::getHeadImage(), UIImage::imageNamed("headicon_" + tag));
}

TEST_F(UserAccountToolTest, AccountArchive) {
    EXPECT_EQ(UserAccountTool::userAccount(), nullptr);

    auto user = std::make_shared<UserModel>();
    user->userid = "42";
    user->user_name = "阿狸";
    user->icon_url = "http://img/42.png";
    user->sina_key = "weibo-42";
    user->platformType = QString::fromUtf16(UserModel::kPlatformSina);
    user->user_password = "secret";
    // The password is set before saving so the read-back can show it is not kept in account.data.
    UserAccountTool::saveUserAccount(user);
    ASSERT_TRUE(QFile::exists(document("account.data")));

    auto back = UserAccountTool::userAccount();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->userid, "42");
    EXPECT_EQ(back->user_name, "阿狸");
    EXPECT_EQ(back->icon_url, "http://img/42.png");
    // userKey gives sina_key for this user, whose platform is set to Sina.
    EXPECT_EQ(back->userKey(), "weibo-42");
    EXPECT_TRUE(back->user_password.isNull());

    // No account is read after clearAccount, nor after a save of nullptr that follows a real save.
    UserAccountTool::clearAccount();
    EXPECT_EQ(UserAccountTool::userAccount(), nullptr);
    UserAccountTool::saveUserAccount(user);
    UserAccountTool::saveUserAccount(nullptr);  // saving nothing is a logout too
    EXPECT_EQ(UserAccountTool::userAccount(), nullptr);
}

TEST_F(UserAccountToolTest, ComposerRoleArchive) {
    EXPECT_EQ(UserAccountTool::nearestCosPlayRole(), nullptr);
    auto role = std::make_shared<RoleModel>();
    role->id = "r9";
    role->setRolename("鸣人");
    role->setPhotourl("http://img/r9.png");
    UserAccountTool::savenNearestCosPlayRole(role);
    auto back = UserAccountTool::nearestCosPlayRole();
    ASSERT_TRUE(back);
    // Id, name and photo URL survive the round trip through the archive.
    EXPECT_EQ(back->id, "r9");
    EXPECT_EQ(back->rolename(), "鸣人");
    EXPECT_EQ(back->photourl(), "http://img/r9.png");
    EXPECT_TRUE(QFile::exists(document("cosplay.data")));
    // The administrator list and the account are other files.
    EXPECT_EQ(UserAccountTool::userAccount(), nullptr);
}

TEST_F(UserAccountToolTest, HeadImageNames) {
    // A valid tag maps to "headicon_" followed by the tag unchanged.
    EXPECT_EQ(UserAccountTool::getHeadImageNameWithTag("0"), "headicon_0");
    EXPECT_EQ(UserAccountTool::getHeadImageNameWithTag("21"), "headicon_21");
    // A tag from a reply that names no default avatar gives the placeholder.
    const QString placeholder = DefaultAvatar::placeholderImageName();
    for (const char* tag : {"22", "-1", "../x", ""})
        EXPECT_EQ(UserAccountTool::getHeadImageNameWithTag(tag), placeholder) << tag;
}
