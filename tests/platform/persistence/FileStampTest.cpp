/*
 * Tests FileStamp::of, which gives a value that tests false when no stamp can be taken, and
 * otherwise a stamp with the file's size that compares equal only while the file is unchanged. Its
 * optional out flag tells a missing path apart from one that exists but is not a regular file.
 * Stamps must differ after an atomic replace of the same size and after an in-place append.
 * isSettled must stay false for a file just written, even once its modified time has been pushed
 * back.
 */
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/FileStamp.h"

#include <gtest/gtest.h>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

TEST(FileStamp, TellsMissingFromNotAFileAndSeesEveryKindOfChange) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("stamped.json"));

    bool missing = false;
    EXPECT_FALSE(FileStamp::of(path, &missing));
    EXPECT_TRUE(missing);
    // "stamped.json" does not exist yet, so this path runs through a missing folder and must still
    // count as missing.
    EXPECT_FALSE(FileStamp::of(dir.filePath(QStringLiteral("stamped.json/below")), &missing));
    EXPECT_TRUE(missing) << "a path through a missing folder";
    EXPECT_FALSE(FileStamp::of(dir.path(), &missing));
    EXPECT_FALSE(missing) << "a folder is there but is not a file";

    // atomic_file::write replaces the file, which is what gives the next write a new inode while
    // the size stays at 5.
    ASSERT_TRUE(atomic_file::write(path, "12345"));
    const auto first = FileStamp::of(path, &missing);
    ASSERT_TRUE(first);
    EXPECT_FALSE(missing);
    EXPECT_EQ(first->size, 5);
    // A fresh stamp of the untouched file must equal the optional holding the first stamp.
    EXPECT_TRUE(FileStamp::of(path) == first) << "unchanged, the same";

    // Replaced by a rename with the same size: a new inode.
    ASSERT_TRUE(atomic_file::write(path, "54321"));
    const auto replaced = FileStamp::of(path);
    ASSERT_TRUE(replaced);
    EXPECT_FALSE(*replaced == *first);

    // Grown in place: same inode, another size.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("6");
    file.close();
    const auto grown = FileStamp::of(path);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->size, 6);
    EXPECT_FALSE(*grown == *replaced);

    // Just written: not yet still for long enough to trust the times alone.
    EXPECT_FALSE(grown->isSettled());
    // The file must be reopened because setFileTime needs an open QFile.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    const auto older = FileStamp::of(path);
    ASSERT_TRUE(older);
    EXPECT_FALSE(older->isSettled()) << "the change time moved when the modified time was set";
}
