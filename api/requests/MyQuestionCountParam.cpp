/*
 * Builds the question-count request; the schema lists localMyQuestionId too, but the factory fills
 * only userid and leaves it empty.
 */
#include "api/requests/MyQuestionCountParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(MyQuestionCountParam, BaseParam, ZF(userid), ZF(localMyQuestionId))

std::shared_ptr<MyQuestionCountParam> MyQuestionCountParam::paramWithUserId(const QString& userId) {
    auto p = std::make_shared<MyQuestionCountParam>();
    p->userid = userId;
    return p;
}
