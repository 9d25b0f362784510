/*
 * Registers the news item, with its related content, under "data" for decoding.
 */
#include "api/replies/NewsDetailResult.h"

#include "api/records/NewsCorrelationQuestionModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(NewsDetailResult, MessageResult, ZF(data), )
