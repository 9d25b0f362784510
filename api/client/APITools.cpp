/*
 * Defines every operation listed in ZEPH_API_OPERATIONS by expanding the table with two macros, so
 * each function declared from the same table in APITools.h gets a body. That body turns the row's
 * path into a URL with ApiConfig::urlFor and runs it through APIToolBase::POST with the reply
 * class's record table. A second expansion fills a static array of name, path, request class and
 * reply class rows that operations() exposes. The long include list is there because each
 * definition needs its request and reply classes complete. The upload, download and digest calls
 * bypass the table and forward to FileTransferTools.
 */
#include "api/client/APITools.h"

#include "api/client/APIToolBase.h"
#include "api/client/ApiConfig.h"
#include "api/client/FileTransferTools.h"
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

namespace {

// The frame skips decoding without a success callback; ours always decodes
// and then calls the caller's only when there is one.
template <class Result>
APIToolBase::Success deliver(APITools::Success<Result> success) {
    // The returned function is never empty, so APIToolBase::POST always decodes the reply; the
    // check for a missing success moves inside it.
    return [success = std::move(success)](const std::shared_ptr<MessageResult>& result) {
        // The record was decoded with the table ZEPH_API_DEFINE passed as Result::staticSchema(),
        // and the cast relies on the object having been built from that table.
        if (success) success(std::static_pointer_cast<Result>(result));
    };
}

// Every table operation ends here: the path becomes the full URL and the request goes out as a
// POST.
void send(const char* path, const BaseParam* param, const RecordSchema& resultClass,
          APIToolBase::Success success, APITools::Failure failure) {
    // QLatin1StringView reads the path's bytes one to one as characters, and the table's paths are
    // plain ASCII, so they reach ApiConfig::urlFor unchanged.
    APIToolBase::POST(ApiConfig::urlFor(QLatin1StringView(path)), param, resultClass, std::move(success),
                      [failure = std::move(failure)](const Error& error) {
                          // The wrapper itself is never empty, so the frame's own check always
                          // passes and this test is the one that skips a missing callback.
                          if (failure) failure(error);
                      });
}

}  // namespace

// Defines one table operation. The raw pointer from the shared_ptr is enough because
// APIToolBase::POST reads the record's fields before it returns, and a null param sends an empty
// field map. For example, the SearchTitleWithParam row gives a function taking
// shared_ptr<SearchTitleParam> that posts to "question/searchTitle.htm" and hands a
// SearchTitleResult to success.
#define ZEPH_API_DEFINE(name, path, Param, Result)                                                       \
    void APITools::name(const std::shared_ptr<Param>& param, Success<Result> success, Failure failure) { \
        send(path, param.get(), Result::staticSchema(), deliver<Result>(std::move(success)),             \
             std::move(failure));                                                                        \
    }
// NOBODY rows get no param argument, and nullptr makes fieldsOf return an empty map, so the
// request carries no fields; VirtualRoleRankingWithParam and UserTotalRankingWithParam are the two
// such rows.
#define ZEPH_API_DEFINE_NOBODY(name, path, Result)                                       \
    void APITools::name(Success<Result> success, Failure failure) {                      \
        send(path, nullptr, Result::staticSchema(), deliver<Result>(std::move(success)), \
             std::move(failure));                                                        \
    }
// The header expands the same table into declarations, so a row added or changed gets its
// declaration and definition together; its Param and Result headers must still be included above
// for the types to be complete.
ZEPH_API_OPERATIONS(ZEPH_API_DEFINE, ZEPH_API_DEFINE_NOBODY)
#undef ZEPH_API_DEFINE
#undef ZEPH_API_DEFINE_NOBODY

namespace {

// Stringizing turns the row's selector and request class into text; for RoleTypeListWithParam the
// row reads {"RoleTypeListWithParam", "v145/roleType/roleTypeList.htm", "BaseParam",
// &RoleTypeListResult::staticSchema}.
#define ZEPH_API_ROW(name, path, Param, Result) {#name, path, #Param, &Result::staticSchema},
// A NOBODY row leaves paramClass null, which is how operations() marks a call sent without a
// record.
#define ZEPH_API_ROW_NOBODY(name, path, Result) {#name, path, nullptr, &Result::staticSchema},
// The rows keep the table's order, and the trailing comma of each row macro ends one initializer,
// giving exactly one element per table row.
const APITools::Operation kOperations[] = {ZEPH_API_OPERATIONS(ZEPH_API_ROW, ZEPH_API_ROW_NOBODY)};
#undef ZEPH_API_ROW
#undef ZEPH_API_ROW_NOBODY

}  // namespace

// The span views the static array, so it stays valid for the program's lifetime and its size
// equals the number of table rows.
std::span<const APITools::Operation> APITools::operations() {
    return kOperations;
}

// This overload takes an extra progress parameter, so it sits beside the table's three-argument
// QuestionSaveWithParam; a call that passes a progress function selects this one.
void APITools::QuestionSaveWithParam(const std::shared_ptr<QuestionSaveParam>& param,
                                     Success<QuestionSaveResult> success,
                                     std::function<void(qint64 sent, qint64 total)> progress,
                                     Failure failure) {
    // FileTransferTools is given QuestionSaveResult as its template argument, which ties its reply
    // class to this call's success type.
    FileTransferTools::QuestionSaveWithParam<QuestionSaveResult>(param, std::move(success),
                                                                 std::move(progress), std::move(failure));
}

// Takes no request record; all arguments are forwarded unchanged to FileTransferTools.
void APITools::DownloadRoleInfoData(
    std::function<void(const QByteArray& soFar, qint64 received, qint64 expected)> progress,
    std::function<void(const QByteArray& data, const std::optional<Error>& error, bool finished)>
        completedBlock) {
    FileTransferTools::DownloadRoleInfoData(std::move(progress), std::move(completedBlock));
}

// Forwards the text unchanged to FileTransferTools::MD5String.
QString APITools::MD5String(const QString& text) {
    return FileTransferTools::MD5String(text);
}
