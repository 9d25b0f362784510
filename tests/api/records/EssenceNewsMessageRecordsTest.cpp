/*
 * Decodes essence, news, message and advertising records from fixtures with RecordMapper and
 * checks their fields. QuestionGoodModel keeps a text document that setText parses into
 * customData, and showAnswerList reads the answers from it. The tests therefore cover replacing
 * the text, clearing on bad text, and a full write-then-read round trip through documentText.
 */
#include "api/records/ADLinkModel.h"
#include "api/records/AdvertiseModel.h"
#include "api/records/ApproveLetterGroupModel.h"
#include "api/records/ApproveLetterModel.h"
#include "api/records/FeedbackModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/NewsCorrelationQuestionModel.h"
#include "api/records/NewsGroupModel.h"
#include "api/records/NewsModel.h"
#include "api/records/NewsRoleModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommondInfoModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/SystemMessageModel.h"
#include "tests/api/records/RecordFixtures.h"

#include <gtest/gtest.h>
#include <QtCore/QJsonDocument>

namespace {

// Reads one top-level key of the shared fixture; a missing key gives an undefined value.
QJsonValue fixture(const char* key) {
    return fixtureJson("api/essence_news_messages.json").toObject().value(key);
}

// Serializes the data with RecordMapper::toJson as indented JSON text, the form setText parses in
// the round-trip test.
QString documentText(const QuestionGoodModelCustomData& data) {
    return QString::fromUtf8(QJsonDocument(RecordMapper::toJson(data)).toJson(QJsonDocument::Indented));
}

}  // namespace

TEST(EssenceRecordsTest, DecodesPictureAndReadsItsDocument) {
    auto g = RecordMapper::decode<QuestionGoodModel>(fixture("questionGood"));
    EXPECT_EQ(g->id, "g1");
    EXPECT_EQ(g->categoryId(), "t7");  // only "roleTypeId" was sent
    EXPECT_EQ(g->questionName(), "路飞");
    EXPECT_EQ(g->questionContent(), "你最想吃什么肉?");
    EXPECT_EQ(g->userName(), "小明");
    EXPECT_EQ(g->user_id(), "u1");
    EXPECT_TRUE(g->status);

    ASSERT_TRUE(g->customData());
    ASSERT_EQ(g->showAnswerList().size(), 2);
    // The lists hold shared pointers, so equality means showAnswerList returns the very answer
    // objects held by the parsed document.
    EXPECT_EQ(g->showAnswerList(), g->customData()->data);
    const auto& first = g->showAnswerList()[0];
    EXPECT_EQ(first->mainAnswer, "肉");
    ASSERT_EQ(first->answerSecondaryVos.size(), 1);
    EXPECT_EQ(first->answerSecondaryVos[0]->secondaryAnswer, "好");
    // Heights are measured again on this screen.
    EXPECT_DOUBLE_EQ(first->viewHeight, -1);
    EXPECT_DOUBLE_EQ(first->answerSecondaryVos[0]->viewHeight, -1);
    ASSERT_TRUE(g->customData()->question);
    EXPECT_EQ(g->customData()->question->userName, "小明");  // from "user_name"
    // The question's photo address comes out of the document read from the fixture.
    EXPECT_EQ(g->customData()->question->photoUrl(), "http://img.example.com/q100.jpg");
}

// When both spellings are sent, each accessor takes the key spelled like itself: "user_id" for
// user_id(), "userName" for userName(), and "categoryId" for categoryId() even though it is empty.
TEST(EssenceRecordsTest, PairedKeysPreferTheirOwnValue) {
    auto g = RecordMapper::decode<QuestionGoodModel>(jsonObject(
        R"({"userId":"a","user_id":"b","userName":"n1","user_name":"n2","categoryId":"","roleTypeId":"t"})"));
    EXPECT_EQ(g->user_id(), "b");
    EXPECT_EQ(g->userName(), "n1");
    EXPECT_EQ(g->categoryId(), "");  // empty counts as set
}

TEST(EssenceRecordsTest, SettingTextReplacesOrClearsTheDocument) {
    QuestionGoodModel g;
    g.setText(QStringLiteral(R"({"data":[{"mainId":"m1"}],"question":{"id":"q"}})"));
    ASSERT_EQ(g.showAnswerList().size(), 1);
    g.setText(QStringLiteral(R"({"data":[{"mainId":"m2"},{"mainId":"m3"}]})"));
    ASSERT_EQ(g.showAnswerList().size(), 2);
    EXPECT_EQ(g.showAnswerList()[0]->mainId, "m2");
    // The new document has no question, so the one parsed before is not carried over.
    EXPECT_FALSE(g.customData()->question);

    for (const QString& bad :
         {QStringLiteral("[1,2]"), QStringLiteral("not json"), QStringLiteral("{\"data\":"),
          QStringLiteral(""), QString(), QStringLiteral("\"text\"")}) {
        // Each bad text goes over a good document. This shows that bad text clears what was
        // parsed, while text() still returns the bad text as given.
        g.setText(QStringLiteral(R"({"data":[{"mainId":"m1"}]})"));
        g.setText(bad);
        EXPECT_EQ(g.text(), bad);
        EXPECT_FALSE(g.customData()) << bad.toStdString();
        EXPECT_TRUE(g.showAnswerList().isEmpty()) << bad.toStdString();
    }
    // "data" of the wrong kind reads as no answers, not as a failure.
    g.setText(QStringLiteral(R"({"data":"x","question":{"id":"q"}})"));
    ASSERT_TRUE(g.customData());
    EXPECT_TRUE(g.showAnswerList().isEmpty());
}

TEST(EssenceRecordsTest, DocumentTextRoundTripKeepsAnswersIntact) {
    // The answers mix quotes, line breaks, tabs, backslashes, an HTML closing tag and an emoji;
    // wrong escaping or unescaping on either side would change them.
    const QStringList answers = {
        QStringLiteral("他说:\"真相只有一个\""),
        QStringLiteral("第一行\n第二行\r\n\t缩进"),
        QStringLiteral("C:\\path\\to\\file and \\\" and \\n literally"),
        QStringLiteral("http://img.example.com/a/b.png </script> 😀"),
    };
    QuestionGoodModelCustomData data;
    data.question = std::make_shared<QuestionModel>();
    data.question->id = "q1";
    data.question->question = answers[0];
    data.question->userName = "小明";
    for (qsizetype i = 0; i < answers.size(); ++i) {
        auto m = std::make_shared<MainAnswerModel>();
        m->mainId = QStringLiteral("m%1").arg(i);
        m->mainAnswer = answers[i];
        // Heights differ per answer, so their reset after reading cannot pass by coincidence.
        m->viewHeight = 80 + i;
        auto r = std::make_shared<SecondaryAnswerModel>();
        r->viewHeight = 40 + i;
        // Replies take the answers in reverse order; with four answers, reply 0 holds answers[3].
        // A swap between main and reply text would show up.
        r->secondaryAnswer = answers[answers.size() - 1 - i];
        m->answerSecondaryVos = {r};
        data.data.append(m);
    }

    QuestionGoodModel g;
    g.setText(documentText(data));
    ASSERT_EQ(g.showAnswerList().size(), answers.size());
    for (qsizetype i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(g.showAnswerList()[i]->mainAnswer, answers[i]);
        ASSERT_EQ(g.showAnswerList()[i]->answerSecondaryVos.size(), 1);
        EXPECT_EQ(g.showAnswerList()[i]->answerSecondaryVos[0]->secondaryAnswer,
                  answers[answers.size() - 1 - i]);
    }
    ASSERT_TRUE(g.customData()->question);
    EXPECT_EQ(g.customData()->question->question, answers[0]);
    EXPECT_EQ(g.customData()->question->userName, "小明");

    // Heights come back unmeasured, whatever the maker's screen measured.
    for (const auto& m : g.showAnswerList()) {
        EXPECT_DOUBLE_EQ(m->viewHeight, -1);
        for (const auto& r : m->answerSecondaryVos) EXPECT_DOUBLE_EQ(r->viewHeight, -1);
    }

    // Writing the read document again gives the same text, but for them.
    for (const auto& m : data.data) {
        m->viewHeight = -1;
        for (const auto& r : m->answerSecondaryVos) r->viewHeight = -1;
    }
    // Only the heights differed, so after clearing them in the source the two serialized texts
    // must match exactly.
    EXPECT_EQ(documentText(*g.customData()), documentText(data));
}

TEST(NewsRecordsTest, DecodesNewsAndGroups) {
    const QJsonArray news = fixture("news").toArray();
    auto n = RecordMapper::decode<NewsModel>(news[0]);
    EXPECT_EQ(n->title, "标题一");
    EXPECT_EQ(n->image_two_url, "i2");
    EXPECT_EQ(n->questionnum, 4);
    // Each fixture item carries its own question count.
    EXPECT_EQ(RecordMapper::decode<NewsModel>(news[1])->questionnum, 2);

    auto group = RecordMapper::decode<NewsGroupModel>(fixture("newsGroup"));
    EXPECT_EQ(group->show_time, "2016-03-01");
    ASSERT_EQ(group->data.size(), 2);
    EXPECT_EQ(group->data[1]->id, "n2");
}

TEST(MessageRecordsTest, DecodesApprovalLettersFeedbackAndSystemMessages) {
    auto group = RecordMapper::decode<ApproveLetterGroupModel>(fixture("approveGroups").toArray()[0]);
    EXPECT_EQ(group->week, "星期二");
    ASSERT_EQ(group->approveList.size(), 2);
    EXPECT_EQ(group->approveList[0]->activeType, ApproveLetterModel::Praise);
    EXPECT_EQ(group->approveList[0]->activeNum, 100);
    EXPECT_EQ(group->approveList[0]->sendUserName, "小刚");
    EXPECT_EQ(group->approveList[1]->activeType, ApproveLetterModel::NewFollower);
    EXPECT_EQ(group->approveList[1]->activeNum, 7);

    auto f = RecordMapper::decode<FeedbackModel>(fixture("feedback"));
    EXPECT_EQ(f->content, "很好用");
    EXPECT_EQ(f->onlykey, "device-1");
    auto s = RecordMapper::decode<SystemMessageModel>(fixture("systemMessage"));
    EXPECT_EQ(s->content, "欢迎");
    EXPECT_EQ(s->onlykey, "server");
    // The system message has no user id, so the field stays null.
    EXPECT_TRUE(s->userid.isNull());
}

TEST(MessageRecordsTest, DecodesAdvertisingBlocks) {
    auto info = RecordMapper::decode<RecommondInfoModel>(fixture("recommendInfo"));
    ASSERT_TRUE(info->advertise);
    EXPECT_EQ(info->advertise->desc, "说明文字");  // from "description"
    EXPECT_EQ(info->advertise->web_link, "http://ad.example.com");
    ASSERT_EQ(info->recommend.size(), 2);
    EXPECT_EQ(info->recommend[0]->title, "鸣人");

    const QJsonArray links = fixture("adLinks").toArray();
    auto shown = RecordMapper::decode<ADLinkModel>(links[0]);
    auto hidden = RecordMapper::decode<ADLinkModel>(links[1]);
    // The two links differ in flag; the first also decodes a fractional weight.
    EXPECT_FALSE(shown->flag);
    EXPECT_DOUBLE_EQ(shown->weight, 1.5);
    EXPECT_TRUE(hidden->flag);
    EXPECT_EQ(hidden->link, "http://b.example.com");
}

TEST(NewsRecordsTest, DecodesNewsCorrelation) {
    auto c = RecordMapper::decode<NewsCorrelationQuestionModel>(fixture("newsCorrelation"));
    ASSERT_EQ(c->questionlist.size(), 1);
    EXPECT_EQ(c->questionlist[0]->newsTitle, "标题一");
    ASSERT_EQ(c->newrolelist.size(), 2);  // from "newRoleList"
    EXPECT_EQ(c->newrolelist[0]->rolename, "路飞");
    // roleType is unsigned, so the expected values are unsigned literals.
    EXPECT_EQ(c->newrolelist[0]->roleType, 0u);
    EXPECT_EQ(c->newrolelist[1]->roleType, 1u);
    ASSERT_EQ(c->rolelist.size(), 1);
    EXPECT_EQ(c->rolelist[0]->rolename, "娜美");
}
