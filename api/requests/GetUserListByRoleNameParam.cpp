/*
 * Builds the user-list-by-role-name request: the factory copies userId and roleName, sets str_size
 * from size, and always sets str_num to 1, the first page.
 */
#include "api/requests/GetUserListByRoleNameParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetUserListByRoleNameParam, PageParam, ZF(userId), ZF(roleName))

std::shared_ptr<GetUserListByRoleNameParam> GetUserListByRoleNameParam::paramWithUserId(
    const QString& userId, const QString& roleName, qint64 size) {
    auto p = std::make_shared<GetUserListByRoleNameParam>();
    std::tie(p->userId, p->roleName) = std::tie(userId, roleName);
    p->setStr_size(size);
    p->setStr_num(1);
    return p;
}
