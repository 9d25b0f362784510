/*
 * Maps the essence content's two keys: the main answer array and the nested question record.
 */
#include "api/records/QuestionGoodModelCustomData.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(QuestionGoodModelCustomData, Record, ZF(data), ZF(question), )

QuestionGoodModelCustomData::QuestionGoodModelCustomData() = default;
// The constructor and destructor are out of line, so the header only needs forward declarations of
// the answer and question classes.
QuestionGoodModelCustomData::~QuestionGoodModelCustomData() = default;
