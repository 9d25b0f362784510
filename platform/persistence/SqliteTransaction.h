#pragma once

#include "platform/foundation/Result.h"

#include <memory>

struct sqlite3;
class SqliteDatabase;

// BEGIN ... COMMIT on one connection; rolled back when it goes away uncommitted
// (an early return, a failed statement). Keeps the connection alive while it
// lives. Use Immediate for a transaction that will write: it takes the write
// lock up front instead of failing half-way when another connection writes.
class SqliteTransaction {
public:
    enum class Mode { Deferred, Immediate, Exclusive };

    static Result<SqliteTransaction> begin(SqliteDatabase& db, Mode mode = Mode::Deferred);

    SqliteTransaction(SqliteTransaction&& other) noexcept;
    SqliteTransaction& operator=(SqliteTransaction&& other) noexcept;
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    ~SqliteTransaction();

    // A failed commit leaves the transaction open when SQLite keeps it open
    // (the destructor then rolls it back).
    Result<> commit();
    Result<> rollback();
    bool isActive() const { return active_; }

private:
    explicit SqliteTransaction(std::shared_ptr<sqlite3> db) : db_(std::move(db)), active_(true) {}
    void rollbackQuietly();

    std::shared_ptr<sqlite3> db_;
    bool active_ = false;
};
