/*
 * Registers the paging block and the role's user list for decoding on top of MessageResult's
 * envelope.
 */
#include "api/replies/GetUserListByRoleResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/VirtualRoleCosplayerModel.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(GetUserListByRoleResult, MessageResult, ZF(page), ZF(data), )
