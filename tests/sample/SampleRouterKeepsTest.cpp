// What a user does against the sample server stays for its run: replies to
// replies in their threads, answers in the sender's own lists, follows of
// users and roles in every mark, follow list and count (over one follow
// graph the fixtures start from), posted questions in their asker's lists
// and what a space shows. Each reply is decoded through the app's own reply
// record.
#include "api/client/APITools.h"
#include "api/records/AnswerModel.h"
#include "api/records/AttentionUserModel.h"
#include "api/records/CosplayRoleModel.h"
#include "api/records/CosplayerModel.h"
#include "api/records/FriendInfoModel.h"
#include "api/records/InvitationModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/UserAnswerToUserModel.h"
#include "api/records/UserInfoCountModel.h"
#include "api/records/UserInfoModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/replies/AnswerListResult.h"
#include "api/replies/AnswerToMeResult.h"
#include "api/replies/ApproveLetterListByUserResult.h"
#include "api/replies/AttentionUserListResult.h"
#include "api/replies/GetAttentionOtherUserQuestionListResult.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/GetCosplayRoleInfoListResult.h"
#include "api/replies/GetCosplayRoleListByUserResult.h"
#include "api/replies/GetOtherQuestionListResult.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "api/replies/GetQuestionGoodCountByUserResult.h"
#include "api/replies/GetRoleListByTypeResult.h"
#include "api/replies/GetSystemMessageListResult.h"
#include "api/replies/GetUserInfoResult.h"
#include "api/replies/GetUserListByRoleNameResult.h"
#include "api/replies/GetVirtualRoleResult.h"
#include "api/replies/IntimacyListResult.h"
#include "api/replies/InvitationListResult.h"
#include "api/replies/InviteReplayListResult.h"
#include "api/replies/LastestScoreResult.h"
#include "api/replies/LogoutDynamicListResult.h"
#include "api/replies/MessageResult.h"
#include "api/replies/MineAnswerResult.h"
#include "api/replies/MineAttentionInfoResult.h"
#include "api/replies/MyHonorListResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/QuestionGoodListResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/replies/QuestionSaveResult.h"
#include "api/replies/RecommendAttentionVirtualRoleListResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/replies/SearchFriendResult.h"
#include "api/replies/VirtualRoleListResult.h"
#include "sample/server/SampleRouter.h"

#include <gtest/gtest.h>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QUrlQuery>

#include <functional>
#include <optional>
#include <utility>

namespace {

// Host passed with every request to router.answer. Picture and icon URLs that the router gives
// back are checked to start with it, and its length is cut off a picture URL to get the path to
// fetch back.
const QString kKeptHost = QStringLiteral("http://127.0.0.1:9");
// Nineteen bytes, given with their length so the array holds exactly those bytes. They are sent as
// the picture of a posted question and then compared byte for byte with what the picture's URL
// serves.
const QByteArray kKeptPng("\x89PNG\r\n\x1a\n-a-picture-", 19);

// Each call loads a fresh router from the fixtures directory, so whatever a test changes lives
// only in the router it holds; the follow test relies on a second call showing none of it. EXPECT
// rather than ASSERT is used because gtest's ASSERT macros only work in functions returning void;
// a failed load still returns the router, with the error printed.
SampleRouter keptRouter() {
    SampleRouter router(QStringLiteral(ZEPH_SAMPLE_FIXTURES_DIR));
    QString error;
    EXPECT_TRUE(router.load(&error)) << error.toStdString();
    return router;
}

// Looks an operation up by name in the client's operation table and gives its path, which
// keptDecode puts after a slash. An unknown name records a failure and yields an empty path, so
// the request then targets "/".
const char* keptPathOf(const char* operation) {
    for (const auto& op : APITools::operations())
        if (qstrcmp(op.name, operation) == 0) return op.path;
    ADD_FAILURE() << "no operation " << operation;
    return "";
}

// Gives the result schema the client decodes this operation's reply with, so every reply here is
// read by the same record type the app uses. An unknown name falls back to the MessageResult
// schema without a second failure, since keptPathOf, called first by keptDecode, has already
// reported it.
const RecordSchema& keptSchemaOf(const char* operation) {
    for (const auto& op : APITools::operations())
        if (qstrcmp(op.name, operation) == 0) return op.resultClass();
    return MessageResult::staticSchema();
}

// What the server answers, and the note it keeps of a refusal or a fault.
enum class KeptRefusal { unexpected, possible };

// Sends `form` url-encoded as a POST to the operation's path, built the way samplePost builds one,
// then decodes the reply body with the operation's result schema. Unless `refusal` is possible,
// the router's note must be empty. The record is cast to T; a body that decodes to another type,
// or not at all, gives null and a failure.
template <class T>
std::shared_ptr<T> keptDecode(const SampleRouter& router, const char* operation,
                              const QMap<QString, QString>& form,
                              KeptRefusal refusal = KeptRefusal::unexpected) {
    LoopbackServer::Request request;
    request.method = "POST";
    request.path = request.target = QByteArray("/") + keptPathOf(operation);
    QUrlQuery query;
    for (auto it = form.begin(); it != form.end(); ++it) query.addQueryItem(it.key(), it.value());
    // QMap iterates in key order, so the body lists the fields sorted by name; FullyEncoded
    // percent-encodes the Chinese text and any delimiters inside values.
    request.body = query.toString(QUrl::FullyEncoded).toUtf8();
    const auto answer = router.answer(request, kKeptHost);
    // Calls that may be refused pass possible, so a note is tolerated; those tests then check
    // success and the message themselves.
    if (refusal == KeptRefusal::unexpected) {
        EXPECT_TRUE(answer.note.isEmpty()) << operation << ": " << answer.note.toStdString();
    }
    // Callers that only need success, a message or a page block ask for the base MessageResult;
    // any result type passes that cast, as the counting helpers further down rely on.
    auto record = std::dynamic_pointer_cast<T>(
        std::shared_ptr<Record>(RecordMapper::decodeBytes(keptSchemaOf(operation), answer.reply.body)));
    EXPECT_TRUE(record) << operation;
    return record;
}

// A question posted as the question editor sends it: multipart, its picture as the part "file".
SampleRouter::Answer keptPost(const SampleRouter& router, const QMap<QString, QString>& fields,
                              const QByteArray& picture) {
    // Builds the multipart body by hand with boundary "k33p": one part per field in key order,
    // then the picture as part "file" named question.png with type image/png, then the closing
    // boundary. The path is fixed here rather than looked up, and the note is left for the caller
    // to check.
    LoopbackServer::Request upload;
    upload.method = "POST";
    upload.path = upload.target = "/v155/question/questionSave.htm";
    upload.headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data; boundary=k33p")));
    for (auto it = fields.begin(); it != fields.end(); ++it)
        upload.body += "--k33p\r\nContent-Disposition: form-data; name=\"" + it.key().toUtf8() +
                       "\"\r\n\r\n" + it.value().toUtf8() + "\r\n";
    // An empty picture still sends the file part, with no bytes between its headers and the
    // closing boundary.
    upload.body +=
        "--k33p\r\nContent-Disposition: form-data; name=\"file\"; filename=\"question.png\"\r\n"
        "Content-Type: image/png\r\n\r\n" +
        picture + "\r\n--k33p--\r\n";
    return router.answer(upload, kKeptHost);
}

// Posts a question titled 星野小葵 with `text` as its body and property "2". Without an asker no
// userid part is sent, which is how a question is asked without an account. The reply is cast
// without a check because it is decoded with QuestionSaveResult's own schema.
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

// Ids in list order; callers compare the leading ids with those just posted, so order matters.
QStringList keptIds(const QList<std::shared_ptr<QuestionModel>>& questions) {
    QStringList ids;
    for (const auto& q : questions) ids << q->id;
    return ids;
}

// The replies under the main answer `mainId`, in every group that lists it.
QList<QList<std::shared_ptr<SecondaryAnswerModel>>> keptThreads(const QuestionDetailResult& detail,
                                                                const QString& mainId) {
    // answerGroups gives every group of the question page. A main answer may be listed in more
    // than one, and each listing's replies become one entry, so callers check that every copy
    // agrees. Empty when no group holds mainId.
    QList<QList<std::shared_ptr<SecondaryAnswerModel>>> threads;
    for (const auto* group : detail.answerGroups())
        for (const auto& main : *group)
            if (main->mainId == mainId) threads << main->answerSecondaryVos;
    return threads;
}

}  // namespace

TEST(SampleRouterKeeps, ARepliedReplyJoinsTheThreadOfItsMainAnswer) {
    const SampleRouter router = keptRouter();
    // Fetches question 3102's page afresh on each call, so every change made in between shows.
    const auto detail = [&](const QString& qid) {
        return keptDecode<QuestionDetailResult>(router, "QuestionDetailWithParam", {{"qid", qid}});
    };
    const auto before = detail("3102");
    // The fixture thread needs at least two replies, since the reply at index 1 is replied to
    // below.
    ASSERT_TRUE(before && !before->answerNew.isEmpty() &&
                before->answerNew.first()->answerSecondaryVos.size() >= 2);
    const auto main = before->answerNew.first();
    const auto fixtureReply = main->answerSecondaryVos.at(1);
    // Sends a reply as user 2001 under the name 路人 and gives the new answer's id. A reply that
    // fails to decode gives an empty string, so one ASSERT below checks all four sends at once.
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
    // Replies to `own`, itself a reply. The rows below still expect its parent to read as the main
    // answer: a reply to a reply joins the main answer's thread, with hfUserName naming whom it
    // answers.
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
        // Every copy of the thread keeps the fixture replies first and the four new ones after
        // them in send order. With two fixture replies, for example, the new ones sit at indexes 2
        // to 5.
        ASSERT_EQ(thread.size(), main->answerSecondaryVos.size() + 4);
        for (qsizetype i = 0; i < 4; ++i) {
            const auto& shown = thread.at(main->answerSecondaryVos.size() + i);
            SCOPED_TRACE(rows[i].answer.toStdString());
            EXPECT_EQ(shown->secondaryId, rows[i].id);
            EXPECT_EQ(shown->secondaryAnswer, rows[i].answer);
            EXPECT_EQ(shown->secondaryHfUserName, rows[i].hf);
            EXPECT_EQ(shown->secondaryParentId, main->mainId);
            // The id sent as userid with each save reads back as secondaryFkUnitUserId.
            EXPECT_EQ(shown->secondaryFkUnitUserId, QStringLiteral("2001"));
        }
    }
    // Replies add no main answer.
    EXPECT_EQ(after->question->number.toInt64(), before->question->number.toInt64());
    EXPECT_EQ(after->answerNew.size(), before->answerNew.size());
    // The reply deleted goes; the one that answered it stays in the thread.
    ASSERT_TRUE(
        keptDecode<MessageResult>(router, "AnswerDeleteWithParam", {{"aid", own}, {"userid", "2001"}}));
    // Only the first copy of the thread is checked after the delete.
    const auto deleted = keptThreads(*detail("3102"), main->mainId);
    ASSERT_FALSE(deleted.isEmpty());
    // Removing `own` leaves three new replies. `again`, which replied to it, moves up into its
    // slot rather than going with it.
    EXPECT_EQ(deleted.first().size(), main->answerSecondaryVos.size() + 3);
    EXPECT_EQ(deleted.first().at(main->answerSecondaryVos.size())->secondaryId, again);
}

TEST(SampleRouterKeeps, TheFlatAnswerListKeepsEachReplyInItsThread) {
    const SampleRouter router = keptRouter();
    // Question 3002's flat answer list, fetched afresh on each call.
    const auto list = [&] {
        return keptDecode<AnswerListResult>(router, "AnswerListWithParam", {{"qid", "3002"}});
    };
    const auto before = list();
    // The flat list gives a main answer followed by its replies; the row at index 1 must be a
    // reply to the one at index 0.
    ASSERT_TRUE(before && before->data.size() >= 4);
    // The first main answer and its reply, as the list gives them.
    const auto main = before->data.at(0);
    ASSERT_TRUE(main->isParent());
    const auto reply = before->data.at(1);
    ASSERT_EQ(reply->parentid, main->id);
    // No userid is sent here, so these answers have no account; only their place and fields in the
    // list are checked.
    const auto save = [&](const QString& parent, const QString& hf, const QString& text) {
        const auto saved = keptDecode<SaveAnswerResult>(router, "SaveAnswerWithParam",
                                                        {{"qid", "3002"},
                                                         {"parentid", parent},
                                                         {"hfUserName", hf},
                                                         {"userName", "路人"},
                                                         {"answer", text}});
        return saved ? saved->aid : QString();
    };
    // `first` replies to the fixture reply, `second` replies to `first`, and `fresh` starts a new
    // main answer with parentid "0".
    const QString first = save(reply->id, reply->name, "接着楼上说");
    const QString second = save(first, "路人", "再补一句");
    const QString fresh = save("0", QString(), "新的回答");
    const auto after = list();
    ASSERT_TRUE(after);
    // Three rows more. Both replies land straight after the fixture reply, at 2 and 3, with main
    // as their parent even though `second` answered `first`. `fresh`, a main answer, comes last.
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
    // No row may be the deleted main answer or any reply whose parent it was, from the fixtures or
    // sent above.
    for (const auto& row : pruned->data) {
        EXPECT_NE(row->id, main->id);
        EXPECT_NE(row->parentid, main->id);
    }
}

TEST(SampleRouterKeeps, AFollowShowsInEveryMarkOfTheFollowerOnly) {
    const SampleRouter router = keptRouter();
    // Each mark reads one screen's view of whether `viewer` follows user 2005. An empty viewer
    // stands for a signed-out request.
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
             // The search by 二次元 must give exactly one user, and the mark counts as followed only
             // if that row reads so; any other result reads as not followed.
             const auto found = keptDecode<SearchFriendResult>(
                 router, "SearchFriendWithParam", {{"userId", viewer}, {"attentionName", "二次元"}});
             return found->data.size() == 1 && found->data.first()->attention;
         }},
    };
    // In AttentionUserWithParam, userid names the user followed and useriid the follower, so this
    // is 2001 following 2005. State "true" follows and "false" unfollows.
    const auto follow = [&](const QString& state) {
        return keptDecode<MessageResult>(router, "AttentionUserWithParam",
                                         {{"userid", "2005"}, {"useriid", "2001"}, {"state", state}});
    };
    // ASSERT, so that fixtures already holding the follow stop the test; otherwise the checks
    // after the follow would prove nothing.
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
    // Gathers the ids 2001 follows over the first three pages, in list order. A page that fails to
    // decode is skipped and the remaining pages are still read.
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
    // 2002's first page, to show that changing 2001's follows leaves another user's list alone.
    const auto othersAfter = [&] {
        QStringList ids;
        const auto others = keptDecode<AttentionUserListResult>(router, "AttentionUserListWithParam",
                                                                {{"userid", "2002"}, {"str_num", "1"}});
        for (const auto& row : others->data) ids << row->fk_user_id;
        return ids;
    };
    const QStringList before = listed();
    const QStringList othersBefore = othersAfter();
    ASSERT_FALSE(othersBefore.isEmpty());
    // The fixtures must have 2001 following these four and not 2201, or the steps below would not
    // change what they claim to.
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
    // Net change: 2002, 2003 and 2004 go (-3); 2003 comes back and 2201 is new (+2); 2008 goes and
    // comes back (0). That makes one fewer in all.
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_FALSE(after.contains("2002"));
    EXPECT_FALSE(after.contains("2004"));
    // The three latest follows head the list, latest first. 2008's second follow puts it ahead of
    // 2201 and 2003, wherever it was listed before.
    EXPECT_EQ(after.mid(0, 3), (QStringList{"2008", "2201", "2003"})) << "the latest follow first";
    // An unfollow and a second follow leave one row, not two.
    EXPECT_EQ(after.count("2008"), 1);
    // A user the list did not hold comes as the directory describes them.
    const auto rows = keptDecode<AttentionUserListResult>(router, "AttentionUserListWithParam",
                                                          {{"userid", "2001"}, {"str_num", "1"}})
                          ->data;
    // Index 1 is 2201, the second-latest follow, whose row is built from the user directory; its
    // icon URL is built on the request host.
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows.at(1)->user_name, QStringLiteral("樱花树下的猫"));
    EXPECT_TRUE(rows.at(1)->icon_url.startsWith(kKeptHost));
    // The batch cancel also shows on 2002's space, as 2001 opens it.
    EXPECT_FALSE(keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                    {{"userId", "2001"}, {"otherUserId", "2002"}})
                     ->isAttention);
    // Another user's list is as it was.
    EXPECT_EQ(othersAfter(), othersBefore);
}

TEST(SampleRouterKeeps, RoleFollowsShowOnTheRolePageTheListsAndTheSearch) {
    const SampleRouter router = keptRouter();
    // The role page as 2001 sees it; data->state is its follow flag.
    const auto page = [&](const QString& vid) {
        return keptDecode<GetVirtualRoleResult>(router, "GetVirtualRoleInfoWithParam",
                                                {{"userid", "2001"}, {"vid", vid}});
    };
    // Finds role `id` in the role list of `type` as 2001 sees it, or null if the list lacks it;
    // attention is numeric there.
    const auto typeRow = [&](const QString& type, const QString& id) -> std::shared_ptr<RoleModel> {
        const auto rows = keptDecode<GetRoleListByTypeResult>(router, "getRoleListByTypeWithParam",
                                                              {{"userId", "2001"}, {"roleTypeId", type}});
        for (const auto& row : rows->data)
            if (row->id == id) return row;
        return nullptr;
    };
    // The ids of the roles 2001 follows over two pages, in list order; a page that fails to decode
    // is skipped.
    const auto followedRoles = [&] {
        QStringList ids;
        for (const char* p : {"1", "2"})
            if (const auto rows = keptDecode<VirtualRoleListResult>(router, "VirtualRoleListWithParam",
                                                                    {{"userid", "2001"}, {"str_num", p}}))
                for (const auto& row : rows->data) ids << row->id;
        return ids;
    };
    // The role search through QuestionListWithParam with tag 1; its attention flag says whether
    // 2001 follows the role named.
    const auto searched = [&](const QString& name) {
        return keptDecode<QuestionListResult>(router, "QuestionListWithParam",
                                              {{"tag", "1"}, {"searchTitle", name}, {"userid", "2001"}})
            ->attention;
    };
    // virtualroleid takes one id or several joined by commas, each set to `state`.
    const auto followRole = [&](const QString& ids, const QString& state) {
        return keptDecode<MessageResult>(router, "AttentionVirtualRoleWithParam",
                                         {{"userid", "2001"}, {"virtualroleid", ids}, {"state", state}});
    };
    // The fixtures have 2001 following 1002 and the role 药师小苓, but not 1001 or 1101, and the type
    // 5 list shows 1101 as not followed.
    ASSERT_FALSE(page("1001")->data->state);
    ASSERT_TRUE(page("1002")->data->state);
    ASSERT_TRUE(searched(QStringLiteral("药师小苓")));
    ASSERT_FALSE(followedRoles().contains("1101"));
    const auto star = typeRow("5", "1101");
    ASSERT_TRUE(star && star->attention == 0);

    // 1001 and 1101 are followed in one call. 1101, given last, counts as the latest follow, so it
    // heads the followed list below.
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
    // The user's own question list: flag 1 gives the asked questions and flag 2 the answered ones.
    // localMyQuestionId carries the device's ids of questions asked without an account.
    const auto mine = [&](const QString& user, const QString& flag, const QString& local = {}) {
        return keptIds(keptDecode<QuestionListResult>(
                           router, "MyQuestionListWithParam",
                           {{"userid", user}, {"flag", flag}, {"str_num", "1"}, {"localMyQuestionId", local}})
                           ->questions());
    };
    // The asked questions shown on `user`'s space (flag 1), first page.
    const auto spaceList = [&](const QString& user) {
        return keptIds(
            keptDecode<GetOtherQuestionListResult>(router, "GetOtherQuestionListWithParam",
                                                   {{"userid", user}, {"flag", "1"}, {"str_num", "1"}})
                ->data);
    };
    // `user`'s space as 2002 opens it, with its question list and page block.
    const auto space = [&](const QString& user) {
        return keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                  {{"userId", "2002"}, {"otherUserId", user}});
    };
    // 2001's question count on the mine screen.
    const auto counted = [&] {
        return keptDecode<MineAttentionInfoResult>(router, "MineAttentionInfoWithParam", {{"userId", "2001"}})
            ->questionCount;
    };
    const qint64 countBefore = counted();
    const auto spaceBefore = space("2001");
    ASSERT_TRUE(spaceBefore && spaceBefore->qpage);

    // One question posted with a picture and one without, to check that each gets its own id and
    // that the newest comes first.
    const auto posted = keptAsk(router, "2001", QStringLiteral("星野小葵，周末去哪儿玩？"), kKeptPng);
    ASSERT_TRUE(posted && posted->success());
    const QString id = posted->questionid;
    EXPECT_NE(id, QStringLiteral("3999"));
    // The question is given role 1001, the id that the role name 星野小葵 in its title maps to in the
    // role test below.
    EXPECT_EQ(posted->virtual_role_id, QStringLiteral("1001"));
    const auto second = keptAsk(router, "2001", QStringLiteral("第二个问题"));
    ASSERT_TRUE(second && second->success());
    EXPECT_NE(second->questionid, id);

    // 我的提问: newest first, waiting for review, with its role and picture.
    const auto list = keptDecode<QuestionListResult>(router, "MyQuestionListWithParam",
                                                     {{"userid", "2001"}, {"flag", "1"}, {"str_num", "1"}});
    ASSERT_GE(list->questions().size(), 2);
    EXPECT_EQ(keptIds(list->questions()).mid(0, 2), (QStringList{second->questionid, id}));
    // Index 1 holds the first question, the one posted with the picture; index 0 holds the second.
    const auto row = list->questions().at(1);
    EXPECT_EQ(row->question, QStringLiteral("星野小葵，周末去哪儿玩？"));
    EXPECT_EQ(row->title, QStringLiteral("星野小葵"));
    // A question just posted is not yet passed: pass reads 0.
    EXPECT_EQ(row->pass, 0);
    EXPECT_EQ(row->userId, QStringLiteral("2001"));
    EXPECT_FALSE(row->create_time.isEmpty());
    ASSERT_FALSE(row->roles().isEmpty());
    EXPECT_EQ(row->roles().first()->id, QStringLiteral("1001"));
    ASSERT_TRUE(row->photo_url.startsWith(kKeptHost + QStringLiteral("/pictures/")));
    // rowCount counts every question 2001 has asked: the fixtures' 75 plus the two just posted.
    EXPECT_EQ(list->page->rowCount, 75 + 2);
    // The picture's URL is fetched back through the same router as a GET on its path, with the
    // host cut off. It must serve the exact bytes uploaded, with type image/png.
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
    // The space's page block grows by the same two.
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
    // Deleting one of the two leaves the count one above where it started.
    EXPECT_EQ(counted(), countBefore + 1);
}

TEST(SampleRouterKeeps, AQuestionAskedWithoutAnAccountIsClaimedAtLogin) {
    const SampleRouter router = keptRouter();
    // 2001's asked list, with `local` as the device's question ids.
    const auto mine = [&](const QString& local) {
        return keptIds(
            keptDecode<QuestionListResult>(
                router, "MyQuestionListWithParam",
                {{"userid", "2001"}, {"flag", "1"}, {"str_num", "1"}, {"localMyQuestionId", local}})
                ->questions());
    };
    // No asker: the question belongs to no account until it is merged.
    const auto posted = keptAsk(router, QString(), QStringLiteral("匿名的问题"));
    ASSERT_TRUE(posted && posted->success());
    const QString id = posted->questionid;
    // Without the device's ids, 2001's list lacks it; with them, it comes first.
    EXPECT_FALSE(mine(QString()).contains(id));
    EXPECT_EQ(mine(id).first(), id) << "the device's own ids find it";
    // The login merges it; the device then forgets its ids.
    ASSERT_TRUE(
        keptDecode<MessageResult>(router, "QuestionMergerWithParam", {{"userid", "2001"}, {"ids", id}})
            ->success());
    // After the merge the question is listed without any local ids, first, as 2001's and under
    // 2001's user name.
    const auto list = keptDecode<QuestionListResult>(router, "MyQuestionListWithParam",
                                                     {{"userid", "2001"}, {"flag", "1"}, {"str_num", "1"}});
    ASSERT_FALSE(list->questions().isEmpty());
    EXPECT_EQ(list->questions().first()->id, id);
    EXPECT_EQ(list->questions().first()->userId, QStringLiteral("2001"));
    EXPECT_EQ(list->questions().first()->userName, QStringLiteral("脑洞大王"));
}

namespace {

// The ids of the sender's answers as each list that shows a user's own
// answers gives them, first page only.
struct OwnAnswerList {
    const char* what;
    // Gives the answer ids of `user` on the list's first page, in list order.
    std::function<QStringList(const SampleRouter&, const QString& user)> ids;
};

// The three screens that list a user's own answers. The answer tests check each of them the same
// way.
const OwnAnswerList kOwnAnswerLists[] = {
    {"my replies",
     [](const SampleRouter& router, const QString& user) {
         QStringList ids;
         const auto mine = keptDecode<MineAnswerResult>(router, "MineAnswerWithParam",
                                                        {{"userId", user}, {"str_num", "1"}});
         for (const auto& row : mine->data) ids << row->id;
         return ids;
     }},
    {"the space's answered questions",
     [](const SampleRouter& router, const QString& user) {
         QStringList ids;
         // The answered questions on the space (flag 2); each question row carries the user's
         // answers to it in aList, and all of them are gathered.
         const auto answered = keptDecode<GetOtherQuestionListResult>(
             router, "GetOtherQuestionListWithParam", {{"userid", user}, {"flag", "2"}, {"str_num", "1"}});
         for (const auto& q : answered->data)
             for (const auto& a : q->aList) ids << a->id;
         return ids;
     }},
    {"the space's latest answers",
     [](const SampleRouter& router, const QString& user) {
         QStringList ids;
         // The space as 2003 opens it; its aList groups the latest answers under their questions.
         const auto space = keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                               {{"userId", "2003"}, {"otherUserId", user}});
         for (const auto& q : space->aList)
             for (const auto& a : q->aList) ids << a->id;
         return ids;
     }},
};

// Sends an answer and gives its id. A missing reply or one that is not a success gives an empty
// string, and the failure prints the server's msg.
QString keptSend(const SampleRouter& router, const QMap<QString, QString>& fields) {
    const auto saved = keptDecode<SaveAnswerResult>(router, "SaveAnswerWithParam", fields);
    EXPECT_TRUE(saved && saved->success()) << (saved ? saved->msg.toStdString() : "no reply");
    return saved && saved->success() ? saved->aid : QString();
}

}  // namespace

// What a user sends shows first, newest first, in every list of their own
// answers, with the page blocks and the counts grown by as many; another
// user's lists do not show it; a deleted answer leaves them, and so do the
// replies in the thread of a deleted main answer.
TEST(SampleRouterKeeps, AnswersSentComeFirstInTheSendersOwnListsUntilDeleted) {
    const SampleRouter router = keptRouter();
    const auto detail =
        keptDecode<QuestionDetailResult>(router, "QuestionDetailWithParam", {{"qid", "3102"}});
    // Question 3102 needs a second main answer with at least one reply; that reply is answered
    // below.
    ASSERT_TRUE(detail && detail->answerNew.size() >= 2 &&
                !detail->answerNew.at(1)->answerSecondaryVos.isEmpty());
    const auto fixtureReply = detail->answerNew.at(1)->answerSecondaryVos.first();
    const auto mine = [&] {
        return keptDecode<MineAnswerResult>(router, "MineAnswerWithParam",
                                            {{"userId", "2001"}, {"str_num", "1"}});
    };
    // 2001's answer count on the mine screen, which must track the rowCount of my replies.
    const auto answerCount = [&] {
        return keptDecode<MineAttentionInfoResult>(router, "MineAttentionInfoWithParam", {{"userId", "2001"}})
            ->answerCount;
    };
    const auto before = mine();
    ASSERT_TRUE(before && before->page);
    const qint64 rowsBefore = before->page->rowCount;
    ASSERT_EQ(answerCount(), rowsBefore);
    QMap<QString, QStringList> listedBefore;
    // Each list's first page before sending, to compare with the rest of the page once it has
    // shifted.
    for (const auto& list : kOwnAnswerLists) listedBefore[list.what] = list.ids(router, "2001");

    // A main answer (parentid "0") whose hfUserName is the question's title.
    const QString main = keptSend(router, {{"qid", "3102"},
                                           {"parentid", "0"},
                                           {"userName", QStringLiteral("星野小葵")},
                                           {"hfUserName", detail->question->title},
                                           {"answer", QStringLiteral("我的新回答")},
                                           {"userid", "2001"}});
    const QString toFixture = keptSend(router, {{"qid", "3102"},
                                                {"parentid", fixtureReply->secondaryId},
                                                {"userName", QStringLiteral("路人")},
                                                {"hfUserName", fixtureReply->secondaryUserName},
                                                {"answer", QStringLiteral("回复楼上")},
                                                {"userid", "2001"}});
    // A reply to the new main answer with no hfUserName, so the name comes from the answer it
    // replies to.
    const QString toMine = keptSend(router, {{"qid", "3102"},
                                             {"parentid", main},
                                             {"userName", QStringLiteral("路人")},
                                             {"answer", QStringLiteral("自己接着说")},
                                             {"userid", "2001"}});
    // The same question answered by 2002, which must stay out of 2001's lists.
    const QString others = keptSend(router, {{"qid", "3102"},
                                             {"parentid", "0"},
                                             {"userName", QStringLiteral("路人")},
                                             {"answer", QStringLiteral("别人的回答")},
                                             {"userid", "2002"}});
    ASSERT_FALSE(main.isEmpty() || toFixture.isEmpty() || toMine.isEmpty() || others.isEmpty());

    for (const auto& list : kOwnAnswerLists) {
        SCOPED_TRACE(list.what);
        const QStringList ids = list.ids(router, "2001");
        // The three new ids lead, newest first. The rest is the old first page pushed down by
        // three and cut at the page size: a page of 10, for example, now ends with the first 7 ids
        // it had.
        EXPECT_EQ(ids.mid(0, 3), (QStringList{toMine, toFixture, main})) << "newest first";
        EXPECT_EQ(ids.mid(3), listedBefore[list.what].mid(0, ids.size() - 3));
        EXPECT_FALSE(ids.contains(others));
        // 2002's own answer heads 2002's lists, and 2001's main answer does not appear there.
        EXPECT_EQ(list.ids(router, "2002").mid(0, 1), QStringList{others});
        EXPECT_FALSE(list.ids(router, "2002").contains(main));
    }
    // The rows say what was answered, where and to whom.
    const auto after = mine();
    ASSERT_TRUE(after && after->data.size() >= 3 && after->page);
    // Index 1 is toFixture, the middle of the three sends.
    const auto& reply = *after->data.at(1);
    EXPECT_EQ(reply.answer, QStringLiteral("回复楼上"));
    EXPECT_EQ(reply.questionId, QStringLiteral("3102"));
    // parentId is the main answer of the thread, not the fixture reply whose id was sent as
    // parentid.
    EXPECT_EQ(reply.parentId, detail->answerNew.at(1)->mainId) << "the main answer of its thread";
    EXPECT_EQ(reply.hfUserName, fixtureReply->secondaryUserName);
    EXPECT_EQ(reply.title, detail->question->title);
    EXPECT_EQ(reply.question, detail->question->question);
    // toMine was sent without hfUserName and names the author of `main`, which was sent as 星野小葵.
    EXPECT_EQ(after->data.at(0)->hfUserName, QStringLiteral("星野小葵")) << "named by what it answers";
    EXPECT_EQ(after->data.at(2)->parentId, QStringLiteral("0"));
    EXPECT_EQ(after->page->rowCount, rowsBefore + 3);
    EXPECT_EQ(answerCount(), rowsBefore + 3);
    // 2001's space as 2003 sees it: its latest answers start with question 3102, and that
    // question's first answer is toMine.
    const auto space = keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                          {{"userId", "2003"}, {"otherUserId", "2001"}});
    ASSERT_TRUE(space->apage && !space->aList.isEmpty());
    EXPECT_EQ(space->aList.first()->id, QStringLiteral("3102"));
    EXPECT_EQ(space->aList.first()->aList.first()->answer, QStringLiteral("自己接着说"));

    // The main answer deleted takes its own reply with it; the other stays.
    ASSERT_TRUE(keptDecode<MessageResult>(router, "AnswerDeleteWithParam", {{"aid", main}})->success());
    for (const auto& list : kOwnAnswerLists) {
        SCOPED_TRACE(list.what);
        const QStringList ids = list.ids(router, "2001");
        EXPECT_EQ(ids.first(), toFixture);
        EXPECT_FALSE(ids.contains(main) || ids.contains(toMine));
    }
    // Three sent and two gone leaves one above the start.
    EXPECT_EQ(mine()->page->rowCount, rowsBefore + 1);
    EXPECT_EQ(answerCount(), rowsBefore + 1);
}

// My replies page to their end: the page block counts the rows there are,
// so the last page is the one that holds the last row, and a page past it
// is empty and says the same.
TEST(SampleRouterKeeps, MyRepliesPageBlockCountsTheRowsThereAre) {
    const SampleRouter router = keptRouter();
    const auto page = [&](const char* num) {
        // 2001's replies in pages of 30 rows, with `num` counting from 1.
        return keptDecode<MineAnswerResult>(router, "MineAnswerWithParam",
                                            {{"userId", "2001"}, {"str_num", num}, {"str_size", "30"}});
    };
    // Sends a main answer on 3103 as 2001; keptSend reports any failure.
    const auto send = [&](const QString& text) {
        keptSend(
            router,
            {{"qid", "3103"}, {"parentid", "0"}, {"userName", "路人"}, {"answer", text}, {"userid", "2001"}});
    };
    struct Step {
        int sent;  // answers sent so far
        qint64 rows, pages;
        qsizetype onLast;  // rows on the last page
    };
    // Pages are rows divided by 30, rounded up. 60 rows fill 2 pages with 30 on the last; 61 need
    // 3 pages with 1 on the last; 62 need 3 with 2.
    const Step steps[] = {{0, 60, 2, 30}, {1, 61, 3, 1}, {2, 62, 3, 2}};
    int sent = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sent);
        // `sent` carries over from step to step, so each step sends only the answers it adds: one
        // for the second step and one more for the third.
        for (; sent < step.sent; ++sent) send(QStringLiteral("第%1条").arg(sent + 1));
        qint64 seen = 0;
        // One page past the last is asked as well. It must be empty yet carry the same rowCount
        // and page count.
        for (qint64 n = 1; n <= step.pages + 1; ++n) {
            const auto p = page(QByteArray::number(n).constData());
            ASSERT_TRUE(p && p->page);
            EXPECT_EQ(p->page->rowCount, step.rows);
            EXPECT_EQ(p->page->count, step.pages);
            if (n == step.pages) {
                EXPECT_EQ(p->data.size(), step.onLast);
            }
            if (n > step.pages) {
                EXPECT_TRUE(p->data.isEmpty());
            }
            seen += p->data.size();
        }
        // The sizes of all the pages add up to rowCount.
        EXPECT_EQ(seen, step.rows);
    }
}

// Sent without an account, an answer is the device's: its question's id
// finds it; the login's merge makes it the account's.
TEST(SampleRouterKeeps, AnAnswerSentWithoutAnAccountIsClaimedAtLogin) {
    const SampleRouter router = keptRouter();
    // No userid is sent, so the answer belongs to the device.
    const QString aid =
        keptSend(router, {{"qid", "3103"}, {"parentid", "0"}, {"userName", "路人"}, {"answer", "匿名回答"}});
    ASSERT_FALSE(aid.isEmpty());
    // 2001's replies, or the device's when `user` is empty, with `local` as the device's question
    // ids.
    const auto listed = [&](const QString& user, const QString& local) {
        QStringList ids;
        const auto mine = keptDecode<MineAnswerResult>(router, "MineAnswerWithParam",
                                                       {{"userId", user}, {"localMyQuestionId", local}});
        for (const auto& row : mine->data) ids << row->id;
        return ids;
    };
    // 2001 alone, without the device's ids, does not see it.
    EXPECT_FALSE(listed("2001", QString()).contains(aid));
    // With no account and question ids 3001 and 3103, the list is exactly this answer, found
    // through its question 3103.
    EXPECT_EQ(listed(QString(), QStringLiteral("3001,3103")), QStringList{aid});
    // With both an account and the local ids, the device's answer comes first.
    EXPECT_EQ(listed("2001", QStringLiteral("3103")).first(), aid);
    ASSERT_TRUE(keptDecode<MessageResult>(router, "AnswerMergerWithParam", {{"userid", "2001"}, {"ids", aid}})
                    ->success());
    EXPECT_EQ(listed("2001", QString()).first(), aid);
    // After the merge the answer is 2001's; 2002 sending the same local id no longer finds it.
    EXPECT_FALSE(listed("2002", QStringLiteral("3103")).contains(aid));
}

namespace {

// What a row that shows a saved answer says of the role it was given in.
struct ShownRole {
    // The role id and the avatar URL that a row gives the answer; picture stays empty where a
    // place shows no avatar.
    QString id, picture;
};

// Every place that shows a saved answer on question 3001, each finding the
// answer `aid` (sent by `sender`, empty without an account) or nothing.
struct RolePlace {
    const char* what;
    // Whether the place gives an avatar URL worth comparing.
    bool hasPicture;
    bool accountsOnly;  // a space is an account's; what the device sent shows in its own lists
    // Finds answer `aid` on question 3001 as `sender` would see it, or nullopt when the place does
    // not hold it.
    std::function<std::optional<ShownRole>(const SampleRouter&, const QString& aid, const QString& sender)>
        find;
};

// Five places. The two spaces are accountsOnly, and are skipped for an answer sent without an
// account.
const RolePlace kRolePlaces[] = {
    {"the question page", true, false,
     [](const SampleRouter& router, const QString& aid, const QString&) -> std::optional<ShownRole> {
         const auto detail =
             keptDecode<QuestionDetailResult>(router, "QuestionDetailWithParam", {{"qid", "3001"}});
         // Searches every group, matching either a main answer or any reply in its thread.
         for (const auto* group : detail->answerGroups())
             for (const auto& main : *group) {
                 if (main->mainId == aid) return ShownRole{main->mainRoleId, main->mainPhotoUrl};
                 for (const auto& reply : main->answerSecondaryVos)
                     if (reply->secondaryId == aid)
                         return ShownRole{reply->secondaryRoleId, reply->secondaryPhotoUrl};
             }
         return std::nullopt;
     }},
    {"the answer list", true, false,
     [](const SampleRouter& router, const QString& aid, const QString&) -> std::optional<ShownRole> {
         const auto list = keptDecode<AnswerListResult>(router, "AnswerListWithParam", {{"qid", "3001"}});
         for (const auto& row : list->data) {
             if (row->id != aid) continue;
             // The flat list gives the role twice, as vid and as roleId, and the two must agree.
             EXPECT_EQ(row->vid, row->roleId);
             return ShownRole{row->roleId, row->photourl};
         }
         return std::nullopt;
     }},
    {"my replies", false, false,
     [](const SampleRouter& router, const QString& aid, const QString& sender) -> std::optional<ShownRole> {
         // The sender's replies with 3001 as the local id, so an answer sent without an account is
         // found as well.
         const auto mine = keptDecode<MineAnswerResult>(router, "MineAnswerWithParam",
                                                        {{"userId", sender}, {"localMyQuestionId", "3001"}});
         for (const auto& row : mine->data)
             if (row->id == aid) return ShownRole{row->roleId, {}};
         return std::nullopt;
     }},
    {"the space's latest answers", true, true,
     [](const SampleRouter& router, const QString& aid, const QString& sender) -> std::optional<ShownRole> {
         const auto space = keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                               {{"userId", "2003"}, {"otherUserId", sender}});
         for (const auto& q : space->aList)
             for (const auto& a : q->aList)
                 if (a->id == aid) return ShownRole{a->roleId, a->photourl};
         return std::nullopt;
     }},
    {"the space's answered questions", true, true,
     [](const SampleRouter& router, const QString& aid, const QString& sender) -> std::optional<ShownRole> {
         const auto answered = keptDecode<GetOtherQuestionListResult>(router, "GetOtherQuestionListWithParam",
                                                                      {{"userid", sender}, {"flag", "2"}});
         for (const auto& q : answered->data)
             for (const auto& a : q->aList)
                 if (a->id == aid) return ShownRole{a->roleId, a->photourl};
         return std::nullopt;
     }},
};

}  // namespace

// An answer sent in a role shows with that role wherever it shows: its
// avatar is the role's picture and opens the role's own page (the report:
// a default picture, and an empty role page asked without a role id). Sent
// without an account it is the device's, in the same role; in a name no
// role has, it carries no role and shows the default head.
TEST(SampleRouterKeeps, ASavedAnswerShowsTheRoleItWasGivenIn) {
    const SampleRouter router = keptRouter();
    // Role avatars are served under the host as role_<id>.png.
    const QString picture = kKeptHost + QStringLiteral("/pictures/role_%1.png");
    struct Send {
        const char* what;
        QString role, sender, parent, id, picture;
    } sends[] = {
        {"an answer", QStringLiteral("星野小葵"), "2001", "0", "1001", picture.arg("1001")},
        {"a reply", QStringLiteral("星野小葵"), "2001", "40002", "1001", picture.arg("1001")},
        {"an answer without an account", QStringLiteral("药师小苓"), {}, "0", "1008", picture.arg("1008")},
        {"an answer in a name of one's own", QStringLiteral("我自己起的名字"), "2001", "0", {}, {}},
    };
    for (const Send& send : sends) {
        SCOPED_TRACE(send.what);
        // The role name goes in as userName, and the router maps it to a role id. A name that no
        // role has maps to none, so both id and picture must then read empty.
        QMap<QString, QString> form{{"qid", "3001"},
                                    {"parentid", send.parent},
                                    {"userName", send.role},
                                    {"hfUserName", QStringLiteral("星野小葵")},
                                    {"answer", QStringLiteral("以%1的口吻回答").arg(send.role)}};
        if (!send.sender.isEmpty()) form.insert("userid", send.sender);
        const QString aid = keptSend(router, form);
        ASSERT_FALSE(aid.isEmpty());
        for (const RolePlace& place : kRolePlaces) {
            SCOPED_TRACE(place.what);
            // A space belongs to an account, so those places are skipped when there is no sender.
            if (send.sender.isEmpty() && place.accountsOnly) continue;
            const auto shown = place.find(router, aid, send.sender);
            ASSERT_TRUE(shown) << "shown";
            // Compared as std::string so that a mismatch prints both values.
            EXPECT_EQ(shown->id.toStdString(), send.id.toStdString());
            if (place.hasPicture) {
                EXPECT_EQ(shown->picture.toStdString(), send.picture.toStdString());
            }
        }
        // Without a role id there is no role page to open.
        if (send.id.isEmpty()) continue;
        // The role page opened with the answer's role id must be that role's page, named as the
        // answer was sent.
        const auto page = keptDecode<GetVirtualRoleResult>(router, "GetVirtualRoleInfoWithParam",
                                                           {{"userid", send.sender}, {"vid", send.id}});
        ASSERT_TRUE(page->success() && page->data);
        EXPECT_EQ(page->data->rolename, send.role) << "the avatar opens the role's own page";
    }
}

// A reply is kept only where a page can show it: to an answer no page of its
// question holds, or one deleted, or to a question no page knows, the server
// refuses with a message; what is sound is taken.
TEST(SampleRouterKeeps, AReplyToWhatNoPageHoldsIsRefused) {
    const SampleRouter router = keptRouter();
    const auto detail = [&](const QString& qid) {
        return keptDecode<QuestionDetailResult>(router, "QuestionDetailWithParam", {{"qid", qid}});
    };
    const auto page = detail("3102");
    const auto other = detail("3103");
    ASSERT_TRUE(page && other && page->answerNew.size() >= 2 && !other->answerNew.isEmpty());
    const auto deletedMain = page->answerNew.at(1);
    ASSERT_FALSE(deletedMain->answerSecondaryVos.isEmpty());
    // The second main answer is deleted first, so its id and its fixture reply's id can be tried
    // as parents.
    ASSERT_TRUE(keptDecode<MessageResult>(router, "AnswerDeleteWithParam", {{"aid", deletedMain->mainId}})
                    ->success());
    struct Case {
        const char* what;
        QString qid, parent;
        bool taken;
    };
    // Six cases are refused: a parent nobody wrote, one from another question, a deleted parent, a
    // reply under it, an unknown question and a qid shaped like a path. Three are taken: an answer
    // on the page, the question itself with parent "0", and question 3090.
    const Case cases[] = {
        {"an answer nobody wrote", "3102", "999999", false},
        {"an answer of another question", "3102", other->answerNew.first()->mainId, false},
        {"a deleted answer", "3102", deletedMain->mainId, false},
        {"a reply under a deleted answer", "3102", deletedMain->answerSecondaryVos.first()->secondaryId,
         false},
        {"a question nobody asked", "9999", "0", false},
        {"a question named by a path", "../ops", "0", false},
        {"an answer on the page", "3102", page->answerNew.first()->mainId, true},
        {"the question itself", "3102", "0", true},
        {"an answer of the flat list alone", "3090", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refusals leave a note, so refusal is possible here; the reply must still decode with its
        // sysResp block.
        const auto saved = keptDecode<SaveAnswerResult>(router, "SaveAnswerWithParam",
                                                        {{"qid", c.qid},
                                                         {"parentid", c.parent},
                                                         {"userName", "路人"},
                                                         {"answer", QStringLiteral("有人吗")},
                                                         {"userid", "2001"}},
                                                        KeptRefusal::possible);
        ASSERT_TRUE(saved && saved->sysResp());
        EXPECT_EQ(saved->success(), c.taken);
        if (c.taken) {
            EXPECT_FALSE(saved->aid.isEmpty());
            continue;
        }
        // A refusal carries a code other than 000000, a message containing 不存在, and no answer id.
        EXPECT_NE(saved->sysResp()->code, QStringLiteral("000000"));
        EXPECT_TRUE(saved->msg.contains(QStringLiteral("不存在"))) << saved->msg.toStdString();
        EXPECT_TRUE(saved->aid.isEmpty());
    }
    // Nothing refused shows anywhere: of all sent to the sample question,
    // only the answer and the reply taken show, once each.
    EXPECT_EQ(
        keptDecode<MineAnswerResult>(router, "MineAnswerWithParam", {{"userId", "2001"}})->page->rowCount,
        60 + 3);
    // The three taken answers sit on top of 2001's 60 fixture replies. On 3102 exactly one main
    // answer and one reply carry the text, the two that the taken 3102 cases sent.
    int mains = 0, replies = 0;
    const auto after = detail("3102");
    for (const auto& main : after->answerNew) {
        mains += main->mainAnswer == QStringLiteral("有人吗") ? 1 : 0;
        for (const auto& child : main->answerSecondaryVos)
            replies += child->secondaryAnswer == QStringLiteral("有人吗") ? 1 : 0;
    }
    EXPECT_EQ(mains, 1);
    EXPECT_EQ(replies, 1);
}

namespace {

// The ids of every row of a paged list, pages 1 to `pages`.
template <class Result, class Key>
QStringList keptAllIds(const SampleRouter& router, const char* operation, const QString& user, int pages,
                       Key key) {
    // Each page is asked with only userid and str_num, so the server's own page size applies;
    // `key` reads the id, since each row type names it differently.
    QStringList ids;
    for (int n = 1; n <= pages; ++n) {
        const auto page =
            keptDecode<Result>(router, operation, {{"userid", user}, {"str_num", QString::number(n)}});
        for (const auto& row : page->data) ids << key(*row);
    }
    return ids;
}

// Users `viewer` follows, over three pages.
QStringList keptFollowedUsers(const SampleRouter& router, const QString& viewer) {
    return keptAllIds<AttentionUserListResult>(router, "AttentionUserListWithParam", viewer, 3,
                                               [](const AttentionUserModel& row) { return row.fk_user_id; });
}

QStringList keptFollowedRoles(const SampleRouter& router, const QString& viewer) {
    return keptAllIds<VirtualRoleListResult>(router, "VirtualRoleListWithParam", viewer, 2,
                                             [](const RoleModel& row) { return row.id; });
}

// Fans are read from the invitation list, whose row ids are the fans' user ids.
QStringList keptFans(const SampleRouter& router, const QString& user) {
    return keptAllIds<InvitationListResult>(router, "InvitationListWithParam", user, 2,
                                            [](const InvitationModel& row) { return row.id; });
}

// The first non-null row whose id matches, or null when none does; Rows must hold pointers.
template <class Rows>
typename Rows::value_type keptRowWithId(const Rows& rows, const QString& id) {
    for (const auto& row : rows)
        if (row && row->id == id) return row;
    return nullptr;
}

// The ten sample users, each one checked as a follow target.
const QStringList kSampleUsers = {"2001", "2002", "2003", "2004", "2005",
                                  "2006", "2007", "2008", "2009", "2010"};

}  // namespace

// One follow graph: whether a user follows another user or a role reads the
// same in every place that marks it as in the user's follow lists, and the
// other side's fans list agrees.
TEST(SampleRouterKeeps, EveryFollowMarkAgreesWithTheFollowLists) {
    const SampleRouter router = keptRouter();
    QHash<QString, QString> names;
    // Each user's name, read from their own space, for the friend search by name.
    for (const QString& user : kSampleUsers)
        names[user] = keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                         {{"userId", user}, {"otherUserId", user}})
                          ->userInfo->user_name;
    struct UserMark {
        const char* what;
        // Empty when the place does not show that user.
        std::function<std::optional<bool>(const QString& viewer, const QString& target)> followed;
    };
    const UserMark userMarks[] = {
        {"the space",
         [&](const QString& viewer, const QString& target) -> std::optional<bool> {
             return keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                       {{"userId", viewer}, {"otherUserId", target}})
                 ->isAttention;
         }},
        {"the user card",
         [&](const QString& viewer, const QString& target) -> std::optional<bool> {
             const auto card = keptDecode<GetAttentionResult>(
                 router, "GetAttentionWithParam", {{"userid", viewer}, {"attention_user", target}});
             if (!card->success()) return std::nullopt;  // an asker who stays anonymous
             return card->attention;
         }},
        {"the friend search",
         [&](const QString& viewer, const QString& target) -> std::optional<bool> {
             const auto found = keptDecode<SearchFriendResult>(
                 router, "SearchFriendWithParam", {{"userId", viewer}, {"attentionName", names[target]}});
             for (const auto& row : found->data)
                 if (row->id == target) return row->attention;
             return std::nullopt;
         }},
        {"the cosplayers",
         [&](const QString& viewer, const QString& target) -> std::optional<bool> {
             // Users who play 星野小葵. Only those listed there give a mark.
             const auto cosplayers = keptDecode<GetUserListByRoleNameResult>(
                 router, "getUserListByRoleNameWithParam",
                 {{"userId", viewer}, {"roleName", QStringLiteral("星野小葵")}});
             for (const auto& row : cosplayers->data)
                 if (row->userid == target) return row->isguanzhu;
             return std::nullopt;
         }},
        {"the target's fans",
         [&](const QString& viewer, const QString& target) -> std::optional<bool> {
             return keptFans(router, target).contains(viewer);
         }},
    };
    // Each place must show both sides, or its check proves nothing.
    QHash<QString, QSet<bool>> seen;
    // Three viewers. For each, every other sample user is a target, and the viewer's own follow
    // list over three pages is the truth the marks must match.
    for (const QString& viewer : {QStringLiteral("2001"), QStringLiteral("2002"), QStringLiteral("2005")}) {
        const QStringList list = keptFollowedUsers(router, viewer);
        const auto rows = keptDecode<AttentionUserListResult>(router, "AttentionUserListWithParam",
                                                              {{"userid", viewer}, {"str_num", "1"}})
                              ->data;
        for (const QString& target : kSampleUsers) {
            if (target == viewer) continue;
            const bool truth = list.contains(target);
            for (const auto& mark : userMarks) {
                const auto shown = mark.followed(viewer, target);
                // Records which values each place gave, for the check at the end that it showed
                // both.
                if (shown) seen[mark.what].insert(*shown);
                if (shown) {
                    EXPECT_EQ(*shown, truth)
                        << mark.what << ": " << viewer.toStdString() << " -> " << target.toStdString();
                }
            }
            // A followed user's row says whether they follow back.
            for (const auto& row : rows) {
                // Follow-back is checked only for rows on the viewer's first page: attented must
                // match whether the target's own follow list holds the viewer.
                if (row->fk_user_id == target) {
                    EXPECT_EQ(row->attented, keptFollowedUsers(router, target).contains(viewer))
                        << viewer.toStdString() << " <- " << target.toStdString();
                }
            }
        }
    }
    // A place that showed only true, only false, or nothing at all fails here.
    for (const auto& mark : userMarks) EXPECT_EQ(seen.value(mark.what).size(), 2) << mark.what;

    // Roles: the sample roles of the four types and the first stars.
    struct Role {
        QString id, name, type;
    };
    QList<Role> roles;
    // Up to eight roles of each of the five types, read without a user id, at least 30 in all.
    for (const char* type : {"1", "2", "3", "4", "5"}) {
        const auto rows =
            keptDecode<GetRoleListByTypeResult>(router, "getRoleListByTypeWithParam", {{"roleTypeId", type}})
                ->data;
        for (qsizetype k = 0; k < rows.size() && k < 8; ++k)
            roles.append({rows[k]->id, rows[k]->rolename(), type});
    }
    ASSERT_GE(roles.size(), 30);
    struct RoleMark {
        const char* what;
        std::function<std::optional<bool>(const QString& viewer, const Role& role)> followed;
    };
    const RoleMark roleMarks[] = {
        {"the role page",
         [&](const QString& viewer, const Role& role) -> std::optional<bool> {
             return keptDecode<GetVirtualRoleResult>(router, "GetVirtualRoleInfoWithParam",
                                                     {{"userid", viewer}, {"vid", role.id}})
                 ->data->state;
         }},
        {"the role type's list",
         [&](const QString& viewer, const Role& role) -> std::optional<bool> {
             // The role's row in its type's list as the viewer sees it; attention is numeric,
             // nonzero when the role is followed.
             const auto row = keptRowWithId(
                 keptDecode<GetRoleListByTypeResult>(router, "getRoleListByTypeWithParam",
                                                     {{"userId", viewer}, {"roleTypeId", role.type}})
                     ->data,
                 role.id);
             if (!row) return std::nullopt;
             return row->attention != 0;
         }},
        {"the role search",
         [&](const QString& viewer, const Role& role) -> std::optional<bool> {
             // The role search by name gives a single follow flag.
             return keptDecode<QuestionListResult>(
                        router, "QuestionListWithParam",
                        {{"tag", "1"}, {"searchTitle", role.name}, {"userid", viewer}})
                 ->attention;
         }},
        {"the plays left",
         [&](const QString& viewer, const Role& role) -> std::optional<bool> {
             // roleIds names the one role asked about.
             const auto row = keptRowWithId(
                 keptDecode<GetCosplayRoleInfoListResult>(router, "getCosplayRoleInfoListWithParam",
                                                          {{"userId", viewer}, {"roleIds", role.id}})
                     ->data,
                 role.id);
             if (!row) return std::nullopt;
             return row->attention != 0;
         }},
        {"the roles to follow",
         [&](const QString& viewer, const Role& role) -> std::optional<bool> {
             // The recommended roles hold only some of the roles; the others give no mark.
             const auto row =
                 keptRowWithId(keptDecode<RecommendAttentionVirtualRoleListResult>(
                                   router, "recommendAttentionVirtualRoleListWithParam", {{"userId", viewer}})
                                   ->list,
                               role.id);
             if (!row) return std::nullopt;
             return row->attention != 0;
         }},
        {"the roles played",
         [&](const QString& viewer, const Role& role) -> std::optional<bool> {
             const auto played = keptDecode<GetCosplayRoleListByUserResult>(
                 router, "getCosplayRoleListByUserWithParam", {{"userId", viewer}});
             for (const auto& row : played->data)
                 if (row->roleid == role.id) return row->isguanzhu;
             return std::nullopt;
         }},
    };
    // Two viewers against every role gathered. The truth is the viewer's followed roles, read over
    // two pages.
    for (const QString& viewer : {QStringLiteral("2001"), QStringLiteral("2003")}) {
        const QStringList list = keptFollowedRoles(router, viewer);
        for (const Role& role : roles) {
            const bool truth = list.contains(role.id);
            for (const auto& mark : roleMarks) {
                const auto shown = mark.followed(viewer, role);
                if (shown) seen[mark.what].insert(*shown);
                if (shown) {
                    EXPECT_EQ(*shown, truth)
                        << mark.what << ": " << viewer.toStdString() << " -> " << role.id.toStdString();
                }
            }
        }
    }
    // The role marks share `seen` with the user marks, under their own names.
    for (const auto& mark : roleMarks) EXPECT_EQ(seen.value(mark.what).size(), 2) << mark.what;
}

// The counts of a user's own space are the rows of the lists they count:
// followed users, followed roles and fans, each moving with a follow or an
// unfollow, the user's own or another's of the user.
TEST(SampleRouterKeeps, TheSpaceCountsAreTheRowsOfItsLists) {
    const SampleRouter router = keptRouter();
    struct Counts {
        qint64 users, roles, fans;
        // A defaulted comparison, so EXPECT_EQ compares all three counts at once.
        bool operator==(const Counts&) const = default;
    };
    // The three counts the user info gives, read as strings and turned into numbers.
    const auto shown = [&] {
        const auto count =
            keptDecode<GetUserInfoResult>(router, "GetTheUserInfoWithParam", {{"userid", "2001"}})->count;
        return Counts{count->concernedTrueUsers.toLongLong(), count->concernedVirtualUsers.toLongLong(),
                      count->fansCount.toLongLong()};
    };
    // The rowCount of each list's page block, asked without a page number.
    const auto listed = [&] {
        return Counts{
            keptDecode<AttentionUserListResult>(router, "AttentionUserListWithParam", {{"userid", "2001"}})
                ->page->rowCount,
            keptDecode<VirtualRoleListResult>(router, "VirtualRoleListWithParam", {{"userid", "2001"}})
                ->page->rowCount,
            keptDecode<InvitationListResult>(router, "InvitationListWithParam", {{"userid", "2001"}})
                ->page->rowCount};
    };
    // `who` follows or unfollows `whom`: userid names the one followed and useriid the follower.
    const auto followUser = [&](const QString& who, const QString& whom, const char* state) {
        return keptDecode<MessageResult>(router, "AttentionUserWithParam",
                                         {{"userid", whom}, {"useriid", who}, {"state", state}})
            ->success();
    };
    const auto followRole = [&](const QString& role, const char* state) {
        return keptDecode<MessageResult>(router, "AttentionVirtualRoleWithParam",
                                         {{"userid", "2001"}, {"virtualroleid", role}, {"state", state}})
            ->success();
    };
    struct Step {
        const char* what;
        std::function<bool()> act;
        Counts delta;
    };
    // Deltas: +1 user when 2001 follows 2005, -2 for the batch, one role up and one down, +1 fan
    // when 2006 follows 2001, and -1 when 2002, a fan in the fixtures, unfollows.
    const Step steps[] = {
        {"nothing yet", [] { return true; }, {0, 0, 0}},
        {"a user followed", [&] { return followUser("2001", "2005", "true"); }, {1, 0, 0}},
        {"two unfollowed at once",
         [&] {
             return keptDecode<MessageResult>(router, "BatchCancelAttentionUserWithParam",
                                              {{"userId", "2001"}, {"ids", "2002,2003"}})
                 ->success();
         },
         {-2, 0, 0}},
        {"a role followed", [&] { return followRole("1001", "true"); }, {0, 1, 0}},
        {"a role unfollowed", [&] { return followRole("1002", "false"); }, {0, -1, 0}},
        {"followed by a user", [&] { return followUser("2006", "2001", "true"); }, {0, 0, 1}},
        {"unfollowed by a fan", [&] { return followUser("2002", "2001", "false"); }, {0, 0, -1}},
    };
    // The counts before any step. Followed users and fans must also match the full lists read page
    // by page.
    const Counts start = listed();
    EXPECT_EQ(start.users, keptFollowedUsers(router, "2001").size());
    EXPECT_EQ(start.fans, keptFans(router, "2001").size());
    Counts expected = start;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.act());
        // Each step adds its delta to the running expectation, and both the lists and the user
        // info must show it; after the batch, for example, users read start.users + 1 - 2.
        expected = {expected.users + step.delta.users, expected.roles + step.delta.roles,
                    expected.fans + step.delta.fans};
        EXPECT_EQ(listed(), expected);
        EXPECT_EQ(shown(), expected);
    }
    EXPECT_TRUE(keptFans(router, "2001").contains("2006"));
    EXPECT_FALSE(keptFans(router, "2001").contains("2002"));
}

namespace {

// The ids of an essence list as its screen asks it (first page), and the
// list's row count.
struct EssenceList {
    const char* what;
    const char* operation;
    QMap<QString, QString> form;
};

// Asks page 1 of `list` with its form. When `rows` is given it receives the list's rowCount, or -1
// if the reply has no page block.
QStringList keptPictureIds(const SampleRouter& router, const EssenceList& list, qint64* rows = nullptr) {
    QMap<QString, QString> form = list.form;
    form.insert("str_num", "1");
    const auto page = keptDecode<QuestionGoodListResult>(router, list.operation, form);
    QStringList ids;
    for (const auto& p : page->questionGood()) ids << p->id;
    if (rows) *rows = page->page ? page->page->rowCount : -1;
    return ids;
}

}  // namespace

// An essence picture made ("生成成功 (已保存到手机)") stays for the run: first
// in 精华图, in its maker's 我的精华 with the maker's count, and in its role's
// pictures, as the app published it; not in another user's. A deletion takes
// it (or a picture of the fixtures) out of them all; a picture without its
// question or document is refused.
TEST(SampleRouterKeeps, AnEssencePictureMadeStaysUntilDeleted) {
    const SampleRouter router = keptRouter();
    const EssenceList all{"精华图", "QuestionGoodListWithParam", {{"categoryIds", "1,2,3,4"}}};
    const EssenceList mine{"我的精华", "getQuestionGoodListByUserWithParam", {{"userId", "2001"}}};
    const EssenceList others{"another user's", "getQuestionGoodListByUserWithParam", {{"userId", "2002"}}};
    // Role 1006 is the role of the answer in the document published below. 1001 is the role of the
    // question's name, and the picture must not go there.
    const EssenceList role{"the role's",
                           "getQuestionGoodListByRoleWithParam",
                           {{"roleId", "1006"}, {"roleName", QStringLiteral("机甲少年阿斗")}}};
    const EssenceList asked{"the asked role's",
                            "getQuestionGoodListByRoleWithParam",
                            {{"roleId", "1001"}, {"roleName", QStringLiteral("星野小葵")}}};
    const auto count = [&] {
        return keptDecode<GetQuestionGoodCountByUserResult>(router, "getQuestionGoodCountByUserWithParam",
                                                            {{"userId", "2001"}})
            ->data;
    };
    qint64 mineBefore = 0, allBefore = 0;
    // The fixtures' pictures and counts, read before anything is made.
    const QStringList fixturePictures = keptPictureIds(router, all, &allBefore);
    keptPictureIds(router, mine, &mineBefore);
    ASSERT_GT(mineBefore, 0);
    EXPECT_EQ(count(), mineBefore);

    // As the preview publishes it: no role id, the question and the document
    // of the answers chosen (the first in 机甲少年阿斗).
    const QString document =
        QStringLiteral(R"({"data":[{"mainId":"40002","mainRoleId":"1006","mainUserName":"机甲少年阿斗",)"
                       R"("mainAnswer":"当然是去山顶看日出，顺便带上一壶热茶。","answerSecondaryVos":[]}],)"
                       R"("question":{"questionId":"3001","questionName":"星野小葵"}})");
    // Publishes as 2001 with an empty roleId, category 1, and the given question id and document.
    // Refusal is possible for the cases at the end.
    const auto publish = [&](const QString& questionId, const QString& text) {
        return keptDecode<MessageResult>(
            router, "SaveQuestionGoodWithParam",
            {{"userId", "2001"},
             {"roleId", ""},
             {"categoryId", "1"},
             {"questionId", questionId},
             {"questionName", QStringLiteral("星野小葵")},
             {"questionContent", QStringLiteral("星野小葵，如果让你放一天假，你会去哪里？")},
             {"text", text}},
            KeptRefusal::possible);
    };
    // Published twice, the two pictures get different ids, and the first one made is second in the
    // list.
    ASSERT_TRUE(publish("3001", document)->success());
    const QString first = keptPictureIds(router, mine).value(0);
    ASSERT_TRUE(publish("3001", document)->success());
    const QStringList made = keptPictureIds(router, mine).mid(0, 2);
    ASSERT_EQ(made.size(), 2);
    EXPECT_FALSE(fixturePictures.contains(made.first()) || fixturePictures.contains(made.last()));
    EXPECT_EQ(made.last(), first) << "newest first";
    EXPECT_NE(made.first(), first);

    // The new pair heads 精华图, 我的精华 and role 1006's pictures.
    for (const EssenceList& list : {all, mine, role}) {
        SCOPED_TRACE(list.what);
        EXPECT_EQ(keptPictureIds(router, list).mid(0, 2), made);
    }
    for (const EssenceList& list : {others, asked}) {
        SCOPED_TRACE(list.what);
        EXPECT_FALSE(keptPictureIds(router, list).contains(made.first()));
    }
    qint64 allRows = 0, mineRows = 0;
    keptPictureIds(router, all, &allRows);
    keptPictureIds(router, mine, &mineRows);
    EXPECT_EQ(allRows, allBefore + 2);
    EXPECT_EQ(mineRows, mineBefore + 2);
    EXPECT_EQ(count(), mineBefore + 2);

    // The picture reads as it was made, its maker named.
    const auto listed = keptDecode<QuestionGoodListResult>(router, all.operation, all.form);
    ASSERT_FALSE(listed->questionGood().isEmpty());
    const auto picture = listed->questionGood().first();
    EXPECT_EQ(picture->questionId, QStringLiteral("3001"));
    EXPECT_EQ(picture->questionName(), QStringLiteral("星野小葵"));
    EXPECT_EQ(picture->categoryId(), QStringLiteral("1"));
    EXPECT_EQ(picture->user_id(), QStringLiteral("2001"));
    EXPECT_EQ(picture->userName(), QStringLiteral("脑洞大王"));
    // roleId 1006 comes from the document's answer, as no role id was sent.
    EXPECT_EQ(picture->roleId, QStringLiteral("1006"));
    ASSERT_TRUE(picture->customData() && picture->customData()->data.size() == 1);
    EXPECT_EQ(picture->customData()->data.first()->mainId, QStringLiteral("40002"));

    // Deleted, one made and one of the fixtures leave every list.
    const QString fixturePicture = keptPictureIds(router, mine).at(2);
    // Deleting by goodid removes a picture from every list; made.first stays and now leads.
    for (const QString& id : {made.last(), fixturePicture})
        ASSERT_TRUE(
            keptDecode<MessageResult>(router, "deleteQuestionGoodWithParam", {{"goodid", id}})->success());
    for (const EssenceList& list : {all, mine, role}) {
        SCOPED_TRACE(list.what);
        const QStringList ids = keptPictureIds(router, list);
        EXPECT_EQ(ids.first(), made.first());
        EXPECT_FALSE(ids.contains(made.last()) || ids.contains(fixturePicture));
    }
    // Two made and two deleted bring the count back to where it started.
    EXPECT_EQ(count(), mineBefore);

    // Nothing to keep: a picture without its question, its document or an answer chosen.
    for (const auto& [questionId, text] :
         {std::pair{QString(), document}, std::pair{QStringLiteral("3001"), QString()},
          std::pair{QStringLiteral("3001"), QStringLiteral("不是文档")},
          std::pair{QStringLiteral("3001"), QStringLiteral(R"({"data":[],"question":{}})")}}) {
        // Four publishes are refused: no question id, no document, text that is not JSON, and JSON
        // whose data holds no answer. Each must fail with a message and leave the count unchanged.
        const auto refused = publish(questionId, text);
        EXPECT_FALSE(refused->success());
        EXPECT_FALSE(refused->msg.isEmpty());
    }
    EXPECT_EQ(count(), mineBefore);
}

// What a user's space shows, as last set, reads so in the space others open
// and in the user's own info; another user's stays; without an account
// nothing is set.
TEST(SampleRouterKeeps, WhatASpaceShowsIsKept) {
    const SampleRouter router = keptRouter();
    // 2001's space as 2003 opens it: whether it shows questions and whether it shows answers.
    const auto inSpace = [&](const QString& owner) {
        const auto info = keptDecode<GetOtherUserInfoResult>(router, "GetOtherUserInfoWithParam",
                                                             {{"userId", "2003"}, {"otherUserId", owner}})
                              ->userInfo;
        return std::pair{info->isShowQuestion, info->isShowAnswer};
    };
    const auto inOwnInfo = [&](const QString& owner) {
        const auto info =
            keptDecode<GetUserInfoResult>(router, "GetTheUserInfoWithParam", {{"userid", owner}})->userInfo;
        return std::pair{info->isShowQuestion, info->isShowAnswer};
    };
    // Sets what `user`'s space shows; "1" shows and "0" hides, as the cases below read back.
    const auto set = [&](const QString& user, const char* questions, const char* answers) {
        return keptDecode<MessageResult>(
                   router, "SettingMySpaceWithParam",
                   {{"userId", user}, {"userKey", "k"}, {"showQuestion", questions}, {"showAnswer", answers}})
            ->success();
    };
    ASSERT_EQ(inSpace("2001"), std::pair(true, true));
    struct Case {
        const char *questions, *answers;
        bool showsQuestions, showsAnswers;
    };
    // The last case repeats the first after both were shown, so a setting must also be able to go
    // back.
    const Case cases[] = {{"0", "1", false, true},
                          {"1", "0", true, false},
                          {"0", "0", false, false},
                          {"1", "1", true, true},
                          {"0", "1", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.questions) + c.answers);
        ASSERT_TRUE(set("2001", c.questions, c.answers));
        EXPECT_EQ(inSpace("2001"), std::pair(c.showsQuestions, c.showsAnswers));
        EXPECT_EQ(inOwnInfo("2001"), std::pair(c.showsQuestions, c.showsAnswers));
        EXPECT_EQ(inSpace("2002"), std::pair(true, true));
    }
    // Signed out: refused with a message, and nothing changes.
    const auto refused =
        keptDecode<MessageResult>(router, "SettingMySpaceWithParam",
                                  {{"showQuestion", "1"}, {"showAnswer", "1"}}, KeptRefusal::possible);
    EXPECT_FALSE(refused->success());
    EXPECT_FALSE(refused->msg.isEmpty());
    // The last case left questions hidden and answers shown, and the refused call changes neither.
    EXPECT_EQ(inSpace("2001"), std::pair(false, true));
}

// A pin stays for the run: the pinned answer reads pinned in every group of
// its question's page that lists it, and it is the question's one pin. A
// later pin takes the place of an earlier one and of the page's own; a pin
// of an answer deleted since leaves none; another question keeps its own.
TEST(SampleRouterKeeps, APinIsItsQuestionsOnePinForTheRun) {
    const SampleRouter router = keptRouter();
    // The ids of the answers that read pinned, group after group.
    const auto pinnedOn = [&](const QString& qid) {
        // Lists an id once per group row that reads pinned, so an answer pinned in two groups
        // would appear twice; each expected list below holds at most one id.
        QStringList ids;
        const auto page = keptDecode<QuestionDetailResult>(router, "QuestionDetailWithParam", {{"qid", qid}});
        for (const auto* group : page->answerGroups())
            for (const auto& main : *group)
                if (main->isTop) ids << main->mainId;
        return ids;
    };
    // answerid names the answer, and the pin goes to that answer's question. Refusal is possible
    // for the empty id.
    const auto pin = [&](const QString& answer) {
        const auto pinned = keptDecode<MessageResult>(router, "answerStickWithParam", {{"answerid", answer}},
                                                      KeptRefusal::possible);
        return pinned && pinned->success();
    };
    QString sent;  // the answer sent in the run
    struct Step {
        const char* what;
        std::function<bool()> act;
        QStringList on3103, on3102;
    };
    // After each step's act runs, both pages are compared with the pins expected: 3103 starts with
    // none and 3102 with its own 90058.
    const Step steps[] = {
        {"as the fixtures start", [] { return true; }, {}, {"90058"}},
        // 90076 is the newest answer, in one group of the page as every answer.
        {"a pin", [&] { return pin("90076"); }, {"90076"}, {"90058"}},
        {"the same pin again", [&] { return pin("90076"); }, {"90076"}, {"90058"}},
        {"a later pin", [&] { return pin("90085"); }, {"90085"}, {"90058"}},
        {"a pin over the page's own", [&] { return pin("90010"); }, {"90085"}, {"90010"}},
        {"a pin without an answer is refused", [&] { return !pin(QString()); }, {"90085"}, {"90010"}},
        {"an answer sent now, pinned",
         [&] {
             sent = keptSend(router, {{"qid", "3103"},
                                      {"parentid", "0"},
                                      {"userName", QStringLiteral("路人")},
                                      {"answer", QStringLiteral("置顶我的回答")},
                                      {"userid", "2001"}});
             // The answer's id is known only at this point, so the step expects the placeholder
             // "sent", which is swapped for the id when checked.
             return !sent.isEmpty() && pin(sent);
         },
         {"sent"},
         {"90010"}},
        {"that answer deleted",
         [&] {
             // Deleting the pinned answer leaves 3103 with no pin, not 90085 again.
             return keptDecode<MessageResult>(router, "AnswerDeleteWithParam", {{"aid", sent}})->success();
         },
         {},
         {"90010"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.act());
        // "sent": the answer sent in the run, whose id the server gave.
        QStringList on3103 = step.on3103;
        for (QString& id : on3103)
            if (id == QLatin1String("sent")) id = sent;
        EXPECT_EQ(pinnedOn("3103"), on3103);
        EXPECT_EQ(pinnedOn("3102"), step.on3102);
    }
}

namespace {

// Wraps a count read from result type T as a function of any MessageResult. A reply of another
// type gives -1, which no expected count in the test matches.
template <class T, class F>
std::function<qint64(const MessageResult&)> keptCount(F count) {
    return [count](const MessageResult& reply) -> qint64 {
        const auto* typed = dynamic_cast<const T*>(&reply);
        return typed ? count(*typed) : -1;
    };
}

// The rowCount of T's page block, or -1 when the reply has none.
template <class T>
std::function<qint64(const MessageResult&)> keptRows() {
    return keptCount<T>([](const T& r) { return r.page ? r.page->rowCount : -1; });
}

}  // namespace

// What is a user's own is nobody's without a user id (absent, empty or "0", as
// the app asks signed out): each list of the sample user's finds nothing then,
// and each count is nought; the device's own anonymous question still shows
// in its asked list.
TEST(SampleRouterKeeps, ListsOfOnesOwnAreNobodysWithoutAUserId) {
    const SampleRouter router = keptRouter();
    struct OwnList {
        const char* what;
        const char* operation;
        // The form parameter that carries the user id; its name differs from one operation to
        // another.
        const char* userParam;
        QMap<QString, QString> form;
        std::function<qint64(const MessageResult&)> shown;
        qint64 sampleUsers;  // what the sample user 2001 finds
    };
    // The numbers are 2001's counts in the fixtures: 75 asked questions, for example, and 60
    // replies, the same 60 that the answer tests start from.
    const OwnList lists[] = {
        {"我的提问",
         "MyQuestionListWithParam",
         "userid",
         {{"flag", "1"}},
         keptRows<QuestionListResult>(),
         75},
        {"the answered questions",
         "MyQuestionListWithParam",
         "userid",
         {{"flag", "2"}},
         keptRows<QuestionListResult>(),
         75},
        {"the questions counted",
         "MineAttentionInfoWithParam",
         "userId",
         {},
         keptCount<MineAttentionInfoResult>([](const auto& r) { return r.questionCount; }),
         75},
        {"the answers counted",
         "MineAttentionInfoWithParam",
         "userId",
         {},
         keptCount<MineAttentionInfoResult>([](const auto& r) { return r.answerCount; }),
         60},
        {"the new answers counted",
         "MineAttentionInfoWithParam",
         "userId",
         {},
         keptCount<MineAttentionInfoResult>([](const auto& r) { return r.lastCount; }),
         3},
        {"我的回复", "MineAnswerWithParam", "userId", {}, keptRows<MineAnswerResult>(), 60},
        {"the answers to me", "AnswerToMeWithParam", "userId", {}, keptRows<AnswerToMeResult>(), 45},
        {"the honors", "MyHonorListWithParam", "user_id", {}, keptRows<MyHonorListResult>(), 72},
        {"the roles played",
         "getCosplayRoleListByUserWithParam",
         "userId",
         {},
         keptRows<GetCosplayRoleListByUserResult>(),
         36},
        {"the invitation letters",
         "InviteReplayListWithParam",
         "userId",
         {},
         keptRows<InviteReplayListResult>(),
         40},
        {"the approval letters",
         "approveLetterListByUserWithParam",
         "userId",
         {{"str_num", "1"}},
         keptRows<ApproveLetterListByUserResult>(),
         38},
        {"the intimacy list",
         "IntimacyListWithParam",
         "userId",
         {{"str_num", "1"}},
         keptRows<IntimacyListResult>(),
         4},
        {"the system messages",
         "GetSystemMessageListWithParam",
         "userId",
         {},
         keptCount<GetSystemMessageListResult>([](const auto& r) { return r.data.size(); }),
         3},
        {"the essence pictures made",
         "getQuestionGoodListByUserWithParam",
         "userId",
         {},
         keptRows<QuestionGoodListResult>(),
         4},
        {"the followed users' activity",
         "GetAttentionOtherUserQuestionListWithParam",
         "userId",
         {},
         keptRows<GetAttentionOtherUserQuestionListResult>(),
         45},
        {"the fans counted",
         "GetTheUserInfoWithParam",
         "userid",
         {},
         keptCount<GetUserInfoResult>(
             [](const auto& r) { return r.count ? r.count->fansCount.toLongLong() : -1; }),
         42},
        {"the points gained",
         "LastestScoreWithParam",
         "userId",
         {},
         keptCount<LastestScoreResult>([](const auto& r) { return r.count.toLongLong(); }),
         3},
    };
    for (const OwnList& list : lists) {
        SCOPED_TRACE(list.what);
        // Four ways of asking: as 2001, with no user parameter, with an empty one, and with "0".
        for (const std::optional<QString>& user :
             {std::optional<QString>(QStringLiteral("2001")), std::optional<QString>(),
              std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("0"))}) {
            SCOPED_TRACE(user ? "user \"" + user->toStdString() + "\"" : "no user id");
            QMap<QString, QString> form = list.form;
            if (user) form.insert(QLatin1String(list.userParam), *user);
            // Every reply is read through the base MessageResult; `shown` casts it back to the
            // list's own type.
            const auto reply = keptDecode<MessageResult>(router, list.operation, form);
            ASSERT_TRUE(reply && reply->success());
            // An empty optional compares unequal to "2001", so all three signed-out forms expect
            // 0.
            EXPECT_EQ(list.shown(*reply), user == QStringLiteral("2001") ? list.sampleUsers : 0);
        }
    }
    // The home feed signed out is the roles to follow, whichever way it says so.
    const auto feed = [&](const QString& user) {
        return keptDecode<LogoutDynamicListResult>(router, "LogoutDynamicListWithParam", {{"userid", user}});
    };
    // Signed out, the home feed is the same for "0" as for an empty id, and differs from 2001's.
    EXPECT_EQ(feed(QStringLiteral("0"))->page->rowCount, feed(QString())->page->rowCount);
    EXPECT_NE(feed(QStringLiteral("2001"))->page->rowCount, feed(QString())->page->rowCount);

    // The device's question asked without an account shows, found by its id.
    const auto posted = keptAsk(router, QString(), QStringLiteral("设备自己的匿名问题"));
    ASSERT_TRUE(posted && posted->success());
    // Both signed-out forms, given the question's id as the device's own, find exactly that
    // question.
    for (const QString& user : {QString(), QStringLiteral("0")}) {
        const auto asked = keptDecode<QuestionListResult>(
            router, "MyQuestionListWithParam",
            {{"userid", user}, {"flag", "1"}, {"str_num", "1"}, {"localMyQuestionId", posted->questionid}});
        EXPECT_EQ(keptIds(asked->questions()), QStringList{posted->questionid});
    }
}
