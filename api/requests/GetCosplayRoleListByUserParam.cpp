/*
 * Builds the paged request for the signed-in user's roles; the factory sets userId and leaves
 * paging at its defaults.
 */
#include "api/requests/GetCosplayRoleListByUserParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetCosplayRoleListByUserParam, PageParam, ZF(userId))

std::shared_ptr<GetCosplayRoleListByUserParam> GetCosplayRoleListByUserParam::paramWithUserId(
    const QString& userId) {
    auto p = std::make_shared<GetCosplayRoleListByUserParam>();
    p->userId = userId;
    return p;
}
