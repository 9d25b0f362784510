// Every fixture of the sample server, answered through its router and decoded
// through the app's own reply records.
#include "api/client/APITools.h"
#include "api/records/AdvertiseModel.h"
#include "api/records/AnswerModel.h"
#include "api/records/ApproveLetterGroupModel.h"
#include "api/records/ApproveLetterModel.h"
#include "api/records/AttentionUserModel.h"
#include "api/records/CosplayRoleModel.h"
#include "api/records/FeedbackModel.h"
#include "api/records/FriendInfoModel.h"
#include "api/records/HonorModel.h"
#include "api/records/InvitationModel.h"
#include "api/records/InvitationUserModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/PraiseInfoModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommentQuestionModel.h"
#include "api/records/RecommondInfoModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/UserAnswerToUserModel.h"
#include "api/records/UserInfoModel.h"
#include "api/records/UserRankModel.h"
#include "api/records/VirtualRoleModel.h"
#include "api/records/VirtualRoleRankModel.h"
#include "api/replies/AnswerToMeResult.h"
#include "api/replies/InvitationListResult.h"
#include "api/replies/MineAttentionInfoResult.h"
#include "api/replies/PraiseListResult.h"
#include "api/replies/UserRankResult.h"
#include "api/replies/VirtualRoleListResult.h"
#include "api/replies/VirtualRoleRankResult.h"
#include "api/replies/VirtualRoleRankingResult.h"

#include "api/records/AuditModel.h"
#include "api/records/CosplayerModel.h"
#include "api/records/DynamicModel.h"
#include "api/records/ImpressionModel.h"
#include "api/records/IntimacyGroupModel.h"
#include "api/records/IntimacyModel.h"
#include "api/records/NewsCorrelationQuestionModel.h"
#include "api/records/NewsModel.h"
#include "api/records/PropertyModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/SystemMessageModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/records/VirtualRoleMoreInfo.h"
#include "api/replies/AddVirtualRoleResult.h"
#include "api/replies/AdminListResult.h"
#include "api/replies/AnswerListResult.h"
#include "api/replies/ApproveLetterListByUserResult.h"
#include "api/replies/AttentionUserListResult.h"
#include "api/replies/AttentionUserResult.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/replies/AuditListResult.h"
#include "api/replies/ErrorPhotoResult.h"
#include "api/replies/FeedbackAddResult.h"
#include "api/replies/FeedbackListResult.h"
#include "api/replies/GetAttentionOtherUserQuestionListResult.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/GetCosplayRoleInfoListResult.h"
#include "api/replies/GetCosplayRoleListByOtherUserResult.h"
#include "api/replies/GetCosplayRoleListByUserResult.h"
#include "api/replies/GetOtherQuestionListResult.h"
#include "api/replies/GetOtherUserHonorListResult.h"
#include "api/replies/GetOtherUserInfoCount.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "api/replies/GetOtherUserIntimacyListResult.h"
#include "api/replies/GetQuestionGoodCountByUserResult.h"
#include "api/replies/GetRoleListByAnswerPageResult.h"
#include "api/replies/GetRoleListByTypeResult.h"
#include "api/replies/GetRongcloudTokenResult.h"
#include "api/replies/GetSystemMessageListResult.h"
#include "api/replies/GetUserInfoResult.h"
#include "api/replies/GetUserListByRoleNameResult.h"
#include "api/replies/GetUserListByRoleResult.h"
#include "api/replies/GetVirtualRoleIconAndBadgeResult.h"
#include "api/replies/GetVirtualRoleResult.h"
#include "api/replies/ImpressionSaveResult.h"
#include "api/replies/IntimacyListResult.h"
#include "api/replies/InviteReplayListResult.h"
#include "api/replies/LastestScoreResult.h"
#include "api/replies/LoginApprovResult.h"
#include "api/replies/LogoutDynamicListResult.h"
#include "api/replies/MessageResult.h"
#include "api/replies/MineAnswerResult.h"
#include "api/replies/MyHonorListResult.h"
#include "api/replies/NewsDetailResult.h"
#include "api/replies/NewsListResult.h"
#include "api/replies/NewsRoleCorrelationQuestionListResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/QuestionCategoryListResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/QuestionGoodListResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/replies/QuestionSaveResult.h"
#include "api/replies/RecommendAttentionVirtualRoleListResult.h"
#include "api/replies/RoleTypeListResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/replies/SaveXiLiResult.h"
#include "api/replies/SearchFriendResult.h"
#include "api/replies/SearchQuestionResult.h"
#include "api/replies/SearchTitleResult.h"
#include "api/replies/ShareHonorResult.h"
#include "api/replies/SignByOneClickResult.h"
#include "api/replies/SysResponse.h"
#include "api/replies/ThirdPartyLoginResult.h"
#include "api/replies/TopQuestionListResult.h"
#include "api/replies/TopRecommentQuestionListResult.h"
#include "api/replies/UpdateLevelResult.h"
#include "api/replies/UpdateUserNameResult.h"
#include "sample/server/SampleRouter.h"
#include "tests/sample/SamplePost.h"

#include <gtest/gtest.h>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUrlQuery>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace {

// The host string handed to every router.answer call and later compared against or stripped from
// URLs. Answers here come straight from router.answer, so nothing in this file connects to it.
const QString kSampleHost = QStringLiteral("http://127.0.0.1:9");

// Directory of the sample data files, fixed at build time by the ZEPH_SAMPLE_FIXTURES_DIR
// definition.
QString sampleFixtures() {
    return QStringLiteral(ZEPH_SAMPLE_FIXTURES_DIR);
}

// Finds the named operation's result schema by a linear scan of APITools::operations(), comparing
// C strings. An unknown name records a non-fatal failure and falls back to MessageResult's schema,
// so the caller can still decode something and the test goes on to report the rest.
const RecordSchema& schemaOfOperation(const char* name) {
    for (const auto& op : APITools::operations())
        if (qstrcmp(op.name, name) == 0) return op.resultClass();
    ADD_FAILURE() << "no operation " << name;
    return MessageResult::staticSchema();
}

// Same scan, returning the operation's path without a leading slash; callers prepend one. An
// unknown name gives an empty string and records nothing itself. decodeAnswer calls
// schemaOfOperation with the same name, and that call reports the failure.
const char* pathOfOperation(const char* name) {
    for (const auto& op : APITools::operations())
        if (qstrcmp(op.name, name) == 0) return op.path;
    return "";
}

// One request and its judge. operation names an entry of APITools::operations(), form holds the
// posted fields, and check returns an empty string on success or a short reason otherwise. The
// same operation may appear in several cases with different forms.
struct SampleCase {
    const char* operation;
    QMap<QString, QString> form;
    // Empty when the decoded reply has what the screens need, else what is missing.
    std::function<QString(const Record&)> check;
};

// Adapts a typed predicate to SampleCase::check. The record is downcast with dynamic_cast. A
// mismatch reports "wrong class", which means the operation's schema built another result type. A
// false predicate reports the `what` text.
template <class T>
std::function<QString(const Record&)> sampleCheck(std::function<bool(const T&)> ok, const char* what) {
    // The predicate and text are captured by value, so the returned function outlives this call
    // and the table that holds it.
    return [ok, what](const Record& r) -> QString {
        const T* t = dynamic_cast<const T*>(&r);
        if (!t) return QStringLiteral("wrong class");
        return ok(*t) ? QString() : QString::fromLatin1(what);
    };
}

// Builds the table that EveryRouteDecodesThroughItsReplyRecord walks. Each predicate pins counts
// and shapes the sample data must have, so editing a data file means updating the matching numbers
// here.
std::vector<SampleCase> sampleCases() {
    using M = QMap<QString, QString>;
    // All cases run in this order against one router, and later tests show the router keeps posted
    // changes for the next request. The deleting cases name ids that do not exist, so their
    // success removes nothing a later case counts.
    return {
        {"LoginApprovWithParam",
         {},
         sampleCheck<LoginApprovResult>([](auto& r) { return r.isOpenAuthentic; }, "switch off")},
        {"adminListWithParam",
         {},
         sampleCheck<AdminListResult>([](auto& r) { return r.key.split(',').size() == 2; }, "two ids")},
        {"ThirdPartyLoginWithParam", M{{"source", "2"}, {"userKey", "k"}},
         sampleCheck<ThirdPartyLoginResult>(
             [](auto& r) { return !r.userid.isEmpty() && r.icon_url.startsWith(kSampleHost); }, "user")},
        {"AnswerMergerWithParam", {}, sampleCheck<MessageResult>([](auto&) { return true; }, "")},
        {"QuestionMergerWithParam", {}, sampleCheck<MessageResult>([](auto&) { return true; }, "")},
        {"GetRongcloudTokenWithParam",
         {},
         sampleCheck<GetRongcloudTokenResult>([](auto& r) { return !r.rongcloudToken.isEmpty(); }, "token")},
        {"AttentionVirtualRoleWithParam", M{{"state", "true"}, {"virtualroleid", "1001"}},
         sampleCheck<AttentionVirtualRoleResult>(
             [](auto& r) { return r.earnedHonor() && !r.earnedHonor()->rolename.isEmpty(); }, "honor popup")},
        {"AttentionVirtualRoleWithParam", M{{"state", "false"}, {"virtualroleid", "1001"}},
         sampleCheck<AttentionVirtualRoleResult>([](auto& r) { return !r.popup && !r.earnedHonor(); },
                                                 "no popup")},
        {"AddVirtualRoleWithParam",
         {},
         sampleCheck<AddVirtualRoleResult>([](auto& r) { return r.earnedHonor() != nullptr; },
                                           "honor popup")},
        {"AttentionUserWithParam", M{{"state", "true"}},
         sampleCheck<AttentionUserResult>([](auto&) { return true; }, "")},
        {"SearchFriendWithParam", M{{"attentionName", "橘子"}},
         sampleCheck<SearchFriendResult>(
             [](auto& r) { return r.data.size() == 1 && r.data[0]->userName == QStringLiteral("夏日橘子"); },
             "one friend")},
        {"GetTheUserInfoWithParam", M{{"userid", "2001"}},
         sampleCheck<GetUserInfoResult>(
             [](auto& r) {
                 // The profile needs both its count block and user info with a name, plus two or
                 // more data entries for the banners its label names.
                 return r.count && r.userInfo && !r.userInfo->user_name.isEmpty() && r.data.size() >= 2;
             },
             "profile and banners")},
        {"RoleTypeListWithParam",
         {},
         sampleCheck<RoleTypeListResult>(
             [](auto& r) {
                 // Across every group, counts the role types that carry properties and those
                 // marked recommended, and tracks the size of the largest group.
                 int types = 0, recommended = 0;
                 qsizetype largest = 0;
                 for (const auto& c : r.data) {
                     largest = std::max(largest, c->contentList.size());
                     for (const auto& t : c->contentList) {
                         types += t->propertyList.isEmpty() ? 0 : 1;
                         recommended += t->recommend ? 1 : 0;
                     }
                 }
                 // Exactly eight types with properties, at least eight recommended, and at least
                 // one group of thirty or more.
                 return types == 8 && recommended >= 8 && largest >= 30;
             },
             "eight types with properties, eight recommended, a group of thirty")},
        {"QuestionListWithParam", M{{"str_num", "1"}, {"str_size", "20"}},
         sampleCheck<QuestionListResult>(
             [](auto& r) {
                 // A page of 20 out of 110 questions gives 6 pages, since 110 / 20 rounds up to 6.
                 // The first question must also carry its roles.
                 return r.questions().size() == 20 && r.page && r.page->count == 6 &&
                        !r.questions()[0]->roles().isEmpty();
             },
             "a page of questions")},
        // The first role type's latest questions run to a third page, some unanswered.
        {"QuestionListWithParam", M{{"searchQuestionType", "1"}, {"str_num", "1"}},
         sampleCheck<QuestionListResult>(
             [](auto& r) {
                 // Without str_size the page size defaults to 30, as the paging test shows. 63
                 // rows then make 3 pages of 30, 30 and 3.
                 return r.questions().size() == 30 && r.page && r.page->count == 3 && r.page->rowCount == 63;
             },
             "a first page of three")},
        {"QuestionListWithParam", M{{"searchQuestionType", "1"}, {"str_num", "3"}},
         sampleCheck<QuestionListResult>(
             [](auto& r) {
                 // Every row on this page must be of type 1. A replyNumber of 0 marks an
                 // unanswered question.
                 int unanswered = 0;
                 for (const auto& q : r.questions()) {
                     if (q->questionType != QLatin1String("1")) return false;
                     unanswered += q->replyNumber().toInt64() == 0 ? 1 : 0;
                 }
                 // 63 rows at 30 a page leave 3 rows for page 3, and exactly one of them is
                 // unanswered.
                 return r.questions().size() == 3 && r.page && r.page->num == 3 && unanswered == 1;
             },
             "the last page, one of its questions unanswered")},
        {"topRecommentQuestionListWithParam", M{{"str_num", "1"}, {"str_size", "150"}},
         sampleCheck<TopRecommentQuestionListResult>(
             [](auto& r) { return r.data.size() == 40 && r.data[0]->answerObj; }, "recommended questions")},
        {"topQuestionListWithParam", M{{"roleTypeId", "2"}, {"str_num", "1"}, {"str_size", "20"}},
         sampleCheck<TopQuestionListResult>(
             [](auto& r) {
                 // An empty list or a missing page fails before the loop, so an empty reply cannot
                 // pass the type check with nothing to check.
                 if (r.data.isEmpty() || !r.page) return false;
                 for (const auto& q : r.data)
                     if (q->questionType != QLatin1String("2")) return false;
                 return true;
             },
             "top questions of type 2")},
        {"recommendAttentionVirtualRoleListWithParam", M{{"userId", "2001"}, {"str_size", "50"}},
         sampleCheck<RecommendAttentionVirtualRoleListResult>([](auto& r) { return r.list.size() == 12; },
                                                              "the role pool")},
        {"saveXiLiWithParam", M{{"aid", "40002"}},
         sampleCheck<SaveXiLiResult>([](auto& r) { return r.success(); }, "a praise")},
        {"LogoutDynamicListWithParam",
         {},
         sampleCheck<LogoutDynamicListResult>([](auto& r) { return r.roles().size() == 24; }, "roles")},
        {"LoginDynamicListWithParam", M{{"userid", "2001"}},
         sampleCheck<LoginDynamicListResult>([](auto& r) { return !r.dynamics().isEmpty(); }, "dynamics")},
        {"GetAttentionOtherUserQuestionListWithParam", M{{"userId", "2001"}},
         sampleCheck<GetAttentionOtherUserQuestionListResult>(
             [](auto& r) {
                 // Requires 30 rows, each marked focus. At least one row's answerGroup text must
                 // contain "#$#", standing for the answers in the label.
                 const auto items = r.dynamics();
                 if (items.size() != 30) return false;
                 bool answers = false;
                 for (const auto& d : items) {
                     if (!d->focus) return false;
                     answers = answers || d->answerGroup.contains(QStringLiteral("#$#"));
                 }
                 return answers;
             },
             "followed users' questions and answers")},
        {"QuestionDetailWithParam", M{{"qid", "3001"}},
         sampleCheck<QuestionDetailResult>(
             [](auto& r) {
                 // The question plus non-empty answer, answerNew, answerAttention and recommend
                 // lists: every block of the detail page is filled.
                 return r.question && !r.answer.isEmpty() && !r.answerNew.isEmpty() &&
                        !r.answerAttention.isEmpty() && !r.recommend.isEmpty();
             },
             "question with answers")},
        {"QuestionDetailWithParam", M{{"qid", "3102"}},
         sampleCheck<QuestionDetailResult>(
             [](auto& r) {
                 // Records the reply count of each new answer in order, to compare with {3, 4, 20}
                 // below.
                 QList<qsizetype> replies;
                 for (const auto& a : r.answerNew) replies << a->answerSecondaryVos.size();
                 // Counts pinned answers in the answer list; exactly one is expected.
                 int pinned = 0;
                 for (const auto& a : r.answer) pinned += a->isTop ? 1 : 0;
                 // Each answer in one group: the page shows none twice.
                 QSet<QString> ids;
                 // Pointers to the three lists let one loop walk them all. Their ids go into one
                 // set, which is then compared with the summed list sizes.
                 for (const auto* group : {&r.answerNew, &r.answerAttention, &r.answer})
                     for (const auto& a : *group) ids.insert(a->mainId);
                 // Sizes summing to 15 while the id set also holds 15 rules out any answer listed
                 // twice. The reply counts must be 3, 4 and 20 in that order, one answer pinned,
                 // the question tied to a news item, and the info block holding three
                 // recommendations and an advertisement with an https link.
                 return r.answerNew.size() + r.answerAttention.size() + r.answer.size() == 15 &&
                        ids.size() == 15 && replies == QList<qsizetype>({3, 4, 20}) && pinned == 1 &&
                        r.question && !r.question->newsid.isEmpty() && r.info &&
                        r.info->recommend.size() == 3 && r.info->advertise &&
                        r.info->advertise->web_link.startsWith(QStringLiteral("https://"));
             },
             "every shape of the question page")},
        {"QuestionDetailWithParam", M{{"qid", "3105"}},
         sampleCheck<QuestionDetailResult>(
             [](auto& r) {
                 // Question 3105 must echo its own id, have new answers, and carry the exact
                 // presentTime and failureTime strings, the pair its label ties to a banned user.
                 return r.question && r.question->id == QStringLiteral("3105") && !r.answerNew.isEmpty() &&
                        r.presentTime == QStringLiteral("2026-12-12 12:00:00") &&
                        r.failureTime == QStringLiteral("2026-12-12 14:30:10");
             },
             "a page that finds the user banned")},
        {"AddAnswerBadWithParam", M{{"answerId", "40002"}, {"operUserId", "2002"}, {"userId", "2001"}},
         sampleCheck<MessageResult>([](auto& r) { return r.success(); }, "a boring mark")},
        {"AddQuestionBadWithParam", M{{"questionId", "3102"}, {"operUserId", "2002"}, {"userId", "2001"}},
         sampleCheck<MessageResult>([](auto& r) { return r.success(); }, "a boring question")},
        {"errorPhotoWithParam", M{{"answerId", "40002"}, {"virtualroleid", "1001"}, {"rolename", "路飞"}},
         sampleCheck<ErrorPhotoResult>([](auto& r) { return r.success(); }, "a wrong head image")},
        {"answerStickWithParam", M{{"answerid", "40002"}},
         sampleCheck<MessageResult>([](auto& r) { return r.success(); }, "a pin")},
        {"AnswerDeleteWithParam", M{{"userid", "2001"}, {"qid", "3103"}, {"aid", "no-such-answer"}},
         sampleCheck<MessageResult>([](auto& r) { return r.success(); }, "a deleted answer")},
        {"QuestionDeleteWithParam", M{{"userId", "2001"}, {"questionId", "no-such-question"}},
         sampleCheck<MessageResult>([](auto& r) { return r.success(); }, "a deleted question")},
        {"ShareHonorWithParam", M{{"userid", "2001"}, {"virtualrole", "无名之辈"}},
         sampleCheck<ShareHonorResult>([](auto& r) { return r.success() && !r.popup; },
                                       "a share without the popup")},
        {"ShareHonorWithParam", M{{"userid", "2001"}, {"virtualrole", "星野小葵"}},
         sampleCheck<ShareHonorResult>([](auto& r) { return r.earnedHonor() && !r.data->role_id.isEmpty(); },
                                       "a share with the popup")},
        {"GetVirtualRoleIconAndBadgeWithParam", M{{"virtualrole", "药师小苓"}},
         sampleCheck<GetVirtualRoleIconAndBadgeResult>(
             [](auto& r) { return r.data && r.data->photoUrl().endsWith(QLatin1String("/role_1008.png")); },
             "the role's own icon")},
        {"AnswerListWithParam", M{{"qid", "3002"}},
         sampleCheck<AnswerListResult>(
             [](auto& r) {
                 // Three flags, each needing only one row. main is a row for which isParent()
                 // holds. reply is a non-parent row naming the user it answers in hf_user_name.
                 // mention is any row whose text contains "@(".
                 bool main = false, reply = false, mention = false;
                 for (const auto& a : r.data) {
                     main = main || a->isParent();
                     reply = reply || (!a->isParent() && !a->hf_user_name.isEmpty());
                     mention = mention || a->answer.contains(QStringLiteral("@("));
                 }
                 return r.question && main && reply && mention && r.info;
             },
             "main answers, replies and a mention")},
        {"GetOtherUserInfoWithParam", M{{"otherUserId", "2003"}},
         sampleCheck<GetOtherUserInfoResult>(
             [](auto& r) {
                 // Another user's space needs user info, a count block with at least one honor, a
                 // question list and that list's page.
                 return r.userInfo && r.count && r.count->honorCount > 0 && !r.qList.isEmpty() && r.qpage;
             },
             "other user")},
        {"GetOtherUserInfoWithParam", M{{"otherUserId", "2010"}},
         sampleCheck<GetOtherUserInfoResult>(
             [](auto& r) {
                 // A relateCount above 9999 exercises large numbers. Of the two latest-reply
                 // questions, the first holds two answers, the second by user 2010 itself, and the
                 // other holds none.
                 return r.count && r.count->relateCount > 9999 && r.aList.size() == 2 &&
                        r.aList[0]->aList.size() == 2 &&
                        r.aList[0]->aList[1]->userid == QLatin1String("2010") && r.aList[1]->aList.isEmpty();
             },
             "other user with large counts, two answers of their own and none")},
        {"approveLetterListByUserWithParam", M{{"userId", "2001"}, {"str_num", "1"}},
         sampleCheck<ApproveLetterListByUserResult>(
             [](auto& r) {
                 // Collects activeType from every letter of every day group. A null roleId marks a
                 // letter that arrived without its role.
                 QSet<quint64> kinds;
                 bool missingRole = false;
                 for (const auto& g : r.list)
                     for (const auto& l : g->approveList) {
                         kinds.insert(l->activeType);
                         missingRole = missingRole || l->roleId.isNull();
                     }
                 // QSet equality is exact: kinds 1 to 4 must all appear and no other value may.
                 // The page also needs at least three day groups and a letter missing its role.
                 return r.list.size() >= 3 && kinds == QSet<quint64>{1, 2, 3, 4} && missingRole;
             },
             "approval letters of every kind, one of an unknown kind and one without its role")},
        {"QuestionCategoryListWithParam",
         {},
         sampleCheck<QuestionCategoryListResult>(
             [](auto& r) { return r.data.size() == 6 && !r.data[0]->category.isEmpty(); }, "categories")},
        {"getUserListByRoleNameWithParam", M{{"roleName", "路飞"}, {"str_num", "1"}, {"str_size", "10"}},
         sampleCheck<GetUserListByRoleNameResult>(
             [](auto& r) {
                 // Counts cosplayers whose userid is empty. Exactly one such row among the ten,
                 // and a score of 18, are expected.
                 int idless = 0;
                 for (const auto& c : r.data) idless += c->userid.isEmpty() ? 1 : 0;
                 return r.score == 18 && r.data.size() == 10 && idless == 1;
             },
             "ten cosplayers, one without an id, and the points")},
        {"QuestionSaveWithParam", M{{"title", "路飞"}, {"question", "你最想吃什么肉？"}, {"property", "1"}},
         sampleCheck<QuestionSaveResult>(
             [](auto& r) {
                 // A save without a picture returns the new question id, a count of 10 and three
                 // named users to invite.
                 return !r.questionid.isEmpty() && r.count == 10 && r.recommendList.size() == 3 &&
                        !r.recommendList[0]->name.isEmpty();
             },
             "a save without a picture, with three users to invite")},
        {"InviteReplayWithParam", M{{"questionId", "3001"}, {"inviteIds", "2001,2002"}, {"scoreCount", "8"}},
         sampleCheck<MessageResult>([](auto&) { return true; }, "")},
        {"MyHonorListWithParam", M{{"user_id", "2001"}, {"str_num", "1"}, {"str_size", "10"}},
         sampleCheck<MyHonorListResult>(
             [](auto& r) {
                 // Page 1 holds ten honors out of 8 pages, along with the honor and redBag blocks.
                 return r.data.size() == 10 && r.honor && r.redBag && r.page && r.page->count == 8;
             },
             "honors")},
        {"getCosplayRoleListByUserWithParam", M{{"userId", "2001"}, {"str_num", "2"}},
         sampleCheck<GetCosplayRoleListByUserResult>(
             [](auto& r) { return r.data.size() == 6 && r.page && r.page->count == 2; }, "second page")},
        {"getCosplayRoleListByOtherUserWithParam", M{{"userId", "2003"}, {"str_num", "1"}},
         sampleCheck<GetCosplayRoleListByOtherUserResult>(
             [](auto& r) { return !r.data.isEmpty() && !r.data.first()->rolename.isEmpty(); }, "roles")},
        {"getCosplayRoleListByOtherUserWithParam", M{{"userId", "2009"}, {"str_num", "1"}},
         sampleCheck<GetCosplayRoleListByOtherUserResult>([](auto& r) { return r.data.isEmpty(); },
                                                          "no roles")},
        {"getRoleListByTypeWithParam", M{{"userId", "2001"}, {"roleTypeId", "5"}, {"str_num", "3"}},
         sampleCheck<GetRoleListByTypeResult>(
             [](auto& r) {
                 // Roles with an empty role_type_names count as uncategorised. Page 3 of 3 for
                 // type 5 holds 15 roles, and roleType must name type 5.
                 int uncategorised = 0;
                 for (const auto& role : r.data) uncategorised += role->role_type_names.isEmpty() ? 1 : 0;
                 return r.data.size() == 15 && r.page && r.page->count == 3 && r.roleType &&
                        r.roleType->id() == "5" && uncategorised > 0;
             },
             "the last of three pages of a type, some roles without categories")},
        {"getRoleListByTypeWithParam", M{{"userId", "2001"}, {"roleTypeId", "1"}, {"str_num", "1"}},
         sampleCheck<GetRoleListByTypeResult>(
             [](auto& r) {
                 // Type 1 fits on a single page of 6 roles, and roleType carries the type's name.
                 return r.data.size() == 6 && r.roleType &&
                        r.roleType->roleTypeName == QStringLiteral("动漫");
             },
             "a type of one page")},
        {"getRoleListByTypeWithParam", M{{"userId", "2001"}, {"roleTypeId", "7"}, {"str_num", "1"}},
         sampleCheck<GetRoleListByTypeResult>([](auto& r) { return r.data.isEmpty(); }, "an empty type")},
        {"DeleteHonorWithParam", M{{"userId", "2009"}, {"userKey", "k"}, {"ids", ""}},
         sampleCheck<IntimacyListResult>([](auto&) { return true; }, "")},
        {"getRoleListByTypeWithParam", M{{"userId", "2001"}, {"roleTypeId", "9"}, {"str_num", "1"}},
         sampleCheck<GetRoleListByTypeResult>([](auto& r) { return !r.data.isEmpty() && !r.roleType; },
                                              "a reply without its type")},
        {"GetOtherQuestionListWithParam", M{{"userid", "2010"}, {"flag", "1"}, {"str_num", "1"}},
         sampleCheck<GetOtherQuestionListResult>(
             [](auto& r) {
                 // Maps each question to 0 if under review, else -1 if rejected, else 1.
                 // isUnderReview is tested first, so a row flagged both ways counts as 0. Three
                 // distinct values mean all three states appear.
                 QSet<qint64> states;
                 for (const auto& q : r.data)
                     states.insert(q->isUnderReview() ? 0 : q->isRejected() ? -1 : 1);
                 // 30 rows on page 1 of 3, which means more than 60 questions for user 2010.
                 return r.data.size() == 30 && states.size() == 3 && r.page && r.page->count == 3;
             },
             "three states, three pages")},
        {"GetOtherQuestionListWithParam", M{{"userid", "2010"}, {"flag", "1"}, {"str_num", "3"}},
         sampleCheck<GetOtherQuestionListResult>([](auto& r) { return r.data.size() == 15; }, "last page")},
        {"GetOtherQuestionListWithParam", M{{"userid", "2004"}, {"flag", "1"}, {"str_num", "1"}},
         sampleCheck<GetOtherQuestionListResult>(
             [](auto& r) { return !r.data.isEmpty() && r.data.size() < 30; }, "one page")},
        {"AnswerToMeWithParam", M{{"userId", "2001"}, {"str_num", "1"}, {"marking", "0"}},
         sampleCheck<AnswerToMeResult>(
             [](auto& r) {
                 // A parentId other than "0" marks a reply. The page must mix both kinds, with
                 // between 1 and 29 replies among 30 rows.
                 int replies = 0;
                 for (const auto& a : r.data) replies += a->parentId != QStringLiteral("0") ? 1 : 0;
                 return r.data.size() == 30 && replies > 0 && replies < 30 && r.page && r.page->count == 2;
             },
             "main answers and replies, two pages")},
        {"AnswerToMeWithParam", M{{"userId", "2001"}, {"str_num", "2"}},
         sampleCheck<AnswerToMeResult>([](auto& r) { return r.data.size() == 15; }, "last page")},
        {"AnswerToMeWithParam",
         M{{"userId", "2001"}, {"startTime", "2026-11-11"}, {"terminalTime", "2026-11-15"}},
         sampleCheck<AnswerToMeResult>(
             [](auto& r) {
                 // The first ten characters of createTime are its date. Plain string comparison
                 // orders zero-padded year-month-day dates correctly, so the range from startTime
                 // to terminalTime includes both end days.
                 for (const auto& a : r.data)
                     if (a->createTime.left(10) < QStringLiteral("2026-11-11") ||
                         a->createTime.left(10) > QStringLiteral("2026-11-15"))
                         return false;
                 // The filtered rows must number fewer than a page of 30, so the reply reports one
                 // page.
                 return !r.data.isEmpty() && r.data.size() < 30 && r.page && r.page->count == 1;
             },
             "only the days asked")},
        {"AnswerToMeWithParam", M{{"userId", "2005"}, {"str_num", "1"}},
         sampleCheck<AnswerToMeResult>([](auto& r) { return r.data.isEmpty(); }, "nothing for another user")},
        {"InviteReplayListWithParam", M{{"userId", "2001"}, {"str_num", "1"}},
         sampleCheck<InviteReplayListResult>(
             [](auto& r) {
                 // Same three-state mapping as above. Here 30 rows are on page 1 of 2.
                 QSet<qint64> states;
                 for (const auto& q : r.data)
                     states.insert(q->isUnderReview() ? 0 : q->isRejected() ? -1 : 1);
                 return r.data.size() == 30 && states.size() == 3 && r.page && r.page->count == 2;
             },
             "three states, two pages")},
        {"AuditListWithParam", M{{"categoryIds", ""}, {"str_num", "1"}},
         sampleCheck<AuditListResult>(
             [](auto& r) { return r.list.size() == 12 && !r.list.first()->question.isEmpty(); },
             "first cards")},
        {"AuditListWithParam", M{{"categoryIds", "1,2"}, {"str_num", "2"}},
         sampleCheck<AuditListResult>([](auto& r) { return r.list.size() == 5; }, "second cards")},
        {"AuditListWithParam", M{{"str_num", "3"}},
         sampleCheck<AuditListResult>([](auto& r) { return r.list.isEmpty(); }, "no more cards")},
        {"AuditWithParam", M{{"userid", "2001"}, {"questionId", "7100"}, {"view", "-1"}},
         sampleCheck<MessageResult>([](auto&) { return true; }, "")},
        {"AttentionUserListWithParam", M{{"userid", "2001"}, {"str_num", "3"}},
         sampleCheck<AttentionUserListResult>(
             [](auto& r) { return !r.data.isEmpty() && r.page && r.page->count == 3; },
             "third page of followed users")},
        {"AttentionUserListWithParam", M{{"userid", "2001"}, {"str_num", "1"}},
         sampleCheck<AttentionUserListResult>(
             [](auto& r) {
                 // attented marks a followed user who follows back. An empty fk_user_id marks the
                 // one row without an id.
                 int mutual = 0, idless = 0;
                 for (const auto& u : r.data) {
                     mutual += u->attented ? 1 : 0;
                     idless += u->fk_user_id.isEmpty() ? 1 : 0;
                 }
                 // Among 30 rows, both mutual and one-way follows must appear, and exactly one row
                 // may lack an id.
                 return r.data.size() == 30 && mutual > 0 && mutual < 30 && idless == 1;
             },
             "followed users, some following back, one without an id")},
        {"VirtualRoleListWithParam", M{{"userid", "2001"}, {"str_num", "1"}},
         sampleCheck<VirtualRoleListResult>(
             [](auto& r) {
                 // The one role counted by roleCount is recognised by rolenum() returning "17".
                 // Exactly one such row is expected.
                 int countOnly = 0;
                 for (const auto& role : r.data) countOnly += role->rolenum() == QStringLiteral("17") ? 1 : 0;
                 return r.data.size() == 30 && r.page && r.page->count == 2 && countOnly == 1;
             },
             "followed roles, one counted by roleCount")},
        {"VirtualRoleListWithParam", M{{"userid", "2001"}, {"str_num", "2"}},
         sampleCheck<VirtualRoleListResult>(
             [](auto& r) {
                 // Page 2 holds the last 6 of 36 followed roles (30 + 6). The last of them has an
                 // empty id, the first does not.
                 return r.data.size() == 6 && r.data.last()->id.isEmpty() && !r.data.first()->id.isEmpty();
             },
             "the second page of followed roles, the last without an id")},
        {"InvitationListWithParam", M{{"userid", "2001"}, {"str_num", "1"}},
         sampleCheck<InvitationListResult>(
             [](auto& r) {
                 // 30 fans on this page and 12 on the next make 42 across two pages. The first fan
                 // must have a name.
                 return r.data.size() == 30 && r.page && r.page->count == 2 &&
                        !r.data[0]->user_name.isEmpty();
             },
             "the first page of fans")},
        {"InvitationListWithParam", M{{"userid", "2001"}, {"str_num", "2"}},
         sampleCheck<InvitationListResult>([](auto& r) { return r.data.size() == 12; },
                                           "the second page of fans")},
        {"BatchCancelAttentionUserWithParam", M{{"userId", "2001"}, {"ids", "2002,2003"}},
         sampleCheck<MessageResult>([](auto&) { return true; }, "")},
        {"FeedbackListWithParam", M{{"onlykey", "NO-POSTS-YET"}},
         sampleCheck<FeedbackListResult>(
             [](auto& r) { return r.data.size() == 2 && r.data[0]->onlykey == "Service"; }, "staff notes")},
        {"FeedbackAddWithParam", M{{"onlykey", "SAMPLE-CASE-DEVICE"}, {"content", "【iOS】  好"}},
         sampleCheck<FeedbackAddResult>([](auto&) { return true; }, "")},
        {"UpdateUserNameWithParam", M{{"userid", "2001"}, {"username", "新昵称"}},
         sampleCheck<UpdateUserNameResult>([](auto&) { return true; }, "")},
        {"SettingMySpaceWithParam", M{{"userId", "2001"}, {"showQuestion", "1"}, {"showAnswer", "0"}},
         sampleCheck<MessageResult>([](auto&) { return true; }, "")},
        {"getCosplayRoleInfoListWithParam", M{{"roleNames", "星野小葵"}, {"userId", "2001"}},
         sampleCheck<GetCosplayRoleInfoListResult>(
             [](auto& r) {
                 // A lookup by name returns exactly that one role, with a positive canusecount.
                 return r.data.size() == 1 && r.data[0]->roleName() == QStringLiteral("星野小葵") &&
                        r.data[0]->canusecount > 0;
             },
             "one role by name")},
        {"getCosplayRoleInfoListWithParam", M{{"roleIds", "1002,1003,9999"}, {"roleNames", "a,b"}},
         sampleCheck<GetCosplayRoleInfoListResult>([](auto& r) { return r.data.size() == 2; },
                                                   "two roles by id")},
        {"getRoleListByAnswerPageWithParam", M{{"title", "星野小葵"}},
         sampleCheck<GetRoleListByAnswerPageResult>(
             [](auto& r) { return r.data.size() == 5 && !r.data[0]->roleName().isEmpty(); }, "five roles")},
        {"GetAttentionWithParam", M{{"attention_user", "2001"}, {"userid", "2002"}},
         sampleCheck<GetAttentionResult>(
             [](auto& r) { return r.id == QStringLiteral("2001") && !r.user_name.isEmpty(); }, "a user")},
        {"SaveAnswerWithParam", M{{"qid", "3001"}, {"parentid", "0"}, {"userName", "路人"}, {"answer", "好"}},
         sampleCheck<SaveAnswerResult>([](auto& r) { return !r.aid.isEmpty() && !r.earnedHonor(); },
                                       "an answer id, no popup")},
        {"SaveAnswerWithParam",
         M{{"qid", "3001"}, {"parentid", "0"}, {"userName", "星野小葵"}, {"answer", "好"}},
         sampleCheck<SaveAnswerResult>([](auto& r) { return !r.aid.isEmpty() && r.earnedHonor(); },
                                       "an answer id and the honour popup")},
        {"QuestionGoodListWithParam", M{{"categoryIds", "1,2"}, {"str_num", "2"}},
         sampleCheck<QuestionGoodListResult>(
             [](auto& r) {
                 // Page 2 of 2 for categories 1 and 2 holds 5 pictures, and the first carries its
                 // custom data.
                 return r.questionGood().size() == 5 && r.page && r.page->count == 2 &&
                        r.questionGood()[0]->customData();
             },
             "the second page of pictures")},
        {"getQuestionGoodListByUserWithParam", M{{"userId", "2001"}, {"str_num", "1"}},
         sampleCheck<QuestionGoodListResult>(
             [](auto& r) {
                 // Fails on an empty list, then on any picture whose user_id is not 2001.
                 if (r.questionGood().isEmpty()) return false;
                 for (const auto& g : r.questionGood())
                     if (g->user_id() != QLatin1String("2001")) return false;
                 return true;
             },
             "one user's pictures")},
        {"getQuestionGoodListByUserWithParam", M{{"userId", "2010"}, {"str_num", "1"}},
         sampleCheck<QuestionGoodListResult>([](auto& r) { return r.questionGood().isEmpty(); },
                                             "no pictures")},
        {"getQuestionGoodListByRoleWithParam", M{{"roleName", "星野小葵"}, {"str_num", "1"}},
         sampleCheck<QuestionGoodListResult>([](auto& r) { return r.questionGood().size() == 2; },
                                             "one role's pictures")},
        {"getQuestionGoodCountByUserWithParam", M{{"userId", "2001"}},
         sampleCheck<GetQuestionGoodCountByUserResult>([](auto& r) { return r.success() && r.data == 4; },
                                                       "a count")},
        {"getQuestionGoodCountByUserWithParam", M{{"userId", "2010"}},
         sampleCheck<GetQuestionGoodCountByUserResult>([](auto& r) { return r.success() && r.data == 0; },
                                                       "no count")},
        // The news list.
        {"newsListWithParam", M{{"str_num", "1"}},
         sampleCheck<NewsListResult>(
             [](auto& r) {
                 // Checks size and paging first: 30 rows on page 1 of 3. The checks after this
                 // assume a full page.
                 if (r.data.size() != 30 || !r.page || r.page->count != 3) return false;
                 // days lists each non-empty show_time in order of first appearance, so a day's
                 // index ranks it by when it began.
                 QStringList days;
                 for (const auto& n : r.data) {
                     // Every image URL must point into the pictures folder under a news_ name.
                     if (!n->image_one_url.contains(QLatin1String("/pictures/news_"))) return false;
                     if (!n->show_time.isEmpty() && !days.contains(n->show_time)) days << n->show_time;
                 }
                 // Interleaved: a day comes back after another began.
                 bool interleaved = false;
                 // A row whose day began before the previous row's day shows that a day came back
                 // after another started. For days A, B, A the indexes are 0, 1, 0, and the third
                 // row's 0 < 1 sets the flag. A row after an empty show_time compares against
                 // index -1, which no index is below.
                 for (qsizetype i = 1; i < r.data.size(); ++i)
                     if (!r.data[i]->show_time.isEmpty() &&
                         days.indexOf(r.data[i]->show_time) < days.indexOf(r.data[i - 1]->show_time))
                         interleaved = true;
                 // isNull rather than isEmpty: a show_time set to an empty string does not count.
                 // At least one row must have none at all.
                 return interleaved && std::any_of(r.data.begin(), r.data.end(),
                                                   [](const auto& n) { return n->show_time.isNull(); });
             },
             "a first page of news over interleaved days")},
        {"newsListWithParam", M{{"str_num", "3"}},
         sampleCheck<NewsListResult>([](auto& r) { return r.data.size() == 15; }, "the last page of news")},
        {"newsDetailWithParam", M{{"newsid", "news9001"}},
         sampleCheck<NewsDetailResult>(
             [](auto& r) {
                 // news9001 lists two new roles, four roles and four questions.
                 return r.data && r.data->newrolelist.size() == 2 && r.data->rolelist.size() == 4 &&
                        r.data->questionlist.size() == 4;
             },
             "a news item with two roles")},
        {"newsDetailWithParam", M{{"newsid", "news9002"}},
         sampleCheck<NewsDetailResult>([](auto& r) { return r.data && r.data->newrolelist.size() == 7; },
                                       "a news item with seven roles")},
        {"newsRoleCorrelationQuestionListWithParam", M{{"newsid", "news9001"}, {"rolename", "铁拳阿烈"}},
         sampleCheck<NewsRoleCorrelationQuestionListResult>(
             [](auto& r) {
                 // An empty list fails. Every question returned must have the searched role's name
                 // as its title.
                 if (r.data.isEmpty()) return false;
                 for (const auto& q : r.data)
                     if (q->title != QStringLiteral("铁拳阿烈")) return false;
                 return true;
             },
             "one role's questions about a news item")},
        // The search screen.
        {"HotSearchWithParam", M{},
         sampleCheck<SearchTitleResult>(
             [](auto& r) {
                 // Exactly 20 hot keys, none of them blank.
                 if (r.data.size() != 20) return false;
                 for (const auto& k : r.data)
                     if (k->hotKey.isEmpty()) return false;
                 return true;
             },
             "twenty hot keys")},
        // The earlier search screen: the roles whose names hold the text.
        {"SearchTitleWithParam", M{{"searchTitle", "星野"}},
         sampleCheck<SearchTitleResult>(
             [](auto& r) {
                 // The search matches by substring: every role name returned must contain the
                 // typed text, and an empty result fails.
                 if (r.data.isEmpty()) return false;
                 for (const auto& role : r.data)
                     if (!role->rolename().contains(QStringLiteral("星野"))) return false;
                 return true;
             },
             "the matching roles")},
        {"SearchTitleWithParam", M{{"searchTitle", "无此角色"}},
         sampleCheck<SearchTitleResult>([](auto& r) { return r.success() && r.data.isEmpty(); }, "none")},
        // The Mine tab: my questions in three pages and all review states, my
        // replies in two, system messages.
        {"MyQuestionListWithParam", M{{"userid", "2001"}, {"flag", "1"}, {"marking", "0"}, {"str_num", "1"}},
         sampleCheck<QuestionListResult>(
             [](auto& r) {
                 // One flag per review state. approved means neither under review nor rejected.
                 // All three must appear among the 30 rows of page 1 of 3.
                 bool review = false, rejected = false, approved = false;
                 for (const auto& q : r.questions()) {
                     review = review || q->isUnderReview();
                     rejected = rejected || q->isRejected();
                     approved = approved || (!q->isUnderReview() && !q->isRejected());
                 }
                 return r.questions().size() == 30 && r.page && r.page->count == 3 && review && rejected &&
                        approved;
             },
             "a page of my questions in every state")},
        {"MyQuestionListWithParam", M{{"userid", "2001"}, {"str_num", "3"}},
         sampleCheck<QuestionListResult>([](auto& r) { return r.questions().size() == 15; },
                                         "the last page")},
        // The participation menu's counts.
        {"MineAttentionInfoWithParam", M{{"userId", "2001"}},
         sampleCheck<MineAttentionInfoResult>(
             [](auto& r) { return r.lastCount == 3 && r.questionCount == 75 && r.answerCount == 60; },
             "new replies, questions and replies")},
        {"MineAnswerWithParam", M{{"userId", "2001"}, {"str_num", "2"}},
         sampleCheck<MineAnswerResult>(
             [](auto& r) {
                 // Page 2 of 2 holds 30 of 60 rows, and the first row names its question.
                 return r.data.size() == 30 && r.page && r.page->count == 2 && r.page->rowCount == 60 &&
                        !r.data[0]->questionId.isEmpty();
             },
             "the second and last page of my replies")},
        {"MineAnswerWithParam", M{{"userId", "2001"}, {"str_num", "3"}},
         sampleCheck<MineAnswerResult>(
             [](auto& r) { return r.data.isEmpty() && r.page && r.page->count == 2; },
             "an empty page past the last, saying so")},
        {"MineAnswerWithParam", M{{"userId", "2002"}, {"str_num", "1"}},
         sampleCheck<MineAnswerResult>(
             [](auto& r) { return r.data.isEmpty() && r.page && r.page->count == 0; },
             "another user's replies are their own")},
        {"GetSystemMessageListWithParam", M{{"userId", "2001"}, {"str_num", "1"}},
         sampleCheck<GetSystemMessageListResult>(
             [](auto& r) {
                 // Three messages: the first under 10 characters and the third over 60, so both
                 // short and long texts are decoded.
                 return r.data.size() == 3 && r.data[0]->content.size() < 10 &&
                        r.data[2]->content.size() > 60;
             },
             "short and long messages")},
        // Essence picture actions: publishing and deleting a picture.
        {"SaveQuestionGoodWithParam",
         M{{"questionId", "3001"},
           {"text", R"({"data":[{"mainId":"40001"}],"question":{"questionId":"3001"}})"}},
         sampleCheck<MessageResult>([](auto& r) { return r.success(); }, "not published")},
        {"deleteQuestionGoodWithParam", M{{"goodid", "g1"}},
         sampleCheck<MessageResult>([](auto& r) { return r.success(); }, "not deleted")},
        // The role page.
        {"GetVirtualRoleInfoWithParam", M{{"userid", "2001"}, {"vid", "1001"}},
         sampleCheck<GetVirtualRoleResult>(
             [](auto& r) {
                 // Role 1001 shows 14 impression labels, a score block with a relation, and a
                 // sign_num of 0.
                 return r.data && r.data->impression_labels.size() == 14 && r.data->sc &&
                        !r.data->sc->relation.isEmpty() && r.data->sign_num.toInt64() == 0;
             },
             "a role with three rows of impressions")},
        {"GetVirtualRoleInfoWithParam", M{{"userid", "2001"}, {"vid", "1008"}},
         sampleCheck<GetVirtualRoleResult>([](auto& r) { return r.data && r.data->sign_num.toInt64() == 7; },
                                           "a seven-day streak")},
        {"getUserListByRoleWithParam", M{{"roleId", "1002"}},
         sampleCheck<GetUserListByRoleResult>([](auto& r) { return r.data.size() == 3; },
                                              "three cosplayers")},
        {"getUserListByRoleWithParam", M{{"roleId", "1005"}},
         sampleCheck<GetUserListByRoleResult>([](auto& r) { return r.data.isEmpty(); }, "no cosplayers")},
        {"SaveImpressionWithParam", M{{"name", "新印象"}, {"createBy", "2001"}, {"toUser", "1001"}},
         sampleCheck<ImpressionSaveResult>([](auto& r) { return r.data.size() == 15; }, "the new list")},
        {"SupportImpressionWithParam", M{{"id", "7001"}},
         sampleCheck<MessageResult>([](auto&) { return true; }, "")},
        // Honors: the picker's three pages of the signed-in user, another user's honors and intimacy cards.
        {"MyHonorListWithParam", M{{"user_id", "2001"}, {"str_num", "3"}},
         sampleCheck<MyHonorListResult>(
             [](auto& r) {
                 // honor_acquire marks a composed honor. Page 3 of 3 holds 12 honors, some
                 // composed and some not.
                 int composed = 0;
                 for (const auto& h : r.data) composed += h->honor_acquire ? 1 : 0;
                 return r.data.size() == 12 && r.page && r.page->count == 3 && composed > 0 && composed < 12;
             },
             "the last of three pages, composed and not")},
        {"GetOtherUserHonorListWithParam", M{{"otherUserId", "2002"}, {"str_num", "2"}},
         sampleCheck<GetOtherUserHonorListResult>(
             [](auto& r) {
                 // Page 2 of 2 of another user's honors holds ten rows, and the first names its
                 // user.
                 return r.data.size() == 10 && r.page && r.page->count == 2 &&
                        !r.data.first()->user_name.isEmpty();
             },
             "the second page of honors")},
        {"GetOtherUserHonorListWithParam", M{{"otherUserId", "2009"}, {"str_num", "1"}},
         sampleCheck<GetOtherUserHonorListResult>([](auto& r) { return r.data.isEmpty(); }, "no honors")},
        {"GetOtherUserIntimacyListWithParam", M{{"otherUserId", "2002"}, {"str_num", "1"}},
         sampleCheck<GetOtherUserIntimacyListResult>(
             [](auto& r) {
                 // claimed means level_1 is set together with a relation. red means level_4 is
                 // set. Both must occur on the 30 rows of page 1 of 2.
                 bool claimed = false, red = false;
                 for (const auto& i : r.data) {
                     claimed = claimed || (i->level_1 && !i->relation.isEmpty());
                     red = red || i->level_4;
                 }
                 return r.data.size() == 30 && r.page && r.page->count == 2 && claimed && red;
             },
             "a page of intimacy with relations and rewards")},
        {"GetOtherUserIntimacyListWithParam", M{{"otherUserId", "2009"}, {"str_num", "1"}},
         sampleCheck<GetOtherUserIntimacyListResult>([](auto& r) { return r.data.isEmpty(); },
                                                     "no intimacy")},
        {"BadgeSynthesisWithParam", M{{"userid", "2001"}, {"user_key", "k"}, {"virtuaRoleId", "1001"}},
         sampleCheck<MessageResult>([](auto& r) { return r.success(); }, "a badge")},
        {"ShareHonourMoneyWithParam", M{{"userid", "2001"}, {"user_key", "k"}, {"role_id", "1001"}},
         sampleCheck<MessageResult>([](auto& r) { return r.success(); }, "a credit")},
        {"SignByOneClickWithParam", M{{"userId", "2001"}, {"userKey", "k"}, {"vid", "1001,1003"}},
         sampleCheck<SignByOneClickResult>(
             [](auto& r) { return r.success() && r.count == 3 && r.scoreCount == 15; },
             "a count and points")},
        // Asking: the similar questions of step 1 hold the typed text.
        {"searchQuestionWithParam", M{{"title", "路飞"}, {"question", "早餐一般吃什么"}},
         sampleCheck<SearchQuestionResult>(
             [](auto& r) {
                 // An empty list fails. Every match must contain the typed question text and have
                 // a positive reply count.
                 if (r.data.isEmpty()) return false;
                 for (const auto& q : r.data)
                     if (!q->question.contains(QStringLiteral("早餐一般吃什么")) ||
                         q->replyNumber().toInt64() <= 0)
                         return false;
                 return true;
             },
             "matching questions with counts")},
        {"searchQuestionWithParam", M{{"title", "路飞"}, {"question", "没有这样的问题"}},
         sampleCheck<SearchQuestionResult>([](auto& r) { return r.success() && r.data.isEmpty(); }, "none")},
        // Essence pictures from a role's name: the questions put to the role.
        {"QuestionListWithParam", M{{"tag", "0"}, {"searchTitle", "星野小葵"}, {"str_num", "1"}},
         sampleCheck<QuestionListResult>(
             [](auto& r) {
                 // The role has 40 questions: 30 on page 1 and 10 on page 2, hence two pages.
                 // Every row must be titled with the role.
                 if (r.questions().size() != 30 || !r.page || r.page->count != 2) return false;
                 for (const auto& q : r.questions())
                     if (q->title != QStringLiteral("星野小葵")) return false;
                 return true;
             },
             "a first page of the role's 40 questions")},
        {"QuestionListWithParam", M{{"tag", "0"}, {"searchTitle", "星野小葵"}, {"str_num", "2"}},
         sampleCheck<QuestionListResult>([](auto& r) { return r.questions().size() == 10; }, "the rest")},
        {"QuestionListWithParam", M{{"tag", "0"}, {"searchTitle", "无人问津"}, {"str_num", "1"}},
         sampleCheck<QuestionListResult>([](auto& r) { return r.success() && r.questions().isEmpty(); },
                                         "none")},
        // The answer list and the search result question lists.
        {"AnswerListWithParam", M{{"qid", "3090"}},
         sampleCheck<AnswerListResult>(
             [](auto& r) {
                 // Question 3090 has no answers, yet its reply still carries the question, three
                 // recommendations, an advertisement and three recommended roles.
                 return r.data.isEmpty() && r.question && r.info && r.info->recommend.size() == 3 &&
                        r.info->advertise && r.recommendRoles.size() == 3;
             },
             "a question without answers, with its extras")},
        {"QuestionListWithParam",
         M{{"tag", "1"},
           {"searchTitle", "星野小葵"},
           {"str_num", "3"},
           {"str_size", "30"},
           {"userid", "2001"}},
         [](const Record& record) -> QString {
             // Written out in full instead of with sampleCheck, so each failed condition returns
             // its own reason.
             const auto* r = dynamic_cast<const QuestionListResult*>(&record);
             if (!r) return QStringLiteral("wrong class");
             // The sample user does not follow the first role.
             if (r->attention) return QStringLiteral("followed");
             // Three pages at the requested 30 a page, with 4 rows on the last, mean the role's
             // tag-1 list holds 64 questions.
             if (!r->page || r->page->count != 3) return QStringLiteral("not three pages");
             if (r->questions().size() != 4)
                 return QStringLiteral("%1 rows on the last page").arg(r->questions().size());
             // The first row of the last page must still belong to the searched role.
             return r->questions()[0]->title == QStringLiteral("星野小葵") ? QString()
                                                                           : QStringLiteral("another role");
         }},
        {"QuestionListWithParam", M{{"tag", "2"}, {"searchTitle", "铁拳阿烈"}, {"userid", "2001"}},
         sampleCheck<QuestionListResult>([](auto& r) { return r.attention && !r.questions().isEmpty(); },
                                         "answered questions of a followed role")},
        {"QuestionListWithParam", M{{"tag", "1"}, {"searchTitle", "无名氏"}},
         sampleCheck<QuestionListResult>([](auto& r) { return !r.attention && r.questions().isEmpty(); },
                                         "nothing for an unknown name")},
        {"QuestionListWithParam", M{{"tag", "2"}, {"str_size", "5"}},
         sampleCheck<QuestionListResult>([](auto& r) { return r.questions().size() == 5; },
                                         "five questions to answer")},
        // Other users' spaces: answered questions and the hidden blocks.
        {"GetOtherQuestionListWithParam",
         M{{"userid", "2001"}, {"flag", "2"}, {"str_num", "2"}, {"str_size", "30"}},
         sampleCheck<GetOtherQuestionListResult>(
             [](auto& r) {
                 // With str_size 30, page 2 of 2 holds 5 rows, so user 2001 answered 35 questions.
                 // Each row's first answer must be by 2001.
                 if (r.data.size() != 5 || !r.page || r.page->count != 2) return false;
                 for (const auto& q : r.data)
                     if (q->aList.isEmpty() || q->aList[0]->userid != QLatin1String("2001")) return false;
                 return true;
             },
             "the second page of answered questions")},
        {"GetOtherQuestionListWithParam", M{{"userid", "2010"}, {"flag", "2"}, {"str_num", "1"}},
         sampleCheck<GetOtherQuestionListResult>([](auto& r) { return r.data.isEmpty(); },
                                                 "no answered questions")},
        {"GetOtherUserInfoWithParam", M{{"otherUserId", "2201"}},
         sampleCheck<GetOtherUserInfoResult>(
             [](auto& r) {
                 // A space showing both blocks: three latest replies, three questions and two
                 // pictures, the first holding custom data with answers.
                 return r.userInfo && r.userInfo->isShowAnswer && r.userInfo->isShowQuestion &&
                        r.aList.size() == 3 && r.qList.size() == 3 && r.questionGoods.size() == 2 &&
                        r.questionGoods[0]->customData() && !r.questionGoods[0]->customData()->data.isEmpty();
             },
             "a space with every block")},
        {"GetOtherUserInfoWithParam", M{{"otherUserId", "2202"}},
         sampleCheck<GetOtherUserInfoResult>(
             [](auto& r) {
                 // Both show flags off and no pictures.
                 return r.userInfo && !r.userInfo->isShowAnswer && !r.userInfo->isShowQuestion &&
                        r.questionGoods.isEmpty();
             },
             "a space hiding both")},
        {"GetOtherUserInfoWithParam", M{{"otherUserId", "2203"}},
         sampleCheck<GetOtherUserInfoResult>(
             [](auto& r) {
                 // Both show flags off, yet one picture is still listed: the pictures block does
                 // not follow those two flags.
                 return r.userInfo && !r.userInfo->isShowAnswer && !r.userInfo->isShowQuestion &&
                        r.questionGoods.size() == 1;
             },
             "a space hiding both with a picture")},
        {"approveLetterListByUserWithParam", M{{"userId", "2001"}, {"str_num", "2"}},
         sampleCheck<ApproveLetterListByUserResult>(
             [](auto& r) {
                 // Counts day groups with no letters; the bool from isEmpty() adds 0 or 1.
                 int empty = 0;
                 for (const auto& g : r.list) empty += g->approveList.isEmpty();
                 // Page 2 of 2 holds eight days, two of them empty.
                 return r.list.size() == 8 && empty == 2 && r.page && r.page->count == 2;
             },
             "the second page of letters, two days empty")},
        // The intimacy page and its claims.
        {"IntimacyListWithParam", M{{"userId", "2001"}, {"str_num", "1"}},
         sampleCheck<IntimacyListResult>(
             [](auto& r) {
                 // Two groups on page 1 of 2 and a positive sum. Then every row's totalScore is
                 // gathered from both groups.
                 if (r.data.size() != 2 || !r.page || r.page->count != 2 || r.sum <= 0) return false;
                 QSet<qint64> points;
                 for (const auto& g : r.data)
                     for (const auto& row : g->rotalScores) points.insert(row->totalScore);
                 // Both 20 and 1200 points must appear, and the first group's prerogativeDate must
                 // be a valid date.
                 return points.contains(20) && points.contains(1200) &&
                        r.data[0]->prerogativeDate().isValid();
             },
             "the first page of intimacy groups")},
        {"UpdateIntimacyWithParam", M{{"roleId", "1001"}, {"level_1", "1"}, {"relation", "死党"}},
         sampleCheck<IntimacyListResult>([](auto& r) { return r.success(); }, "a relation claim")},
        {"UpdateLevel2WithParam", M{{"roleId", "1001"}, {"level_2", "1"}},
         sampleCheck<UpdateLevelResult>([](auto& r) { return !r.failureTime.isEmpty(); }, "a junior claim")},
        {"UpdateLevel3WithParam", M{{"roleId", "1001"}, {"level_3", "1"}},
         sampleCheck<UpdateLevelResult>([](auto& r) { return !r.presentTime.isEmpty(); }, "a senior claim")},
        // The role page's daily sign-in and its cosplayers' cards.
        {"SignInWithParam", M{{"userid", "2001"}, {"vid", "1001"}, {"user_key", "k"}},
         sampleCheck<MessageResult>([](auto& r) { return r.success(); }, "not signed in")},
        {"GetAttentionWithParam", M{{"userid", "2001"}, {"attention_user", "2003"}, {"roleId", "1002"}},
         sampleCheck<GetAttentionResult>(
             [](auto& r) { return r.id == QStringLiteral("2003") && !r.user_name.isEmpty(); },
             "the cosplayer's card")},
        // Choosing answers for an essence picture: many answers, long reply
        // threads, and a question nobody answered, found by the role's name.
        {"QuestionDetailWithParam", M{{"qid", "3120"}},
         sampleCheck<QuestionDetailResult>(
             [](auto& r) {
                 // The reply counts of the answers, by position. value() returns 0 past the end,
                 // so a short list fails the comparison instead of reading out of bounds.
                 QList<qsizetype> replies;
                 for (const auto& a : r.answer) replies << a->answerSecondaryVos.size();
                 // All 25 answers sit in answer, the first with 5 replies and the second with 30,
                 // while answerNew and answerAttention stay empty.
                 return r.success() && r.answer.size() == 25 && replies.value(0) == 5 &&
                        replies.value(1) == 30 && r.answerNew.isEmpty() && r.answerAttention.isEmpty() &&
                        r.question && r.info;
             },
             "25 answers, one with 5 and one with 30 replies")},
        {"QuestionDetailWithParam", M{{"qid", "3121"}},
         sampleCheck<QuestionDetailResult>(
             [](auto& r) { return r.success() && r.answer.isEmpty() && r.question && !r.info; },
             "no answers and no recommendation block")},
        {"QuestionListWithParam", M{{"tag", "0"}, {"searchTitle", "陆律师"}, {"str_num", "1"}},
         sampleCheck<QuestionListResult>(
             [](auto& r) {
                 // The role's four questions list 3120 and then 3121 first.
                 return r.questions().size() == 4 && r.questions()[0]->id == QStringLiteral("3120") &&
                        r.questions()[1]->id == QStringLiteral("3121");
             },
             "the two questions first")},
        // The role search result screen's players.
        {"getUserListByRoleNameWithParam", M{{"roleName", "星野小葵"}, {"str_num", "1"}, {"str_size", "10"}},
         sampleCheck<GetUserListByRoleNameResult>([](auto& r) { return r.success() && r.data.size() == 6; },
                                                  "six players")},
        {"getUserListByRoleNameWithParam", M{{"roleName", "剑仙凌霄"}, {"str_num", "1"}, {"str_size", "10"}},
         sampleCheck<GetUserListByRoleNameResult>([](auto& r) { return r.success() && r.data.isEmpty(); },
                                                  "no players")},
        // The rankings: users and roles by week and month, and of all time.
        {"UserRankSevenDaysWithParam", M{{"rankType", "1"}},
         sampleCheck<UserRankResult>(
             [](auto& r) {
                 // rankCount is read as an int. The first of at least ten users needs an id and a
                 // positive count.
                 return r.data.size() >= 10 && !r.data[0]->userId.isEmpty() &&
                        r.data[0]->rankCount.toInt() > 0;
             },
             "ten users this week")},
        {"UserRankSevenDaysWithParam", M{{"rankType", "3"}},
         sampleCheck<UserRankResult>(
             [](auto& r) { return r.data.size() >= 10 && !r.data[0]->userName.isEmpty(); },
             "ten users this month")},
        {"UserTotalRankingWithParam",
         {},
         sampleCheck<UserRankResult>(
             [](auto& r) {
                 // Exactly ten users. The third, at index 2, must have a name and a praise_num
                 // string equal to "2700".
                 return r.data.size() == 10 && !r.data[2]->user_name.isEmpty() &&
                        r.data[2]->praise_num == "2700";
             },
             "ten users of all time, the third with its count")},
        {"VirtualRoleSevenDaysWithParam", M{{"rankType", "1"}},
         sampleCheck<VirtualRoleRankResult>(
             [](auto& r) {
                 // The week's role ranking needs a name and an id on its first row, under the
                 // field names as spelled.
                 return r.data.size() >= 10 && !r.data[0]->virualName.isEmpty() &&
                        !r.data[0]->virualId.isEmpty();
             },
             "ten roles this week")},
        {"VirtualRoleSevenDaysWithParam", M{{"rankType", "3"}},
         sampleCheck<VirtualRoleRankResult>(
             [](auto& r) { return r.data.size() >= 10 && r.data[0]->icon_url.startsWith(kSampleHost); },
             "ten roles this month")},
        {"VirtualRoleRankingWithParam",
         {},
         sampleCheck<VirtualRoleRankingResult>(
             [](auto& r) {
                 // The all-time role ranking holds at least ten rows, the first with a name and a
                 // positive praise count.
                 return r.data.size() >= 10 && !r.data[0]->virtual_role_name.isEmpty() &&
                        r.data[0]->praise > 0;
             },
             "roles of all time")},
        // The praise list: the roles the first sample user played; nobody else played any.
        {"PraiseListWithParam", M{{"userId", "2001"}, {"str_num", "1"}},
         sampleCheck<PraiseListResult>(
             [](auto& r) {
                 // At least 20 played roles for user 2001, the first with a name and a positive
                 // simulationCount.
                 return r.data.size() >= 20 && !r.data[0]->name.isEmpty() && r.data[0]->simulationCount > 0;
             },
             "the played roles")},
        {"PraiseListWithParam", M{{"userId", "2002"}, {"str_num", "1"}},
         sampleCheck<PraiseListResult>([](auto& r) { return r.success() && r.data.isEmpty(); }, "no roles")},
        // The home screen's points strip: the roles and points gained while away.
        {"LastestScoreWithParam", M{{"userId", "2001"}, {"userKey", "k"}},
         sampleCheck<LastestScoreResult>(
             [](auto& r) { return r.success() && r.count.toInt() > 0 && r.sum.toInt() > 0; },
             "roles and points")},
    };
}

// Builds a router over the sample directory and loads it. A failed load is a non-fatal failure
// carrying the router's error text. Each call starts from the files again, which the state tests
// use to show that posted changes do not carry over to a new router.
SampleRouter loadedRouter() {
    SampleRouter router(sampleFixtures());
    QString error;
    EXPECT_TRUE(router.load(&error)) << error.toStdString();
    return router;
}

// Posts form to the operation's path and checks the raw answer: status 200, an empty router note,
// and no "@HOST@" placeholder left unreplaced. It then decodes the body twice, once from the bytes
// with the operation's schema and once from a parsed QJsonDocument, and requires both to serialise
// to the same JSON.
std::shared_ptr<MessageResult> decodeAnswer(const SampleRouter& router, const char* operation,
                                            const QMap<QString, QString>& form) {
    const auto answer = router.answer(
        samplePost(QLatin1Char('/') + QString::fromLatin1(pathOfOperation(operation)), form), kSampleHost);
    EXPECT_EQ(answer.reply.status, 200);
    EXPECT_TRUE(answer.note.isEmpty()) << answer.note.toStdString();
    EXPECT_FALSE(answer.reply.body.contains("@HOST@"));
    const RecordSchema& schema = schemaOfOperation(operation);
    // Every value has the shape its field wants: the app can read the reply
    // whole, and takes none of the sample's replies for a failed call.
    bool fits = false;
    // Only fits is read back; the third argument is passed as nullptr.
    auto fromBytes = RecordMapper::decodeBytes(schema, answer.reply.body, nullptr, &fits);
    EXPECT_TRUE(fits) << operation;
    // Read straight from the bytes, every reply is the record the parsed document gives.
    const auto fromDocument =
        RecordMapper::decode(schema, QJsonDocument::fromJson(answer.reply.body).object());
    // Comparing the whole serialised records makes the two decoders agree on every field, not only
    // on those the checks touch.
    EXPECT_EQ(RecordMapper::toJson(*fromBytes), RecordMapper::toJson(*fromDocument)) << operation;
    // Returned as MessageResult so every case can call success(). Callers static_pointer_cast it
    // to their result type, which is sound only because the same operation name chose the schema
    // that built it.
    return std::static_pointer_cast<MessageResult>(std::move(fromBytes));
}

// Returns the base names of the .json files in a subfolder, used as the ids to request:
// "3001.json" minus its five-character suffix gives "3001". A missing folder gives an empty set.
QSet<QString> idsInFolder(const QString& folder) {
    QSet<QString> ids;
    for (const QString& name :
         QDir(sampleFixtures() + QLatin1Char('/') + folder).entryList({QStringLiteral("*.json")}))
        ids.insert(name.chopped(5));
    return ids;
}

}  // namespace

// Runs every sample case through the router and its reply record, then requires that every path
// the router knows was reached.
TEST(SampleFixtures, EveryRouteDecodesThroughItsReplyRecord) {
    const SampleRouter router = loadedRouter();
    // The question upload is multipart and has its own test below.
    QSet<QString> covered{QStringLiteral("/roleFile"), QStringLiteral("/v155/question/questionSave.htm")};
    for (const SampleCase& c : sampleCases()) {
        SCOPED_TRACE(c.operation);
        // Paths get a leading slash so they match what router.paths() returns.
        covered.insert(QLatin1Char('/') + QString::fromLatin1(pathOfOperation(c.operation)));
        const auto result = decodeAnswer(router, c.operation, c.form);
        ASSERT_TRUE(result);
        // Every case must decode as a success before its own check runs. Refusals are tested
        // separately below.
        EXPECT_TRUE(result->success());
        EXPECT_EQ(c.check(*result), QString());
    }
    // Any router path that no case reached fails here, so a new route needs a new case.
    for (const QString& path : router.paths()) EXPECT_TRUE(covered.contains(path)) << path.toStdString();
}

// Requests the detail page of every question file, and three replies for every user file.
TEST(SampleFixtures, EveryQuestionAndEveryUserDecodes) {
    const SampleRouter router = loadedRouter();
    const QSet<QString> questions = idsInFolder(QStringLiteral("details"));
    const QSet<QString> users = idsInFolder(QStringLiteral("userInfo"));
    // At least 60 question files and exactly 10 user files.
    EXPECT_GE(questions.size(), 60);
    EXPECT_EQ(users.size(), 10);
    int unansweredCount = 0;
    for (const QString& qid : questions) {
        SCOPED_TRACE(qid.toStdString());
        const auto r = std::static_pointer_cast<QuestionDetailResult>(
            decodeAnswer(router, "QuestionDetailWithParam", {{"qid", qid}}));
        ASSERT_TRUE(r && r->question);
        EXPECT_TRUE(r->success());
        EXPECT_EQ(r->question->id, qid);
        // A question without answers says so in its count: 3121 (the answer
        // selection's empty state) and every third of the first type's late ones.
        const bool unanswered = r->question->number.toInt64() == 0;
        // number is read as a 64-bit integer. A count of 0 must match an empty answer list, and
        // any other count a non-empty one.
        EXPECT_EQ(r->answer.isEmpty(), unanswered);
        unansweredCount += unanswered ? 1 : 0;
    }
    // 16 unanswered questions across all the detail files.
    EXPECT_EQ(unansweredCount, 16);
    for (const QString& uid : users) {
        SCOPED_TRACE(uid.toStdString());
        auto mine = std::static_pointer_cast<GetUserInfoResult>(
            decodeAnswer(router, "GetTheUserInfoWithParam", {{"userid", uid}}));
        // The user's own profile must succeed and carry an icon URL.
        EXPECT_TRUE(mine->success() && mine->userInfo && !mine->userInfo->icon_url.isEmpty());
        auto other = std::static_pointer_cast<GetOtherUserInfoResult>(
            decodeAnswer(router, "GetOtherUserInfoWithParam", {{"otherUserId", uid}}));
        EXPECT_TRUE(other->success() && other->userInfo);
        auto honors = std::static_pointer_cast<MyHonorListResult>(
            decodeAnswer(router, "MyHonorListWithParam", {{"user_id", uid}}));
        // MyHonorListWithParam is sent without str_num or str_size, so only the default first page
        // is examined.
        ASSERT_FALSE(honors->data.isEmpty());
        QSet<quint64> states;
        // attentionState is gathered as numbers across the page's honors.
        for (const auto& h : honors->data) states.insert(h->attentionState());
        EXPECT_EQ(states.size(), 3u);  // "false", "true" and "twinkle" all appear
    }
}

// Builds the set of role ids from the role file and of user ids from the user folder. Every id
// named in every question page must then be in those sets.
TEST(SampleFixtures, IdsAgreeAcrossReplies) {
    const SampleRouter router = loadedRouter();
    // A hand-made GET; path and target both hold the bare path, with no query.
    LoopbackServer::Request get;
    get.method = "GET";
    get.path = get.target = "/roleFile";
    // The role file is a top-level JSON array, so it is read with array().
    const QJsonArray roleFile = QJsonDocument::fromJson(router.answer(get, kSampleHost).reply.body).array();
    QSet<QString> roles, categories;
    for (const QJsonValue& v : roleFile) {
        const QJsonObject o = v.toObject();
        roles.insert(o.value(QStringLiteral("id")).toString());
        // Each role's categoryId is collected to count the distinct categories.
        categories.insert(o.value(QStringLiteral("categoryId")).toString());
        EXPECT_FALSE(o.value(QStringLiteral("name")).toString().isEmpty());
        EXPECT_TRUE(
            o.value(QStringLiteral("url")).toString().startsWith(kSampleHost + QStringLiteral("/pictures/")));
    }
    // At least 24 roles spread over exactly 4 categories, each role with a name and a picture URL
    // on the sample host.
    EXPECT_GE(roles.size(), 24);
    EXPECT_EQ(categories.size(), 4);
    const QSet<QString> users = idsInFolder(QStringLiteral("userInfo"));
    // Answers come from every user with a space, the sample users and the others.
    const QSet<QString> answerers = idsInFolder(QStringLiteral("otherUser"));
    // For each question page: its roles, and every answer's and reply's role, must be in the role
    // file. The asker and every reply's author must be sample users. A main answer's author may
    // also be any user with a space, and each main answer must name its own question.
    for (const QString& qid : idsInFolder(QStringLiteral("details"))) {
        SCOPED_TRACE(qid.toStdString());
        const auto r = std::static_pointer_cast<QuestionDetailResult>(
            decodeAnswer(router, "QuestionDetailWithParam", {{"qid", qid}}));
        for (const auto& role : r->question->roles())
            EXPECT_TRUE(roles.contains(role->id)) << role->id.toStdString();
        EXPECT_TRUE(users.contains(r->question->userId));
        for (const auto& a : r->answer) {
            EXPECT_TRUE(roles.contains(a->mainRoleId));
            EXPECT_TRUE(answerers.contains(a->mainFkUnitUserId)) << a->mainFkUnitUserId.toStdString();
            EXPECT_EQ(a->mainFkQuestionId, qid);
            for (const auto& s : a->answerSecondaryVos) {
                EXPECT_TRUE(roles.contains(s->secondaryRoleId));
                EXPECT_TRUE(users.contains(s->secondaryFkUnitUserId));
            }
        }
    }
}

// Every role a fixture reply names by its id, in any of the shapes the replies
// carry a role in, opens a page of its own: that role's id, name and picture.
// An id no role has finds no page.
TEST(SampleFixtures, EveryRoleTheRepliesNameOpensItsOwnPage) {
    // One way a reply spells a role: the keys holding its id, its name and its picture.
    struct Shape {
        const char* id;
        const char* name;
        const char* picture;  // null: the shape carries none
        const char* marker;   // a key the object must also have; null for none
    };
    // Every object is matched against every shape, so one object may record a role under several
    // key sets. A shape with a marker applies only when that key is also present, which confines
    // the plain id, name and url combination to the role data file.
    const Shape shapes[] = {
        {"id", "rolename", "photourl", nullptr},          // role lists, search, the role table
        {"id", "rolename", "photoUrl", nullptr},          // the question page's role icon
        {"role_id", "rolename", "photourl", nullptr},     // honors
        {"roleid", "rolename", "photourl", nullptr},      // roles played
        {"roleId", "roleName", "photoUrl", nullptr},      // intimacy
        {"roleId", "roleName", "rolePhotourl", nullptr},  // approval letters
        {"roleId", "name", "photoUrl", nullptr},          // praises
        {"roleId", "roleName", nullptr, nullptr},         // essence pictures
        {"vid", "name", "photourl", nullptr},             // answer rows
        {"mainRoleId", "mainUserName", "mainPhotoUrl", nullptr},
        {"secondaryRoleId", "secondaryUserName", "secondaryPhotoUrl", nullptr},
        {"virualId", "virualName", "icon_url", nullptr},          // rankings by week and month
        {"id", "virtual_role_name", "url", nullptr},              // the all-time ranking
        {"fk_role_id", "hf_user_name", "rolePhotoUrl", nullptr},  // the recommended feed
        {"id", "name", "url", "categoryId"},                      // the role data file
    };
    // Every name and picture seen for one role id, kept as sets so repeats collapse. The checks
    // below need exactly one name and at most one picture.
    struct Named {
        QSet<QString> names, pictures;
    };
    // Keyed by role id; operator[] in note creates an entry on first sight.
    QHash<QString, Named> named;
    // An empty id is ignored, so objects whose id key is missing or not a string add nothing. An
    // empty picture is not recorded, but the name always is, even when empty.
    const auto note = [&](const QString& id, const QString& name, const QString& picture) {
        if (id.isEmpty()) return;
        named[id].names.insert(name);
        if (!picture.isEmpty()) named[id].pictures.insert(picture);
    };
    // A question's roles: "id:name#picture", joined by ",".
    static const QRegularExpression questionRole(QStringLiteral("^(\\d+):([^#]*)#(.*)$"));
    // Recursive walk over any JSON value. Arrays are walked item by item and then return at the
    // isObject test. Objects are checked against every shape and their "rolenames" string, then
    // each of their values is walked. Other values stop at once.
    std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& value) {
        if (value.isArray())
            for (const QJsonValue& item : value.toArray()) walk(item);
        if (!value.isObject()) return;
        const QJsonObject object = value.toObject();
        for (const Shape& shape : shapes) {
            // toString() on a numeric id gives an empty string, so numeric ids are dropped by
            // note.
            const QString id = object.value(QLatin1String(shape.id)).toString();
            // A shape applies only when its name key is present, and its marker key too when it
            // names one.
            if (!object.contains(QLatin1String(shape.name)) ||
                (shape.marker && !object.contains(QLatin1String(shape.marker))))
                continue;
            note(id, object.value(QLatin1String(shape.name)).toString(),
                 shape.picture ? object.value(QLatin1String(shape.picture)).toString() : QString());
        }
        // Empty parts between commas are dropped. A part that does not match the pattern, such as
        // one whose id is not all digits, is skipped silently.
        for (const QString& part : object.value(QStringLiteral("rolenames"))
                                       .toString()
                                       .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const auto match = questionRole.match(part);
            if (match.hasMatch()) note(match.captured(1), match.captured(2), match.captured(3));
        }
        // Iterating a QJsonObject yields its values, so every nested object and array is reached.
        for (const QJsonValue& inner : object) walk(inner);
    };
    // Every .json file under the sample directory, subfolders included.
    QDirIterator files(sampleFixtures(), {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // routes.json is left out of the walk.
        if (file.fileName().endsWith(QLatin1String("/routes.json"))) continue;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
        // A document is either an array or an object, and both are walked the same way.
        walk(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
    }
    // The sample roles of the four types, the roles users made, the stars and
    // the roles of the larger types.
    ASSERT_GE(named.size(), 115);
    // Four role ids from different parts of the sample must each be found under exactly the name
    // given here.
    for (const auto& [id, name] : {std::pair{"1020", "星舰舰长艾拉"}, std::pair{"1011", "骑士长昊天"},
                                   std::pair{"1101", "林小星"}, std::pair{"1912", "街角琴师"}}) {
        ASSERT_TRUE(named.contains(QLatin1String(id))) << id;
        // The names are compared as whole sets, so a second spelling of a pinned role fails. The
        // narrow literals are read as UTF-8.
        EXPECT_EQ(named.value(QLatin1String(id)).names, QSet<QString>{QString::fromUtf8(name)}) << id;
    }

    // Each role its own picture: no picture shows two roles (a role listed
    // again under another type, by the same name, is the same face).
    QHash<QString, QSet<QString>> shownBy;  // picture -> the role names it shows
    // Inverts the map: for each picture, the names of every role showing it. Names rather than ids
    // are merged, so two ids under one name may share a picture.
    for (const Named& role : std::as_const(named))
        for (const QString& picture : role.pictures) shownBy[picture] += role.names;
    // Each picture must show only one name. On failure, the message lists the names it shows.
    for (auto picture = shownBy.cbegin(); picture != shownBy.cend(); ++picture)
        EXPECT_EQ(picture->size(), 1) << picture.key().toStdString() << " shows "
                                      << QStringList(picture->values()).join(QLatin1Char(' ')).toStdString();

    // A router is loaded only after the walk; the walk reads files directly and needs none.
    const SampleRouter router = loadedRouter();
    for (auto role = named.cbegin(); role != named.cend(); ++role) {
        SCOPED_TRACE(role.key().toStdString());
        // A role seen under two names, or with two pictures, fails here before its page is opened.
        EXPECT_EQ(role->names.size(), 1) << "one name for one role";
        EXPECT_LE(role->pictures.size(), 1) << "one picture for one role";
        // Opens each role's page as user 2001. The page must succeed and echo the role's id, one
        // of the names seen for it, and a photo URL.
        const auto page = std::static_pointer_cast<GetVirtualRoleResult>(
            decodeAnswer(router, "GetVirtualRoleInfoWithParam", {{"userid", "2001"}, {"vid", role.key()}}));
        ASSERT_TRUE(page && page->success() && page->data);
        EXPECT_EQ(page->data->id.toStdString(), role.key().toStdString());
        EXPECT_TRUE(role->names.contains(page->data->rolename)) << page->data->rolename.toStdString();
        EXPECT_FALSE(page->data->photourl.isEmpty());
        // A copy is taken because remove() changes its string in place. Without the host, the URL
        // is a path the router answers with 200 when the picture exists.
        const QString served = QString(page->data->photourl).remove(kSampleHost);
        EXPECT_EQ(router.answer(samplePost(served), kSampleHost).reply.status, 200) << served.toStdString();
        // The pictures seen in the files still hold the "@HOST@" placeholder. With the host put
        // in, each must equal the page's URL exactly.
        for (const QString& picture : role->pictures)
            EXPECT_EQ(page->data->photourl.toStdString(),
                      QString(picture).replace(QLatin1String("@HOST@"), kSampleHost).toStdString());
    }
    // vid 9999 is no role. The answer is decoded with decodeBytes instead of decodeAnswer, so none
    // of decodeAnswer's status or note expectations apply to it.
    const auto unknown = router.answer(
        samplePost(QStringLiteral("/v159/virtualrole/getVirtualRoleInfo.htm"), {{"vid", "9999"}}),
        kSampleHost);
    // The refusal must still decode, fail success(), carry the expected message and have no data.
    const auto refused = RecordMapper::decodeBytes<GetVirtualRoleResult>(unknown.reply.body);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success());
    EXPECT_EQ(refused->msg, QStringLiteral("该角色不存在"));
    EXPECT_FALSE(refused->data);
}

// Checks how str_num and str_size shape a page of the 110-question list, including out-of-range
// and unparseable values.
TEST(SampleRouter, PagingHonoursNumberAndSize) {
    const SampleRouter router = loadedRouter();
    struct Row {
        const char* num;
        const char* size;
        int items;
        qint64 pageNum, pageSize, pages;
    };
    // 110 questions in all.
    const Row rows[] = {
        {"1", "20", 20, 1, 20, 6}, {"6", "20", 10, 6, 20, 6},  {"7", "20", 0, 7, 20, 6},
        {"", "", 30, 1, 30, 4},    {"2", "110", 0, 2, 110, 1}, {"x", "-3", 30, 1, 30, 4},
    };
    // Worked rows. Page 6 at 20 holds the last 10 rows (110 - 5 × 20). Page 7 lies past the end,
    // so it is empty, yet it still reports num 7 and 6 pages. Empty fields fall back to page 1 at
    // 30, giving 4 pages (110 / 30 rounded up). Size 110 makes a single page, so page 2 is empty.
    // "x" and "-3" fall back exactly as empty fields do.
    for (const Row& r : rows) {
        // The trace reads "num/size", for example "6/20".
        SCOPED_TRACE(std::string(r.num) + "/" + r.size);
        const auto result = std::static_pointer_cast<QuestionListResult>(
            decodeAnswer(router, "QuestionListWithParam", {{"str_num", r.num}, {"str_size", r.size}}));
        ASSERT_TRUE(result->page);
        EXPECT_EQ(result->questions().size(), r.items);
        EXPECT_EQ(result->page->num, r.pageNum);
        EXPECT_EQ(result->page->size, r.pageSize);
        EXPECT_EQ(result->page->count, r.pages);
        // rowCount reports all 110 questions whatever page is asked.
        EXPECT_EQ(result->page->rowCount, 110);
    }
}

// Deleting honors removes just the named ones from one user's list and leaves the order of the
// rest.
TEST(SampleRouter, DeletedHonorsLeaveTheUsersHonorList) {
    const SampleRouter router = loadedRouter();
    // Returns a user's honor role ids in list order, fetched afresh on each call.
    auto honors = [&](const char* user) {
        QStringList ids;
        auto result = std::static_pointer_cast<MyHonorListResult>(
            decodeAnswer(router, "MyHonorListWithParam", {{"user_id", user}, {"str_size", "100"}}));
        for (const auto& honor : result->data) ids << honor->role_id;
        return ids;
    };
    const QStringList before = honors("2001");
    const QStringList other = honors("2002");
    // At least three honors are needed, because the first and third are deleted below.
    ASSERT_GE(before.size(), 3);
    // The ids sent are the first honor, an empty entry between two commas, the third honor and an
    // unknown id. For instance "a,,c,nosuchrole". The request must still succeed, and only the two
    // real ids go.
    const QString gone = before[0] + QStringLiteral(",,") + before[2] + QStringLiteral(",nosuchrole");
    EXPECT_TRUE(
        decodeAnswer(router, "DeleteHonorWithParam", {{"userId", "2001"}, {"userKey", "k"}, {"ids", gone}})
            ->success());
    QStringList expected = before;
    // removeAll drops every occurrence and keeps the order of the remaining ids.
    expected.removeAll(before[0]);
    expected.removeAll(before[2]);
    EXPECT_EQ(honors("2001"), expected);
    // The same delete must leave user 2002's list exactly as before.
    EXPECT_EQ(honors("2002"), other) << "another user's list is untouched";
}

// Every malformed request must get an answer with a note instead of a crash or a silent success.
TEST(SampleRouter, BadRequestsGetAVisibleErrorReply) {
    const SampleRouter router = loadedRouter();
    struct Row {
        const char* path;
        QMap<QString, QString> form;
        int status;
        const char* code;     // null: not a JSON reply
        const char* message;  // part of the message
    };
    // An unknown path gives 100404 and names the path. A question with no file gives 100500 and
    // names the file looked for. A missing id, or one holding a path such as "../routes" or an
    // absolute file path, gives 100400 and names the field. Picture paths with an encoded
    // traversal, a missing picture or an unserved scale give 404 with no JSON body.
    const Row rows[] = {
        {"/no/such/path.htm", {}, 200, "100404", "/no/such/path.htm"},
        {"/v163/answer/answerList.htm", {{"qid", "9999"}}, 200, "100500", "details/9999.json"},
        {"/v163/answer/answerList.htm", {{"qid", "../routes"}}, 200, "100400", "qid"},
        {"/v163/answer/answerList.htm", {}, 200, "100400", "qid"},
        {"/v154/unituser/getOtherUserInfo.htm",
         {{"otherUserId", "/etc/passwd"}},
         200,
         "100400",
         "otherUserId"},
        {"/pictures/..%2Froutes.json", {}, 404, nullptr, nullptr},
        {"/pictures/nothing.png", {}, 404, nullptr, nullptr},
        {"/pictures/badge_crown@4x.png", {}, 404, nullptr, nullptr},
    };
    // Each row is posted with samplePost, and its trace shows the path.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        const auto answer = router.answer(samplePost(QString::fromLatin1(r.path), r.form), kSampleHost);
        EXPECT_EQ(answer.reply.status, r.status);
        // Every refused request, JSON or not, must leave a note explaining it.
        EXPECT_FALSE(answer.note.isEmpty());
        // Rows without a code stop after the status and note checks.
        if (!r.code) continue;
        const auto result = RecordMapper::decodeBytes<MessageResult>(answer.reply.body);
        ASSERT_TRUE(result && result->sysResp());
        EXPECT_FALSE(result->success());
        // The code must match exactly, while the message need only contain the given part.
        EXPECT_EQ(result->sysResp()->code, QString::fromLatin1(r.code));
        EXPECT_TRUE(result->sysResp()->msg.contains(QString::fromUtf8(r.message)))
            << result->sysResp()->msg.toStdString();
    }
}

// Picture and page paths are served with the right leading bytes and content type.
TEST(SampleRouter, ServesPicturesAsPngAndJpeg) {
    const SampleRouter router = loadedRouter();
    const struct {
        const char* path;
        const char* type;
        QByteArray magic;
    } rows[] = {{"/pictures/role_1001.png", "image/png", QByteArray("\x89PNG", 4)},
                {"/pictures/avatar_2001.jpg", "image/jpeg", QByteArray("\xff\xd8\xff", 3)},
                // A special badge, drawn at 2x.
                {"/pictures/badge_crown@2x.png", "image/png", QByteArray("\x89PNG", 4)},
                // The news items' pages.
                {"/pages/news9001.html", "text/html; charset=utf-8", QByteArray("<!DOCTYPE html>")}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        const auto answer = router.answer(samplePost(QString::fromLatin1(r.path)), kSampleHost);
        EXPECT_EQ(answer.reply.status, 200);
        // The body must begin with the bytes the row gives. The explicit lengths keep each
        // comparison to exactly those bytes.
        EXPECT_TRUE(answer.reply.body.startsWith(r.magic));
        bool typed = false;
        // Any header whose value equals the type counts; the header's name is not checked.
        for (const auto& h : answer.reply.headers) typed |= h.second == r.type;
        EXPECT_TRUE(typed);
    }
}

// One invitation is refused with a message, and a multipart question upload is accepted.
TEST(SampleFixtures, AskingRefusesOneInvitationAndTakesTheMultipartQuestion) {
    const SampleRouter router = loadedRouter();
    // Inviting for question 3002 is refused. The answer is decoded directly with the operation's
    // schema, outside decodeAnswer's expectations of success shape and an empty note.
    const auto refused = router.answer(
        samplePost(QStringLiteral("/invite/inviteReplay.htm"), {{"questionId", "3002"}}), kSampleHost);
    const auto refusal = std::static_pointer_cast<MessageResult>(
        RecordMapper::decodeBytes(schemaOfOperation("InviteReplayWithParam"), refused.reply.body));
    ASSERT_TRUE(refusal);
    EXPECT_FALSE(refusal->success());
    EXPECT_FALSE(refusal->msg.isEmpty());

    // The upload is built by hand as a multipart POST with the boundary named in its Content-Type.
    LoopbackServer::Request upload;
    upload.method = "POST";
    upload.path = upload.target = "/v155/question/questionSave.htm";
    upload.headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data; boundary=b0und")));
    // Two parts: a text field named "title", and a file part with a file name, its own
    // Content-Type and a few raw bytes.
    upload.body =
        "--b0und\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\n路飞\r\n"
        "--b0und\r\nContent-Disposition: form-data; name=\"file\"; filename=\"x.png\"\r\n"
        "Content-Type: image/png\r\n\r\n\x89PNG\r\n--b0und--\r\n";
    // multipartFields keeps only the plain field, while parts() still counts both parts.
    EXPECT_EQ(upload.multipartFields(), (QMap<QString, QString>{{"title", QStringLiteral("路飞")}}));
    EXPECT_EQ(upload.parts().size(), 2);
    // The router must take the upload without a note and answer with a new question id.
    const auto answer = router.answer(upload, kSampleHost);
    EXPECT_TRUE(answer.note.isEmpty()) << answer.note.toStdString();
    const auto saved = std::static_pointer_cast<QuestionSaveResult>(
        RecordMapper::decodeBytes(QuestionSaveResult::staticSchema(), answer.reply.body));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->success());
    EXPECT_FALSE(saved->questionid.isEmpty());
}

// A feedback post joins the thread of the device that sent it and no other.
TEST(SampleFixtures, FeedbackPostsJoinTheirDevicesThreadOnly) {
    const SampleRouter router = loadedRouter();
    const auto sent =
        decodeAnswer(router, "FeedbackAddWithParam",
                     {{"onlykey", "DEVICE-A"}, {"content", "【iOS】  界面很好看"}, {"username", "脑洞大王"}});
    ASSERT_TRUE(sent && sent->success());
    const auto mine = std::static_pointer_cast<FeedbackListResult>(
        decodeAnswer(router, "FeedbackListWithParam", {{"onlykey", "DEVICE-A"}}));
    // DEVICE-A's thread holds the two entries any device sees, the staff notes checked in the
    // sample cases, followed by the new post.
    ASSERT_EQ(mine->data.size(), 3);
    EXPECT_EQ(mine->data.last()->content, QStringLiteral("【iOS】  界面很好看"));
    EXPECT_EQ(mine->data.last()->onlykey, QStringLiteral("DEVICE-A"));
    EXPECT_FALSE(mine->data.last()->create_time.isEmpty());
    const auto other = std::static_pointer_cast<FeedbackListResult>(
        decodeAnswer(router, "FeedbackListWithParam", {{"onlykey", "DEVICE-B"}}));
    // DEVICE-B still sees only those two entries.
    EXPECT_EQ(other->data.size(), 2);
}

// Intimacy claims change later lists, but only for the claimed role and only on this router.
TEST(SampleRouter, IntimacyClaimsShowInTheNextLists) {
    const SampleRouter router = loadedRouter();
    // Fetches page 1 of user 2001's intimacy list on each call, so it sees the router's current
    // state. Returns the row for roleId from any group, or null.
    const auto rowOf = [&](const QString& roleId) -> std::shared_ptr<IntimacyModel> {
        const auto list = std::static_pointer_cast<IntimacyListResult>(
            decodeAnswer(router, "IntimacyListWithParam", {{"userId", "2001"}, {"str_num", "1"}}));
        if (!list) return nullptr;
        for (const auto& group : list->data)
            for (const auto& row : group->rotalScores)
                if (row->roleId == roleId) return row;
        return nullptr;
    };
    // Role 1008 must be on page 1 before any claim.
    const auto before = rowOf("1008");
    ASSERT_TRUE(before);
    // Role 1008 starts with no level claimed, so any later change comes from the claims below.
    ASSERT_FALSE(before->level_1 || before->level_2 || before->level_3);
    // The page sends every flag; the false ones take nothing back.
    const auto claim = decodeAnswer(router, "UpdateIntimacyWithParam",
                                    {{"roleId", "1008"},
                                     {"level_1", "true"},
                                     {"level_2", "false"},
                                     {"level_3", "false"},
                                     {"level_4", "false"},
                                     {"relation", "死党"}});
    ASSERT_TRUE(claim && claim->success());
    // Claims level 2 separately through its own operation.
    ASSERT_TRUE(
        decodeAnswer(router, "UpdateLevel2WithParam", {{"roleId", "1008"}, {"level_2", "true"}})->success());
    // A repeat claim with level_2 false and an empty relation must neither drop level 2 nor clear
    // the relation set by the first claim.
    decodeAnswer(router, "UpdateIntimacyWithParam",
                 {{"roleId", "1008"}, {"level_1", "true"}, {"level_2", "false"}, {"relation", ""}});
    const auto after = rowOf("1008");
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->level_1);
    EXPECT_TRUE(after->level_2);
    EXPECT_FALSE(after->level_3);
    EXPECT_EQ(after->relation, QStringLiteral("死党"));
    // Claims do not change the row's totalScore.
    EXPECT_EQ(after->totalScore, before->totalScore);
    // Other roles, and a router started afresh, show the fixture as it is.
    const auto other = rowOf("1002");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->level_1);
    // A fresh router reads the files again, so role 1008 shows level_1 unset there.
    const auto fresh = std::static_pointer_cast<IntimacyListResult>(
        decodeAnswer(loadedRouter(), "IntimacyListWithParam", {{"userId", "2001"}, {"str_num", "1"}}));
    ASSERT_TRUE(fresh);
    for (const auto& group : fresh->data)
        for (const auto& row : group->rotalScores)
            if (row->roleId == QStringLiteral("1008")) {
                EXPECT_FALSE(row->level_1);
            }
}

// Saving a main answer and a reply on question 3102 changes the next detail page and no other.
TEST(SampleRouter, ASavedAnswerShowsInTheNextDetail) {
    const SampleRouter router = loadedRouter();
    auto detail = [&] {
        return std::static_pointer_cast<QuestionDetailResult>(
            decodeAnswer(router, "QuestionDetailWithParam", {{"qid", "3102"}}));
    };
    const auto before = detail();
    ASSERT_TRUE(before && before->question && !before->answerNew.isEmpty());
    // The id of the current first new answer, used as the reply's parent below.
    const QString mainId = before->answerNew.first()->mainId;
    // A main answer from user 2001 whose text holds a line break, to check the text comes back
    // unchanged.
    const auto main = std::static_pointer_cast<SaveAnswerResult>(decodeAnswer(router, "SaveAnswerWithParam",
                                                                              {{"qid", "3102"},
                                                                               {"parentid", "0"},
                                                                               {"userName", "路人"},
                                                                               {"answer", "第一行\n第二行"},
                                                                               {"userid", "2001"}}));
    // A reply under the old first answer, sent without a userid.
    const auto reply = std::static_pointer_cast<SaveAnswerResult>(
        decodeAnswer(router, "SaveAnswerWithParam",
                     {{"qid", "3102"}, {"parentid", mainId}, {"userName", "路人"}, {"answer", "回复"}}));
    ASSERT_TRUE(main && reply);
    // The main answer and the reply get different ids.
    EXPECT_NE(main->aid, reply->aid);
    const auto after = detail();
    ASSERT_TRUE(after && after->question);
    // The new main answer leads answerNew and pushes the old first answer to index 1, where the
    // reply is looked for below.
    EXPECT_EQ(after->answerNew.first()->mainId, main->aid);
    EXPECT_EQ(after->answerNew.first()->mainAnswer, QStringLiteral("第一行\n第二行"));
    // The sender's own answer: theirs to delete, and to pin.
    EXPECT_EQ(after->answerNew.first()->mainFkUnitUserId, QStringLiteral("2001"));
    EXPECT_TRUE(after->answerNew.first()->showSettingTop);
    // The question's answer count rises by one for the main answer only.
    EXPECT_EQ(after->question->number.toInt64(), before->question->number.toInt64() + 1);
    // The reply is the last reply of the answer that used to be first.
    EXPECT_EQ(after->answerNew.at(1)->answerSecondaryVos.last()->secondaryId, reply->aid);
    // Another question is untouched.
    const auto other = std::static_pointer_cast<QuestionDetailResult>(
        decodeAnswer(router, "QuestionDetailWithParam", {{"qid", "3103"}}));
    ASSERT_TRUE(other);
    // Question 3103's new answers must not include the saved one.
    for (const auto& a : other->answerNew) EXPECT_NE(a->mainId, main->aid);
}

// Looking up an anonymous asker is refused with a message.
TEST(SampleRouter, AnAnonymousAskerIsRefusedWithAMessage) {
    const SampleRouter router = loadedRouter();
    // Both user 2010 and an empty attention_user get the same refusal, decoded directly so
    // decodeAnswer's expectations do not apply.
    for (const QString& who : {QStringLiteral("2010"), QString()}) {
        const auto answer = router.answer(
            samplePost(QStringLiteral("/v145/unituser/getAttention.htm"), {{"attention_user", who}}),
            kSampleHost);
        const auto result = std::static_pointer_cast<GetAttentionResult>(
            RecordMapper::decodeBytes(GetAttentionResult::staticSchema(), answer.reply.body));
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->success());
        EXPECT_EQ(result->msg, QStringLiteral("该用户匿名提问"));
    }
}

// Deleted answers, replies and questions stay gone from the next pages on this router.
TEST(SampleRouter, DeletedAnswersAndQuestionsAreGoneFromThenOn) {
    const SampleRouter router = loadedRouter();
    auto detail = [&] {
        return std::static_pointer_cast<QuestionDetailResult>(
            decodeAnswer(router, "QuestionDetailWithParam", {{"qid", "3102"}}));
    };
    const auto before = detail();
    ASSERT_TRUE(before && before->answerNew.size() >= 2 &&
                !before->answerNew.first()->answerSecondaryVos.isEmpty());
    // The second main answer is deleted whole and the first answer's first reply alone. The delete
    // replies themselves are not checked here, only their effect.
    const QString mainId = before->answerNew.at(1)->mainId;
    const QString replyId = before->answerNew.first()->answerSecondaryVos.first()->secondaryId;
    for (const QString& id : {mainId, replyId})
        decodeAnswer(router, "AnswerDeleteWithParam", {{"userid", "2001"}, {"qid", "3102"}, {"aid", id}});
    const auto after = detail();
    ASSERT_TRUE(after);
    // answerGroups() walks every group, so the deleted ids must be gone from all of them.
    for (const auto* group : after->answerGroups())
        for (const auto& a : *group) {
            EXPECT_NE(a->mainId, mainId);
            for (const auto& r : a->answerSecondaryVos) EXPECT_NE(r->secondaryId, replyId);
        }
    // The first answer has lost exactly one reply.
    EXPECT_EQ(after->answerNew.first()->answerSecondaryVos.size(),
              before->answerNew.first()->answerSecondaryVos.size() - 1);

    auto firstPage = [&] {
        return std::static_pointer_cast<QuestionListResult>(
            decodeAnswer(router, "QuestionListWithParam", {{"str_num", "1"}, {"str_size", "20"}}));
    };
    // The first question of page 1 is deleted; the next page 1 must not list it.
    const QString gone = firstPage()->questions().first()->id;
    decodeAnswer(router, "QuestionDeleteWithParam", {{"userId", "2001"}, {"questionId", gone}});
    for (const auto& q : firstPage()->questions()) EXPECT_NE(q->id, gone);
}

// Every question listed by every news item opens a detail page that agrees with the listing.
TEST(SampleFixtures, EveryQuestionOfANewsItemOpensItsPage) {
    const SampleRouter router = loadedRouter();
    const QStringList items = idsInFolder(QStringLiteral("news")).values();
    // At least 70 news files.
    ASSERT_GE(items.size(), 70);
    int questions = 0;
    for (const QString& newsid : items) {
        SCOPED_TRACE(newsid.toStdString());
        const auto news = std::static_pointer_cast<NewsDetailResult>(
            decodeAnswer(router, "newsDetailWithParam", {{"newsid", newsid}}));
        ASSERT_TRUE(news && news->data);
        for (const auto& q : news->data->questionlist) {
            const auto page = std::static_pointer_cast<QuestionDetailResult>(
                decodeAnswer(router, "QuestionDetailWithParam", {{"qid", q->id}}));
            ASSERT_TRUE(page && page->success() && page->question);
            EXPECT_EQ(page->question->id, q->id);
            // The page's question text must equal the news item's listing of it.
            EXPECT_EQ(page->question->question, q->question);
            EXPECT_FALSE(page->question->title.isEmpty());
            // A question's count equals the number of answers on its page.
            EXPECT_EQ(page->question->number.toInt64(), page->answer.size());
            ++questions;
        }
    }
    // 280 or more questions in all, four per item over 70 items.
    EXPECT_GE(questions, 4 * 70);
}

// Praises and sent answers raise the counts on later pages, and a fresh router keeps none of them.
TEST(SampleRouter, PraisesAndSentAnswersCountInTheNextPages) {
    const SampleRouter router = loadedRouter();
    auto detail = [&] {
        return std::static_pointer_cast<QuestionDetailResult>(
            decodeAnswer(router, "QuestionDetailWithParam", {{"qid", "3102"}}));
    };
    const auto before = detail();
    ASSERT_TRUE(before && before->answerNew.size() >= 2 &&
                !before->answerNew.first()->answerSecondaryVos.isEmpty());
    // main is the second new answer and reply is the first answer's first reply. Both are held
    // from before, so their old counts survive the re-read.
    const auto main = before->answerNew.at(1);
    const auto reply = before->answerNew.first()->answerSecondaryVos.first();
    // main is praised twice by the same user and the reply once. Both praises count, so
    // mainXiliNum grows by 2.
    for (const QString& aid : {main->mainId, main->mainId, reply->secondaryId})
        ASSERT_TRUE(decodeAnswer(router, "saveXiLiWithParam", {{"aid", aid}, {"userId", "2001"}})->success());
    const auto after = detail();
    ASSERT_TRUE(after && after->answerNew.size() >= 2);
    EXPECT_EQ(after->answerNew.at(1)->mainXiliNum.toInt64(), main->mainXiliNum.toInt64() + 2);
    EXPECT_EQ(after->answerNew.first()->answerSecondaryVos.first()->secondaryXiliNum.toInt64(),
              reply->secondaryXiliNum.toInt64() + 1);
    // The first answer, whose reply alone was praised, keeps its own count.
    EXPECT_EQ(after->answerNew.first()->mainXiliNum.toInt64(),
              before->answerNew.first()->mainXiliNum.toInt64());

    // A main answer sent counts in the question's row of the lists; a reply does not.
    auto rowOf = [&](const QString& qid) -> std::shared_ptr<QuestionModel> {
        // Page 1 at size 200 takes in all 110 questions, so the row is found wherever it sits.
        const auto list = std::static_pointer_cast<QuestionListResult>(
            decodeAnswer(router, "QuestionListWithParam", {{"str_num", "1"}, {"str_size", "200"}}));
        for (const auto& q : list->questions())
            if (q->id == qid) return q;
        return nullptr;
    };
    const auto first = std::static_pointer_cast<QuestionListResult>(
        decodeAnswer(router, "QuestionListWithParam", {{"str_num", "1"}, {"str_size", "200"}}));
    ASSERT_TRUE(first && !first->questions().isEmpty());
    const QString qid = first->questions().first()->id;
    // The first question's answer count before anything is sent.
    const qint64 count = first->questions().first()->number.toInt64();
    // A main answer, parentid "0", which must add one to the row's count.
    decodeAnswer(router, "SaveAnswerWithParam",
                 {{"qid", qid}, {"parentid", "0"}, {"userName", "路人"}, {"answer", "第五个回答"}});
    // A reply under a fixed non-zero parent id, which must not move the count.
    decodeAnswer(router, "SaveAnswerWithParam",
                 {{"qid", qid}, {"parentid", "40001"}, {"userName", "路人"}, {"answer", "回复"}});
    ASSERT_TRUE(rowOf(qid));
    EXPECT_EQ(rowOf(qid)->number.toInt64(), count + 1);
    // A router started afresh keeps nothing.
    const auto fresh = std::static_pointer_cast<QuestionDetailResult>(
        decodeAnswer(loadedRouter(), "QuestionDetailWithParam", {{"qid", "3102"}}));
    // A fresh router shows the second answer's praise count as it was before the praises.
    EXPECT_EQ(fresh->answerNew.at(1)->mainXiliNum.toInt64(), main->mainXiliNum.toInt64());
}

// Each letter day names its weekday and holds only letters from that date, over two pages of at
// least 30 days.
TEST(SampleFixtures, LetterDaysNameTheirWeekdaysAndHoldTheirOwnLetters) {
    const SampleRouter router = loadedRouter();
    // Weekday names from Monday to Sunday. QDate::dayOfWeek returns 1 to 7, so index day - 1.
    const QStringList names = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    int days = 0;
    for (const char* page : {"1", "2"}) {
        const auto letters = std::static_pointer_cast<ApproveLetterListByUserResult>(decodeAnswer(
            router, "approveLetterListByUserWithParam", {{"userId", "2001"}, {"str_num", page}}));
        ASSERT_TRUE(letters);
        for (const auto& g : letters->list) {
            SCOPED_TRACE(g->approveTime.toStdString());
            // approveTime must parse as an ISO date.
            const QDate day = QDate::fromString(g->approveTime, Qt::ISODate);
            ASSERT_TRUE(day.isValid());
            EXPECT_EQ(g->week, names.at(day.dayOfWeek() - 1));
            // Each letter's activeTime must begin with its day's date string.
            for (const auto& l : g->approveList) EXPECT_TRUE(l->activeTime.startsWith(g->approveTime));
            ++days;
        }
    }
    EXPECT_GE(days, 30);
}

// Follow marks are set for a signed-in viewer and cleared for a signed-out one.
TEST(SampleRouter, FollowMarksAreNobodysWhenSignedOut) {
    const SampleRouter router = loadedRouter();
    for (const QString& who : {QStringLiteral("2001"), QString()}) {
        SCOPED_TRACE(who.isEmpty() ? "signed out" : "signed in");
        const auto space = std::static_pointer_cast<GetOtherUserInfoResult>(
            decodeAnswer(router, "GetOtherUserInfoWithParam", {{"userId", who}, {"otherUserId", "2002"}}));
        ASSERT_TRUE(space && space->success() && space->userInfo);
        // isAttention holds only when a userId is sent.
        EXPECT_EQ(space->isAttention, !who.isEmpty());
        const auto role = std::static_pointer_cast<GetVirtualRoleResult>(
            decodeAnswer(router, "GetVirtualRoleInfoWithParam", {{"userid", who}, {"vid", "1002"}}));
        ASSERT_TRUE(role && role->data);
        // The role page's state follows the same rule, and the role's name is always filled.
        EXPECT_EQ(role->data->state, !who.isEmpty());
        EXPECT_FALSE(role->data->name.isEmpty());
    }
}

// Saving or deleting an essence picture is refused when the key field holds "refused".
TEST(SampleFixtures, AMarkedEssencePictureIsRefused) {
    const SampleRouter router = loadedRouter();
    for (const auto& [operation, field] : {std::pair{"SaveQuestionGoodWithParam", "questionId"},
                                           std::pair{"deleteQuestionGoodWithParam", "goodid"}}) {
        // The key field differs per operation, questionId for save and goodid for delete, so each
        // pair carries its own.
        const auto result =
            decodeAnswer(router, operation, {{QString::fromLatin1(field), QStringLiteral("refused")}});
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->success()) << operation;
    }
}

// Honors: the honor card's composition is refused for one role.
TEST(SampleFixtures, BadgeSynthesisRefusesOneRole) {
    const SampleRouter router = loadedRouter();
    // Role 1002 is refused, while role 1001 succeeds in the sample cases. The message is read from
    // sysResp().
    const auto refused = decodeAnswer(router, "BadgeSynthesisWithParam",
                                      {{"userid", "2001"}, {"user_key", "k"}, {"virtuaRoleId", "1002"}});
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success());
    ASSERT_TRUE(refused->sysResp());
    EXPECT_FALSE(refused->sysResp()->msg.isEmpty());
}

// The role page: the sign-in of the role without impressions is refused with a message.
TEST(SampleFixtures, TheSignInRefusesOneRole) {
    const SampleRouter router = loadedRouter();
    // Role 1005 is refused, while role 1001 succeeds in the sample cases. Here the message is read
    // from msg.
    const auto refused =
        decodeAnswer(router, "SignInWithParam", {{"userid", "2001"}, {"user_key", "k"}, {"vid", "1005"}});
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->success());
    EXPECT_FALSE(refused->msg.isEmpty());
}

// A sign-in raises the role page's streak and score, and a refused one changes nothing.
TEST(SampleRouter, ASignInShowsWhenTheRolePageOpensAgain) {
    const SampleRouter router = loadedRouter();
    auto page = [&](const QString& vid) {
        return std::static_pointer_cast<GetVirtualRoleResult>(
            decodeAnswer(router, "GetVirtualRoleInfoWithParam", {{"userid", "2001"}, {"vid", vid}}));
    };
    const auto before = page("1002");
    ASSERT_TRUE(before && before->data && before->data->sc);
    // Role 1002 must start unsigned for the change to show.
    ASSERT_FALSE(before->data->sign_state);
    ASSERT_TRUE(
        decodeAnswer(router, "SignInWithParam", {{"userid", "2001"}, {"user_key", "k"}, {"vid", "1002"}})
            ->success());
    const auto after = page("1002");
    ASSERT_TRUE(after && after->data && after->data->sc);
    EXPECT_TRUE(after->data->sign_state);
    // The streak and the score block's totalScore each rise by exactly one.
    EXPECT_EQ(after->data->sign_num.toInt64(), before->data->sign_num.toInt64() + 1);
    EXPECT_EQ(after->data->sc->totalScore, before->data->sc->totalScore + 1);
    // A refused sign-in changes nothing.
    const auto refusedBefore = page("1005");
    ASSERT_TRUE(refusedBefore && refusedBefore->data && refusedBefore->data->sc);
    decodeAnswer(router, "SignInWithParam", {{"userid", "2001"}, {"user_key", "k"}, {"vid", "1005"}});
    const auto refusedAfter = page("1005");
    EXPECT_EQ(refusedAfter->data->sign_state, refusedBefore->data->sign_state);
    EXPECT_EQ(refusedAfter->data->sc->totalScore, refusedBefore->data->sc->totalScore);
}

// A saved impression is added last, under the name typed.
TEST(SampleRouter, ANewImpressionEndsTheListUnderTheNameTyped) {
    const SampleRouter router = loadedRouter();
    const auto saved = std::static_pointer_cast<ImpressionSaveResult>(decodeAnswer(
        router, "SaveImpressionWithParam", {{"name", "爱吃甜食"}, {"createBy", "2001"}, {"toUser", "1001"}}));
    // 15 entries: the 14 labels role 1001 shows, plus the new one.
    ASSERT_TRUE(saved && saved->success() && saved->data.size() == 15);
    EXPECT_EQ(saved->data.last()->name, QStringLiteral("爱吃甜食"));
    // A new impression starts with no support.
    EXPECT_EQ(saved->data.last()->supportCount, 0);
}

// For every space, the honor and intimacy cards match the counts the space reports.
TEST(SampleFixtures, EveryOtherUsersCardsAnswerAsManyAsTheSpaceCounts) {
    const SampleRouter router = loadedRouter();
    const QSet<QString> spaces = idsInFolder(QStringLiteral("otherUser"));
    ASSERT_GE(spaces.size(), 60);
    for (const QString& uid : spaces) {
        if (uid == QStringLiteral("2002")) continue;  // two full pages of each, for paging
        SCOPED_TRACE(uid.toStdString());
        const auto space = std::static_pointer_cast<GetOtherUserInfoResult>(
            decodeAnswer(router, "GetOtherUserInfoWithParam", {{"userId", "2001"}, {"otherUserId", uid}}));
        ASSERT_TRUE(space && space->count);
        const auto honors = std::static_pointer_cast<GetOtherUserHonorListResult>(
            decodeAnswer(router, "GetOtherUserHonorListWithParam",
                         {{"otherUserId", uid}, {"str_num", "1"}, {"str_size", "50"}}));
        const auto intimacy = std::static_pointer_cast<GetOtherUserIntimacyListResult>(
            decodeAnswer(router, "GetOtherUserIntimacyListWithParam",
                         {{"otherUserId", uid}, {"str_num", "1"}, {"str_size", "50"}}));
        ASSERT_TRUE(honors && honors->success() && intimacy && intimacy->success());
        // Fetched at a page size of 50. The test expects the count itself up to 40 and 40 beyond
        // that, so a space counting 55 honors shows 40 cards.
        EXPECT_EQ(honors->data.size(), std::min<qint64>(space->count->honorCount, 40));
        EXPECT_EQ(intimacy->data.size(), std::min<qint64>(space->count->relateCount, 40));
    }
}

// A space shows what its owner said: each question among its latest
// replies and in its list of answered questions holds the owner's own
// answers alone (the report: one's own space led with "路过的猫@机关师墨羽…"),
// and "更多..." lists every question the latest replies show (2010's list is
// the empty list's case). The row's own user id is only what the row says:
// each answer is looked up on its question's own page, which must hold it,
// in the same words and role, under the same answer (or none), by the owner.
TEST(SampleFixtures, ASpaceListsItsOwnersOwnAnswers) {
    const SampleRouter router = loadedRouter();
    const QSet<QString> spaces = idsInFolder(QStringLiteral("otherUser"));
    ASSERT_GE(spaces.size(), 60);
    // Detail pages are fetched once per question id and cached. operator[] inserts an empty
    // pointer first, which the check below fills.
    QHash<QString, std::shared_ptr<QuestionDetailResult>> pages;
    const auto pageOf = [&](const QString& qid) {
        std::shared_ptr<QuestionDetailResult>& page = pages[qid];
        if (!page)
            page = std::static_pointer_cast<QuestionDetailResult>(
                decodeAnswer(router, "QuestionDetailWithParam", {{"qid", qid}}));
        return page;
    };
    // An answer or a reply as a page holds it; `parent` is "0" for an answer.
    struct Said {
        QString author, words, role, parent;
    };
    // Searches every group's main answers and their replies for id. A main answer reports parent
    // "0", a reply its main answer's id, and std::nullopt means the id is on neither.
    const auto saidOn = [](const QuestionDetailResult& page, const QString& id) -> std::optional<Said> {
        for (const auto* group : page.answerGroups())
            for (const auto& m : *group) {
                if (m->mainId == id)
                    return Said{m->mainFkUnitUserId, m->mainAnswer, m->mainRoleId, QStringLiteral("0")};
                for (const auto& r : m->answerSecondaryVos)
                    if (r->secondaryId == id)
                        return Said{r->secondaryFkUnitUserId, r->secondaryAnswer, r->secondaryRoleId,
                                    m->mainId};
            }
        return std::nullopt;
    };
    int answers = 0;
    for (const QString& uid : spaces) {
        SCOPED_TRACE(uid.toStdString());
        // The space is viewed as user 2003, not as its owner.
        const auto space = std::static_pointer_cast<GetOtherUserInfoResult>(
            decodeAnswer(router, "GetOtherUserInfoWithParam", {{"userId", "2003"}, {"otherUserId", uid}}));
        // str_size 500 brings all answered questions in one page.
        const auto answered = std::static_pointer_cast<GetOtherQuestionListResult>(decodeAnswer(
            router, "GetOtherQuestionListWithParam", {{"userid", uid}, {"flag", "2"}, {"str_size", "500"}}));
        ASSERT_TRUE(space && space->userInfo && answered);
        // Both lists are walked alike. The references bind to fields of space and answered, which
        // outlive the loop.
        const struct {
            const char* what;
            const QList<std::shared_ptr<QuestionModel>>& questions;
        } lists[] = {{"latest replies", space->aList}, {"answered questions", answered->data}};
        for (const auto& list : lists)
            for (const auto& q : list.questions)
                for (const auto& a : q->aList) {
                    ++answers;
                    const std::string where = std::string(list.what) + ": question " + q->id.toStdString() +
                                              ", answer " + a->id.toStdString();
                    // The row's own user id must be the owner.
                    EXPECT_EQ(a->userid.toStdString(), uid.toStdString())
                        << where << " shows " << a->userName.toStdString() << "@" << a->name.toStdString();
                    const auto page = pageOf(q->id);
                    ASSERT_TRUE(page && page->question) << where;
                    // A missing answer is reported and skipped, so one bad row does not stop the
                    // other checks.
                    const std::optional<Said> said = saidOn(*page, a->id);
                    if (!said) {
                        ADD_FAILURE() << where << ": not on the question's page";
                        continue;
                    }
                    EXPECT_EQ(said->author.toStdString(), uid.toStdString())
                        << where << ": another's on its page";
                    EXPECT_EQ(said->words, a->answer) << where;
                    EXPECT_EQ(said->role, a->roleId) << where;
                    EXPECT_EQ(said->parent, a->parentid) << where;
                }
        // User 2010 has nothing answered, so the cross-check of the two lists is skipped for it.
        if (uid == QLatin1String("2010")) continue;
        QSet<QString> listed;
        for (const auto& q : answered->data) listed.insert(q->id);
        // Every latest-reply question with answers must also appear among the answered questions.
        for (const auto& q : space->aList) {
            if (!q->aList.isEmpty()) {
                EXPECT_TRUE(listed.contains(q->id)) << "更多... without " << q->id.toStdString();
            }
        }
    }
    // More than 100 answers were checked across all spaces.
    EXPECT_GT(answers, 100);
}

// The platform login signs in under the name given, or the data file's own name when none is sent.
TEST(SampleRouter, ThePlatformLoginSignsInWithTheNameGiven) {
    const SampleRouter router = loadedRouter();
    const struct {
        QString given, expected;
    } cases[] = {{QStringLiteral("夜航的猫"), QStringLiteral("夜航的猫")},
                 {QStringLiteral("第二个人"), QStringLiteral("第二个人")},
                 {QString(), QStringLiteral("脑洞大王")}};  // no name: the fixture's own
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        QMap<QString, QString> form{{"source", "2"}, {"userKey", "k"}};
        // user_name is sent only when given. With none, the reply keeps the name stored in the
        // data file.
        if (!c.given.isEmpty()) form.insert(QStringLiteral("user_name"), c.given);
        const auto login = std::static_pointer_cast<ThirdPartyLoginResult>(
            decodeAnswer(router, "ThirdPartyLoginWithParam", form));
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->success());
        EXPECT_EQ(login->user_name, c.expected);
        EXPECT_FALSE(login->userid.isEmpty());
    }
}

TEST(SampleFixtures, ARolesQuestionListGreetsThatRoleOnEveryPage) {
    const SampleRouter router = loadedRouter();
    // Tags 1 and 2 over pages 1 to 3. Every page must be non-empty, so each tag's list runs to at
    // least three pages.
    for (const char* tag : {"1", "2"})
        for (const char* page : {"1", "2", "3"}) {
            SCOPED_TRACE(std::string("tag ") + tag + " page " + page);
            const auto list = std::static_pointer_cast<QuestionListResult>(
                decodeAnswer(router, "QuestionListWithParam",
                             {{"tag", tag}, {"searchTitle", "星野小葵"}, {"str_num", page}}));
            ASSERT_TRUE(list);
            ASSERT_FALSE(list->questions().isEmpty());
            for (const auto& q : list->questions()) {
                EXPECT_EQ(q->title, QStringLiteral("星野小葵")) << q->id.toStdString();
                // Each question must begin with the role's name followed by a full-width comma.
                EXPECT_TRUE(q->question.startsWith(QStringLiteral("星野小葵，")))
                    << q->question.toStdString();
            }
        }
}

// The sample world is made up: no real franchise or its characters in the
// texts a walk shows (news, hot keys, the column picker).
TEST(SampleFixtures, NameNoRealFranchises) {
    // The names this test forbids in the three files; any match fails, naming the file and the
    // name.
    const QStringList real{QStringLiteral("海贼"),     QStringLiteral("路飞"),   QStringLiteral("火影"),
                           QStringLiteral("鸣人"),     QStringLiteral("原神"),   QStringLiteral("进击的巨人"),
                           QStringLiteral("哪吒"),     QStringLiteral("皮卡丘"), QStringLiteral("Bleach"),
                           QStringLiteral("Overwatch")};
    // Only these three files are searched, as whole UTF-8 text, so a name anywhere in them, keys
    // included, fails.
    for (const char* file : {"lists/news.json", "ops/hotKeys.json", "ops/roleTypeList.json"}) {
        QFile f(sampleFixtures() + QLatin1Char('/') + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        const QString text = QString::fromUtf8(f.readAll());
        for (const QString& name : real)
            EXPECT_FALSE(text.contains(name)) << file << ": " << name.toStdString();
    }
}
