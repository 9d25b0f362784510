#pragma once

#include "platform/foundation/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement, finalized when it goes away. Made by
// SqliteDatabase::prepare(); keeps its connection alive while it lives and, like
// it, is used by one thread at a time.
//
// Parameters are bound by 1-based index or by name (":name", "@name", "$name",
// or the bare name). A bind that fails (bad index, unknown name) is kept and
// reported by the next step() or run(), so binds can be chained.
//
// After step() answers true the statement is a cursor on that row: columns are
// read by 0-based index or by name (case-insensitive, the first column of that
// name wins). Reading with no current row, a bad index or an unknown name gives
// a null value (null QString, 0, empty QByteArray).
class SqliteStatement {
public:
    enum class Type { Integer, Real, Text, Blob, Null };

    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // A null QString or a null QByteArray binds NULL; an empty one binds ''.
    SqliteStatement& bindText(int index, const QString& value);
    SqliteStatement& bindText(const QString& name, const QString& value);
    SqliteStatement& bindInt64(int index, qint64 value);
    SqliteStatement& bindInt64(const QString& name, qint64 value);
    SqliteStatement& bindDouble(int index, double value);
    SqliteStatement& bindDouble(const QString& name, double value);
    SqliteStatement& bindNull(int index);
    SqliteStatement& bindNull(const QString& name);
    SqliteStatement& bindBlob(int index, const QByteArray& value);
    SqliteStatement& bindBlob(const QString& name, const QByteArray& value);
    int parameterCount() const;
    // Sets every parameter back to NULL and forgets a failed bind.
    void clearBindings();

    // true: a row is ready to read; false: the statement has finished.
    Result<bool> step();
    // Runs the statement from the start to its end (rows are skipped), keeping
    // the bindings, so an INSERT can be bound and run again and again.
    Result<> run();
    // Back to the start, bindings kept. Releases the read snapshot of an
    // unfinished SELECT.
    void reset();

    bool hasRow() const { return hasRow_; }
    int columnCount() const;
    QString columnName(int index) const;
    // -1 when there is no such column.
    int columnIndex(const QString& name) const;

    Type columnType(int index) const;
    Type columnType(const QString& name) const;
    bool isNull(int index) const;
    bool isNull(const QString& name) const;
    // Numbers read as their decimal text.
    QString text(int index) const;
    QString text(const QString& name) const;
    qint64 int64(int index) const;
    qint64 int64(const QString& name) const;
    double real(int index) const;
    double real(const QString& name) const;
    QByteArray blob(int index) const;
    QByteArray blob(const QString& name) const;

    // Resets the statement when the scope ends, whichever way it ends.
    class ResetGuard {
    public:
        explicit ResetGuard(SqliteStatement& statement) : statement_(statement) {}
        ~ResetGuard() { statement_.reset(); }
        ResetGuard(const ResetGuard&) = delete;
        ResetGuard& operator=(const ResetGuard&) = delete;

    private:
        SqliteStatement& statement_;
    };

private:
    friend class SqliteDatabase;
    SqliteStatement(std::shared_ptr<sqlite3> db, sqlite3_stmt* statement);

    int parameterIndex(const QString& name);
    bool readable(int index) const;
    SqliteStatement& checkBind(int rc, int index);
    void finalize();

    std::shared_ptr<sqlite3> db_;
    sqlite3_stmt* statement_ = nullptr;
    bool hasRow_ = false;
    std::optional<Error> bindError_;
    mutable std::optional<QHash<QString, int>> columns_;
};
