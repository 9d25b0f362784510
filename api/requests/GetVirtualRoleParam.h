#pragma once

#include "api/requests/BaseParam.h"

// A role's page: role vid as seen by userid.
class GetVirtualRoleParam : public BaseParam {
    ZEPH_RECORD(GetVirtualRoleParam)
public:
    static std::shared_ptr<GetVirtualRoleParam> paramWithUserId(const QString& userId,
                                                                const QString& virtualRoleId);

    QString userid, vid;
};
