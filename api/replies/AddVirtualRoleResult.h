#pragma once

#include "api/replies/AttentionVirtualRoleResult.h"

// A role added by name, with the honor popup.
class AddVirtualRoleResult : public AttentionVirtualRoleResult {
    ZEPH_RECORD(AddVirtualRoleResult)
};
