#pragma once

#include "api/replies/AttentionVirtualRoleResult.h"

// A follow or unfollow of a user, with the inherited honor popup.
class AttentionUserResult : public AttentionVirtualRoleResult {
    ZEPH_RECORD(AttentionUserResult)
};
