// Costs of the stores the screens hit on the main thread: caching a feed page
// of 40 questions and rewriting a 200-entry archive, with the app's own
// question record.
#include "api/records/QuestionModel.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"

#include <benchmark/benchmark.h>
#include <QtCore/QTemporaryDir>

namespace {

// Shaped like a praise mark: the 200-entry archive.
struct BenchMark : Archivable {
    QString id;
    bool xilied = false;
    ArchiveValue xiliNum;
    // encode and decode must use the same three keys ("id", "xilied", "xiliNum"), or the round
    // trip loses fields.
    void encode(ArchiveWriter& a) const override {
        a.encode("id", id);
        a.encode("xilied", xilied);
        a.encode("xiliNum", xiliNum);
    }
    void decode(const ArchiveReader& a) override {
        id = a.decodeString("id");
        xilied = a.decodeBool("xilied");
        // xiliNum is kept as the raw ArchiveValue, with no conversion to a number.
        xiliNum = a.value("xiliNum");
    }
};

void registerTypes() {
    // Every benchmark calls registerTypes; the static local makes registration of the question
    // types and BenchMark run only on the first call, before any archive is read or written.
    static const bool once = [] {
        registerQuestionRecordTypes();
        registerType<BenchMark, BenchMark>("BenchMark", "BenchMark");
        return true;
    }();
    (void)once;
}

// Builds n records with every field filled. Ids run from 100000 + i, so n = 40 gives 100000 to
// 100039, and the link, user and photo strings vary with i, so no two records encode alike.
QList<std::shared_ptr<QuestionModel>> questions(int n) {
    QList<std::shared_ptr<QuestionModel>> out;
    for (int i = 0; i < n; ++i) {
        auto q = std::make_shared<QuestionModel>();
        q->id = QString::number(100000 + i);
        q->title = QStringLiteral("孙悟空");
        q->question =
            QStringLiteral("如果你能回到五百年前，你最想对自己说什么？这是一段典型长度的问题文字。");
        q->webLink = QStringLiteral("https://example.invalid/news/%1.html").arg(i);
        q->create_time = q->update_time = QStringLiteral("2024-03-01 12:00:00");
        q->fk_unit_user_id = QString::number(5000 + i);
        q->fk_virtual_role_id = QString::number(42);
        q->userName = QStringLiteral("用户%1").arg(i);
        q->questionType = QStringLiteral("3");
        q->questionTypeName = QStringLiteral("动漫");
        q->photo_url = QStringLiteral("https://example.invalid/img/%1.jpg").arg(i);
        q->setRolenames(QStringLiteral("1:孙悟空#a.png,2:猪八戒#b.png,3:沙僧#c.png"));
        q->number = qint64(i) * 3;
        q->rolenum = 3;
        q->pass = 1;
        q->photo_width = 640;
        // A fractional height, so a non-integer value also goes through the store.
        q->photo_height = 480.5;
        out.append(q);
    }
    return out;
}

void BM_CacheSet40Questions(benchmark::State& state) {
    registerTypes();
    QTemporaryDir dir;
    KeyValueCache cache(dir.path());
    const auto list = questions(40);
    // Each pass writes the same 40-record list under the same key, overwriting the previous entry.
    for (auto _ : state) benchmark::DoNotOptimize(cache.set(QStringLiteral("AttentionQuestionKey"), list));
}
BENCHMARK(BM_CacheSet40Questions)->Unit(benchmark::kMicrosecond);

void BM_CacheGet40Questions(benchmark::State& state) {
    registerTypes();
    QTemporaryDir dir;
    KeyValueCache cache(dir.path());
    // Stored once, untimed; each pass then reads the entry and converts it back into QuestionModel
    // objects.
    cache.set(QStringLiteral("AttentionQuestionKey"), questions(40));
    for (auto _ : state) {
        const auto list = cache.get(QStringLiteral("AttentionQuestionKey")).toObjects<QuestionModel>();
        if (list.size() != 40) state.SkipWithError("cache lost the list");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_CacheGet40Questions)->Unit(benchmark::kMicrosecond);

// The stores' round: read the whole array, add one mark, write it all back.
void BM_ArchiveRewrite200Marks(benchmark::State& state) {
    registerTypes();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("xili.data"));
    QList<std::shared_ptr<BenchMark>> marks;
    // 199 marks, so the first pass appends one and writes 200. After that, each read returns 200,
    // resize(199) drops the previous "new" entry, and the append brings it back to 200, so the
    // file does not grow.
    for (int i = 0; i < 199; ++i) {
        auto m = std::make_shared<BenchMark>();
        m->id = QString::number(900000 + i);
        m->xilied = true;
        m->xiliNum = i;
        marks.append(m);
    }
    KeyedArchiver::archiveRootObject(marks, path);
    for (auto _ : state) {
        auto list = KeyedUnarchiver::unarchiveObjectWithFile(path).toObjects<BenchMark>();
        if (list.size() < 199) state.SkipWithError("archive lost entries");
        // resize(199) both caps the list and leaves room for exactly one appended mark.
        list.resize(199);
        auto m = std::make_shared<BenchMark>();
        m->id = QStringLiteral("new");
        list.append(m);
        benchmark::DoNotOptimize(KeyedArchiver::archiveRootObject(list, path));
    }
}
BENCHMARK(BM_ArchiveRewrite200Marks)->Unit(benchmark::kMicrosecond);

// The same round over 200 full question records.
void BM_ArchiveRewrite200Questions(benchmark::State& state) {
    registerTypes();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("questions.data"));
    KeyedArchiver::archiveRootObject(questions(200), path);
    for (auto _ : state) {
        auto list = KeyedUnarchiver::unarchiveObjectWithFile(path).toObjects<QuestionModel>();
        if (list.size() != 200) state.SkipWithError("archive lost entries");
        // Adds 1 to the first record's number on each pass (0, then 1, then 2, ...), so every
        // rewrite carries a changed value.
        list[0]->number = list[0]->number.toInt64() + 1;
        benchmark::DoNotOptimize(KeyedArchiver::archiveRootObject(list, path));
    }
}
BENCHMARK(BM_ArchiveRewrite200Questions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
