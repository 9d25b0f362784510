#pragma once

#include "api/requests/PageParam.h"

// Users who play the role named roleName, always page 1; the size goes to str_size only.
class GetUserListByRoleNameParam : public PageParam {
    ZEPH_RECORD(GetUserListByRoleNameParam)
public:
    static std::shared_ptr<GetUserListByRoleNameParam> paramWithUserId(const QString& userId,
                                                                       const QString& roleName, qint64 size);

    QString userId, roleName;
};
