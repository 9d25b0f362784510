/*
 * Builds the paged request for roles of one type: the schema adds userId and roleTypeId, and the
 * factory copies them without setting any page.
 */
#include "api/requests/GetRoleListByTypeParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetRoleListByTypeParam, PageParam, ZF(userId), ZF(roleTypeId))

std::shared_ptr<GetRoleListByTypeParam> GetRoleListByTypeParam::paramWithUserId(const QString& userId,
                                                                                const QString& roleTypeId) {
    auto p = std::make_shared<GetRoleListByTypeParam>();
    std::tie(p->userId, p->roleTypeId) = std::tie(userId, roleTypeId);
    return p;
}
