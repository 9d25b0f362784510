/*
 * Registers the invited-question list and its paging block for decoding on top of MessageResult.
 */
#include "api/replies/InviteReplayListResult.h"

#include "api/records/QuestionModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(InviteReplayListResult, MessageResult, ZF(data), ZF(page), )
