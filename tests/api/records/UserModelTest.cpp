/*
 * Checks UserModel and the smaller user row types against JSON fixtures and the keyed archive.
 * Tests decode the shared user fixture through RecordMapper and then inspect the fields, flatten
 * them with archiveFields, round-trip them through the archiver, or write them to a sandbox file
 * and scan the bytes. Table-driven tests pin down how userKey is chosen per platform and when two
 * user ids count as the same. Absent (null) strings are kept apart from empty ones throughout.
 */
#include "api/records/AttentionUserModel.h"
#include "api/records/FriendInfoModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/UserInfoCountModel.h"
#include "api/records/UserInfoModel.h"
#include "api/records/UserModel.h"
#include "api/records/UserRankModel.h"
#include "platform/persistence/ArchiveValue.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"
#include "tests/api/records/RecordFixtures.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QFile>

namespace {

class UserModelTest : public ::testing::Test {
protected:
    void SetUp() override { registerUserRecordTypes(); }
    static std::shared_ptr<UserModel> fixtureUser() {
        return RecordMapper::decode<UserModel>(fixtureJson("api/user.json"));
    }
};

}  // namespace

// The decoded user still holds the password, which archiving later drops. Its counters are number
// fields read here as int64 or double. userKey comes out as sina_key because platformType is
// "sina".
TEST_F(UserModelTest, DecodesFixture) {
    auto user = fixtureUser();
    EXPECT_EQ(user->userid, "u1001");
    EXPECT_EQ(user->user_name, "小明");
    EXPECT_EQ(user->user_password, "hunter2");
    EXPECT_EQ(user->qq_key, "");
    EXPECT_EQ(user->praise_num.toInt64(), 42);
    EXPECT_EQ(user->questions_num.toInt64(), 7);
    EXPECT_DOUBLE_EQ(user->num.toDouble(), 1.5);
    EXPECT_EQ(user->platformType, "sina");
    EXPECT_EQ(user->userKey(), "5566778899");
}

// Each row fixes platformType, qq_key and sina_key and states the key userKey must return. For
// "sina" or "qq", the platform's own key wins whenever it is present, even empty, and the other
// key is used only when it is null. "wxsession" gives qq_key, or null when both keys are absent.
// Any other platform, including none or a differently cased name, gives qq_key unless it is null
// or empty, and sina_key otherwise.
TEST_F(UserModelTest, UserKeyByPlatform) {
    struct Case {
        const char* platform;
        const char* qq;    // nullptr: absent
        const char* sina;  // nullptr: absent
        const char* key;   // nullptr: absent
    };
    const Case cases[] = {
        {"sina", "q", "s", "s"},
        {"sina", "q", "", ""},        // the platform's own key, even empty
        {"sina", "q", nullptr, "q"},  // no Weibo key: the QQ key
        {"qq", "q", "s", "q"},
        {"qq", "", "s", ""},
        {"qq", nullptr, "s", "s"},
        {"wxsession", "union", "s", "union"},
        {"wxsession", nullptr, nullptr, nullptr},
        {"weibo", "", "s", "s"},  // unknown platform, empty QQ key
        {"weibo", "q", "s", "q"},
        {nullptr, nullptr, "s", "s"},
        {"SINA", "q", "s", "q"},  // platform names are exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.platform ? c.platform : "(none)") << " qq=" << (c.qq ? c.qq : "(none)")
                     << " sina=" << (c.sina ? c.sina : "(none)"));
        UserModel user;
        user.platformType = c.platform ? QString::fromLatin1(c.platform) : QString();
        user.qq_key = c.qq ? QString::fromLatin1(c.qq) : QString();
        user.sina_key = c.sina ? QString::fromLatin1(c.sina) : QString();
        const QString key = user.userKey();
        EXPECT_EQ(key, c.key ? QString::fromLatin1(c.key) : QString());
        // QString equality treats null and empty as equal, so this check is what tells an absent
        // expected key from an empty one.
        EXPECT_EQ(key.isNull(), c.key == nullptr);
        // The test expects setUserKey to change nothing: the key read afterwards must still be the
        // one derived from the platform and the two stored keys.
        user.setUserKey("ignored");
        EXPECT_EQ(user.userKey(), key);
    }
}

// isSameUserId is expected to be true only for two equal, non-empty ids compared case-sensitively.
// A null or empty id matches nothing, not even another null or empty id, and hasUserId on a user
// holding the first id must agree on every row.
TEST_F(UserModelTest, AbsentOrEmptyIdsMatchNobody) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"u1", "u1", true}, {"u1", "u2", false},  {"u1", nullptr, false}, {nullptr, nullptr, false},
        {"", "", false},    {"", nullptr, false}, {"U1", "u1", false},
    };
    for (const Case& c : cases) {
        const QString a = c.a ? QString::fromLatin1(c.a) : QString();
        const QString b = c.b ? QString::fromLatin1(c.b) : QString();
        EXPECT_EQ(UserModel::isSameUserId(a, b), c.same)
            << (c.a ? c.a : "(none)") << " " << (c.b ? c.b : "(none)");
        UserModel user;
        user.userid = a;
        EXPECT_EQ(user.hasUserId(b), c.same);
    }
}

// The key set must match exactly, so a new stored field needs a new entry here. Neither the
// password nor the derived userKey is written, and numbers keep their kind: praise_num as an
// integer value, num as a double.
TEST_F(UserModelTest, ArchivesEveryStoredKeyButThePassword) {
    auto user = fixtureUser();
    const auto fields = archiveFields(*user);
    QStringList expected{"userid",      "user_name",   "user_email",    "is_activation", "rand",
                         "create_time", "update_time", "state",         "qq_key",        "sina_key",
                         "icon_url",    "praise_num",  "questions_num", "reply_num",     "history_time",
                         "num",         "platformType"};
    expected.sort();
    EXPECT_EQ(fields.keys(), expected);
    EXPECT_FALSE(fields.contains("user_password"));
    EXPECT_FALSE(fields.contains("userKey"));
    EXPECT_EQ(fields.value("praise_num"), ArchiveValue::integer(42));
    EXPECT_EQ(fields.value("num"), ArchiveValue(1.5));
}

// The copy must write the same fields as the original and keep an empty qq_key empty rather than
// null. It must rebuild the same userKey from the restored keys and come back with a null
// password, since none was stored.
TEST_F(UserModelTest, RoundTripKeepsTheAccountWithoutItsPassword) {
    auto user = fixtureUser();
    auto back = archiveRoundTrip<UserModel>(*user);
    ASSERT_TRUE(back);
    EXPECT_EQ(archiveFields(*back), archiveFields(*user));
    EXPECT_EQ(back->userid, "u1001");
    EXPECT_EQ(back->user_email, "xm@example.com");
    EXPECT_EQ(back->qq_key, "");
    EXPECT_FALSE(back->qq_key.isNull());
    EXPECT_EQ(back->questions_num.toInt64(), 7);
    EXPECT_TRUE(back->num == user->num);
    EXPECT_EQ(back->userKey(), "5566778899");
    EXPECT_TRUE(back->user_password.isNull());
}

// Going through a real file makes the checks cover the bytes that reach disk, not only the field
// map; reading the file back must still give a user.
TEST_F(UserModelTest, AccountFileNeverHoldsThePassword) {
    TestSandbox sandbox;
    auto user = fixtureUser();
    user->user_password = "s3cret-pa55";
    const QString path = sandbox.path("account.data");
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(ArchiveValue(user), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("s3cret-pa55"));
    EXPECT_FALSE(bytes.contains("user_password"));
    auto back = KeyedUnarchiver::unarchiveObjectWithFile(path).toObject<UserModel>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->user_name, "小明");
}

// The archive holds only two keys, and praise_num holds text where a number is expected. Missing
// keys and the unreadable value both come back null, and with no platform or platform keys userKey
// is null too.
TEST_F(UserModelTest, MissingKeysReadAsDefaults) {
    auto user = fromArchiveFields<UserModel>("UserModel", {{"userid", "u9"}, {"praise_num", "lots"}});
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userid, "u9");
    EXPECT_TRUE(user->praise_num.isNull());
    EXPECT_TRUE(user->user_name.isNull());
    EXPECT_TRUE(user->userKey().isNull());
}

// One row of each related type from inline JSON shows the mapper's conversions. A JSON number goes
// into string fields such as praise_num and fansCount, "1" and 1 go into bools, and the string "8"
// goes into an int. Keys the JSON lacks (isShowAnswer, honorCount, id) are left false or null.
TEST_F(UserModelTest, UserRelatedRows) {
    auto info = RecordMapper::decode<UserInfoModel>(
        jsonObject(R"({"icon_url":"i.png","user_name":"甲","praise_num":12,"isShowQuestion":"1"})"));
    EXPECT_EQ(info->praise_num, "12");
    EXPECT_TRUE(info->isShowQuestion);
    EXPECT_FALSE(info->isShowAnswer);
    auto counts = RecordMapper::decode<UserInfoCountModel>(jsonObject(R"({"fansCount":3,"jingCount":"0"})"));
    EXPECT_EQ(counts->fansCount, "3");
    EXPECT_EQ(counts->jingCount, "0");
    EXPECT_TRUE(counts->honorCount.isNull());
    auto friendRow =
        RecordMapper::decode<FriendInfoModel>(jsonObject(R"({"id":"u2","praiseNum":"8","attention":true})"));
    EXPECT_EQ(friendRow->praiseNum, 8);
    EXPECT_TRUE(friendRow->attention);
    auto followed =
        RecordMapper::decode<AttentionUserModel>(jsonObject(R"({"fk_user_id":"u3","attented":1})"));
    EXPECT_EQ(followed->fk_user_id, "u3");
    EXPECT_TRUE(followed->attented);
    auto rank = RecordMapper::decode<UserRankModel>(
        jsonObject(R"({"userId":"u4","userName":"乙","rankCount":"99"})"));
    EXPECT_EQ(rank->userId, "u4");
    EXPECT_TRUE(rank->id.isNull());
}
