/*
 * Builds the request for a role's representative users; the factory sets roleId, the only field
 * beyond BaseParam's.
 */
#include "api/requests/GetUserListByRoleParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetUserListByRoleParam, BaseParam, ZF(roleId))

std::shared_ptr<GetUserListByRoleParam> GetUserListByRoleParam::paramWithRoleId(const QString& roleId) {
    auto p = std::make_shared<GetUserListByRoleParam>();
    p->roleId = roleId;
    return p;
}
