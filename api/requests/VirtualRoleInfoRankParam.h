#pragma once

#include "api/requests/UserRankParam.h"

// The roles' ranking over a period, with the users' ranking's rankType
// values; the field is the inherited one and travels once.
class VirtualRoleInfoRankParam : public UserRankParam {
    ZEPH_RECORD(VirtualRoleInfoRankParam)
public:
    static std::shared_ptr<VirtualRoleInfoRankParam> paramWithRankType(qint64 rankType) {
        return UserRankParam::paramWithRankType<VirtualRoleInfoRankParam>(rankType);
    }
};
