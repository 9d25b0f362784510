/*
 * Builds the paged request for roles another user has played; the factory sets only userId.
 */
#include "api/requests/GetCosplayRoleListByOtherUserParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetCosplayRoleListByOtherUserParam, PageParam, ZF(userId))

std::shared_ptr<GetCosplayRoleListByOtherUserParam> GetCosplayRoleListByOtherUserParam::paramWithUserId(
    const QString& userId) {
    auto p = std::make_shared<GetCosplayRoleListByOtherUserParam>();
    p->userId = userId;
    return p;
}
