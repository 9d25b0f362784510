// The role suggestions run one LIKE search over the role table on every
// keystroke, on the main thread, with a fresh connection each time.
#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/SqliteLike.h"
#include "platform/persistence/SqliteStatement.h"
#include "platform/persistence/SqliteTransaction.h"

#include <benchmark/benchmark.h>
#include <QtCore/QTemporaryDir>

#include <cstdlib>
#include <random>

namespace {

constexpr int kRoles = 5000;

struct Role {
    QString id, categoryId, url, name;
};

// The folder and path are function-local statics: the table is built once, on the first call, and
// stays for the whole process. Any failure while building aborts the run.
const QString& databasePath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("cacheRoleDB.sqlite"));
        auto db = SqliteDatabase::open(p);
        if (!db) std::abort();
        if (!db->execute(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS cacherole (id text, categoryId text, url text, name text)")))
            std::abort();
        // One immediate transaction around all 5000 inserts, committed once at the end.
        auto tx = SqliteTransaction::begin(*db, SqliteTransaction::Mode::Immediate);
        auto st =
            db->prepare(QStringLiteral("INSERT INTO cacherole (id,categoryId,url,name) values (?,?,?,?)"));
        if (!tx || !st) std::abort();
        // Names of 2 to 6 characters from a pool of common CJK characters and a
        // few Latin ones, as role names are.
        const QString pool = QStringLiteral(
            "林黛玉贾宝玉薛宝钗王熙凤孙悟空猪八戒沙和尚唐僧路飞索隆娜美鸣人佐助小樱卡卡西柯南灰原哀"
            "夏目贵志猫咪老师银时新八神乐亚瑟王saberArcherLancerAlice");
        // A fixed seed gives the same names on every run, so match counts can be compared.
        std::mt19937 rng(7);
        for (int i = 0; i < kRoles; ++i) {
            QString name;
            // Lengths of 2 to 6 characters, from rng() % 5 added to 2.
            const int len = 2 + int(rng() % 5);
            for (int c = 0; c < len; ++c) name += pool.at(int(rng() % pool.size()));
            // Ids run from 100000 to 104999, and categoryId cycles through 0 to 39.
            st->bindText(1, QString::number(100000 + i))
                .bindText(2, QString::number(i % 40))
                .bindText(3, QStringLiteral("https://img.example.invalid/role/%1.jpg").arg(100000 + i))
                .bindText(4, name);
            if (!st->run()) std::abort();
        }
        if (!tx->commit()) std::abort();
        return p;
    }();
    return path;
}

// Opens a new connection on each call. A failed open or prepare returns an empty vector, which
// looks the same as a search with no matches.
std::vector<Role> search(const QString& text) {
    std::vector<Role> roles;
    auto db = SqliteDatabase::open(databasePath());
    if (!db) return roles;
    auto st = db->prepare(QStringLiteral("SELECT * FROM cacherole WHERE name LIKE ? ESCAPE '\\'"));
    if (!st) return roles;
    st->bindText(1, sqlite::containsPattern(text));
    for (;;) {
        auto row = st->step();
        // The loop stops both when step fails and when it reports no further row.
        if (!row || !*row) break;
        roles.push_back({st->text(QStringLiteral("id")), st->text(QStringLiteral("categoryId")),
                         st->text(QStringLiteral("url")), st->text(QStringLiteral("name"))});
    }
    return roles;
}

// One keystroke: open, search, read every match, close.
void BM_RoleSearchPerKeystroke(benchmark::State& state, const QString& text) {
    // Builds the table before the timing starts, so the first round does not pay for it.
    databasePath();
    size_t found = 0;
    for (auto _ : state) {
        auto roles = search(text);
        found = roles.size();
        benchmark::DoNotOptimize(roles);
    }
    // The count comes from the last round.
    state.counters["matches"] = double(found);
}

BENCHMARK_CAPTURE(BM_RoleSearchPerKeystroke, one_char_many_matches, QStringLiteral("王"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoleSearchPerKeystroke, two_chars_few_matches, QStringLiteral("黛玉"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoleSearchPerKeystroke, latin, QStringLiteral("sa"))->Unit(benchmark::kMillisecond);
// The pool holds no "z", so this search matches nothing but still scans every row.
BENCHMARK_CAPTURE(BM_RoleSearchPerKeystroke, no_match, QStringLiteral("zzz"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
