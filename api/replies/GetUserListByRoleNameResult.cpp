/*
 * Registers the points and the role's user list for decoding on top of MessageResult.
 */
#include "api/replies/GetUserListByRoleNameResult.h"

#include "api/records/CosplayerModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetUserListByRoleNameResult, MessageResult, ZF(score), ZF(data), )
