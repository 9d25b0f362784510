#pragma once

#include "api/requests/PageParam.h"

// Roles the signed-in user has played.
class GetCosplayRoleListByUserParam : public PageParam {
    ZEPH_RECORD(GetCosplayRoleListByUserParam)
public:
    static std::shared_ptr<GetCosplayRoleListByUserParam> paramWithUserId(const QString& userId);

    QString userId;
};
