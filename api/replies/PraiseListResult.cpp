/*
 * Registers the paging block and the praise list for decoding on top of MessageResult.
 */
#include "api/replies/PraiseListResult.h"

#include "api/records/PraiseInfoModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(PraiseListResult, MessageResult, ZF(page), ZF(data), )
