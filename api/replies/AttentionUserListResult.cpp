/*
 * Lists the followed-user rows and their paging block for the record schema.
 */
#include "api/replies/AttentionUserListResult.h"

#include "api/records/AttentionUserModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(AttentionUserListResult, MessageResult, ZF(data), ZF(page), )
