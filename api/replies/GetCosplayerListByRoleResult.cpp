/*
 * Lists the paging block and the cosplayer rows for the record schema.
 */
#include "api/replies/GetCosplayerListByRoleResult.h"

#include "api/records/CosplayerModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(GetCosplayerListByRoleResult, MessageResult, ZF(page), ZF(data), )
