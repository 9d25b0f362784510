/*
 * Registers the grouped intimacy list, the paging block and the relation count for decoding on top
 * of MessageResult.
 */
#include "api/replies/IntimacyListResult.h"

#include "api/records/IntimacyGroupModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(IntimacyListResult, MessageResult, ZF(data), ZF(page), ZF(sum), )
