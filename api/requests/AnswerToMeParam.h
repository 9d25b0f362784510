#pragma once

#include "api/requests/PageParam.h"

// Answers given to the user; the time filter travels as startTime/terminalTime only.
class AnswerToMeParam : public PageParam {
    ZEPH_RECORD(AnswerToMeParam)
public:
    static std::shared_ptr<AnswerToMeParam> paramWithUserId(const QString& userId);

    QString userId, startTime, terminalTime;
    quint64 marking = 0;
};
