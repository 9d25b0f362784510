/*
 * Lists the paging block and the signed-in user's played roles for the record schema.
 */
#include "api/replies/GetCosplayRoleListByUserResult.h"

#include "api/records/CosplayRoleModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(GetCosplayRoleListByUserResult, MessageResult, ZF(page), ZF(data), )
