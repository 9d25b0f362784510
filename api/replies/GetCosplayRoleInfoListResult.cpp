/*
 * Lists the role rows, each carrying its remaining plays, for the record schema.
 */
#include "api/replies/GetCosplayRoleInfoListResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"

ZEPH_RECORD_FIELDS(GetCosplayRoleInfoListResult, MessageResult, ZF(data), )
