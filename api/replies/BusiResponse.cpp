/*
 * Lists the single paging block for the record schema.
 */
#include "api/replies/BusiResponse.h"

#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(BusiResponse, Record, ZF(page), )
