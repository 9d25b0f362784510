/*
 * Lists the praise rows and the paging block for the record schema.
 */
#include "api/replies/AnswerPraiseRankingResult.h"

#include "api/records/AnswerPraiseModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(AnswerPraiseRankingResult, MessageResult, ZF(data), ZF(page), )
