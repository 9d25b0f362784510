#pragma once

#include "api/requests/PageParam.h"

// A question list: tag 0 = questions put to the role named in searchTitle, 2 = the latest questions,
// optionally of one question type.
class QuestionListParam : public PageParam {
    ZEPH_RECORD(QuestionListParam)
public:
    static std::shared_ptr<QuestionListParam> paramWithTag(quint64 tag, const QString& searchTitle,
                                                           quint64 sort, const QString& searchQuestionType,
                                                           const QString& userId);

    quint64 tag = 0, sort = 0;
    QString searchTitle, searchQuestionType, userid;
};
