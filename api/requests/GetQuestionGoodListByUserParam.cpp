/*
 * Builds the paged request for one user's essence pictures; the factory fills userId only and
 * leaves the page fields untouched.
 */
#include "api/requests/GetQuestionGoodListByUserParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetQuestionGoodListByUserParam, PageParam, ZF(userId))

std::shared_ptr<GetQuestionGoodListByUserParam> GetQuestionGoodListByUserParam::paramWithUserId(
    const QString& userId) {
    auto p = std::make_shared<GetQuestionGoodListByUserParam>();
    p->userId = userId;
    return p;
}
