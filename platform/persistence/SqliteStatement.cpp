#include "platform/persistence/SqliteStatement.h"

#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/SqliteError.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(std::shared_ptr<sqlite3> db, sqlite3_stmt* statement)
    : m_db(std::move(db)), m_statement(statement) {}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(std::move(other.m_db)),
      m_statement(std::exchange(other.m_statement, nullptr)),
      m_hasRow(std::exchange(other.m_hasRow, false)),
      m_bindError(std::move(other.m_bindError)),
      m_columns(std::move(other.m_columns)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        finalize();
        m_db = std::move(other.m_db);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_hasRow = std::exchange(other.m_hasRow, false);
        m_bindError = std::move(other.m_bindError);
        m_columns = std::move(other.m_columns);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() { finalize(); }

void SqliteStatement::finalize() {
    // Before the connection reference goes: the last statement may close it.
    if (m_statement) sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_hasRow = false;
    m_db.reset();
}

// ---- binding

int SqliteStatement::parameterIndex(const QString& name) {
    if (!m_statement || name.isEmpty()) return 0;
    const QChar first = name.front();
    if (first == u':' || first == u'@' || first == u'$')
        return sqlite3_bind_parameter_index(m_statement, name.toUtf8().constData());
    const QByteArray bare = name.toUtf8();
    for (const char prefix : {':', '@', '$'}) {
        const int index = sqlite3_bind_parameter_index(m_statement, (prefix + bare).constData());
        if (index > 0) return index;
    }
    return 0;
}

SqliteStatement& SqliteStatement::checkBind(int rc, int index) {
    if (rc != SQLITE_OK && !m_bindError) {
        m_bindError = sqlite::makeError(m_statement ? sqlite3_db_handle(m_statement) : nullptr, rc,
                                        QStringLiteral("bind parameter %1").arg(index));
    }
    return *this;
}

// An unknown name is reported like SQLite reports a bad index.
#define ZEPH_BIND_BY_NAME(call)                                                                        \
    const int index = parameterIndex(name);                                                            \
    if (index == 0) {                                                                                  \
        if (!m_bindError)                                                                              \
            m_bindError = Error(SqliteDatabase::errorDomain(), SQLITE_RANGE,                           \
                                QStringLiteral("bind: no parameter named ") + name);                   \
        return *this;                                                                                  \
    }                                                                                                  \
    return call

SqliteStatement& SqliteStatement::bindText(int index, const QString& value) {
    if (!m_statement) return checkBind(SQLITE_MISUSE, index);
    if (value.isNull()) return bindNull(index);
    const QByteArray utf8 = value.toUtf8();
    return checkBind(sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8),
                     index);
}

SqliteStatement& SqliteStatement::bindText(const QString& name, const QString& value) {
    ZEPH_BIND_BY_NAME(bindText(index, value));
}

SqliteStatement& SqliteStatement::bindInt64(int index, qint64 value) {
    if (!m_statement) return checkBind(SQLITE_MISUSE, index);
    return checkBind(sqlite3_bind_int64(m_statement, index, value), index);
}

SqliteStatement& SqliteStatement::bindInt64(const QString& name, qint64 value) {
    ZEPH_BIND_BY_NAME(bindInt64(index, value));
}

SqliteStatement& SqliteStatement::bindDouble(int index, double value) {
    if (!m_statement) return checkBind(SQLITE_MISUSE, index);
    return checkBind(sqlite3_bind_double(m_statement, index, value), index);
}

SqliteStatement& SqliteStatement::bindDouble(const QString& name, double value) {
    ZEPH_BIND_BY_NAME(bindDouble(index, value));
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    if (!m_statement) return checkBind(SQLITE_MISUSE, index);
    return checkBind(sqlite3_bind_null(m_statement, index), index);
}

SqliteStatement& SqliteStatement::bindNull(const QString& name) { ZEPH_BIND_BY_NAME(bindNull(index)); }

SqliteStatement& SqliteStatement::bindBlob(int index, const QByteArray& value) {
    if (!m_statement) return checkBind(SQLITE_MISUSE, index);
    if (value.isNull()) return bindNull(index);
    // A null data pointer would bind NULL; an empty blob is a zero-length blob.
    if (value.isEmpty()) return checkBind(sqlite3_bind_zeroblob(m_statement, index, 0), index);
    return checkBind(
        sqlite3_bind_blob64(m_statement, index, value.constData(), sqlite3_uint64(value.size()), SQLITE_TRANSIENT),
        index);
}

SqliteStatement& SqliteStatement::bindBlob(const QString& name, const QByteArray& value) {
    ZEPH_BIND_BY_NAME(bindBlob(index, value));
}

#undef ZEPH_BIND_BY_NAME

int SqliteStatement::parameterCount() const { return m_statement ? sqlite3_bind_parameter_count(m_statement) : 0; }

void SqliteStatement::clearBindings() {
    if (m_statement) sqlite3_clear_bindings(m_statement);
    m_bindError.reset();
}

// ---- running

Result<bool> SqliteStatement::step() {
    if (!m_statement) return Error(SqliteDatabase::errorDomain(), SQLITE_MISUSE, QStringLiteral("step: no statement"));
    if (m_bindError) return *m_bindError;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        m_hasRow = true;
        return true;
    }
    m_hasRow = false;
    if (rc == SQLITE_DONE) return false;
    // Reset so the statement holds no lock or snapshot after a failure; the
    // error is read first since reset repeats it.
    Error error = sqlite::makeError(sqlite3_db_handle(m_statement), rc, QStringLiteral("step"));
    sqlite3_reset(m_statement);
    return error;
}

Result<> SqliteStatement::run() {
    reset();
    for (;;) {
        auto r = step();
        if (!r) return r.error();
        if (!*r) break;
    }
    reset();
    return {};
}

void SqliteStatement::reset() {
    if (m_statement) sqlite3_reset(m_statement);
    m_hasRow = false;
}

// ---- reading

int SqliteStatement::columnCount() const { return m_statement ? sqlite3_column_count(m_statement) : 0; }

QString SqliteStatement::columnName(int index) const {
    if (!m_statement || index < 0 || index >= columnCount()) return {};
    return QString::fromUtf8(sqlite3_column_name(m_statement, index));
}

int SqliteStatement::columnIndex(const QString& name) const {
    if (!m_columns) {
        m_columns.emplace();
        const int count = columnCount();
        for (int i = 0; i < count; ++i) {
            const QString key = columnName(i).toLower();
            if (!m_columns->contains(key)) m_columns->insert(key, i);
        }
    }
    return m_columns->value(name.toLower(), -1);
}

bool SqliteStatement::readable(int index) const {
    return m_statement && m_hasRow && index >= 0 && index < sqlite3_column_count(m_statement);
}

SqliteStatement::Type SqliteStatement::columnType(int index) const {
    if (!readable(index)) return Type::Null;
    switch (sqlite3_column_type(m_statement, index)) {
    case SQLITE_INTEGER: return Type::Integer;
    case SQLITE_FLOAT: return Type::Real;
    case SQLITE_TEXT: return Type::Text;
    case SQLITE_BLOB: return Type::Blob;
    default: return Type::Null;
    }
}

bool SqliteStatement::isNull(int index) const { return columnType(index) == Type::Null; }

QString SqliteStatement::text(int index) const {
    if (!readable(index) || sqlite3_column_type(m_statement, index) == SQLITE_NULL) return {};
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
    const int size = sqlite3_column_bytes(m_statement, index);
    // Not null: an empty text stays "" rather than absent.
    QString out = data ? QString::fromUtf8(data, size) : QString();
    return out.isNull() ? QStringLiteral("") : out;
}

qint64 SqliteStatement::int64(int index) const {
    return readable(index) ? sqlite3_column_int64(m_statement, index) : 0;
}

double SqliteStatement::real(int index) const { return readable(index) ? sqlite3_column_double(m_statement, index) : 0.0; }

QByteArray SqliteStatement::blob(int index) const {
    if (!readable(index) || sqlite3_column_type(m_statement, index) == SQLITE_NULL) return {};
    const void* data = sqlite3_column_blob(m_statement, index);
    const int size = sqlite3_column_bytes(m_statement, index);
    return data ? QByteArray(static_cast<const char*>(data), size) : QByteArray("");
}

SqliteStatement::Type SqliteStatement::columnType(const QString& name) const { return columnType(columnIndex(name)); }
bool SqliteStatement::isNull(const QString& name) const { return isNull(columnIndex(name)); }
QString SqliteStatement::text(const QString& name) const { return text(columnIndex(name)); }
qint64 SqliteStatement::int64(const QString& name) const { return int64(columnIndex(name)); }
double SqliteStatement::real(const QString& name) const { return real(columnIndex(name)); }
QByteArray SqliteStatement::blob(const QString& name) const { return blob(columnIndex(name)); }
