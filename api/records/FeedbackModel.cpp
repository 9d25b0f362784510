/*
 * Registers the six FeedbackModel fields with the record schema macro.
 */
#include "api/records/FeedbackModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(FeedbackModel, Record, ZF(id), ZF(content), ZF(create_time), ZF(userid), ZF(username),
                   ZF(onlykey), )
