#pragma once

#include "api/requests/BaseParam.h"

// How often the user may still answer as each role: comma-joined ids and names in the same order, or one name
// alone.
class GetCosplayRoleInfoListParam : public BaseParam {
    ZEPH_RECORD(GetCosplayRoleInfoListParam)
public:
    static std::shared_ptr<GetCosplayRoleInfoListParam> paramWithRoleIds(const QString& roleIds,
                                                                         const QString& roleNames,
                                                                         const QString& userId);

    QString roleIds, roleNames, userId;
};
