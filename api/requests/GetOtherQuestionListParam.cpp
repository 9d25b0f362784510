/*
 * Builds the paged request for another user's questions or answers: the schema lists userid and
 * flag after PageParam's fields, and the factory stores type as flag.
 */
#include "api/requests/GetOtherQuestionListParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetOtherQuestionListParam, PageParam, ZF(userid), ZF(flag))

std::shared_ptr<GetOtherQuestionListParam> GetOtherQuestionListParam::paramWithUserId(const QString& userId,
                                                                                      quint64 type) {
    auto p = std::make_shared<GetOtherQuestionListParam>();
    std::tie(p->userid, p->flag) = std::tie(userId, type);
    return p;
}
