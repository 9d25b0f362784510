/*
 * Implements the table base over a SqliteDatabase connection. Each SQL text is built from the
 * table name, checked as a plain identifier and quoted, from columns looked up in the table's own
 * schema, and from the caller's condition in parentheses; it then runs through prepareBound, which
 * refuses a placeholder count that differs from the values and binds each value after storedValue.
 * Failures return as Result errors, refusals made here carrying code 21; insertWithStatement alone
 * logs and answers -1.
 */
#include "shell/stores/PeakSqlite.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/SqliteStatement.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kMisuse = 21;  // SQLite's code for a statement refused before it ran

// Whether a double names a whole number a qint64 can hold (after truncation).
bool fitsInt64(double value) {
    // The bounds sit just inside the qint64 range, so truncating a passing value cannot overflow;
    // NaN, infinities and 1e19 fail.
    return std::isfinite(value) && value > -9.2e18 && value < 9.2e18;
}

Error refused(const QString& message) {
    // Refusals use the database's own error domain and the misuse code rather than a domain of
    // their own.
    return Error(SqliteDatabase::errorDomain(), kMisuse, message);
}

bool isPlainIdentifier(const QString& name) {
    // Anchored, so the whole name must match: "order_2" passes, while "2nd" and "a-b" fail. The
    // expression is built once, on first use.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

QString quoted(const QString& identifier) {
    // Doubles any embedded quote, as SQL identifier quoting needs: a"b becomes "a""b".
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

void bindValue(SqliteStatement& st, int index, const QVariant& value) {
    // Converted first, so true binds as integer 1 and a date as seconds in a double; an invalid
    // date comes back null and binds NULL.
    const QVariant stored = PeakSqlite::storedValue(value);
    if (!stored.isValid() || stored.isNull()) {
        st.bindNull(index);
        return;
    }
    switch (stored.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            st.bindInt64(index, stored.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            st.bindDouble(index, stored.toDouble());
            break;
        case QMetaType::QByteArray:
            st.bindBlob(index, stored.toByteArray());
            break;
        // Strings and any type not listed above bind as text through toString.
        default:
            st.bindText(index, stored.toString());
            break;
    }
}

// The statement with every value bound in order; refused unless it takes
// exactly that many.
Result<SqliteStatement> prepareBound(SqliteDatabase* db, const QString& sql, const QVariantList& values) {
    if (!db) return refused(QStringLiteral("no connection"));
    auto st = db->prepare(sql);
    if (!st) return st.error();
    // The counts are compared before binding: "a = ? AND b = ?" with one value is refused rather
    // than run with b left unbound.
    if (st->parameterCount() != values.size())
        return refused(QStringLiteral("the statement takes %1 values, %2 given")
                           .arg(st->parameterCount())
                           .arg(values.size()));
    for (int i = 0; i < values.size(); ++i) bindValue(*st, i + 1, values[i]);
    return std::move(*st);
}

QVariant columnValue(const SqliteStatement& st, int index) {
    switch (st.columnType(index)) {
        case SqliteStatement::Type::Integer:
            return st.int64(index);
        case SqliteStatement::Type::Real:
            return st.real(index);
        case SqliteStatement::Type::Text:
            return st.text(index);
        case SqliteStatement::Type::Blob:
            return st.blob(index);
        case SqliteStatement::Type::Null:
            break;
    }
    return QVariant();
}

QVariantMap rowOf(const SqliteStatement& st) {
    QVariantMap row;
    // Keyed by column name, so two result columns with the same name keep only the later value.
    for (int i = 0; i < st.columnCount(); ++i) row.insert(st.columnName(i), columnValue(st, i));
    return row;
}

Result<QVariant> firstValue(SqliteDatabase* db, const QString& sql, const QVariantList& values) {
    auto st = prepareBound(db, sql, values);
    if (!st) return st.error();
    auto row = st->step();
    if (!row) return row.error();
    // No row gives a null QVariant, the same as a first column holding NULL.
    return *row ? columnValue(*st, 0) : QVariant();
}

}  // namespace

PeakSqlite::PeakSqlite(std::shared_ptr<SqliteDatabase> database) : database_(std::move(database)) {}

PeakSqlite::~PeakSqlite() = default;

Result<QString> PeakSqlite::quotedTable() const {
    // Checked each time SQL is built, since setTableName accepts any text.
    if (!isPlainIdentifier(tableName_)) return refused(QStringLiteral("not a plain table name"));
    return quoted(tableName_);
}

Result<QString> PeakSqlite::quotedColumn(const QString& column) {
    // Table name and column are bound, not spliced in; the match ignores case, so "Name" finds a
    // column spelled "name", and the quoted result uses the table's spelling. A missing table
    // yields no row and so the same refusal.
    auto spelled =
        firstValue(database_.get(),
                   QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                   {tableName_, column});
    if (!spelled) return spelled.error();
    if (spelled->isNull()) return refused(QStringLiteral("no such column in the table"));
    return quoted(spelled->toString());
}

Result<QString> PeakSqlite::whereClause(const QString& where) const {
    auto table = quotedTable();
    if (!table) return table.error();
    const QString condition = where.trimmed();
    if (condition.isEmpty()) return QStringLiteral(" FROM ") + *table;
    // For table people and condition "age > ?" this gives ' FROM "people" WHERE (age > ?)'; the
    // parentheses keep the condition a single expression whatever follows it.
    return QStringLiteral(" FROM %1 WHERE (%2)").arg(*table, condition);
}

Result<PeakSqlite::Paging> PeakSqlite::paging(const QString& countSql, const QVariantList& values,
                                              qint64 pageSize, qint64 pageIndex) {
    auto count = firstValue(database_.get(), countSql, values);
    if (!count) return count.error();
    Paging page;
    page.pageSize = std::max<qint64>(1, pageSize);
    page.rowCount = count->toLongLong();
    // Example: 23 rows in pages of 10 give 3 pages; page index 7 is held to 2 with offset 20, and
    // -1 becomes 0. With 0 rows there are 0 pages, and index and offset stay 0.
    page.pageCount = page.rowCount / page.pageSize + (page.rowCount % page.pageSize ? 1 : 0);
    page.pageIndex = std::clamp<qint64>(pageIndex, 0, std::max<qint64>(0, page.pageCount - 1));
    page.offset = page.pageIndex * page.pageSize;
    return page;
}

Result<PeakSqlite::Paging> PeakSqlite::pagingWithStatement(const QString& sql, const QVariantList& values,
                                                           qint64 pageSize, qint64 pageIndex) {
    QString select = sql.trimmed();
    while (select.endsWith(QLatin1Char(';'))) select.chop(1);
    // The statement becomes a subquery, where a trailing ";" would be a syntax error: "SELECT *
    // FROM t;" is counted as "SELECT count(*) FROM (SELECT * FROM t)".
    return paging(QStringLiteral("SELECT count(*) FROM (%1)").arg(select), values, pageSize, pageIndex);
}

Result<PeakSqlite::Paging> PeakSqlite::pagingWithCondition(const QString& where, const QVariantList& values,
                                                           qint64 pageSize, qint64 pageIndex) {
    auto clause = whereClause(where);
    if (!clause) return clause.error();
    return paging(QStringLiteral("SELECT count(*)") + *clause, values, pageSize, pageIndex);
}

Result<> PeakSqlite::deleteWithPrimaryId(qint64 id) {
    // The primary field, "id" unless set, must be a real column; the id is bound as the single
    // value.
    auto column = quotedColumn(primaryField_);
    if (!column) return column.error();
    return deleteWithCondition(*column + QStringLiteral(" = ?"), {id});
}

Result<> PeakSqlite::deleteWithCondition(const QString& where, const QVariantList& values) {
    // Tested before whereClause, which would turn a blank condition into the whole table.
    if (where.trimmed().isEmpty()) return refused(QStringLiteral("deleting needs a condition"));
    auto clause = whereClause(where);
    if (!clause) return clause.error();
    return executeStatement(QStringLiteral("DELETE") + *clause, values);
}

Result<> PeakSqlite::save() {
    // primaryId_ holds kUnsavedId until it is set or loaded by findOneWithCondition, so a freshly
    // made object inserts.
    return primaryId_ == kUnsavedId ? insert() : update();
}

Result<> PeakSqlite::insert() {
    return refused(QStringLiteral("inserting is for the table's own class"));
}

Result<> PeakSqlite::update() {
    return refused(QStringLiteral("updating is for the table's own class"));
}

qint64 PeakSqlite::insertWithStatement(const QString& sql, const QVariantList& values) {
    auto st = prepareBound(database_.get(), sql, values);
    Result<> ran = st ? st->run() : Result<>(st.error());
    if (!ran) {
        qCWarning(logStore) << "table" << tableName_ << "insert:" << ran.error();
        return -1;
    }
    // The connection's latest inserted rowid, which is this row's when sql inserted one.
    return database_->lastInsertRowId();
}

Result<> PeakSqlite::executeStatement(const QString& sql, const QVariantList& values) {
    auto st = prepareBound(database_.get(), sql, values);
    if (!st) return st.error();
    return st->run();
}

Result<QVariant> PeakSqlite::singleValue(const QString& sql, const QVariantList& values) {
    return firstValue(database_.get(), sql, values);
}

Result<qint64> PeakSqlite::countWithStatement(const QString& sql, const QVariantList& values) {
    auto value = singleValue(sql, values);
    if (!value) return value.error();
    // A NULL result reads as 0 through integerValue.
    return integerValue(*value);
}

Result<qint64> PeakSqlite::countWithCondition(const QString& where, const QVariantList& values) {
    auto clause = whereClause(where);
    if (!clause) return clause.error();
    return countWithStatement(QStringLiteral("SELECT count(*)") + *clause, values);
}

Result<double> PeakSqlite::sumWithStatement(const QString& sql, const QVariantList& values) {
    auto value = singleValue(sql, values);
    if (!value) return value.error();
    return floatValue(*value);
}

Result<double> PeakSqlite::sumWithCondition(const QString& column, const QString& where,
                                            const QVariantList& values) {
    auto clause = whereClause(where);
    if (!clause) return clause.error();
    auto summed = quotedColumn(column);
    if (!summed) return summed.error();
    // total() rather than sum(), because SQLite's total() gives 0.0 over no rows or only NULLs,
    // where sum() gives NULL. The table is checked before the column is looked up.
    return sumWithStatement(QStringLiteral("SELECT total(%1)").arg(*summed) + *clause, values);
}

Result<bool> PeakSqlite::findOneWithCondition(const QString& where, const QVariantList& values) {
    auto clause = whereClause(where);
    if (!clause) return clause.error();
    auto st = prepareBound(database_.get(), QStringLiteral("SELECT *") + *clause + QStringLiteral(" LIMIT 1"),
                           values);
    if (!st) return st.error();
    auto row = st->step();
    if (!row) return row.error();
    if (!*row) return false;
    // The whole map is replaced, so values from an earlier row do not linger.
    data_ = rowOf(*st);
    const int primary = st->columnIndex(primaryField_);
    // A missing primary column (negative index) or a NULL in it leaves primaryId as it was.
    if (primary >= 0 && !st->isNull(primary)) primaryId_ = st->int64(primary);
    return true;
}

Result<QList<QVariantMap>> PeakSqlite::findWithCondition(const QString& where, const QVariantList& values,
                                                         const Order& order, std::optional<Range> range) {
    auto clause = whereClause(where);
    if (!clause) return clause.error();
    QString sql = QStringLiteral("SELECT *") + *clause;
    QVariantList bound = values;
    if (!order.column.isEmpty()) {
        auto column = quotedColumn(order.column);
        if (!column) return column.error();
        // The order column goes through quotedColumn, so only a real column of the table can be
        // named.
        sql +=
            QStringLiteral(" ORDER BY ") + *column + (order.descending ? QStringLiteral(" DESC") : QString());
    }
    if (range) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        // Appended after the condition's values to match placeholder order: LIMIT takes length,
        // OFFSET takes location.
        bound << range->length << range->location;
    }
    auto st = prepareBound(database_.get(), sql, bound);
    if (!st) return st.error();
    QList<QVariantMap> rows;
    for (;;) {
        auto row = st->step();
        if (!row) return row.error();
        if (!*row) return rows;
        rows.append(rowOf(*st));
    }
}

Result<QString> PeakSqlite::creationStatement() {
    auto sql = singleValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                           {tableName_});
    if (!sql) return sql.error();
    // With no such table the lookup finds no row, and the answer is empty text.
    return sql->isNull() ? QString(QLatin1String("")) : sql->toString();
}

Result<bool> PeakSqlite::tableExists(const QString& name) {
    // The name is bound and matched ignoring case, as SQLite matches table names.
    auto count = countWithStatement(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {name});
    if (!count) return count.error();
    return *count > 0;
}

Result<bool> PeakSqlite::columnExists(const QString& column) {
    auto count = countWithStatement(
        QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
        {tableName_, column});
    if (!count) return count.error();
    return *count > 0;
}

Result<> PeakSqlite::addColumn(const QString& column, const QString& type) {
    static const QStringList types{QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("REAL"),
                                   QStringLiteral("BLOB"), QStringLiteral("NUMERIC")};
    auto table = quotedTable();
    if (!table) return table.error();
    if (!isPlainIdentifier(column)) return refused(QStringLiteral("not a plain column name"));
    const QString kind = type.trimmed().toUpper();
    if (!kind.isEmpty() && !types.contains(kind)) return refused(QStringLiteral("not a column type"));
    // The column name is checked and quoted, and the type is taken in upper case from the list:
    // ("note", " text ") gives 'ALTER TABLE "t" ADD COLUMN "note" TEXT'; an empty type adds a
    // column with no declared type.
    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(*table, quoted(column));
    if (!kind.isEmpty()) sql += QLatin1Char(' ') + kind;
    return executeStatement(sql);
}

bool PeakSqlite::boolValue(const QVariant& stored, bool defaultValue) {
    if (!stored.isValid() || stored.isNull()) return defaultValue;
    if (stored.typeId() == QMetaType::QString) {
        bool isNumber = false;
        const double number = stored.toString().trimmed().toDouble(&isNumber);
        // Text is tried as a number first: "0" and "0.0" are false and "2" is true; otherwise only
        // "true", in any case, counts, so "yes" is false.
        if (isNumber) return number != 0;
        return stored.toString().trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    }
    return stored.toDouble() != 0;
}

qint64 PeakSqlite::integerValue(const QVariant& stored, qint64 defaultValue) {
    if (!stored.isValid() || stored.isNull()) return defaultValue;
    bool ok = false;
    // Doubles, and text that is not a whole number, go through floatValue and are truncated: 3.7
    // and "3.7" give 3, and -2.9 gives -2.
    if (stored.typeId() != QMetaType::Double) {
        const qint64 value = stored.toLongLong(&ok);
        if (ok) return value;
    }
    const double number = floatValue(stored, std::nan(""));
    // A value outside the qint64 range, or unparsable text, gives the default.
    return fitsInt64(number) ? qint64(number) : defaultValue;
}

QString PeakSqlite::stringValue(const QVariant& stored, const QString& defaultValue) {
    if (!stored.isValid() || stored.isNull()) return defaultValue;
    return stored.toString();
}

double PeakSqlite::floatValue(const QVariant& stored, double defaultValue) {
    if (!stored.isValid() || stored.isNull()) return defaultValue;
    bool ok = false;
    // Text is trimmed first, so " 2.5 " reads as 2.5; unparsable text gives the default.
    const double value = stored.typeId() == QMetaType::QString ? stored.toString().trimmed().toDouble(&ok)
                                                               : stored.toDouble(&ok);
    return ok ? value : defaultValue;
}

QDateTime PeakSqlite::dateValue(const QVariant& stored, const QDateTime& defaultValue) {
    if (!stored.isValid() || stored.isNull()) return defaultValue;
    bool ok = false;
    const double seconds = stored.typeId() == QMetaType::QString ? stored.toString().trimmed().toDouble(&ok)
                                                                 : stored.toDouble(&ok);
    // The range is checked on milliseconds before llround, so a huge value gives the default
    // instead of overflowing.
    if (!ok || !fitsInt64(seconds * 1000)) return defaultValue;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000)), Qt::UTC);
}

QVariant PeakSqlite::storedValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            return qint64(value.toBool() ? 1 : 0);
        case QMetaType::QDateTime: {
            const QDateTime date = value.toDateTime();
            if (!date.isValid()) return QVariant();
            // Milliseconds are divided by 1000, keeping sub-second precision: 1500 ms is stored as
            // 1.5, which dateValue reads back to the same instant.
            return double(date.toMSecsSinceEpoch()) / 1000.0;
        }
        default:
            return value;
    }
}
