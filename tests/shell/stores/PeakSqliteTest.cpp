/*
 * Exercises PeakSqlite against a real SQLite file in a temporary directory, through ScoreTable, a
 * subclass that supplies its own insert and update. Each test starts from seven rows built in
 * SetUp. The tests check paging arithmetic, row, count and sum queries, save as insert then
 * update, deletion, and refusal of caller text that would change a statement's shape. They also
 * check schema lookups and the conversions between Qt values and stored columns. Plain base-class
 * instances share the same database handle to show behavior without overrides.
 */
#include "platform/persistence/SqliteDatabase.h"
#include "shell/stores/PeakSqlite.h"

#include <gtest/gtest.h>
#include <QtCore/QTemporaryDir>

#include <cmath>

namespace {

// A table class as a subclass writes one: its own insert and update.
class ScoreTable : public PeakSqlite {
public:
    // The listed fields are the keys that insert and update read from data(). The table name is
    // what the base class's own queries are built on.
    explicit ScoreTable(std::shared_ptr<SqliteDatabase> db) : PeakSqlite(std::move(db)) {
        setTableName(QStringLiteral("score"));
        setFields({QStringLiteral("name"), QStringLiteral("points")});
    }

    // Returns an Error when insertWithStatement reports -1. Otherwise it records the new row id,
    // so a later save updates that row instead of inserting again.
    Result<> insert() override {
        const qint64 id =
            insertWithStatement(QStringLiteral("INSERT INTO score (name, points) VALUES (?, ?)"),
                                {data().value("name"), data().value("points")});
        if (id < 0) return Error(QStringLiteral("test"), 1);
        setPrimaryId(id);
        return {};
    }
    // primaryId is bound last to match the WHERE placeholder, so only the row loaded or inserted
    // before is touched.
    Result<> update() override {
        return executeStatement(QStringLiteral("UPDATE score SET name = ?, points = ? WHERE id = ?"),
                                {data().value("name"), data().value("points"), primaryId()});
    }
};

class PeakSqliteTest : public ::testing::Test {
protected:
    // One database handle is shared by the table and any PeakSqlite made inside a test, so all of
    // them see the same rows.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        auto opened = SqliteDatabase::open(dir.filePath(QStringLiteral("scratch.sqlite")));
        ASSERT_TRUE(opened);
        db = std::make_shared<SqliteDatabase>(std::move(*opened));
        table = std::make_unique<ScoreTable>(db);
        ASSERT_TRUE(table->executeStatement(QStringLiteral(
            "CREATE TABLE score (id INTEGER PRIMARY KEY, name TEXT, points REAL, secret TEXT)")));
        // ids 1..7: a 10, b 20, ..., g 70; "secret" is kept apart from every query below.
        for (int i = 0; i < 7; ++i)
            ASSERT_EQ(table->insertWithStatement(
                          QStringLiteral("INSERT INTO score (name, points, secret) VALUES (?, ?, 'k')"),
                          {QString(QChar('a' + i)), (i + 1) * 10}),
                      i + 1);
    }

    // Runs findWithCondition and returns the name column of each row in result order. A failure is
    // recorded with EXPECT rather than ASSERT so the helper can still return: the result is an
    // empty list, with the error message in the test log.
    QStringList names(const QString& where, const QVariantList& values, const PeakSqlite::Order& order = {},
                      std::optional<PeakSqlite::Range> range = std::nullopt) {
        QStringList found;
        auto rows = table->findWithCondition(where, values, order, range);
        EXPECT_TRUE(rows) << (rows ? "" : rows.error().message.toStdString());
        if (rows)
            for (const QVariantMap& row : *rows) found << row.value("name").toString();
        return found;
    }

    QTemporaryDir dir;
    std::shared_ptr<SqliteDatabase> db;
    std::unique_ptr<ScoreTable> table;
};

}  // namespace

// Paging fields are page size, page index, page count, total rows and row offset; page count is
// total/size rounded up and offset is index*size. For example, 7 rows at size 3 make 3 pages, so
// index 2 starts at row 6 and index 9 is clamped to 2. With size 0 taken as 1 there are 7 pages,
// and index 5 gives offset 5. points > 35 leaves 40, 50, 60 and 70, which make two pages of 2,
// with index 1 at offset 2. With no rows there are 0 pages and the index falls to 0.
TEST_F(PeakSqliteTest, Paging) {
    struct Case {
        const char* what;
        QString where;
        QVariantList values;
        qint64 pageSize, pageIndex;
        PeakSqlite::Paging expected;
    };
    const Case cases[] = {
        {"first page of all", "", {}, 3, 0, {3, 0, 3, 7, 0}},
        {"last, partly filled page", "", {}, 3, 2, {3, 2, 3, 7, 6}},
        {"index past the end is held to the last page", "", {}, 3, 9, {3, 2, 3, 7, 6}},
        {"negative index is held to the first", "", {}, 3, -4, {3, 0, 3, 7, 0}},
        {"size below 1 counts as 1", "", {}, 0, 5, {1, 5, 7, 7, 5}},
        {"pages of a condition", "points > ?", {35}, 2, 1, {2, 1, 2, 4, 2}},
        {"no rows: one empty page at 0", "points > ?", {1000}, 5, 3, {5, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto page = table->pagingWithCondition(c.where, c.values, c.pageSize, c.pageIndex);
        ASSERT_TRUE(page) << c.what;
        EXPECT_EQ(*page, c.expected) << c.what;
    }
    // The statement form pages the rows its SELECT returns. points <= 50 gives 5 rows, so there
    // are 3 pages of 2 and page 1 starts at offset 2.
    auto byStatement =
        table->pagingWithStatement(QStringLiteral("SELECT name FROM score WHERE points <= ?;"), {50}, 2, 1);
    ASSERT_TRUE(byStatement);
    EXPECT_EQ(*byStatement, (PeakSqlite::Paging{2, 1, 3, 5, 2}));
}

TEST_F(PeakSqliteTest, ReadingRows) {
    EXPECT_EQ(names("points BETWEEN ? AND ?", {20, 40}), (QStringList{"b", "c", "d"}));
    // Order {"points", true} sorts descending (g, f, e, ...), and Range{1, 2} skips one row and
    // takes two, giving f then e.
    EXPECT_EQ(names("", {}, {"points", true}, PeakSqlite::Range{1, 2}), (QStringList{"f", "e"}));
    EXPECT_EQ(names("name = ?", {"zz"}), QStringList());

    struct Count {
        const char* what;
        Result<qint64> got;
        qint64 expected;
    };
    const Count counts[] = {
        {"condition", table->countWithCondition("name IN (?, ?)", {"a", "g"}), 2},
        {"no condition", table->countWithCondition(""), 7},
        {"statement", table->countWithStatement("SELECT count(*) FROM score WHERE points < ?", {25}), 2},
    };
    for (const Count& c : counts) {
        ASSERT_TRUE(c.got) << c.what;
        EXPECT_EQ(*c.got, c.expected) << c.what;
    }
    // Only 60 and 70 exceed 55, so the sum is 130.
    EXPECT_EQ(table->sumWithCondition("points", "points > ?", {55}).valueOr(-1), 130.0);
    // A column name in another case is accepted, and a sum over no rows is 0.0 rather than an
    // error.
    EXPECT_EQ(table->sumWithCondition("POINTS", "points > ?", {1000}).valueOr(-1), 0.0);
    // 10 + 20 + ... + 70 = 280.
    EXPECT_EQ(table->sumWithStatement("SELECT sum(points) FROM score").valueOr(-1), 280.0);
    EXPECT_EQ(table->singleValue("SELECT name FROM score WHERE id = ?", {4}).valueOr({}), QVariant("d"));
    // A query that finds no row still succeeds, with an invalid QVariant, which tells it apart
    // from a failed query.
    auto none = table->singleValue("SELECT name FROM score WHERE id = ?", {99});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isValid());

    // findOneWithCondition loads the first match into the table object itself, into primaryId and
    // data. points comes back as 50.0 because the column is REAL.
    auto found = table->findOneWithCondition("name = ?", {"e"});
    ASSERT_TRUE(found);
    EXPECT_TRUE(*found);
    EXPECT_EQ(table->primaryId(), 5);
    EXPECT_EQ(table->data().value("points"), QVariant(50.0));
    // A miss returns false and leaves the previously loaded row in place.
    auto missing = table->findOneWithCondition("name = ?", {"zz"});
    ASSERT_TRUE(missing);
    EXPECT_FALSE(*missing);
    EXPECT_EQ(table->primaryId(), 5);  // kept
}

TEST_F(PeakSqliteTest, SavingAndDeleting) {
    // The base class leaves insert and update to its subclasses.
    PeakSqlite plain(db);
    plain.setTableName(QStringLiteral("score"));
    EXPECT_FALSE(plain.save());
    EXPECT_FALSE(plain.update());

    // With kUnsavedId, save runs insert, which sets the id to 8, the next after the seven seeded
    // rows. From then on, save runs update on row 8.
    table->setPrimaryId(PeakSqlite::kUnsavedId);
    table->setData({{"name", "h"}, {"points", 80}});
    ASSERT_TRUE(table->save());
    EXPECT_EQ(table->primaryId(), 8);
    table->setData({{"name", "h2"}, {"points", 81}});
    ASSERT_TRUE(table->save());  // saved once: an update
    EXPECT_EQ(names("id = ?", {8}), QStringList{"h2"});

    // Both a missing table and too few bound values report -1 rather than a row id.
    EXPECT_EQ(table->insertWithStatement("INSERT INTO nowhere VALUES (?)", {1}), -1);
    EXPECT_EQ(table->insertWithStatement("INSERT INTO score (name) VALUES (?)", {}), -1);

    // Removes row 8 and then f and g (60 and 70), leaving the five rows a to e.
    ASSERT_TRUE(table->deleteWithPrimaryId(8));
    ASSERT_TRUE(table->deleteWithCondition("points >= ?", {60}));
    EXPECT_EQ(names("", {}), (QStringList{"a", "b", "c", "d", "e"}));
}

TEST_F(PeakSqliteTest, OutsideTextNeverChangesTheStatement) {
    // A value is only ever a value: quotes and SQL in it match no row and run nothing.
    const QString hostile = QStringLiteral("a' OR '1'='1");
    EXPECT_EQ(names("name = ?", {hostile}), QStringList());
    EXPECT_EQ(table->countWithCondition("name = ?", {"x'); DROP TABLE score; --"}).valueOr(-1), 0);
    // The delete with the hostile value succeeds yet matches no row, so the count stays at 7.
    ASSERT_TRUE(table->deleteWithCondition("name = ?", {hostile}));
    EXPECT_EQ(table->countWithCondition("").valueOr(-1), 7);

    // Names a caller passes are refused unless they are the table's own.
    struct Refusal {
        const char* what;
        bool refused;
    };
    // A second object on the same database whose table name carries extra SQL; any query it builds
    // has to fail rather than run.
    PeakSqlite otherTable(db);
    otherTable.setTableName(QStringLiteral("score; DROP TABLE score"));
    // Each entry must come back as an error. The cases are: names that are not the table's columns
    // or not plain identifiers, a column type with SQL after it, placeholders and values that do
    // not pair up, a condition that closes the statement early, and a delete whose condition is
    // only spaces.
    const Refusal refusals[] = {
        {"sum of a column with SQL in its name",
         !table->sumWithCondition(QStringLiteral("points) FROM score; --"), "").ok()},
        {"sum of a column the table lacks", !table->sumWithCondition(QStringLiteral("nothing"), "").ok()},
        {"order by a column with SQL in its name",
         !table->findWithCondition("", {}, {QStringLiteral("name; DROP TABLE score")}).ok()},
        {"table name that is not a plain identifier", !otherTable.countWithCondition("").ok()},
        {"new column with a quote in its name",
         !table->addColumn(QStringLiteral("x\" TEXT, y"), QStringLiteral("TEXT")).ok()},
        {"new column with SQL as its type",
         !table->addColumn(QStringLiteral("x"), QStringLiteral("TEXT; --")).ok()},
        {"value missing for a placeholder", !table->countWithCondition("name = ? OR name = ?", {"a"}).ok()},
        {"value with no placeholder", !table->findWithCondition("name = 'a'", {"a"}).ok()},
        {"a second statement after the condition",
         !table->countWithCondition("1); DROP TABLE score; SELECT (1", {}).ok()},
        {"deleting with no condition", !table->deleteWithCondition("  ", {}).ok()},
    };
    for (const Refusal& r : refusals) EXPECT_TRUE(r.refused) << r.what;
    // All 7 rows, the secret column and the absence of a column y show that none of the refused
    // calls changed the table.
    EXPECT_EQ(table->countWithCondition("").valueOr(-1), 7);
    EXPECT_TRUE(table->columnExists(QStringLiteral("secret")).valueOr(false));
    EXPECT_FALSE(table->columnExists(QStringLiteral("y")).valueOr(true));
}

TEST_F(PeakSqliteTest, Schema) {
    // creationStatement returns the SQL the table was created with in SetUp.
    EXPECT_EQ(
        table->creationStatement().valueOr({}),
        QStringLiteral("CREATE TABLE score (id INTEGER PRIMARY KEY, name TEXT, points REAL, secret TEXT)"));
    // Table and column lookups ignore case. A table name containing quotes is matched as a name
    // and finds nothing.
    EXPECT_TRUE(table->tableExists(QStringLiteral("SCORE")).valueOr(false));
    EXPECT_FALSE(table->tableExists(QStringLiteral("score' OR '1'='1")).valueOr(true));
    EXPECT_TRUE(table->columnExists(QStringLiteral("Points")).valueOr(false));
    EXPECT_FALSE(table->columnExists(QStringLiteral("level")).valueOr(true));

    ASSERT_TRUE(table->addColumn(QStringLiteral("level"), QStringLiteral("integer")));
    EXPECT_TRUE(table->columnExists(QStringLiteral("level")).valueOr(false));
    EXPECT_FALSE(table->addColumn(QStringLiteral("level"), QString()));  // there already

    PeakSqlite missing(db);
    missing.setTableName(QStringLiteral("nothing"));
    // For a table that does not exist, the lookup succeeds with an empty string; the "?" fallback
    // would show only on an error.
    EXPECT_EQ(missing.creationStatement().valueOr(QStringLiteral("?")), QString());
    EXPECT_FALSE(missing.columnExists(QStringLiteral("id")).valueOr(true));
}

TEST_F(PeakSqliteTest, ValuesStoredAndReadBack) {
    // 1500000000250 ms is 1500000000.25 s.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1500000000250, Qt::UTC);
    // A bool is stored as 1 and read back as 1.0 from the REAL column. A QDateTime is stored as
    // float seconds since the epoch, so 250 ms becomes .25.
    ASSERT_TRUE(
        table->executeStatement("UPDATE score SET points = ?, secret = ? WHERE id = 1", {true, moment}));
    EXPECT_EQ(table->singleValue("SELECT points FROM score WHERE id = 1").valueOr({}), QVariant(1.0));
    EXPECT_EQ(table->singleValue("SELECT secret FROM score WHERE id = 1").valueOr({}),
              QVariant(1500000000.25));
    // An invalid QDateTime is stored as null.
    EXPECT_EQ(PeakSqlite::storedValue(QDateTime()), QVariant());

    const QVariant null;
    const QDateTime fallback = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    struct Case {
        const char* what;
        QVariant got, expected;
    };
    // Each converter's second argument is the fallback returned when the value is null or cannot
    // be converted. 1e300 lies outside the qint64 range, so it gives the fallback too, while 42.9
    // gives 42.
    const Case cases[] = {
        {"bool of 1", PeakSqlite::boolValue(qint64(1)), true},
        {"bool of 0.0", PeakSqlite::boolValue(0.0, true), false},
        {"bool of \"true\"", PeakSqlite::boolValue("true"), true},
        {"bool of \"0\"", PeakSqlite::boolValue("0", true), false},
        {"bool of null", PeakSqlite::boolValue(null, true), true},
        {"integer of 42.9", PeakSqlite::integerValue(42.9), qint64(42)},
        {"integer of \"17\"", PeakSqlite::integerValue("17"), qint64(17)},
        {"integer of text", PeakSqlite::integerValue("abc", 5), qint64(5)},
        {"integer of 1e300", PeakSqlite::integerValue(1e300, 5), qint64(5)},
        {"integer of null", PeakSqlite::integerValue(null, -1), qint64(-1)},
        {"string of 3", PeakSqlite::stringValue(qint64(3)), "3"},
        {"string of null", PeakSqlite::stringValue(null, "none"), "none"},
        {"float of \"2.5\"", PeakSqlite::floatValue("2.5"), 2.5},
        {"float of null", PeakSqlite::floatValue(null, 9.5), 9.5},
        {"date of seconds", PeakSqlite::dateValue(1500000000.25), moment},
        // Parts of a millisecond: to the nearest, never cut.
        {"date of 1.001 s", PeakSqlite::dateValue(1.001), QDateTime::fromMSecsSinceEpoch(1001, Qt::UTC)},
        {"date of -0.0016 s", PeakSqlite::dateValue(-0.0016), QDateTime::fromMSecsSinceEpoch(-2, Qt::UTC)},
        {"date of seconds and 0.6 ms", PeakSqlite::dateValue("1500000000.2506"),
         QDateTime::fromMSecsSinceEpoch(1500000000251, Qt::UTC)},
        {"date of null", PeakSqlite::dateValue(null, fallback), fallback},
        {"date of text", PeakSqlite::dateValue("soon", fallback), fallback},
        {"date of infinity", PeakSqlite::dateValue(INFINITY, fallback), fallback},
    };
    // The date cases round to the nearest millisecond. 1.001 s is not exact as a double, so
    // cutting could give 1000 ms where rounding gives 1001. Likewise -1.6 ms rounds to -2, and
    // 250.6 ms rounds to 251.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}
