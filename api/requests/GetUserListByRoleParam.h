/*
 * Declares a non-paged record whose only field, roleId, picks the role.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Representative users of a role.
class GetUserListByRoleParam : public BaseParam {
    ZEPH_RECORD(GetUserListByRoleParam)
public:
    static std::shared_ptr<GetUserListByRoleParam> paramWithRoleId(const QString& roleId);

    QString roleId;
};
