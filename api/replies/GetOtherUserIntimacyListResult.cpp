/*
 * Lists the paging block and the intimacy rows for the record schema.
 */
#include "api/replies/GetOtherUserIntimacyListResult.h"

#include "api/records/IntimacyModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(GetOtherUserIntimacyListResult, MessageResult, ZF(page), ZF(data), )
