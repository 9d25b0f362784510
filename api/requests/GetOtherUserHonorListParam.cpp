/*
 * Builds the paged honor request for another user; the factory sets otherUserId and hands nextPage
 * to setStr_num, the str_num setter.
 */
#include "api/requests/GetOtherUserHonorListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetOtherUserHonorListParam, PageParam, ZF(otherUserId))

std::shared_ptr<GetOtherUserHonorListParam> GetOtherUserHonorListParam::paramWithOtherUserId(
    const QString& otherUserId, qint64 nextPage) {
    auto p = std::make_shared<GetOtherUserHonorListParam>();
    p->otherUserId = otherUserId;
    p->setStr_num(nextPage);
    return p;
}
