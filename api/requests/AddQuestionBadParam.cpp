/*
 * Builds the request that marks a question boring, declaring questionId, userId and operUserId as
 * its fields over BaseParam's.
 */
#include "api/requests/AddQuestionBadParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(AddQuestionBadParam, BaseParam, ZF(questionId), ZF(userId), ZF(operUserId))

std::shared_ptr<AddQuestionBadParam> AddQuestionBadParam::paramWithQuestionId(const QString& questionId,
                                                                              const QString& operUserId,
                                                                              const QString& userId) {
    auto p = std::make_shared<AddQuestionBadParam>();
    // std::tie assigns by position, so the second argument lands in operUserId and the third in
    // userId, which is not the order the fields are declared in.
    std::tie(p->questionId, p->operUserId, p->userId) = std::tie(questionId, operUserId, userId);
    return p;
}
