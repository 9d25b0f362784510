/*
 * Builds the paged request for answers given to a user; the factory sets only userId, leaving the
 * time bounds empty and marking 0.
 */
#include "api/requests/AnswerToMeParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AnswerToMeParam, PageParam, ZF(userId), ZF(startTime), ZF(terminalTime), ZF(marking))

std::shared_ptr<AnswerToMeParam> AnswerToMeParam::paramWithUserId(const QString& userId) {
    auto p = std::make_shared<AnswerToMeParam>();
    p->userId = userId;
    return p;
}
