/*
 * Builds the request that pins an answer, holding only answerid on top of BaseParam's fields.
 */
#include "api/requests/AnswerStickParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AnswerStickParam, BaseParam, ZF(answerid))

std::shared_ptr<AnswerStickParam> AnswerStickParam::paramWithAnswerId(const QString& answerId) {
    auto p = std::make_shared<AnswerStickParam>();
    p->answerid = answerId;
    return p;
}
