/*
 * Builds the request recording a shared essence picture: question id, user id, user name and
 * question name.
 */
#include "api/requests/ShareQuestionGoodParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(ShareQuestionGoodParam, BaseParam, ZF(questionId), ZF(userId), ZF(userName),
                   ZF(questionName))

std::shared_ptr<ShareQuestionGoodParam> ShareQuestionGoodParam::paramWithQuestionId(
    const QString& questionId, const QString& userId, const QString& userName, const QString& questionName) {
    auto p = std::make_shared<ShareQuestionGoodParam>();
    // The four fields are paired with the arguments by position, in declaration order.
    std::tie(p->questionId, p->userId, p->userName, p->questionName) =
        std::tie(questionId, userId, userName, questionName);
    return p;
}
