#pragma once

#include "api/requests/BaseParam.h"

// Deletion of a question by its author or an administrator.
class QuestionDeleteParam : public BaseParam {
    ZEPH_RECORD(QuestionDeleteParam)
public:
    static std::shared_ptr<QuestionDeleteParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                                const QString& questionId);

    QString userId, userKey, questionId;
};
