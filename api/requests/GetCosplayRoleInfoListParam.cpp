/*
 * Builds the request for how often the user may still answer as each role, declaring roleIds,
 * roleNames and userId over BaseParam's.
 */
#include "api/requests/GetCosplayRoleInfoListParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetCosplayRoleInfoListParam, BaseParam, ZF(roleIds), ZF(roleNames), ZF(userId))

std::shared_ptr<GetCosplayRoleInfoListParam> GetCosplayRoleInfoListParam::paramWithRoleIds(
    const QString& roleIds, const QString& roleNames, const QString& userId) {
    auto p = std::make_shared<GetCosplayRoleInfoListParam>();
    // Arguments map by position; the id and name lists are passed on without any check that they
    // line up.
    std::tie(p->roleIds, p->roleNames, p->userId) = std::tie(roleIds, roleNames, userId);
    return p;
}
