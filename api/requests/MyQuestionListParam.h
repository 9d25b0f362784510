#pragma once

#include "api/requests/PageParam.h"

// The user's own questions: flag 1 asked, 2 answered; marking 0 all time, 1 last 7 days, 3
// startTime..terminalTime ("yyyy-MM-dd").
class MyQuestionListParam : public PageParam {
    ZEPH_RECORD(MyQuestionListParam)
public:
    static std::shared_ptr<MyQuestionListParam> paramWithFlag(quint64 flag, const QString& userid,
                                                              const QString& localMyQuestionId,
                                                              qint64 nextPage);

    quint64 flag = 0, marking = 0;
    QString userid, userId, localMyQuestionId, startTime, terminalTime;
};
