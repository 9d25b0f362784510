/*
 * Registers totalNumber and redeclares the inherited "data" array so that it decodes DynamicModel
 * elements; dynamics() then returns them typed.
 */
#include "api/replies/LoginDynamicListResult.h"

#include "api/records/DynamicModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(LoginDynamicListResult, QuestionListResult, ZF(totalNumber),
                   ZF_INHERITED("data").elements<DynamicModel>(), )

QList<std::shared_ptr<DynamicModel>> LoginDynamicListResult::dynamics() const {
    return recordsOfClass<DynamicModel>(data);
}
