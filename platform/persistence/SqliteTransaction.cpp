/*
 * Opens an SQLite transaction with BEGIN in the chosen mode and ends it with COMMIT or ROLLBACK.
 * active_ is true only between a successful begin and a commit or rollback. The destructor and
 * move-assignment roll back whatever is still active. After a failure the code asks
 * sqlite3_get_autocommit whether SQLite still has a transaction open, rather than assuming.
 */
#include "platform/persistence/SqliteTransaction.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/SqliteError.h"

#include <sqlite3.h>

namespace {

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

Result<SqliteTransaction> SqliteTransaction::begin(SqliteDatabase& db, Mode mode) {
    if (!db.db_) return SqliteDatabase::closedError();
    const char* sql = mode == Mode::Immediate   ? "BEGIN IMMEDIATE"
                      : mode == Mode::Exclusive ? "BEGIN EXCLUSIVE"
                                                : "BEGIN DEFERRED";
    const int rc = exec(db.db_.get(), sql);
    if (rc != SQLITE_OK) return sqlite::makeError(db.db_.get(), rc, QStringLiteral("begin transaction"));
    // The shared connection stays open until the transaction is gone.
    return SqliteTransaction(db.db_);
}

// The source is marked inactive so its destructor does not roll back the transaction it handed
// over.
SqliteTransaction::SqliteTransaction(SqliteTransaction&& other) noexcept
    : db_(std::move(other.db_)), active_(std::exchange(other.active_, false)) {}

SqliteTransaction& SqliteTransaction::operator=(SqliteTransaction&& other) noexcept {
    if (this != &other) {
        rollbackQuietly();
        db_ = std::move(other.db_);
        active_ = std::exchange(other.active_, false);
    }
    return *this;
}

SqliteTransaction::~SqliteTransaction() {
    rollbackQuietly();
}

void SqliteTransaction::rollbackQuietly() {
    if (!active_) return;
    if (auto r = rollback(); !r) qCWarning(logStore) << "sqlite rollback failed:" << r.error();
}

Result<> SqliteTransaction::commit() {
    if (!active_ || !db_)
        return Error(SqliteDatabase::errorDomain(), SQLITE_MISUSE,
                     QStringLiteral("commit: no open transaction"));
    const int rc = exec(db_.get(), "COMMIT");
    if (rc == SQLITE_OK) {
        active_ = false;
        return {};
    }
    Error error = sqlite::makeError(db_.get(), rc, QStringLiteral("commit"));
    // SQLite may already have rolled back (an I/O error, a full disk).
    if (sqlite3_get_autocommit(db_.get())) active_ = false;
    return error;
}

Result<> SqliteTransaction::rollback() {
    if (!active_ || !db_)
        return Error(SqliteDatabase::errorDomain(), SQLITE_MISUSE,
                     QStringLiteral("rollback: no open transaction"));
    // Cleared before the ROLLBACK so a failed one is not tried again by the destructor.
    active_ = false;
    // Already rolled back by SQLite after an error: nothing left to undo.
    if (sqlite3_get_autocommit(db_.get())) return {};
    const int rc = exec(db_.get(), "ROLLBACK");
    if (rc != SQLITE_OK) return sqlite::makeError(db_.get(), rc, QStringLiteral("rollback"));
    return {};
}
