/*
 * Registers the paging block and the "data" list for decoding on top of MessageResult's envelope
 * fields.
 */
#include "api/replies/TopQuestionListResult.h"

#include "api/records/QuestionModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(TopQuestionListResult, MessageResult, ZF(page), ZF(data), )
