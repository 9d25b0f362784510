#include "platform/persistence/AtomicFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

TEST(AtomicFileTest, ADiskFullPartWayKeepsTheOldFile) {
    TestSandbox sandbox;
    const QString path = sandbox.path("Documents/list.data");
    const QByteArray old(100, 'o');
    ASSERT_TRUE(atomic_file::write(path, old));

    // Small and large writes alike (the large one bypasses Qt's buffer).
    for (const qsizetype size : {qsizetype(300), qsizetype(100000)}) {
        SCOPED_TRACE(size);
        {
            FileSizeLimit full(150);
            ASSERT_TRUE(full.active());
            EXPECT_FALSE(atomic_file::write(path, QByteArray(size, 'n')));
        }
        QByteArray now;
        ASSERT_TRUE(atomic_file::read(path, &now));
        EXPECT_EQ(now, old);
    }
    // Nothing half written is left beside it.
    EXPECT_EQ(QDir(sandbox.path("Documents")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"list.data"});
    ASSERT_TRUE(atomic_file::write(path, QByteArray(300, 'n')));
}

// What the device keeps is its user's alone, whatever the umask: every way a
// file or folder is made here gives owner-only modes, and a rewrite closes a
// file an older build left open to all.
TEST(AtomicFileTest, FilesAndFoldersAreOwnerOnlyUnderAnOpenUmask) {
    TestSandbox sandbox;
    const mode_t previous = ::umask(022);
    const QString open = sandbox.path("open.data");
    {
        QFile f(open);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    ASSERT_TRUE(atomic_file::write(sandbox.path("a/b/written.data"), "w"));
    ASSERT_TRUE(atomic_file::write(open, "rewritten"));
    ASSERT_TRUE(atomic_file::append(sandbox.path("c/appended.log"), "one\n"));
    ASSERT_TRUE(atomic_file::append(sandbox.path("c/appended.log"), "two\n"));
    ASSERT_TRUE(atomic_file::makeFolder(sandbox.path("d/e")));
    ::umask(previous);

    auto modeOf = [&](const char* relative) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(sandbox.path(relative)).constData(), &info), 0) << relative;
        return info.st_mode & 07777;
    };
    const struct {
        const char* path;
        mode_t mode;
    } cases[] = {
        {"a", 0700}, {"a/b", 0700}, {"a/b/written.data", 0600}, {"open.data", 0600}, {"c", 0700},
        {"d", 0700}, {"d/e", 0700}, {"c/appended.log", 0600},
    };
    for (const auto& c : cases) EXPECT_EQ(modeOf(c.path), c.mode) << c.path;
    QByteArray log;
    ASSERT_TRUE(atomic_file::read(sandbox.path("c/appended.log"), &log));
    EXPECT_EQ(log, "one\ntwo\n");
}

// Folders an older build left open to all are closed when a file is next
// written into them, up to the sandbox root; a folder outside the sandbox (a
// photo folder the user chose) keeps its mode.
TEST(AtomicFileTest, WideFoldersInsideTheSandboxAreClosedWhenUsed) {
    TestSandbox sandbox;
    QTemporaryDir outside;
    // Beside the sandbox, its name starting with the root's own.
    const QString sibling = sandbox.root() + QStringLiteral("2/Pictures");
    struct RemovedAfter {
        QString path;
        ~RemovedAfter() { QDir(path).removeRecursively(); }
    } siblingRemoved{sandbox.root() + QStringLiteral("2")};
    constexpr auto wide = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
    for (const QString& folder :
         {sandbox.path("Library"), sandbox.path("Library/Caches"), sandbox.path("Library/Caches/Store"),
          sandbox.path("Library/Logs"), sandbox.path("Library/Other"), sandbox.path("Documents"),
          sandbox.path("Documents/sub"), sandbox.path("Untouched"), outside.filePath("Pictures"), sibling}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::setPermissions(folder, wide));
    }
    ASSERT_TRUE(QFile::setPermissions(sandbox.root(), wide));

    ASSERT_TRUE(atomic_file::write(sandbox.path("Library/Caches/Store/entry"), "e"));
    ASSERT_TRUE(atomic_file::append(sandbox.path("Library/Logs/events.log"), "one\n"));
    ASSERT_TRUE(atomic_file::makeFolder(sandbox.path("Documents/sub")));
    ASSERT_TRUE(atomic_file::makeFolder(outside.filePath("Pictures")));
    ASSERT_TRUE(atomic_file::makeFolder(sibling));
    ASSERT_TRUE(atomic_file::write(sibling + QStringLiteral("/shot.jpg"), "p"));

    auto modeOf = [](const QString& path) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        return info.st_mode & 07777;
    };
    const struct {
        QString path;
        mode_t mode;
    } cases[] = {
        {sandbox.root(), 0700},
        {sandbox.path("Library"), 0700},
        {sandbox.path("Library/Caches"), 0700},
        {sandbox.path("Library/Caches/Store"), 0700},
        {sandbox.path("Library/Logs"), 0700},
        {sandbox.path("Documents"), 0700},
        {sandbox.path("Documents/sub"), 0700},
        // Not on the way of anything written.
        {sandbox.path("Library/Other"), 0755},
        {sandbox.path("Untouched"), 0755},
        {outside.filePath("Pictures"), 0755},
        {sibling, 0755},
    };
    for (const auto& c : cases) EXPECT_EQ(modeOf(c.path), c.mode) << c.path.toStdString();
}
