// What a user does against the sample server stays for its run: replies to
// replies in their threads, follows of users and roles in every mark and
// follow list, and posted questions in their asker's lists. Each reply is
// decoded through the app's own reply record.
#include "api/client/APITools.h"
#include "api/records/AnswerModel.h"
#include "api/records/AttentionUserModel.h"
#include "api/records/CosplayerModel.h"
#include "api/records/FriendInfoModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/replies/AnswerListResult.h"
#include "api/replies/AttentionUserListResult.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/GetOtherQuestionListResult.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "api/replies/GetRoleListByTypeResult.h"
#include "api/replies/GetUserListByRoleNameResult.h"
#include "api/replies/GetVirtualRoleResult.h"
#include "api/replies/MessageResult.h"
#include "api/replies/MineAttentionInfoResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/replies/QuestionSaveResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/replies/SearchFriendResult.h"
#include "api/replies/VirtualRoleListResult.h"
#include "sample/server/SampleRouter.h"

#include <gtest/gtest.h>
#include <QtCore/QUrlQuery>

#include <functional>

namespace {

const QString kKeptHost = QStringLiteral("http://127.0.0.1:9");
const QByteArray kKeptPng("\x89PNG\r\n\x1a\n-a-picture-", 19);

SampleRouter keptRouter() {
    SampleRouter router(QStringLiteral(ZEPH_SAMPLE_FIXTURES_DIR));
    QString error;
    EXPECT_TRUE(router.load(&error)) << error.toStdString();
    return router;
}

const char* keptPathOf(const char* operation) {
    for (const auto& op : APITools::operations())
        if (qstrcmp(op.name, operation) == 0) return op.path;
    ADD_FAILURE() << "no operation " << operation;
    return "";
}

const RecordSchema& keptSchemaOf(const char* operation) {
    for (const auto& op : APITools::operations())
        if (qstrcmp(op.name, operation) == 0) return op.resultClass();
    return MessageResult::staticSchema();
}

template <class T>
std::shared_ptr<T> keptDecode(const SampleRouter& router, const char* operation,
                              const QMap<QString, QString>& form) {
    LoopbackServer::Request request;
    request.method = "POST";
    request.path = request.target = QByteArray("/") + keptPathOf(operation);
    QUrlQuery query;
    for (auto it = form.begin(); it != form.end(); ++it) query.addQueryItem(it.key(), it.value());
    request.body = query.toString(QUrl::FullyEncoded).toUtf8();
    const auto answer = router.answer(request, kKeptHost);
    EXPECT_TRUE(answer.note.isEmpty()) << operation << ": " << answer.note.toStdString();
    auto record = std::dynamic_pointer_cast<T>(
        std::shared_ptr<Record>(RecordMapper::decodeBytes(keptSchemaOf(operation), answer.reply.body)));
    EXPECT_TRUE(record) << operation;
    return record;
}

// A question posted as the question editor sends it: multipart, its picture as the part "file".
SampleRouter::Answer keptPost(const SampleRouter& router, const QMap<QString, QString>& fields,
                              const QByteArray& picture) {
    LoopbackServer::Request upload;
    upload.method = "POST";
    upload.path = upload.target = "/v155/question/questionSave.htm";
    upload.headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data; boundary=k33p")));
    for (auto it = fields.begin(); it != fields.end(); ++it)
        upload.body += "--k33p\r\nContent-Disposition: form-data; name=\"" + it.key().toUtf8() +
                       "\"\r\n\r\n" + it.value().toUtf8() + "\r\n";
    upload.body +=
        "--k33p\r\nContent-Disposition: form-data; name=\"file\"; filename=\"question.png\"\r\n"
        "Content-Type: image/png\r\n\r\n" +
        picture + "\r\n--k33p--\r\n";
    return router.answer(upload, kKeptHost);
}

std::shared_ptr<QuestionSaveResult> keptAsk(const SampleRouter& router, const QString& asker,
                                            const QString& text, const QByteArray& picture = {}) {
    QMap<QString, QString> fields{
        {"title", QStringLiteral("星野小葵")}, {"question", text}, {"property", "2"}};
    if (!asker.isEmpty()) fields.insert("userid", asker);
    const auto answer = keptPost(router, fields, picture);
    EXPECT_TRUE(answer.note.isEmpty()) << answer.note.toStdString();
    return std::static_pointer_cast<QuestionSaveResult>(
        RecordMapper::decodeBytes(QuestionSaveResult::staticSchema(), answer.reply.body));
}

QStringList keptIds(const QList<std::shared_ptr<QuestionModel>>& questions) {
    QStringList ids;
    for (const auto& q : questions) ids << q->id;
    return ids;
}

// The replies under the main answer `mainId`, in every group that lists it.
QList<QList<std::shared_ptr<SecondaryAnswerModel>>> keptThreads(const QuestionDetailResult& detail,
                                                                const QString& mainId) {
    QList<QList<std::shared_ptr<SecondaryAnswerModel>>> threads;
    for (const auto* group : {&detail.answerNew, &detail.answerAttention, &detail.answer})
        for (const auto& main : *group)
            if (main->mainId == mainId) threads << main->answerSecondaryVos;
    return threads;
}

}  // namespace

TEST(SampleRouterKeeps, ARepliedReplyJoinsTheThreadOfItsMainAnswer) {
    const SampleRouter router = keptRouter();
    const auto detail = [&](const QString& qid) {
        return keptDecode<QuestionDetailResult>(router, "QuestionDetailWithParam", {{"qid", qid}});
    };
    const auto before = detail("3102");
    ASSERT_TRUE(before && !before->answerNew.isEmpty() &&
                before->answerNew.first()->answerSecondaryVos.size() >= 2);
    const auto main = before->answerNew.first();
    const auto fixtureReply = main->answerSecondaryVos.at(1);
    const auto save = [&](const QString& parent, const QString& hf, const QString& text) {
        const auto saved = keptDecode<SaveAnswerResult>(router, "SaveAnswerWithParam",
                                                        {{"qid", "3102"},
                                                         {"parentid", parent},
                                                         {"hfUserName", hf},
                                                         {"userName", "路人"},
                                                         {"answer", text},
                                                         {"userid", "2001"}});
        return saved ? saved->aid : QString();
    };
    // A reply to the main answer, one to that reply (the road of the report:
    // replying to one's own reply), one to a reply of the fixture, and one
    // that names nobody: the name of the answer it replies to is taken.
    const QString own = save(main->mainId, main->mainUserName, "第一条回复");
    const QString again = save(own, "路人", "回复一下自己的回复");
    const QString toFixture = save(fixtureReply->secondaryId, fixtureReply->secondaryUserName, "回复楼上");
    const QString unnamed = save(fixtureReply->secondaryId, QString(), "没写名字");
    ASSERT_FALSE(own.isEmpty() || again.isEmpty() || toFixture.isEmpty() || unnamed.isEmpty());

    const auto after = detail("3102");
    ASSERT_TRUE(after);
    const auto threads = keptThreads(*after, main->mainId);
    ASSERT_FALSE(threads.isEmpty());
    struct Row {
        QString id, answer, hf;
    };
    const Row rows[] = {{own, "第一条回复", main->mainUserName},
                        {again, "回复一下自己的回复", "路人"},
                        {toFixture, "回复楼上", fixtureReply->secondaryUserName},
                        {unnamed, "没写名字", fixtureReply->secondaryUserName}};
    for (const auto& thread : threads) {
        ASSERT_EQ(thread.size(), main->answerSecondaryVos.size() + 4);
        for (qsizetype i = 0; i < 4; ++i) {
            const auto& shown = thread.at(main->answerSecondaryVos.size() + i);
            SCOPED_TRACE(rows[i].answer.toStdString());
            EXPECT_EQ(shown->secondaryId, rows[i].id);
            EXPECT_EQ(shown->secondaryAnswer, rows[i].answer);
            EXPECT_EQ(shown->secondaryHfUserName, rows[i].hf);
            EXPECT_EQ(shown->secondaryParentId, main->mainId);
            EXPECT_EQ(shown->secondaryFkUnitUserId, QStringLiteral("2001"));
        }
    }
    // Replies add no main answer.
    EXPECT_EQ(after->question->number.toInt64(), before->question->number.toInt64());
    EXPECT_EQ(after->answerNew.size(), before->answerNew.size());
    // The reply deleted goes; the one that answered it stays in the thread.
    ASSERT_TRUE(
        keptDecode<MessageResult>(router, "AnswerDeleteWithParam", {{"aid", own}, {"userid", "2001"}}));
    const auto deleted = keptThreads(*detail("3102"), main->mainId);
    ASSERT_FALSE(deleted.isEmpty());
    EXPECT_EQ(deleted.first().size(), main->answerSecondaryVos.size() + 3);
    EXPECT_EQ(deleted.first().at(main->answerSecondaryVos.size())->secondaryId, again);
}

TEST(SampleRouterKeeps, TheFlatAnswerListKeepsEachReplyInItsThread) {
    const SampleRouter router = keptRouter();
    const auto list = [&] {
        return keptDecode<AnswerListResult>(router, "AnswerListWithParam", {{"qid", "3002"}});
    };
    const auto before = list();
    ASSERT_TRUE(before && before->data.size() >= 4);
    // The first main answer and its reply, as the list gives them.
    const auto main = before->data.at(0);
    ASSERT_TRUE(main->isParent());
    const auto reply = before->data.at(1);
    ASSERT_EQ(reply->parentid, main->id);
    const auto save = [&](const QString& parent, const QString& hf, const QString& text) {
        const auto saved = keptDecode<SaveAnswerResult>(router, "SaveAnswerWithParam",
                                                        {{"qid", "3002"},
                                                         {"parentid", parent},
                                                         {"hfUserName", hf},
                                                         {"userName", "路人"},
                                                         {"answer", text}});
        return saved ? saved->aid : QString();
    };
    const QString first = save(reply->id, reply->name, "接着楼上说");
    const QString second = save(first, "路人", "再补一句");
    const QString fresh = save("0", QString(), "新的回答");
    const auto after = list();
    ASSERT_TRUE(after);
    ASSERT_EQ(after->data.size(), before->data.size() + 3);
    EXPECT_EQ(after->data.at(2)->id, first);
    EXPECT_EQ(after->data.at(2)->parentid, main->id);
    EXPECT_EQ(after->data.at(2)->hf_user_name, reply->name);
    EXPECT_EQ(after->data.at(3)->id, second);
    EXPECT_EQ(after->data.at(3)->parentid, main->id);
    EXPECT_EQ(after->data.at(3)->answer, QStringLiteral("再补一句"));
    EXPECT_EQ(after->data.last()->id, fresh);
    EXPECT_TRUE(after->data.last()->isParent());
    // A main answer deleted takes its thread with it.
    keptDecode<MessageResult>(router, "AnswerDeleteWithParam", {{"aid", main->id}});
    const auto pruned = list();
    for (const auto& row : pruned->data) {
        EXPECT_NE(row->id, main->id);
        EXPECT_NE(row->parentid, main->id);
    }
}

TEST(SampleRouterKeeps, AFollowShowsInEveryMarkOfTheFollowerOnly) {
    const SampleRouter router = keptRouter();
    struct Mark {
        const char* what;
        std::function<bool(const QString& viewer)> followed;
    };
    // Each place that marks whether 2001 follows 2005; none does before.
    const Mark marks[] = {
        {"the space",
         [&](const QString& viewer) {
             return keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                       {{"userId", viewer}, {"otherUserId", "2005"}})
                 ->isAttention;
         }},
        {"the user card",
         [&](const QString& viewer) {
             return keptDecode<GetAttentionResult>(router, "GetAttentionWithParam",
                                                   {{"userid", viewer}, {"attention_user", "2005"}})
                 ->attention;
         }},
        {"the friend search",
         [&](const QString& viewer) {
             const auto found = keptDecode<SearchFriendResult>(
                 router, "SearchFriendWithParam", {{"userId", viewer}, {"attentionName", "二次元"}});
             return found->data.size() == 1 && found->data.first()->attention;
         }},
    };
    const auto follow = [&](const QString& state) {
        return keptDecode<MessageResult>(router, "AttentionUserWithParam",
                                         {{"userid", "2005"}, {"useriid", "2001"}, {"state", state}});
    };
    for (const auto& mark : marks) ASSERT_FALSE(mark.followed("2001")) << mark.what;
    ASSERT_TRUE(follow("true")->success());
    for (const auto& mark : marks) {
        EXPECT_TRUE(mark.followed("2001")) << mark.what;
        EXPECT_FALSE(mark.followed("2002")) << mark.what << ": another user follows nobody new";
        EXPECT_FALSE(mark.followed(QString())) << mark.what << ": signed out";
    }
    ASSERT_TRUE(follow("false")->success());
    for (const auto& mark : marks) EXPECT_FALSE(mark.followed("2001")) << mark.what;
    // A router started afresh keeps nothing.
    follow("true");
    ASSERT_TRUE(marks[0].followed("2001"));
    EXPECT_FALSE(keptDecode<GetOtherUserInfoResult>(keptRouter(), "GetOtherUserInfoWithParam",
                                                    {{"userId", "2001"}, {"otherUserId", "2005"}})
                     ->isAttention);
}

TEST(SampleRouterKeeps, TheFollowedUsersListLosesAndGainsWhomTheUserChanged) {
    const SampleRouter router = keptRouter();
    const auto listed = [&] {
        QStringList ids;
        for (const char* page : {"1", "2", "3"})
            if (const auto rows = keptDecode<AttentionUserListResult>(
                    router, "AttentionUserListWithParam", {{"userid", "2001"}, {"str_num", page}}))
                for (const auto& row : rows->data) ids << row->fk_user_id;
        return ids;
    };
    const auto follow = [&](const QString& who, const QString& state) {
        return keptDecode<MessageResult>(router, "AttentionUserWithParam",
                                         {{"userid", who}, {"useriid", "2001"}, {"state", state}});
    };
    const QStringList before = listed();
    for (const char* who : {"2002", "2003", "2004", "2008"}) ASSERT_TRUE(before.contains(who)) << who;
    ASSERT_FALSE(before.contains("2201"));
    // Two unfollowed in one batch, one by its row; one followed again, one
    // who was never followed followed, and one unfollowed and followed again.
    ASSERT_TRUE(keptDecode<MessageResult>(router, "BatchCancelAttentionUserWithParam",
                                          {{"userId", "2001"}, {"userKey", "k"}, {"ids", "2002,2003"}})
                    ->success());
    follow("2004", "false");
    follow("2003", "true");
    follow("2201", "true");
    follow("2008", "false");
    follow("2008", "true");
    const QStringList after = listed();
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_FALSE(after.contains("2002"));
    EXPECT_FALSE(after.contains("2004"));
    EXPECT_EQ(after.mid(0, 3), (QStringList{"2008", "2201", "2003"})) << "the latest follow first";
    EXPECT_EQ(after.count("2008"), 1);
    // A user the list did not hold comes as the directory describes them.
    const auto rows = keptDecode<AttentionUserListResult>(router, "AttentionUserListWithParam",
                                                          {{"userid", "2001"}, {"str_num", "1"}})
                          ->data;
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows.at(1)->user_name, QStringLiteral("樱花树下的猫"));
    EXPECT_TRUE(rows.at(1)->icon_url.startsWith(kKeptHost));
    EXPECT_FALSE(keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                    {{"userId", "2001"}, {"otherUserId", "2002"}})
                     ->isAttention);
    // Another user's list is the fixture's.
    EXPECT_EQ(keptDecode<AttentionUserListResult>(router, "AttentionUserListWithParam",
                                                  {{"userid", "2002"}, {"str_num", "1"}})
                  ->data.first()
                  ->fk_user_id,
              before.first());
}

TEST(SampleRouterKeeps, RoleFollowsShowOnTheRolePageTheListsAndTheSearch) {
    const SampleRouter router = keptRouter();
    const auto page = [&](const QString& vid) {
        return keptDecode<GetVirtualRoleResult>(router, "GetVirtualRoleInfoWithParam",
                                                {{"userid", "2001"}, {"vid", vid}});
    };
    const auto typeRow = [&](const QString& type, const QString& id) -> std::shared_ptr<RoleModel> {
        const auto rows = keptDecode<GetRoleListByTypeResult>(router, "getRoleListByTypeWithParam",
                                                              {{"userId", "2001"}, {"roleTypeId", type}});
        for (const auto& row : rows->data)
            if (row->id == id) return row;
        return nullptr;
    };
    const auto followedRoles = [&] {
        QStringList ids;
        for (const char* p : {"1", "2"})
            if (const auto rows = keptDecode<VirtualRoleListResult>(router, "VirtualRoleListWithParam",
                                                                    {{"userid", "2001"}, {"str_num", p}}))
                for (const auto& row : rows->data) ids << row->id;
        return ids;
    };
    const auto searched = [&](const QString& name) {
        return keptDecode<QuestionListResult>(router, "QuestionListWithParam",
                                              {{"tag", "1"}, {"searchTitle", name}, {"userid", "2001"}})
            ->attention;
    };
    const auto followRole = [&](const QString& ids, const QString& state) {
        return keptDecode<MessageResult>(router, "AttentionVirtualRoleWithParam",
                                         {{"userid", "2001"}, {"virtualroleid", ids}, {"state", state}});
    };
    ASSERT_FALSE(page("1001")->data->state);
    ASSERT_TRUE(page("1002")->data->state);
    ASSERT_TRUE(searched(QStringLiteral("药师小苓")));
    ASSERT_FALSE(followedRoles().contains("1101"));
    const auto star = typeRow("5", "1101");
    ASSERT_TRUE(star && star->attention == 0);

    ASSERT_TRUE(followRole("1001,1101", "true")->success());
    ASSERT_TRUE(followRole("1008", "false")->success());
    EXPECT_TRUE(page("1001")->data->state);
    EXPECT_EQ(typeRow("5", "1101")->attention, 1);
    EXPECT_EQ(followedRoles().first(), QStringLiteral("1101")) << "the latest follow comes first";
    EXPECT_FALSE(followedRoles().contains("1008"));
    EXPECT_FALSE(searched(QStringLiteral("药师小苓")));  // 1008
    // Following by name, as the search result screen does.
    ASSERT_TRUE(followRole("1008", "false")->success());
    ASSERT_TRUE(keptDecode<MessageResult>(router, "AddVirtualRoleWithParam",
                                          {{"userid", "2001"}, {"virtualrole", QStringLiteral("药师小苓")}})
                    ->success());
    EXPECT_TRUE(searched(QStringLiteral("药师小苓")));
    EXPECT_TRUE(followedRoles().contains("1008"));
    // Another user sees the fixture.
    EXPECT_FALSE(keptDecode<GetVirtualRoleResult>(router, "GetVirtualRoleInfoWithParam",
                                                  {{"userid", "2002"}, {"vid", "1001"}})
                     ->data->state);
}

TEST(SampleRouterKeeps, APostedQuestionWaitsForReviewInItsAskersLists) {
    const SampleRouter router = keptRouter();
    const auto mine = [&](const QString& user, const QString& flag, const QString& local = {}) {
        return keptIds(keptDecode<QuestionListResult>(
                           router, "MyQuestionListWithParam",
                           {{"userid", user}, {"flag", flag}, {"str_num", "1"}, {"localMyQuestionId", local}})
                           ->questions());
    };
    const auto spaceList = [&](const QString& user) {
        return keptIds(
            keptDecode<GetOtherQuestionListResult>(router, "GetOtherQuestionListWithParam",
                                                   {{"userid", user}, {"flag", "1"}, {"str_num", "1"}})
                ->data);
    };
    const auto space = [&](const QString& user) {
        return keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                  {{"userId", "2002"}, {"otherUserId", user}});
    };
    const auto counted = [&] {
        return keptDecode<MineAttentionInfoResult>(router, "MineAttentionInfoWithParam", {{"userId", "2001"}})
            ->questionCount;
    };
    const qint64 countBefore = counted();
    const auto spaceBefore = space("2001");
    ASSERT_TRUE(spaceBefore && spaceBefore->qpage);

    const auto posted = keptAsk(router, "2001", QStringLiteral("星野小葵，周末去哪儿玩？"), kKeptPng);
    ASSERT_TRUE(posted && posted->success());
    const QString id = posted->questionid;
    EXPECT_NE(id, QStringLiteral("3999"));
    EXPECT_EQ(posted->virtual_role_id, QStringLiteral("1001"));
    const auto second = keptAsk(router, "2001", QStringLiteral("第二个问题"));
    ASSERT_TRUE(second && second->success());
    EXPECT_NE(second->questionid, id);

    // 我的提问: newest first, waiting for review, with its role and picture.
    const auto list = keptDecode<QuestionListResult>(router, "MyQuestionListWithParam",
                                                     {{"userid", "2001"}, {"flag", "1"}, {"str_num", "1"}});
    ASSERT_GE(list->questions().size(), 2);
    EXPECT_EQ(keptIds(list->questions()).mid(0, 2), (QStringList{second->questionid, id}));
    const auto row = list->questions().at(1);
    EXPECT_EQ(row->question, QStringLiteral("星野小葵，周末去哪儿玩？"));
    EXPECT_EQ(row->title, QStringLiteral("星野小葵"));
    EXPECT_EQ(row->pass, 0);
    EXPECT_EQ(row->userId, QStringLiteral("2001"));
    EXPECT_FALSE(row->create_time.isEmpty());
    ASSERT_FALSE(row->roles().isEmpty());
    EXPECT_EQ(row->roles().first()->id, QStringLiteral("1001"));
    ASSERT_TRUE(row->photo_url.startsWith(kKeptHost + QStringLiteral("/pictures/")));
    EXPECT_EQ(list->page->rowCount, 75 + 2);
    LoopbackServer::Request get;
    get.method = "GET";
    get.path = get.target = row->photo_url.mid(kKeptHost.size()).toUtf8();
    const auto picture = router.answer(get, kKeptHost);
    EXPECT_EQ(picture.reply.status, 200);
    EXPECT_EQ(picture.reply.body, kKeptPng);
    EXPECT_TRUE(
        picture.reply.headers.contains(qMakePair(QByteArray("Content-Type"), QByteArray("image/png"))));

    // The asker's space and its full list; the participation count.
    EXPECT_EQ(spaceList("2001").mid(0, 2), (QStringList{second->questionid, id}));
    const auto after = space("2001");
    EXPECT_EQ(keptIds(after->qList).mid(0, 2), (QStringList{second->questionid, id}));
    EXPECT_EQ(after->qpage->rowCount, spaceBefore->qpage->rowCount + 2);
    EXPECT_EQ(counted(), countBefore + 2);
    // Nobody else's lists, and not the answered list.
    EXPECT_FALSE(mine("2002", "1").contains(id));
    EXPECT_FALSE(mine("2001", "2").contains(id));
    EXPECT_FALSE(spaceList("2002").contains(id));
    EXPECT_FALSE(keptIds(space("2002")->qList).contains(id));

    // Deleted, it is gone from every list.
    ASSERT_TRUE(
        keptDecode<MessageResult>(router, "QuestionDeleteWithParam", {{"userId", "2001"}, {"questionId", id}})
            ->success());
    EXPECT_FALSE(mine("2001", "1").contains(id));
    EXPECT_FALSE(spaceList("2001").contains(id));
    EXPECT_FALSE(keptIds(space("2001")->qList).contains(id));
    EXPECT_EQ(counted(), countBefore + 1);
}

TEST(SampleRouterKeeps, AQuestionAskedWithoutAnAccountIsClaimedAtLogin) {
    const SampleRouter router = keptRouter();
    const auto mine = [&](const QString& local) {
        return keptIds(
            keptDecode<QuestionListResult>(
                router, "MyQuestionListWithParam",
                {{"userid", "2001"}, {"flag", "1"}, {"str_num", "1"}, {"localMyQuestionId", local}})
                ->questions());
    };
    const auto posted = keptAsk(router, QString(), QStringLiteral("匿名的问题"));
    ASSERT_TRUE(posted && posted->success());
    const QString id = posted->questionid;
    EXPECT_FALSE(mine(QString()).contains(id));
    EXPECT_EQ(mine(id).first(), id) << "the device's own ids find it";
    // The login merges it; the device then forgets its ids.
    ASSERT_TRUE(
        keptDecode<MessageResult>(router, "QuestionMergerWithParam", {{"userid", "2001"}, {"ids", id}})
            ->success());
    const auto list = keptDecode<QuestionListResult>(router, "MyQuestionListWithParam",
                                                     {{"userid", "2001"}, {"flag", "1"}, {"str_num", "1"}});
    ASSERT_FALSE(list->questions().isEmpty());
    EXPECT_EQ(list->questions().first()->id, id);
    EXPECT_EQ(list->questions().first()->userId, QStringLiteral("2001"));
    EXPECT_EQ(list->questions().first()->userName, QStringLiteral("脑洞大王"));
}
