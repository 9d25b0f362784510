/*
 * Builds the request that saves an essence picture, from seven text fields listed after
 * BaseParam's.
 */
#include "api/requests/SaveQuestionGoodParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(SaveQuestionGoodParam, BaseParam, ZF(userId), ZF(roleId), ZF(categoryId), ZF(questionId),
                   ZF(questionName), ZF(questionContent), ZF(text))

std::shared_ptr<SaveQuestionGoodParam> SaveQuestionGoodParam::paramWithUserId(
    const QString& userId, const QString& roleId, const QString& categoryId, const QString& questionId,
    const QString& questionName, const QString& questionContent, const QString& text) {
    auto p = std::make_shared<SaveQuestionGoodParam>();
    // The tie order matches both the argument order and the declaration order. text holds the
    // picture's JSON unchanged, with no parsing here.
    std::tie(p->userId, p->roleId, p->categoryId, p->questionId, p->questionName, p->questionContent,
             p->text) = std::tie(userId, roleId, categoryId, questionId, questionName, questionContent, text);
    return p;
}
