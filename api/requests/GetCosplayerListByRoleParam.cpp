/*
 * Builds the request for the users who played a role, declaring roleId and userId as fields over
 * BaseParam's.
 */
#include "api/requests/GetCosplayerListByRoleParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetCosplayerListByRoleParam, BaseParam, ZF(roleId), ZF(userId))

std::shared_ptr<GetCosplayerListByRoleParam> GetCosplayerListByRoleParam::paramWithRoleId(
    const QString& roleId, const QString& userId) {
    auto p = std::make_shared<GetCosplayerListByRoleParam>();
    // Assigned by position: roleId first, then userId.
    std::tie(p->roleId, p->userId) = std::tie(roleId, userId);
    return p;
}
