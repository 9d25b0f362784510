/*
 * Registers the found role under "data" for decoding, after MessageResult's fields.
 */
#include "api/replies/GetVirtualRoleIconAndBadgeResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"

ZEPH_RECORD_FIELDS(GetVirtualRoleIconAndBadgeResult, MessageResult, ZF(data), )
