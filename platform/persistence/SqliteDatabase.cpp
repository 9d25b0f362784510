#include "platform/persistence/SqliteDatabase.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/SqliteError.h"

#include <sqlite3.h>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

Error sqlite::makeError(sqlite3* db, int rc, const QString& what) {
    // The handle's message belongs to its last call; when rc came from elsewhere
    // (or there is no handle) SQLite's generic text for the code is used.
    const bool fromHandle = db && sqlite3_extended_errcode(db) == rc;
    const char* message = fromHandle ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return Error(SqliteDatabase::errorDomain(), rc, what + QStringLiteral(": ") + QString::fromUtf8(message));
}

QString SqliteDatabase::errorDomain() {
    return QStringLiteral("SQLite");
}

Error SqliteDatabase::closedError() {
    return Error(errorDomain(), SQLITE_MISUSE, QStringLiteral("the connection is closed"));
}

SqliteDatabase::SqliteDatabase(std::shared_ptr<sqlite3> db, QString path, int busyTimeoutMs)
    : db_(std::move(db)), path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {}

SqliteDatabase::~SqliteDatabase() = default;

Result<SqliteDatabase> SqliteDatabase::open(const QString& path) {
    return open(path, Options{});
}

Result<SqliteDatabase> SqliteDatabase::open(const QString& path, const Options& options) {
    if (path.isEmpty())
        return Error(errorDomain(), SQLITE_CANTOPEN, QStringLiteral("open: no database path"));

    sqlite3* raw = nullptr;
    // Full mutex: one thread at a time is the rule, this only keeps a breach of
    // it from corrupting memory.
    const int access = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int flags = access | SQLITE_OPEN_FULLMUTEX;
    // Owner-only before SQLite touches it: journal and write-ahead files it
    // makes take the database file's mode. Files that already exist keep
    // theirs when opened, so one an older build left open to all is closed
    // here, with whatever journal, write-ahead or shared-memory file lies
    // beside it. An empty file is an empty database.
    const bool onDisk = path != QLatin1String(":memory:") && !path.startsWith(QLatin1String("file:"));
    if (onDisk) {
        if (!options.readOnly && !QFileInfo::exists(path)) {
            QFile make(path);
            if (make.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                make.close();
        }
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            const QString file = path + QLatin1String(suffix);
            if (QFileInfo::exists(file)) atomic_file::makePrivate(file);
        }
    }
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    // close_v2: statements still alive keep the connection until they end.
    std::shared_ptr<sqlite3> db(raw, [](sqlite3* h) { sqlite3_close_v2(h); });
    if (rc != SQLITE_OK) {
        if (raw) sqlite3_extended_result_codes(raw, 1);
        return sqlite::makeError(raw, raw ? sqlite3_extended_errcode(raw) : rc,
                                 QStringLiteral("open ") + path);
    }
    sqlite3_extended_result_codes(raw, 1);

    SqliteDatabase database(std::move(db), path, options.busyTimeoutMs);
    if (auto r = database.setBusyTimeout(options.busyTimeoutMs); !r) return r.error();
    if (options.wal && !options.readOnly) {
        // Stays set in the file; asking again is cheap. In-memory databases
        // answer "memory", which is fine.
        auto st = database.prepare(QStringLiteral("PRAGMA journal_mode=WAL"));
        if (!st) return st.error();
        if (auto r = st->run(); !r) return r.error();
    }
    qCDebug(logStore) << "sqlite open" << path;
    return database;
}

void SqliteDatabase::close() {
    db_.reset();
}

Result<> SqliteDatabase::execute(const QString& sql) {
    if (!db_) return closedError();
    char* message = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return {};
    QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(message);
    return Error(errorDomain(), sqlite3_extended_errcode(db_.get()), QStringLiteral("execute: ") + text);
}

Result<SqliteStatement> SqliteDatabase::prepare(const QString& sql) {
    if (!db_) return closedError();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), utf8.constData(), int(utf8.size()) + 1, &statement, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return sqlite::makeError(db_.get(), rc, QStringLiteral("prepare"));
    }
    if (!statement) {
        // Blank text or only a comment: nothing would run.
        return Error(errorDomain(), SQLITE_MISUSE, QStringLiteral("prepare: no statement in the text"));
    }
    // A second statement would be silently ignored; refuse it instead. What is
    // left may only be blanks and comments.
    if (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const int nextRc = sqlite3_prepare_v2(db_.get(), tail, -1, &next, nullptr);
        sqlite3_finalize(next);
        if (nextRc != SQLITE_OK || next) {
            sqlite3_finalize(statement);
            return Error(errorDomain(), SQLITE_MISUSE,
                         QStringLiteral("prepare: more than one statement; use execute() for scripts"));
        }
    }
    return SqliteStatement(db_, statement);
}

Result<int> SqliteDatabase::userVersion() {
    auto st = prepare(QStringLiteral("PRAGMA user_version"));
    if (!st) return st.error();
    auto row = st->step();
    if (!row) return row.error();
    return int(st->int64(0));
}

Result<> SqliteDatabase::setUserVersion(int version) {
    // PRAGMA takes no parameters; the number is formatted, never text.
    return execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

Result<> SqliteDatabase::setBusyTimeout(int milliseconds) {
    if (!db_) return closedError();
    const int rc = sqlite3_busy_timeout(db_.get(), milliseconds);
    if (rc != SQLITE_OK) return sqlite::makeError(db_.get(), rc, QStringLiteral("busy timeout"));
    busyTimeoutMs_ = milliseconds < 0 ? 0 : milliseconds;
    return {};
}

Result<QString> SqliteDatabase::journalMode() {
    auto st = prepare(QStringLiteral("PRAGMA journal_mode"));
    if (!st) return st.error();
    auto row = st->step();
    if (!row) return row.error();
    return st->text(0).toLower();
}

qint64 SqliteDatabase::lastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_.get()) : 0;
}

qint64 SqliteDatabase::changes() const {
    return db_ ? sqlite3_changes64(db_.get()) : 0;
}

bool SqliteDatabase::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_.get());
}

bool SqliteDatabase::fileHasMoved() const {
    if (!db_) return true;
    int moved = 0;
    if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return true;
    return moved != 0;
}
