/*
 * Declares the reply carrying one role-page record, whose type is only forward-declared here.
 */
#pragma once

#include "api/replies/MessageResult.h"

class VirtualRoleInfoModel;

// A role's page.
class GetVirtualRoleResult : public MessageResult {
    ZEPH_RECORD(GetVirtualRoleResult)
public:
    std::shared_ptr<VirtualRoleInfoModel> data;
};
