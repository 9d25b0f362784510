/*
 * Builds the paged request for the home feed's recommended questions for one user.
 */
#include "api/requests/TopRecommentQuestionListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(TopRecommentQuestionListParam, PageParam, ZF(userId))

std::shared_ptr<TopRecommentQuestionListParam> TopRecommentQuestionListParam::paramWithUserId(
    const QString& userId, qint64 nextPage) {
    auto p = std::make_shared<TopRecommentQuestionListParam>();
    p->userId = userId;
    p->setStr_num(nextPage);
    // Both size keys are set to 150, while str_roleSize still reads 30.
    p->setStr_size(150);
    p->setStrSize(150);
    return p;
}
