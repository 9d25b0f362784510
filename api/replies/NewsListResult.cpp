/*
 * Registers the paging block and the news list for decoding on top of MessageResult.
 */
#include "api/replies/NewsListResult.h"

#include "api/records/NewsModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(NewsListResult, MessageResult, ZF(page), ZF(data), )
