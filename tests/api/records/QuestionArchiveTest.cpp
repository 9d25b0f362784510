/*
 * Checks that QuestionModel and DynamicModel survive a keyed-archive round trip. It covers which
 * keys the archive value writes and with what kinds, which fields come back, and which fields are
 * dropped. It also checks that absent or mistyped entries read back as defaults. SetUp registers
 * the question record types before each test, so no test depends on another having run first.
 * fullQuestion builds a record with every archived field set plus several fields expected to be
 * lost. roundTrip is the shared path: archive to bytes, expect them non-empty, unarchive and cast
 * to T.
 */
#include "api/records/AnswerModel.h"
#include "api/records/DynamicModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"

#include <gtest/gtest.h>

namespace {

class QuestionArchiveTest : public testing::Test {
protected:
    void SetUp() override { registerQuestionRecordTypes(); }

    // A failed archive is only a non-fatal EXPECT, so unarchiving still runs and the caller's
    // ASSERT_TRUE on the result stops the test. Callers pass either an ArchiveValue or a
    // shared_ptr, which converts implicitly.
    template <class T>
    static std::shared_ptr<T> roundTrip(const ArchiveValue& value) {
        const QByteArray bytes = KeyedArchiver::archivedData(value);
        EXPECT_FALSE(bytes.isEmpty());
        return KeyedUnarchiver::unarchiveObjectWithData(bytes).toObject<T>();
    }

    // Each field gets a distinct value so every comparison after a round trip can tell fields
    // apart; fields below the "Not archived" note are set to non-default values so their loss is
    // visible.
    static std::shared_ptr<QuestionModel> fullQuestion() {
        auto q = std::make_shared<QuestionModel>();
        q->id = "q1";
        q->flag = 1;
        q->title = "路飞";
        q->newsTitle = "新闻";
        // A newline, escaped quotes and a backslash make sure text is stored verbatim rather than
        // re-escaped.
        q->question = "问题\n第二行 \"引号\" \\";
        q->webLink = "http://news.example.com/1";
        q->number = Number(15);
        q->rolenum = Number(3);
        q->create_time = "2016-03-01 10:00:00";
        q->update_time = "2016-03-02 10:00:00";
        q->fk_unit_user_id = "u1";
        q->fk_virtual_role_id = "r1";
        q->userName = "小明";
        q->questionType = "t7";
        q->questionTypeName = "动漫";
        q->photo_url = "http://img.example.com/1.jpg";
        q->photo_width = 375.5;
        // 0.1 has no exact float form, which lets the round-trip test prove the height is stored
        // in single precision.
        q->photo_height = 0.1;
        q->qq = Number(1);
        q->weixin = Number(0);
        q->sina = Number(2.5);
        // Two comma-separated items, so the restored record must rebuild two roles from the
        // archived rolenames text.
        q->setRolenames("r1:甲#p1,r2:乙#p2");
        q->answer = "回答";
        q->version = "3";
        q->property = "prop";
        // A negative pass checks that signed integers survive and feeds the auditState check,
        // where -1 becomes all bits set.
        q->pass = -1;
        q->isReplay = true;
        // Not archived:
        q->newsid = "n1";
        q->userId = "u1";
        q->viewHeight = 120;
        q->currentShowOptionType = 2;
        q->mark = true;
        // One answer is attached so the round trip can show the list comes back empty.
        q->aList = {std::make_shared<AnswerModel>()};
        return q;
    }
};

}  // namespace

// The key set must match exactly, with no extra or missing key. It includes "newTitle" for
// newsTitle and a separate "photoUrl" written next to "photo_url".
TEST_F(QuestionArchiveTest, WritesExactlyTheQuestionKeys) {
    const QStringList questionKeys = {
        "id", "flag", "title", "newTitle", "question", "webLink", "number", "rolenum", "create_time", "update_time",
        "fk_unit_user_id", "fk_virtual_role_id", "userName", "questionType", "questionTypeName", "photo_url",
        "photoUrl", "photo_width", "photo_height", "qq", "weixin", "sina", "rolenames", "answer", "version",
        "property", "pass", "isReplay"};
    // Pins the list at 28 so that adding or removing a key here has to be a deliberate change.
    ASSERT_EQ(questionKeys.size(), 28);
    auto q = fullQuestion();
    const ArchiveValue value(*q);
    EXPECT_EQ(value.className(), "QuestionModel");
    QStringList written = value.fields().keys();
    QStringList expected = questionKeys;
    // fields().keys() order is not relied on; sorting both lists makes the comparison order-free.
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(value.fields().value("photo_width").kind(), ArchiveValue::Kind::Float);
    EXPECT_EQ(value.fields().value("pass").kind(), ArchiveValue::Kind::Integer);
    EXPECT_EQ(value.fields().value("isReplay").kind(), ArchiveValue::Kind::Bool);

    // A default DynamicModel writes every question key plus exactly focus and answerGroup;
    // attentionDynamicType is not among them.
    DynamicModel d;
    const ArchiveValue dynamicValue(d);
    EXPECT_EQ(dynamicValue.className(), "DynamicModel");
    expected << "focus" << "answerGroup";
    written = dynamicValue.fields().keys();
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);
}

// Every archived field must equal the original value; the fields set after the "Not archived" note
// in fullQuestion must come back at construction defaults.
TEST_F(QuestionArchiveTest, RoundTripRestoresArchivedFieldsOnly) {
    auto q = fullQuestion();
    auto r = roundTrip<QuestionModel>(q);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->id, q->id);
    EXPECT_EQ(r->flag, 1u);
    EXPECT_EQ(r->title, q->title);
    EXPECT_EQ(r->newsTitle, q->newsTitle);
    EXPECT_EQ(r->question, q->question);
    EXPECT_EQ(r->webLink, q->webLink);
    EXPECT_EQ(r->number, Number(15));
    EXPECT_EQ(r->rolenum, Number(3));
    EXPECT_EQ(r->create_time, q->create_time);
    EXPECT_EQ(r->update_time, q->update_time);
    EXPECT_EQ(r->fk_unit_user_id, "u1");
    EXPECT_EQ(r->fk_virtual_role_id, "r1");
    EXPECT_EQ(r->userName, "小明");
    EXPECT_EQ(r->questionType, "t7");
    EXPECT_EQ(r->questionTypeName, "动漫");
    EXPECT_EQ(r->photo_url, q->photo_url);
    EXPECT_EQ(r->photoUrl(), q->photo_url);
    EXPECT_DOUBLE_EQ(r->photo_width, 375.5);
    // Single precision on disk: 0.1 comes back rounded.
    EXPECT_EQ(r->photo_height, double(0.1f));
    // Confirms rounding really happened, so a double-precision store would fail this test.
    EXPECT_NE(r->photo_height, 0.1);
    EXPECT_EQ(r->qq, Number(1));
    EXPECT_EQ(r->weixin, Number(0));
    EXPECT_EQ(r->sina, Number(2.5));
    // roles() is rebuilt from the restored rolenames text, so the second role's name must match
    // the second item.
    EXPECT_EQ(r->rolenames(), q->rolenames());
    ASSERT_EQ(r->roles().size(), 2);
    EXPECT_EQ(r->roles()[1]->rolename(), "乙");
    EXPECT_EQ(r->answer, "回答");
    EXPECT_EQ(r->version, "3");
    EXPECT_EQ(r->property, "prop");
    EXPECT_EQ(r->pass, -1);
    EXPECT_EQ(r->auditState(), ~quint64(0));
    EXPECT_TRUE(r->isReplay);

    // Non-archived fields read as defaults: null strings rather than empty ones, zero numbers,
    // false, and an empty answer list.
    EXPECT_TRUE(r->newsid.isNull());
    EXPECT_TRUE(r->userId.isNull());
    EXPECT_DOUBLE_EQ(r->viewHeight, 0);
    EXPECT_EQ(r->currentShowOptionType, 0u);
    EXPECT_FALSE(r->mark);
    EXPECT_TRUE(r->aList.isEmpty());
}

// With only photo_url set, the written "photoUrl" key carries the fallback value "a", and the
// restored photoUrl() returns it.
TEST_F(QuestionArchiveTest, PhotoUrlKeyHoldsTheFallbackValue) {
    QuestionModel q;
    q.photo_url = "a";
    EXPECT_EQ(ArchiveValue(q).fields().value("photoUrl").toString(), "a");
    auto r = roundTrip<QuestionModel>(ArchiveValue(q));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->photoUrl(), "a");
}

// A default record round-trips with null strings and null Numbers still null, not turned into
// empty or zero.
TEST_F(QuestionArchiveTest, AbsentValuesStayAbsent) {
    auto r = roundTrip<QuestionModel>(std::make_shared<QuestionModel>());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->id.isNull());
    EXPECT_TRUE(r->number.isNull());
    EXPECT_TRUE(r->qq.isNull());
    EXPECT_TRUE(r->rolenames().isNull());
    EXPECT_TRUE(r->roles().isEmpty());

    // A record missing keys or holding values of the wrong kind reads defaults.
    auto partial = ArchiveValue::record("QuestionModel", {{"id", ArchiveValue("q9")},
                                                          {"rolenames", ArchiveValue(qint64(5))},
                                                          {"number", ArchiveValue("many")}})
                       .toObject<QuestionModel>();
    // Missing keys read as defaults. An integer under "rolenames" yields no roles, text under
    // "number" leaves it null, and the absent "pass" reads 0.
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->id, "q9");
    EXPECT_TRUE(partial->roles().isEmpty());
    EXPECT_TRUE(partial->number.isNull());
    EXPECT_EQ(partial->pass, 0);
}

// A list typed as the base class keeps each element's own class, so the second entry is still a
// DynamicModel after restore.
TEST_F(QuestionArchiveTest, ListKeepsDynamicEntries) {
    auto q = fullQuestion();
    auto d = std::make_shared<DynamicModel>();
    d->id = "d1";
    d->focus = true;
    d->answerGroup = "一#$#二";
    d->attentionDynamicType = 2;
    d->setRolenames("r3:丙#p3");
    const QList<std::shared_ptr<QuestionModel>> list = {q, d};

    const QByteArray bytes = KeyedArchiver::archivedData(list);
    const auto restored = KeyedUnarchiver::unarchiveObjectWithData(bytes).toObjects<QuestionModel>();
    ASSERT_EQ(restored.size(), 2);
    EXPECT_EQ(restored[0]->id, "q1");
    auto rd = std::dynamic_pointer_cast<DynamicModel>(restored[1]);
    ASSERT_TRUE(rd);
    EXPECT_EQ(rd->id, "d1");
    EXPECT_TRUE(rd->focus);
    EXPECT_EQ(rd->answerGroup, "一#$#二");
    // attentionDynamicType is not archived, so the 2 set above comes back as 0.
    EXPECT_EQ(rd->attentionDynamicType, 0u);
    // The DynamicModel's roles are rebuilt from its own rolenames, not the first record's.
    ASSERT_EQ(rd->roles().size(), 1);
    EXPECT_EQ(rd->roles()[0]->id, "r3");
}
