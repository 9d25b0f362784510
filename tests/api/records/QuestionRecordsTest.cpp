/*
 * Tests the question-related records outside archiving. It covers parsing role-name text into
 * roles, decoding JSON through RecordMapper, paired keys whose getters fall back to another field,
 * pass and audit states, and computed display text. Most decoding cases read objects from the
 * shared api/questions.json fixture. ScopedAccount and ScopedMarks install the signed-in account
 * and the answer marks that userState and xilied consult, and reset them when each case ends.
 */
#include "api/records/AnswerModel.h"
#include "api/records/AuditModel.h"
#include "api/records/DynamicModel.h"
#include "api/records/OtherUserAnswerModel.h"
#include "api/records/OtherUserQuestionModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommentAnswerModel.h"
#include "api/records/RecommentQuestionModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/RoleModel.h"
#include "api/records/UserAnswerToUserModel.h"
#include "tests/api/records/RecordFixtures.h"
#include "tests/api/records/ScopedProviders.h"

#include <gtest/gtest.h>

namespace {

// Reads and parses the whole fixture file on every call; a key missing from the file yields an
// empty object.
QJsonObject fixture(const char* key) { return fixtureJson("api/questions.json").toObject().value(key).toObject(); }

struct RoleRow {
    QString id, name, photo;
};

// Flattens roles into plain triples so each case can compare ids, names and photos field by field.
QList<RoleRow> rows(const QList<std::shared_ptr<RoleModel>>& roles) {
    QList<RoleRow> out;
    for (const auto& r : roles) out.append({r->id, r->rolename(), r->photourl()});
    return out;
}

}  // namespace

// Role text is comma-separated items. In each item the first '#'-piece, split on ':', gives the id
// (first part) and name (last part); the last '#'-piece is the photo. Examples: "r1:甲" has no '#',
// so the whole item is the photo; "甲#p" has no ':', so id and name share "甲". At most four roles
// are kept, and empty items, including trailing ones, still produce empty roles.
TEST(QuestionRecordsTest, RolenamesParsedIntoAtMostFourRoles) {
    struct Case {
        const char* what;
        QString text;
        QList<RoleRow> roles;
    };
    const QList<Case> cases = {
        {"absent", QString(), {}},
        {"empty: one empty role", QStringLiteral(""), {{"", "", ""}}},
        {"two items in order", QStringLiteral("r1:甲#http://p/1.png,r2:乙#http://p/2.png"),
         {{"r1", "甲", "http://p/1.png"}, {"r2", "乙", "http://p/2.png"}}},
        {"six items keep four", QStringLiteral("1:a#p1,2:b#p2,3:c#p3,4:d#p4,5:e#p5,6:f#p6"),
         {{"1", "a", "p1"}, {"2", "b", "p2"}, {"3", "c", "p3"}, {"4", "d", "p4"}}},
        {"no '#': whole item is the photo", QStringLiteral("r1:甲"), {{"r1", "甲", "r1:甲"}}},
        {"no ':': same text for id and name", QStringLiteral("甲#p"), {{"甲", "甲", "p"}}},
        {"several '#': photo after the last", QStringLiteral("r1:甲#x#p"), {{"r1", "甲", "p"}}},
        {"several ':': name after the last", QStringLiteral("r1:x:甲#p"), {{"r1", "甲", "p"}}},
        {"photo address with a colon", QStringLiteral("r1:甲#http://p/1.png"), {{"r1", "甲", "http://p/1.png"}}},
        {"empty items between commas", QStringLiteral("r1:甲#p,,"), {{"r1", "甲", "p"}, {"", "", ""}, {"", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuestionModel q;
        q.setRolenames(c.text);
        // Null text stays null and empty text stays non-null in the stored rolenames.
        EXPECT_EQ(q.rolenames().isNull(), c.text.isNull());
        const QList<RoleRow> got = rows(q.roles());
        ASSERT_EQ(got.size(), c.roles.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].id, c.roles[i].id);
            EXPECT_EQ(got[i].name, c.roles[i].name);
            EXPECT_EQ(got[i].photo, c.roles[i].photo);
        }
        // Every parsed role is marked as a server role.
        for (const auto& r : q.roles()) EXPECT_EQ(r->sourceType, RoleModel::kServer);

        // The other two records with role names parse the same way.
        UserAnswerToUserModel u;
        u.setRolenames(c.text);
        OtherUserQuestionModel o;
        o.setRolenames(c.text);
        EXPECT_EQ(u.roles().size(), c.roles.size());
        EXPECT_EQ(o.roles().size(), c.roles.size());
    }
}

// A second call replaces the earlier roles; null text clears them instead of leaving the previous
// two.
TEST(QuestionRecordsTest, SettingRolenamesAgainReplacesRoles) {
    QuestionModel q;
    q.setRolenames(QStringLiteral("1:a#p,2:b#p"));
    q.setRolenames(QString());
    EXPECT_TRUE(q.roles().isEmpty());
}

// Several values come from alternate JSON keys; pass -1 makes the question rejected, and
// auditState is pass as unsigned, all bits set.
TEST(QuestionRecordsTest, DecodesQuestionFixture) {
    auto q = RecordMapper::decode<QuestionModel>(fixture("question"));
    EXPECT_EQ(q->id, "q100");
    EXPECT_EQ(q->flag, 1u);
    EXPECT_EQ(q->title, "路飞");
    EXPECT_EQ(q->newsTitle, "海贼王完结");  // from "newTitle"
    EXPECT_EQ(q->newsid, "n9");             // "newsId" fills nothing
    EXPECT_EQ(q->userName, "小明");         // from "user_name"
    EXPECT_EQ(q->number.toInt64(), 15);
    EXPECT_EQ(q->rolenum.toInt64(), 3);
    EXPECT_DOUBLE_EQ(q->photo_width, 375.5);
    EXPECT_DOUBLE_EQ(q->photo_height, 200);
    EXPECT_EQ(q->qq.toInt64(), 1);
    EXPECT_FALSE(q->weixin.isNull());
    EXPECT_TRUE(q->sina.isNull());
    EXPECT_EQ(q->pass, -1);
    EXPECT_TRUE(q->isRejected());
    EXPECT_EQ(q->auditState(), ~quint64(0));
    EXPECT_TRUE(q->isReplay);
    ASSERT_EQ(q->roles().size(), 2);
    EXPECT_EQ(q->roles()[1]->rolename(), "索隆");
    // Array elements that are no objects are dropped.
    ASSERT_EQ(q->aList.size(), 2);
    EXPECT_EQ(q->aList[0]->name, "路飞");
    EXPECT_EQ(q->aList[0]->xiliNum.toInt64(), 8);
    EXPECT_TRUE(q->aList[0]->honor_acquire);
    EXPECT_TRUE(q->aList[0]->isParent());
    EXPECT_FALSE(q->aList[1]->isParent());
    // viewHeight has no JSON source and stays at its default.
    EXPECT_DOUBLE_EQ(q->viewHeight, 0);
}

// questionId, questionName, questionContent, photoUrl, replyNumber and roleNum each return their
// own value when set and otherwise the paired field (id, title, question, photo_url, number,
// rolenum). Only a null own value falls back; an empty string or Number(0) counts as set.
TEST(QuestionRecordsTest, PairedKeysFallBackOnlyWhenAbsent) {
    QuestionModel q;
    q.id = "q1";
    q.title = "t";
    q.question = "c";
    q.photo_url = "p";
    q.number = Number(7);
    q.rolenum = Number(2);
    EXPECT_EQ(q.questionId(), "q1");
    EXPECT_EQ(q.questionName(), "t");
    EXPECT_EQ(q.questionContent(), "c");
    EXPECT_EQ(q.photoUrl(), "p");
    EXPECT_EQ(q.replyNumber().toInt64(), 7);
    EXPECT_EQ(q.roleNum().toInt64(), 2);

    q.setQuestionId(QStringLiteral(""));  // empty counts as set
    q.setPhotoUrl(QStringLiteral("own"));
    q.setReplyNumber(Number(0));
    EXPECT_EQ(q.questionId(), "");
    EXPECT_FALSE(q.questionId().isNull());
    EXPECT_EQ(q.photoUrl(), "own");
    EXPECT_EQ(q.replyNumber().toInt64(), 0);

    // The camel-case keys decode into their own fields.
    auto d = RecordMapper::decode<QuestionModel>(
        jsonObject(R"({"id":"a","questionId":"b","photo_url":"x","replyNumber":10,"questionContent":"qc"})"));
    // With both "id" and "questionId" present, questionId() returns its own "b" rather than the
    // id.
    EXPECT_EQ(d->questionId(), "b");
    EXPECT_EQ(d->photoUrl(), "x");
    EXPECT_EQ(d->replyNumber().toInt64(), 10);
    EXPECT_EQ(d->questionContent(), "qc");
    // Sending a question writes the fallback values.
    EXPECT_EQ(RecordMapper::toJson(*d).value("photoUrl").toString(), "x");
}

// pass 0 means under review and -1 means rejected; any other value, including 2 and -2, is
// neither. auditState reinterprets pass as unsigned, so -2 gives all bits set except the lowest.
TEST(QuestionRecordsTest, PassStates) {
    struct Case {
        qint64 pass;
        bool underReview, rejected;
    };
    for (const Case& c : {Case{0, true, false}, Case{-1, false, true}, Case{1, false, false}, Case{2, false, false},
                          Case{-2, false, false}}) {
        QuestionModel q;
        q.pass = c.pass;
        EXPECT_EQ(q.isUnderReview(), c.underReview) << c.pass;
        EXPECT_EQ(q.isRejected(), c.rejected) << c.pass;
        EXPECT_EQ(q.auditState(), static_cast<quint64>(c.pass));
    }
}

// Text appears only when the reply count is at least 10 and a multiple of 5. For example, 10 and
// 15 produce text, 5 is below the threshold, 6 and 12 are not multiples, and 0, -10 or a null
// count give empty text.
TEST(QuestionRecordsTest, ConditionStateOnEveryFifthAnswerFromTen) {
    struct Case {
        Number replies;
        QString text;
    };
    const QList<Case> cases = {
        {Number(10), QStringLiteral("第10个\"回答\"达成!")},
        {Number(15), QStringLiteral("第15个\"回答\"达成!")},
        {Number(5), {}},
        {Number(6), {}},
        {Number(12), {}},
        {Number(0), {}},
        {Number(-10), {}},
        {Number(), {}},
    };
    for (const Case& c : cases) {
        QuestionModel q;
        q.number = c.replies;
        EXPECT_EQ(q.conditionState(), c.text) << c.replies.toInt64();
        EXPECT_TRUE(c.text.isEmpty() || !q.conditionState().isEmpty());
    }
    // replyNumber wins over number.
    QuestionModel q;
    q.number = Number(5);
    q.setReplyNumber(Number(20));
    EXPECT_EQ(q.conditionState(), QStringLiteral("第20个\"回答\"达成!"));
}

// userState returns the signed-in user's name with a suffix only when the account id and the
// question's asker id match and are non-empty. Two null ids or two empty ids produce nothing.
TEST(QuestionRecordsTest, UserStateOnlyForTheSignedInUsersOwnQuestion) {
    struct Case {
        const char* what;
        QString account;
        QString asker;
        QString text;
    };
    const QList<Case> cases = {
        {"own question", "u1", "u1", QStringLiteral("小明の脑洞")},
        {"another user's question", "u1", "u2", {}},
        {"question without asker id", "u1", QString(), {}},
        {"nobody signed in, no asker id", QString(), QString(), {}},
        {"nobody signed in, empty asker id", QString(), QStringLiteral(""), {}},
        {"empty account id, empty asker id", QStringLiteral(""), QStringLiteral(""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each iteration installs its own account; the guard's destructor clears it before the
        // next case.
        ScopedAccount account(c.account, QStringLiteral("小明"));
        QuestionModel q;
        q.userId = c.asker;
        EXPECT_EQ(q.userState(), c.text);
    }
}

// Covers the other question-shaped records. answerGroup joins groups with "#$#", and the fixture
// holds two of them; nested answerObj is decoded into its own record.
TEST(QuestionRecordsTest, DecodesDynamicAndListRecords) {
    auto d = RecordMapper::decode<DynamicModel>(fixture("dynamic"));
    EXPECT_EQ(d->id, "q101");
    EXPECT_TRUE(d->focus);
    EXPECT_EQ(d->answerGroup.split(QStringLiteral("#$#")).size(), 2);
    EXPECT_EQ(d->attentionDynamicType, 2u);

    auto u = RecordMapper::decode<UserAnswerToUserModel>(fixture("userAnswer"));
    EXPECT_EQ(u->parentId, "0");
    EXPECT_EQ(u->xiliNum, 4);
    EXPECT_EQ(u->roleNum, 2);
    EXPECT_EQ(u->pass, 1);
    EXPECT_DOUBLE_EQ(u->photo_width, 320);
    ASSERT_EQ(u->roles().size(), 1);
    EXPECT_EQ(u->roles()[0]->photourl(), "p1");

    auto r = RecordMapper::decode<RecommentQuestionModel>(fixture("recommended"));
    EXPECT_EQ(r->activeType, RecommentQuestionModel::PraiseGiven);
    EXPECT_EQ(r->newsId, "n3");
    ASSERT_TRUE(r->answerObj);
    EXPECT_EQ(r->answerObj->xili_num, 21);
    EXPECT_EQ(r->answerObj->xiliUserName, "小樱");
    EXPECT_EQ(r->answerObj->activeType, 3u);

    auto a = RecordMapper::decode<AuditModel>(fixture("audit"));
    EXPECT_EQ(a->photo, "http://img.example.com/q103.jpg");
    EXPECT_EQ(a->supposeCount, "3");
    EXPECT_EQ(a->auditType, 0u);
    EXPECT_FALSE(a->isAudited);

    auto o = RecordMapper::decode<OtherUserQuestionModel>(fixture("otherUserQuestion"));
    EXPECT_EQ(o->Create_time, "2016-01-01");
    EXPECT_TRUE(o->pass);
    EXPECT_FALSE(o->is_new);
    EXPECT_EQ(o->ban, 1);
    EXPECT_EQ(o->roles().size(), 4);
    ASSERT_EQ(o->aList.size(), 1);
    EXPECT_EQ(o->aList[0]->xiliNum, 2);
    EXPECT_TRUE(o->aList[0]->mark);
}

// xilied depends only on whether the installed marks contain the answer's id. The false flag on
// the "a9" entry still counts as praised. A record with a null id does not match the empty-id
// entry, and nothing is praised before marks are installed.
TEST(QuestionRecordsTest, RecommendedAnswerPraiseIgnoresTheEntryFlag) {
    RecommentAnswerModel a;
    a.id = "a9";
    EXPECT_FALSE(a.xilied());
    ScopedMarks marks({{"a9", false}, {QStringLiteral(""), true}}, {});
    EXPECT_TRUE(a.xilied());
    RecommentAnswerModel noId;
    EXPECT_FALSE(noId.xilied());
}
