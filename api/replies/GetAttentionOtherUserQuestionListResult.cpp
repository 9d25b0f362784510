/*
 * Adds no fields; the record decodes exactly as LoginDynamicListResult does.
 */
#include "api/replies/GetAttentionOtherUserQuestionListResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetAttentionOtherUserQuestionListResult, LoginDynamicListResult)
