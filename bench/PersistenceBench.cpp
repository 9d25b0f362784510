// Costs of the stores the screens hit on the main thread: caching a feed page
// of 40 questions and rewriting a 200-entry archive.
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"

#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Shaped like a question record: 28 archived fields.
struct BenchQuestion : Archivable {
    QString id, title, newTitle, question, webLink, create_time, update_time, fk_unit_user_id,
        fk_virtual_role_id, userName, questionType, questionTypeName, photo_url, rolenames, answer, version,
        photoUrl, property;
    qint64 number = 0, rolenum = 0, qq = 0, weixin = 0, sina = 0, pass = 0;
    quint64 flag = 0;
    double photo_width = 0, photo_height = 0;
    bool isReplay = false;

    void encode(ArchiveWriter& a) const override {
        a.encode("id", id);
        a.encode("title", title);
        a.encode("newTitle", newTitle);
        a.encode("question", question);
        a.encode("webLink", webLink);
        a.encode("create_time", create_time);
        a.encode("update_time", update_time);
        a.encode("fk_unit_user_id", fk_unit_user_id);
        a.encode("fk_virtual_role_id", fk_virtual_role_id);
        a.encode("userName", userName);
        a.encode("questionType", questionType);
        a.encode("questionTypeName", questionTypeName);
        a.encode("photo_url", photo_url);
        a.encode("rolenames", rolenames);
        a.encode("answer", answer);
        a.encode("version", version);
        a.encode("photoUrl", photoUrl);
        a.encode("property", property);
        a.encode("number", number);
        a.encode("rolenum", rolenum);
        a.encode("qq", qq);
        a.encode("weixin", weixin);
        a.encode("sina", sina);
        a.encode("pass", pass);
        a.encode("flag", flag);
        a.encodeFloat("photo_width", photo_width);
        a.encodeFloat("photo_height", photo_height);
        a.encode("isReplay", isReplay);
    }
    void decode(const ArchiveReader& a) override {
        id = a.decodeString("id");
        title = a.decodeString("title");
        newTitle = a.decodeString("newTitle");
        question = a.decodeString("question");
        webLink = a.decodeString("webLink");
        create_time = a.decodeString("create_time");
        update_time = a.decodeString("update_time");
        fk_unit_user_id = a.decodeString("fk_unit_user_id");
        fk_virtual_role_id = a.decodeString("fk_virtual_role_id");
        userName = a.decodeString("userName");
        questionType = a.decodeString("questionType");
        questionTypeName = a.decodeString("questionTypeName");
        photo_url = a.decodeString("photo_url");
        rolenames = a.decodeString("rolenames");
        answer = a.decodeString("answer");
        version = a.decodeString("version");
        photoUrl = a.decodeString("photoUrl");
        property = a.decodeString("property");
        number = a.decodeInt64("number");
        rolenum = a.decodeInt64("rolenum");
        qq = a.decodeInt64("qq");
        weixin = a.decodeInt64("weixin");
        sina = a.decodeInt64("sina");
        pass = a.decodeInt64("pass");
        flag = a.decodeUInt64("flag");
        photo_width = a.decodeFloat("photo_width");
        photo_height = a.decodeFloat("photo_height");
        isReplay = a.decodeBool("isReplay");
    }
};

// Shaped like a praise mark: the 200-entry archive.
struct BenchMark : Archivable {
    QString id;
    bool xilied = false;
    ArchiveValue xiliNum;
    void encode(ArchiveWriter& a) const override {
        a.encode("id", id);
        a.encode("xilied", xilied);
        a.encode("xiliNum", xiliNum);
    }
    void decode(const ArchiveReader& a) override {
        id = a.decodeString("id");
        xilied = a.decodeBool("xilied");
        xiliNum = a.value("xiliNum");
    }
};

void registerTypes() {
    static const bool once = [] {
        registerType<BenchQuestion, BenchQuestion>("BenchQuestion", "BenchQuestion");
        registerType<BenchMark, BenchMark>("BenchMark", "BenchMark");
        return true;
    }();
    (void)once;
}

QList<std::shared_ptr<BenchQuestion>> questions(int n) {
    QList<std::shared_ptr<BenchQuestion>> out;
    for (int i = 0; i < n; ++i) {
        auto q = std::make_shared<BenchQuestion>();
        q->id = QString::number(100000 + i);
        q->title = QStringLiteral("孙悟空");
        q->question = QStringLiteral("如果你能回到五百年前，你最想对自己说什么？这是一段典型长度的问题文字。");
        q->webLink = QStringLiteral("https://example.invalid/news/%1.html").arg(i);
        q->create_time = q->update_time = QStringLiteral("2024-03-01 12:00:00");
        q->fk_unit_user_id = QString::number(5000 + i);
        q->fk_virtual_role_id = QString::number(42);
        q->userName = QStringLiteral("用户%1").arg(i);
        q->questionType = QStringLiteral("3");
        q->questionTypeName = QStringLiteral("动漫");
        q->photo_url = QStringLiteral("https://example.invalid/img/%1.jpg").arg(i);
        q->rolenames = QStringLiteral("1:孙悟空#a.png,2:猪八戒#b.png,3:沙僧#c.png");
        q->number = i * 3;
        q->rolenum = 3;
        q->pass = 1;
        q->photo_width = 640;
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
    for (auto _ : state) benchmark::DoNotOptimize(cache.set(QStringLiteral("AttentionQuestionKey"), list));
}
BENCHMARK(BM_CacheSet40Questions)->Unit(benchmark::kMicrosecond);

void BM_CacheGet40Questions(benchmark::State& state) {
    registerTypes();
    QTemporaryDir dir;
    KeyValueCache cache(dir.path());
    cache.set(QStringLiteral("AttentionQuestionKey"), questions(40));
    for (auto _ : state) {
        const auto list = cache.get(QStringLiteral("AttentionQuestionKey")).toObjects<BenchQuestion>();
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
        auto list = KeyedUnarchiver::unarchiveObjectWithFile(path).toObjects<BenchQuestion>();
        if (list.size() != 200) state.SkipWithError("archive lost entries");
        list[0]->number += 1;
        benchmark::DoNotOptimize(KeyedArchiver::archiveRootObject(list, path));
    }
}
BENCHMARK(BM_ArchiveRewrite200Questions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
