#pragma once

#include "api/replies/AttentionVirtualRoleResult.h"

// The nickname change, with the inherited honor popup.
class UpdateUserNameResult : public AttentionVirtualRoleResult {
    ZEPH_RECORD(UpdateUserNameResult)
};
