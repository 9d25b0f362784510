/*
 * Registers the code, count and sum text fields for decoding on top of MessageResult.
 */
#include "api/replies/LastestScoreResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(LastestScoreResult, MessageResult, ZF(code), ZF(count), ZF(sum), )
