/*
 * Lists the paging block and the answer rows for the record schema.
 */
#include "api/replies/AnswerToMeResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/UserAnswerToUserModel.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(AnswerToMeResult, MessageResult, ZF(page), ZF(data), )
