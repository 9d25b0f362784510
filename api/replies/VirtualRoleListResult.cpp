/*
 * Declares data and page on top of MessageResult; PageResult is included so the forward-declared
 * pointer type is complete.
 */
#include "api/replies/VirtualRoleListResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(VirtualRoleListResult, MessageResult, ZF(data), ZF(page), )
