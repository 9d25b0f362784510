#pragma once

#include "api/requests/BaseParam.h"

// Pins an answer to the top of its question.
class AnswerStickParam : public BaseParam {
    ZEPH_RECORD(AnswerStickParam)
public:
    static std::shared_ptr<AnswerStickParam> paramWithAnswerId(const QString& answerId);

    QString answerid;
};
