/*
 * Builds the paged activity request for followed users; the factory sets userId and leaves paging
 * at its defaults.
 */
#include "api/requests/GetAttentionOtherUserQuestionListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetAttentionOtherUserQuestionListParam, PageParam, ZF(userId))

std::shared_ptr<GetAttentionOtherUserQuestionListParam>
GetAttentionOtherUserQuestionListParam::paramWithUserId(const QString& userId) {
    auto p = std::make_shared<GetAttentionOtherUserQuestionListParam>();
    p->userId = userId;
    return p;
}
