#pragma once

#include "api/requests/BaseParam.h"

// Picture and badge of the role named virtualrole.
class GetVirtualRoleIconAndBadgeParam : public BaseParam {
    ZEPH_RECORD(GetVirtualRoleIconAndBadgeParam)
public:
    static std::shared_ptr<GetVirtualRoleIconAndBadgeParam> paramWithVirtualrole(const QString& virtualrole);

    QString virtualrole;
};
