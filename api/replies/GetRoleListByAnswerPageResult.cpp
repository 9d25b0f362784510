/*
 * Lists the composer's role rows under "data" for the record schema.
 */
#include "api/replies/GetRoleListByAnswerPageResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"

ZEPH_RECORD_FIELDS(GetRoleListByAnswerPageResult, MessageResult, ZF(data), )
