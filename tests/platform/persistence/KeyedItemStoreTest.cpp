/*
 * Tests the static KeyedItemStore API, with a new TestSandbox built at the start of each test. The
 * first test checks that a missing value, an empty value and a stored value read back differently.
 * The second checks that path-like, non-ASCII and empty names each become one owner-only file in
 * the store's folder, and that they survive deleting the caches folder. The third checks that
 * writers on several threads sharing one key leave a single whole value.
 */
#include "platform/persistence/KeyedItemStore.h"
#include "platform/persistence/Sandbox.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <thread>
#include <vector>

namespace {

TEST(KeyedItemStoreTest, MissingEmptyAndStoredValuesAreToldApart) {
    TestSandbox sandbox;
    // A null array means nothing is stored, so storing an empty array must give a value that is
    // non-null but empty.
    EXPECT_TRUE(KeyedItemStore::value("TestUUID").isNull());
    ASSERT_TRUE(KeyedItemStore::setValue("TestUUID", QByteArray("")));
    EXPECT_FALSE(KeyedItemStore::value("TestUUID").isNull());
    EXPECT_TRUE(KeyedItemStore::value("TestUUID").isEmpty());
    ASSERT_TRUE(KeyedItemStore::setValue("TestUUID", "abc"));
    EXPECT_EQ(KeyedItemStore::value("TestUUID"), "abc");
    KeyedItemStore::remove("TestUUID");
    EXPECT_TRUE(KeyedItemStore::value("TestUUID").isNull());
    KeyedItemStore::remove("never stored");  // harmless
}

TEST(KeyedItemStoreTest, NamesNeverBecomePathsAndItemsSurviveClearedCaches) {
    TestSandbox sandbox;
    // The names cover parent-folder steps, an absolute path, a separator, non-ASCII text and the
    // empty name. Each value is the name plus "!", so a mix-up between two items shows.
    const QStringList names = {"../../escape", "/etc/passwd", "a/b", "名字", ""};
    for (const QString& name : names) ASSERT_TRUE(KeyedItemStore::setValue(name, name.toUtf8() + "!"));
    // Items must still read back after the caches folder is deleted, so the store cannot keep them
    // there; the loop below expects them under the private folder.
    ASSERT_TRUE(QDir(Sandbox::cachesDir()).removeRecursively());
    for (const QString& name : names)
        EXPECT_EQ(KeyedItemStore::value(name), name.toUtf8() + "!") << name.toStdString();
    // Every item is a file directly inside the store's folder, private to the owner.
    const QFileInfoList files = QDir(KeyedItemStore::folder()).entryInfoList(QDir::Files);
    // One file per name shows that no name was split into subfolders or merged with another name's
    // file: five names, five files.
    EXPECT_EQ(files.size(), names.size());
    for (const QFileInfo& f : files) {
        // Neither the group read bit nor the others read bit may be set on any item file.
        EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        EXPECT_TRUE(f.absoluteFilePath().startsWith(Sandbox::privateDir()));
    }
    // A file called escape at the sandbox root would mean a name had been used as a relative path.
    EXPECT_FALSE(QFile::exists(sandbox.root() + "/escape"));
}

TEST(KeyedItemStoreTest, WritersOnManyThreadsLeaveOneWholeValue) {
    TestSandbox sandbox;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // Each thread writes its own letter, 'a' to 'd', 64 times over, and does this 25
            // times, so a mixed or short result shows a torn write.
            for (int i = 0; i < 25; ++i) KeyedItemStore::setValue("shared", QByteArray(64, char('a' + t)));
        });
    for (auto& th : threads) th.join();
    const QByteArray v = KeyedItemStore::value("shared");
    ASSERT_EQ(v.size(), 64);
    // Any thread may win, but the value must be all one letter.
    EXPECT_EQ(v, QByteArray(64, v.at(0)));
}

}  // namespace
