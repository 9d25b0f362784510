#include "api/records/DynamicModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(DynamicModel, QuestionModel,
    ZF(attentionDynamicType),
    ZF(focus),
    ZF(answerGroup),
)
