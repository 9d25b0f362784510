/*
 * Lists the paging block and the essence-picture rows for the record schema.
 */
#include "api/replies/GetQuestionGoodListByRoleResult.h"

#include "api/records/QuestionGoodModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(GetQuestionGoodListByRoleResult, MessageResult, ZF(page), ZF(data), )
