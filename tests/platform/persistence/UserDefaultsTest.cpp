/*
 * Tests a file-backed preferences store. Each test opens a UserDefaults on a JSON file in its own
 * TestSandbox and writes through typed setters. It then reads back either from the same object or
 * from a second UserDefaults on the same path, which sees only what reached the file. Round trips
 * of typed values, deferred writes, defaults for missing or mismatched keys, removal, corrupt
 * files, concurrent writers and the shared standard store are each checked this way.
 */
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/UserDefaults.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimeZone>
#include <limits>
#include <thread>

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    // gtest makes a new fixture, and so a new sandbox, for each test, so every test starts with no
    // file at this path.
    QString path() const { return sandbox.path("prefs/defaults.json"); }
    TestSandbox sandbox;
};

TEST_F(UserDefaultsTest, TypedValuesSurviveReopening) {
    // The date carries milliseconds, so an exact match shows sub-second precision survives the
    // file.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1709294400123, Qt::UTC);
    {
        UserDefaults d(path());
        d.setBool("OpenAuthentic", true);
        // The largest qint64 cannot be held exactly by a double, so an exact match shows integers
        // are stored whole.
        d.setInteger("OpenCount", std::numeric_limits<qint64>::max());
        d.setInteger("Negative", -5);
        // 0.1 has no exact binary form, so EXPECT_EQ passing shows the double comes back bit for
        // bit.
        d.setDouble("Ratio", 0.1);
        d.setString("Name", "角色");
        d.setString("Empty", "");
        d.setDate("PullwickHeaderView", date);
        d.setStringList("TagTypeIdsKey", {"3", "1", "2"});
        d.setStringList("EmptyList", {});
        EXPECT_TRUE(d.synchronize());
    }
    // This store opens only after the first one is destroyed, so it reads what was written to the
    // file.
    UserDefaults d(path());
    EXPECT_TRUE(d.boolForKey("OpenAuthentic"));
    EXPECT_EQ(d.integerForKey("OpenCount"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(d.integerForKey("Negative"), -5);
    EXPECT_EQ(d.doubleForKey("Ratio"), 0.1);
    EXPECT_EQ(d.stringForKey("Name"), "角色");
    // An empty string is a stored value: it reads back non-null, unlike a missing key's null
    // string.
    EXPECT_FALSE(d.stringForKey("Empty").isNull());
    EXPECT_EQ(d.dateForKey("PullwickHeaderView"), date);
    EXPECT_EQ(d.stringListForKey("TagTypeIdsKey"), (QStringList{"3", "1", "2"}));
    // An empty list is still kept as a key.
    EXPECT_TRUE(d.contains("EmptyList"));
}

// A deferred write is read at once and reaches disk with synchronize(), the
// next other write, or the store's end, whichever comes first.
TEST_F(UserDefaultsTest, DeferredWritesAreReadAtOnceAndLandLater) {
    // A fresh store per read sees only the file's contents; a key not yet on disk reads 0.
    const auto onDisk = [this](const QString& key) { return UserDefaults(path()).integerForKey(key); };
    enum class Landing { synchronize, otherWrite, storeEnds };
    for (const Landing landing : {Landing::synchronize, Landing::otherWrite, Landing::storeEnds}) {
        // Each pass starts with no file, so a value left by the previous pass cannot satisfy the
        // disk checks.
        QFile::remove(path());
        {
            UserDefaults d(path());
            d.setIntegerDeferred("OpenCount", 7);
            EXPECT_EQ(d.integerForKey("OpenCount"), 7);
            // The deferred value is in memory only: the file does not have it yet.
            EXPECT_EQ(onDisk("OpenCount"), 0);
            if (landing == Landing::synchronize) {
                EXPECT_TRUE(d.synchronize());
                EXPECT_EQ(onDisk("OpenCount"), 7);
            } else if (landing == Landing::otherWrite) {
                d.setBool("Expanded", true);
                // A plain write to another key also carries the pending deferred value to the
                // file.
                EXPECT_EQ(onDisk("OpenCount"), 7);
            }
        }
        // For storeEnds the destructor at the block's end is the only flush; the other two cases
        // had already landed.
        EXPECT_EQ(onDisk("OpenCount"), 7) << int(landing);
    }
}

TEST_F(UserDefaultsTest, MissingKeysAndOtherKindsReadDefaults) {
    UserDefaults d(path());
    EXPECT_FALSE(d.boolForKey("Expanded"));
    EXPECT_EQ(d.integerForKey("OpenCount"), 0);
    EXPECT_EQ(d.doubleForKey("x"), 0.0);
    // A missing string is null, not merely empty.
    EXPECT_TRUE(d.stringForKey("x").isNull());
    EXPECT_FALSE(d.dateForKey("x").isValid());
    EXPECT_TRUE(d.stringListForKey("x").isEmpty());
    EXPECT_FALSE(d.contains("x"));

    // Numbers convert between forms; other kinds do not.
    d.setBool("flag", true);
    d.setInteger("count", 3);
    d.setString("text", "7");
    // true reads as integer 1, and 3 reads as true and as 3.0; the text "7" is not parsed into 7,
    // nor is 3 turned into text or a list.
    EXPECT_EQ(d.integerForKey("flag"), 1);
    EXPECT_TRUE(d.boolForKey("count"));
    EXPECT_EQ(d.doubleForKey("count"), 3.0);
    EXPECT_EQ(d.integerForKey("text"), 0);
    EXPECT_TRUE(d.stringListForKey("text").isEmpty());
    EXPECT_TRUE(d.stringForKey("count").isNull());
}

// A null string or an invalid date given to a setter removes the key rather than storing an empty
// value; removing a key never set is allowed.
TEST_F(UserDefaultsTest, RemoveAndSettingAbsentValues) {
    {
        UserDefaults d(path());
        d.setStringList("QuestionIdsKey", {"1"});
        d.setString("s", "x");
        d.setDate("when", QDateTime::currentDateTimeUtc());
        d.remove("QuestionIdsKey");
        d.setString("s", QString());
        d.setDate("when", QDateTime());
        d.remove("never-set");
    }
    UserDefaults d(path());
    EXPECT_FALSE(d.contains("QuestionIdsKey"));
    EXPECT_FALSE(d.contains("s"));
    EXPECT_FALSE(d.contains("when"));
}

// Four broken files are tried: one cut off mid-key, a JSON array, an empty file, and an object
// with format and version but no values. Each opens as an empty store, and the next plain write
// replaces the file so a reopen reads 1.
TEST_F(UserDefaultsTest, CorruptFileReadsEmptyAndIsReplacedByTheNextWrite) {
    for (const QByteArray& junk :
         {QByteArray("{\"format\":\"zeph.user-defaults\",\"ver"), QByteArray("[]"), QByteArray(""),
          QByteArray("{\"format\":\"zeph.user-defaults\",\"version\":9}")}) {
        {
            // The prefs folder may not exist yet in a fresh sandbox, so it is made before the junk
            // is written.
            ASSERT_TRUE(QDir().mkpath(sandbox.path("prefs")));
            QFile f(path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(junk);
        }
        UserDefaults d(path());
        EXPECT_FALSE(d.contains("OpenCount"));
        d.setInteger("OpenCount", 1);
        EXPECT_EQ(UserDefaults(path()).integerForKey("OpenCount"), 1);
    }
}

// Four threads each write 50 distinct keys into one shared store; for example thread 2, i 5 writes
// "t2-5" = 206. Values start at 1, so a lost key, which reads 0, always fails.
TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
    UserDefaults d(path());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&d, t] {
            for (int i = 0; i < 50; ++i) d.setInteger(QString("t%1-%2").arg(t).arg(i), 100 * t + i + 1);
        });
    }
    for (auto& t : threads) t.join();
    // Every one of the 200 keys, in the store and in its file: a write lost
    // to another thread's save would leave any of them out.
    UserDefaults reopened(path());
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 50; ++i) {
            const QString key = QString("t%1-%2").arg(t).arg(i);
            EXPECT_EQ(d.integerForKey(key), 100 * t + i + 1) << key.toStdString();
            EXPECT_EQ(reopened.integerForKey(key), 100 * t + i + 1) << key.toStdString();
        }
}

// standard() follows the current TestSandbox. Inside `other` it reads that sandbox's empty
// preferences, and once `other` ends it reads the first sandbox's value again.
TEST_F(UserDefaultsTest, StandardStoreLivesInTheSandboxPreferences) {
    UserDefaults::standard()->setBool("ShowAnswer", true);
    EXPECT_TRUE(UserDefaults::standard()->filePath().startsWith(Sandbox::preferencesDir()));
    EXPECT_TRUE(UserDefaults(UserDefaults::standard()->filePath()).boolForKey("ShowAnswer"));
    {
        TestSandbox other;
        EXPECT_FALSE(UserDefaults::standard()->boolForKey("ShowAnswer"));
    }
    EXPECT_TRUE(UserDefaults::standard()->boolForKey("ShowAnswer"));
}

}  // namespace
