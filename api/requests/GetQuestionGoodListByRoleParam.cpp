/*
 * Builds the paged request for one role's essence pictures; the schema adds roleId and roleName,
 * which the factory copies in argument order.
 */
#include "api/requests/GetQuestionGoodListByRoleParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetQuestionGoodListByRoleParam, PageParam, ZF(roleId), ZF(roleName))

std::shared_ptr<GetQuestionGoodListByRoleParam> GetQuestionGoodListByRoleParam::paramWithRoleId(
    const QString& roleId, const QString& roleName) {
    auto p = std::make_shared<GetQuestionGoodListByRoleParam>();
    std::tie(p->roleId, p->roleName) = std::tie(roleId, roleName);
    return p;
}
