/*
 * Registers the similar questions under "data" for decoding on top of MessageResult.
 */
#include "api/replies/SearchQuestionResult.h"

#include "api/records/QuestionModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SearchQuestionResult, MessageResult, ZF(data), )
