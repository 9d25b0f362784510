// Decoding a list reply of 30 questions with their answers (about 60 KB of
// JSON) into records, against parsing the same bytes alone: through a
// QJsonDocument (ParseAndDecode) and straight from the bytes (DecodeBytes).
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/replies/MessageResult.h"
#include "api/replies/PageResult.h"

#include <benchmark/benchmark.h>
#include <QtCore/QJsonDocument>

namespace {

// Shaped like the app's answer and question records.
class BenchAnswer : public Record {
    // Both records declare every field the reply carries, so decoding fills all of them and skips
    // no key.
    ZEPH_RECORD(BenchAnswer)
public:
    QString mainId, mainAnswer, mainUserName, mainPhotoUrl, mainRoleId, mainRoleName, mainFkUnitUserId,
        mainCreateTime, mainHfUserName, mainIconUrl, mainRolePhotoUrl, honor_acquire, honour_type, mainFlag;
    qint64 mainXiliNum = 0, mainLevel = 0, jingCount = 0, isTop = 0, mainBadNum = 0, mainSecondaryCount = 0;
    bool mainAnonymous = false, xilied = false, boringed = false, mainIsAuditor = false;
    double mainPhotoWidth = 0, mainPhotoHeight = 0;
    Number mainIntimacy;
    // Replies have the answer's own type; listReply builds them without further replies, so
    // nesting is one level deep.
    QList<std::shared_ptr<BenchAnswer>> answerSecondaryVos;
};

class BenchQuestion : public Record {
    ZEPH_RECORD(BenchQuestion)
public:
    QString id, title, newsTitle, newsid, question, webLink, create_time, update_time, fk_unit_user_id,
        fk_virtual_role_id, userName, questionType, questionTypeName, photo_url, answer, version, property,
        rolenames;
    Number number, rolenum, qq, weixin, sina;
    qint64 flag = 0, pass = 0;
    double photo_width = 0, photo_height = 0;
    bool isReplay = false;
    // The question's answers: two per question in listReply.
    QList<std::shared_ptr<BenchAnswer>> aList;
};

class BenchListResult : public MessageResult {
    ZEPH_RECORD(BenchListResult)
public:
    // attention, data and page are declared after the fields MessageResult brings; success() on
    // the decoded result is checked in each round.
    bool attention = false;
    QList<std::shared_ptr<BenchQuestion>> data;
    std::shared_ptr<PageResult> page;
};

}  // namespace

// Each ZF names a field whose JSON key matches its name, except where key() sets another one: the
// reply spells newsTitle "newTitle" and userName "user_name".
ZEPH_RECORD_FIELDS(BenchAnswer, Record, ZF(mainId), ZF(mainAnswer), ZF(mainUserName), ZF(mainPhotoUrl),
                   ZF(mainRoleId), ZF(mainRoleName), ZF(mainFkUnitUserId), ZF(mainCreateTime),
                   ZF(mainHfUserName), ZF(mainIconUrl), ZF(mainRolePhotoUrl), ZF(honor_acquire),
                   ZF(honour_type), ZF(mainFlag), ZF(mainXiliNum), ZF(mainLevel), ZF(jingCount), ZF(isTop),
                   ZF(mainBadNum), ZF(mainSecondaryCount), ZF(mainAnonymous), ZF(xilied), ZF(boringed),
                   ZF(mainIsAuditor), ZF(mainPhotoWidth), ZF(mainPhotoHeight), ZF(mainIntimacy),
                   ZF(answerSecondaryVos), )
ZEPH_RECORD_FIELDS(BenchQuestion, Record, ZF(id), ZF(title), ZF(newsTitle).key("newTitle"), ZF(newsid),
                   ZF(question), ZF(webLink), ZF(create_time), ZF(update_time), ZF(fk_unit_user_id),
                   ZF(fk_virtual_role_id), ZF(userName).key("user_name"), ZF(questionType),
                   ZF(questionTypeName), ZF(photo_url), ZF(answer), ZF(version), ZF(property), ZF(rolenames),
                   ZF(number), ZF(rolenum), ZF(qq), ZF(weixin), ZF(sina), ZF(flag), ZF(pass), ZF(photo_width),
                   ZF(photo_height), ZF(isReplay), ZF(aList), )
ZEPH_RECORD_FIELDS(BenchListResult, MessageResult, ZF(attention), ZF(data), ZF(page))

namespace {

// mainId is q * 100 + a, so question 3's second answer is "302". Some numeric fields arrive as
// strings (jingCount "2") and some doubles as integers (mainPhotoHeight 200), so the mapper meets
// mixed JSON types.
QJsonObject answer(int q, int a, bool withReplies) {
    QJsonObject o{
        {"mainId", QString::number(q * 100 + a)},
        {"mainAnswer", QString::fromUtf8("吾乃骑士王，此剑为守护而挥：") + QString::number(a)},
        {"mainUserName", QString::fromUtf8("路过的剑士") + QString::number(a)},
        {"mainPhotoUrl", "http://img.example.org/u/" + QString::number(a) + ".jpg"},
        {"mainRoleId", QString::number(300 + a)},
        {"mainRoleName", QString::fromUtf8("阿尔托莉雅")},
        {"mainFkUnitUserId", QString::number(5000 + a)},
        {"mainCreateTime", "2016-05-12 18:20:3" + QString::number(a % 10)},
        {"mainHfUserName", QString::fromUtf8("吉尔伽美什")},
        {"mainIconUrl", "http://img.example.org/i/" + QString::number(a) + ".png"},
        {"mainRolePhotoUrl", "http://img.example.org/r/" + QString::number(300 + a) + ".png"},
        {"honor_acquire", "0"},
        {"honour_type", "1"},
        {"mainFlag", "0"},
        {"mainXiliNum", 12 + a},
        {"mainLevel", 3},
        {"jingCount", "2"},
        {"isTop", 0},
        {"mainBadNum", 1},
        {"mainSecondaryCount", withReplies ? 2 : 0},
        {"mainAnonymous", false},
        {"xilied", false},
        {"boringed", false},
        {"mainIsAuditor", false},
        {"mainPhotoWidth", 375.5},
        {"mainPhotoHeight", 200},
        {"mainIntimacy", 220},
    };
    if (withReplies) {
        QJsonArray replies;
        // Replies take a * 10 + r as their index, so answer 2 of question 3 gets replies "320" and
        // "321", with no replies of their own.
        for (int r = 0; r < 2; ++r) replies.append(answer(q, a * 10 + r, false));
        o.insert("answerSecondaryVos", replies);
    }
    return o;
}

// Thirty questions, each with two answers. Questions 0, 10 and 20 also give their second answer
// two replies, so the reply holds 66 answer objects in all.
QByteArray listReply() {
    QJsonArray data;
    for (int q = 0; q < 30; ++q) {
        QJsonArray answers;
        answers.append(answer(q, 1, false));  // two answers, every tenth with two replies
        answers.append(answer(q, 2, q % 10 == 0));
        data.append(QJsonObject{
            {"id", QString::number(10000 + q)},
            {"title", QString::fromUtf8("阿尔托莉雅·潘德拉贡")},
            {"newTitle", QString::fromUtf8("新番速报：春季档期一览")},
            {"newsid", QString::number(70 + q)},
            {"question", QString::fromUtf8("如果你可以重新选择一次，你还会拔出那把石中剑吗？为什么？") +
                             QString::number(q)},
            {"webLink", "http://news.example.org/a/" + QString::number(q)},
            {"create_time", "2016-05-12 18:00:00"},
            {"update_time", "2016-05-12 19:00:00"},
            {"fk_unit_user_id", QString::number(4000 + q)},
            {"fk_virtual_role_id", "301"},
            {"user_name", QString::fromUtf8("提问的少年")},
            {"questionType", "3"},
            {"questionTypeName", QString::fromUtf8("动漫")},
            {"photo_url", "http://img.example.org/q/" + QString::number(q) + ".jpg"},
            {"answer", QString::fromUtf8("会的。")},
            {"version", "1.6.3"},
            {"property", "2"},
            {"rolenames", QString::fromUtf8("301:阿尔托莉雅#http://img.example.org/r/301.png,302:吉尔伽美什#"
                                            "http://img.example.org/r/302.png")},
            {"number", 25 + q},
            {"rolenum", 4},
            {"qq", 1},
            {"weixin", 0},
            {"sina", 2},
            {"flag", q % 2},
            {"pass", 1},
            {"photo_width", 640},
            {"photo_height", 480.5},
            {"isReplay", true},
            {"aList", answers},
        });
    }
    // sysResp sits beside the list fields, and page carries paging figures that are fixed for
    // every run.
    const QJsonObject reply{
        {"sysResp", QJsonObject{{"code", "000000"}, {"msg", QString::fromUtf8("成功")}, {"series", "x1"}}},
        {"attention", false},
        {"data", data},
        {"page", QJsonObject{{"num", 1},
                             {"size", 30},
                             {"count", 9},
                             {"next", 2},
                             {"prev", 1},
                             {"startRow", 0},
                             {"rowCount", 260}}},
    };
    // Compact output has no whitespace, so the byte count is the payload itself.
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// The bytes are built once, on the first call, and each benchmark calls this before its loop, so
// building never lands in the timing.
const QByteArray& reply() {
    static const QByteArray bytes = listReply();
    return bytes;
}

void BM_ParseOnly(benchmark::State& state) {
    const QByteArray& bytes = reply();
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
    // SetBytesProcessed makes the report show bytes per second; the bytes counter gives the size
    // of one reply.
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMicrosecond);

void BM_ParseAndDecode(benchmark::State& state) {
    const QByteArray& bytes = reply();
    for (auto _ : state) {
        // Parsing and mapping both happen inside the loop, so this time is the sum that
        // BM_ParseOnly and BM_DecodeOnly split apart.
        auto result = RecordMapper::decode<BenchListResult>(QJsonDocument::fromJson(bytes).object());
        // A reply without all 30 questions, or one that is not a success, stops the benchmark
        // instead of timing a wrong result.
        if (result->data.size() != 30 || !result->success()) state.SkipWithError("decoded wrong");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_ParseAndDecode)->Unit(benchmark::kMicrosecond);

void BM_DecodeBytes(benchmark::State& state) {
    const QByteArray& bytes = reply();
    for (auto _ : state) {
        bool isObject = false;
        // The result is checked only when isObject reports the bytes held a JSON object at the
        // top.
        auto result = RecordMapper::decodeBytes<BenchListResult>(bytes, &isObject);
        if (!isObject || result->data.size() != 30 || !result->success())
            state.SkipWithError("decoded wrong");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_DecodeBytes)->Unit(benchmark::kMicrosecond);

// The mapping alone, on an already parsed document (records freed each round).
void BM_DecodeOnly(benchmark::State& state) {
    // The document is parsed once, before the loop.
    const QJsonObject object = QJsonDocument::fromJson(reply()).object();
    for (auto _ : state) {
        auto result = RecordMapper::decode<BenchListResult>(object);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

// Unlike the GUI benchmarks, this one needs no set-up step, so the library's own main is enough.
BENCHMARK_MAIN();
