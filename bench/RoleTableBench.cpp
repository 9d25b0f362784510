// The weekly refill of the role table from a 20,000-role file and the name
// search over it, in rows per second, next to a bare sqlite3 loop over the
// same rows.
#include "platform/foundation/BackgroundQueue.h"
#include "platform/persistence/Sandbox.h"
#include "shell/stores/CacheRoleModel.h"
#include "shell/stores/RoleDataRefresh.h"
#include "shell/stores/SqliteInterface.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <cstdlib>
#include <random>

namespace {

constexpr int kRoles = 20000;

struct Setup {
    QTemporaryDir dir;
    QByteArray file;
    CacheRoleModel::List roles;

    Setup() {
        Sandbox::setRoot(dir.path());
        // Names of 2 to 6 characters, mostly CJK, as role names are.
        const QString pool = QStringLiteral(
            "林黛玉贾宝玉薛宝钗王熙凤孙悟空猪八戒沙和尚唐僧路飞索隆娜美鸣人佐助小樱卡卡西柯南灰原哀"
            "夏目贵志猫咪老师银时新八神乐亚瑟王saberArcherLancerAlice");
        std::mt19937 rng(11);
        QJsonArray array;
        for (int i = 0; i < kRoles; ++i) {
            QString name;
            const int len = 2 + int(rng() % 5);
            for (int c = 0; c < len; ++c) name += pool.at(int(rng() % pool.size()));
            array.append(
                QJsonObject{{"id", 100000 + i},
                            {"categoryId", QString::number(i % 40)},
                            {"url", QStringLiteral("http://img.example.invalid/role/%1.jpg").arg(100000 + i)},
                            {"name", name}});
        }
        file = QJsonDocument(array).toJson(QJsonDocument::Compact);
        roles = CacheRoleModel::rolesWithData(file).value();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void rowsPerSecond(benchmark::State& state, int rows) {
    state.SetItemsProcessed(int64_t(state.iterations()) * rows);
}

// What start-up does in the background: decode the file, replace every row.
void BM_RefillFromRoleFile(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state)
        if (!RoleDataRefresh::replaceWithData(s.file)) state.SkipWithError("refill failed");
    rowsPerSecond(state, kRoles);
}

// The table part alone, from decoded records.
void BM_ReplaceWithArray(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state)
        if (!CacheRoleModel::replaceWithArray(s.roles)) state.SkipWithError("replace failed");
    rowsPerSecond(state, kRoles);
}

// The floor: the sqlite3 C interface, one connection in WAL, one transaction,
// one prepared insert, the same rows (as UTF-8 made beforehand).
void BM_BareSqliteInsert(benchmark::State& state) {
    auto& s = setup();
    struct Row {
        QByteArray id, categoryId, url, name;
    };
    std::vector<Row> rows;
    rows.reserve(size_t(s.roles.size()));
    for (const auto& r : s.roles)
        rows.push_back({r->id.toUtf8(), r->categoryId.toUtf8(), r->url.toUtf8(), r->name.toUtf8()});
    const QByteArray path = QFile::encodeName(s.dir.filePath(QStringLiteral("bare.sqlite")));
    sqlite3* db = nullptr;
    if (sqlite3_open(path.constData(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS cacherole (id text, categoryId text, url text, name text)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO cacherole (id,categoryId,url,name) values (?,?,?,?)", -1, &st,
                       nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DELETE FROM cacherole", nullptr, nullptr, nullptr);
        for (const Row& r : rows) {
            sqlite3_bind_text(st, 1, r.id.constData(), int(r.id.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, r.categoryId.constData(), int(r.categoryId.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 3, r.url.constData(), int(r.url.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 4, r.name.constData(), int(r.name.size()), SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("insert failed");
            sqlite3_reset(st);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    rowsPerSecond(state, kRoles);
}

// The table filled with the bench's roles, and a bare connection to its file
// (the caller closes it).
sqlite3* refilledTableConnection() {
    if (!CacheRoleModel::replaceWithArray(setup().roles)) std::abort();
    const QByteArray path =
        QFile::encodeName(SqliteInterface::filePathWithDBName(CacheRoleModel::databaseName()));
    sqlite3* db = nullptr;
    if (sqlite3_open(path.constData(), &db) != SQLITE_OK) std::abort();
    return db;
}

// One keystroke's search, every match read into records, as typing goes on
// (the rows settle in memory after the first keystrokes). Rows per second
// counts rows scanned.
void BM_FindWithName(benchmark::State& state, const QString& text) {
    auto& s = setup();
    if (!CacheRoleModel::replaceWithArray(s.roles)) std::abort();
    size_t found = 0;
    for (auto _ : state) {
        auto roles = CacheRoleModel::findWithName(text);
        found = size_t(roles.size());
        benchmark::DoNotOptimize(roles);
    }
    state.counters["matches"] = double(found);
    rowsPerSecond(state, kRoles);
}

// The keystroke right after another connection committed: the rows in memory
// are stale then, so it answers with LIKE on its kept connection (and asks for
// a new read, let finish outside the timing before the next commit).
void BM_FindWithNameAfterCommit(benchmark::State& state, const QString& text) {
    sqlite3* db = refilledTableConnection();
    sqlite3_stmt* touch = nullptr;
    sqlite3_prepare_v2(db, "UPDATE cacherole SET categoryId = ? WHERE rowid = 1", -1, &touch, nullptr);
    size_t found = 0;
    int commits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BackgroundQueue::waitUntilIdle();
        // A commit that leaves every name, and so the matches, as they were.
        sqlite3_bind_int(touch, 1, ++commits % 2);
        if (sqlite3_step(touch) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(touch);
        state.ResumeTiming();
        auto roles = CacheRoleModel::findWithName(text);
        found = size_t(roles.size());
        benchmark::DoNotOptimize(roles);
    }
    BackgroundQueue::waitUntilIdle();
    sqlite3_finalize(touch);
    sqlite3_close(db);
    state.counters["matches"] = double(found);
    rowsPerSecond(state, kRoles);
}

// The same search through the bare interface on an open connection.
void BM_BareSqliteSearch(benchmark::State& state, const QString& text) {
    sqlite3* db = refilledTableConnection();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, categoryId, url, name FROM cacherole WHERE name LIKE ? ESCAPE '\\'",
                       -1, &st, nullptr);
    const QByteArray pattern = ("%" + text + "%").toUtf8();
    size_t found = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        found = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 4; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++found;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.counters["matches"] = double(found);
    rowsPerSecond(state, kRoles);
}

BENCHMARK(BM_RefillFromRoleFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceWithArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSqliteInsert)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWithName, one_char, QStringLiteral("王"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWithName, two_chars, QStringLiteral("黛玉"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWithName, latin, QStringLiteral("sa"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWithNameAfterCommit, one_char, QStringLiteral("王"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWithNameAfterCommit, two_chars, QStringLiteral("黛玉"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindWithNameAfterCommit, latin, QStringLiteral("sa"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqliteSearch, one_char, QStringLiteral("王"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqliteSearch, two_chars, QStringLiteral("黛玉"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqliteSearch, latin, QStringLiteral("sa"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
