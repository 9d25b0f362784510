/*
 * Builds the batch unfollow request, declaring userId, userKey and ids as its fields over
 * BaseParam's.
 */
#include "api/requests/BatchCancelAttentionUserParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(BatchCancelAttentionUserParam, BaseParam, ZF(userId), ZF(userKey), ZF(ids))

std::shared_ptr<BatchCancelAttentionUserParam> BatchCancelAttentionUserParam::paramWithUserId(
    const QString& userId, const QString& userKey, const QString& ids) {
    auto p = std::make_shared<BatchCancelAttentionUserParam>();
    // Arguments map by position onto fields of the same names; ids is passed on unsplit.
    std::tie(p->userId, p->userKey, p->ids) = std::tie(userId, userKey, ids);
    return p;
}
