/*
 * Registers "questionGood" through setQuestionGood, which marks the key as present, so
 * questionGood() prefers that list over "data".
 */
#include "api/replies/QuestionGoodListResult.h"

#include "api/records/QuestionGoodModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(QuestionGoodListResult, MessageResult,
                   ZF_AS("questionGood", questionGood_).set<&Self::setQuestionGood>(), ZF(data), ZF(page), )
