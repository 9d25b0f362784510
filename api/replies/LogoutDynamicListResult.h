#pragma once

#include "api/replies/LoginDynamicListResult.h"

class RoleModel;

// The logged-out variant of the attention feed: `data` holds RoleModel
// records (read them through roles()).
class LogoutDynamicListResult : public LoginDynamicListResult {
    ZEPH_RECORD(LogoutDynamicListResult)
public:
    QList<std::shared_ptr<RoleModel>> roles() const;
};
