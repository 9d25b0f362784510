#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedItemStore.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/UserDefaults.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

// Its own namespace: the unity build puts it beside other tests' helpers.
namespace store_modes_test {

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// Every folder and file below the root, with `visit(path, isFolder)`.
template <typename Visit>
void walk(const QString& root, Visit visit) {
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        visit(path, it.fileInfo().isDir() && !it.fileInfo().isSymLink());
    }
}

}  // namespace

// A sandbox an older build left open to all (its folders 0755, its files
// 0644): the next write of each store leaves the file it writes, its folder
// and the folders above it owner-only again.
TEST(StoreModes, WhatAnOlderBuildLeftOpenIsClosedByTheNextWrite) {
    TestSandbox sandbox;
    const mode_t previous = ::umask(022);
    const auto writeEveryStore = [](const QString& text) {
        EXPECT_TRUE(KeyedArchiver::archiveRootObject(ArchiveValue(text), Sandbox::documentPath("list.data")));
        UserDefaults::standard()->setString(QStringLiteral("KLastText"), text);
        EXPECT_TRUE(KeyValueCache::shared()->set(QStringLiteral("ReadIdsKey"), ArchiveValue(text)));
        EXPECT_TRUE(KeyedItemStore::setValue(QStringLiteral("TestUUID"), text.toUtf8()));
    };
    writeEveryStore(QStringLiteral("first"));
    int files = 0;
    walk(sandbox.root(), [&](const QString& path, bool isFolder) {
        files += isFolder ? 0 : 1;
        ASSERT_TRUE(QFile::setPermissions(
            path, isFolder ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                 QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                 QFileDevice::ExeOther
                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                 QFileDevice::ReadOther));
    });
    EXPECT_GE(files, 4);

    writeEveryStore(QStringLiteral("second"));
    ::umask(previous);
    int folders = 0;
    walk(sandbox.root(), [&](const QString& path, bool isFolder) {
        folders += isFolder ? 1 : 0;
        EXPECT_EQ(modeOf(path), isFolder ? 0700u : 0600u) << path.toStdString();
    });
    // Documents, Library, its caches, preferences and private folders, and
    // the cache's and the keyed items' own.
    EXPECT_GE(folders, 7);
    EXPECT_EQ(UserDefaults::standard()->stringForKey(QStringLiteral("KLastText")), QStringLiteral("second"));
}

}  // namespace store_modes_test
