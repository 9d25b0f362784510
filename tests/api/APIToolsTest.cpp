/*
 * Checks APITools, the typed layer over the POST client, operation by operation. rows() holds one
 * Row per operation, made with OP or NOBODY. Each Row's call fills a fresh record of the
 * operation's param class with a distinct value per field, calls the APITools function with a
 * Probe's callbacks and notes the form the record should produce. The fixture points the base
 * address at a LoopbackServer whose fallback answers every path with kOk, so one loop over the
 * rows checks path, body and reply class together. A second test matches the rows one to one with
 * APITools::operations(); static_asserts pin the accepted records and callback types, and later
 * tests cover shared reply classes, the base address's slash, callback routing, absent callbacks,
 * the multipart question upload and MD5String.
 */
#include "api/client/APITools.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/replies/AddVirtualRoleResult.h"
#include "api/replies/AdminListResult.h"
#include "api/replies/AnswerListResult.h"
#include "api/replies/AnswerToMeResult.h"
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
#include "api/replies/GetCosplayerListByRoleResult.h"
#include "api/replies/GetOtherQuestionListResult.h"
#include "api/replies/GetOtherUserHonorListResult.h"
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
#include "api/replies/ImpressionListResult.h"
#include "api/replies/ImpressionSaveResult.h"
#include "api/replies/IntimacyListResult.h"
#include "api/replies/InvitationListResult.h"
#include "api/replies/InviteReplayListResult.h"
#include "api/replies/IquestionListResult.h"
#include "api/replies/LastestScoreResult.h"
#include "api/replies/ListByInvitionResult.h"
#include "api/replies/LoginApprovResult.h"
#include "api/replies/LoginDynamicListResult.h"
#include "api/replies/LogoutDynamicListResult.h"
#include "api/replies/MessageResult.h"
#include "api/replies/MineAnswerResult.h"
#include "api/replies/MineAttentionInfoResult.h"
#include "api/replies/MyHonorListResult.h"
#include "api/replies/MyQuestionCountResult.h"
#include "api/replies/NewsDetailResult.h"
#include "api/replies/NewsListResult.h"
#include "api/replies/NewsRoleCorrelationQuestionListResult.h"
#include "api/replies/PraiseListResult.h"
#include "api/replies/QuestionCategoryListResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/QuestionGoodListResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/replies/QuestionSaveResult.h"
#include "api/replies/RecommendAttentionVirtualRoleListResult.h"
#include "api/replies/RegisterUnitUserResult.h"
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
#include "api/replies/UnitUserLoginResult.h"
#include "api/replies/UpdateLevelResult.h"
#include "api/replies/UpdateUserNameResult.h"
#include "api/replies/UserRankResult.h"
#include "api/replies/VirtualRoleListResult.h"
#include "api/replies/VirtualRoleRankResult.h"
#include "api/replies/VirtualRoleRankingResult.h"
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
#include "api/requests/UpdateUserNameParam.h"
#include "api/requests/UserRankParam.h"
#include "api/requests/VirtualRoleInfoRankParam.h"
#include "api/requests/VirtualRoleListParam.h"
#include "platform/persistence/Settings.h"
#include "tests/api/ApiTestFrame.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <optional>

namespace {

// What one call sent and got back.
struct Probe {
    // Taken from RecordMapper before the call, not from what the server received, so the two can
    // be compared.
    QVariantMap sent;  // the record's form fields
    // Cleared by NOBODY rows, whose request must carry no body at all.
    bool withRecord = true;
    // Held as the common base so that any row can store its reply; the row's own class is checked
    // by name through schema().className().
    std::shared_ptr<MessageResult> result;
    // Set only by the failure callback, so an empty optional means failure never ran.
    std::optional<Error> error;
    // Counts both callbacks, so a wait on calls > 0 ends on whichever comes first, and a double
    // delivery shows up.
    int calls = 0;

    // The callbacks capture this, so the Probe must outlive the call; each test keeps it on the
    // stack and waits for calls before returning.
    template <class Result>
    APITools::Success<Result> success() {
        return [this](const std::shared_ptr<Result>& r) {
            ++calls;
            result = r;
        };
    }
    APITools::Failure failure() {
        return [this](const Error& e) {
            ++calls;
            error = e;
        };
    }
};

// A new record of class P whose every field holds a value of its own, so
// that a record sent in place of another shows in the body.
template <class P>
std::shared_ptr<P> filled(Probe& probe) {
    // Each field gets a value by kind: a text field its own name plus a fixed suffix, a numeric
    // field the next integer from 12, a flag true; other kinds keep their defaults. For fields a
    // (String), b (Int64), c (Bool), d (UInt64), in that order, this gives "a" plus the suffix,
    // 12, true and 13.
    auto param = std::make_shared<P>();
    QJsonObject values;
    // Starts below the first value handed out, since each numeric field takes ++n.
    qint64 n = 11;
    for (const auto& f : P::staticSchema().fields()) {
        const QString name = QString::fromLatin1(f.def.name);
        switch (f.def.kind) {
            case FieldKind::String:
                values[name] = name + QStringLiteral("-值");
                break;
            case FieldKind::Int64:
            case FieldKind::UInt64:
            case FieldKind::Number:
                values[name] = ++n;
                break;
            case FieldKind::Bool:
                values[name] = true;
                break;
            default:
                break;
        }
    }
    // Values go in through the same decoder replies use, so no setter per class is needed; fields
    // the JSON does not name keep their defaults.
    RecordMapper::decodeInto(*param, values);
    // The expected body is the encoder's own view of the filled record, so the test checks that
    // APITools sends this record unchanged rather than re-checking the encoding.
    probe.sent = RecordMapper::formFields(*param);
    return param;
}

// The form as the server must read it: strings as they are, integers in
// decimal, booleans as 1/0.
QMap<QString, QString> expectedForm(const QVariantMap& fields) {
    // Flags become "1" or "0", everything else its QVariant text: {tag: 12, open: true, title:
    // "t"} gives {tag: "12", open: "1", title: "t"}.
    QMap<QString, QString> out;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QVariant& v = it.value();
        out.insert(it.key(), v.typeId() == QMetaType::Bool ? QString(v.toBool() ? "1" : "0") : v.toString());
    }
    return out;
}

// One operation: its APITools name and path, the name of the class its reply must decode into, and
// a call that fills a Probe.
struct Row {
    const char* name;
    const char* path;
    const char* resultClass;
    std::function<void(Probe&)> call;
};

// The lambda captures nothing. #name and #Result become the texts the coverage test compares with
// APITools::operations() and the first test compares with the reply's class name.
#define OP(name, path, Param, Result)                            \
    Row {                                                        \
#name, path, #Result, [](Probe& probe) {                       \
            auto param = filled<Param>(probe);                         \
            APITools::name(param, probe.success<Result>(), probe.failure()); \
        } \
    }
// For the operations that take no record: the function is called with only the two callbacks, and
// the probe is marked so the body is checked to be empty.
#define NOBODY(name, path, Result)                               \
    Row {                                                        \
#name, path, #Result, [](Probe& probe) {                       \
            probe.withRecord = false;                                  \
            APITools::name(probe.success<Result>(), probe.failure());   \
        } \
    }

// Written out from the protocol's list of operations, path for path.
const std::vector<Row>& rows() {
    // clang-format off
    static const std::vector<Row> table{
        OP(RegisterUnitUserWithParam, "unituser/registerUnitUser.htm", RegisterUnitUserParam, RegisterUnitUserResult),
        OP(UnitUserLoginWithParam, "unituser/unitUserLogin.htm", UnitUserLoginParam, UnitUserLoginResult),
        OP(ThirdPartyLoginWithParam, "unituser/thirdPartyLogin.htm", ThirdPartyLoginParam, ThirdPartyLoginResult),
        OP(GetAttentionWithParam, "v145/unituser/getAttention.htm", GetAttentionParam, GetAttentionResult),
        OP(SearchTitleWithParam, "question/searchTitle.htm", SearchTitleParam, SearchTitleResult),
        OP(QuestionSaveWithParam, "v163/question/questionSaveNoFile.htm", QuestionSaveParam, QuestionSaveResult),
        OP(QuestionListWithParam, "v159/question/questionList.htm", QuestionListParam, QuestionListResult),
        OP(RoleTypeListWithParam, "v145/roleType/roleTypeList.htm", BaseParam, RoleTypeListResult),
        OP(LoginDynamicListWithParam, "v163/question/dynamicList.htm", DynamicListParam, LoginDynamicListResult),
        OP(LogoutDynamicListWithParam, "v163/question/dynamicList.htm", DynamicListParam, LogoutDynamicListResult),
        OP(AnswerListWithParam, "v160/answer/answerList.htm", AnswerListParam, AnswerListResult),
        OP(QuestionDetailWithParam, "v163/answer/answerList.htm", QuestionDetailParam, QuestionDetailResult),
        OP(SaveAnswerWithParam, "v163/answer/saveAnswer.htm", SaveAnswerParam, SaveAnswerResult),
        OP(MyQuestionCountWithParam, "count/myQuestionCount.htm", MyQuestionCountParam, MyQuestionCountResult),
        OP(MyQuestionListWithParam, "v159/question/myQuestionList.htm", MyQuestionListParam, QuestionListResult),
        OP(MyAttentionCountWithParam, "count/myAttentionCount.htm", MyAttentionCountParam, MyQuestionCountResult),
        OP(VirtualRoleListWithParam, "virtualrole/virtualRoleList.htm", VirtualRoleListParam, VirtualRoleListResult),
        OP(AttentionVirtualRoleWithParam, "virtualrole/attentionVirtualRole.htm", AttentionVirtualRoleParam, AttentionVirtualRoleResult),
        OP(AddVirtualRoleWithParam, "virtualrole/addVirtualRole.htm", AddVirtualRoleParam, AddVirtualRoleResult),
        OP(AttentionUserListWithParam, "unituser/attentionUserList.htm", AttentionUserListParam, AttentionUserListResult),
        OP(AttentionUserWithParam, "unituser/attentionUser.htm", AttentionUserParam, AttentionUserResult),
        OP(InvitationListWithParam, "invitation/invitationList.htm", InvitationListParam, InvitationListResult),
        OP(IquestionListWithParam, "question/iquestionList.htm", IquestionListParam, IquestionListResult),
        OP(saveXiLiWithParam, "v163/answer/saveXiLi.htm", SaveXiLiParam, SaveXiLiResult),
        OP(FeedbackListWithParam, "v154/feedback/feedbackList.htm", FeedbackListParam, FeedbackListResult),
        OP(FeedbackAddWithParam, "feedback/feedbackAdd.htm", FeedbackAddParam, FeedbackAddResult),
        OP(ReportAddWithParam, "feedback/feedbackAdd.htm", ReportAddParam, FeedbackAddResult),
        OP(UpdateUserNameWithParam, "unituser/updateUserName.htm", UpdateUserNameParam, UpdateUserNameResult),
        OP(SaveLogWithParam, "appLog/saveLog.htm", SaveLogParam, MessageResult),
        OP(QuestionMergerWithParam, "question/questionMerger.htm", MergerParam, MessageResult),
        OP(AnswerMergerWithParam, "answer/answerMerger.htm", MergerParam, MessageResult),
        OP(GetTheUserInfoWithParam, "v153/unituser/getUserInfo.htm", GetUserInfoParam, GetUserInfoResult),
        NOBODY(VirtualRoleRankingWithParam, "virtualrole/virtualRoleRanking.htm", VirtualRoleRankingResult),
        OP(AnswerPraiseRankingWithParam, "answer/answerPraiseRanking.htm", AnswerPraiseRankingParam, VirtualRoleRankingResult),
        OP(MyHonorListWithParam, "v145/answer/answerImitation.htm", MyHonorListParam, MyHonorListResult),
        OP(BadgeSynthesisWithParam, "honor/badgeSynthesis.htm", BadgeSynthesisParam, MessageResult),
        OP(ShareHonorWithParam, "honor/shareHonor.htm", ShareHonorParam, ShareHonorResult),
        OP(GetVirtualRoleInfoWithParam, "v159/virtualrole/getVirtualRoleInfo.htm", GetVirtualRoleParam, GetVirtualRoleResult),
        OP(GetTopRecommendQuestionWithParam, "question/top.htm", GetTopRecommendQuestionParam, QuestionListResult),
        OP(SaveImpressionWithParam, "impression/save.htm", ImpressionSaveParam, ImpressionSaveResult),
        OP(SupportImpressionWithParam, "impression/support.htm", ImpressionSupportParam, MessageResult),
        OP(GetImpressionListWithParam, "impression/list.htm", ImpressionListParam, ImpressionListResult),
        OP(SignInWithParam, "honor/sign.htm", SignInParam, MessageResult),
        OP(QuestionDeleteWithParam, "v144/question/delQuestion.htm", QuestionDeleteParam, MessageResult),
        OP(AnswerDeleteWithParam, "answer/answerDelete.htm", AnswerDeleteParam, MessageResult),
        OP(UserRankSevenDaysWithParam, "v141/userrank/rankSenvenDays.htm", UserRankParam, UserRankResult),
        NOBODY(UserTotalRankingWithParam, "unituser/unitUserRanking.htm", UserRankResult),
        OP(VirtualRoleSevenDaysWithParam, "v141/virtualrole/rankSenvenDays.htm", VirtualRoleInfoRankParam, VirtualRoleRankResult),
        OP(GetVirtualRoleIconAndBadgeWithParam, "virtualrole/setVirtualRoleUrl.htm", GetVirtualRoleIconAndBadgeParam, GetVirtualRoleIconAndBadgeResult),
        OP(BatchCancelAttentionUserWithParam, "v144/unituser/cancelAttentionUser.htm", BatchCancelAttentionUserParam, MessageResult),
        OP(HotSearchWithParam, "hotkey/list.htm", BaseParam, SearchTitleResult),
        OP(ShareHonourMoneyWithParam, "honor/honourMoney.htm", HonourMoneyParam, MessageResult),
        OP(LoginApprovWithParam, "version/approved.htm", LoginApprovParam, LoginApprovResult),
        OP(SignByOneClickWithParam, "v145/honor/signByOneClick.htm", SignByOneClickParam, SignByOneClickResult),
        OP(IntimacyListWithParam, "v154/score/list.htm", IntimacyListParam, IntimacyListResult),
        OP(DeleteHonorWithParam, "v144/honor/delHonor.htm", DeleteHonorParam, IntimacyListResult),
        OP(UpdateIntimacyWithParam, "score/update.htm", UpdateIntimacyParam, IntimacyListResult),
        OP(InviteReplayWithParam, "invite/inviteReplay.htm", InviteReplayParam, MessageResult),
        OP(AuditWithParam, "audit/audit.htm", AuditParam, MessageResult),
        OP(LastestScoreWithParam, "score/lastestScore.htm", LastestScoreParam, LastestScoreResult),
        OP(SaveQuestionGoodWithParam, "questionGood/saveQuestionGood.htm", SaveQuestionGoodParam, MessageResult),
        OP(QuestionGoodListWithParam, "questionGood/questionGoodList.htm", QuestionGoodListParam, QuestionGoodListResult),
        OP(ShareQuestionGoodWithParam, "questionGood/sharQuestionGood.htm", ShareQuestionGoodParam, MessageResult),
        OP(QuestionCategoryListWithParam, "questioncategory/list.htm", BaseParam, QuestionCategoryListResult),
        OP(AuditListWithParam, "audit/list.htm", AuditListParam, AuditListResult),
        OP(AddQuestionBadWithParam, "v155/questionBad/addQuestionBad.htm", AddQuestionBadParam, MessageResult),
        OP(AddAnswerBadWithParam, "v155/answerBad/addAnswerBad.htm", AddAnswerBadParam, MessageResult),
        OP(InviteReplayListWithParam, "v145/question/inviteReplay.htm", InviteReplayListParam, InviteReplayListResult),
        OP(UpdateLevel2WithParam, "v155/score/updateLevel2.htm", UpdateLevel2Param, UpdateLevelResult),
        OP(UpdateLevel3WithParam, "v155/score/updateLevel3.htm", UpdateLevel3Param, UpdateLevelResult),
        OP(GetRongcloudTokenWithParam, "v155/unituser/getRongcloudToken.htm", GetRongcloudTokenParam, GetRongcloudTokenResult),
        OP(GetOtherUserInfoWithParam, "v154/unituser/getOtherUserInfo.htm", GetOtherUserInfoParam, GetOtherUserInfoResult),
        OP(GetOtherUserIntimacyListWithParam, "v154/score/otherList.htm", GetOtherUserIntimacyListParam, GetOtherUserIntimacyListResult),
        OP(GetOtherUserHonorListWithParam, "v155/answer/otherAnswerImitation.htm", GetOtherUserHonorListParam, GetOtherUserHonorListResult),
        OP(GetAttentionOtherUserQuestionListWithParam, "attention/list.htm", GetAttentionOtherUserQuestionListParam, GetAttentionOtherUserQuestionListResult),
        OP(GetSystemMessageListWithParam, "v154/feedback/systemNewsList.htm", GetSystemMessageListParam, GetSystemMessageListResult),
        OP(SettingMySpaceWithParam, "v154/unituser/update.htm", SettingMySpaceParam, MessageResult),
        OP(GetOtherQuestionListWithParam, "v154/question/otherQuestionList.htm", GetOtherQuestionListParam, GetOtherQuestionListResult),
        OP(MineAttentionInfoWithParam, "v161/unituser/myQuestionInfo.htm", MineAttentionInfoParam, MineAttentionInfoResult),
        OP(SearchFriendWithParam, "v160/unituser/userList.htm", SearchFriendParam, SearchFriendResult),
        OP(PraiseListWithParam, "v161/answer/userSimulati.htm", PraiseListParam, PraiseListResult),
        OP(MineAnswerWithParam, "v161/answer/userAnswer.htm", MineAnswerParam, MineAnswerResult),
        OP(AnswerToMeWithParam, "v161/answer/userByAnswer.htm", AnswerToMeParam, AnswerToMeResult),
        OP(newsListWithParam, "news/newsList.htm", PageParam, NewsListResult),
        OP(newsDetailWithParam, "news/newsShow.htm", NewsDetailParam, NewsDetailResult),
        OP(answerStickWithParam, "answer/stick.htm", AnswerStickParam, MessageResult),
        OP(errorPhotoWithParam, "errorphoto/addErrorPhoto.htm", ErrorPhotoParam, ErrorPhotoResult),
        OP(deleteQuestionGoodWithParam, "questionGood/deleteQuestionGood.htm", DeleteQuestionGoodParam, MessageResult),
        OP(listByInvitionWithParam, "invite/listByInvition.htm", ListByInvitionParam, ListByInvitionResult),
        OP(adminListWithParam, "unituser/superman.htm", BaseParam, AdminListResult),
        OP(topRecommentQuestionListWithParam, "v163/question/getListForIndex.htm", TopRecommentQuestionListParam, TopRecommentQuestionListResult),
        OP(newsRoleCorrelationQuestionListWithParam, "news/newsQuestionShow.htm", NewsRoleCorrelationQuestionListParam, NewsRoleCorrelationQuestionListResult),
        OP(recommendAttentionVirtualRoleListWithParam, "v163/virtualrole/getNeedAttentionVirtualRoleList.htm", RecommendAttentionVirtualRoleListParam, RecommendAttentionVirtualRoleListResult),
        OP(topQuestionListWithParam, "v163/question/getJingList.htm", TopQuestionListParam, TopQuestionListResult),
        OP(getCosplayerListByRoleWithParam, "v163/answer/getUserListByRole.htm", GetCosplayerListByRoleParam, GetCosplayerListByRoleResult),
        OP(getCosplayRoleInfoListWithParam, "v163/unituser/getRoleCountListByIdOrName.htm", GetCosplayRoleInfoListParam, GetCosplayRoleInfoListResult),
        OP(getUserListByRoleWithParam, "v163/virtualrole/getUserListByRole.htm", GetUserListByRoleParam, GetUserListByRoleResult),
        OP(getCosplayRoleListByUserWithParam, "v163/answer/getRoleCountListByUser.htm", GetCosplayRoleListByUserParam, GetCosplayRoleListByUserResult),
        OP(getCosplayRoleListByOtherUserWithParam, "v163/virtualrole/getRoleListByUser.htm", GetCosplayRoleListByOtherUserParam, GetCosplayRoleListByOtherUserResult),
        OP(getRoleListByTypeWithParam, "v163/roleType/getRoleListByType.htm", GetRoleListByTypeParam, GetRoleListByTypeResult),
        OP(searchQuestionWithParam, "v164/search/index.htm", SearchQuestionParam, SearchQuestionResult),
        OP(getUserListByRoleNameWithParam, "v163/answer/getUserListByRoleName.htm", GetUserListByRoleNameParam, GetUserListByRoleNameResult),
        OP(getQuestionGoodListByRoleWithParam, "v163/question/getQuestionGoodListByRole.htm", GetQuestionGoodListByRoleParam, QuestionGoodListResult),
        OP(getQuestionGoodListByUserWithParam, "v163/question/myQuestionGoodList.htm", GetQuestionGoodListByUserParam, QuestionGoodListResult),
        OP(getQuestionGoodCountByUserWithParam, "v163/answer/getCountByQuestionGood.htm", GetQuestionGoodListByUserParam, GetQuestionGoodCountByUserResult),
        OP(approveLetterListByUserWithParam, "v163/approve/getListByDate.htm", ApproveLetterListByUserParam, ApproveLetterListByUserResult),
        OP(getRoleListByAnswerPageWithParam, "v163/answer/getRoleListByAnswerPage.htm", GetRoleListByAnswerPageParam, GetRoleListByAnswerPageResult),
    };
    // clang-format on
    return table;
}

#undef OP
#undef NOBODY

// Fallback body for every path: the success code and a scoreCount of 3. The first test reads
// scoreCount back from every result class, which shows that the common part decodes whatever the
// class.
const QByteArray kOk = R"({"sysResp":{"code":"000000","msg":"ok"},"scoreCount":3})";

class APIToolsTest : public ApiTestFrame {
protected:
    void SetUp() override {
        // The base address is pointed at the server before any call, so APITools builds every URL
        // against it.
        ApiTestFrame::SetUp();
        Settings::set("api.baseUrl", server.baseUrl());
        // Any path without a reply of its own gets kOk, so each operation succeeds unless a test
        // sets its path.
        server.setFallback([](const LoopbackServer::Request&) { return LoopbackServer::Reply::json(kOk); });
    }
};

// Linear lookup by operation name. On a miss it records a failure and returns the first row, so
// the caller still gets a row to work with.
const Row& row(const char* name) {
    for (const Row& r : rows())
        if (qstrcmp(r.name, name) == 0) return r;
    ADD_FAILURE() << "no row " << name;
    return rows().front();
}

}  // namespace

// A call with another operation's record or reply class does not compile.
using QuestionList = decltype(&APITools::QuestionListWithParam);
using OnQuestions = decltype([](const std::shared_ptr<QuestionListResult>&) {});
using OnAnswers = decltype([](const std::shared_ptr<AnswerListResult>&) {});
using OnAnyReply = decltype([](const std::shared_ptr<MessageResult>&) {});
// The call accepts its own record with a callback on its own result class; the failure slot takes
// nullptr.
static_assert(
    std::is_invocable_v<QuestionList, std::shared_ptr<QuestionListParam>, OnQuestions, std::nullptr_t>);
// A callback taking MessageResult also fits, since every result class converts to it, as Probe
// relies on.
static_assert(
    std::is_invocable_v<QuestionList, std::shared_ptr<QuestionListParam>, OnAnyReply, std::nullptr_t>);
// Another operation's record is refused at compile time.
static_assert(
    !std::is_invocable_v<QuestionList, std::shared_ptr<AnswerListParam>, OnQuestions, std::nullptr_t>);
// So is a plain BaseParam.
static_assert(!std::is_invocable_v<QuestionList, std::shared_ptr<BaseParam>, OnQuestions, std::nullptr_t>);
// So is a callback for another operation's reply class.
static_assert(
    !std::is_invocable_v<QuestionList, std::shared_ptr<QuestionListParam>, OnAnswers, std::nullptr_t>);
// An operation without a record offers no form that takes one.
static_assert(!std::is_invocable_v<decltype(&APITools::UserTotalRankingWithParam), std::shared_ptr<BaseParam>,
                                   std::nullptr_t, std::nullptr_t>);

TEST_F(APIToolsTest, EveryOperationPostsItsRecordToItsPathAndDecodesItsReplyClass) {
    // Runs every row in turn against the fallback reply. Each must send exactly one POST whose
    // target is a slash plus the row's path and whose form equals the record's fields, or whose
    // body is empty for NOBODY rows. Its reply must arrive on success, in the row's class,
    // carrying the fallback's values.
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.name);
        // Cleared per row, so the single-request check sees only this row's request.
        server.clearRequests();
        Probe probe;
        r.call(probe);
        // Set by either callback; the checks below tell which one ran.
        ASSERT_TRUE(waitUntil([&] { return probe.calls > 0; }));

        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1);
        const LoopbackServer::Request& sent = requests[0];
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.target, "/" + QByteArray(r.path));  // base address, one "/", path
        if (probe.withRecord) {
            EXPECT_FALSE(probe.sent.isEmpty());
            // Equal forms mean this row's own filled record went out, not another's and not a
            // subset of it.
            EXPECT_EQ(sent.form(), expectedForm(probe.sent));
        } else {
            EXPECT_TRUE(sent.body.isEmpty());  // not even the common fields
        }

        EXPECT_FALSE(probe.error);
        ASSERT_TRUE(probe.result);
        // The runtime class is checked by name, since the result is held as MessageResult.
        EXPECT_STREQ(probe.result->schema().className(), r.resultClass);
        EXPECT_TRUE(probe.result->success());
        // The common field from kOk, decoded whatever the class.
        EXPECT_EQ(probe.result->scoreCount, 3);
    }
}

TEST_F(APIToolsTest, TheRowsCoverTheOperationListOneToOne) {
    // The list has 107 operations. Each needs exactly one row with the same path and result class,
    // no name may repeat, and exactly 2 take no record, matching the two NOBODY rows.
    const auto ops = APITools::operations();
    EXPECT_EQ(ops.size(), 107u);
    // Equal sizes, unique names and a row found for each name together leave no room for an extra
    // row in the table.
    EXPECT_EQ(rows().size(), ops.size());
    QSet<QByteArray> listed;
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        EXPECT_FALSE(listed.contains(op.name));
        listed.insert(op.name);
        // row() fails the test itself when the name is missing.
        const Row& r = row(op.name);
        EXPECT_STREQ(op.path, r.path);
        EXPECT_STREQ(op.resultClass().className(), r.resultClass);
    }
    int withoutRecord = 0;
    // paramClass is null for an operation that sends no record.
    for (const auto& op : ops) withoutRecord += op.paramClass == nullptr;
    EXPECT_EQ(withoutRecord, 2);
}

TEST_F(APIToolsTest, SharedReplyClassesDecodeAlikeAcrossOperations) {
    // One reply, the question page's, served for both answer-list versions:
    // each decodes it into its own class.
    server.setReply("v163/answer/answerList.htm",
                    LoopbackServer::Reply::json(
                        R"({"sysResp":{"code":"000000"},"baseObj":{"answer":[{"mainId":"h1"}]}})"));
    // QuestionDetailWithParam shares its path with no row but its own; it must read baseObj.answer
    // from the reply into its answer list.
    std::shared_ptr<QuestionDetailResult> detail;
    APITools::QuestionDetailWithParam(
        std::make_shared<QuestionDetailParam>(),
        [&](const std::shared_ptr<QuestionDetailResult>& r) { detail = r; }, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail != nullptr; }));
    // One element, matching the one answer in the served body.
    ASSERT_EQ(detail->answer.size(), 1);

    // The total ranking sends nothing and still reads the ranking.
    server.setReply(
        "unituser/unitUserRanking.htm",
        LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},"data":[{"id":"u1"},{"id":"u2"}]})"));
    std::shared_ptr<UserRankResult> rank;
    // Takes only the two callbacks and still decodes the data list of two rows.
    APITools::UserTotalRankingWithParam([&](const std::shared_ptr<UserRankResult>& r) { rank = r; }, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rank != nullptr; }));
    EXPECT_EQ(rank->data.size(), 2);
    // The request with no record declares a zero length rather than carrying the common fields.
    EXPECT_TRUE(server.requests("unituser/unitUserRanking.htm").value(0).header("Content-Length").toInt() ==
                0);
}

TEST_F(APIToolsTest, BaseAddressWithTrailingSlashStillGivesOneSlash) {
    // A trailing slash on the base address must not double the slash that joins it to the path.
    Settings::set("api.baseUrl", server.baseUrl() + "/");
    Probe probe;
    row("SaveAnswerWithParam").call(probe);
    ASSERT_TRUE(waitUntil([&] { return probe.calls > 0; }));
    EXPECT_EQ(server.requests().value(0).target, "/v163/answer/saveAnswer.htm");
}

TEST_F(APIToolsTest, UnsuccessfulRepliesReachSuccessAndFailuresReachFailure) {
    // A readable reply with another code, an HTTP 500 and a dropped connection go out together.
    // The first two reach success with success() false, the code's msg text kept for the first;
    // only the dropped connection reaches failure, with no result.
    server.setReply("honor/sign.htm",
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"已签到"}})"));
    server.setReply("audit/audit.htm", LoopbackServer::Reply::text("<html>oops</html>", 500));
    server.setReply("answer/stick.htm", LoopbackServer::Reply::close());

    Probe signIn, audit, stick;
    row("SignInWithParam").call(signIn);
    row("AuditWithParam").call(audit);
    row("answerStickWithParam").call(stick);
    // Each probe waits for its own callback; the three calls run at once.
    ASSERT_TRUE(waitUntil([&] { return signIn.calls && audit.calls && stick.calls; }));
    // Then the server and the event queue are drained, so a duplicate callback would raise the
    // total checked below.
    ASSERT_TRUE(waitUntil([&] { return server.allHandled(); }));
    processPendingEvents();

    ASSERT_TRUE(signIn.result);
    EXPECT_FALSE(signIn.result->success());
    EXPECT_EQ(signIn.result->sysResp()->msg, "已签到");
    ASSERT_TRUE(audit.result);  // an HTTP error is a reply, not a failure
    EXPECT_FALSE(audit.result->success());
    EXPECT_FALSE(stick.result);
    EXPECT_TRUE(stick.error);
    EXPECT_EQ(signIn.calls + audit.calls + stick.calls, 3);  // nothing retried, nothing twice
}

TEST_F(APIToolsTest, MissingCallbacksAreSkippedAndFailuresStillReported) {
    // Null callbacks are allowed in either place. Signing in gets the fallback success and the
    // stick call a dropped connection. Each is called twice, once with neither callback and once
    // with only the callback for the other outcome, which must never run.
    server.setReply("answer/stick.htm", LoopbackServer::Reply::close());
    const QString stickUrl = server.url("answer/stick.htm");

    // Neither callback, on success and on failure.
    APITools::SignInWithParam(std::make_shared<SignInParam>(), nullptr, nullptr);
    APITools::answerStickWithParam(std::make_shared<AnswerStickParam>(), nullptr, nullptr);
    // Only the callback that does not apply.
    int wrongCalls = 0;
    APITools::SignInWithParam(std::make_shared<SignInParam>(), nullptr, [&](const Error&) { ++wrongCalls; });
    APITools::answerStickWithParam(
        std::make_shared<AnswerStickParam>(), [&](const std::shared_ptr<MessageResult>&) { ++wrongCalls; },
        nullptr);

    // Two failure events, one per stick call, although neither was given a failure callback.
    ASSERT_TRUE(waitUntil([&] { return analytics->events("RequestFailureEventCount").size() == 2; }));
    // All four requests sent and answered before the counts are read.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount() == 4 && server.allHandled(); }));
    processPendingEvents();
    EXPECT_EQ(wrongCalls, 0);
    // Two sign-in requests: a call with no callbacks is still sent.
    EXPECT_EQ(server.requests("honor/sign.htm").size(), 2);
    // Both events name the stick URL; the successful sign-ins log none.
    for (const auto& e : analytics->events("RequestFailureEventCount"))
        EXPECT_EQ(e.attributes.value("url").toString(), stickUrl);
}

TEST_F(APIToolsTest, QuestionUploadTakesTheMultipartRouteAndReadsItsReply) {
    // The overload with a fourth argument takes another route than the table's row: a multipart
    // request to the v155 path instead of the v163 form path. The reply's question id is read as
    // text.
    server.setReply("v155/question/questionSave.htm",
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},"questionid":"q9",
                                                    "photourl":"http://img.example.com/q9.jpg"})"));
    auto param = std::make_shared<QuestionSaveParam>();
    param->question = QStringLiteral("金箍棒有多重？");
    std::shared_ptr<QuestionSaveResult> saved;
    APITools::QuestionSaveWithParam(
        param, [&](const std::shared_ptr<QuestionSaveResult>& r) { saved = r; }, nullptr, nullptr);
    ASSERT_TRUE(waitUntil([&] { return saved != nullptr; }));
    EXPECT_EQ(saved->questionid, "q9");
    // photourl() is computed: it returns the decoded address with a fixed image-size query
    // appended.
    EXPECT_EQ(saved->photourl(), "http://img.example.com/q9.jpg?imageView2/2/h/300/q/75");
    // One request, to the multipart path only.
    const auto sent = server.requests("v155/question/questionSave.htm");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].header("Content-Type").startsWith("multipart/form-data"));
    // The question text appears in the body unchanged, as its UTF-8 bytes.
    EXPECT_TRUE(sent[0].body.contains("金箍棒有多重？"));
}

// MD5String returns the lower-case hex digest of the text's UTF-8 bytes, and a null QString
// digests like the empty text.
TEST(APIToolsMD5Test, KnownDigests) {
    const QPair<QString, const char*> cases[] = {
        // RFC 1321 test suite
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // UTF-8 bytes of non-ASCII text
        {"问答", "de2b2d43b0810a89b7904fcfc926fc7c"},
        // an absent text digests as the empty one
        {QString(), "d41d8cd98f00b204e9800998ecf8427e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        // The digest text must match exactly, case included.
        EXPECT_EQ(APITools::MD5String(c.first), QString::fromLatin1(c.second));
    }
}
