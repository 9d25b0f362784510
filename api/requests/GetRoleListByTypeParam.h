/*
 * Declares a paged record holding the viewing userId and the roleTypeId whose roles are listed.
 */
#pragma once

#include "api/requests/PageParam.h"

// Roles of one role type.
class GetRoleListByTypeParam : public PageParam {
    ZEPH_RECORD(GetRoleListByTypeParam)
public:
    static std::shared_ptr<GetRoleListByTypeParam> paramWithUserId(const QString& userId,
                                                                   const QString& roleTypeId);

    QString userId, roleTypeId;
};
