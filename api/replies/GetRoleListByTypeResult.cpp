/*
 * Lists the paging block, the role rows and their role type for the record schema.
 */
#include "api/replies/GetRoleListByTypeResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(GetRoleListByTypeResult, MessageResult, ZF(page), ZF(data), ZF(roleType), )
