/*
 * Adds no fields; only the MessageResult envelope is decoded.
 */
#include "api/replies/FeedbackAddResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(FeedbackAddResult, MessageResult)
