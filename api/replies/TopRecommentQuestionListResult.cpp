/*
 * Declares data, the list of recommended questions, as the one field this reply adds to
 * MessageResult.
 */
#include "api/replies/TopRecommentQuestionListResult.h"

#include "api/records/RecommentQuestionModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(TopRecommentQuestionListResult, MessageResult, ZF(data), )
