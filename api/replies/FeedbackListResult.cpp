/*
 * Lists the feedback messages under "data" for the record schema.
 */
#include "api/replies/FeedbackListResult.h"

#include "api/records/FeedbackModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(FeedbackListResult, MessageResult, ZF(data), )
