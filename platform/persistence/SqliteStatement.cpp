/*
 * Wraps one sqlite3_stmt so it can be bound, stepped as a cursor and read column by column. db_
 * shares ownership of the connection so it outlives the statement, and finalize() releases the
 * statement before that reference. Bind failures are not returned where they happen: checkBind
 * keeps the first one in bindError_, and step() hands it back before SQLite runs anything, so a
 * chain of binds needs one check. Reads go through readable(), which needs a live statement, a
 * current row from step() and an in-range index; otherwise they give null values.
 */
#include "platform/persistence/SqliteStatement.h"

#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/SqliteError.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(std::shared_ptr<sqlite3> db, sqlite3_stmt* statement)
    : db_(std::move(db)), statement_(statement) {}

// The source is left with no statement and no row, so its destructor finalizes nothing; the
// column-name cache moves with the statement it describes.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::move(other.db_)),
      statement_(std::exchange(other.statement_, nullptr)),
      hasRow_(std::exchange(other.hasRow_, false)),
      bindError_(std::move(other.bindError_)),
      columns_(std::move(other.columns_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is finalized before the other's is taken over, so it is not
        // leaked.
        finalize();
        db_ = std::move(other.db_);
        statement_ = std::exchange(other.statement_, nullptr);
        hasRow_ = std::exchange(other.hasRow_, false);
        bindError_ = std::move(other.bindError_);
        columns_ = std::move(other.columns_);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    finalize();
}

void SqliteStatement::finalize() {
    // Before the connection reference goes: the last statement may close it.
    if (statement_) sqlite3_finalize(statement_);
    // Cleared so a second call, such as the destructor after an earlier finalize, does nothing.
    statement_ = nullptr;
    hasRow_ = false;
    db_.reset();
}

// ---- binding

int SqliteStatement::parameterIndex(const QString& name) {
    // 0 is SQLite's answer for no such parameter, so a missing statement or an empty name reads as
    // unknown. A name with a prefix is looked up as written. A bare name tries ':', '@' and '$' in
    // that order and the first hit wins, e.g. "id" finds ":id" before "$id".
    if (!statement_ || name.isEmpty()) return 0;
    const QChar first = name.front();
    if (first == u':' || first == u'@' || first == u'$')
        return sqlite3_bind_parameter_index(statement_, name.toUtf8().constData());
    const QByteArray bare = name.toUtf8();
    for (const char prefix : {':', '@', '$'}) {
        const int index = sqlite3_bind_parameter_index(statement_, (prefix + bare).constData());
        if (index > 0) return index;
    }
    return 0;
}

SqliteStatement& SqliteStatement::checkBind(int rc, int index) {
    // Only the first failure is kept, so a later bad bind cannot hide it; the call still returns
    // *this for chaining.
    if (rc != SQLITE_OK && !bindError_) {
        bindError_ = sqlite::makeError(statement_ ? sqlite3_db_handle(statement_) : nullptr, rc,
                                       QStringLiteral("bind parameter %1").arg(index));
    }
    return *this;
}

// An unknown name is reported like SQLite reports a bad index.
#define ZEPH_BIND_BY_NAME(call)                                                     \
    const int index = parameterIndex(name);                                         \
    if (index == 0) {                                                               \
        if (!bindError_)                                                            \
            bindError_ = Error(SqliteDatabase::errorDomain(), SQLITE_RANGE,         \
                               QStringLiteral("bind: no parameter named ") + name); \
        return *this;                                                               \
    }                                                                               \
    return call

SqliteStatement& SqliteStatement::bindText(int index, const QString& value) {
    // With no statement the bind is recorded as misuse, to surface at the next step().
    if (!statement_) return checkBind(SQLITE_MISUSE, index);
    if (value.isNull()) return bindNull(index);
    // An empty string still gives a non-null pointer of size 0, so it binds '' rather than NULL.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when this
    // call returns.
    const QByteArray utf8 = value.toUtf8();
    return checkBind(sqlite3_bind_text64(statement_, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8),
                     index);
}

// An unknown name is kept as an SQLITE_RANGE bind error and nothing is bound.
SqliteStatement& SqliteStatement::bindText(const QString& name, const QString& value) {
    ZEPH_BIND_BY_NAME(bindText(index, value));
}

SqliteStatement& SqliteStatement::bindInt64(int index, qint64 value) {
    if (!statement_) return checkBind(SQLITE_MISUSE, index);
    return checkBind(sqlite3_bind_int64(statement_, index, value), index);
}

SqliteStatement& SqliteStatement::bindInt64(const QString& name, qint64 value) {
    ZEPH_BIND_BY_NAME(bindInt64(index, value));
}

SqliteStatement& SqliteStatement::bindDouble(int index, double value) {
    if (!statement_) return checkBind(SQLITE_MISUSE, index);
    return checkBind(sqlite3_bind_double(statement_, index, value), index);
}

SqliteStatement& SqliteStatement::bindDouble(const QString& name, double value) {
    ZEPH_BIND_BY_NAME(bindDouble(index, value));
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    if (!statement_) return checkBind(SQLITE_MISUSE, index);
    return checkBind(sqlite3_bind_null(statement_, index), index);
}

SqliteStatement& SqliteStatement::bindNull(const QString& name) {
    ZEPH_BIND_BY_NAME(bindNull(index));
}

SqliteStatement& SqliteStatement::bindBlob(int index, const QByteArray& value) {
    if (!statement_) return checkBind(SQLITE_MISUSE, index);
    if (value.isNull()) return bindNull(index);
    // A null data pointer would bind NULL; an empty blob is a zero-length blob.
    if (value.isEmpty()) return checkBind(sqlite3_bind_zeroblob(statement_, index, 0), index);
    return checkBind(sqlite3_bind_blob64(statement_, index, value.constData(), sqlite3_uint64(value.size()),
                                         SQLITE_TRANSIENT),
                     index);
}

SqliteStatement& SqliteStatement::bindBlob(const QString& name, const QByteArray& value) {
    ZEPH_BIND_BY_NAME(bindBlob(index, value));
}

#undef ZEPH_BIND_BY_NAME

int SqliteStatement::parameterCount() const {
    return statement_ ? sqlite3_bind_parameter_count(statement_) : 0;
}

void SqliteStatement::clearBindings() {
    if (statement_) sqlite3_clear_bindings(statement_);
    // reset() and run() leave bindError_ alone, so every later step() keeps reporting a failed
    // bind until it is cleared here.
    bindError_.reset();
}

// ---- running

Result<bool> SqliteStatement::step() {
    if (!statement_)
        return Error(SqliteDatabase::errorDomain(), SQLITE_MISUSE, QStringLiteral("step: no statement"));
    // A statement whose binds failed is never run.
    if (bindError_) return *bindError_;
    const int rc = sqlite3_step(statement_);
    // hasRow_ follows each step, so columns are readable only while the last step gave SQLITE_ROW.
    if (rc == SQLITE_ROW) {
        hasRow_ = true;
        return true;
    }
    hasRow_ = false;
    if (rc == SQLITE_DONE) return false;
    // Reset so the statement holds no lock or snapshot after a failure; the
    // error is read first since reset repeats it.
    Error error = sqlite::makeError(sqlite3_db_handle(statement_), rc, QStringLiteral("step"));
    sqlite3_reset(statement_);
    return error;
}

Result<> SqliteStatement::run() {
    // A statement left part-way by earlier step() calls runs from its start, not from its current
    // row.
    reset();
    for (;;) {
        auto r = step();
        // On failure step() has already reset the statement.
        if (!r) return r.error();
        if (!*r) break;
    }
    // Leaves the statement ready to run again with the same bindings.
    reset();
    return {};
}

void SqliteStatement::reset() {
    if (statement_) sqlite3_reset(statement_);
    hasRow_ = false;
}

// ---- reading

int SqliteStatement::columnCount() const {
    return statement_ ? sqlite3_column_count(statement_) : 0;
}

QString SqliteStatement::columnName(int index) const {
    if (!statement_ || index < 0 || index >= columnCount()) return {};
    return QString::fromUtf8(sqlite3_column_name(statement_, index));
}

int SqliteStatement::columnIndex(const QString& name) const {
    // The lowercased name-to-index map is built on the first lookup and kept for the statement's
    // life; no current row is needed. Only absent keys are inserted, so the first column of a name
    // wins: for columns "Id" and "id", a lookup of "ID" gives 0.
    if (!columns_) {
        columns_.emplace();
        const int count = columnCount();
        for (int i = 0; i < count; ++i) {
            const QString key = columnName(i).toLower();
            if (!columns_->contains(key)) columns_->insert(key, i);
        }
    }
    return columns_->value(name.toLower(), -1);
}

bool SqliteStatement::readable(int index) const {
    // Every read by index goes through this check; the -1 that columnIndex() gives for an unknown
    // name fails it too.
    return statement_ && hasRow_ && index >= 0 && index < sqlite3_column_count(statement_);
}

SqliteStatement::Type SqliteStatement::columnType(int index) const {
    if (!readable(index)) return Type::Null;
    switch (sqlite3_column_type(statement_, index)) {
        case SQLITE_INTEGER:
            return Type::Integer;
        case SQLITE_FLOAT:
            return Type::Real;
        case SQLITE_TEXT:
            return Type::Text;
        case SQLITE_BLOB:
            return Type::Blob;
        default:
            return Type::Null;
    }
}

bool SqliteStatement::isNull(int index) const {
    return columnType(index) == Type::Null;
}

QString SqliteStatement::text(int index) const {
    // A NULL column gives a null QString.
    if (!readable(index) || sqlite3_column_type(statement_, index) == SQLITE_NULL) return {};
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
    // The byte count is taken after the text call, so it measures the UTF-8 form just fetched.
    const int size = sqlite3_column_bytes(statement_, index);
    // Not null: an empty text stays "" rather than absent.
    QString out = data ? QString::fromUtf8(data, size) : QString();
    // A non-NULL column never reads as a null QString, even when SQLite hands back no pointer.
    return out.isNull() ? QStringLiteral("") : out;
}

qint64 SqliteStatement::int64(int index) const {
    // A NULL column reads as 0 by SQLite's conversion; an unreadable one is 0 here.
    return readable(index) ? sqlite3_column_int64(statement_, index) : 0;
}

double SqliteStatement::real(int index) const {
    return readable(index) ? sqlite3_column_double(statement_, index) : 0.0;
}

QByteArray SqliteStatement::blob(int index) const {
    if (!readable(index) || sqlite3_column_type(statement_, index) == SQLITE_NULL) return {};
    const void* data = sqlite3_column_blob(statement_, index);
    const int size = sqlite3_column_bytes(statement_, index);
    // A zero-length blob may come back as a null pointer. It reads as a non-null empty array,
    // while a NULL column reads as a null one.
    return data ? QByteArray(static_cast<const char*>(data), size) : QByteArray("");
}

SqliteStatement::Type SqliteStatement::columnType(const QString& name) const {
    // An unknown name maps to -1, which readable() rejects, so it gives the same null values as a
    // bad index.
    return columnType(columnIndex(name));
}
bool SqliteStatement::isNull(const QString& name) const {
    return isNull(columnIndex(name));
}
QString SqliteStatement::text(const QString& name) const {
    return text(columnIndex(name));
}
qint64 SqliteStatement::int64(const QString& name) const {
    return int64(columnIndex(name));
}
double SqliteStatement::real(const QString& name) const {
    return real(columnIndex(name));
}
QByteArray SqliteStatement::blob(const QString& name) const {
    return blob(columnIndex(name));
}
