/*
 * Builds a question-deletion request from the user id, user key and question id, listed as fields
 * after those of BaseParam.
 */
#include "api/requests/QuestionDeleteParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(QuestionDeleteParam, BaseParam, ZF(userId), ZF(userKey), ZF(questionId))

std::shared_ptr<QuestionDeleteParam> QuestionDeleteParam::paramWithUserId(const QString& userId,
                                                                          const QString& userKey,
                                                                          const QString& questionId) {
    auto p = std::make_shared<QuestionDeleteParam>();
    // std::tie pairs each field with an argument by position, so both lists must keep the same
    // order.
    std::tie(p->userId, p->userKey, p->questionId) = std::tie(userId, userKey, questionId);
    return p;
}
