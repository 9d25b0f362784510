/*
 * Registers the subclass with QuestionModel's table as its parent and no keys of its own.
 */
#include "api/records/RecommendModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(RecommendModel, QuestionModel)
