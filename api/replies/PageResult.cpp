/*
 * Registers the seven paging counters for decoding; PageResult derives from Record, so it has no
 * envelope.
 */
#include "api/replies/PageResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(PageResult, Record, ZF(num), ZF(size), ZF(count), ZF(next), ZF(prev), ZF(startRow),
                   ZF(rowCount), )
