/*
 * Gives the system message a table that adds no fields to FeedbackModel's.
 */
#include "api/records/SystemMessageModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SystemMessageModel, FeedbackModel)
