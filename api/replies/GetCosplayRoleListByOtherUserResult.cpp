/*
 * Lists the paging block and the other user's played roles for the record schema.
 */
#include "api/replies/GetCosplayRoleListByOtherUserResult.h"

#include "api/records/CosplayRoleModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(GetCosplayRoleListByOtherUserResult, MessageResult, ZF(page), ZF(data), )
