/*
 * Decodes server replies from a shared JSON fixture, looked up by reply name, into their result
 * classes through RecordMapper, and checks which keys each class reads. Several tests feed one
 * body to different classes, showing that the class decides item types, key names and nesting such
 * as baseObj. Many results derive values from decoded fields: success from the sysResp block,
 * recommended roles from a roles string, a sized picture address, and an earned honor gated on
 * popup and success. The last test expects bodies that are not objects, or are empty objects, to
 * still give a failed record of each result class.
 */
#include "api/client/APITools.h"
#include "api/records/ApproveLetterGroupModel.h"
#include "api/records/DynamicModel.h"
#include "api/records/HonorModel.h"
#include "api/records/HonorNumberModel.h"
#include "api/records/IntimacyGroupModel.h"
#include "api/records/InvitationUserModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/NewsCorrelationQuestionModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommondInfoModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/records/RedBagModel.h"
#include "api/records/RoleModel.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/UserInfoCountModel.h"
#include "api/records/UserInfoModel.h"
#include "api/records/VirtualRoleModel.h"
#include "api/replies/AddVirtualRoleResult.h"
#include "api/replies/AnswerListResult.h"
#include "api/replies/AnswerPraiseRankingResult.h"
#include "api/replies/ApproveLetterListByUserResult.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/GetAttentionOtherUserQuestionListResult.h"
#include "api/replies/GetOtherUserHonorListResult.h"
#include "api/replies/GetOtherUserInfoCount.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "api/replies/GetQuestionGoodListByRoleResult.h"
#include "api/replies/GetUserInfoResult.h"
#include "api/replies/IntimacyListResult.h"
#include "api/replies/LastestScoreResult.h"
#include "api/replies/LogoutDynamicListResult.h"
#include "api/replies/MyHonorListResult.h"
#include "api/replies/NewsDetailResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/QuestionGoodListResult.h"
#include "api/replies/QuestionSaveResult.h"
#include "api/replies/RecommendAttentionVirtualRoleListResult.h"
#include "api/replies/ReportAddResult.h"
#include "api/replies/RoleTypeListResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/replies/ShareHonorResult.h"
#include "api/replies/SysResponse.h"
#include "api/replies/UpdateLevelResult.h"
#include "api/replies/UpdateUserNameResult.h"
#include "api/replies/VirtualRoleRankingResult.h"
#include "tests/api/records/RecordFixtures.h"

#include <gtest/gtest.h>

namespace {

// fixtureJson is called again for each lookup. A missing or non-object entry gives an empty object
// and marks the test failed without stopping it, so one bad name does not hide the remaining
// checks.
QJsonObject reply(const char* key) {
    const QJsonObject o = fixtureJson("api/replies.json").toObject().value(QLatin1String(key)).toObject();
    if (o.isEmpty()) ADD_FAILURE() << "no reply " << key << " in the fixture";
    return o;
}

template <class T>
std::shared_ptr<T> decode(const char* key) {
    return RecordMapper::decode<T>(reply(key));
}

// Ids are collected in list order. A null item shows as <null>, so a dropped or null entry appears
// in the failure message instead of being dereferenced.
template <class T>
QStringList ids(const QList<std::shared_ptr<T>>& list) {
    QStringList out;
    for (const auto& r : list) out.append(r ? r->id : QStringLiteral("<null>"));
    return out;
}

// Answer rows are compared by mainId, not id.
QStringList mainIds(const QList<std::shared_ptr<MainAnswerModel>>& list) {
    QStringList out;
    for (const auto& a : list) out.append(a->mainId);
    return out;
}

}  // namespace

// Everything asserted here, down to secondary answers nested inside an answer and the recommended
// roles' names and photos, is expected to come from the baseObj object.
TEST(QuestionDetailResultTest, EverythingComesFromUnderBaseObj) {
    const auto r = decode<QuestionDetailResult>("questionDetail");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->success());
    ASSERT_TRUE(r->sysResp());
    EXPECT_EQ(r->sysResp()->msg, "ok");

    ASSERT_TRUE(r->question);
    EXPECT_EQ(r->question->id, "q100");  // the top-level "question" is ignored
    EXPECT_EQ(r->question->question, "你最想吃什么肉?");

    // The three answer groups, each in the server's order.
    EXPECT_EQ(mainIds(r->answerNew), (QStringList{"n1", "n2"}));
    EXPECT_EQ(mainIds(r->answerAttention), (QStringList{"f1"}));
    EXPECT_EQ(mainIds(r->answer), (QStringList{"h1", "h2", "h3"}));
    EXPECT_EQ(r->answerNew[0]->mainAnswer, "最新的回答");
    EXPECT_EQ(r->answerAttention[0]->mainUserName, "小红");
    EXPECT_EQ(r->answer[0]->jingCount, 3);
    ASSERT_EQ(r->answerNew[0]->answerSecondaryVos.size(), 2);
    EXPECT_EQ(r->answerNew[0]->answerSecondaryVos[0]->secondaryId, "s1");
    EXPECT_EQ(r->answerNew[0]->answerSecondaryVos[0]->secondaryXiliNum.toInt64(), 2);

    ASSERT_EQ(r->recommend.size(), 1);
    EXPECT_EQ(r->recommend[0]->rolename(), "鸣人");
    EXPECT_EQ(r->recommend[0]->photourl(), "http://img.example.com/r50.png");
    ASSERT_TRUE(r->info);
    EXPECT_EQ(ids(r->info->recommend), (QStringList{"q7"}));

    EXPECT_EQ(r->presentTime, "2016-03-02 11:30:00");  // not the top-level one
    EXPECT_EQ(r->failureTime, "2016-03-03 08:00:00");
}

// With no sysResp block, success() is read from a flag inside baseObj. The second half adds such a
// block to a body whose baseObj still reports success.
TEST(QuestionDetailResultTest, WithoutSysRespSuccessIsReadFromBaseObj) {
    const auto r = decode<QuestionDetailResult>("questionDetailWithoutSysResp");
    EXPECT_FALSE(r->sysResp());
    EXPECT_TRUE(r->success());  // "baseObj.success", not the top-level false

    // A block with another code decides, whatever baseObj says.
    QJsonObject failed = reply("questionDetail");
    failed["sysResp"] = QJsonObject{{"code", "000001"}, {"msg", "busy"}};
    EXPECT_FALSE(RecordMapper::decode<QuestionDetailResult>(failed)->success());
}

// All seven paging numbers are compared as one list, so a mismatch shows every value at once.
TEST(ListRepliesTest, PageBlockAndItems) {
    const auto r = decode<QuestionListResult>("questionList");
    EXPECT_TRUE(r->success());
    EXPECT_TRUE(r->attention);
    EXPECT_EQ(ids(r->questions()), (QStringList{"q1", "q2"}));  // a non-object item is dropped
    ASSERT_TRUE(r->page);
    const PageResult& p = *r->page;
    EXPECT_EQ((QList<qint64>{p.num, p.size, p.count, p.next, p.prev, p.startRow, p.rowCount}),
              (QList<qint64>{2, 30, 5, 3, 1, 30, 140}));
}

// One dynamicList body goes through four result classes, and each builds the same single data item
// as its own record class, read back from the schema's class name. The typed accessors then pick
// items by class: the login result's dynamics() and the logout result's roles() each return the
// one item, and questions() finds nothing in the role-based result.
TEST(ListRepliesTest, FeedRepliesDecodeTheSameItemsIntoTheirOwnClass) {
    const QJsonObject json = reply("dynamicList");
    struct Case {
        const char* className;
        std::function<QList<std::shared_ptr<Record>>()> items;
    };
    const Case cases[] = {
        {"QuestionModel", [&] { return RecordMapper::decode<QuestionListResult>(json)->data; }},
        {"DynamicModel", [&] { return RecordMapper::decode<LoginDynamicListResult>(json)->data; }},
        {"DynamicModel",
         [&] { return RecordMapper::decode<GetAttentionOtherUserQuestionListResult>(json)->data; }},
        {"RoleModel", [&] { return RecordMapper::decode<LogoutDynamicListResult>(json)->data; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const auto items = c.items();
        ASSERT_EQ(items.size(), 1);
        EXPECT_STREQ(items[0]->schema().className(), c.className);
    }

    const auto login = RecordMapper::decode<LoginDynamicListResult>(json);
    EXPECT_EQ(login->totalNumber, 42);
    ASSERT_EQ(login->dynamics().size(), 1);
    EXPECT_TRUE(login->dynamics()[0]->focus);
    // answerGroup keeps the #$# separators as received; decoding does not split it.
    EXPECT_EQ(login->dynamics()[0]->answerGroup, "第一段#$#第二段");
    EXPECT_EQ(login->questions().size(), 1);  // a feed item is a question too

    const auto logout = RecordMapper::decode<LogoutDynamicListResult>(json);
    ASSERT_EQ(logout->roles().size(), 1);
    EXPECT_EQ(logout->roles()[0]->id, "q101");
    EXPECT_EQ(logout->roles()[0]->rolename(), "路飞");
    EXPECT_EQ(logout->roles()[0]->photourl(), "http://img.example.com/r42.png");
    EXPECT_TRUE(logout->questions().isEmpty());
    EXPECT_EQ(logout->page->size, 20);
}

// setRoles parses a comma-separated list of name#photo items into recommendRoles, replacing what
// the list held. For example, "A#P,B#Q" gives (A,P) and (B,Q). An item without # uses its whole
// text as both name and photo, and with several # the first and last parts are used. An empty
// item, including wholly empty text, gives one role with empty but non-null strings, and only null
// text gives no roles. Each role is marked kServer.
TEST(AnswerListResultTest, RolesTextBecomesRecommendedRoles) {
    struct Case {
        const char* what;
        QString roles;
        QList<QPair<QString, QString>> expected;  // name, photo
    };
    const Case cases[] = {
        {"two items", "A#P,B#Q", {{"A", "P"}, {"B", "Q"}}},
        {"no #: the whole item is both", "Saber", {{"Saber", "Saber"}}},
        {"several #: first part and last part", "A#x#P", {{"A", "P"}}},
        {"empty text: one empty role", "", {{"", ""}}},
        {"empty item", "A#P,", {{"A", "P"}, {"", ""}}},
        {"null text: none", QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerListResult r;
        r.recommendRoles.append(std::make_shared<RoleModel>());  // replaced, not added to
        r.setRoles(c.roles);
        // roles() must be null exactly when the text passed in was null; empty text must not read
        // back as null.
        EXPECT_EQ(r.roles().isNull(), c.roles.isNull());
        QList<QPair<QString, QString>> got;
        for (const auto& role : r.recommendRoles) {
            EXPECT_EQ(role->sourceType, RoleModel::kServer);
            EXPECT_FALSE(role->rolename().isNull());
            EXPECT_FALSE(role->photourl().isNull());
            got.append({role->rolename(), role->photourl()});
        }
        EXPECT_EQ(got, c.expected);
    }
}

// In a decoded reply, recommendRoles is built from the roles text, and a recommendRoles key in the
// body is not read into the list.
TEST(AnswerListResultTest, DecodedRolesIgnoreARecommendRolesKey) {
    const auto r = decode<AnswerListResult>("answerList");
    ASSERT_EQ(r->recommendRoles.size(), 2);
    EXPECT_EQ(r->recommendRoles[0]->rolename(), "路飞");
    EXPECT_EQ(r->recommendRoles[1]->photourl(), "http://img.example.com/r43.png");
    EXPECT_EQ(r->data.size(), 1);
    ASSERT_TRUE(r->question);
    EXPECT_EQ(r->question->id, "q100");
    EXPECT_TRUE(r->info);

    // No "roles" in the reply: no recommended roles.
    EXPECT_TRUE(
        RecordMapper::decode<AnswerListResult>(jsonObject(R"({"data": []})"))->recommendRoles.isEmpty());
}

// questionGood() reads pictures from one key, with data as the other source. With both present the
// other key's single item wins. With only data present, data's two items are used. When the other
// key is present but empty, the empty list is what comes back.
TEST(QuestionGoodListResultTest, PicturesUnderEitherKey) {
    struct Case {
        const char* fixture;
        QStringList questionGood;
    };
    const Case cases[] = {
        {"questionGoodBoth", {"g1"}},
        {"questionGoodDataOnly", {"d1", "d2"}},
        {"questionGoodEmptyKey", {}},  // the key is there: its (empty) list counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(ids(decode<QuestionGoodListResult>(c.fixture)->questionGood()), c.questionGood);
    }
    EXPECT_EQ(decode<QuestionGoodListResult>("questionGoodBoth")->page->count, 1);
}

// photourl() returns the stored address with a fixed image-sizing query appended, while
// storedPhotourl() gives the address as decoded.
TEST(QuestionSaveResultTest, PictureAddressSizedForSharingAndHonorPopup) {
    const auto r = decode<QuestionSaveResult>("questionSave");
    EXPECT_EQ(r->questionid, "q200");
    EXPECT_EQ(r->virtual_role_id, "r42");
    EXPECT_EQ(r->photourl(), "http://img.example.com/q200.jpg?imageView2/2/h/300/q/75");
    EXPECT_EQ(r->storedPhotourl(), "http://img.example.com/q200.jpg");
    EXPECT_EQ(r->badge_remnant.toInt64(), 2);
    EXPECT_EQ(r->questionCount, 7);
    ASSERT_EQ(r->recommendList.size(), 2);
    EXPECT_EQ(r->recommendList[1]->name, "小刚");
    ASSERT_TRUE(r->earnedHonor());
    EXPECT_EQ(r->earnedHonor()->user_name, "小明");
}

// photourl() is null whenever there is no usable stored address: key absent, empty string, JSON
// null, or a default-built record. The suffix is added once, so setting "p.jpg" reads back as
// "p.jpg" followed by the sizing query.
TEST(QuestionSaveResultTest, NoStoredAddressGivesNoAddress) {
    for (const char* json :
         {R"({"sysResp":{"code":"000000"}})", R"({"photourl": ""})", R"({"photourl": null})"}) {
        SCOPED_TRACE(json);
        const auto r = RecordMapper::decode<QuestionSaveResult>(jsonObject(json));
        EXPECT_TRUE(r->photourl().isNull());
    }
    QuestionSaveResult r;
    EXPECT_TRUE(r.photourl().isNull());
    r.setPhotourl("p.jpg");
    EXPECT_EQ(r.photourl(), "p.jpg?imageView2/2/h/300/q/75");
}

// Every kind decodes the same attentionVirtualRole body. earnedHonor() is expected to return the
// honor from data only when popup is true and the reply succeeded. Turning popup off or giving
// sysResp a failing code must each give null.
TEST(HonorPopupTest, EarnedOnlyWhenSuccessfulAndAsked) {
    // Replies of actions that can earn an honor step carry "popup" and "data".
    using Earned = std::function<std::shared_ptr<HonorModel>(const QJsonObject&)>;
    struct Kind {
        const char* className;
        Earned earned;
    };
    const Kind kinds[] = {
        {"AttentionVirtualRoleResult",
         [](const QJsonObject& j) {
             return RecordMapper::decode<AttentionVirtualRoleResult>(j)->earnedHonor();
         }},
        {"AddVirtualRoleResult",
         [](const QJsonObject& j) { return RecordMapper::decode<AddVirtualRoleResult>(j)->earnedHonor(); }},
        {"AttentionUserResult",
         [](const QJsonObject& j) { return RecordMapper::decode<AttentionUserResult>(j)->earnedHonor(); }},
        {"UpdateUserNameResult",
         [](const QJsonObject& j) { return RecordMapper::decode<UpdateUserNameResult>(j)->earnedHonor(); }},
        {"ShareHonorResult",
         [](const QJsonObject& j) { return RecordMapper::decode<ShareHonorResult>(j)->earnedHonor(); }},
        {"SaveAnswerResult",
         [](const QJsonObject& j) { return RecordMapper::decode<SaveAnswerResult>(j)->earnedHonor(); }},
        {"QuestionSaveResult",
         [](const QJsonObject& j) { return RecordMapper::decode<QuestionSaveResult>(j)->earnedHonor(); }},
    };
    // Each variant changes a single field of the asked body, so a failure points to one cause.
    const QJsonObject asked = reply("attentionVirtualRole");
    QJsonObject notAsked = asked;
    notAsked["popup"] = false;
    QJsonObject failed = asked;
    failed["sysResp"] = QJsonObject{{"code", "100001"}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.className);
        const auto honor = k.earned(asked);
        ASSERT_TRUE(honor);
        EXPECT_EQ(honor->user_name, "小明");
        EXPECT_EQ(honor->canusecount, 4);
        EXPECT_FALSE(k.earned(notAsked));
        EXPECT_FALSE(k.earned(failed));
    }
}

// Question and answer paging decode into separate blocks, qpage and apage, each with its own count
// and page number alongside its own list.
TEST(UserRepliesTest, OtherUserSpaceHasTwoPagingBlocksAndRenamedKeys) {
    const auto r = decode<GetOtherUserInfoResult>("otherUserInfo");
    ASSERT_TRUE(r->qpage && r->apage);
    EXPECT_EQ(r->qpage->count, 4);
    EXPECT_EQ(r->apage->count, 9);
    EXPECT_EQ(r->apage->num, 2);
    ASSERT_TRUE(r->count);
    EXPECT_EQ(r->count->relateCount, 3);
    EXPECT_EQ(r->count->honorCount, 8);
    EXPECT_EQ(r->count->cosCount, 5);  // from "userCount"; "cosCount" is ignored
    EXPECT_EQ(ids(r->qList), (QStringList{"q1"}));
    EXPECT_EQ(ids(r->aList), (QStringList{"q2", "q3"}));
    EXPECT_EQ(ids(r->questionGoods), (QStringList{"g1", "g2"}));  // from "questionGoodList"
    ASSERT_TRUE(r->userInfo);
    EXPECT_EQ(r->userInfo->user_name, "小红");
    EXPECT_TRUE(r->isAttention);
}

// UserInfoCountModel holds its counts as strings, so they are compared as text.
TEST(UserRepliesTest, OwnSpace) {
    const auto r = decode<GetUserInfoResult>("userInfo");
    ASSERT_TRUE(r->count && r->userInfo);
    EXPECT_EQ(r->count->fansCount, "12");
    EXPECT_EQ(r->count->honorCount, "3");  // a number read as text
    EXPECT_TRUE(r->userInfo->isShowQuestion);
    EXPECT_EQ(r->data.size(), 2);
}

// Each result class reads its list from its own key. Lists nested inside items (approveList,
// contentList, questionlist, newrolelist) decode as well.
TEST(RoleRepliesTest, ListsUnderTheirOwnKeys) {
    const auto recommend = decode<RecommendAttentionVirtualRoleListResult>("recommendAttention");
    EXPECT_EQ(ids(recommend->list), (QStringList{"r1", "r2"}));  // "data" is ignored
    EXPECT_EQ(recommend->list[1]->rolename(), "索隆");

    const auto letters = decode<ApproveLetterListByUserResult>("approveLetters");
    ASSERT_EQ(letters->list.size(), 1);
    EXPECT_EQ(letters->list[0]->approveTime, "2016-03-01");
    EXPECT_EQ(letters->list[0]->approveList.size(), 2);

    const auto types = decode<RoleTypeListResult>("roleTypeList");
    ASSERT_EQ(types->data.size(), 1);
    EXPECT_EQ(types->data[0]->contentList.size(), 2);

    const auto ranking = decode<VirtualRoleRankingResult>("virtualRoleRanking");
    EXPECT_EQ(ids(ranking->data), (QStringList{"r1", "r2"}));

    const auto news = decode<NewsDetailResult>("newsDetail");
    ASSERT_TRUE(news->data);
    EXPECT_EQ(news->data->questionlist.size(), 1);
    EXPECT_EQ(news->data->newrolelist.size(), 2);
}

// GetOtherUserHonorListResult is held through a MyHonorListResult pointer, so one loop checks both
// classes against the same body. The honor list, honor count, red bag with its decimal sum, and
// page must decode alike, and the traced class name tells the two apart.
TEST(HonorRepliesTest, HonorListsDecodeAlikeForBothUsers) {
    const QJsonObject json = reply("myHonorList");
    const std::shared_ptr<MyHonorListResult> lists[] = {
        RecordMapper::decode<MyHonorListResult>(json),
        RecordMapper::decode<GetOtherUserHonorListResult>(json)};
    for (const auto& r : lists) {
        SCOPED_TRACE(r->schema().className());
        ASSERT_EQ(r->data.size(), 1);
        EXPECT_EQ(r->data[0]->canusecount, 2);
        ASSERT_TRUE(r->honor && r->redBag && r->page);
        EXPECT_EQ(r->honor->honorCount, 12);
        EXPECT_TRUE(r->redBag->exist);
        EXPECT_DOUBLE_EQ(r->redBag->sum.toDouble(), 1.5);
        EXPECT_EQ(r->page->count, 2);
    }

    const auto intimacy = decode<IntimacyListResult>("intimacyList");
    EXPECT_EQ(intimacy->sum, 6);
    ASSERT_EQ(intimacy->data.size(), 1);
    EXPECT_EQ(intimacy->data[0]->typeName, "动漫");
    EXPECT_EQ(intimacy->data[0]->childCount(), 3);

    const auto level = decode<UpdateLevelResult>("updateLevel");
    EXPECT_EQ(level->presentTime, "2016-03-02 11:30:00");
    EXPECT_EQ(level->failureTime, "2016-03-09 11:30:00");
}

// code, count and sum are string fields holding the reply's numbers as text; success() is checked
// alongside them.
TEST(HonorRepliesTest, LatestScoreKeepsNumbersAsText) {
    const auto r = decode<LastestScoreResult>("lastestScore");
    EXPECT_EQ(r->code, "7");
    EXPECT_EQ(r->count, "3");
    EXPECT_EQ(r->sum, "120");
    EXPECT_TRUE(r->success());
}

// Every reply class: an empty or unreadable body gives an empty record of
// that class whose success is NO; a success block gives YES.
TEST(AllRepliesTest, NonObjectRepliesFailAndEveryTableResolves) {
    // Each operation's result class comes from APITools::operations(); the three classes added
    // below are reply types no operation lists, so the same checks reach them.
    std::vector<const RecordSchema*> classes;
    for (const auto& op : APITools::operations()) classes.push_back(&op.resultClass());
    // Replies no operation returns.
    classes.push_back(&GetQuestionGoodListByRoleResult::staticSchema());
    classes.push_back(&AnswerPraiseRankingResult::staticSchema());
    classes.push_back(&ReportAddResult::staticSchema());

    // These are four bodies with no usable reply: null, an array (even one holding an object that
    // says success), a bare string, and an empty object.
    const QJsonValue bodies[] = {QJsonValue(), QJsonValue(QJsonArray{QJsonObject{{"success", true}}}),
                                 QJsonValue("text"), QJsonValue(QJsonObject())};
    for (const RecordSchema* schema : classes) {
        SCOPED_TRACE(schema->className());
        // Each class must derive from MessageResult; the casts below rely on that to reach
        // success(), sysResp() and the shared fields.
        ASSERT_TRUE(schema->isKindOf(MessageResult::staticSchema()));
        for (const QJsonValue& body : bodies) {
            // Decoding by schema must return an instance of the requested class, not a base record
            // or null, even for these bodies.
            const auto r = std::dynamic_pointer_cast<MessageResult>(RecordMapper::decode(*schema, body));
            ASSERT_TRUE(r);
            EXPECT_STREQ(r->schema().className(), schema->className());
            EXPECT_FALSE(r->success());
            EXPECT_FALSE(r->sysResp());
        }
        // static_pointer_cast follows the isKindOf check above. With sysResp code 000000,
        // success() is expected to be true on every class, and scoreCount and msg decode from the
        // top level.
        const auto ok = std::static_pointer_cast<MessageResult>(RecordMapper::decode(
            *schema, jsonObject(R"({"sysResp":{"code":"000000"},"scoreCount":3,"msg":"m"})")));
        EXPECT_TRUE(ok->success());
        EXPECT_EQ(ok->scoreCount, 3);
        EXPECT_EQ(ok->msg, "m");
    }
}
