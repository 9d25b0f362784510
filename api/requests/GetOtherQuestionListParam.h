#pragma once

#include "api/requests/PageParam.h"

// Another user's list: flag 1 questions asked, 2 answers.
class GetOtherQuestionListParam : public PageParam {
    ZEPH_RECORD(GetOtherQuestionListParam)
public:
    static std::shared_ptr<GetOtherQuestionListParam> paramWithUserId(const QString& userId, quint64 type);

    QString userid;
    quint64 flag = 0;
};
