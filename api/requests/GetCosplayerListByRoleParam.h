/*
 * Declares a request record carrying roleId and userId, built through paramWithRoleId; it adds no
 * paging fields to BaseParam.
 */
#pragma once

#include "api/requests/BaseParam.h"

// The cosplayers of a role.
class GetCosplayerListByRoleParam : public BaseParam {
    ZEPH_RECORD(GetCosplayerListByRoleParam)
public:
    static std::shared_ptr<GetCosplayerListByRoleParam> paramWithRoleId(const QString& roleId,
                                                                        const QString& userId);

    QString roleId, userId;
};
