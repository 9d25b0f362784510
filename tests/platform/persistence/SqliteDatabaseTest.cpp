/*
 * Tests the SQLite wrapper. SqliteDatabase opens files and executes or prepares SQL.
 * SqliteStatement binds parameters by index or by name and reads typed columns. SqliteTransaction
 * acts as a scope guard, and sqlite::escapeLike and containsPattern make substring searches
 * literal. Results carry ok(), value() and error(), and each error holds an SQLite code that
 * primary reduces to its low byte. The SqliteTest fixture gives each test a new temporary folder,
 * a fixed database path inside it, and helpers that insert rows into the cacherole table and run
 * the bound LIKE search. The later tests cover file modes, read-only and WAL behaviour, error
 * reporting, and reads during a concurrent write.
 */
#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/SqliteLike.h"
#include "platform/persistence/SqliteStatement.h"
#include "platform/persistence/SqliteTransaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <thread>

#include <sys/stat.h>

namespace {

// IF NOT EXISTS lets tests that reopen the same file run this statement again.
const QString kCreate =
    QStringLiteral("CREATE TABLE IF NOT EXISTS cacherole (id text, categoryId text, url text, name text)");
const QString kInsert = QStringLiteral("INSERT INTO cacherole (id,categoryId,url,name) values (?,?,?,?)");
// The pattern is bound rather than spliced into the SQL, and ESCAPE makes a single backslash the
// escape character, so containsPattern's output matches %, _ and backslash literally.
const QString kSearch = QStringLiteral("SELECT * FROM cacherole WHERE name LIKE ? ESCAPE '\\'");

// SQLite extended codes keep the primary code in the low byte: SQLITE_CONSTRAINT_UNIQUE is 2067,
// and 2067 & 0xff is 19, which is SQLITE_CONSTRAINT.
int primary(const Error& e) {
    return int(e.code & 0xff);
}

class SqliteTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("cacheRoleDB.sqlite")); }

    SqliteDatabase open() {
        auto db = SqliteDatabase::open(path());
        EXPECT_TRUE(db.ok()) << (db.ok() ? QString() : db.error().message).toStdString();
        return std::move(db).value();
    }

    static void insertNames(SqliteDatabase& db, const QStringList& names,
                            const QString& idPrefix = QStringLiteral("r")) {
        auto st = db.prepare(kInsert);
        ASSERT_TRUE(st.ok());
        int n = 0;
        for (const QString& name : names) {
            const QString id = idPrefix + QString::number(n++);
            // The same prepared statement is rebound on each pass, which relies on run() leaving
            // it ready for the next set of values.
            st->bindText(1, id)
                .bindText(2, QStringLiteral("7"))
                .bindText(3, QStringLiteral("http://x/") + id)
                .bindText(4, name);
            ASSERT_TRUE(st->run().ok());
        }
    }

    // Names matched by the contains-search for text, in row order; errors fail the test.
    static QStringList search(SqliteDatabase& db, const QString& text) {
        QStringList names;
        auto st = db.prepare(kSearch);
        EXPECT_TRUE(st.ok());
        // When prepare fails, the EXPECT above has already failed the test, and an empty list is
        // returned.
        if (!st) return names;
        st->bindText(1, sqlite::containsPattern(text));
        for (;;) {
            auto row = st->step();
            EXPECT_TRUE(row.ok()) << row.error().message.toStdString();
            // The loop stops on a step error as well as at the end of the rows; a successful step
            // holds true while there is a current row.
            if (!row || !*row) break;
            names << st->text(QStringLiteral("name"));
        }
        return names;
    }

    QTemporaryDir dir;
};

TEST(SqliteLike, EscapesWildcardsAndTheEscapeCharacter) {
    // Each %, _ and backslash gains a leading backslash, and every other character passes through
    // unchanged, non-ASCII included.
    const struct {
        QString in, escaped;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("50%"), QStringLiteral("50\\%")},
        {QStringLiteral("a_b"), QStringLiteral("a\\_b")},
        {QStringLiteral("c:\\d"), QStringLiteral("c:\\\\d")},
        {QStringLiteral("%_\\"), QStringLiteral("\\%\\_\\\\")},
        {QStringLiteral("角色_名%"), QStringLiteral("角色\\_名\\%")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sqlite::escapeLike(c.in), c.escaped) << c.in.toStdString();
        // containsPattern wraps the escaped text in %, so "50%" becomes %50\%%.
        EXPECT_EQ(sqlite::containsPattern(c.in), QStringLiteral("%") + c.escaped + QStringLiteral("%"));
    }
}

TEST_F(SqliteTest, CreatesTheFileAndFindsRowsWithABoundLikeSearch) {
    ASSERT_FALSE(QFile::exists(path()));
    auto db = open();
    EXPECT_TRUE(QFile::exists(path()));
    // The table is dropped first, so the counts below depend only on the eleven names inserted
    // here.
    ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE IF EXISTS cacherole")).ok());
    ASSERT_TRUE(db.execute(kCreate).ok());
    insertNames(
        db, {QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("cd"), QStringLiteral("50%"),
             QStringLiteral("5000"), QStringLiteral("a_b"), QStringLiteral("axb"), QStringLiteral("c:\\d"),
             QStringLiteral("c:d"), QStringLiteral("红楼梦林黛玉"), QStringLiteral("O'Brien")});

    const struct {
        QString text;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("ab"), {QStringLiteral("ab"), QStringLiteral("abc")}},
        {QStringLiteral("AB"), {QStringLiteral("ab"), QStringLiteral("abc")}},  // ASCII case does not matter
        {QStringLiteral("d"), {QStringLiteral("cd"), QStringLiteral("c:\\d"), QStringLiteral("c:d")}},
        {QStringLiteral("%"), {QStringLiteral("50%")}},  // literal, not "anything"
        {QStringLiteral("_"), {QStringLiteral("a_b")}},  // literal, not "one character"
        {QStringLiteral("\\"), {QStringLiteral("c:\\d")}},
        {QStringLiteral("c:\\d"), {QStringLiteral("c:\\d")}},
        {QStringLiteral("黛玉"), {QStringLiteral("红楼梦林黛玉")}},
        {QStringLiteral("'"), {QStringLiteral("O'Brien")}},  // bound, so quotes are plain text
        {QStringLiteral("zz"), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(search(db, c.text), c.expected) << c.text.toStdString();
    // The empty text gives the pattern %%, and 11 is the number of names inserted above.
    EXPECT_EQ(search(db, QString()).size(), 11);  // empty text matches every row

    // Rows read back whole, by name and by index.
    auto st = db.prepare(QStringLiteral("SELECT id, categoryId, url, name FROM cacherole WHERE name = ?"));
    ASSERT_TRUE(st.ok());
    st->bindText(1, QStringLiteral("cd"));
    auto row = st->step();
    ASSERT_TRUE(row.ok() && *row);
    EXPECT_EQ(st->text(QStringLiteral("id")), QStringLiteral("r2"));
    // Looking up a column by name ignores ASCII case: CATEGORYID finds categoryId.
    EXPECT_EQ(st->text(QStringLiteral("CATEGORYID")), QStringLiteral("7"));
    EXPECT_EQ(st->text(2), QStringLiteral("http://x/r2"));
    EXPECT_EQ(st->columnName(1), QStringLiteral("categoryId"));
    // An unknown column name gives index -1 and, like an index past the last column, reads as null
    // text.
    EXPECT_EQ(st->columnIndex(QStringLiteral("nosuch")), -1);
    EXPECT_TRUE(st->text(QStringLiteral("nosuch")).isNull());
    EXPECT_TRUE(st->text(9).isNull());
    // After the only matching row, step still succeeds but yields false.
    row = st->step();
    ASSERT_TRUE(row.ok());
    EXPECT_FALSE(*row);
    EXPECT_TRUE(st->text(0).isNull());  // no current row
}

TEST_F(SqliteTest, BindsEveryKindByIndexAndByNameAndReadsThemTyped) {
    auto db = open();
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, s, i, d, b, n)")).ok());
    auto ins = db.prepare(QStringLiteral("INSERT INTO t (k, s, i, d, b, n) VALUES (:k, @s, $i, :d, :b, :n)"));
    ASSERT_TRUE(ins.ok());
    // All six parameters are counted, whichever prefix they use: :, @ or $.
    EXPECT_EQ(ins->parameterCount(), 6);

    // The explicit length keeps the embedded NUL byte and the 0xff byte.
    const QByteArray bytes("a\0b\xff", 4);
    // Row 1 holds the qint64 maximum, non-ASCII text and binary bytes. Row 2 holds the minimum
    // with an empty string and an empty blob. Row 3 holds a null string and a null blob.
    const struct {
        qint64 key;
        QString s;
        qint64 i;
        double d;
        QByteArray b;
    } rows[] = {
        {1, QStringLiteral("héllo 角色"), std::numeric_limits<qint64>::max(), 2.5, bytes},
        {2, QStringLiteral(""), std::numeric_limits<qint64>::min(), -0.125, QByteArray("")},
        {3, QString(), 0, 1e300, QByteArray()},
    };
    for (const auto& r : rows) {
        // Bare names and names with their own prefix both find their parameter.
        ins->bindInt64(QStringLiteral("k"), r.key)
            .bindText(QStringLiteral("@s"), r.s)
            .bindInt64(QStringLiteral("i"), r.i)
            .bindDouble(QStringLiteral(":d"), r.d)
            .bindBlob(QStringLiteral("b"), r.b)
            .bindNull(QStringLiteral("n"));
        auto done = ins->run();
        ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
    }

    auto sel = db.prepare(QStringLiteral("SELECT k, s, i, d, b, n FROM t WHERE k = ?"));
    ASSERT_TRUE(sel.ok());
    for (const auto& r : rows) {
        // The previous pass left the statement on a row, so it is reset before it is bound and
        // stepped again.
        sel->reset();
        sel->bindInt64(1, r.key);
        auto row = sel->step();
        ASSERT_TRUE(row.ok() && *row);
        EXPECT_EQ(sel->text(QStringLiteral("s")), r.s);
        EXPECT_EQ(sel->text(QStringLiteral("s")).isNull(),
                  r.s.isNull());  // NULL stays absent, '' stays empty
        EXPECT_EQ(sel->int64(QStringLiteral("i")), r.i);
        // Column 3 is d; it is read by index so that index access is covered next to access by
        // name.
        EXPECT_EQ(sel->real(3), r.d);
        EXPECT_EQ(sel->blob(QStringLiteral("b")), r.b);
        // A null QByteArray must come back as SQL NULL, while an empty one stays an empty,
        // non-null blob.
        EXPECT_EQ(sel->blob(QStringLiteral("b")).isNull(), r.b.isNull());
        EXPECT_EQ(sel->columnType(QStringLiteral("b")),
                  r.b.isNull() ? SqliteStatement::Type::Null : SqliteStatement::Type::Blob);
        EXPECT_TRUE(sel->isNull(QStringLiteral("n")));
        // The columns are declared without a type, so each value keeps the type it was bound with.
        EXPECT_EQ(sel->columnType(2), SqliteStatement::Type::Integer);
        EXPECT_EQ(sel->columnType(3), SqliteStatement::Type::Real);
    }
    // Numbers read as text give their decimal form.
    sel->reset();
    sel->bindInt64(1, 1);
    // Key 1 is the row whose i column holds the largest qint64.
    ASSERT_TRUE(sel->step().value());
    EXPECT_EQ(sel->text(QStringLiteral("k")), QStringLiteral("1"));
    EXPECT_EQ(sel->text(QStringLiteral("i")), QStringLiteral("9223372036854775807"));
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted) {
    auto db = open();
    ASSERT_TRUE(db.execute(kCreate).ok());
    {
        // Immediate mode is used here and the default mode in the later blocks, so both go through
        // begin and commit.
        auto tx = SqliteTransaction::begin(db, SqliteTransaction::Mode::Immediate);
        ASSERT_TRUE(tx.ok());
        insertNames(db, {QStringLiteral("kept")});
        ASSERT_TRUE(tx->commit().ok());
        EXPECT_FALSE(tx->isActive());
        EXPECT_FALSE(tx->commit().ok());  // twice is a misuse, reported
    }
    {
        auto tx = SqliteTransaction::begin(db);
        ASSERT_TRUE(tx.ok());
        EXPECT_TRUE(db.inTransaction());
        // A second BEGIN on the same connection is an error, not a silent nest.
        EXPECT_FALSE(SqliteTransaction::begin(db).ok());
        insertNames(db, {QStringLiteral("dropped by scope")});
        // The connection that opened the transaction sees its own uncommitted row.
        EXPECT_EQ(search(db, QStringLiteral("dropped")).size(), 1);
    }  // no commit: rolled back here
    // The guard's destructor ended the transaction when its scope closed.
    EXPECT_FALSE(db.inTransaction());
    {
        auto tx = SqliteTransaction::begin(db);
        ASSERT_TRUE(tx.ok());
        insertNames(db, {QStringLiteral("dropped explicitly")});
        ASSERT_TRUE(tx->rollback().ok());
        EXPECT_FALSE(tx->isActive());
    }
    {
        // A moved-from guard does nothing; the new owner still rolls back.
        auto tx = SqliteTransaction::begin(db);
        ASSERT_TRUE(tx.ok());
        insertNames(db, {QStringLiteral("dropped after move")});
        SqliteTransaction moved = std::move(tx).value();
        EXPECT_TRUE(moved.isActive());
    }
    // Only the committed row remains, both on this connection and on a second one, so every
    // uncommitted block was undone.
    EXPECT_EQ(search(db, QString()), QStringList{QStringLiteral("kept")});
    auto other = open();
    EXPECT_EQ(search(other, QString()), QStringList{QStringLiteral("kept")});
}

TEST_F(SqliteTest, UserVersionStartsAtZeroAndSurvivesReopening) {
    {
        auto db = open();
        // A new file reports 0, and the value set here must still be there after the file is
        // reopened.
        EXPECT_EQ(db.userVersion().value(), 0);
        ASSERT_TRUE(db.setUserVersion(3).ok());
        EXPECT_EQ(db.userVersion().value(), 3);
    }
    auto db = open();
    EXPECT_EQ(db.userVersion().value(), 3);
}

TEST_F(SqliteTest, OpensInWalModeWithABusyTimeout) {
    auto db = open();
    // Opening without options is expected to turn on WAL and to use the default busy timeout,
    // which is at least one second.
    EXPECT_EQ(db.journalMode().value(), QStringLiteral("wal"));
    EXPECT_EQ(db.busyTimeout(), SqliteDatabase::defaultBusyTimeoutMs);
    EXPECT_GE(db.busyTimeout(), 1000);
    ASSERT_TRUE(db.setBusyTimeout(250).ok());
    EXPECT_EQ(db.busyTimeout(), 250);

    // Designated initializers set only these two fields and leave the rest at their defaults. With
    // wal off, the file keeps SQLite's rollback journal mode, delete.
    auto plain = SqliteDatabase::open(dir.filePath(QStringLiteral("plain.sqlite")),
                                      {.busyTimeoutMs = 10, .wal = false});
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain->busyTimeout(), 10);
    EXPECT_EQ(plain->journalMode().value(), QStringLiteral("delete"));
}

// The database is its user's alone: a new file under an open umask, and files
// an older build left open to all (the database, its write-ahead and
// shared-memory files, a journal) once opened, read-only included.
TEST_F(SqliteTest, FilesAreOwnerOnlyOnceOpenedWhateverModeTheyHad) {
    // Under umask 022 a new file would be 0644, so any 0600 seen below must come from the opening
    // code and not from the umask.
    const mode_t previous = ::umask(022);
    auto modeOf = [](const QString& file) -> int {
        struct stat info {};
        if (::stat(QFile::encodeName(file).constData(), &info) != 0) return -1;
        // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
        // type; -1 marks a file that cannot be stat'ed.
        return int(info.st_mode & 07777);
    };
    // Gives owner read and write plus group and others read, which is mode 0644.
    auto widen = [](const QString& file) {
        return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther);
    };
    const struct {
        const char* what;
        SqliteDatabase::Options options;
        QStringList left;  // suffixes of the files an older build left at 0644
    } cases[] = {
        {"write-ahead files", {}, {"", "-wal", "-shm"}},
        {"write-ahead files, read-only", {.readOnly = true}, {"", "-wal", "-shm"}},
        {"a journal", {.wal = false}, {"", "-journal"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dir.filePath(QStringLiteral("old%1.sqlite").arg(n++));
        // An older build's database, its writer still open so that its
        // write-ahead and shared-memory files stay.
        auto older = SqliteDatabase::open(file);
        ASSERT_TRUE(older.ok());
        ASSERT_TRUE(older->execute(kCreate).ok());
        insertNames(*older, {QStringLiteral("saber")});
        // WAL mode leaves no -journal file, so the journal case creates an empty one here to
        // widen.
        if (c.left.contains(QStringLiteral("-journal"))) {
            QFile journal(file + QStringLiteral("-journal"));
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        }
        for (const QString& suffix : c.left) {
            ASSERT_TRUE(widen(file + suffix)) << suffix.toStdString();
            // Confirming 0644 first means the later 0600 check proves that the open changed the
            // mode.
            ASSERT_EQ(modeOf(file + suffix), 0644) << suffix.toStdString();
        }
        // The older connection is still open, so its -wal and -shm files exist when this second
        // open runs, read-only case included.
        auto db = SqliteDatabase::open(file, c.options);
        ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
        for (const QString& suffix : c.left) EXPECT_EQ(modeOf(file + suffix), 0600) << suffix.toStdString();
    }

    // A new file, and the write-ahead files SQLite makes beside it.
    const QString fresh = dir.filePath(QStringLiteral("fresh.sqlite"));
    auto db = SqliteDatabase::open(fresh);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db->execute(kCreate).ok());
    insertNames(*db, {QStringLiteral("archer")});
    // With umask 022 in force, the database and both WAL-side files are still expected at 0600.
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(modeOf(fresh + QLatin1String(suffix)), 0600) << suffix;
    ::umask(previous);
}

TEST_F(SqliteTest, FailuresComeBackAsErrors) {
    auto db = open();
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE u (k TEXT UNIQUE)")).ok());
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO u VALUES ('x')")).ok());

    // Preparing
    const struct {
        QString sql;
        int code;
    } badSql[] = {
        {QStringLiteral("SELEC * FROM u"), SQLITE_ERROR},
        {QStringLiteral("SELECT * FROM cacherole"), SQLITE_ERROR},  // no table before the first refresh
        {QStringLiteral("SELECT nosuch FROM u"), SQLITE_ERROR},
        {QStringLiteral("SELECT 1; DELETE FROM u"), SQLITE_MISUSE},  // the second statement would be lost
        {QStringLiteral("   "), SQLITE_MISUSE},
    };
    // Each failed prepare must report the wrapper's error domain, the listed primary code and a
    // non-empty message.
    for (const auto& c : badSql) {
        auto st = db.prepare(c.sql);
        ASSERT_FALSE(st.ok()) << c.sql.toStdString();
        EXPECT_EQ(st.error().domain, SqliteDatabase::errorDomain());
        EXPECT_EQ(primary(st.error()), c.code) << c.sql.toStdString();
        EXPECT_FALSE(st.error().message.isEmpty());
    }
    // Trailing text that is only a comment is accepted, unlike a second statement.
    EXPECT_TRUE(db.prepare(QStringLiteral("SELECT 1; -- trailing comment")).ok());
    auto exec = db.execute(QStringLiteral("DROP TABLE nosuch"));
    ASSERT_FALSE(exec.ok());
    // The message names the missing table.
    EXPECT_TRUE(exec.error().message.contains(QStringLiteral("nosuch")));
    EXPECT_TRUE(db.execute(QStringLiteral("DROP TABLE IF EXISTS nosuch")).ok());

    // Binding: reported by the step that would have used it.
    auto ins = db.prepare(QStringLiteral("INSERT INTO u VALUES (:k)"));
    ASSERT_TRUE(ins.ok());
    // There is only one parameter, so index 2 is out of range. The bind itself reports nothing,
    // and the failure arrives from run as SQLITE_RANGE.
    ins->bindText(2, QStringLiteral("y"));
    auto r = ins->run();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(primary(r.error()), SQLITE_RANGE);
    ins->clearBindings();
    // Binding an unknown name fails the same way, and the message names that parameter.
    ins->bindText(QStringLiteral("nosuch"), QStringLiteral("y"));
    r = ins->run();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(primary(r.error()), SQLITE_RANGE);
    EXPECT_TRUE(r.error().message.contains(QStringLiteral("nosuch")));

    // Stepping: a constraint; the message names no bound value.
    ins->clearBindings();
    ins->bindText(QStringLiteral("k"), QStringLiteral("x"));
    // "x" is already in u, so the UNIQUE column rejects it: the primary code is SQLITE_CONSTRAINT,
    // and the full code is the extended SQLITE_CONSTRAINT_UNIQUE.
    r = ins->run();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(primary(r.error()), SQLITE_CONSTRAINT);
    EXPECT_EQ(r.error().code, SQLITE_CONSTRAINT_UNIQUE);
    // The statement is usable again after the failure.
    ins->bindText(QStringLiteral("k"), QStringLiteral("z"));
    EXPECT_TRUE(ins->run().ok());

    // A closed connection.
    db.close();
    EXPECT_FALSE(db.isOpen());
    // After close, execute reports SQLITE_MISUSE, and both the version read and BEGIN fail.
    EXPECT_EQ(primary(db.execute(QStringLiteral("SELECT 1")).error()), SQLITE_MISUSE);
    EXPECT_FALSE(db.userVersion().ok());
    EXPECT_FALSE(SqliteTransaction::begin(db).ok());
}

TEST_F(SqliteTest, OpeningWhatIsNoDatabaseFailsAndLeavesTheFileAlone) {
    const QString junk = dir.filePath(QStringLiteral("junk.sqlite"));
    // One 52-byte line is repeated 100 times, giving 5,200 bytes that must still be intact after
    // the failed open.
    const QByteArray junkBytes =
        QByteArray("this is not a database, just text that must survive\n").repeated(100);
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junkBytes);
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    // A missing parent folder, a folder in place of a file, and the empty path cannot be opened at
    // all. The text file opens, but is found not to be a database.
    const struct {
        QString path;
        int code;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing/dir/x.sqlite")), SQLITE_CANTOPEN},
        {dir.filePath(QStringLiteral("folder")), SQLITE_CANTOPEN},
        {junk, SQLITE_NOTADB},
        {QString(), SQLITE_CANTOPEN},
    };
    for (const auto& c : cases) {
        auto db = SqliteDatabase::open(c.path);
        ASSERT_FALSE(db.ok()) << c.path.toStdString();
        EXPECT_EQ(primary(db.error()), c.code)
            << c.path.toStdString() << " " << db.error().message.toStdString();
    }
    // The failed open must leave the junk file exactly as it was, byte for byte.
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junkBytes);
}

// A read-only connection reads what another connection committed, writes
// nothing, and never makes a file (or its journal) where there was none.
TEST_F(SqliteTest, ReadOnlyOpensOnlyAnExistingFileAndNeverWritesIt) {
    const SqliteDatabase::Options readOnly{.readOnly = true};
    // Opening read-only must fail both for a missing file and for a file inside a missing folder.
    for (const QString& missing : {path(), dir.filePath(QStringLiteral("gone/cacheRoleDB.sqlite"))}) {
        auto db = SqliteDatabase::open(missing, readOnly);
        ASSERT_FALSE(db.ok()) << missing.toStdString();
        EXPECT_EQ(primary(db.error()), SQLITE_CANTOPEN);
    }
    // The temporary folder is still empty: no database, journal or folder was created.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    auto writer = open();
    ASSERT_TRUE(writer.execute(kCreate).ok());
    insertNames(writer, {QStringLiteral("saber")});
    auto reader = SqliteDatabase::open(path(), readOnly);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(search(*reader, QStringLiteral("sab")), QStringList{QStringLiteral("saber")});
    // The second insert uses prefix s so its id differs; the reader, still open, sees the new row
    // without reopening.
    insertNames(writer, {QStringLiteral("sabre")}, QStringLiteral("s"));
    EXPECT_EQ(search(*reader, QStringLiteral("sab")),
              (QStringList{QStringLiteral("saber"), QStringLiteral("sabre")}));
    const auto write = reader->execute(QStringLiteral("DELETE FROM cacherole"));
    ASSERT_FALSE(write.ok());
    // A write through the read-only connection fails with SQLITE_READONLY, and both rows remain.
    EXPECT_EQ(primary(write.error()), SQLITE_READONLY);
    EXPECT_EQ(search(writer, QStringLiteral("sab")).size(), 2);
}

// A kept connection can tell that its file was deleted or renamed away, even
// when a new database stands at the same path.
TEST_F(SqliteTest, KnowsWhenItsFileWasDeletedOrRenamed) {
    const QString path = dir.filePath(QStringLiteral("kept.sqlite"));
    // The loop runs once deleting the file and once renaming it away, reusing the same path each
    // time.
    for (const bool rename : {false, true}) {
        auto db = SqliteDatabase::open(path);
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS t (x)")).ok());
        EXPECT_FALSE(db->fileHasMoved());
        if (rename)
            ASSERT_TRUE(QFile::rename(path, dir.filePath(QStringLiteral("moved.sqlite"))));
        else
            ASSERT_TRUE(QFile::remove(path));
        // A new database at the old path must not make the kept connection treat its file as back
        // in place.
        auto other = SqliteDatabase::open(path);
        ASSERT_TRUE(other.ok());
        EXPECT_TRUE(db->fileHasMoved()) << rename;
        EXPECT_FALSE(other->fileHasMoved()) << rename;
        db->close();
        // A closed connection also reports that its file has moved.
        EXPECT_TRUE(db->fileHasMoved());
        // The new file is removed so that the next pass starts with the path free.
        ASSERT_TRUE(QFile::remove(path));
    }
}

TEST_F(SqliteTest, StatementsAndTransactionsOutliveTheirDatabaseObject) {
    // Both are optionals so they can outlive db's scope and be destroyed afterwards, one at a
    // time.
    std::optional<SqliteStatement> st;
    std::optional<SqliteTransaction> tx;
    {
        auto db = open();
        ASSERT_TRUE(db.execute(kCreate).ok());
        insertNames(db, {QStringLiteral("one"), QStringLiteral("two")});
        // The transaction and statement come from db, which is destroyed at the closing brace;
        // both must keep working afterwards.
        tx.emplace(SqliteTransaction::begin(db).value());
        st.emplace(db.prepare(QStringLiteral("SELECT name FROM cacherole ORDER BY name")).value());
    }
    ASSERT_TRUE(st->step().value());
    EXPECT_EQ(st->text(0), QStringLiteral("one"));
    {
        // The guard resets the statement when its scope ends, so hasRow is false afterwards and
        // the next step starts again at the first row.
        SqliteStatement::ResetGuard guard(*st);
        ASSERT_TRUE(st->step().value());
        EXPECT_TRUE(st->hasRow());
    }
    EXPECT_FALSE(st->hasRow());
    ASSERT_TRUE(st->step().value());  // from the start again
    EXPECT_EQ(st->text(0), QStringLiteral("one"));
    // Commit still succeeds through the transaction after the database object is gone.
    EXPECT_TRUE(tx->commit().ok());
    st.reset();
    tx.reset();
}

// A bulk insert on a background thread (its own connection, one transaction)
// while the main thread keeps searching with a fresh connection each time:
// every search succeeds and sees exactly the committed rows - the seed before
// the commit, everything after - never an empty or partial answer.
TEST_F(SqliteTest, SearchesDuringABackgroundBulkInsertSeeTheCommittedRows) {
    constexpr int kSeed = 50;
    constexpr int kBulk = 5000;
    constexpr int kSearchesWhileOpen = 25;
    {
        auto db = open();
        ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE IF EXISTS cacherole")).ok());
        ASSERT_TRUE(db.execute(kCreate).ok());
        auto tx = SqliteTransaction::begin(db, SqliteTransaction::Mode::Immediate);
        ASSERT_TRUE(tx.ok());
        QStringList seed;
        for (int i = 0; i < kSeed; ++i) seed << QStringLiteral("seed role %1").arg(i);
        insertNames(db, seed, QStringLiteral("s"));
        ASSERT_TRUE(tx->commit().ok());
    }

    // The writer waits on searchesStarted so that its insert begins only after the searching loop
    // is running.
    std::atomic<int> searchesStarted{0};
    std::atomic<int> searchesSinceInserted{-1};  // -1 until the rows are in, uncommitted
    std::atomic<bool> writerDone{false};
    QString writerError;

    std::thread writer([&] {
        // fail records the message and releases the main loop: setting the count to its goal and
        // setting writerDone end both waits.
        auto fail = [&](const Error& e) {
            writerError = e.message;
            searchesSinceInserted = kSearchesWhileOpen;
            writerDone = true;
        };
        while (searchesStarted.load() == 0) std::this_thread::yield();
        auto db = SqliteDatabase::open(path());
        if (!db) return fail(db.error());
        auto tx = SqliteTransaction::begin(*db, SqliteTransaction::Mode::Immediate);
        if (!tx) return fail(tx.error());
        auto st = db->prepare(kInsert);
        if (!st) return fail(st.error());
        for (int i = 0; i < kBulk; ++i) {
            const QString id = QStringLiteral("b%1").arg(i);
            st->bindText(1, id)
                .bindText(2, QStringLiteral("3"))
                .bindText(3, QString())
                .bindText(4, QStringLiteral("bulk role %1").arg(i));
            if (auto r = st->run(); !r) return fail(r.error());
        }
        // Hold the write transaction open until the searcher has run against it.
        searchesSinceInserted = 0;
        while (searchesSinceInserted.load() < kSearchesWhileOpen) std::this_thread::yield();
        if (auto r = tx->commit(); !r) return fail(r.error());
        writerDone = true;
    });

    int searches = 0, failures = 0, wrongCounts = 0, fullAnswers = 0;
    bool sawFull = false, lostRowsAfterFull = false;
    // Every seed and bulk name contains "role", so a correct answer is either 50 rows (the seed
    // before the commit) or 5,050 rows (after it).
    const auto searchOnce = [&] {
        ++searches;
        auto db = SqliteDatabase::open(path());
        // Opening and preparing a new connection is part of each search, so failures there count
        // as failures too.
        if (!db) return ++failures, void();
        auto st = db->prepare(kSearch);
        if (!st) return ++failures, void();
        st->bindText(1, sqlite::containsPattern(QStringLiteral("role")));
        int n = 0;
        for (;;) {
            auto row = st->step();
            if (!row) return ++failures, void();
            if (!*row) break;
            ++n;
        }
        if (n == kSeed + kBulk) {
            ++fullAnswers;
            sawFull = true;
        } else if (n == kSeed) {
            // A seed-only answer after a full one would mean committed rows were lost.
            if (sawFull) lostRowsAfterFull = true;
        } else {
            ++wrongCounts;
        }
    };
    // Searches run until the writer is done. Once the rows are inserted, each finished search
    // advances the count the writer waits on before it commits.
    while (!writerDone.load()) {
        searchesStarted.fetch_add(1);
        searchOnce();
        if (searchesSinceInserted.load() >= 0) searchesSinceInserted.fetch_add(1);
    }
    writer.join();
    // A last search runs after the join, when the commit has finished, so at least one full answer
    // is expected.
    searchOnce();

    EXPECT_TRUE(writerError.isEmpty()) << writerError.toStdString();
    // More than 25 searches shows that searching went on while the write transaction was held
    // open.
    EXPECT_GT(searches, kSearchesWhileOpen);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(wrongCounts, 0);
    EXPECT_FALSE(lostRowsAfterFull);
    EXPECT_GE(fullAnswers, 1);
}

}  // namespace
