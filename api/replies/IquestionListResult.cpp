/*
 * Adds no fields, so this record decodes exactly as QuestionListResult does.
 */
#include "api/replies/IquestionListResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(IquestionListResult, QuestionListResult)
