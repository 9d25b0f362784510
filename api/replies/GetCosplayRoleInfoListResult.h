#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class RoleModel;

// The asked roles, each with the plays the user has left (`canusecount`).
class GetCosplayRoleInfoListResult : public MessageResult {
    ZEPH_RECORD(GetCosplayRoleInfoListResult)
public:
    QList<std::shared_ptr<RoleModel>> data;
};
