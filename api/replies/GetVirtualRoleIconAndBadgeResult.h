#pragma once

#include "api/replies/MessageResult.h"

class RoleModel;

// The role found by name, with its picture and badge.
class GetVirtualRoleIconAndBadgeResult : public MessageResult {
    ZEPH_RECORD(GetVirtualRoleIconAndBadgeResult)
public:
    std::shared_ptr<RoleModel> data;
};
