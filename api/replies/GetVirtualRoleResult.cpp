/*
 * Registers the role's page record under "data" for decoding on top of MessageResult.
 */
#include "api/replies/GetVirtualRoleResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/VirtualRoleInfoModel.h"

ZEPH_RECORD_FIELDS(GetVirtualRoleResult, MessageResult, ZF(data), )
