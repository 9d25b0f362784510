#include "platform/persistence/AtomicFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>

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
