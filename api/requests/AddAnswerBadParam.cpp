/*
 * Builds the request that marks an answer boring, declaring answerId, userId and operUserId as its
 * fields over BaseParam's.
 */
#include "api/requests/AddAnswerBadParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(AddAnswerBadParam, BaseParam, ZF(answerId), ZF(userId), ZF(operUserId))

std::shared_ptr<AddAnswerBadParam> AddAnswerBadParam::paramWithAnswerId(const QString& answerId,
                                                                        const QString& operUserId,
                                                                        const QString& userId) {
    auto p = std::make_shared<AddAnswerBadParam>();
    // std::tie assigns by position, so the second argument lands in operUserId and the third in
    // userId, not in the order the fields are declared.
    std::tie(p->answerId, p->operUserId, p->userId) = std::tie(answerId, operUserId, userId);
    return p;
}
