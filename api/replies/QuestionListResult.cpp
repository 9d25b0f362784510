/*
 * Registers the follow flag, the "data" array decoded as QuestionModel elements, and the paging
 * block; subclasses redeclare "data" with other element classes.
 */
#include "api/replies/QuestionListResult.h"

#include "api/records/QuestionModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(QuestionListResult, MessageResult, ZF(attention), ZF(data).elements<QuestionModel>(),
                   ZF(page), )

QList<std::shared_ptr<QuestionModel>> QuestionListResult::questions() const {
    return recordsOfClass<QuestionModel>(data);
}
