/*
 * Declares no fields beyond those of VirtualRoleListParam.
 */
#include "api/requests/AttentionUserListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AttentionUserListParam, VirtualRoleListParam)
