/*
 * Builds the paged request for a user's approval letters; the factory sets userId but leaves
 * paging untouched.
 */
#include "api/requests/ApproveLetterListByUserParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ApproveLetterListByUserParam, PageParam, ZF(userId))

std::shared_ptr<ApproveLetterListByUserParam> ApproveLetterListByUserParam::paramWithUserId(
    const QString& userId) {
    auto p = std::make_shared<ApproveLetterListByUserParam>();
    p->userId = userId;
    return p;
}
