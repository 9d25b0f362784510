/*
 * Registers the role's question list under "data" for decoding on top of MessageResult.
 */
#include "api/replies/NewsRoleCorrelationQuestionListResult.h"

#include "api/records/QuestionModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(NewsRoleCorrelationQuestionListResult, MessageResult, ZF(data), )
