#include "platform/persistence/SqliteTransaction.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/SqliteError.h"

#include <sqlite3.h>

namespace {

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace

Result<SqliteTransaction> SqliteTransaction::begin(SqliteDatabase& db, Mode mode) {
    if (!db.m_db) return SqliteDatabase::closedError();
    const char* sql = mode == Mode::Immediate   ? "BEGIN IMMEDIATE"
                      : mode == Mode::Exclusive ? "BEGIN EXCLUSIVE"
                                                : "BEGIN DEFERRED";
    const int rc = exec(db.m_db.get(), sql);
    if (rc != SQLITE_OK) return sqlite::makeError(db.m_db.get(), rc, QStringLiteral("begin transaction"));
    return SqliteTransaction(db.m_db);
}

SqliteTransaction::SqliteTransaction(SqliteTransaction&& other) noexcept
    : m_db(std::move(other.m_db)), m_active(std::exchange(other.m_active, false)) {}

SqliteTransaction& SqliteTransaction::operator=(SqliteTransaction&& other) noexcept {
    if (this != &other) {
        rollbackQuietly();
        m_db = std::move(other.m_db);
        m_active = std::exchange(other.m_active, false);
    }
    return *this;
}

SqliteTransaction::~SqliteTransaction() { rollbackQuietly(); }

void SqliteTransaction::rollbackQuietly() {
    if (!m_active) return;
    if (auto r = rollback(); !r) qCWarning(logStore) << "sqlite rollback failed:" << r.error();
}

Result<> SqliteTransaction::commit() {
    if (!m_active || !m_db)
        return Error(SqliteDatabase::errorDomain(), SQLITE_MISUSE, QStringLiteral("commit: no open transaction"));
    const int rc = exec(m_db.get(), "COMMIT");
    if (rc == SQLITE_OK) {
        m_active = false;
        return {};
    }
    Error error = sqlite::makeError(m_db.get(), rc, QStringLiteral("commit"));
    // SQLite may already have rolled back (an I/O error, a full disk).
    if (sqlite3_get_autocommit(m_db.get())) m_active = false;
    return error;
}

Result<> SqliteTransaction::rollback() {
    if (!m_active || !m_db)
        return Error(SqliteDatabase::errorDomain(), SQLITE_MISUSE, QStringLiteral("rollback: no open transaction"));
    m_active = false;
    // Already rolled back by SQLite after an error: nothing left to undo.
    if (sqlite3_get_autocommit(m_db.get())) return {};
    const int rc = exec(m_db.get(), "ROLLBACK");
    if (rc != SQLITE_OK) return sqlite::makeError(m_db.get(), rc, QStringLiteral("rollback"));
    return {};
}
