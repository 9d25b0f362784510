/*
 * Builds the paged request for the user's own answers; the factory sets userId and
 * localMyQuestionId only, leaving startTime and terminalTime empty and marking 0, the all-time
 * range.
 */
#include "api/requests/MineAnswerParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(MineAnswerParam, PageParam, ZF(userId), ZF(localMyQuestionId), ZF(startTime),
                   ZF(terminalTime), ZF(marking))

std::shared_ptr<MineAnswerParam> MineAnswerParam::paramWithUserId(const QString& userId,
                                                                  const QString& localMyQuestionId) {
    auto p = std::make_shared<MineAnswerParam>();
    std::tie(p->userId, p->localMyQuestionId) = std::tie(userId, localMyQuestionId);
    return p;
}
