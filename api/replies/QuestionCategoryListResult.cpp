/*
 * Registers the question categories under "data" for decoding on top of MessageResult.
 */
#include "api/replies/QuestionCategoryListResult.h"

#include "api/records/PropertyModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(QuestionCategoryListResult, MessageResult, ZF(data), )
