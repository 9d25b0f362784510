// What the sample server's lists show a person: each item once in a list
// (across its pages), every row opening a page that holds what the row
// showed; a role's picture by name that is that role's own; and the name
// signed in with, wherever a reply names the user.
#include "api/records/FeedbackModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/RoleModel.h"
#include "api/records/UserInfoModel.h"
#include "api/replies/FeedbackListResult.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "api/replies/GetUserInfoResult.h"
#include "api/replies/GetVirtualRoleIconAndBadgeResult.h"
#include "api/replies/QuestionGoodListResult.h"
#include "api/replies/ThirdPartyLoginResult.h"
#include "sample/server/SampleRouter.h"
#include "tests/sample/SamplePost.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUrlQuery>
#include <functional>
#include <map>

namespace {

const QString kListsHost = QStringLiteral("http://127.0.0.1:9");

QString listsFixtures() {
    return QStringLiteral(ZEPH_SAMPLE_FIXTURES_DIR);
}

QJsonValue listsFixture(const QString& relative) {
    QFile file(listsFixtures() + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

SampleRouter listsRouter() {
    SampleRouter router(listsFixtures());
    QString error;
    EXPECT_TRUE(router.load(&error)) << error.toStdString();
    return router;
}

QJsonObject listsRoutes() {
    return listsFixture(QStringLiteral("routes.json")).toObject();
}

// The fixture files a route answers with: a name with "{param}" stands for
// every file of its folder that fits.
QStringList listsFilesOf(const QJsonObject& leaf) {
    QStringList out;
    for (const char* key : {"page", "search", "file", "pick", "fallback", "thread"}) {
        const QString name = leaf.value(QLatin1String(key)).toString();
        if (!name.endsWith(QLatin1String(".json"))) continue;
        const qsizetype open = name.indexOf(QLatin1Char('{'));
        if (open < 0) {
            out << name;
            continue;
        }
        const qsizetype close = name.indexOf(QLatin1Char('}'), open);
        const QString head = name.left(open);
        const QString tail = name.mid(close + 1);
        const qsizetype slash = head.lastIndexOf(QLatin1Char('/'));
        const QString folder = head.left(slash + 1);
        const QString prefix = head.mid(slash + 1);
        for (const QString& entry :
             QDir(listsFixtures() + QLatin1Char('/') + folder)
                 .entryList({prefix + QLatin1Char('*') + tail}, QDir::Files, QDir::Name))
            out << folder + entry;
    }
    return out;
}

// Every list the sample serves: the files of one reply, or of the pages of
// one list when a route answers each page (str_num) from a file of its own.
struct ServedList {
    QString path;
    QStringList files;
};

std::vector<ServedList> servedLists() {
    std::vector<ServedList> out;
    std::function<void(const QString&, const QJsonObject&)> walk = [&](const QString& path,
                                                                       const QJsonObject& route) {
        if (route.contains(QStringLiteral("select"))) {
            QList<QJsonObject> leaves;
            for (const QJsonValue& c : route.value(QStringLiteral("cases")).toObject())
                leaves << c.toObject();
            leaves << route.value(QStringLiteral("default")).toObject();
            if (route.value(QStringLiteral("select")).toString() == QLatin1String("str_num")) {
                ServedList pages{path, {}};
                for (const QJsonObject& leaf : leaves)
                    for (const QString& f : listsFilesOf(leaf))
                        if (!pages.files.contains(f)) pages.files << f;
                out.push_back(pages);
                return;
            }
            for (const QJsonObject& leaf : leaves) walk(path, leaf);
            return;
        }
        for (const QString& f : listsFilesOf(route)) out.push_back({path, {f}});
    };
    const QJsonObject all = listsRoutes();
    for (auto it = all.begin(); it != all.end(); ++it) walk(it.key(), it.value().toObject());
    return out;
}

const QStringList kListsAnswerGroups{QStringLiteral("answerNew"), QStringLiteral("answerAttention"),
                                     QStringLiteral("answer")};

// The arrays of objects in a reply, each a list as a screen shows it: the
// top-level ones keyed by where they sit (so that pages join), the ones
// inside a list's items each on its own; a question page's three groups
// of answers are one list.
void listsIn(const QJsonValue& value, const QString& where, bool top, int& counter,
             std::map<QString, QList<QJsonObject>>& out) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const bool page = std::all_of(kListsAnswerGroups.begin(), kListsAnswerGroups.end(),
                                      [&](const QString& g) { return object.value(g).isArray(); });
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (page && kListsAnswerGroups.contains(it.key())) {
                for (const QJsonValue& item : it.value().toArray()) {
                    out[where + QStringLiteral("/answers")].append(item.toObject());
                    listsIn(item, where + QStringLiteral("/answers#") + QString::number(++counter), false,
                            counter, out);
                }
                continue;
            }
            listsIn(it.value(), where + QLatin1Char('/') + it.key(), top, counter, out);
        }
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            if (item.isObject()) out[where].append(item.toObject());
        for (const QJsonValue& item : value.toArray())
            listsIn(item, where + QLatin1Char('#') + QString::number(++counter), false, counter, out);
    }
}

QString listsText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

// What names an item: the first id it carries.
QString listsIdentity(const QJsonObject& o) {
    for (const char* key : {"mainId", "secondaryId", "id", "role_id", "roleid", "roleId", "virualId",
                            "fk_user_id", "userid", "roleTypeId"}) {
        const QString id = listsText(o, key);
        if (!id.isEmpty()) return QLatin1String(key) + QLatin1Char('=') + id;
    }
    return {};
}

// The words a person reads an item by: an answer by who said what (and to
// which question), a question or picture by its question, a day by its
// date, a letter by who gave which role what, a role or a user by the name.
QString listsWords(const QJsonObject& o) {
    const QChar sep(u'|');
    if (o.value(QStringLiteral("mainAnswer")).isString())
        return QStringLiteral("main|") + listsText(o, "mainUserName") + sep + listsText(o, "mainAnswer");
    if (o.value(QStringLiteral("secondaryAnswer")).isString())
        return QStringLiteral("reply|") + listsText(o, "secondaryUserName") + sep +
               listsText(o, "secondaryAnswer");
    if (o.value(QStringLiteral("answer")).isString())
        return QStringLiteral("answer|") +
               (o.value(QStringLiteral("question")).isString() ? listsText(o, "question")
                                                               : listsText(o, "name")) +
               sep + listsText(o, "answer");
    if (o.value(QStringLiteral("questionContent")).isString())
        return QStringLiteral("picture|") + listsText(o, "questionContent");
    if (o.value(QStringLiteral("question")).isString())
        return QStringLiteral("question|") + listsText(o, "question");
    if (o.contains(QStringLiteral("approveTime")))
        return QStringLiteral("day|") + listsText(o, "approveTime");
    if (o.contains(QStringLiteral("sendUserName")))
        return QStringLiteral("letter|") + listsText(o, "sendUserName") + sep + listsText(o, "roleName") +
               sep + listsText(o, "activeType");
    for (const char* key : {"rolename", "roleName", "virualName", "virtual_role_name"})
        if (!listsText(o, key).isEmpty()) return QStringLiteral("role|") + listsText(o, key);
    for (const char* key :
         {"content", "user_name", "userName", "username", "name", "typeName", "title", "hotKey", "category"})
        if (!listsText(o, key).isEmpty()) return QLatin1String(key) + sep + listsText(o, key);
    return {};
}

}  // namespace

// Each list the sample serves holds each question, role, answer and user
// once, across all its pages: no id twice, and no two items a person would
// read as the same (the same question asked twice, the same role twice in
// the badges, one role saying the same thing twice on a page).
TEST(SampleLists, EveryListHoldsEachItemOnce) {
    const auto lists = servedLists();
    ASSERT_GT(lists.size(), 100u);
    QStringList repeats;
    int items = 0;
    for (const ServedList& list : lists) {
        std::map<QString, QList<QJsonObject>> arrays;
        int counter = 0;
        for (const QString& file : list.files) listsIn(listsFixture(file), QString(), true, counter, arrays);
        for (const auto& [where, objects] : arrays) {
            QHash<QString, QString> ids, said;  // id -> words; words -> id
            for (const QJsonObject& o : objects) {
                ++items;
                const QString id = listsIdentity(o);
                const QString w = listsWords(o);
                const QString at = list.path + QLatin1Char(' ') + list.files.first() + QLatin1Char(' ') +
                                   QString(where).remove(QRegularExpression(QStringLiteral("#\\d+")));
                if (!id.isEmpty() && ids.contains(id))
                    repeats << at + QStringLiteral(": ") + id + QStringLiteral(" twice");
                if (!id.isEmpty()) ids.insert(id, w);
                if (!w.isEmpty() && said.contains(w) && said.value(w) != id)
                    repeats << at + QStringLiteral(": ") + said.value(w) + QStringLiteral(" and ") + id +
                                   QStringLiteral(" read \"") + w + QLatin1Char('"');
                if (!w.isEmpty()) said.insert(w, id);
            }
        }
    }
    EXPECT_GT(items, 5000);
    EXPECT_TRUE(repeats.isEmpty()) << repeats.size() << " repeats, the first: "
                                   << repeats.mid(0, 12).join(QLatin1Char('\n')).toStdString();
}

// Every row of a list that opens a question's page (a question, approved;
// an answer or reply, by its question) opens one that holds what the row
// showed: the question in the same words, the answer under its id in the
// same words. Rows not yet public open no page.
TEST(SampleLists, EveryRowOpensAPageThatHoldsIt) {
    QHash<QString, QJsonObject> pages;
    const auto page = [&](const QString& qid) -> QJsonObject {
        if (!pages.contains(qid))
            pages.insert(qid, listsFixture(QStringLiteral("details/%1.json").arg(qid))
                                  .toObject()
                                  .value(QStringLiteral("baseObj"))
                                  .toObject());
        return pages.value(qid);
    };
    const auto held = [&](const QString& qid) {
        QHash<QString, QString> out;
        const QJsonObject base = page(qid);
        for (const QString& group : kListsAnswerGroups)
            for (const QJsonValue& m : base.value(group).toArray()) {
                const QJsonObject main = m.toObject();
                out.insert(listsText(main, "mainId"), listsText(main, "mainAnswer"));
                for (const QJsonValue& r : main.value(QStringLiteral("answerSecondaryVos")).toArray())
                    out.insert(listsText(r.toObject(), "secondaryId"),
                               listsText(r.toObject(), "secondaryAnswer"));
            }
        return out;
    };
    QStringList faults;
    int rows = 0;
    std::function<void(const QJsonValue&, const QString&)> visit = [&](const QJsonValue& value,
                                                                       const QString& where) {
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) visit(item, where);
            return;
        }
        if (!value.isObject()) return;
        const QJsonObject o = value.toObject();
        const QString pass = listsText(o, "pass");
        const bool open = pass.isEmpty() || pass == QLatin1String("1");
        const QString questionOf = !listsText(o, "questionId").isEmpty() ? listsText(o, "questionId")
                                                                         : listsText(o, "fk_question_id");
        const QString id = listsText(o, "id");
        if (open && o.value(QStringLiteral("answer")).isString() && !questionOf.isEmpty() && !id.isEmpty()) {
            ++rows;
            const QHash<QString, QString> answers = held(questionOf);
            const QString shown = listsText(o, "answer");
            if (page(questionOf).isEmpty())
                faults << where + QStringLiteral(": answer ") + id + QStringLiteral(" opens question ") +
                              questionOf + QStringLiteral(", which has no page");
            else if (!answers.contains(id))
                faults << where + QStringLiteral(": answer ") + id + QStringLiteral(" (\"") + shown +
                              QStringLiteral("\") is not on the page of question ") + questionOf;
            else if (!shown.endsWith(answers.value(id)))  // a reply row may open with its mention
                faults << where + QStringLiteral(": answer ") + id +
                              QStringLiteral(" reads otherwise on its page");
        } else if (open && o.value(QStringLiteral("question")).isString() && !id.isEmpty() &&
                   !o.contains(QStringLiteral("answer"))) {
            ++rows;
            const QJsonObject base = page(id);
            if (base.isEmpty())
                faults << where + QStringLiteral(": question ") + id + QStringLiteral(" has no page");
            else if (listsText(base.value(QStringLiteral("question")).toObject(), "question") !=
                     listsText(o, "question"))
                faults << where + QStringLiteral(": question ") + id +
                              QStringLiteral(" reads otherwise on its page");
        }
        for (const QJsonValue& inner : o)
            if (inner.isObject() || inner.isArray()) visit(inner, where);
    };
    QSet<QString> seen;
    for (const ServedList& list : servedLists())
        for (const QString& file : list.files) {
            // The pages themselves, and the review cards, which open none.
            if (file.startsWith(QLatin1String("details/")) || file.startsWith(QLatin1String("answerList/")) ||
                file.startsWith(QLatin1String("audit/")) || seen.contains(file))
                continue;
            seen.insert(file);
            visit(listsFixture(file), list.path + QLatin1Char(' ') + file);
        }
    EXPECT_GT(rows, 1500);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " rows open pages without them, the first: "
                                  << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
}

// 我的 → 参与 → 我的回复, as the issue found it: "当然是去山顶看日出…" opened
// question 3004, whose page did not hold it.
TEST(SampleLists, MyRepliesOpenPagesThatHoldThem) {
    const SampleRouter router = listsRouter();
    const auto answer = router.answer(samplePost(QStringLiteral("/v161/answer/userAnswer.htm"),
                                                 {{"userId", "2001"}, {"str_num", "1"}, {"str_size", "30"}}),
                                      kListsHost);
    const QJsonArray rows =
        QJsonDocument::fromJson(answer.reply.body).object().value(QStringLiteral("data")).toArray();
    ASSERT_EQ(rows.size(), 30);
    for (const QJsonValue& v : rows) {
        const QJsonObject row = v.toObject();
        SCOPED_TRACE(listsText(row, "id").toStdString());
        const auto detail = router.answer(samplePost(QStringLiteral("/v163/answer/answerList.htm"),
                                                     {{"qid", listsText(row, "questionId")}}),
                                          kListsHost);
        const QJsonObject base =
            QJsonDocument::fromJson(detail.reply.body).object().value(QStringLiteral("baseObj")).toObject();
        bool found = false;
        for (const QString& group : kListsAnswerGroups)
            for (const QJsonValue& m : base.value(group).toArray()) {
                const QJsonObject main = m.toObject();
                found = found || (listsText(main, "mainId") == listsText(row, "id") &&
                                  listsText(main, "mainAnswer") == listsText(row, "answer"));
                for (const QJsonValue& r : main.value(QStringLiteral("answerSecondaryVos")).toArray())
                    found = found || (listsText(r.toObject(), "secondaryId") == listsText(row, "id") &&
                                      listsText(r.toObject(), "secondaryAnswer") == listsText(row, "answer"));
            }
        EXPECT_TRUE(found) << listsText(row, "answer").toStdString();
    }
}

// A role's picture by its name is that role's own, from the role table, for
// every role the table has (the question page and the composer ask it by
// name); a name no role has gets no success and no role, which the app
// takes for "not found" and keeps the picture it shows.
TEST(SampleRouter, ARolesPictureByNameIsItsOwn) {
    const SampleRouter router = listsRouter();
    const auto ask = [&](const QString& name) {
        const auto answer = router.answer(
            samplePost(QStringLiteral("/virtualrole/setVirtualRoleUrl.htm"), {{"virtualrole", name}}),
            kListsHost);
        EXPECT_EQ(answer.reply.status, 200);
        return RecordMapper::decodeBytes<GetVirtualRoleIconAndBadgeResult>(answer.reply.body);
    };
    const QJsonArray table = listsFixture(QStringLiteral("lists/roleDirectory.json"))
                                 .toObject()
                                 .value(QStringLiteral("data"))
                                 .toArray();
    ASSERT_GT(table.size(), 100);
    QHash<QString, QString> pictureOf;  // the first role of a name
    for (const QJsonValue& v : table) {
        const QJsonObject row = v.toObject();
        if (!pictureOf.contains(listsText(row, "rolename")))
            pictureOf.insert(
                listsText(row, "rolename"),
                QString(listsText(row, "photourl")).replace(QLatin1String("@HOST@"), kListsHost));
    }
    for (auto it = pictureOf.cbegin(); it != pictureOf.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const auto found = ask(it.key());
        ASSERT_TRUE(found && found->success() && found->data);
        EXPECT_EQ(found->data->photoUrl(), it.value());  // what the question page reads
        EXPECT_EQ(found->data->photourl(), it.value());  // what the composer reads
        EXPECT_EQ(found->data->rolename(), it.key());
    }
    // The composer beside 药师小苓 or 林总监 shows theirs, not 星野小葵's.
    const auto first = ask(QStringLiteral("星野小葵"));
    for (const char* name : {"药师小苓", "林总监", "星舰舰长艾拉"}) {
        const auto found = ask(QString::fromUtf8(name));
        ASSERT_TRUE(found && found->data) << name;
        EXPECT_NE(found->data->photourl(), first->data->photourl()) << name;
    }
    // Not found: the call goes through (the app reads no failed call), but
    // "success" is false and there is no role, so the question page shares the
    // question's own picture and the composer shows a default avatar beside a
    // custom name, never another role's picture.
    for (const QString& unknown : {QStringLiteral("我自己起的名字"), QStringLiteral("路飞"), QString()}) {
        SCOPED_TRACE(unknown.toStdString());
        const auto answer = router.answer(
            samplePost(QStringLiteral("/virtualrole/setVirtualRoleUrl.htm"), {{"virtualrole", unknown}}),
            kListsHost);
        const QJsonObject raw = QJsonDocument::fromJson(answer.reply.body).object();
        EXPECT_EQ(raw.value(QStringLiteral("success")), QJsonValue(false));
        EXPECT_FALSE(raw.contains(QStringLiteral("data")));
        const auto none = ask(unknown);
        ASSERT_TRUE(none) << "a reply the app reads";
        EXPECT_FALSE(none->data);
        EXPECT_FALSE(none->msg.isEmpty());
    }
}

// Signed in as 测试者 (the login echoes the name typed), the sample names
// the user so wherever it names them: the user card (also the composer's bar
// button), the essence pictures they made, their space and info, the lists
// of others (follows, fans, letters, answers to them), and every other
// reply; before a login, and after one without a name, the fixtures' name.
TEST(SampleRouter, TheNameSignedInWithNamesTheUserEverywhere) {
    const SampleRouter router = listsRouter();
    const QString fixtureName = QStringLiteral("脑洞大王");
    const QString signedIn = QStringLiteral("测试者");
    const auto card = [&] {
        return RecordMapper::decodeBytes<GetAttentionResult>(
            router
                .answer(samplePost(QStringLiteral("/v145/unituser/getAttention.htm"),
                                   {{"userid", "2002"}, {"attention_user", "2001"}}),
                        kListsHost)
                .reply.body);
    };
    ASSERT_TRUE(card());
    EXPECT_EQ(card()->user_name, fixtureName);

    const auto login = RecordMapper::decodeBytes<ThirdPartyLoginResult>(
        router
            .answer(samplePost(QStringLiteral("/unituser/thirdPartyLogin.htm"),
                               {{"source", "2"}, {"userKey", "k"}, {"user_name", signedIn}}),
                    kListsHost)
            .reply.body);
    ASSERT_TRUE(login && login->success());
    ASSERT_EQ(login->userid, QStringLiteral("2001"));
    EXPECT_EQ(login->user_name, signedIn);

    EXPECT_EQ(card()->user_name, signedIn) << "the user card and the composer's bar button";
    const auto pictures = RecordMapper::decodeBytes<QuestionGoodListResult>(
        router
            .answer(samplePost(QStringLiteral("/questionGood/questionGoodList.htm"), {{"str_size", "100"}}),
                    kListsHost)
            .reply.body);
    ASSERT_TRUE(pictures);
    int mine = 0;
    for (const auto& p : pictures->data)
        if (p->userId == QLatin1String("2001")) {
            ++mine;
            EXPECT_EQ(p->user_name, signedIn) << "the essence picture's maker";
            EXPECT_FALSE(p->text().contains(fixtureName)) << "the picture itself";
        }
    EXPECT_GT(mine, 0);
    const auto info = RecordMapper::decodeBytes<GetUserInfoResult>(
        router
            .answer(samplePost(QStringLiteral("/v153/unituser/getUserInfo.htm"), {{"userid", "2001"}}),
                    kListsHost)
            .reply.body);
    ASSERT_TRUE(info && info->userInfo);
    EXPECT_EQ(info->userInfo->user_name, signedIn);
    const auto space = RecordMapper::decodeBytes<GetOtherUserInfoResult>(
        router
            .answer(
                samplePost(QStringLiteral("/v154/unituser/getOtherUserInfo.htm"), {{"otherUserId", "2001"}}),
                kListsHost)
            .reply.body);
    ASSERT_TRUE(space && space->userInfo);
    EXPECT_EQ(space->userInfo->user_name, signedIn);

    // Every reply of every path, asked for the user, names them so.
    const QMap<QString, QString> asked{{"userid", "2001"},
                                       {"userId", "2001"},
                                       {"user_id", "2001"},
                                       {"attention_user", "2001"},
                                       {"otherUserId", "2001"},
                                       {"useriid", "2002"},
                                       {"str_size", "500"},
                                       {"qid", "3001"},
                                       {"questionId", "3001"},
                                       {"attentionName", "脑洞"},
                                       {"flag", "2"},
                                       {"tag", "1"},
                                       {"searchTitle", "星野小葵"},
                                       {"roleTypeId", "1"},
                                       {"roleName", "星野小葵"},
                                       {"vid", "1001"},
                                       {"newsid", "news9001"}};
    QStringList naming;
    for (const QString& path : router.paths()) {
        if (path == QLatin1String("/unituser/thirdPartyLogin.htm") ||
            path == QLatin1String("/unituser/updateUserName.htm"))
            continue;
        const auto answer = router.answer(samplePost(path, asked), kListsHost);
        if (answer.reply.body.contains(fixtureName.toUtf8())) naming << path;
    }
    EXPECT_TRUE(naming.isEmpty()) << naming.join(QLatin1Char(' ')).toStdString();

    // A name changed in the settings names the user from then on; a login
    // without a name gives the fixtures' name back.
    router.answer(samplePost(QStringLiteral("/unituser/updateUserName.htm"),
                             {{"userid", "2001"}, {"username", "新名字"}}),
                  kListsHost);
    EXPECT_EQ(card()->user_name, QStringLiteral("新名字"));
    router.answer(
        samplePost(QStringLiteral("/unituser/thirdPartyLogin.htm"), {{"source", "2"}, {"userKey", "k"}}),
        kListsHost);
    EXPECT_EQ(card()->user_name, fixtureName);
}

// The fixtures' name gives way to the name signed in with only where it is
// the whole name: a field that holds it, or a text that names the user ("回复
// 脑洞大王", "脑洞大王@…", "@(脑洞大王)"). A name that holds it, starts or
// ends with it stays as it is, the name signed in with among them (the
// report: 脑洞大王2 came back as 脑洞大王22).
TEST(SampleRouter, OnlyTheWholeFixturesNameGivesWay) {
    const QString fixtureName = QStringLiteral("脑洞大王");
    const QStringList kept{QStringLiteral("超级脑洞大王"), QStringLiteral("脑洞大王2号"),
                           QStringLiteral("大脑洞大王王")};
    const struct {
        QString text, named;  // "%1" the name signed in with
    } naming[] = {{fixtureName, QStringLiteral("%1")},
                  {QStringLiteral("回复脑洞大王"), QStringLiteral("回复%1")},
                  {QStringLiteral("脑洞大王@星野小葵：说得好"), QStringLiteral("%1@星野小葵：说得好")},
                  {QStringLiteral("@(脑洞大王) 你好"), QStringLiteral("@(%1) 你好")},
                  {QStringLiteral("脑洞大王，脑洞大王!"), QStringLiteral("%1，%1!")}};
    // Names that start with the fixtures' name, end with it, hold it, are held by it, and none of these.
    for (const QString& name :
         {QStringLiteral("脑洞大王2"), QStringLiteral("超级脑洞大王"), QStringLiteral("大脑洞大王王"),
          QStringLiteral("脑洞"), QStringLiteral("测试者"), QStringLiteral("脑洞大王 2")}) {
        SCOPED_TRACE(name.toStdString());
        const SampleRouter router = listsRouter();
        const auto post = [&](const QString& text) {
            router.answer(samplePost(QStringLiteral("/feedback/feedbackAdd.htm"),
                                     {{"content", text}, {"userid", "2001"}, {"onlykey", "k"}}),
                          kListsHost);
        };
        for (const auto& c : naming) post(c.text);
        for (const QString& text : kept) post(text);
        post(name);
        router.answer(samplePost(QStringLiteral("/unituser/thirdPartyLogin.htm"),
                                 {{"source", "2"}, {"userKey", "k"}, {"user_name", name}}),
                      kListsHost);

        const auto card = RecordMapper::decodeBytes<GetAttentionResult>(
            router
                .answer(samplePost(QStringLiteral("/v145/unituser/getAttention.htm"),
                                   {{"userid", "2002"}, {"attention_user", "2001"}}),
                        kListsHost)
                .reply.body);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->user_name.toStdString(), name.toStdString());
        const auto thread = RecordMapper::decodeBytes<FeedbackListResult>(
            router
                .answer(samplePost(QStringLiteral("/v154/feedback/feedbackList.htm"), {{"onlykey", "k"}}),
                        kListsHost)
                .reply.body);
        ASSERT_TRUE(thread);
        QStringList shown;
        for (const auto& f : thread->data)
            if (f->onlykey == QLatin1String("k")) shown << f->content;
        QStringList expected;
        for (const auto& c : naming) expected << c.named.arg(name);
        expected << kept << name;
        EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
    }
}
