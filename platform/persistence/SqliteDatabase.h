#pragma once

#include "platform/foundation/Result.h"
#include "platform/persistence/SqliteStatement.h"

#include <QtCore/QString>
#include <memory>

struct sqlite3;

// One SQLite connection. Opening is cheap: open one per operation and let it go
// when the operation ends. A connection (and every statement and transaction
// made from it) is used by one thread at a time; a thread that needs the
// database opens its own connection instead of borrowing another thread's.
//
// Files open in WAL mode with a busy timeout, so a reader on one connection sees
// the last committed rows while another connection writes, and waits briefly
// (rather than failing) when the file is locked.
//
// Failures come back as Error values: domain errorDomain(), code SQLite's
// extended result code (code & 0xff is the primary one), a readable message.
// Messages never hold bound values.
class SqliteDatabase {
public:
    static constexpr int defaultBusyTimeoutMs = 3000;

    struct Options {
        int busyTimeoutMs = defaultBusyTimeoutMs;
        bool wal = true;
        // Opens an existing file only and never writes it: a missing file (or
        // folder) fails with SQLITE_CANTOPEN instead of being created, writes
        // fail with SQLITE_READONLY, and the journal mode stays as the file has it.
        // Its mode is made owner-only all the same, as on every open.
        bool readOnly = false;
    };

    static QString errorDomain();

    // The file is created when missing; its folder must exist. A file that is
    // not a database fails here (in WAL mode) or at its first statement.
    // The file, and its journal, write-ahead and shared-memory files, are
    // owner-only (0600) once opened, whatever mode they had and whatever the
    // umask.
    static Result<SqliteDatabase> open(const QString& path);
    static Result<SqliteDatabase> open(const QString& path, const Options& options);

    SqliteDatabase(SqliteDatabase&&) noexcept = default;
    SqliteDatabase& operator=(SqliteDatabase&&) noexcept = default;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    // Lets go of the connection; statements still alive keep it until they end.
    void close();

    // Runs one or more statements with no parameters (schema, DROP, PRAGMA).
    Result<> execute(const QString& sql);
    Result<SqliteStatement> prepare(const QString& sql);

    // The schema version number kept in the file, for migrations.
    Result<int> userVersion();
    Result<> setUserVersion(int version);

    Result<> setBusyTimeout(int milliseconds);
    int busyTimeout() const { return busyTimeoutMs_; }
    // "wal", "delete", "memory", ... as SQLite names it.
    Result<QString> journalMode();

    qint64 lastInsertRowId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 changes() const;
    bool inTransaction() const;
    // True when the file this connection opened was deleted or renamed since
    // (another file may stand at its path now): a connection kept for reuse
    // must then be opened anew. Also true once closed.
    bool fileHasMoved() const;

private:
    friend class SqliteTransaction;
    SqliteDatabase(std::shared_ptr<sqlite3> db, QString path, int busyTimeoutMs);
    static Error closedError();

    std::shared_ptr<sqlite3> db_;
    QString path_;
    int busyTimeoutMs_ = defaultBusyTimeoutMs;
};
