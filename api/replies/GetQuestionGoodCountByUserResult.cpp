/*
 * Lists the single count under "data" for the record schema.
 */
#include "api/replies/GetQuestionGoodCountByUserResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetQuestionGoodCountByUserResult, MessageResult, ZF(data), )
