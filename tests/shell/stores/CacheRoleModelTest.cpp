/*
 * Tests the role cache: decoding a role file into CacheRoleModel lists, storing them in an SQLite
 * file under the sandbox's Documents folder, and searching names by substring. Each RoleTable test
 * gets its own TestSandbox, and the helpers build roles and compute the expected answer with a
 * LIKE query that search results are compared against. HeldBackgroundQueue keeps every worker busy
 * so searches run before the rows are read into memory. settleRoleSearch lets that read finish so
 * searches scan memory; between them both search paths are covered. RoleRefresh adds a
 * LoopbackServer as download host, runs RoleDataRefresh::updateRoleInfoData to its end, and checks
 * the rows and stored date for each reply.
 */
#include "api/client/SystemNetWorkTools.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/SqliteStatement.h"
#include "shell/stores/CacheRoleModel.h"
#include "shell/stores/RoleDataRefresh.h"
#include "shell/stores/SqliteInterface.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <atomic>
#include <functional>
#include <future>
#include "tests/support/Fixtures.h"

namespace {

// A failed open is recorded as a test failure, but the function still returns whatever readAll
// gives.
QByteArray fixture() {
    QFile f(fixturePath(QStringLiteral("roles/roleFile.json")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Keeps result order, so comparing against a list also checks the order of the search answer.
QStringList namesOf(const CacheRoleModel::List& roles) {
    QStringList names;
    for (const auto& r : roles) names.append(r->name);
    return names;
}

// Every role gets category "1" and a url made of the fixed image prefix followed by the id.
std::shared_ptr<CacheRoleModel> role(const QString& id, const QString& name) {
    auto r = std::make_shared<CacheRoleModel>();
    r->id = id;
    r->categoryId = QStringLiteral("1");
    r->url = QStringLiteral("http://img.example.invalid/") + id;
    r->name = name;
    return r;
}

// Ids run "0" to count-1 and names are prefix plus index; e.g. manyRoles(3, "r") gives r0, r1, r2
// with ids 0, 1, 2.
CacheRoleModel::List manyRoles(int count, const QString& prefix) {
    CacheRoleModel::List roles;
    roles.reserve(count);
    for (int i = 0; i < count; ++i) roles.append(role(QString::number(i), prefix + QString::number(i)));
    return roles;
}

QStringList roleIdsOf(const CacheRoleModel::List& found) {
    QStringList ids;
    for (const auto& r : found) ids << r->id;
    return ids;
}

// Ids whose name LIKE '%text%' matches on `db`, in table order: what the
// search must answer whichever way it runs.
QStringList likeIds(SqliteDatabase& db, const QString& text) {
    QStringList ids;
    // Backslash is the LIKE escape, so wildcard characters in the searched text can be made to
    // match only themselves.
    auto st = db.prepare(QStringLiteral("SELECT id FROM cacherole WHERE name LIKE ? ESCAPE '\\'"));
    EXPECT_TRUE(st);
    if (!st) return ids;
    // Backslash is doubled before % and _ are escaped, so the escapes added for them are not
    // doubled again; e.g. "a_%" becomes the pattern %a\_\%%.
    st->bindText(1, QLatin1Char('%') +
                        QString(text).replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_") +
                        QLatin1Char('%'));
    while (st->step().valueOr(false)) ids << st->text(0);
    return ids;
}

// Keeps every background worker busy until released, so a read of the rows
// started meanwhile waits in the queue and searches take the LIKE path.
class HeldBackgroundQueue {
public:
    // Queues one blocking job per worker, each waiting on the shared gate, so any job queued
    // afterwards waits behind them until release.
    HeldBackgroundQueue() {
        for (int i = 0; i < BackgroundQueue::threadCount(); ++i)
            BackgroundQueue::run([gate = gate_] { gate.wait(); });
    }
    // Releasing in the destructor means leaving the scope never leaves the workers blocked.
    ~HeldBackgroundQueue() { release(); }
    // The flag keeps set_value from running twice on the same promise, which would throw. Waiting
    // for idle then also lets the jobs queued behind the gate finish before release returns.
    void release() {
        if (released_) return;
        released_ = true;
        open_.set_value();
        BackgroundQueue::waitUntilIdle();
    }

private:
    std::promise<void> open_;
    // Initialised from open_, which is declared first and so already constructed when get_future
    // is called.
    std::shared_future<void> gate_ = open_.get_future().share();
    bool released_ = false;
};

// Lets the read of the rows finish: searches on this thread then scan them.
void settleRoleSearch() {
    // The first call's result is ignored: it may start the read of the rows in the background.
    // After the queue drains, the second call is expected to report the rows ready.
    CacheRoleModel::prepareSearch();
    BackgroundQueue::waitUntilIdle();
    EXPECT_TRUE(CacheRoleModel::prepareSearch());
}

class RoleTable : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so no queued job outlives the sandbox.
    void TearDown() override { BackgroundQueue::waitUntilIdle(); }

    // ASSERT failures here return only from this helper, not from the calling test, but they still
    // mark the test failed.
    void loadFixture() {
        const auto roles = CacheRoleModel::rolesWithData(fixture());
        ASSERT_TRUE(roles);
        ASSERT_TRUE(CacheRoleModel::insertWithArray(*roles));
    }

    TestSandbox sandbox;
};

}  // namespace

TEST_F(RoleTable, LivesInTheDocumentsFolder) {
    EXPECT_EQ(SqliteInterface::filePathWithDBName(CacheRoleModel::databaseName()),
              sandbox.root() + QStringLiteral("/Documents/cacheRoleDB.sqlite"));
    // Creating the table is what makes the file appear at that path.
    ASSERT_TRUE(CacheRoleModel::createTable());
    EXPECT_TRUE(QFileInfo::exists(sandbox.path(QStringLiteral("Documents/cacheRoleDB.sqlite"))));
    auto db = SqliteInterface::connectDBWithName(CacheRoleModel::databaseName());
    ASSERT_TRUE(db);
    EXPECT_EQ(db->journalMode().valueOr({}), QStringLiteral("wal"));
}

TEST_F(RoleTable, RoleFileDecoding) {
    const auto roles = CacheRoleModel::rolesWithData(fixture());
    ASSERT_TRUE(roles);
    ASSERT_EQ(roles->size(), 12);  // the element that is not an object is skipped
    const auto& sun = roles->at(3);
    EXPECT_EQ(sun->id, "104");  // numbers as their decimal text
    EXPECT_EQ(sun->categoryId, "7");
    EXPECT_EQ(sun->name, QStringLiteral("孙悟空"));
    EXPECT_TRUE(roles->at(10)->url.isNull());

    // Null and empty data, a top-level object, cut-off JSON, non-JSON and a JSON string holding
    // array text must all fail. The empty array below decodes to an empty list, which keeps an
    // empty file distinct from a bad one.
    for (const QByteArray& bad :
         {QByteArray(), QByteArray(""), QByteArray("{\"id\":\"1\"}"), QByteArray("[{\"id\":"),
          QByteArray("<html>404</html>"), QByteArray("\"[]\"")})
        EXPECT_FALSE(CacheRoleModel::rolesWithData(bad)) << bad.constData();
    EXPECT_TRUE(CacheRoleModel::rolesWithData("[]").value().isEmpty());
}

TEST_F(RoleTable, SearchByName) {
    loadFixture();
    struct Case {
        QString text;
        QStringList names;
    };
    // Expected names are in fixture table order. The DROP TABLE text must be matched as plain
    // data: it finds nothing, and the searches after it still see all 12 rows.
    const QList<Case> cases = {
        {"ab", {"ab", "abc", "Saber"}},
        {"AB", {"ab", "abc", "Saber"}},  // ASCII without regard to case
        {"abc", {"abc"}},
        {"d", {"cd"}},
        {"sAbEr", {"Saber"}},
        {QStringLiteral("宝"), {QStringLiteral("贾宝玉"), QStringLiteral("薛宝钗")}},
        {QStringLiteral("悟空"), {QStringLiteral("孙悟空")}},
        {QStringLiteral("äb"), {QStringLiteral("äbc")}},  // beyond ASCII: exact
        {QStringLiteral("ÄB"), {QStringLiteral("ÄBC")}},
        {"%", {QStringLiteral("100%少女")}},  // wildcards are plain characters
        {"0%", {QStringLiteral("100%少女")}},
        {"_", {"a_b"}},
        {"a_", {"a_b"}},
        {"\\", {"back\\slash"}},
        {"k\\s", {"back\\slash"}},
        {"'; DROP TABLE cacherole; --", {}},
        {"zzz", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(CacheRoleModel::findWithName(c.text)), c.names) << c.text.toStdString();
    // A null and an empty text both match every row.
    EXPECT_EQ(CacheRoleModel::findWithName(QString()).size(), 12);
    EXPECT_EQ(CacheRoleModel::findWithName(QStringLiteral("")).size(), 12);

    // Checks that every column of a found row comes back, not just the name.
    const auto found = CacheRoleModel::findWithName(QStringLiteral("孙"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->id, "104");
    EXPECT_EQ(found[0]->categoryId, "7");
    EXPECT_EQ(found[0]->url, "http://img.example.invalid/r/104.jpg");
}

// The search answers what LIKE '%text%' answers over the same rows, in the
// same order, for names and texts where folding, NUL, NULL or UTF-16 could
// set the two apart: before the rows are in memory (LIKE) and after.
TEST_F(RoleTable, SearchAnswersAsLikeDoes) {
    const QString nul = QString(QChar(0));
    const QStringList names = {"Saber",
                               "SABER",
                               "saber",
                               QStringLiteral("ſaber"),
                               QStringLiteral("\u212Aing"),
                               "king",
                               QStringLiteral("Äbc"),
                               QStringLiteral("äbc"),
                               "a" + nul + "b",
                               "ab",
                               QStringLiteral("王"),
                               QStringLiteral("王小明"),
                               QStringLiteral("😀笑"),
                               "",
                               "[x]",
                               "%_\\"};
    // Ids are the row positions "0" to "15", and they are what the comparisons below check.
    CacheRoleModel::List roles;
    for (const QString& n : names) roles.append(role(QString::number(roles.size()), n));
    // A NULL name never satisfies LIKE, so the search must skip this row too.
    roles.append(role("null", QString()));
    ASSERT_TRUE(CacheRoleModel::replaceWithArray(roles));

    auto db = SqliteInterface::connectDBWithName(CacheRoleModel::databaseName());
    ASSERT_TRUE(db);
    const QStringList texts = {"",
                               "s",
                               "S",
                               "saber",
                               "aBeR",
                               QStringLiteral("ſ"),
                               "k",
                               "K",
                               QStringLiteral("\u212A"),
                               QStringLiteral("ä"),
                               QStringLiteral("Ä"),
                               "b",
                               "a" + nul,
                               nul,
                               QStringLiteral("王"),
                               QStringLiteral("😀"),
                               QString(QChar(0xD83D)),
                               "[",
                               "%",
                               "_",
                               "\\",
                               "x]",
                               "zzz"};
    {
        // While the workers are held the read cannot run. prepareSearch stays false before and
        // after, so every search here goes through the database.
        HeldBackgroundQueue held;
        EXPECT_FALSE(CacheRoleModel::prepareSearch());
        for (const QString& text : texts)
            EXPECT_EQ(roleIdsOf(CacheRoleModel::findWithName(text)), likeIds(*db, text))
                << "LIKE " << text.toStdString();
        EXPECT_FALSE(CacheRoleModel::prepareSearch());
    }
    // Same texts again, now answered from the rows in memory.
    settleRoleSearch();
    for (const QString& text : texts)
        EXPECT_EQ(roleIdsOf(CacheRoleModel::findWithName(text)), likeIds(*db, text))
            << "memory " << text.toStdString();
    EXPECT_TRUE(CacheRoleModel::prepareSearch());
}

// Whatever changed the file, the very next keystroke answers the new rows,
// with the rows in memory current or not; once read again they serve it too.
TEST_F(RoleTable, ChangesAreSeenByTheNextKeystroke) {
    // Used to delete or replace the database file and its -wal and -shm companions directly.
    const QString path = SqliteInterface::filePathWithDBName(CacheRoleModel::databaseName());
    ASSERT_TRUE(CacheRoleModel::replaceWithArray({role("1", "saber"), role("2", "archer")}));
    // A second connection kept open across the cases; its writes do not go through CacheRoleModel.
    auto other = SqliteInterface::connectDBWithName(CacheRoleModel::databaseName());
    ASSERT_TRUE(other);
    // A database made elsewhere, to stand in for the file.
    const QString elsewhere = sandbox.path(QStringLiteral("elsewhere.sqlite"));
    {
        // Same four columns as the cache table, holding one row with id 9 whose name matches
        // "saber".
        auto db = SqliteDatabase::open(elsewhere);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute(
            QStringLiteral("CREATE TABLE cacherole (id text, categoryId text, url text, name text);"
                           "INSERT INTO cacherole VALUES ('9', '1', 'u', 'saber from elsewhere')")));
    }
    struct Case {
        const char* what;
        std::function<bool()> change;
        QStringList found;  // for "saber"
    };
    // Cases run in order and each starts from the state the previous one left. "insert" expects 3
    // and 4 because "replace" left 3, and the update then renames 3 so only 4 matches.
    const QList<Case> cases = {
        {"replace", [] { return CacheRoleModel::replaceWithArray({role("3", "Saber lily")}); }, {"3"}},
        {"insert", [] { return CacheRoleModel::insertWithArray({role("4", "saber alter")}); }, {"3", "4"}},
        {"update on a kept connection",
         [&] {
             return bool(other->execute(QStringLiteral("UPDATE cacherole SET name = 'x' WHERE id = '3'")));
         },
         {"4"}},
        {"delete on a kept connection",
         [&] { return bool(other->execute(QStringLiteral("DELETE FROM cacherole"))); },
         {}},
        {"file deleted",
         [&] {
             // The kept connection is closed before its files go. No later case uses it.
             other->close();
             QFile::remove(path + "-wal");
             QFile::remove(path + "-shm");
             return QFile::remove(path);
         },
         {}},
        {"new file", [] { return CacheRoleModel::replaceWithArray({role("5", "saber")}); }, {"5"}},
        {"file replaced",
         [&] {
             // Copying over the path while the -wal and -shm files are gone makes the copied
             // database the one the next open sees.
             QFile::remove(path + "-wal");
             QFile::remove(path + "-shm");
             return QFile::remove(path) && QFile::copy(elsewhere, path);
         },
         {"9"}},
        {"table dropped", [] { return CacheRoleModel::dropTable(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loads the rows into memory before each change, so the search right after must notice
        // they are stale. This is skipped when no file exists, because prepareSearch then reports
        // nothing ready.
        if (QFileInfo::exists(path)) settleRoleSearch();
        ASSERT_TRUE(c.change());
        // Searched once immediately, then again after any background re-read has finished; both
        // must give the same answer.
        EXPECT_EQ(roleIdsOf(CacheRoleModel::findWithName("SABER")), c.found);
        BackgroundQueue::waitUntilIdle();
        EXPECT_EQ(roleIdsOf(CacheRoleModel::findWithName("SABER")), c.found);
    }
}

// Without a file, or with its folder gone, a search answers nothing and makes
// no database or journal, not even by a read that runs late.
TEST_F(RoleTable, SearchWithoutAFileMakesNone) {
    const QString path = SqliteInterface::filePathWithDBName(CacheRoleModel::databaseName());
    const QString folder = QFileInfo(path).absolutePath();
    // Drains the queue first, so a read that ran late has had its chance to create files.
    const auto nothingThere = [&] {
        BackgroundQueue::waitUntilIdle();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            EXPECT_FALSE(QFileInfo::exists(path + suffix)) << suffix.toStdString();
    };
    EXPECT_TRUE(CacheRoleModel::findWithName(QStringLiteral("a")).isEmpty());
    EXPECT_FALSE(CacheRoleModel::prepareSearch());
    nothingThere();

    ASSERT_TRUE(CacheRoleModel::replaceWithArray({role("1", "ab")}));
    settleRoleSearch();
    {
        // A read started before the folder goes runs after it went.
        HeldBackgroundQueue held;
        // The read this change asks for cannot run yet, so the search below answers ids 1 and 2
        // from the database.
        ASSERT_TRUE(CacheRoleModel::insertWithArray({role("2", "abc")}));
        EXPECT_EQ(roleIdsOf(CacheRoleModel::findWithName(QStringLiteral("a"))), (QStringList{"1", "2"}));
        ASSERT_TRUE(QDir(folder).removeRecursively());
        // With the folder gone the search answers nothing. When held is released, the pending read
        // runs, and nothingThere checks that it made no file.
        EXPECT_TRUE(CacheRoleModel::findWithName(QStringLiteral("a")).isEmpty());
    }
    nothingThere();
}

// Reads asked for one after another may finish in any order; the rows in
// memory end up the newest, and searches then scan them.
TEST_F(RoleTable, AnOlderReadNeverReplacesANewerOne) {
    auto other = SqliteInterface::connectDBWithName(CacheRoleModel::databaseName());
    ASSERT_TRUE(other);
    ASSERT_TRUE(CacheRoleModel::replaceWithArray(manyRoles(4000, QStringLiteral("角色"))));
    // Renames through the other connection, so each change is a commit CacheRoleModel did not
    // make.
    const auto rename = [&](int id, const QString& name) {
        auto st = other->prepare(QStringLiteral("UPDATE cacherole SET name = ? WHERE id = ?"));
        return st && st->bindText(1, name).bindText(2, QString::number(id)).run();
    };
    // Each round renames ids round and 2000+round, so after round r, 2(r+1) rows contain "round".
    // In table order the last of them is id 2000+r, named "round r late"; e.g. round 0 finds ids 0
    // and 2000.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        {
            // Each keystroke after a commit asks for a read; both wait, then
            // run side by side.
            HeldBackgroundQueue held;
            ASSERT_TRUE(rename(round, QStringLiteral("round %1").arg(round)));
            // Each search after a rename must still match LIKE, even though both requested reads
            // are waiting behind the held workers.
            EXPECT_EQ(roleIdsOf(CacheRoleModel::findWithName(QStringLiteral("round"))),
                      likeIds(*other, "round"));
            ASSERT_TRUE(rename(2000 + round, QStringLiteral("round %1 late").arg(round)));
            EXPECT_EQ(roleIdsOf(CacheRoleModel::findWithName(QStringLiteral("round"))),
                      likeIds(*other, "round"));
        }
        // Once the two reads have finished in whatever order, memory must hold the rows after the
        // second rename.
        EXPECT_TRUE(CacheRoleModel::prepareSearch());
        const auto found = CacheRoleModel::findWithName(QStringLiteral("round"));
        EXPECT_EQ(roleIdsOf(found), likeIds(*other, "round"));
        ASSERT_EQ(found.size(), 2 * (round + 1));
        EXPECT_EQ(found.back()->name, QStringLiteral("round %1 late").arg(round));
    }
}

TEST_F(RoleTable, NoTableYetAndDropCreate) {
    // With no file yet, a search answers nothing.
    EXPECT_TRUE(CacheRoleModel::findWithName(QStringLiteral("a")).isEmpty());
    EXPECT_TRUE(CacheRoleModel::dropTable());  // missing: no failure
    EXPECT_TRUE(CacheRoleModel::createTable());
    EXPECT_TRUE(CacheRoleModel::findWithName(QString()).isEmpty());
    loadFixture();
    EXPECT_TRUE(CacheRoleModel::createTable());  // again: keeps the rows
    EXPECT_EQ(CacheRoleModel::findWithName(QString()).size(), 12);
    EXPECT_TRUE(CacheRoleModel::dropTable());
    EXPECT_TRUE(CacheRoleModel::findWithName(QString()).isEmpty());
}

TEST_F(RoleTable, ReplaceIsAllOrNothing) {
    loadFixture();
    ASSERT_TRUE(CacheRoleModel::replaceWithArray({role("1", "new one"), role("2", "new two")}));
    EXPECT_EQ(namesOf(CacheRoleModel::findWithName(QString())), (QStringList{"new one", "new two"}));

    // A row the database refuses half-way: the earlier rows and the delete
    // roll back with it.
    {
        auto db = SqliteInterface::connectDBWithName(CacheRoleModel::databaseName());
        ASSERT_TRUE(db);
        // Aborts any insert whose name is 'boom', so a replace fails partway through its rows.
        ASSERT_TRUE(db->execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON cacherole WHEN NEW.name = 'boom' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    // "fine" is inserted before "boom" is refused, and it must roll back along with the delete of
    // the two rows.
    EXPECT_FALSE(CacheRoleModel::replaceWithArray({role("3", "fine"), role("4", "boom"), role("5", "late")}));
    // insertWithArray is held to the same rule: its earlier rows roll back too.
    EXPECT_FALSE(CacheRoleModel::insertWithArray({role("3", "fine"), role("4", "boom")}));
    EXPECT_EQ(namesOf(CacheRoleModel::findWithName(QString())), (QStringList{"new one", "new two"}));
}

TEST_F(RoleTable, SaveOneEntityKeepsEveryValueInItsColumn) {
    // An absent property is stored as NULL in its own column; the values
    // after it stay in theirs.
    struct Case {
        const char* what;
        QString id, categoryId, url, name;
    };
    // A null QString stands for an absent property, while "" is empty text that must not be stored
    // as NULL; the isNull checks below tell them apart.
    const Case cases[] = {
        {"every property", "1", "7", "http://img.example.invalid/1", "one"},
        {"absent url in the middle", "2", "7", QString(), "two"},
        {"absent category and url", "3", QString(), QString(), "three"},
        {"absent id first", QString(), "8", "http://img.example.invalid/4", "four"},
        {"empty text is no absence", "5", "", "", "five"},
    };
    for (const Case& c : cases) {
        CacheRoleModel r;
        r.id = c.id;
        r.categoryId = c.categoryId;
        r.url = c.url;
        r.name = c.name;
        ASSERT_TRUE(CacheRoleModel::saveOneEntity(r)) << c.what;
    }
    auto db = SqliteInterface::connectDBWithName(CacheRoleModel::databaseName());
    ASSERT_TRUE(db);
    // rowid order is insertion order, which matches the order of the cases.
    auto st = db->prepare(QStringLiteral("SELECT id, categoryId, url, name FROM cacherole ORDER BY rowid"));
    ASSERT_TRUE(st);
    for (const Case& c : cases) {
        ASSERT_TRUE(st->step().valueOr(false)) << c.what;
        const QString expected[] = {c.id, c.categoryId, c.url, c.name};
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(st->isNull(column), expected[column].isNull()) << c.what << " column " << column;
            EXPECT_EQ(st->text(column), expected[column]) << c.what << " column " << column;
        }
    }
    // No extra row may follow. valueOr(true) makes a step error count as a failure here too.
    EXPECT_FALSE(st->step().valueOr(true));
}

TEST_F(RoleTable, DamagedFileIsMadeAnewByTheNextRefill) {
    const QString path = SqliteInterface::filePathWithDBName(CacheRoleModel::databaseName());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes a block of one repeated byte over the database path, so the file is no usable
        // database.
        f.write(QByteArray(8192, '\x5a'));
    }
    // A search on the damaged file answers nothing instead of failing.
    EXPECT_TRUE(CacheRoleModel::findWithName(QStringLiteral("a")).isEmpty());
    // The refill must make the file anew, after which searches work again.
    ASSERT_TRUE(CacheRoleModel::replaceWithArray({role("1", "ab")}));
    EXPECT_EQ(namesOf(CacheRoleModel::findWithName(QStringLiteral("a"))), QStringList{"ab"});
}

// Searches on the main thread while the background queue replaces 60,000 rows:
// each search sees the old rows or the new ones, never an empty table.
TEST_F(RoleTable, SearchDuringBackgroundReplace) {
    // Of the three old rows, only the first matches "悟空".
    ASSERT_TRUE(CacheRoleModel::insertWithArray(
        {role("1", QStringLiteral("孙悟空")), role("2", QStringLiteral("猪八戒")), role("3", "old")}));
    CacheRoleModel::List fresh = manyRoles(60000, QStringLiteral("角色"));
    // Exactly one row matches "悟空" in the old set and exactly one in the new set, so any other
    // count means a search saw an empty or partial table.
    fresh.append(role("60000", QStringLiteral("孙悟空·新")));

    // The write begins only after the first search has seen the old rows, so
    // the searches overlap the transaction and its commit.
    std::promise<void> firstSearch;
    std::shared_future<void> searchedOnce = firstSearch.get_future().share();
    std::atomic<bool> done{false}, replaced{false};
    // fresh, done and replaced are captured by reference, which is why the loop must not leave
    // this frame early.
    BackgroundQueue::run([&, searchedOnce] {
        searchedOnce.wait();
        replaced = CacheRoleModel::replaceWithArray(fresh);
        done = true;
    });

    int searches = 0;
    QSet<QString> seen;
    do {
        const auto found = CacheRoleModel::findWithName(QStringLiteral("悟空"));
        // No ASSERT here: the background job still uses this frame's locals.
        EXPECT_EQ(found.size(), 1) << "search " << searches;
        if (found.size() == 1) seen.insert(found[0]->name);
        // Opens the gate only after the first search, so that search is sure to see the old rows.
        if (searches++ == 0) firstSearch.set_value();
        // Leaves the loop on the first wrong count instead of running until the write is done.
        if (found.size() != 1) break;
    } while (!done);
    // The background job must finish before its captured locals are read or go out of scope.
    BackgroundQueue::waitUntilIdle();
    EXPECT_TRUE(replaced);
    EXPECT_GT(searches, 0);
    EXPECT_EQ(namesOf(CacheRoleModel::findWithName(QStringLiteral("悟空"))),
              QStringList{QStringLiteral("孙悟空·新")});
    EXPECT_EQ(CacheRoleModel::findWithName(QStringLiteral("角色")).size(), 60000);
    // Proves at least one search ran before the commit. The new name need not appear in seen if
    // the write finished between searches.
    EXPECT_TRUE(seen.contains(QStringLiteral("孙悟空")));
}

namespace {

class RoleRefresh : public RoleTable {
protected:
    void SetUp() override {
        // Sends the refresh download to the loopback server. Two old rows are stored so tests can
        // tell whether they were replaced.
        Settings::set(QStringLiteral("api.downloadHost"), server.baseUrl());
        ASSERT_TRUE(CacheRoleModel::insertWithArray({role("1", "old ab"), role("2", "old cd")}));
    }
    void TearDown() override {
        // Background work drains before the settings are reset.
        RoleTable::TearDown();
        Settings::reset();
    }

    // Runs one refresh to its end; the number of `finished` calls and the flag.
    std::pair<int, bool> refresh() {
        int calls = 0;
        bool replaced = false;
        // Counts every call, so a second, late call would show up in the result.
        RoleDataRefresh::updateRoleInfoData([&](bool r) {
            ++calls;
            replaced = r;
        });
        // Under virtual time the background result comes back only when the
        // test runs the main queue.
        const auto runMain = [] {
            if (Clock::isVirtual()) VirtualTime::runUntilIdle();
        };
        // Runs the virtual main queue on each poll, since under virtual time the callback only
        // arrives that way.
        EXPECT_TRUE(waitUntil([&] {
            runMain();
            return calls > 0;
        }));
        BackgroundQueue::waitUntilIdle();
        runMain();
        // A second call would be on its way once the server is done.
        EXPECT_TRUE(
            waitUntil([&] { return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0; }));
        processPendingEvents();
        runMain();
        return {calls, replaced};
    }

    LoopbackServer server;
};

}  // namespace

TEST_F(RoleRefresh, ValidFileReplacesRowsThenStoresTheDate) {
    server.setReply(QStringLiteral("roleFile"),
                    LoopbackServer::Reply::text(fixture(), 200, "application/octet-stream"));
    EXPECT_FALSE(RoleDataRefresh::lastSaveTime().isValid());
    // Installed before the refresh, so the date that gets stored is the virtual clock's start.
    VirtualTime time;  // the stored date is the clock's

    const auto [calls, replaced] = refresh();

    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(replaced);
    // The refill had the new rows read: the next keystroke scans them in memory.
    EXPECT_TRUE(CacheRoleModel::prepareSearch());
    EXPECT_EQ(CacheRoleModel::findWithName(QString()).size(), 12);
    EXPECT_TRUE(CacheRoleModel::findWithName(QStringLiteral("old")).isEmpty());
    const QDateTime saved = RoleDataRefresh::lastSaveTime();
    ASSERT_TRUE(saved.isValid());
    EXPECT_EQ(saved, VirtualTime::defaultStart());
    EXPECT_TRUE(KeyValueCache::shared()->contains(QStringLiteral("CacheRoleDataSaveTime")));
    ASSERT_EQ(server.requestCount(), 1);
    // The download is a single POST.
    EXPECT_EQ(server.requests()[0].method, "POST");
}

TEST_F(RoleRefresh, FailedDownloadKeepsTheOldRowsAndNoDate) {
    using Reply = LoopbackServer::Reply;
    struct Case {
        const char* what;
        Reply reply;
    };
    const QList<Case> cases = {
        {"status 404", Reply::text("missing", 404)},
        {"status 500", Reply::json("[]", 500)},
        {"empty body", Reply::text("", 200, "application/json")},
        {"object", Reply::json(R"({"id":"1","name":"x"})")},
        {"truncated", Reply::json(fixture().left(200))},
        {"HTML", Reply::text("<html>maintenance</html>", 200)},
        {"closed", Reply::close()},
    };
    // Every case shares the fixture's state; since none succeeds, the two old rows must survive
    // all of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply(QStringLiteral("roleFile"), c.reply);
        const auto [calls, replaced] = refresh();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(replaced);
        EXPECT_EQ(namesOf(CacheRoleModel::findWithName(QStringLiteral("old"))),
                  (QStringList{"old ab", "old cd"}));
        EXPECT_FALSE(RoleDataRefresh::lastSaveTime().isValid());
    }
}

// An empty array is a valid file: no roles this week, and no download again
// until next week.
TEST_F(RoleRefresh, AnEmptyFileEmptiesTheTableAndStoresTheDate) {
    // An array with only whitespace inside still counts as a valid, empty file.
    server.setReply(QStringLiteral("roleFile"), LoopbackServer::Reply::json("[ ]"));
    VirtualTime time;
    const auto [calls, replaced] = refresh();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(CacheRoleModel::findWithName(QString()).isEmpty());
    EXPECT_EQ(RoleDataRefresh::lastSaveTime(), VirtualTime::defaultStart());
}

TEST_F(RoleRefresh, RefusedReplacementStoresNoDate) {
    {
        auto db = SqliteInterface::connectDBWithName(CacheRoleModel::databaseName());
        ASSERT_TRUE(db);
        // The trigger is added after SetUp stored the old rows. It refuses the fixture's row named
        // 'cd', so the replace fails partway through.
        ASSERT_TRUE(db->execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON cacherole WHEN NEW.name = 'cd' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    server.setReply(QStringLiteral("roleFile"), LoopbackServer::Reply::json(fixture()));
    const auto [calls, replaced] = refresh();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(replaced);
    // The two old rows survive the rolled-back replace.
    EXPECT_EQ(CacheRoleModel::findWithName(QString()).size(), 2);
    EXPECT_FALSE(RoleDataRefresh::lastSaveTime().isValid());
}
