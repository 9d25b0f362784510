/*
 * Builds the essence picture deletion request, holding only goodid over BaseParam's fields.
 */
#include "api/requests/DeleteQuestionGoodParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(DeleteQuestionGoodParam, BaseParam, ZF(goodid))

std::shared_ptr<DeleteQuestionGoodParam> DeleteQuestionGoodParam::paramWithGoodId(const QString& goodId) {
    auto p = std::make_shared<DeleteQuestionGoodParam>();
    p->goodid = goodId;
    return p;
}
