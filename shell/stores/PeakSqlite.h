#pragma once

#include "platform/foundation/Result.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <limits>
#include <memory>
#include <optional>

class SqliteDatabase;

// The order of found rows.
struct PeakSqliteOrder {
    QString column;  // none: the table's order
    bool descending = false;
};

// Found rows from `location` on, at most `length` of them.
struct PeakSqliteRange {
    qint64 location = 0;
    qint64 length = 0;
};

// A base for classes over one table of a SQLite connection: paging, counting,
// summing, finding and deleting rows, and the table's own schema tests.
// A subclass names its table and columns and writes its own insert and update.
//
// Conditions ("where") are SQL text with "?" placeholders, and the values go
// in `values`, bound in order; a condition whose placeholders do not match
// its values is refused. Outside text never belongs in the condition itself.
// The table name must be a plain identifier (letters, digits, "_"), and a
// column named by a caller (a sum, an order, the primary field) must be one
// of the table's columns; anything else is refused before SQL runs.
class PeakSqlite {
public:
    // primaryId of a row not saved yet.
    static constexpr qint64 kUnsavedId = std::numeric_limits<qint64>::max();

    // Made with a connection, never without one.
    explicit PeakSqlite(std::shared_ptr<SqliteDatabase> database);
    virtual ~PeakSqlite();
    PeakSqlite(const PeakSqlite&) = delete;
    PeakSqlite& operator=(const PeakSqlite&) = delete;

    const std::shared_ptr<SqliteDatabase>& database() const { return database_; }
    // The row found last, column name to value; what a subclass saves.
    const QVariantMap& data() const { return data_; }
    void setData(QVariantMap data) { data_ = std::move(data); }
    const QString& tableName() const { return tableName_; }
    void setTableName(QString name) { tableName_ = std::move(name); }
    const QStringList& fields() const { return fields_; }
    void setFields(QStringList fields) { fields_ = std::move(fields); }
    qint64 primaryId() const { return primaryId_; }
    void setPrimaryId(qint64 id) { primaryId_ = id; }
    const QString& primaryField() const { return primaryField_; }
    void setPrimaryField(QString field) { primaryField_ = std::move(field); }

    // One page of a result: the page index is held within the pages there
    // are (0 when there are no rows), and a page size below 1 counts as 1.
    struct Paging {
        qint64 pageSize = 1;
        qint64 pageIndex = 0;
        qint64 pageCount = 0;
        qint64 rowCount = 0;
        qint64 offset = 0;
        friend bool operator==(const Paging&, const Paging&) = default;
    };
    // The rows of a SELECT statement.
    Result<Paging> pagingWithStatement(const QString& sql, const QVariantList& values, qint64 pageSize,
                                       qint64 pageIndex);
    // The rows of the table meeting the condition (every row when it is empty).
    Result<Paging> pagingWithCondition(const QString& where, const QVariantList& values, qint64 pageSize,
                                       qint64 pageIndex);

    Result<> deleteWithPrimaryId(qint64 id);
    // An empty condition is refused: it would empty the table.
    Result<> deleteWithCondition(const QString& where, const QVariantList& values);

    // insert() for a row not saved yet, else update().
    Result<> save();
    // For subclasses; the base refuses.
    virtual Result<> insert();
    virtual Result<> update();

    // The new row's id, or -1 when the statement failed.
    qint64 insertWithStatement(const QString& sql, const QVariantList& values);
    Result<> executeStatement(const QString& sql, const QVariantList& values = {});
    // The first column of the first row; a null QVariant when there is no row.
    Result<QVariant> singleValue(const QString& sql, const QVariantList& values = {});
    Result<qint64> countWithStatement(const QString& sql, const QVariantList& values = {});
    Result<qint64> countWithCondition(const QString& where, const QVariantList& values = {});
    // A sum over no rows is 0.
    Result<double> sumWithStatement(const QString& sql, const QVariantList& values = {});
    Result<double> sumWithCondition(const QString& column, const QString& where,
                                    const QVariantList& values = {});

    // The first row meeting the condition goes into data() (and its primary
    // field into primaryId()); false when none does, leaving both as they were.
    Result<bool> findOneWithCondition(const QString& where, const QVariantList& values);
    using Order = PeakSqliteOrder;
    using Range = PeakSqliteRange;
    Result<QList<QVariantMap>> findWithCondition(const QString& where, const QVariantList& values,
                                                 const Order& order = {},
                                                 std::optional<Range> range = std::nullopt);

    // The table's CREATE statement as the file keeps it; empty when there is no table.
    Result<QString> creationStatement();
    Result<bool> tableExists(const QString& name);
    Result<bool> columnExists(const QString& column);
    // A new column; `type` is empty or one of TEXT, INTEGER, REAL, BLOB, NUMERIC.
    Result<> addColumn(const QString& column, const QString& type);

    // Stored values read back; a stored null (or no value) gives the default.
    static bool boolValue(const QVariant& stored, bool defaultValue = false);
    static qint64 integerValue(const QVariant& stored, qint64 defaultValue = 0);
    static QString stringValue(const QVariant& stored, const QString& defaultValue = QString());
    static double floatValue(const QVariant& stored, double defaultValue = 0);
    // Stored as seconds since 1970.
    static QDateTime dateValue(const QVariant& stored, const QDateTime& defaultValue = QDateTime());
    // What a value is stored as: booleans as 1 or 0, dates as seconds since
    // 1970, an invalid date as null; anything else as it is.
    static QVariant storedValue(const QVariant& value);

private:
    Result<QString> quotedTable() const;
    // The column as the table spells it, quoted; refused when the table has none of that name.
    Result<QString> quotedColumn(const QString& column);
    Result<QString> whereClause(const QString& where) const;
    Result<Paging> paging(const QString& countSql, const QVariantList& values, qint64 pageSize,
                          qint64 pageIndex);

    std::shared_ptr<SqliteDatabase> database_;
    QVariantMap data_;
    QString tableName_;
    QStringList fields_;
    qint64 primaryId_ = kUnsavedId;
    QString primaryField_ = QStringLiteral("id");
};
