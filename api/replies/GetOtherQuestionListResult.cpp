/*
 * Lists the paging block and the question rows for the record schema.
 */
#include "api/replies/GetOtherQuestionListResult.h"

#include "api/records/QuestionModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(GetOtherQuestionListResult, MessageResult, ZF(page), ZF(data), )
