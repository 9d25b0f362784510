/*
 * Builds the paged intimacy request for another user; otherUserId is the only field added, and
 * nextPage goes through setStr_num.
 */
#include "api/requests/GetOtherUserIntimacyListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetOtherUserIntimacyListParam, PageParam, ZF(otherUserId))

std::shared_ptr<GetOtherUserIntimacyListParam> GetOtherUserIntimacyListParam::paramWithOtherUserId(
    const QString& otherUserId, qint64 nextPage) {
    auto p = std::make_shared<GetOtherUserIntimacyListParam>();
    p->otherUserId = otherUserId;
    p->setStr_num(nextPage);
    return p;
}
