#pragma once

#include "api/requests/PageParam.h"

// The user's own answers; marking 0 all time, 1 last 7 days, 3 startTime..terminalTime ("yyyy-MM-dd").
class MineAnswerParam : public PageParam {
    ZEPH_RECORD(MineAnswerParam)
public:
    static std::shared_ptr<MineAnswerParam> paramWithUserId(const QString& userId,
                                                            const QString& localMyQuestionId);

    QString userId, localMyQuestionId, startTime, terminalTime;
    quint64 marking = 0;
};
