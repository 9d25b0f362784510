/*
 * Builds the request for another user's space: the schema lists userId and otherUserId, and the
 * factory copies both arguments in that same order.
 */
#include "api/requests/GetOtherUserInfoParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetOtherUserInfoParam, BaseParam, ZF(userId), ZF(otherUserId))

std::shared_ptr<GetOtherUserInfoParam> GetOtherUserInfoParam::paramWithUserId(const QString& userId,
                                                                              const QString& otherUserId) {
    auto p = std::make_shared<GetOtherUserInfoParam>();
    std::tie(p->userId, p->otherUserId) = std::tie(userId, otherUserId);
    return p;
}
