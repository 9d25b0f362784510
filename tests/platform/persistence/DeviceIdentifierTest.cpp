/*
 * Tests DeviceIdentifier::value, which must return an upper-case UUID string that stays fixed
 * within a sandbox. It must survive a dropped in-memory copy, the removal of the caches folder and
 * concurrent first calls. A stored file that no longer parses must be replaced by a new valid id
 * that is then kept. forgetCachedValue runs in SetUp and TearDown so an id held in memory by one
 * test never reaches the next.
 */
#include "platform/persistence/DeviceIdentifier.h"
#include "platform/persistence/Sandbox.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>
#include <thread>

namespace {

class DeviceIdentifierTest : public ::testing::Test {
protected:
    void SetUp() override { DeviceIdentifier::forgetCachedValue(); }
    void TearDown() override { DeviceIdentifier::forgetCachedValue(); }
    // Each test gets its own sandbox, so the id file from one test is not visible to another.
    TestSandbox sandbox;
};

TEST_F(DeviceIdentifierTest, StableAcrossCallsLaunchesAndClearedCaches) {
    const QString id = DeviceIdentifier::value();
    EXPECT_FALSE(QUuid::fromString(id).isNull());
    // Comparing with toUpper requires the hex digits to be upper case.
    EXPECT_EQ(id, id.toUpper());
    EXPECT_EQ(DeviceIdentifier::value(), id);

    DeviceIdentifier::forgetCachedValue();  // a new launch
    EXPECT_EQ(DeviceIdentifier::value(), id);

    // Removing the whole caches folder must not change the id, so it has to be stored somewhere
    // outside that folder.
    ASSERT_TRUE(QDir(Sandbox::cachesDir()).removeRecursively());
    DeviceIdentifier::forgetCachedValue();
    EXPECT_EQ(DeviceIdentifier::value(), id);
}

TEST_F(DeviceIdentifierTest, EachSandboxHasItsOwn) {
    const QString first = DeviceIdentifier::value();
    QString second;
    {
        TestSandbox other;
        second = DeviceIdentifier::value();
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(DeviceIdentifier::value(), first);
}

TEST_F(DeviceIdentifierTest, ThreadsRacingOnFirstUseAgree) {
    QString seen[8];
    std::vector<std::thread> threads;
    // All eight threads make the first call after SetUp cleared the cache, so any race in creating
    // the id would show up as two different values.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = DeviceIdentifier::value(); });
    for (auto& t : threads) t.join();
    for (const QString& s : seen) EXPECT_EQ(s, seen[0]);
}

TEST_F(DeviceIdentifierTest, UnreadableFileIsReplacedWithAValidId) {
    const QString id = DeviceIdentifier::value();
    const QStringList files = QDir(Sandbox::privateDir()).entryList(QDir::Files);
    // After the first call the private folder must hold exactly one file, and that file is the one
    // corrupted below.
    ASSERT_EQ(files.size(), 1);
    {
        QFile f(Sandbox::privateDir() + "/" + files[0]);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a uuid");
    }
    DeviceIdentifier::forgetCachedValue();
    // After the cache is cleared, the unparsable file must yield a new valid id instead of an
    // error.
    const QString fresh = DeviceIdentifier::value();
    EXPECT_FALSE(QUuid::fromString(fresh).isNull());
    EXPECT_NE(fresh, id);
    // A second simulated launch must return the new id, which shows the replacement was written
    // back to disk.
    DeviceIdentifier::forgetCachedValue();
    EXPECT_EQ(DeviceIdentifier::value(), fresh);
}

}  // namespace
