/*
 * Times pinyin grouping by first letter and a "hy" search over 500 generated names, each with a
 * warm-up call first. A baseline that only upper-cases each name's first character runs beside
 * them.
 */
#include "platform/kits/Pinyin.h"

#include <benchmark/benchmark.h>

namespace {

// 500 names of two to four common characters, with a few Latin and digit names.
QList<QString> names() {
    const QString pool = QStringLiteral(
        "火影海贼王死神银魂柯南龙珠网球王子灌篮高手进击的巨人东京食尸鬼妖精的尾巴刀剑神域钢之炼金术师"
        "夏目友人帐黑子的篮球排球少年一拳超人我的英雄学院鬼灭之刃咒术回战间谍过家家");
    QList<QString> out;
    for (int i = 0; i < 500; ++i) {
        // i % 50 is tested first, giving ten Latin names (i = 0, 50, ..., 450); i % 71 then gives
        // seven digit names (71, 142, ..., 497).
        if (i % 50 == 0) {
            out.append(QStringLiteral("abc%1").arg(i));
            continue;
        }
        if (i % 71 == 0) {
            out.append(QStringLiteral("%1号").arg(i));
            continue;
        }
        QString name;
        const int length = 2 + i % 3;
        // Names are two to four characters long, with index (i*7 + k*13) mod pool size; for
        // example, i = 1 gives length 3 from indices 7, 20 and 33.
        for (int k = 0; k < length; ++k) name += pool.at((i * 7 + k * 13) % pool.size());
        out.append(name);
    }
    return out;
}

// The identity key: each name is grouped and searched as itself.
const auto key = [](const QString& s) { return s; };

void BM_PinyinGroupingOf500Names(benchmark::State& state) {
    const QList<QString> list = names();
    pinyin::groupByFirstLetter(list, key);  // the per-character cache is warm, as after the first screen
    for (auto _ : state) benchmark::DoNotOptimize(pinyin::groupByFirstLetter(list, key));
    state.SetItemsProcessed(state.iterations() * list.size());
}
BENCHMARK(BM_PinyinGroupingOf500Names);

void BM_PinyinSearchOf500Names(benchmark::State& state) {
    const QList<QString> list = names();
    // Untimed warm-up, matching the grouping bench's warm cache.
    pinyin::search(list, key, QStringLiteral("hy"));
    for (auto _ : state) benchmark::DoNotOptimize(pinyin::search(list, key, QStringLiteral("hy")));
    state.SetItemsProcessed(state.iterations() * list.size());
}
BENCHMARK(BM_PinyinSearchOf500Names);

// Baseline: only upper-casing the first character of each name.
void BM_BaselineFirstCharOf500Names(benchmark::State& state) {
    const QList<QString> list = names();
    for (auto _ : state) {
        int count = 0;
        // The low bit of each upper-cased code is added up so the loop's result is used.
        for (const QString& s : list) count += s.isEmpty() ? 0 : s.at(0).toUpper().unicode() & 1;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_BaselineFirstCharOf500Names);

}  // namespace

BENCHMARK_MAIN();
