// Every request record's factory, built with sample arguments, against the
// exact form fields it sends: keys (case matters), value types and values,
// with absent strings left out.

#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/requests/AddAnswerBadParam.h"
#include "api/requests/AddQuestionBadParam.h"
#include "api/requests/AddVirtualRoleParam.h"
#include "api/requests/AnswerDeleteParam.h"
#include "api/requests/AnswerListParam.h"
#include "api/requests/AnswerPraiseRankingParam.h"
#include "api/requests/AnswerStickParam.h"
#include "api/requests/AnswerToMeParam.h"
#include "api/requests/ApproveLetterListByUserParam.h"
#include "api/requests/AttentionUserListParam.h"
#include "api/requests/AttentionUserParam.h"
#include "api/requests/AttentionVirtualRoleParam.h"
#include "api/requests/AuditListParam.h"
#include "api/requests/AuditParam.h"
#include "api/requests/BadgeSynthesisParam.h"
#include "api/requests/BaseParam.h"
#include "api/requests/BatchCancelAttentionUserParam.h"
#include "api/requests/DeleteHonorParam.h"
#include "api/requests/DeleteQuestionGoodParam.h"
#include "api/requests/DynamicListParam.h"
#include "api/requests/ErrorPhotoParam.h"
#include "api/requests/FeedbackAddParam.h"
#include "api/requests/FeedbackListParam.h"
#include "api/requests/GetAttentionOtherUserQuestionListParam.h"
#include "api/requests/GetAttentionParam.h"
#include "api/requests/GetCosplayRoleInfoListParam.h"
#include "api/requests/GetCosplayRoleListByOtherUserParam.h"
#include "api/requests/GetCosplayRoleListByUserParam.h"
#include "api/requests/GetCosplayerListByRoleParam.h"
#include "api/requests/GetOtherQuestionListParam.h"
#include "api/requests/GetOtherUserHonorListParam.h"
#include "api/requests/GetOtherUserInfoParam.h"
#include "api/requests/GetOtherUserIntimacyListParam.h"
#include "api/requests/GetQuestionGoodListByRoleParam.h"
#include "api/requests/GetQuestionGoodListByUserParam.h"
#include "api/requests/GetRoleListByAnswerPageParam.h"
#include "api/requests/GetRoleListByTypeParam.h"
#include "api/requests/GetRongcloudTokenParam.h"
#include "api/requests/GetSystemMessageListParam.h"
#include "api/requests/GetTopRecommendQuestionParam.h"
#include "api/requests/GetUserInfoParam.h"
#include "api/requests/GetUserListByRoleNameParam.h"
#include "api/requests/GetUserListByRoleParam.h"
#include "api/requests/GetVirtualRoleIconAndBadgeParam.h"
#include "api/requests/GetVirtualRoleParam.h"
#include "api/requests/HonourMoneyParam.h"
#include "api/requests/ImpressionListParam.h"
#include "api/requests/ImpressionSaveParam.h"
#include "api/requests/ImpressionSupportParam.h"
#include "api/requests/IntimacyListParam.h"
#include "api/requests/InvitationListParam.h"
#include "api/requests/Invitations.h"
#include "api/requests/InviteReplayListParam.h"
#include "api/requests/InviteReplayParam.h"
#include "api/requests/IquestionListParam.h"
#include "api/requests/LastestScoreParam.h"
#include "api/requests/ListByInvitionParam.h"
#include "api/requests/LoginApprovParam.h"
#include "api/requests/MergerParam.h"
#include "api/requests/MineAnswerParam.h"
#include "api/requests/MineAttentionInfoParam.h"
#include "api/requests/MyAttentionCountParam.h"
#include "api/requests/MyHonorListParam.h"
#include "api/requests/MyQuestionCountParam.h"
#include "api/requests/MyQuestionListParam.h"
#include "api/requests/NewsDetailParam.h"
#include "api/requests/NewsRoleCorrelationQuestionListParam.h"
#include "api/requests/PageParam.h"
#include "api/requests/PraiseListParam.h"
#include "api/requests/QuestionDeleteParam.h"
#include "api/requests/QuestionDetailParam.h"
#include "api/requests/QuestionGoodListParam.h"
#include "api/requests/QuestionListParam.h"
#include "api/requests/QuestionSaveParam.h"
#include "api/requests/RecommendAttentionVirtualRoleListParam.h"
#include "api/requests/RegisterUnitUserParam.h"
#include "api/requests/ReportAddParam.h"
#include "api/requests/SaveAnswerParam.h"
#include "api/requests/SaveLogParam.h"
#include "api/requests/SaveQuestionGoodParam.h"
#include "api/requests/SaveXiLiParam.h"
#include "api/requests/SearchFriendParam.h"
#include "api/requests/SearchQuestionParam.h"
#include "api/requests/SearchTitleParam.h"
#include "api/requests/SettingMySpaceParam.h"
#include "api/requests/ShareHonorParam.h"
#include "api/requests/ShareQuestionGoodParam.h"
#include "api/requests/SignByOneClickParam.h"
#include "api/requests/SignInParam.h"
#include "api/requests/ThirdPartyLoginParam.h"
#include "api/requests/TopQuestionListParam.h"
#include "api/requests/TopRecommentQuestionListParam.h"
#include "api/requests/UnitUserLoginParam.h"
#include "api/requests/UpdateIntimacyParam.h"
#include "api/requests/UpdateLevel2Param.h"
#include "api/requests/UpdateLevel3Param.h"
#include "api/requests/UpdateLevelParam.h"
#include "api/requests/UpdateUserNameParam.h"
#include "api/requests/UserRankParam.h"
#include "api/requests/VirtualRoleInfoRankParam.h"
#include "api/requests/VirtualRoleListParam.h"
#include "platform/foundation/AppVersion.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <functional>
#include <string>
#include <vector>

namespace {

using Fields = QVariantMap;

// describe() prints each value's type name, so a field with the right text but the wrong type
// still fails. These helpers build the exact qint64 and quint64 variants the records are expected
// to send; a plain int literal would make a QVariant of type int instead.
QVariant i64(qint64 v) {
    return QVariant::fromValue(v);
}
// quint64 is expected for tag, sort, flag, source and marking; signed values such as view,
// rankType and the intimacy scores use i64.
QVariant u64(quint64 v) {
    return QVariant::fromValue(v);
}

// The common fields every record sends, overridden by `own`.
Fields base(const Fields& own = {}) {
    // Every record is expected to send version, IOS and scoreCount. insert(own) overwrites
    // existing keys, so a row's own value replaces a default; for example, InviteReplayParam's
    // scoreCount of 8 replaces 0.
    Fields all{{"version", AppVersion::shortVersion()}, {"IOS", true}, {"scoreCount", i64(0)}};
    all.insert(own);
    return all;
}

// The common and paging fields, page 1 and sizes 30 unless `own` says else.
Fields paged(const Fields& own = {}) {
    // Both spellings of page number and page size are sent, plus str_roleSize. Each key is
    // overridden on its own, so a row that sets only str_size keeps strSize at 30.
    // TopQuestionListParam sends str_size 20 with strSize 30, while TopRecommentQuestionListParam
    // sets both to 150.
    Fields all{{"str_num", i64(1)},
               {"strNum", i64(1)},
               {"str_size", i64(30)},
               {"strSize", i64(30)},
               {"str_roleSize", i64(30)}};
    all.insert(own);
    // The paging keys pass through base, so the common fields are added as well and a row's own
    // values still override either set.
    return base(all);
}

// Both page-number spellings are set to the same number: page(3) gives str_num 3 and strNum 3,
// with sizes left at 30 unless own overrides them.
Fields page(qint64 number, const Fields& own = {}) {
    Fields all{{"str_num", i64(number)}, {"strNum", i64(number)}};
    all.insert(own);
    return paged(all);
}

// "key=value (type)" lines, in key order, so a failure shows the difference.
std::vector<std::string> describe(const Fields& fields) {
    std::vector<std::string> out;
    // The three-argument arg replaces %1, %2 and %3 in one pass, so a key or value that itself
    // contains a % marker is not substituted a second time.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        out.push_back(QStringLiteral("%1=%2 (%3)")
                          .arg(it.key(), it.value().toString(), QLatin1String(it.value().typeName()))
                          .toStdString());
    return out;
}

// This builds records that have no factory: default-construct, let the lambda set public fields,
// then return the shared pointer, which converts to the BaseParam pointer a row's builder returns.
template <class T>
std::shared_ptr<T> made(const std::function<void(T&)>& fill) {
    auto p = std::make_shared<T>();
    fill(*p);
    return p;
}

// Each table entry holds the generated test name, the class name the record's schema must report,
// a builder, and the complete expected form.
struct Row {
    const char* name;  // record_factory
    const char* recordClass;
    // The builder runs inside each test rather than when the table is made, so a factory that
    // throws or returns null fails only its own test.
    std::function<std::shared_ptr<BaseParam>()> build;
    Fields expected;
};

// gtest prints a parameter through PrintTo when a test fails. Printing only the name keeps the
// std::function and the field map out of that output.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Rows pass this null QString where a factory argument should add no field at all. An empty string
// behaves differently, as AuditListParam shows by sending categoryIds with an empty value.
const QString none;  // an argument given as nothing

// A function-local static is built on first call, so ValuesIn gets a fully constructed table
// without depending on the order in which globals are initialized. It is built once and shared by
// every instance.
const std::vector<Row>& rows() {
    // Each row lists the whole expected form, with the common and paging fields added by base,
    // paged or page, so any extra or missing key fails. Optional arguments add keys only when
    // given: the QuestionSaveParam rows grow from four fields by property, newsid, webLink and
    // inviteIds as more are passed. Some records send one id under two spellings, such as userid
    // and userId in MyQuestionListParam. UpdateIntimacyParam sends zero scores and four false
    // level flags beside its three ids.
    static const std::vector<Row> table = {
        // Plain records, sent as they are by operations without fields of their own.
        {"BaseParam_param", "BaseParam", [] { return BaseParam::param(); }, base()},
        {"PageParam_param", "PageParam", [] { return PageParam::param(); }, paged()},

        // Questions, answers, review and essence pictures.
        {"QuestionListParam_paramWithTag", "QuestionListParam",
         [] { return QuestionListParam::paramWithTag(2, none, 1, "c7", "u1"); },
         paged({{"tag", u64(2)}, {"sort", u64(1)}, {"searchQuestionType", "c7"}, {"userid", "u1"}})},
        {"DynamicListParam_param", "DynamicListParam", [] { return DynamicListParam::param(); },
         paged({{"sort", u64(0)}})},
        {"DynamicListParam_paramWithUserId", "DynamicListParam",
         [] { return DynamicListParam::paramWithUserId("u1"); }, paged({{"userid", "u1"}, {"sort", u64(0)}})},
        {"AnswerListParam_paramWithUserId", "AnswerListParam",
         [] { return AnswerListParam::paramWithUserId("u1", "q1", "Role"); },
         base({{"userid", "u1"}, {"userId", "u1"}, {"qid", "q1"}, {"title", "Role"}})},
        {"SaveAnswerParam_paramWithUserId", "SaveAnswerParam",
         [] { return SaveAnswerParam::paramWithUserId("u1", "q1", "Me", "text", "0", "Role", none); },
         base({{"userid", "u1"},
               {"qid", "q1"},
               {"userName", "Me"},
               {"answer", "text"},
               {"parentid", "0"},
               {"hfUserName", "Role"}})},
        {"QuestionSaveParam_paramWithTitle4", "QuestionSaveParam",
         [] { return QuestionSaveParam::paramWithTitle("Role", "Why?", "u1", false); },
         base({{"title", "Role"}, {"question", "Why?"}, {"userid", "u1"}, {"invitation", false}})},
        {"QuestionSaveParam_paramWithTitle5", "QuestionSaveParam",
         [] { return QuestionSaveParam::paramWithTitle("Role", "Why?", "u1", true, "c3"); },
         base({{"title", "Role"}, {"question", "Why?"}, {"userid", "u1"}, {"invitation", true}, {"property", "c3"}})},
        {"QuestionSaveParam_paramWithTitle6", "QuestionSaveParam",
         [] { return QuestionSaveParam::paramWithTitle("Role", "Why?", "u1", false, "c3", "n5"); },
         base({{"title", "Role"},
               {"question", "Why?"},
               {"userid", "u1"},
               {"invitation", false},
               {"property", "c3"},
               {"newsid", "n5"}})},
        {"QuestionSaveParam_paramWithTitle7", "QuestionSaveParam",
         [] { return QuestionSaveParam::paramWithTitle("Role", "Why?", "u1", false, none, "n5", "http://x/n5"); },
         base({{"title", "Role"},
               {"question", "Why?"},
               {"userid", "u1"},
               {"invitation", false},
               {"newsid", "n5"},
               {"webLink", "http://x/n5"}})},
        {"QuestionSaveParam_paramWithTitle9", "QuestionSaveParam",
         [] {
             // The ninth argument is a local picture path and must not become a field. newsid and
             // webLink are given as none and left out, while the invited ids are sent as
             // inviteIds.
             return QuestionSaveParam::paramWithTitle("Role", "Why?", "u1", false, "c3", none, none, "u2,u3",
                                                      "/tmp/pic.jpg");
         },
         base({{"title", "Role"},
               {"question", "Why?"},
               {"userid", "u1"},
               {"invitation", false},
               {"property", "c3"},
               {"inviteIds", "u2,u3"}})},
        {"MyQuestionCountParam_paramWithUserId", "MyQuestionCountParam",
         [] { return MyQuestionCountParam::paramWithUserId("u1"); }, base({{"userid", "u1"}})},
        {"MyQuestionListParam_paramWithFlag", "MyQuestionListParam",
         [] { return MyQuestionListParam::paramWithFlag(1, "u1", "q1,q2", 3); },
         page(3, {{"flag", u64(1)},
                  {"userid", "u1"},
                  {"userId", "u1"},
                  {"localMyQuestionId", "q1,q2"},
                  {"marking", u64(0)}})},
        {"IquestionListParam_init", "IquestionListParam",
         [] {
             // Fields are set directly through made, and the expected form still includes the
             // paging defaults alongside the two ids.
             return made<IquestionListParam>([](auto& p) {
                 p.userid = "u1";
                 p.iuserid = "u2";
             });
         },
         paged({{"userid", "u1"}, {"iuserid", "u2"}})},
        {"SaveXiLiParam_paramWithAid", "SaveXiLiParam", [] { return SaveXiLiParam::paramWithAid("a1"); },
         base({{"aid", "a1"}})},
        {"SaveXiLiParam_paramWithAidUserId", "SaveXiLiParam",
         [] { return SaveXiLiParam::paramWithAid("a1", "u1"); }, base({{"aid", "a1"}, {"userId", "u1"}})},
        {"ReportAddParam_paramWithUserId", "ReportAddParam",
         [] { return ReportAddParam::paramWithUserId("u1", "u2", "q1", "spam"); },
         base({{"userid", "u1"}, {"ruserid", "u2"}, {"qid", "q1"}, {"reason", "spam"}})},
        {"MergerParam_init", "MergerParam",
         [] {
             // The comma-joined strings are set as given and expected back unchanged in ids and
             // name.
             return made<MergerParam>([](auto& p) {
                 p.userid = "u1";
                 p.user_key = "k1";
                 p.ids = "a1,a2";
                 p.name = "R1,R2";
             });
         },
         base({{"userid", "u1"}, {"user_key", "k1"}, {"ids", "a1,a2"}, {"name", "R1,R2"}})},
        {"GetTopRecommendQuestionParam_paramWithEndDate", "GetTopRecommendQuestionParam",
         [] { return GetTopRecommendQuestionParam::paramWithEndDate("2015-06-01"); },
         base({{"endDate", "2015-06-01"}})},
        {"QuestionDeleteParam_paramWithUserId", "QuestionDeleteParam",
         [] { return QuestionDeleteParam::paramWithUserId("u1", "k1", "q1"); },
         base({{"userId", "u1"}, {"userKey", "k1"}, {"questionId", "q1"}})},
        {"AnswerDeleteParam_paramWithUserId", "AnswerDeleteParam",
         [] { return AnswerDeleteParam::paramWithUserId("u1", "k1", "q1", "a1"); },
         base({{"userid", "u1"}, {"user_key", "k1"}, {"qid", "q1"}, {"aid", "a1"}})},
        {"QuestionDetailParam_paramWithUserId", "QuestionDetailParam",
         [] { return QuestionDetailParam::paramWithUserId("u1", "q1", "Role", "t4"); },
         base({{"userid", "u1"}, {"qid", "q1"}, {"title", "Role"}, {"typeId", "t4"}})},
        {"AuditParam_paramWithUserId", "AuditParam", [] { return AuditParam::paramWithUserId("u1", "q1", -1); },
         base({{"userid", "u1"}, {"questionId", "q1"}, {"view", i64(-1)}})},
        {"AuditListParam_paramWithCategoryIds", "AuditListParam",
         [] { return AuditListParam::paramWithCategoryIds("", 2); }, page(2, {{"categoryIds", ""}})},
        {"SaveQuestionGoodParam_paramWithUserId", "SaveQuestionGoodParam",
         [] { return SaveQuestionGoodParam::paramWithUserId("u1", "r1", "c1", "q1", "Role", "Why?", "{}"); },
         base({{"userId", "u1"},
               {"roleId", "r1"},
               {"categoryId", "c1"},
               {"questionId", "q1"},
               {"questionName", "Role"},
               {"questionContent", "Why?"},
               {"text", "{}"}})},
        {"QuestionGoodListParam_paramWithCategoryIds", "QuestionGoodListParam",
         [] { return QuestionGoodListParam::paramWithCategoryIds(none, 0); }, paged()},
        {"ShareQuestionGoodParam_paramWithQuestionId", "ShareQuestionGoodParam",
         [] { return ShareQuestionGoodParam::paramWithQuestionId("q1", "u1", "Me", "Role"); },
         base({{"questionId", "q1"}, {"userId", "u1"}, {"userName", "Me"}, {"questionName", "Role"}})},
        {"DeleteQuestionGoodParam_paramWithGoodId", "DeleteQuestionGoodParam",
         [] { return DeleteQuestionGoodParam::paramWithGoodId("g1"); }, base({{"goodid", "g1"}})},
        {"GetQuestionGoodListByRoleParam_paramWithRoleId", "GetQuestionGoodListByRoleParam",
         [] { return GetQuestionGoodListByRoleParam::paramWithRoleId("r1", "Role"); },
         paged({{"roleId", "r1"}, {"roleName", "Role"}})},
        {"GetQuestionGoodListByUserParam_paramWithUserId", "GetQuestionGoodListByUserParam",
         [] { return GetQuestionGoodListByUserParam::paramWithUserId("u1"); }, paged({{"userId", "u1"}})},
        {"AddQuestionBadParam_paramWithQuestionId", "AddQuestionBadParam",
         [] { return AddQuestionBadParam::paramWithQuestionId("q1", "author", "me"); },
         base({{"questionId", "q1"}, {"operUserId", "author"}, {"userId", "me"}})},
        {"AddAnswerBadParam_paramWithAnswerId", "AddAnswerBadParam",
         [] { return AddAnswerBadParam::paramWithAnswerId("a1", "author", "me"); },
         base({{"answerId", "a1"}, {"operUserId", "author"}, {"userId", "me"}})},
        {"InviteReplayParam_paramWithUserId", "InviteReplayParam",
         [] { return InviteReplayParam::paramWithUserId("u1", "k1", "r1", "Role", "q1", "u2,u3", 8); },
         base({{"userId", "u1"},
               {"userKey", "k1"},
               {"roleId", "r1"},
               {"roleName", "Role"},
               {"questionId", "q1"},
               {"inviteIds", "u2,u3"},
               {"scoreCount", i64(8)}})},
        {"InviteReplayListParam_paramWithUserId", "InviteReplayListParam",
         [] { return InviteReplayListParam::paramWithUserId("u1", "k1", 4); },
         page(4, {{"userId", "u1"}, {"userKey", "k1"}})},
        {"AnswerStickParam_paramWithAnswerId", "AnswerStickParam",
         [] { return AnswerStickParam::paramWithAnswerId("a1"); }, base({{"answerid", "a1"}})},
        {"ErrorPhotoParam_paramWithAnswerId", "ErrorPhotoParam",
         [] { return ErrorPhotoParam::paramWithAnswerId("a1", "v1", "Role"); },
         base({{"answerId", "a1"}, {"virtualroleid", "v1"}, {"rolename", "Role"}})},
        {"TopRecommentQuestionListParam_paramWithUserId", "TopRecommentQuestionListParam",
         [] { return TopRecommentQuestionListParam::paramWithUserId("u1", 0); },
         paged({{"userId", "u1"}, {"str_size", i64(150)}, {"strSize", i64(150)}})},
        {"TopQuestionListParam_paramWithRoleTypeId", "TopQuestionListParam",
         [] { return TopQuestionListParam::paramWithRoleTypeId("t1", 2); },
         page(2, {{"roleTypeId", "t1"}, {"str_size", i64(20)}})},
        {"ListByInvitionParam_paramWithUserId", "ListByInvitionParam",
         [] { return ListByInvitionParam::paramWithUserId("u1", "Role"); },
         base({{"userid", "u1"}, {"rolename", "Role"}})},

        // Users, login, following, messages and settings.
        {"RegisterUnitUserParam_paramWithUserName", "RegisterUnitUserParam",
         [] { return RegisterUnitUserParam::paramWithUserName("Me", "me@example.org", "pw"); },
         base({{"userName", "Me"}, {"userEmail", "me@example.org"}, {"password", "pw"}})},
        {"UnitUserLoginParam_paramWithUserEmail", "UnitUserLoginParam",
         [] { return UnitUserLoginParam::paramWithUserEmail("me@example.org", "pw"); },
         base({{"userEmail", "me@example.org"}, {"password", "pw"}})},
        {"ThirdPartyLoginParam_paramWithSource", "ThirdPartyLoginParam",
         [] { return ThirdPartyLoginParam::paramWithSource(1, "wb42", "Me", "http://x/me.png"); },
         base({{"source", u64(1)}, {"userKey", "wb42"}, {"user_name", "Me"}, {"icon_url", "http://x/me.png"}})},
        {"LoginApprovParam_init", "LoginApprovParam",
         [] { return made<LoginApprovParam>([](auto& p) { p.versioning = "1.6.3"; }); },
         base({{"versioning", "1.6.3"}})},
        {"GetUserInfoParam_init", "GetUserInfoParam",
         [] { return made<GetUserInfoParam>([](auto& p) { p.userid = "u1"; }); }, base({{"userid", "u1"}})},
        {"GetOtherUserInfoParam_paramWithUserId", "GetOtherUserInfoParam",
         [] { return GetOtherUserInfoParam::paramWithUserId("u1", "u2"); },
         base({{"userId", "u1"}, {"otherUserId", "u2"}})},
        {"UpdateUserNameParam_paramWithUserId", "UpdateUserNameParam",
         [] { return UpdateUserNameParam::paramWithUserId("u1", "Nick"); },
         base({{"userid", "u1"}, {"username", "Nick"}})},
        {"AttentionUserParam_paramWithUserId", "AttentionUserParam",
         [] { return AttentionUserParam::paramWithUserId("u1", "u2", "true"); },
         base({{"userid", "u1"}, {"useriid", "u2"}, {"state", "true"}})},
        {"VirtualRoleListParam_paramWithUserid", "VirtualRoleListParam",
         [] { return VirtualRoleListParam::paramWithUserid("u1", 2); }, page(2, {{"userid", "u1"}})},
        {"AttentionUserListParam_paramWithUserid", "AttentionUserListParam",
         [] { return AttentionUserListParam::paramWithUserid("u1", 2); }, page(2, {{"userid", "u1"}})},
        {"InvitationListParam_paramWithUserid", "InvitationListParam",
         [] { return InvitationListParam::paramWithUserid("u1", 0); }, paged({{"userid", "u1"}})},
        {"BatchCancelAttentionUserParam_paramWithUserId", "BatchCancelAttentionUserParam",
         [] { return BatchCancelAttentionUserParam::paramWithUserId("u1", "k1", "u2,u3"); },
         base({{"userId", "u1"}, {"userKey", "k1"}, {"ids", "u2,u3"}})},
        {"GetAttentionParam_paramWithUserIdAttentionUserId", "GetAttentionParam",
         [] { return GetAttentionParam::paramWithUserId("u1", "u2"); },
         base({{"userid", "u1"}, {"attention_user", "u2"}})},
        {"GetAttentionParam_paramWithUserIdAttentionUserIdRoleId", "GetAttentionParam",
         [] { return GetAttentionParam::paramWithUserId("u1", "u2", "r1"); },
         base({{"userid", "u1"}, {"attention_user", "u2"}, {"roleId", "r1"}})},
        {"MyAttentionCountParam_paramWithUserId", "MyAttentionCountParam",
         [] { return MyAttentionCountParam::paramWithUserId("u1"); }, base({{"userid", "u1"}})},
        {"GetAttentionOtherUserQuestionListParam_paramWithUserId", "GetAttentionOtherUserQuestionListParam",
         [] { return GetAttentionOtherUserQuestionListParam::paramWithUserId("u1"); }, paged({{"userId", "u1"}})},
        {"FeedbackListParam_init", "FeedbackListParam",
         [] { return made<FeedbackListParam>([](auto& p) { p.onlykey = "dev1"; }); }, base({{"onlykey", "dev1"}})},
        {"FeedbackAddParam_paramWithUserId", "FeedbackAddParam",
         [] { return FeedbackAddParam::paramWithUserId("u1", "Me", "Hello", "dev1"); },
         base({{"userid", "u1"}, {"username", "Me"}, {"content", "Hello"}, {"onlykey", "dev1"}})},
        {"SaveLogParam_init", "SaveLogParam",
         [] {
             // Six string fields are set directly, and each is expected in the form under its own
             // name beside the common fields.
             return made<SaveLogParam>([](auto& p) {
                 p.type = "1";
                 p.log = "boom";
                 p.username = "Me";
                 p.brand = "Phone";
                 p.sysversion = "12";
                 p.appversion = "1.6.3";
             });
         },
         base({{"type", "1"},
               {"log", "boom"},
               {"username", "Me"},
               {"brand", "Phone"},
               {"sysversion", "12"},
               {"appversion", "1.6.3"}})},
        {"GetRongcloudTokenParam_paramWithUserKey", "GetRongcloudTokenParam",
         [] { return GetRongcloudTokenParam::paramWithUserKey("k9", "u9"); },
         base({{"userKey", "k9"}, {"userId", "u9"}})},
        {"GetSystemMessageListParam_paramWithUserId", "GetSystemMessageListParam",
         [] { return GetSystemMessageListParam::paramWithUserId("u1"); }, paged({{"userId", "u1"}})},
        {"SettingMySpaceParam_paramWithUserId", "SettingMySpaceParam",
         [] { return SettingMySpaceParam::paramWithUserId("u1", "k1", true, false); },
         base({{"userId", "u1"}, {"userKey", "k1"}, {"showQuestion", true}, {"showAnswer", false}})},
        {"GetOtherQuestionListParam_paramWithUserId", "GetOtherQuestionListParam",
         [] { return GetOtherQuestionListParam::paramWithUserId("u2", 2); },
         paged({{"userid", "u2"}, {"flag", u64(2)}})},
        {"MineAttentionInfoParam_paramWithUserId", "MineAttentionInfoParam",
         [] { return MineAttentionInfoParam::paramWithUserId("u1"); }, base({{"userId", "u1"}})},
        {"SearchFriendParam_paramWithUserId", "SearchFriendParam",
         [] { return SearchFriendParam::paramWithUserId("u1", "Ann"); },
         base({{"userId", "u1"}, {"attentionName", "Ann"}})},
        {"PraiseListParam_paramWithUserId", "PraiseListParam", [] { return PraiseListParam::paramWithUserId("u1"); },
         paged({{"userId", "u1"}})},
        {"MineAnswerParam_paramWithUserId", "MineAnswerParam",
         [] { return MineAnswerParam::paramWithUserId("u1", "q1,q2"); },
         paged({{"userId", "u1"}, {"localMyQuestionId", "q1,q2"}, {"marking", u64(0)}})},
        {"AnswerToMeParam_paramWithUserId", "AnswerToMeParam", [] { return AnswerToMeParam::paramWithUserId("u1"); },
         paged({{"userId", "u1"}, {"marking", u64(0)}})},
        {"ApproveLetterListByUserParam_paramWithUserId", "ApproveLetterListByUserParam",
         [] { return ApproveLetterListByUserParam::paramWithUserId("u1"); }, paged({{"userId", "u1"}})},

        // Roles, honors, intimacy, rankings, search and news.
        {"AttentionVirtualRoleParam_paramWithUserid", "AttentionVirtualRoleParam",
         [] { return AttentionVirtualRoleParam::paramWithUserid("u1", "v1,v2", "false"); },
         base({{"userid", "u1"}, {"virtualroleid", "v1,v2"}, {"state", "false"}})},
        {"AddVirtualRoleParam_paramWithUserid", "AddVirtualRoleParam",
         [] { return AddVirtualRoleParam::paramWithUserid("u1", "Role", "k1"); },
         base({{"userid", "u1"}, {"virtualrole", "Role"}, {"user_key", "k1"}})},
        {"GetVirtualRoleParam_paramWithUserId", "GetVirtualRoleParam",
         [] { return GetVirtualRoleParam::paramWithUserId("u1", "v1"); }, base({{"userid", "u1"}, {"vid", "v1"}})},
        {"GetVirtualRoleIconAndBadgeParam_paramWithVirtualrole", "GetVirtualRoleIconAndBadgeParam",
         [] { return GetVirtualRoleIconAndBadgeParam::paramWithVirtualrole("Role"); },
         base({{"virtualrole", "Role"}})},
        {"ImpressionListParam_paramWithName", "ImpressionListParam",
         [] { return ImpressionListParam::paramWithName("kind", "u1", "v1"); },
         base({{"name", "kind"}, {"createBy", "u1"}, {"toUser", "v1"}})},
        {"ImpressionSaveParam_paramWithName", "ImpressionSaveParam",
         [] { return ImpressionSaveParam::paramWithName("kind", "u1", "v1"); },
         base({{"name", "kind"}, {"createBy", "u1"}, {"toUser", "v1"}})},
        {"ImpressionSupportParam_paramWithImpressionId", "ImpressionSupportParam",
         [] { return ImpressionSupportParam::paramWithImpressionId("i1"); }, base({{"id", "i1"}})},
        {"SignInParam_paramWithUserId", "SignInParam",
         [] { return SignInParam::paramWithUserId("u1", "v1", "k1"); },
         base({{"userid", "u1"}, {"vid", "v1"}, {"user_key", "k1"}})},
        {"SignByOneClickParam_paramWithUserId", "SignByOneClickParam",
         [] { return SignByOneClickParam::paramWithUserId("u1", "k1", "r1,r2"); },
         base({{"userId", "u1"}, {"userKey", "k1"}, {"vid", "r1,r2"}})},
        {"UserRankParam_paramWithRankType", "UserRankParam", [] { return UserRankParam::paramWithRankType(1); },
         base({{"rankType", i64(1)}})},
        {"VirtualRoleInfoRankParam_paramWithRankType", "VirtualRoleInfoRankParam",
         [] { return VirtualRoleInfoRankParam::paramWithRankType(3); }, base({{"rankType", i64(3)}})},
        {"AnswerPraiseRankingParam_paramWithUserName", "AnswerPraiseRankingParam",
         [] { return AnswerPraiseRankingParam::paramWithUserName("Me", 2); }, page(2, {{"user_name", "Me"}})},
        {"MyHonorListParam_paramWithUserId", "MyHonorListParam",
         [] { return MyHonorListParam::paramWithUserId("u1", 1); }, page(1, {{"user_id", "u1"}})},
        {"BadgeSynthesisParam_paramWithUserId", "BadgeSynthesisParam",
         [] { return BadgeSynthesisParam::paramWithUserId("u1", "k1", "v1"); },
         base({{"userid", "u1"}, {"user_key", "k1"}, {"virtuaRoleId", "v1"}})},
        {"ShareHonorParam_paramWithUserId", "ShareHonorParam",
         [] { return ShareHonorParam::paramWithUserId("u1", "k1", "Role"); },
         base({{"userid", "u1"}, {"user_key", "k1"}, {"virtualrole", "Role"}})},
        {"HonourMoneyParam_paramWithUserId", "HonourMoneyParam",
         [] { return HonourMoneyParam::paramWithUserId("u1", "k1", "r1"); },
         base({{"userid", "u1"}, {"user_key", "k1"}, {"role_id", "r1"}})},
        {"DeleteHonorParam_paramWithUserId", "DeleteHonorParam",
         [] { return DeleteHonorParam::paramWithUserId("u1", "k1", "r1,r2"); },
         base({{"userId", "u1"}, {"userKey", "k1"}, {"ids", "r1,r2"}})},
        {"GetOtherUserHonorListParam_paramWithOtherUserId", "GetOtherUserHonorListParam",
         [] { return GetOtherUserHonorListParam::paramWithOtherUserId("u2", 3); },
         page(3, {{"otherUserId", "u2"}})},
        {"IntimacyListParam_paramWithUserId", "IntimacyListParam",
         [] { return IntimacyListParam::paramWithUserId("u1", "k1", 2); },
         page(2, {{"userId", "u1"}, {"userKey", "k1"}})},
        {"UpdateIntimacyParam_paramWithUserId", "UpdateIntimacyParam",
         [] { return UpdateIntimacyParam::paramWithUserId("u1", "k1", "r1"); },
         base({{"userId", "u1"},
               {"userKey", "k1"},
               {"roleId", "r1"},
               {"obtain", i64(0)},
               {"obtainBy", i64(0)},
               {"tempScore", i64(0)},
               {"level_1", false},
               {"level_2", false},
               {"level_3", false},
               {"level_4", false}})},
        {"UpdateLevelParam_paramWithUserKey", "UpdateLevelParam",
         [] { return UpdateLevelParam::paramWithUserKey("k1", "u1", "r1", Number(), 5, Number(), none); },
         base({{"userKey", "k1"}, {"userId", "u1"}, {"roleId", "r1"}, {"obtainBy", i64(5)}})},
        {"UpdateLevel2Param_paramWithUserKey", "UpdateLevel2Param",
         [] { return UpdateLevel2Param::paramWithUserKey("k1", "u1", "r1", 200, 20, qint64(230), "Friend", true); },
         base({{"userKey", "k1"},
               {"userId", "u1"},
               {"roleId", "r1"},
               {"obtain", i64(200)},
               {"obtainBy", i64(20)},
               {"tempScore", i64(230)},
               {"relation", "Friend"},
               {"level_2", true}})},
        {"UpdateLevel3Param_paramWithUserKey", "UpdateLevel3Param",
         [] { return UpdateLevel3Param::paramWithUserKey("k1", "u1", "r1", 400, 200, 1.5, "Mate", true); },
         base({{"userKey", "k1"},
               {"userId", "u1"},
               {"roleId", "r1"},
               {"obtain", i64(400)},
               {"obtainBy", i64(200)},
               {"tempScore", 1.5},
               {"relation", "Mate"},
               {"level_3", true}})},
        {"LastestScoreParam_paramWithUserId", "LastestScoreParam",
         [] { return LastestScoreParam::paramWithUserId("u1", "k1"); }, base({{"userId", "u1"}, {"userKey", "k1"}})},
        {"GetOtherUserIntimacyListParam_paramWithOtherUserId", "GetOtherUserIntimacyListParam",
         [] { return GetOtherUserIntimacyListParam::paramWithOtherUserId("u2", 0); }, paged({{"otherUserId", "u2"}})},
        {"SearchTitleParam_paramWithTitle", "SearchTitleParam", [] { return SearchTitleParam::paramWithTitle("Ro"); },
         base({{"searchTitle", "Ro"}})},
        {"SearchQuestionParam_paramWithTitle", "SearchQuestionParam",
         [] { return SearchQuestionParam::paramWithTitle("Role", "Why"); },
         base({{"title", "Role"}, {"question", "Why"}})},
        {"NewsDetailParam_paramWithNewsId", "NewsDetailParam", [] { return NewsDetailParam::paramWithNewsId("n1"); },
         base({{"newsid", "n1"}})},
        {"NewsRoleCorrelationQuestionListParam_paramWithNewsId", "NewsRoleCorrelationQuestionListParam",
         [] { return NewsRoleCorrelationQuestionListParam::paramWithNewsId("n1", "Role"); },
         base({{"newsid", "n1"}, {"rolename", "Role"}})},
        {"RecommendAttentionVirtualRoleListParam_paramWithUserId", "RecommendAttentionVirtualRoleListParam",
         [] { return RecommendAttentionVirtualRoleListParam::paramWithUserId("u1", 50); },
         paged({{"userId", "u1"}, {"str_size", i64(50)}})},
        {"GetCosplayerListByRoleParam_paramWithRoleId", "GetCosplayerListByRoleParam",
         [] { return GetCosplayerListByRoleParam::paramWithRoleId("r1", "u1"); },
         base({{"roleId", "r1"}, {"userId", "u1"}})},
        {"GetCosplayRoleInfoListParam_paramWithRoleIds", "GetCosplayRoleInfoListParam",
         [] { return GetCosplayRoleInfoListParam::paramWithRoleIds(none, "Role", "u1"); },
         base({{"roleNames", "Role"}, {"userId", "u1"}})},
        {"GetUserListByRoleParam_paramWithRoleId", "GetUserListByRoleParam",
         [] { return GetUserListByRoleParam::paramWithRoleId("r1"); }, base({{"roleId", "r1"}})},
        {"GetCosplayRoleListByUserParam_paramWithUserId", "GetCosplayRoleListByUserParam",
         [] { return GetCosplayRoleListByUserParam::paramWithUserId("u1"); }, paged({{"userId", "u1"}})},
        {"GetCosplayRoleListByOtherUserParam_paramWithUserId", "GetCosplayRoleListByOtherUserParam",
         [] { return GetCosplayRoleListByOtherUserParam::paramWithUserId("u2"); }, paged({{"userId", "u2"}})},
        {"GetRoleListByTypeParam_paramWithUserId", "GetRoleListByTypeParam",
         [] { return GetRoleListByTypeParam::paramWithUserId("u1", "t1"); },
         paged({{"userId", "u1"}, {"roleTypeId", "t1"}})},
        {"GetUserListByRoleNameParam_paramWithUserId", "GetUserListByRoleNameParam",
         [] { return GetUserListByRoleNameParam::paramWithUserId("u1", "Role", 10); },
         page(1, {{"userId", "u1"}, {"roleName", "Role"}, {"str_size", i64(10)}})},
        {"GetRoleListByAnswerPageParam_paramWithUserId", "GetRoleListByAnswerPageParam",
         [] { return GetRoleListByAnswerPageParam::paramWithUserId("u1", "Role"); },
         base({{"userid", "u1"}, {"title", "Role"}})},
    };
    return table;
}

// The suite is parameterized over rows(), and each row becomes a separate instance named by the
// generator below.
class RequestRecordTest : public ::testing::TestWithParam<Row> {};

// The record is built inside the test, then its schema class and its complete set of form fields
// (keys, values and types) are checked, both sides turned into describe lines.
TEST_P(RequestRecordTest, SendsExactlyItsFormFields) {
    const Row& row = GetParam();
    const auto record = row.build();
    // A null record stops this instance before it is dereferenced.
    ASSERT_TRUE(record);
    // The class check catches a factory that returns a different record class sending the same
    // fields, which the form comparison alone would miss.
    EXPECT_STREQ(record->schema().className(), row.recordClass);
    // The forms are compared as a whole, so an unexpected extra field fails just as a missing one
    // or one of the wrong type does.
    EXPECT_EQ(describe(RecordMapper::formFields(*record)), describe(row.expected));
}

// The generator names each instance after its row's name. gtest requires those names to be unique
// and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Factories, RequestRecordTest, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // The generator must return a std::string, and the row holds a plain
                             // C string.
                             return std::string(info.param.name);
                         });

// Inviting users costs the asker 4 points each, carried in scoreCount next to
// the comma-joined ids, alike for the question save and the invitation.
TEST(InvitedUsers, SetIdsAndTheirCostTogether) {
    // The two records are reused across cases, so each setInvitedUsers call must replace the ids
    // and cost left by the previous call rather than add to them.
    QuestionSaveParam save;
    InviteReplayParam invite;
    // Each case gives the ids passed, then the expected inviteIds text and scoreCount.
    const std::vector<std::pair<QStringList, std::pair<QString, qint64>>> cases = {
        {{"u2", "u3", "u4"}, {"u2,u3,u4", 12}},
        {{"u2"}, {"u2", 4}},
        {{}, {"", 0}},
    };
    for (const auto& [ids, want] : cases) {
        save.setInvitedUsers(ids);
        invite.setInvitedUsers(ids);
        // Both records are read through a BaseParam pointer, and formFields must still find each
        // record's own fields.
        for (const BaseParam* p :
             {static_cast<const BaseParam*>(&save), static_cast<const BaseParam*>(&invite)}) {
            const Fields fields = RecordMapper::formFields(*p);
            // inviteIds is sent even for an empty list, as an empty string, so its presence is
            // asserted before its value.
            ASSERT_TRUE(fields.contains("inviteIds"));
            // The values are converted to std::string so gtest prints them on failure.
            EXPECT_EQ(fields.value("inviteIds").toString().toStdString(), want.first.toStdString());
            // The cost is 4 points per id: three ids give 12, one gives 4, and none gives 0.
            EXPECT_EQ(fields.value("scoreCount").toLongLong(), want.second);
        }
    }
}

// The picture's local path stays on the record for the upload and is never a
// form field, not even through the operation without a picture.
TEST(QuestionSave, KeepsThePicturePathOffTheForm) {
    // Only the picture path is passed, as the ninth argument, with every other optional string
    // null, so no other field could carry it.
    const auto p =
        QuestionSaveParam::paramWithTitle("Role", "Why?", "u1", false, none, none, none, none, "/a/b.jpg");
    EXPECT_EQ(p->filePath, "/a/b.jpg");
    // The record holds filePath, yet formFields must leave it out.
    EXPECT_FALSE(RecordMapper::formFields(*p).contains("filePath"));
    // toJson is checked as well, so the path appears in neither the form nor the JSON made from
    // the record.
    EXPECT_FALSE(RecordMapper::toJson(*p).contains("filePath"));
}

}  // namespace

// Register and login records send the password as a form field, yet toJson leaves it out while
// keeping other fields such as userEmail.
TEST(RequestRecords, PasswordsTravelInTheBodyButNeverInJson) {
    const auto reg = RegisterUnitUserParam::paramWithUserName("n", "e@x", "pw&1");
    const auto login = UnitUserLoginParam::paramWithUserEmail("e@x", "pw&1");
    // Both records are read through Record pointers, the type formFields and toJson take.
    for (const Record* r : {static_cast<const Record*>(reg.get()), static_cast<const Record*>(login.get())}) {
        // The form holds the password as passed, ampersand included.
        EXPECT_EQ(RecordMapper::formFields(*r).value("password").toString(), "pw&1");
        const QJsonObject json = RecordMapper::toJson(*r);
        EXPECT_FALSE(json.contains("password"));
        // userEmail being present shows the JSON is not simply empty, so the missing password is a
        // real omission.
        EXPECT_EQ(json.value("userEmail").toString(), "e@x");
    }
}
