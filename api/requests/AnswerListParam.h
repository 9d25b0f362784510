#pragma once

#include "api/requests/BaseParam.h"

// Answers of question qid; the user id travels under both userid and userId.
class AnswerListParam : public BaseParam {
    ZEPH_RECORD(AnswerListParam)
public:
    static std::shared_ptr<AnswerListParam> paramWithUserId(const QString& userId, const QString& qid,
                                                            const QString& title);

    QString userid, userId, qid, title;
};
